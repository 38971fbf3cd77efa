/*
 * Gives the form engine the liquidation design and runs a local form.
 */
#include "forms/LiquidationForm.h"


namespace tolva {

LiquidationForm::LiquidationForm(QWidget* parent) : InputForm(LiquidationFormDesign(), parent) {}

void LiquidationForm::Run() {
    LiquidationForm form;
    form.Start();
}

}  // namespace tolva
