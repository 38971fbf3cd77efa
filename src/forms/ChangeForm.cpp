#include "forms/ChangeForm.h"

#include <QLineEdit>

#include "data/CurrentDocument.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

constexpr long kCorrection = 100054;
constexpr long kDataChange = 100008;
constexpr long kDocumentsChange = 100007;
// The number of a register record: an OGRN or a GRN.
constexpr int kRecordNumberLength = 13;

}  // namespace

ChangeForm::ChangeForm(QWidget* parent) : InputForm(ChangeFormDesign(), parent) {
    if (QLineEdit* edit = Combo1(1).lineEdit()) edit->setMaxLength(kRecordNumberLength);
}

void ChangeForm::Run() {
    ChangeForm form;
    form.Start();
}

void ChangeForm::SelectReason(short n) {
    for (int i = 0; i <= 2; ++i) {
        if (i == n) Option1(i).setValue(true);
        else Option1(i).setEnabled(false);
    }
    const bool numberRow = n == 2;
    Label1(9).setVisible(numberRow);
    Combo1(1).setVisible(numberRow);
}

void ChangeForm::ChooseFormVersion() {
    setFormVersion(CurrentDocument().RegistrationKind == kDocumentsChange ? 2 : 0);
}

void ChangeForm::SelectReasonOfKind() {
    const long kind = CurrentDocument().RegistrationKind;
    if (kind == kDataChange) SelectReason(0);
    else if (kind == kCorrection) SelectReason(2);
}

void ChangeForm::LoadCounts() {
    if (Val(Text1(11).Text()) == 0) Text1(11).setText(ReadPrilCount(100078, false));
    for (int declared : {12, 14})
        if (!Text1(declared).Enabled()) Text1(declared).setText(QString());
}

}  // namespace tolva
