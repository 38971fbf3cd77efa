#include "forms/AssociationChangeForm.h"

#include "data/CurrentDocument.h"

namespace tolva {

AssociationChangeForm::AssociationChangeForm(QWidget* parent) : InputForm(AssociationChangeFormDesign(), parent) {}

void AssociationChangeForm::Run() {
    AssociationChangeForm form;
    form.Start();
}

void AssociationChangeForm::SetKindCaption() {
    // The religious organisation's form is "РP-2", its second letter the Latin P.
    setCaption(CurrentDocument().RegistrationKind == RegistrationKind::ReligiousChange
                   ? QStringLiteral("РP-2     Заявление о государственной регистрации изменений и дополнений в уставе")
                   : QStringLiteral("РО-2     Заявление о государственной регистрации изменений и дополнений в уставе"));
}

}  // namespace tolva
