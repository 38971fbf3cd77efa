#pragma once
// "Поиск наименований": cities and settlements of the address classifier found by
// a name, exactly or as a part of it, in two lists; picking a row hands its ids
// back to the address picker.
#include "platform/Form.h"
#include "platform/Grid.h"

namespace tolva {

class AddressNameSearch : public vb::Form {
    Q_OBJECT
public:
    // InCnt and OutCnt are the picker's boxes of the ids handed in and of the current
    // choice; InTextNums and OutTextNums give at least five positions in them, one
    // per level region, district, city, settlement, street (the picker passes
    // "0|-|4" for both). On a pick the row's ids go into both arrays: a city's
    // region, district and city ids, with "-1" (InCnt) and "0" (OutCnt) for the
    // settlement and the street; a settlement's four ids, with "-1" and "0" for the
    // street. True when a row was picked; false ("Выход", Esc, the close box) writes
    // nothing.
    static bool StartSearch(vb::ControlArray<vb::TextBox>& InCnt, const QString& InTextNums,
                            vb::ControlArray<vb::TextBox>& OutCnt, const QString& OutTextNums);

    // The window as StartSearch shows it: no text, exact comparison, both lists
    // ticked, order by region, empty grids.
    explicit AddressNameSearch(QWidget* parent = nullptr);

    // "Искать !".
    void Search();
    // Picks the current row of a grid (a double click on a row).
    void PickCity();
    void PickSettlement();
    bool Picked() const { return picked_; }

    enum Comparison { kExact = 0, kSubstring = 1 };
    enum Order { kByRegion = 0, kByDistrict = 1, kByCity = 2, kBySettlement = 3 };
    // The statement of a search (its "?" the search text).
    static QString SearchQuery(bool settlements, int comparison, int sortCode);

    vb::Label* Label1 = nullptr;
    vb::TextBox* Text1 = nullptr;
    vb::TextBox* Text2 = nullptr;
    vb::Frame* Frame1 = nullptr;
    vb::Frame* Frame2 = nullptr;
    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::OptionButton> Option2{"Option2"};
    vb::CheckBox* Check1 = nullptr;
    vb::CheckBox* Check2 = nullptr;
    vb::CommandButton* Command1 = nullptr;
    vb::CommandButton* Command2 = nullptr;
    vb::DataControl* Adodc1 = nullptr;
    vb::DataControl* Adodc2 = nullptr;
    vb::DataGrid* DataGrid1 = nullptr;
    vb::DataGrid* DataGrid2 = nullptr;

private:
    void CloseGrid(vb::DataControl& dc, vb::DataGrid& grid);
    bool runQuery(vb::DataControl& dc, vb::DataGrid& grid, const QString& sql, const QString& what);
    void pick(vb::DataControl& dc, vb::DataGrid& grid, bool settlement);

    vb::ControlArray<vb::TextBox>* in_ = nullptr;
    vb::ControlArray<vb::TextBox>* out_ = nullptr;
    QStringList inPos_, outPos_;
    bool picked_ = false;
};

}  // namespace tolva
