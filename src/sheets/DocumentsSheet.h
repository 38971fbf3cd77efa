#pragma once
// "Сведения о представленных документах": the documents handed in with the
// application, every row of the document's VxodGDok (kind 100055).
#include "data/Kinds.h"
#include "formkit/AppendixSheet.h"

namespace tolva {

class DocumentsSheet : public AppendixSheet {
    Q_OBJECT
public:
    static constexpr long kKind = AppendixKind::Document;

    explicit DocumentsSheet(QWidget* parent = nullptr);
    static SheetDescription Description();

    // Opens the sheet for the current document; MaxPr 0 refuses, a negative number
    // allows any number of rows. Txt gets the count and Butt the entered mark
    // (either may be null).
    static void Start(vb::TextBox* Txt, short& MaxPr, vb::CommandButton* Butt);

    void ShowCaseNumber();
    void EnableByKind();

    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::OptionButton> Option2{"Option2"};
    vb::ControlArray<vb::CheckBox> Check1{"Check1"};
    vb::Frame* Frame1 = nullptr;

protected:
    void ClearForm() override;
    void RefreshForm() override;
    void FillLists() override;
    void EditRules() override { EnableByKind(); }
    bool OwnChecks() override;
    void RunChecks() override;

private:
    void kindChosen();
    void dateClicked();
    bool refreshing_ = false;
};

}  // namespace tolva
