/*
 * Lets the user enter, check and store the one VxodSved row about a registration before 1 July
 * 2002. The constructor builds the controls from kDesign and connects them; Description tells the
 * base dialog which box goes into which field. The Text1 boxes hold the values to be stored, some
 * of them hidden, and the options, the date picker and the authority's name are views of those
 * boxes. Handlers carry a user's choice from control to box, and RefreshForm carries it back from
 * box to control, so a box changed by code needs RefreshForm afterwards.
 */
#include "sheets/EarlierRegistrationDialog.h"

#include "data/CurrentDocument.h"
#include "data/Kinds.h"
#include "data/ProgramLog.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AuthorityPicker.h"
#include "platform/VbDate.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 11700;
constexpr int kH = sheetrows::kH;

constexpr int kRowManner = 540;
constexpr int kRowHead = 960;
constexpr int kRowNumber = 1290;
constexpr int kRowAuthority = 1680;
constexpr int kRowInn = 2100;
constexpr int kClientHeight = kRowInn + kH + 300;

using E = EarlierRegistrationDialog;
using sheetrows::label;
// The hidden boxes stand in one column at 11700 - 420 = 11280, each on the row of the control
// whose value it keeps.
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, kClientWidth - 420, top); }

const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth}, {
    label(E::kMannerLabel, 120, kRowManner, 2700, "1. Способ образования", true),
    {.kind = Kind::OptionButton, .name = "Option1", .index = E::kCreation, .left = 2900, .top = kRowManner,
     .width = 1600, .height = kH, .caption = "создание", .tag = "1", .tabIndex = 0},
    {.kind = Kind::OptionButton, .name = "Option1", .index = E::kReorganisation, .left = 4700, .top = kRowManner,
     .width = 2200, .height = kH, .caption = "реорганизация", .tag = "2", .tabIndex = 1},
    hidden(E::kMannerCode, kRowManner),

    label(E::kHeading, 120, kRowHead, 7000, "2.  Сведения о регистрации до 1 июля 2002 года", true),
    label(E::kRegNumLabel, 120, kRowNumber, 3000, "2.1  Регистрационный номер"),
    // The column holds 50 characters.
    {.kind = Kind::TextBox, .name = "Text1", .index = E::kRegNum, .left = 3180,
     .top = kRowNumber, .width = 3900, .height = kH, .maxLength = 50, .tabIndex = 2},
    label(E::kDateLabel, 7260, kRowNumber, 2400, "2.2  Дата регистрации"),
    {.kind = Kind::DatePicker, .name = "DTPicker1", .index = E::kDatePicker, .left = 9720, .top = kRowNumber,
     .width = 1860, .height = kH, .tabIndex = 3},
    hidden(E::kDate, kRowNumber),

    label(E::kAuthorityLabel, 120, kRowAuthority, 3000, "2.3  Регистрирующий орган"),
    {.kind = Kind::TextBox, .name = "Text1", .index = E::kAuthorityName, .left = 3180,
     .top = kRowAuthority, .width = 6900, .height = kH, .tag = "!!!", .enabled = false},
    hidden(E::kAuthorityId, kRowAuthority),
    {.kind = Kind::CommandButton, .name = "Command1", .index = E::kAuthorityButton, .left = 10200,
     .top = kRowAuthority - 15, .width = 1380, .height = 330, .caption = "Выбор >>", .tabIndex = 4},

    label(E::kInnKppLabel, 120, kRowInn, 3000, "3.  ИНН / КПП"),
    {.kind = Kind::TextBox, .name = "Text1", .index = E::kInn, .left = 3180, .top = kRowInn,
     .width = 1800, .height = kH, .maxLength = 10, .tabIndex = 5},
    {.kind = Kind::Line, .name = "Line1", .index = E::kInnKppLine, .left = 5145, .top = kRowInn + 30, .width = 30,
     .height = kH - 60},
    {.kind = Kind::TextBox, .name = "Text1", .index = E::kKpp, .left = 5340, .top = kRowInn,
     .width = 1620, .height = kH, .maxLength = 9, .tabIndex = 6},
});

// The kinds whose application has no INN and KPP of the entity.
bool withoutInnKpp(long kind) {
    using namespace RegistrationKind;
    // For these three kinds the constructor takes the INN and KPP row out of the window.
    return kind == DataChange || kind == LiquidationCancel || kind == ErrorCorrection;
}

// The registering-authority look-up; "3|4|*": its name and id, no code box.
void PickAuthority(EarlierRegistrationDialog& d, const QDate& date) {
    AuthorityPicker::GetRegOrg(d.Text1, QStringLiteral("3|4|*"), date);
}

// The text form in which the picker's date is kept in the kDate box, from which RefreshForm reads
// it back.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

