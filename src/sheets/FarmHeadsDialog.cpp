/*
 * Edits the one person record that heads a farm household, with the household's OGRNIP, the
 * citizenship and the identity document. The Text1 boxes are the working copy of the row: the
 * description binds them to columns, while the pickers, the combo and the citizenship options
 * write their values into hidden boxes among them. Data read into the boxes reaches those controls
 * through RefreshForm, so it has to run after the texts change. The citizenship code also decides
 * the captions, the place of the number box and whether the subdivision code is shown, and through
 * that which refusals apply on saving.
 */
#include "sheets/FarmHeadsDialog.h"

#include "data/CurrentDocument.h"
#include "data/ProgramLog.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/IdentityDocumentChecks.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "platform/Seams.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;
using F = FarmHeadsDialog;

constexpr int kClientWidth = 17400;
// Three equal columns with margins of 120 and gaps of 240: (17400 - 720) / 3 = 5560, so the
// columns start at 120, 5920 and 11720, and the last ends at 17280, which is 120 short of the
// right edge.
constexpr int kNameWidth = (kClientWidth - 720) / 3;
constexpr int kH = sheetrows::kH;
constexpr int kLH = sheetrows::kLH;
constexpr int kTwoLines = 480;

constexpr int kRowHead1 = 480;
constexpr int kRowNameLabels = 780;
constexpr int kRowNames = 1050;
constexpr int kRowHead2 = 1470;
constexpr int kRowOgrnip = 1800;
constexpr int kRowCitizenship = 2250;
// The next row starts 540 lower, which leaves room for a heading of kTwoLines (480).
constexpr int kRowHead3 = 2640;  // two lines for the foreign citizen's heading
constexpr int kRowDocKind = 3180;
constexpr int kRowDocLabels = 3540;
constexpr int kRowDoc = 3810;
constexpr int kRowIssuer = 4230;
// Derived from the lowest row, so a row added below the issuer has to take its place here or it
// falls outside the window.
constexpr int kClientHeight = kRowIssuer + kH + 300;

// The document row: series, number, date of issue.
constexpr int kSeriesLeft = 120;
// Shared by the number box and the hidden issue date box. SetCitizenship reads the hidden box's
// Left to put the number box back, so the two must keep the same value.
constexpr int kNumberLeft = 2700;
constexpr int kIssueDateLeft = 5700;

// Wraps the shared label builder to add a height of the caller's choice, which the document
// heading needs for its second line.
vb::ControlDef label(int index, int left, int top, int width, const char* caption, int height = kLH,
                     bool bold = false) {
    vb::ControlDef d = sheetrows::label(index, left, top, width, caption, bold);
    d.height = height;
    return d;
}
using sheetrows::box;
using sheetrows::hidden;

