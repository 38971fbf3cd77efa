#pragma once
// "Сведения о регистрации до 1 июля 2002 года": how an entity registered before
// 1 July 2002 was formed, its registration number and date of then, the authority
// that registered it, and its INN and KPP (the document's one VxodSved row).
#include "formkit/DetailDialog.h"

namespace tolva {

class EarlierRegistrationDialog : public DetailDialog {
    Q_OBJECT
public:
    enum Box { kRegNum = 1, kDate = 2, kAuthorityName = 3, kAuthorityId = 4, kInn = 5, kKpp = 6 };
    enum LabelIndex { kDateLabel = 3, kInnKppLabel = 5 };

    EarlierRegistrationDialog(QWidget* parent = nullptr);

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
