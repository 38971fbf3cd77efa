#pragma once
// The natural persons of the current document (VxodFl), one kind per opening: the
// officials, the applicants, a single applicant, the founders and the applicants of
// other registration kinds.
#include "formkit/AppendixSheet.h"
#include "formkit/InputHistory.h"

namespace tolva {

class PersonsSheet : public AppendixSheet {
    Q_OBJECT
public:
    // The modes (VidForm) the input forms open the sheet in.
    enum Mode { kOfficials = 0, kApplicants = 1, kSingleApplicant = 2, kFounders = 3, kOtherApplicants = 4 };
    // The combos (Combo1) and the buttons (Command1).
    enum ComboIndex { kDocKind = 0, kHistory = 1, kCountry = 2, kRole = 3 };
    enum ButtonIndex { kPersonSearch = 0, kAddress = 1, kHistoryReload = 2 };

    // maxPr: the declared number; the applicant kinds of the registration kind may
    // set another limit.
    PersonsSheet(long vidForm, long maxPr, QWidget* parent = nullptr);

    // Opens the sheet in the mode for the current document; MaxPr 0 refuses, a
    // negative number allows any number of rows.
    static void Start(long VidForm, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr);
    // The kind of the rows of a mode.
    static long KindOfMode(long vidForm);
    // The sheet's description: its window, boxes and columns, bindings and look-ups.
    static SheetDescription Description();

    void RefreshCombos();
    void EnableDocFields();
    void LoadFromHistory();

    long VidForm = 0;
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::CommandButton> Command1{"Command1"};
    vb::ControlArray<vb::Line> Line1{"Line1"};
    InputHistory History;

protected:
    void ClearForm() override;
    void RefreshForm() override;
    void FillLists() override;
    void EditRules() override { EnableDocFields(); }
    bool OwnChecks() override;
    void RunChecks() override;
    void AfterSave(bool ok) override;
    void AfterCancel() override;
    void AfterLoad() override;

private:
    void setUpMode();
};

}  // namespace tolva
