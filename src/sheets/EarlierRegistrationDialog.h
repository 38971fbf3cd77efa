#pragma once
// "Сведения о регистрации до 1 июля 2002 года": how an entity registered before
// 1 July 2002 was formed, its registration number and date of then, the authority
// that registered it, and its INN and KPP (the document's one VxodSved row).
#include "formkit/DetailDialog.h"

namespace tolva {

class EarlierRegistrationDialog : public DetailDialog {
    Q_OBJECT
public:
    // kMannerCode: the code box of the manner of forming; kAuthorityName shows the name
    // of the authority whose id kAuthorityId holds.
    enum Box { kMannerCode = 0, kRegNum = 1, kDate = 2, kAuthorityName = 3, kAuthorityId = 4, kInn = 5, kKpp = 6 };
    enum LabelIndex { kMannerLabel = 0, kHeading = 1, kRegNumLabel = 2, kDateLabel = 3, kAuthorityLabel = 4,
                      kInnKppLabel = 5 };
    enum MannerOption { kCreation = 0, kReorganisation = 1 };
    enum { kDatePicker = 0 };       // DTPicker1: the registration date
    enum { kAuthorityButton = 0 };  // Command1: "Выбор >>"
    enum { kInnKppLine = 0 };       // Line1: between the INN and the KPP

    EarlierRegistrationDialog(QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards.
    static void Start(vb::CommandButton* Butt);

    void RefreshForm() override;
    // "Выбор >>": the registering authority in force on the registration date.
    void ChooseAuthority();

    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::CommandButton> Command1{"Command1"};
    vb::ControlArray<vb::Line> Line1{"Line1"};

protected:
    void RunChecks() override;
    void SaveFailed(const VbError* error) override;
};

}  // namespace tolva
