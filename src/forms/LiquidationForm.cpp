#include "forms/LiquidationForm.h"

#include "forms/EntryTargets.h"

namespace tolva {

LiquidationForm::LiquidationForm(QWidget* parent) : InputForm(LiquidationFormDesign(), parent) {}

void LiquidationForm::Run() {
    RegisterEntryTargets();
    LiquidationForm form;
    form.Start();
}

}  // namespace tolva
