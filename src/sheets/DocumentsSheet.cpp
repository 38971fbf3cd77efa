/*
 * Edits the list of documents handed in with an application, mostly through rules stated in the
 * SheetDescription. The hidden boxes in Text1 hold the codes and the date that are stored, while
 * the combo, the options, the check box and the date picker are views of them. RefreshForm carries
 * the boxes' values to these controls, and the handlers carry the user's choices back. A document
 * without a date is kept as the zero date, which shows as a cleared check box and a hidden picker.
 * OwnChecks makes the stored kind agree with the visible text before the row is accepted.
 */
#include "sheets/DocumentsSheet.h"

#include "data/CurrentDocument.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

// The boxes (Text1) by what they hold.
enum Box { kKindCode = 0, kNumber = 1, kDate = 2, kName = 3, kBody = 4, kSheets = 5, kCaseNumber = 6,
           kEdition = 7, kSubmission = 8, kFileName = 9 };
// The labels (Label1) by what they caption.
enum LabelIndex { kKindLabel = 0, kNumberLabel = 1, kDateLabel = 2, kNameLabel = 3, kBodyLabel = 4, kSheetsLabel = 5,
                  kCaseNumberLabel = 6, kEditionLabel = 7, kSubmissionLabel = 8, kFileNameLabel = 9 };
enum { kKindCombo = 0 };   // Combo1: the document's kind
enum { kDateCheck = 0 };   // Check1: "Дата принятия документа"
enum { kDatePicker = 0 };  // DTPicker1: the date of the document
// The options (Option1, Option2) that code refers to: the first of each group.
enum EditionOption { kNewEdition = 0 };
enum SubmissionOption { kOriginals = 0 };
// The document kinds above this code show the case number.
constexpr long kCaseKindsAbove = 200000;

constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 3600;
constexpr int kBoxLeft = 3780;
constexpr int kBoxWidth = 6900;
constexpr int kRowHeight = 315;

// The window below the grid and the frame's buttons.
const std::vector<vb::ControlDef> kControls = {
    {.kind = Kind::Label, .name = "Label1", .index = kKindLabel, .left = kLabelLeft, .top = 2580, .width = kLabelWidth,
     .height = 255, .caption = "Вид документа"},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = kKindCombo, .left = kBoxLeft, .top = 2520, .width = kBoxWidth,
     .height = kRowHeight, .tabIndex = 5, .style = 0},
    {.kind = Kind::TextBox, .name = "Text1", .index = kKindCode, .left = 10300, .top = 2520, .width = 400,
     .height = kRowHeight, .visible = false},

    {.kind = Kind::Label, .name = "Label1", .index = kNumberLabel, .left = kLabelLeft, .top = 3000,
     .width = kLabelWidth, .height = 255, .caption = "Номер документа"},
    {.kind = Kind::TextBox, .name = "Text1", .index = kNumber, .left = kBoxLeft, .top = 2940, .width = 1600,
     .height = kRowHeight, .maxLength = 59, .tabIndex = 6},
    {.kind = Kind::CheckBox, .name = "Check1", .index = kDateCheck, .left = 5520, .top = 2940, .width = 3300,
     .height = kRowHeight, .caption = "Дата принятия документа", .tabIndex = 7},
    {.kind = Kind::Label, .name = "Label1", .index = kDateLabel, .left = 5520, .top = 2940, .width = 3300,
     .height = 255, .caption = "Дата принятия документа", .visible = false},
    {.kind = Kind::DatePicker, .name = "DTPicker1", .index = kDatePicker, .left = 8880, .top = 2940, .width = 1800,
     .height = kRowHeight, .tabIndex = 8},
    {.kind = Kind::TextBox, .name = "Text1", .index = kDate, .left = 10300, .top = 2940, .width = 400,
     .height = kRowHeight, .visible = false},

    {.kind = Kind::Label, .name = "Label1", .index = kNameLabel, .left = kLabelLeft, .top = 3420, .width = kLabelWidth,
     .height = 255, .caption = "Наименование документа"},
    {.kind = Kind::TextBox, .name = "Text1", .index = kName, .left = kBoxLeft, .top = 3360, .width = kBoxWidth,
     .height = kRowHeight, .maxLength = 255, .tabIndex = 9},
    {.kind = Kind::Label, .name = "Label1", .index = kBodyLabel, .left = kLabelLeft, .top = 3840, .width = kLabelWidth,
     .height = 255, .caption = "Наименование органа"},
    {.kind = Kind::TextBox, .name = "Text1", .index = kBody, .left = kBoxLeft, .top = 3780, .width = kBoxWidth,
     .height = kRowHeight, .maxLength = 255, .tabIndex = 10},

    {.kind = Kind::Label, .name = "Label1", .index = kSheetsLabel, .left = kLabelLeft, .top = 4260,
     .width = kLabelWidth, .height = 255, .caption = "Количество листов"},
    // At most nine digits: every such number fits the stored whole number.
    {.kind = Kind::TextBox, .name = "Text1", .index = kSheets, .left = kBoxLeft, .top = 4200, .width = 1200,
     .height = kRowHeight, .maxLength = 9, .tabIndex = 11},
    {.kind = Kind::Label, .name = "Label1", .index = kCaseNumberLabel, .left = 5100, .top = 4260, .width = 1300,
     .height = 255, .caption = "Номер дела"},
    {.kind = Kind::TextBox, .name = "Text1", .index = kCaseNumber, .left = 6480, .top = 4200, .width = 4200,
     .height = kRowHeight, .maxLength = 25, .tabIndex = 12},

    {.kind = Kind::Label, .name = "Label1", .index = kEditionLabel, .left = kLabelLeft, .top = 4680,
     .width = kLabelWidth, .height = 255, .caption = "Редакция"},
    {.kind = Kind::OptionButton, .name = "Option1", .index = kNewEdition, .left = kBoxLeft, .top = 4620, .width = 3000,
     .height = kRowHeight, .tabIndex = 13},
    {.kind = Kind::TextBox, .name = "Text1", .index = kEdition, .left = 10300, .top = 4620, .width = 400,
     .height = kRowHeight, .visible = false},

    {.kind = Kind::Label, .name = "Label1", .index = kSubmissionLabel, .left = kLabelLeft, .top = 5100,
     .width = kLabelWidth, .height = 255, .caption = "Документы представлены в виде:"},
    {.kind = Kind::Frame, .name = "Frame1", .left = kBoxLeft - 60, .top = 5040, .width = kBoxWidth + 60,
     .height = kRowHeight + 30, .borderStyle = 0},
    {.kind = Kind::OptionButton, .name = "Option2", .index = kOriginals, .left = 60, .top = 15, .width = 3000,
     .height = kRowHeight, .tabIndex = 14, .container = "Frame1"},
    {.kind = Kind::TextBox, .name = "Text1", .index = kSubmission, .left = 10300, .top = 5040, .width = 400,
     .height = kRowHeight, .visible = false},

    {.kind = Kind::Label, .name = "Label1", .index = kFileNameLabel, .left = kLabelLeft, .top = 5520,
     .width = kLabelWidth, .height = 255, .caption = "Наименование файла (при наличии) "},
    {.kind = Kind::TextBox, .name = "Text1", .index = kFileName, .left = kBoxLeft, .top = 5460, .width = kBoxWidth,
     .height = kRowHeight, .maxLength = 255, .tabIndex = 15},
};

}  // namespace

