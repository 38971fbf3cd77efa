#pragma once
// The branches (mode 0) or representative offices (any other mode) of the legal
// entity (VxodFil): each row a unit that the application opens or closes, with its
// address and telephone. The reason options choose which rows the grid lists; for a
// closing, the entity's units as the register holds them can be copied.
#include "data/Kinds.h"
#include "formkit/AppendixSheet.h"

namespace tolva {

class BranchesSheet : public AppendixSheet {
    Q_OBJECT
public:
    enum Reason { kOpening = 0, kClosing = 1 };

    BranchesSheet(long vidForm, long maxPr, QWidget* parent = nullptr);
    static SheetDescription Description();

    // Opens the sheet in the mode for the current document; MaxPr 0 refuses, a
    // negative number allows any number of rows.
    static void Start(long VidForm, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr);
    static long KindOfMode(long vidForm) { return vidForm == 0 ? AppendixKind::Branch : AppendixKind::Representation; }

    void ChooseReason(int reason);
    void LoadExistingUnits();
    void CopyExistingUnit();
    void ShowAddressNames();

    long VidForm = 0;
    bool ClosingAllowed = true;
    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::ComboBox> Combo_{"Combo_"};
    vb::ControlArray<vb::CommandButton> command1{"command1"};

protected:
    void ClearForm() override;
    void RefreshForm() override { ShowAddressNames(); }
    void FillLists() override;
    void EnableButtons(bool on) override;
    bool OwnChecks() override;
    bool DerivedFields(db::Recordset& rs) override;
    void RunChecks() override;
};

}  // namespace tolva
