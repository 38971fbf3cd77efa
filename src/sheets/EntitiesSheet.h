#pragma once
// The legal entities of one role of the current document (VxodUL): founders,
// entities that cease their activity, the managing company, and the entity another
// one is joined to. A row is a Russian entity (OGRN, address of the classifier) or
// a foreign one (country and its registration there), one tab for each.
#include "formkit/AppendixSheet.h"
#include "formkit/InputHistory.h"

namespace tolva {

class EntitiesSheet : public AppendixSheet {
    Q_OBJECT
public:
    // The modes (VidForm) the input forms open the sheet in.
    enum Mode { kFounders = 0, kCeasing = 1, kManaging = 2, kJoinedTo = 3 };
    // The combos (Combo1) and the buttons (Command1).
    enum ComboIndex { kHistory = 0, kOpf = 1, kCountry = 2 };
    enum ButtonIndex { kRegOrg = 0, kSearchInnBase = 1, kSearchInnFounders = 2, kSearchOgrnBase = 3,
                       kSearchOgrnFounders = 4, kAddress = 5, kHistoryReload = 6 };
    // The tabs, and the entity kinds (VidUchr) they stand for.
    enum Tab { kRussianTab = 0, kForeignTab = 1 };
    // The largest contribution the sheet stores: 18 digits.
    static constexpr int kContributionDigits = 18;

    EntitiesSheet(long vidForm, long maxPr, QWidget* parent = nullptr);

    // Opens the sheet in the mode for the current document; MaxPr 0 refuses, a
    // negative number allows any number of rows. HideHist set hides the input history.
    static void Start(short& HideHist, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr, long VidForm);
    static long KindOfMode(long vidForm);
    // The sheet's description: its window, boxes and columns, bindings and look-ups.
    static SheetDescription Description();

    // The mapping of an entity kind: 1 Russian, any other value foreign.
    static void GetFieldLists(long vidUchr, QString& posList, QString& fieldList);

    void LoadHistoryList();
    void LoadFromHistory();
    void ShowTabByKind();
    void TabChosen(int tab);
    void UpdateSearchButtons();
    void EnableForeignFields();

    long VidForm = 0;
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::CommandButton> Command1{"Command1"};
    vb::ControlArray<vb::TabControl> SSTab1{"SSTab1"};
    InputHistory History;

protected:
    void ClearForm() override;
    void RefreshForm() override;
    void FillLists() override;
    void EditRules() override;
    bool ShowRow(db::Recordset& rs) override;
    bool OwnChecks() override;
    bool DerivedFields(db::Recordset& rs) override;
    void RunChecks() override;

private:
    void setUpMode();
    // A stored row into the boxes by the mapping of its kind, after every box of
    // both mappings (but the kept ones) was emptied.
    bool showRecord(db::Recordset& rs, bool keepContribution);
    bool russian() const;
    bool hasOgrn() const;
};

}  // namespace tolva