// Static, since the constructor passes it to the base class and Start reads a message from it
// before any sheet exists.
SheetDescription DocumentsSheet::Description() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_PrilDoc");
    d.table = QStringLiteral("VxodGDok");
    d.numField = QStringLiteral("num");
    d.gridOrder = QStringLiteral(" order by VidDokText COLLATE RU");
    d.columns = {{QStringLiteral("NumDok"), QStringLiteral("Номер"), 1500},
                 {QStringLiteral("VidDokText"), QStringLiteral("Вид документа"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующийся документ!");
    d.loadFailure = QStringLiteral("Ошибка при загрузке документов");
    d.zeroSecondLine = QStringLiteral("чтобы ввести приложения, укажите их число.");

    d.caption = QStringLiteral("Сведения о представленных документах");
    d.clientWidth = 10800;
    d.clientHeight = 6045;
    d.frame = {.gridWidth = 5715, .viewLeft = 6000, .viewWidth = 1920, .editLeft = 8100, .editWidth = 2580,
               .testCaption = "Контроль ввода"};
    d.body = kControls;
    d.kind = kKind;
    d.editable = {"Text1", "Combo1", "DTPicker1", "Option1", "Option2", "Check1"};

    // All ten boxes are stored, the hidden ones included. The combo, options, check box and picker
    // have no entries here, so a choice that does not reach its box is not stored by this mapping.
    d.mappings = {{{{kKindCode, {"IdVidDok"}},
                    {kNumber, {"NumDok"}},
                    {kDate, {"DtDok"}},
                    {kName, {"NameDok"}},
                    {kBody, {"NameOrg"}},
                    {kSheets, {"KolList"}},
                    {kCaseNumber, {"NumDel"}},
                    {kEdition, {"Redak"}},
                    {kSubmission, {"VidPost"}},
                    {kFileName, {"NameF"}}},
                   "0|-|9"}};
    // A duplicate is a row with the same kind, date and number. Undated documents carry the same
    // zero date, so among them the kind and the number decide.
    d.duplicate = {{"IdVidDok", kKindCode, SameAs::Whole}, {"DtDok", kDate, SameAs::Date}, {"NumDok", kNumber}};
    // The kind stored as its text too: the grid lists the rows by it.
    d.comboTexts = {{"VidDokText", "Combo1", kKindCombo}};

    // Each group writes its code, "1" or "2", into its own box. The codes are one higher than the
    // option indexes, so the first option, index 0, goes with "1"; ClearForm relies on this pair.
    d.options = {{"Option1", kEdition, "Новая редакция|изменения к существующим", "1|2", kNewEdition},
                 {"Option2", kSubmission, "Оригинала|копии документов", "1|2", kOriginals}};
    d.pickers = {{kDatePicker, kDate}};
    // kindChosen runs after a choice, because the kind decides both whether the case number is
    // shown and which controls can be used.
    d.combos = {{.index = kKindCombo, .codeBox = kKindCode, .then = Act(&DocumentsSheet::kindChosen),
                 .autoComplete = true, .choiceOnKeyUp = true}};
    // Two entries for the same combo, because each names one extra control: the first the date
    // picker, the second the check box for the date. Boxes 0, 2, 7 and 8 are absent from the list,
    // being hidden ones that the user does not type into.
    d.comboEnables = {{.index = kKindCombo, .boxes = "1|3|4|5|6|9", .extra = {"DTPicker1", kDatePicker}},
                      {.index = kKindCombo, .extra = {"Check1", kDateCheck}}};
    d.formKeyFilters = "5";
    // Runs for a change in any box and looks at the date box each time. Writing the zero date
    // changes the text once more, but the box is then no longer blank, so the handler does not
    // repeat itself.
    d.textChanged = [](AppendixSheet& s, int) {
        // The date box is never blank: no date is the zero date.
        if (s.Text1(kDate).Text().trimmed().isEmpty()) s.Text1(kDate).setText(vb::formatDate(vb::kZeroDate));
    };
    d.onActivate = OnActivate::Refresh;
    return d;
}

DocumentsSheet::DocumentsSheet(QWidget* parent) : AppendixSheet(Description(), parent) {
    registerSingle("Frame1", Frame1);
    buildSheet({&Combo1, &DTPicker1, &Option1, &Option2, &Check1});
    // Connected after buildSheet, when the check box exists.
    vb::guardConnect(&Check1(kDateCheck), &vb::CheckBox::Click, this, QStringLiteral("Check1_Click(0)"),
                     [this] { dateClicked(); });
}

void DocumentsSheet::Start(vb::TextBox* Txt, short& MaxPr, vb::CommandButton* Butt) {
    // The refusal comes before the sheet is constructed, so a zero limit opens no window. MaxPr is
    // taken by reference but is only read here.
    if (RefuseZero(MaxPr, Description().zeroSecondLine)) return;
    DocumentsSheet sheet;
    sheet.SheetMax = MaxPr;
    sheet.RunStart(Txt, Butt);
}

void DocumentsSheet::FillLists() {
    // The list depends on the document's kind of registration: SvRegDok says which document kinds
    // belong to it and in which order. The inner join leaves out a kind that has no entry in
    // SpDokReg1, as there would be no name to show.
    FillCombo(Combo1(kKindCombo),
              QStringLiteral("select SpDokReg1.NameK as Name, SpDokReg1.idVidDok as ID from SvRegDok "
                             "inner join SpDokReg1 on SvRegDok.idVidDok = SpDokReg1.idVidDok "
                             "where SvRegDok.idVidReg = ? order by SvRegDok.Num"),
              QStringLiteral("[Не выбрано]"), 0, QString(), {QVariant(qlonglong(CurrentDocument().RegistrationKind))});
}

void DocumentsSheet::ClearForm() {
    ClearTexts(Text1, QString());
    // The kind's code becomes "0" and the date the zero date, so that the boxes hold definite
    // values and not blanks when RefreshForm reads them at the end.
    FillTexts(Text1, QStringLiteral("0"), QStringLiteral("0"));
    Text1(kDate).setText(vb::formatDate(vb::kZeroDate));
    Option1(kNewEdition).setValue(true);
    Option2(kOriginals).setValue(true);
    // The codes are also written directly, so the boxes hold "1" even if selecting an option that
    // was already selected raises no click.
    Text1(kEdition).setText(QStringLiteral("1"));
    Text1(kSubmission).setText(QStringLiteral("1"));
    RefreshForm();
}

void DocumentsSheet::RefreshForm() {
    // Setting the check box below can raise its Click, and dateClicked would then replace a stored
    // date with today's and call this method again. The flag makes that handler return at once, so
    // a row dated 15 March 2020 keeps its date when it is shown.
    refreshing_ = true;
    ShowComboCodes();
    ShowOptionCodes();
    QDate d;
    // A text that cannot be read as a date is treated like the zero date: the check box is cleared
    // and the picker hidden.
    const bool dated = vb::readDate(Text1(kDate).Text(), d) && d != vb::kZeroDate;
    Check1(kDateCheck).setValue(dated ? 1 : 0);
    DTPicker1(kDatePicker).setVisible(dated);
    ShowPickerDates();
    refreshing_ = false;
    // The case number and the enabled state follow from the kind's code, so they are brought up to
    // date after the code has been shown in the combo.
    ShowCaseNumber();
    EnableByKind();
}

void DocumentsSheet::kindChosen() {
    ShowCaseNumber();
    EnableByKind();
}

void DocumentsSheet::ShowCaseNumber() {
    // The limit itself is excluded: 200000 hides the case number and 200001 shows it. An empty
    // code counts as 0 and hides it. Hiding does not clear the box, so a number typed earlier
    // stays in it.
    const bool shown = Val(Text1(kKindCode).Text()) > kCaseKindsAbove;
    Label1(kCaseNumberLabel).setVisible(shown);
    Text1(kCaseNumber).setVisible(shown);
}

void DocumentsSheet::EnableByKind() { EnableByCombos(); }

void DocumentsSheet::dateClicked() {
    // Besides clicks raised by RefreshForm, this ignores a click while the check box is disabled,
    // so a date that may not be edited is not changed.
    if (refreshing_ || !Check1(kDateCheck).Enabled()) return;
    if (Check1(kDateCheck).Value() == 1) {
        // Ticking starts from today's date, which the user can then change in the picker; clearing
        // the tick puts the zero date back and so discards the date that was chosen.
        Text1(kDate).setText(vb::formatDate(seams::today()));
        DTPicker1(kDatePicker).setVisible(true);
    } else {
        Text1(kDate).setText(vb::formatDate(vb::kZeroDate));
        DTPicker1(kDatePicker).setVisible(false);
    }
    // The handler changes the date box first and refreshes afterwards, because RefreshForm derives
    // the check box and the picker from that box.
    RefreshForm();
}

bool DocumentsSheet::OwnChecks() {
    // The kind stored is the kind whose text the row shows: a typed text that names
    // no kind of the list is refused.
    vb::ComboBox& kinds = Combo1(kKindCombo);
    int item = -1;
    // Looks for an item whose text is exactly the combo's text, letter case included, and stops at
    // the first match. If two items share a name, the earlier one supplies the code.
    for (int i = 0; i < kinds.ListCount() && item < 0; ++i)
        if (kinds.List(i) == kinds.Text()) item = i;
    if (item < 0) {
        ShowPlain(QStringLiteral("Выберите вид документа из списка!"));
        kinds.SetFocus();
        return false;
    }
    // The code is taken again from the matching item, because text typed into the combo may differ
    // from the choice that last set the code.
    Text1(kKindCode).setText(QString::number(kinds.ItemData(item)));
    // An empty box counts as zero. This is a question and not a refusal: "yes" returns to the box
    // and stops the saving, any other answer accepts the row and goes on to the date check.
    if (Val(Text1(kSheets).Text()) == 0 &&
        AskYesNo(app::kTitle, QStringLiteral("Не указано количество листов, либо введён ноль! Хотите исправить?")) ==
            seams::vbYes) {
        Text1(kSheets).SetFocus();
        return false;
    }
    // A hidden picker means there is no date, so its value is not looked at. Today's date is
    // accepted and tomorrow's is refused.
    if (DTPicker1(kDatePicker).Visible() && DTPicker1(kDatePicker).Value() > seams::today()) {
        ShowPlain(QStringLiteral("Дата принятия документа не может быть больше сегодняшнего дня!"));
        return false;
    }
    return true;
}

void DocumentsSheet::RunChecks() {
    // The date is checked only when the document has one. Its label is invisible in the window,
    // where the check box carries the same caption, and serves here to name the date for the
    // check.
    if (DTPicker1(kDatePicker).Visible()) CheckDate(DTPicker1(kDatePicker), Label1(kDateLabel));
    CheckCombo(Combo1(kKindCombo), Label1(kKindLabel));
    // Boxes and labels can share one list because each label has the same number as the box it
    // captions. The hidden code boxes 0, 2, 7 and 8 are left out; the kind and the date are
    // checked through their visible controls above.
    CheckTexts(true, Text1, QStringLiteral("1|3|4|5|6|9"), Label1, QStringLiteral("1|3|4|5|6|9"));
}

}  // namespace tolva
