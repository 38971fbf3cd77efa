/*
 * Hands the shared design to the form engine; each Run starts a new form.
 */
#include "forms/CourtLiquidationForm.h"


namespace tolva {

CourtLiquidationForm::CourtLiquidationForm(QWidget* parent) : InputForm(CourtLiquidationFormDesign(), parent) {}

void CourtLiquidationForm::Run() {
    CourtLiquidationForm form;
    form.Start();
}

}  // namespace tolva
