#include "forms/FarmHouseholdForm.h"

#include "formkit/MessageBoxes.h"
#include "forms/EntryTargets.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"

namespace tolva {

FarmHouseholdForm::FarmHouseholdForm(QWidget* parent) : InputForm(FarmHouseholdFormDesign(), parent) {}

void FarmHouseholdForm::Run() {
    RegisterEntryTargets();
    FarmHouseholdForm form;
    form.Start();
}

void FarmHouseholdForm::WarnAuthorityMissing() {
    if (Text1(1).Text() == QLatin1String("0") || Text1(8).Text() == QLatin1String("0"))
        ShowPlain(QStringLiteral("Не выбран регистрирующий орган!"));
}

void FarmHouseholdForm::WarnRegistrationDate() {
    QDate date;
    if (vb::readDate(Text1(6).Text(), date) && date >= seams::today())
        ShowPlain(QStringLiteral("Дата регистрации больше (равна) сегодняшняшнего дня!"));
}

}  // namespace tolva
