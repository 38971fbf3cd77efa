/*
 * Runs the form as a local object built from its design, and adds a date question that can stop a
 * check.
 */
#include "forms/AssociationForm.h"

#include "formkit/MessageBoxes.h"
#include "platform/Seams.h"

namespace tolva {

AssociationForm::AssociationForm(QWidget* parent) : InputForm(AssociationFormDesign(), parent) {}

void AssociationForm::Run() {
    AssociationForm form;
    form.Start();
}

bool AssociationForm::AskFoundingDate() {
    if (DTPicker1(kFoundingDatePicker).Value() < seams::today()) return true;
    if (AskPlain(QStringLiteral("Дата создания объединения не может быть более или равна текущей! Исправить?")) ==
        seams::vbYes) {
        DTPicker1(kFoundingDatePicker).SetFocus();
        return false;
    }
    // An answer other than Yes keeps the date and lets the check go on.
    return true;
}

}  // namespace tolva