// The position list must name the boxes in the order of the pairs: "0|-|2|4|-|6" stands for 0, 1,
// 2, 4, 5, 6. Box 3, the authority's name, is left out of both, so a new pair means a change in
// the list too.
DialogDescription EarlierRegistrationDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_SvedDo");
    d.table = QStringLiteral("VxodSved");
    // The authority's name is looked up from its id and not stored.
    d.row = {.pairs = {{kMannerCode, {"Num1"}},
                       {kRegNum, {"RegNum"}},
                       {kDate, {"DtReg"}},
                       {kAuthorityId, {"idRegOrg"}},
                       {kInn, {"INN"}},
                       {kKpp, {"KPP"}}},
             .positions = "0|-|2|4|-|6"};
    d.refreshOnActivate = true;
    // Boxes 5 and 6 are the INN and the KPP, limited in kDesign to 10 and 9 characters.
    d.digitsList = QStringLiteral("5|6");
    d.incompleteList = QStringLiteral("5|6");
    return d;
}

// The arrays are registered before build() creates their controls from kDesign; the handlers and
// starting values come after it because they address single controls.
EarlierRegistrationDialog::EarlierRegistrationDialog(QWidget* parent) : DetailDialog(Description(), parent) {
    setCaption(QStringLiteral("Сведения о регистрации до 1 июля 2002 года"));
    setClientSize(kClientWidth, kClientHeight);
    registerFrame();
    registerArray(Option1);
    registerArray(DTPicker1);
    registerArray(Command1);
    registerArray(Line1);
    build(kDesign);
    connectFrame();

    // Label1 is in this list just for the HideItems call below, so that the labels shift with the
    // boxes. The final list drops it again and takes in Command2.
    editableControls() = {&Text1, &Option1, &DTPicker1, &Command1, &Label1};
    // The tag of the chosen option is the stored code: "1" for creation, "2" for reorganisation.
    // The index is captured by value, since the handler outlives the loop.
    for (int i : Option1.indices())
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] { Text1(kMannerCode).setText(Option1(i).Tag()); });
    Option1(kCreation).setValue(true);
    // A row without a registration date stores none: the picker starts empty.
    DTPicker1(kDatePicker).setNoDate();
    // The box follows the picker, so 5 March 1999 is kept as "05.03.1999" and a cleared picker
    // empties the box.
    vb::guardConnect(&DTPicker1(kDatePicker), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(0)"),
                     [this] {
                         const QDate d = DTPicker1(kDatePicker).Value();
                         Text1(kDate).setText(d.isValid() ? d.toString(kDateFormat) : QString());
                     });
    vb::guardConnect(&Command1(kAuthorityButton), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(0)"),
                     [this] { ChooseAuthority(); });

    // The band starts and ends at the INN box because the KPP, the line between them and their
    // label share its row. Line1 is handed over separately, as it is not among the editable
    // controls.
    if (withoutInnKpp(CurrentDocument().RegistrationKind))
        HideItems(Text1(kInn), Text1(kInn), editableControls(), 0, true, &Line1, 90);
    editableControls() = {&Text1, &Option1, &DTPicker1, &Command1, &Command2};
}

void EarlierRegistrationDialog::Start(vb::CommandButton* Butt) {
    EarlierRegistrationDialog dialog;
    dialog.RunStart(Butt);
}

void EarlierRegistrationDialog::RefreshForm() {
    OptionByTag(Option1, Text1(kMannerCode));
    // The stored date, or none: a missing date is never shown or stored as today's.
    QDate stored;
    // Text that can't be read as a date is handled like an empty box: the picker shows no date and
    // the box is cleared, so the two agree.
    if (vb::readDate(Text1(kDate).Text(), stored, true)) {
        DTPicker1(kDatePicker).setValue(stored);
    } else {
        DTPicker1(kDatePicker).setNoDate();
        Text1(kDate).setText(QString());
    }
    // The name has no field in the row, so it must be found again from the id after a load; an
    // empty id box counts as 0.
    GetRegOrgName(static_cast<long>(Val(Text1(kAuthorityId).Text())), Text1(kAuthorityName));
}

void EarlierRegistrationDialog::ChooseAuthority() { PickAuthority(*this, DTPicker1(kDatePicker).Value()); }

// A null error means the failure is already reported; otherwise the description is logged and
// shown before the plain message.
void EarlierRegistrationDialog::SaveFailed(const VbError* error) {
    if (!error) return;  // the write has reported its failure
    MsgLog(QStringLiteral("vxd_SvedDo.save; ") + error->description, LogMode::WriteAndShow);
    ShowPlain(QStringLiteral("Данные не сохранены."));
}

// Boxes 1 and 3 are paired with labels 2 and 4, the number and the authority's name. A picker
// without a date has nothing for CheckDate to test, so its label is marked directly. INN and KPP
// share one label, which stands for an error in either.
void EarlierRegistrationDialog::RunChecks() {
    CheckTexts(true, Text1, QStringLiteral("1|3"), Label1, QStringLiteral("2|4"));
    if (DTPicker1(kDatePicker).HasDate()) CheckDate(DTPicker1(kDatePicker), Label1(kDateLabel));
    else MarkError(Label1(kDateLabel));
    CheckInn10(Text1(kInn), Label1(kInnKppLabel));
    CheckKpp(Text1(kKpp), Label1(kInnKppLabel));
}

}  // namespace tolva
