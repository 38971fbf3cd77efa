/*
 * Gives the form engine the farm household design, runs a local form and supplies one warning
 * hook.
 */
#include "forms/FarmHouseholdForm.h"

#include "formkit/MessageBoxes.h"

namespace tolva {

FarmHouseholdForm::FarmHouseholdForm(QWidget* parent) : InputForm(FarmHouseholdFormDesign(), parent) {}

void FarmHouseholdForm::Run() {
    FarmHouseholdForm form;
    form.Start();
}

// The text "0" means no authority; one message serves both boxes, and an empty box raises none.
void FarmHouseholdForm::WarnAuthorityMissing() {
    if (Text1(kRegOrgId).Text() == QLatin1String("0") || Text1(kFirstRegOrgId).Text() == QLatin1String("0"))
        ShowPlain(QStringLiteral("Не выбран регистрирующий орган!"));
}

}  // namespace tolva
