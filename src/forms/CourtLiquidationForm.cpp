#include "forms/CourtLiquidationForm.h"

#include "forms/EntryTargets.h"

namespace tolva {

CourtLiquidationForm::CourtLiquidationForm(QWidget* parent) : InputForm(CourtLiquidationFormDesign(), parent) {}

void CourtLiquidationForm::Run() {
    RegisterEntryTargets();
    CourtLiquidationForm form;
    form.Start();
}

}  // namespace tolva
