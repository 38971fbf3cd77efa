/*
 * Fits the change form to the kind of the current document. The kind decides the form version and,
 * for two kinds, the fixed reason; the counts are adjusted after loading.
 */
#include "forms/ChangeForm.h"

#include <QLineEdit>

#include "data/CurrentDocument.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

// The number of a register record: an OGRN or a GRN.
constexpr int kRecordNumberLength = 13;

}  // namespace

ChangeForm::ChangeForm(QWidget* parent) : InputForm(ChangeFormDesign(), parent) {
    // Only an editable combo has a line edit, so the pointer is tested first.
    if (QLineEdit* edit = Combo1(kRecordNumberCombo).lineEdit()) edit->setMaxLength(kRecordNumberLength);
}

void ChangeForm::Run() {
    ChangeForm form;
    form.Start();
}

void ChangeForm::SelectReason(short n) {
    // Nothing here enables an option again, so a form instance takes one reason; Run builds a new
    // form each time.
    for (int i = 0; i <= 2; ++i) {
        if (i == n) Option1(i).setValue(true);
        else Option1(i).setEnabled(false);
    }
    const bool numberRow = n == 2;
    Label1(kRecordNumberCaption).setVisible(numberRow);
    Combo1(kRecordNumberCombo).setVisible(numberRow);
}

void ChangeForm::ChooseFormVersion() {
    setFormVersion(CurrentDocument().RegistrationKind == RegistrationKind::CharterChange ? 2 : 0);
}

void ChangeForm::SelectReasonOfKind() {
    const long kind = CurrentDocument().RegistrationKind;
    // Other kinds leave the options untouched.
    if (kind == RegistrationKind::DataChange) SelectReason(0);
    else if (kind == RegistrationKind::ErrorCorrection) SelectReason(2);
}

void ChangeForm::LoadCounts() {
    // Val gives 0 for an empty box as well.
    if (Val(Text1(kOfficialsEntered).Text()) == 0)
        Text1(kOfficialsEntered).setText(ReadPrilCount(AppendixKind::ManagingCompany, false));
    for (int declared : {kFoundersUlDeclared, kFoundersFlDeclared})
        if (!Text1(declared).Enabled()) Text1(declared).setText(QString());
}

}  // namespace tolva