// The hidden boxes hold what the pickers, the options and the kind combo stand for, since the row
// mapping binds Text1 boxes only. The option tags "1" and "2" are the citizenship codes as stored,
// and RefreshForm finds the option to choose by them.
const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth, .clear = true, .accelerators = true}, {
    label(F::kPersonHeading, 120, kRowHead1, kClientWidth - 240,
          "1. Данные о главе крестьянского (фермерского) хозяйства (на русском языке)", kLH, true),
    label(F::kSurnameLabel, 120, kRowNameLabels, kNameWidth, "1.1. Фамилия"),
    // The surname column holds 255 characters.
    box(F::kSurname, 120, kRowNames, kNameWidth, 255, 0),
    label(F::kNameLabel, 360 + kNameWidth, kRowNameLabels, kNameWidth, "1.2. Имя"),
    box(F::kName, 360 + kNameWidth, kRowNames, kNameWidth, 59, 1),
    label(F::kPatronymicLabel, 600 + 2 * kNameWidth, kRowNameLabels, kNameWidth, "1.3. Отчество"),
    box(F::kPatronymic, 600 + 2 * kNameWidth, kRowNames, kNameWidth, 59, 2),

    label(F::kOgrnipHeading, 120, kRowHead2, kClientWidth - 240,
          "2. Основной государственный регистрационный номер записи о государственной регистрации крестьянского "
          "(фермерского) хозяйства  (ОГРНИП)",
          kLH, true),
    box(F::kOgrnip, 120, kRowOgrnip, 2400, 15, 3),
    label(F::kOgrnipDateLabel, 2760, kRowOgrnip, 2500, "2.1  Дата регистрации"),
    {.kind = Kind::DatePicker, .name = "DTPicker1", .index = F::kOgrnipDatePicker, .left = 5280, .top = kRowOgrnip,
     .width = 1860, .height = kH, .tabIndex = 4},
    hidden(F::kOgrnipDate, 5280, kRowOgrnip),
    label(F::kInnLabel, 7440, kRowOgrnip, 1200, "2.2.  ИНН"),
    box(F::kInn, 8700, kRowOgrnip, 2400, 12, 5),

    {.kind = Kind::OptionButton, .name = "Option1", .index = F::kCitizenOption, .left = 120, .top = kRowCitizenship,
     .width = 4600, .height = kH, .caption = "Гражданин Российской Федерации", .tag = "1", .tabIndex = 6},
    {.kind = Kind::OptionButton, .name = "Option1", .index = F::kForeignerOption, .left = 4860, .top = kRowCitizenship,
     .width = 6600, .height = kH, .caption = "Иностранный гражданин или лицо без гражданства", .tag = "2",
     .tabIndex = 7},
    hidden(F::kCitizenship, kClientWidth - 1200, kRowCitizenship),
    {.kind = Kind::CheckBox, .name = "Check1", .left = kClientWidth - 600, .top = kRowCitizenship, .width = 300, .height = kH,
     .visible = false},

    label(F::kDocHeading, 120, kRowHead3, kClientWidth - 240,
          "3. Данные основного документа, удостоверяющего личность ", kTwoLines, true),
    label(F::kDocKindLabel, 120, kRowDocKind, 5200, "3.1. Вид документа, удостоверяющего личность"),
    {.kind = Kind::ComboBox, .name = "Combo1", .index = F::kDocKindCombo, .left = 5400, .top = kRowDocKind,
     .width = kClientWidth - 5520, .height = kH, .tabIndex = 8, .style = 0},
    hidden(F::kDocKind, kClientWidth - 1200, kRowDocKind),

    label(F::kSeriesLabel, kSeriesLeft, kRowDocLabels, 2460, "3.2. Серия"),
    box(F::kSeries, kSeriesLeft, kRowDoc, 2400, 25, 9),
    label(F::kNumberLabel, kNumberLeft, kRowDocLabels, 2800, "3.3. Номер"),
    box(F::kNumber, kNumberLeft, kRowDoc, 2800, 25, 10),
    label(F::kIssueDateLabel, kIssueDateLeft, kRowDocLabels, 2400, "3.4. Дата выдачи"),
    {.kind = Kind::DatePicker, .name = "DTPicker1", .index = F::kIssueDatePicker, .left = kIssueDateLeft,
     .top = kRowDoc, .width = 1860, .height = kH, .tabIndex = 11},
    // The date box marks the number box's place in the citizen's layout.
    hidden(F::kIssueDate, kNumberLeft, kRowDoc),

    label(F::kIssuerLabel, 120, kRowIssuer, 1800, "3.5. Кем выдан"),
    box(F::kIssuer, 1980, kRowIssuer, 9000, 253, 12),
    label(F::kCodeLabel, 11160, kRowIssuer, 2700, "3.6. Код подразделения"),
    box(F::kCode1, 13920, kRowIssuer, 720, 3, 13),
    {.kind = Kind::Line, .name = "Line1", .index = F::kCodeDash, .left = 14700, .top = kRowIssuer + kH / 2,
     .width = 180},
    box(F::kCode2, 14940, kRowIssuer, 720, 3, 14),
});

// The one text form of a date in the hidden boxes, used both for the dates set on clearing and for
// those the pickers write.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

