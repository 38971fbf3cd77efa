/*
 * Builds the form from the shared design and supplies the two steps that design hooks in: one sets
 * the reorganisation options during layout, the other fills in the officials' count during
 * loading.
 */
#include "forms/CreationForm.h"

#include "data/CurrentDocument.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/VbString.h"

namespace tolva {

CreationForm::CreationForm(QWidget* parent) : InputForm(CreationFormDesign(), parent) {}

void CreationForm::Run() {
    CreationForm form;
    form.Start();
}

// An index outside 0 to 3 would choose no option and disable all four.
void CreationForm::SelectReorgForm(short index) {
    for (int i = 0; i <= 3; ++i) {
        if (i == index) Option1(i).setValue(true);
        else Option1(i).setEnabled(false);
    }
}

void CreationForm::SelectReorgFormOfKind() {
    SelectReorgForm(static_cast<short>(CurrentDocument().RegistrationKind - RegistrationKind::Transformation));
}

void CreationForm::ShowManagingCompanyCount() {
    // Val reads an empty box as 0, so it counts as no persons entered.
    if (Val(Text1(kOfficialsEntered).Text()) == 0)
        Text1(kOfficialsEntered).setText(ReadPrilCount(AppendixKind::ManagingCompany, false));
}

}  // namespace tolva
