#pragma once
// "Выбор адреса": an address chosen level by level from the address classifier
// (region, district, city, settlement, street), or through the name search, with
// the postal index of the deepest level that has one.
#include <QStringList>

#include "platform/Form.h"

namespace tolva {

class AddressPicker : public vb::Form {
    Q_OBJECT
public:
    // The caller's address boxes: Nums is a position list of ten boxes of Txt, the
    // ids of region, district, city, settlement and street, then their five names.
    // The ids in the boxes preselect the lists (an id that is empty, not above 0 or
    // not in its list leaves its level unchosen). On "OK" the ten boxes get the
    // ids ("0" for a level without a choice; a street typed that is no street of
    // the settlement has id 0) and the names shown, and IndText (when given) the
    // postal index, emptied when the address has none. "Отмена" writes only the
    // index, and only when the address shown is still the one handed in; the
    // close box writes nothing. NeedAllData: "OK" requires region, district, city
    // and settlement. The callers: persons sheet "13|-|22" with box 12, location
    // dialog "14|-|23" with 13, legal entities sheet "10|-|19" with 9, branches
    // sheet "2|-|11" with 1, all with NeedAllData.
    static void GetAdres(vb::ControlArray<vb::TextBox>& Txt, const QString& Nums, bool NeedAllData,
                         vb::TextBox* IndText);

    enum Level { kRegion = 0, kDistrict = 1, kCity = 2, kSettlement = 3, kStreet = 4 };
    static constexpr int kLevels = 5;
    // Label1: one per level, then the postal index's.
    static constexpr int kIndexLabel = kLevels;

    // The window as GetAdres shows it: the regions listed, nothing chosen.
    explicit AddressPicker(QWidget* parent = nullptr);

    // Fills the list of a level with the rows under the parent's id (regions: all).
    static void LoadLevel(vb::ComboBox& combo, int level, long parentId);
    // The postal index of an address given by its five ids: IDX of the deepest level
    // that has one, as stored; a level found without IDX reads as a single blank.
    static QString IndexOf(const QStringList& ids);
    // The statements: a level's list (its "?" the parent's id), a level's postal index
    // (its "?" the level's id).
    static QString LevelQuery(int level);
    static QString IndexQuery(int level);

    // The cascade after a choice at a level.
    void RefreshComb(int Index);
    // Chooses every level from InId.
    void LoadCombs();
    // The index box from OutId.
    void GetIndeks();

    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::TextBox> InId{"InId"};
    vb::ControlArray<vb::TextBox> OutId{"OutId"};
    vb::TextBox* indeks = nullptr;
    vb::CommandButton* Command1 = nullptr;
    vb::CommandButton* Command2 = nullptr;
    vb::CommandButton* Command3 = nullptr;
    vb::CommandButton* Refresh = nullptr;

private:
    void EnableCombs(int from, int to, bool enabled);
    void changed(int level);
    void confirm();
    void clearAll();
    void search();
    QStringList outIds() const;

    bool busy_ = false;
    bool result_ = false;
    bool cancelled_ = false;
    bool needAllData_ = false;
};

}  // namespace tolva
