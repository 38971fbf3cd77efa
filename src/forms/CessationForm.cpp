#include "forms/CessationForm.h"

#include "forms/EntryTargets.h"

namespace tolva {

CessationForm::CessationForm(QWidget* parent) : InputForm(CessationFormDesign(), parent) {}

void CessationForm::Run() {
    RegisterEntryTargets();
    CessationForm form;
    form.Start();
}

}  // namespace tolva