DialogDescription FarmHeadsDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_GKFH");
    d.table = QStringLiteral("VxodFl");
    // Limits the dialog to rows of its own kind in a table that has a kind column. The same kKind
    // is written through extraValues below, so a saved row meets this filter when it is looked up
    // again.
    d.rowFilter = SqlTail(QStringLiteral("AND (VidFl = ?)"), {QVariant(qlonglong(kKind))});
    // The household's OGRNIP and its date are kept in Txt1 and InAdr; the subdivision
    // code's two halves both in KodOrg.
    d.row = {.pairs = {{kSurname, {"FamFl"}},
                       {kName, {"NameFl"}},
                       {kPatronymic, {"OtchFl"}},
                       {kOgrnip, {"Txt1"}},
                       {kOgrnipDate, {"InAdr"}},
                       {kInn, {"INN"}},
                       {kCitizenship, {"Num1"}},
                       {kDocKind, {"IdDokFl"}},
                       {kSeries, {"SerDok"}},
                       {kNumber, {"NumDok"}},
                       {kIssueDate, {"DtDok"}},
                       {kIssuer, {"NameOrg"}},
                       {kCode1, {"KodOrg"}},
                       {kCode2, {"KodOrg"}}},
             .positions = "0|-|13"};
    // Columns written without a box of their own. Names and values are paired by position: num
    // gets 0 and VidFl gets kKind, so both lists must grow together.
    d.extraNames = QStringLiteral("num|VidFl");
    d.extraValues = QStringLiteral("0|") + QString::number(kKind);
    d.hidesAfterSave = true;
    d.refreshOnActivate = true;
    // Positions in Text1 of the OGRNIP, the INN and the two halves of the subdivision code. The
    // numbers repeat the box indexes, so renumbering the boxes means changing these lists too.
    d.digitsList = QStringLiteral("3|5|12|13");
    d.incompleteList = QStringLiteral("3|5|12|13");
    d.incompleteOnKeyPress = true;
    return d;
}

