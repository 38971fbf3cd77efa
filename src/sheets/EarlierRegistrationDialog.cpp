#include "sheets/EarlierRegistrationDialog.h"

#include "data/CurrentDocument.h"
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

using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, kClientWidth - 420, top); }

const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth}, {
    label(0, 120, kRowManner, 2700, "1. Способ образования", true),
    {.kind = Kind::OptionButton, .name = "Option1", .index = 0, .left = 2900, .top = kRowManner, .width = 1600,
     .height = kH, .caption = "создание", .tag = "1", .tabIndex = 0},
    {.kind = Kind::OptionButton, .name = "Option1", .index = 1, .left = 4700, .top = kRowManner, .width = 2200,
     .height = kH, .caption = "реорганизация", .tag = "2", .tabIndex = 1},
    hidden(0, kRowManner),

    label(1, 120, kRowHead, 7000, "2.  Сведения о регистрации до 1 июля 2002 года", true),
    label(2, 120, kRowNumber, 3000, "2.1  Регистрационный номер"),
    // The column holds 50 characters.
    {.kind = Kind::TextBox, .name = "Text1", .index = EarlierRegistrationDialog::kRegNum, .left = 3180,
     .top = kRowNumber, .width = 3900, .height = kH, .maxLength = 50, .tabIndex = 2},
    label(EarlierRegistrationDialog::kDateLabel, 7260, kRowNumber, 2400, "2.2  Дата регистрации"),
    {.kind = Kind::DatePicker, .name = "DTPicker1", .index = 0, .left = 9720, .top = kRowNumber, .width = 1860,
     .height = kH, .tabIndex = 3},
    hidden(EarlierRegistrationDialog::kDate, kRowNumber),

    label(4, 120, kRowAuthority, 3000, "2.3  Регистрирующий орган"),
    {.kind = Kind::TextBox, .name = "Text1", .index = EarlierRegistrationDialog::kAuthorityName, .left = 3180,
     .top = kRowAuthority, .width = 6900, .height = kH, .tag = "!!!", .enabled = false},
    hidden(EarlierRegistrationDialog::kAuthorityId, kRowAuthority),
    {.kind = Kind::CommandButton, .name = "Command1", .index = 0, .left = 10200, .top = kRowAuthority - 15,
     .width = 1380, .height = 330, .caption = "Выбор >>", .tabIndex = 4},

    label(EarlierRegistrationDialog::kInnKppLabel, 120, kRowInn, 3000, "3.  ИНН / КПП"),
    {.kind = Kind::TextBox, .name = "Text1", .index = EarlierRegistrationDialog::kInn, .left = 3180, .top = kRowInn,
     .width = 1800, .height = kH, .maxLength = 10, .tabIndex = 5},
    {.kind = Kind::Line, .name = "Line1", .index = 0, .left = 5145, .top = kRowInn + 30, .width = 30,
     .height = kH - 60},
    {.kind = Kind::TextBox, .name = "Text1", .index = EarlierRegistrationDialog::kKpp, .left = 5340, .top = kRowInn,
     .width = 1620, .height = kH, .maxLength = 9, .tabIndex = 6},
});

DialogDescription describe() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_SvedDo");
    d.table = QStringLiteral("VxodSved");
    d.positionList = QStringLiteral("0|-|2|4|-|6");
    d.fieldList = QStringLiteral("Num1|RegNum|DtReg|idRegOrg|INN|KPP");
    d.refreshOnActivate = true;
    d.digitsList = QStringLiteral("5|6");
    d.incompleteList = QStringLiteral("5|6");
    return d;
}

// The kinds whose application has no INN and KPP of the entity.
bool withoutInnKpp(long kind) { return kind == 100008 || kind == 100026 || kind == 100054; }

// The registering-authority look-up; "3|4|*": its name and id, no code box.
void PickAuthority(EarlierRegistrationDialog& d, const QDate& date) {
    AuthorityPicker::GetRegOrg(d.Text1, QStringLiteral("3|4|*"), date);
}

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

EarlierRegistrationDialog::EarlierRegistrationDialog(QWidget* parent) : DetailDialog(describe(), parent) {
    setCaption(QStringLiteral("Сведения о регистрации до 1 июля 2002 года"));
    setClientSize(kClientWidth, kClientHeight);
    registerFrame();
    registerArray(Option1);
    registerArray(DTPicker1);
    registerArray(Command1);
    registerArray(Line1);
    build(kDesign);
    connectFrame();

    editableControls() = {&Text1, &Option1, &DTPicker1, &Command1, &Label1};
    for (int i : Option1.indices())
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] { Text1(0).setText(Option1(i).Tag()); });
    Option1(0).setValue(true);
    // A row without a registration date stores none: the picker starts empty.
    DTPicker1(0).setNoDate();
    vb::guardConnect(&DTPicker1(0), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(0)"), [this] {
        const QDate d = DTPicker1(0).Value();
        Text1(kDate).setText(d.isValid() ? d.toString(kDateFormat) : QString());
    });
    vb::guardConnect(&Command1(0), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(0)"),
                     [this] { ChooseAuthority(); });

    if (withoutInnKpp(CurrentDocument().RegistrationKind))
        HideItems(Text1(kInn), Text1(kInn), editableControls(), 0, true, &Line1, 90);
    editableControls() = {&Text1, &Option1, &DTPicker1, &Command1, &Command2};
}

void EarlierRegistrationDialog::Start(vb::CommandButton* Butt) {
    EarlierRegistrationDialog dialog;
    dialog.RunStart(Butt);
}

void EarlierRegistrationDialog::RefreshForm() {
    OptionByTag(Option1, Text1(0));
    // The stored date, or none: a missing date is never shown or stored as today's.
    QDate stored;
    if (vb::readDate(Text1(kDate).Text(), stored, true)) {
        DTPicker1(0).setValue(stored);
    } else {
        DTPicker1(0).setNoDate();
        Text1(kDate).setText(QString());
    }
    GetRegOrgName(static_cast<long>(Val(Text1(kAuthorityId).Text())), Text1(kAuthorityName));
}

void EarlierRegistrationDialog::ChooseAuthority() { PickAuthority(*this, DTPicker1(0).Value()); }

void EarlierRegistrationDialog::SaveFailed(const VbError* error) {
    if (!error) return;  // the write has reported its failure
    MsgLog(QStringLiteral("vxd_SvedDo.save; ") + error->description, LogMode::WriteAndShow);
    ShowPlain(QStringLiteral("Данные не сохранены."));
}

void EarlierRegistrationDialog::RunChecks() {
    CheckTexts(true, Text1, QStringLiteral("1|3"), Label1, QStringLiteral("2|4"));
    if (DTPicker1(0).HasDate()) CheckDate(DTPicker1(0), Label1(kDateLabel));
    else MarkError(Label1(kDateLabel));
    CheckInn10(Text1(kInn), Label1(kInnKppLabel));
    CheckKpp(Text1(kKpp), Label1(kInnKppLabel));
}

}  // namespace tolva
