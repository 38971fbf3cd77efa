/*
 * Builds the input form from its shared design and runs it.
 */
#include "forms/CessationForm.h"


namespace tolva {

CessationForm::CessationForm(QWidget* parent) : InputForm(CessationFormDesign(), parent) {}

void CessationForm::Run() {
    CessationForm form;
    form.Start();
}

}  // namespace tolva