FarmHeadsDialog::FarmHeadsDialog(QWidget* parent) : DetailDialog(Description(), parent) {
    setCaption(QStringLiteral("Сведения о крестьянских (фермерских) хозяйствах, на базе которых создается "
                              "производственный кооператив или хозяйственное товарищество"));
    setClientSize(kClientWidth, kClientHeight);
    // The arrays are registered before build takes the design, and whatever indexes a control,
    // such as captions, handlers and list loading, comes after it.
    registerFrame();
    registerArray(Option1);
    registerArray(Combo1);
    registerArray(DTPicker1);
    registerArray(Line1);
    registerSingle("Check1", Check1);
    build(kDesign);
    connectFrame();
    Label1(kDocHeading).setWordWrap(true);
    // The citizenship options stay usable in a document that may not be edited.
    editableControls() = {&Combo1, &Text1, &DTPicker1, &Command2};

    // The citizen's option is chosen as designed, without its handling: the heading
    // of the document keeps its opening caption until the options are used.
    Option1(kCitizenOption).setChecked(true);
    // Keeps the flag in step with the option just chosen, because SetCitizenship, which otherwise
    // sets it, has not run yet.
    Check1->setValue(1);
    for (int i : Option1.indices())
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] {
                             // RefreshForm chooses an option from the stored code with refreshing_
                             // set, and calls optionClicked itself if the choice changed. Without
                             // this test the handling would run in the middle of the refresh.
                             if (!refreshing_) optionClicked(i);
                         });

    vb::ComboBox* kinds = &Combo1(kDocKindCombo);
    // Carries the combo's choice into the hidden box that is stored as IdDokFl. It is connected to
    // both Click and Change, so that typed text counts as well as a pick from the list.
    const auto kindChosen = [this, kinds] { ComboToText(*kinds, Text1(kDocKind)); };
    vb::guardConnect(kinds, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click(0)"), kindChosen);
    vb::guardConnect(kinds, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change(0)"), kindChosen);
    kinds->onKeyUp = [kinds](int& keyCode, int) { ComboAutoComplete(*kinds, keyCode); };
    for (int i : DTPicker1.indices()) {
        // There are two pickers, each with its own hidden text box. A third would fall into the
        // issue date's branch, so it needs a case here.
        const int target = i == kOgrnipDatePicker ? kOgrnipDate : kIssueDate;
        vb::guardConnect(&DTPicker1(i), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(%1)").arg(i),
                         [this, i, target] { Text1(target).setText(DTPicker1(i).Value().toString(kDateFormat)); });
    }
    vb::guardConnect(&Command2(kClear), &vb::CommandButton::Click, this, QStringLiteral("Command2_Click(1)"), [this] {
        // Clearing never fails the user: a failure in it is dropped.
        try {
            // Clearing touches the texts only; the refresh after it brings the options, the combo
            // and the pickers into line with them.
            ClearForm();
            RefreshForm();
        } catch (const VbError&) {
        }
    });

    // The list of document kinds has to be filled before a refresh can select a stored code in it.
    LoadDul(Combo1(kDocKindCombo));
    ClearForm();
    EditLabels(Label1, 0);
}

// The dialog lives on the stack and is destroyed as soon as RunStart returns, so nothing may keep
// a pointer to it or to its controls.
void FarmHeadsDialog::Start(vb::CommandButton* Butt) {
    FarmHeadsDialog dialog;
    dialog.RunStart(Butt);
}

// Sets the defaults of an empty form: both dates become today and the citizenship the code "1".
// The order matters, since emptying the texts last would wipe the defaults.
void FarmHeadsDialog::ClearForm() {
    ClearTexts(Text1, QString());
    FillTexts(Text1, QStringLiteral("4|10"), seams::today().toString(kDateFormat));
    Text1(kCitizenship).setText(QStringLiteral("1"));
}

// Returns the index of the chosen option, or -1 if none is chosen.
int FarmHeadsDialog::selectedOption() const {
    for (int i : Option1.indices())
        if (Option1(i).Value()) return i;
    return -1;
}

void FarmHeadsDialog::RefreshForm() {
    // The layout changes only when the stored citizenship differs from the one shown.
    const int before = selectedOption();
    // The flag silences the option handlers while the stored code picks an option; the comparison
    // below then runs the handling once at most. In a fresh dialog a stored "2" moves the choice
    // from the citizen to the foreigner and switches the layout, while a stored "1" changes
    // nothing. With no option chosen, the layout stays as it was.
    refreshing_ = true;
    OptionByTag(Option1, Text1(kCitizenship));
    refreshing_ = false;
    const int after = selectedOption();
    if (after != before && after >= 0) optionClicked(after);
    SelectByCode(Combo1(kDocKindCombo), Text1(kDocKind).Text());
    TextToPicker(Text1(kOgrnipDate), DTPicker1(kOgrnipDatePicker));
    TextToPicker(Text1(kIssueDate), DTPicker1(kIssueDatePicker));
}

// The tag goes into the box to be stored, while the layout gets index + 1. The two must be the
// same code, so an option's index has to stay one below its tag.
void FarmHeadsDialog::optionClicked(int index) {
    Text1(kCitizenship).setText(Option1(index).Tag());
    SetCitizenship(index + 1);
}

// Changes only what is seen; the stored code is set by optionClicked. Any code but kCitizen gives
// the foreigner's layout.
void FarmHeadsDialog::SetCitizenship(int code) {
    const bool citizen = code == kCitizen;
    Check1->setValue(citizen ? 1 : 0);
    if (citizen) {
        Label1(kDocHeading).setCaption(QStringLiteral("3. Данные основного документа, удостоверяющего личность "
                                                      "гражданина Российской Федерации на территории Российской "
                                                      "Федерации"));
        Label1(kDocKindLabel).setCaption(QStringLiteral("3.1. Вид документа, удостоверяющего личность"));
        Label1(kSeriesLabel).setCaption(QStringLiteral("3.2. Серия"));
        Label1(kIssueDateLabel).setCaption(QStringLiteral("3.4. Дата выдачи"));
        Label1(kIssuerLabel).setCaption(QStringLiteral("3.5. Кем выдан"));
        // A citizen has series and number side by side, so the number box returns to 2700, the
        // place the hidden date box marks.
        Text1(kNumber).setLeft(Text1(kIssueDate).Left());
    } else {
        Label1(kDocHeading).setCaption(QStringLiteral(
            "4. Данные документа, установленного федеральным законом или признаваемого в соответствии с "
            "международным договором Российской Федерации в качестве документа, удостоверяющего личность "
            "иностранного гражданина или лица без гражданства"));
        Label1(kDocKindLabel).setCaption(QStringLiteral("4.1. Вид документа"));
        Label1(kSeriesLabel).setCaption(QStringLiteral("4.2. Номер документа"));
        Label1(kIssueDateLabel).setCaption(QStringLiteral("4.3. Дата выдачи"));
        Label1(kIssuerLabel).setCaption(QStringLiteral("4.4. Кем выдан"));
        // A foreigner's document has a number only. Its box moves to the place of the series box,
        // hidden below, under the series label that now reads as the number's caption.
        Text1(kNumber).setLeft(Text1(kSeries).Left());
    }
    Label1(kNumberLabel).setVisible(citizen);
    Text1(kSeries).setVisible(citizen);
    // The subdivision code is a citizen's only. Hidden boxes keep their texts, and
    // the save stores them.
    const bool codeRow = Check1->Value() != 0;
    for (vb::Control* c : std::initializer_list<vb::Control*>{&Label1(kCodeLabel), &Text1(kCode1), &Text1(kCode2),
                                                                &Line1(kCodeDash)})
        c->setVisible(codeRow);
}

// Returning false refuses the save, after a message that names the reason. Surname and name are
// required; an empty patronymic passes. The subdivision code is tested only while its boxes are
// shown, so a foreigner is not refused over a text left in hidden boxes.
bool FarmHeadsDialog::OwnRefusals() {
    if (Text1(kSurname).Text().isEmpty() || Text1(kName).Text().isEmpty()) {
        ShowPlain(QStringLiteral("Введите Фамилию и имя!"));
        return false;
    }
    // A code of other than three and three digits would come back split wrongly.
    if (Text1(kCode1).Visible() && !SubdivisionCodeAccepted(Text1(kCode1).Text(), Text1(kCode2).Text())) {
        ShowPlain(kSubdivisionCodeMessage);
        return false;
    }
    return true;
}

// A null error means there is nothing left to report. Otherwise the details go to the log first,
// and then the user gets a plain message that the data were not saved.
void FarmHeadsDialog::SaveFailed(const VbError* error) {
    if (!error) return;  // the write has reported its failure
    MsgLog(QStringLiteral("vxd_GKFH.Save: ") + error->description + QStringLiteral("; ") +
               QString::number(error->number),
           LogMode::WriteAndShow);
    ShowPlain(QStringLiteral("Данные не сохранены."));
}

// Pairs each control with the label that names it. Unlike OwnRefusals it returns nothing, so it
// has no result with which to refuse a save.
void FarmHeadsDialog::RunChecks() {
    CheckDate(DTPicker1(kOgrnipDatePicker), Label1(kOgrnipDateLabel));
    CheckOgrnip(Text1(kOgrnip), Label1(kOgrnipHeading));
    CheckInn12(Text1(kInn), Label1(kInnLabel));
    CheckDocument(Text1, QStringLiteral("7|-|9"), Label1, QStringLiteral("8|-|10"));
    CheckCombo(Combo1(kDocKindCombo), Label1(kDocKindLabel));
    CheckDate(DTPicker1(kIssueDatePicker), Label1(kIssueDateLabel));
    // The two lists are matched by position, with "-" standing for a range: texts 0, 1, 2, 11, 12,
    // 13 go with labels 1, 2, 3, 12, 13, 13. The last label appears twice because both halves of
    // the subdivision code share it.
    CheckTexts(true, Text1, QStringLiteral("0|-|2|11|-|13"), Label1, QStringLiteral("1|-|3|12|13|13"));
}

}  // namespace tolva
