/*
 * Builds the window on which a document's activities are added or excluded and, as it closes,
 * marks one added row as the main activity. Description() hands the base sheet the controls, field
 * mappings and modes; Start() applies the limits of the registration kind and runs the window. The
 * Browser shares the Combo and Text1 controls, so a choice in the classifier and a typed code both
 * end in the boxes a save reads. The main activity's number stays in the hidden box kMainNum from
 * FillLists() on, and reaches the table only through writeMarks(), which QueryUnload() calls.
 */
#include "sheets/ActivitiesSheet.h"

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/ProgramLog.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/ReferenceLists.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

// The boxes (Text1): code, name, the main activity's number, the IdTYPE a save writes.
enum Box { kCode = 0, kName = 1, kMainNum = 2, kType = 3 };
// The labels (Label1) by what they caption.
enum LabelIndex { kCodeLabel = 0, kNameLabel = 1, kSearchHeading = 2, kMainLabel = 3 };
// The lines (Line1): under the mode options, under the main activity, above the search.
enum LineIndex { kModesLine = 0, kMainLine = 1, kSearchLine = 2 };
enum { kMainChooser = 0 };  // Combo_: the main activity
// The classifier's levels (Combo) are its elements 1 to 6; element 0 is hidden and unused.
enum { kUnusedLevel = 0 };

constexpr int kWidth = 10245;
// Level k stands at 5040 + (k - 1) * 390, so the sixth begins at 6990 and ends at 7290, inside the
// client height of 7470. A wider pitch or one more level needs a larger clientHeight as well.
constexpr int kComboTop = 5040;
constexpr int kComboPitch = 390;

// The window below the grid and the frame's buttons: the mode options, the main
// activity's chooser, the code and name, and the classifier's levels.
std::vector<vb::ControlDef> body() {
    // The tags of the two options are the IdTYPE values of their modes, 0 and 2, and OwnChecks()
    // copies them into new rows. They differ from the option indexes, 0 and 1.
    std::vector<vb::ControlDef> d = {
        {.kind = Kind::OptionButton, .name = "Option1", .index = ActivitiesSheet::kAdding, .left = 120, .top = 2490,
         .width = 4800, .height = 300, .caption = "Добавление вида деятельности", .tag = "0", .tabIndex = 5},
        {.kind = Kind::OptionButton, .name = "Option1", .index = ActivitiesSheet::kExcluding, .left = 5160, .top = 2490,
         .width = 4920, .height = 300, .caption = "Исключение  вида деятельности", .tag = "2", .tabIndex = 6},
        {.kind = Kind::Line, .name = "Line1", .index = kModesLine, .left = 120, .top = 2880, .width = kWidth - 240,
         .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = kMainLabel, .left = 120, .top = 3045, .width = 3300,
         .height = 255, .caption = "Основной вид деятельности"},
        {.kind = Kind::ComboBox, .name = "Combo_", .index = kMainChooser, .left = 3480, .top = 3000,
         .width = kWidth - 3600, .height = 300, .tabIndex = 7, .style = 0},
        {.kind = Kind::Line, .name = "Line1", .index = kMainLine, .left = 120, .top = 3420, .width = kWidth - 240,
         .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = kCodeLabel, .left = 120, .top = 3585, .width = 3300,
         .height = 255, .caption = "Код по ОКВЭД"},
        {.kind = Kind::TextBox, .name = "Text1", .index = kCode, .left = 3480, .top = 3540, .width = 1800,
         .height = 300, .maxLength = 20, .tabIndex = 8},
        {.kind = Kind::TextBox, .name = "Text1", .index = kMainNum, .left = 5000, .top = 3540, .width = 300,
         .height = 300, .visible = false},
        {.kind = Kind::TextBox, .name = "Text1", .index = kType, .left = 5400, .top = 3540, .width = 300,
         .height = 300, .visible = false},
        {.kind = Kind::Label, .name = "Label1", .index = kNameLabel, .left = 120, .top = 3975, .width = 3300,
         .height = 255, .caption = "Наименование вида деятельности"},
        {.kind = Kind::TextBox, .name = "Text1", .index = kName, .left = 3480, .top = 3930, .width = kWidth - 3600,
         .height = 300, .maxLength = 500, .tabIndex = 9},
        {.kind = Kind::Line, .name = "Line1", .index = kSearchLine, .left = 120, .top = 4350, .width = kWidth - 240,
         .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = kSearchHeading, .left = 120, .top = 4500, .width = 4000,
         .height = 330, .caption = "Поиск по разделам", .bold = true},
        {.kind = Kind::ComboBox, .name = "Combo", .index = kUnusedLevel, .left = 120, .top = kComboTop, .width = 300,
         .height = 300, .tag = "!!!", .visible = false, .style = 0},
    };
    // Element 0 is already in the list above, so the loop starts at 1. The tab order goes on from
    // the name box's 9: levels 1 to 6 take 10 to 15.
    for (int k = 1; k <= ActivityBrowser::kLevels; ++k)
        d.push_back({.kind = Kind::ComboBox, .name = "Combo", .index = k, .left = 120,
                     .top = kComboTop + (k - 1) * kComboPitch, .width = kWidth - 240, .height = 300,
                     .tabIndex = 9 + k, .style = 0});
    return d;
}

}  // namespace

// Static because the constructor passes the result to the base class before the members of this
// class exist; nothing here may depend on an instance.
SheetDescription ActivitiesSheet::Description() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_PrilOKVED");
    d.table = QStringLiteral("VxodOKVED");
    d.numField = QStringLiteral("num");
    d.gridOrder = QStringLiteral(" order by Num");
    d.columns = {{QStringLiteral("OKVED"), QStringLiteral("Код"), 1200},
                 {QStringLiteral("Name"), QStringLiteral("Название вида деятельности"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующийся вид деятельности!");
    d.loadFailure = QStringLiteral("Ошибка при загрузке видов деятельности!");
    d.zeroSecondLine = QStringLiteral("чтобы ввести приложения, укажите их число.");
    d.addWhenEmpty = false;
    d.cancelAsks = false;

    d.caption = QStringLiteral("Сведения о видах деятельности");
    d.clientWidth = kWidth;
    d.clientHeight = 7470;
    d.frame = {.gridWidth = 5715, .viewLeft = 6000, .viewWidth = 1980, .editLeft = 8100, .editWidth = 1980,
               .pitch = 500, .testCaption = nullptr, .exitBesideSave = true};
    d.body = body();
    d.kind = kKind;
    // The chooser Combo_ is left out, since EnableButtons() switches it according to the mode.
    d.editable = {"Text1", "Combo"};

    // kMainNum is mapped to no field: it holds a choice made for the whole document, not a value
    // of the row being edited.
    d.mappings = {{{{kCode, {"OKVED"}}, {kName, {"Name"}}, {kType, {"IdTYPE"}}}, "0|1|3"}};
    d.duplicate = {{"OKVED", kCode}};

    // Adding lists the added activities (the main one among them); excluding, the excluded ones.
    d.modes = {.options = "Option1",
               .codeBox = kType,
               .gridFilters = {QStringLiteral(" and (idType < 2)"), QStringLiteral(" and (idType = 2)")},
               .chosen = [](AppendixSheet& s, int mode) { static_cast<ActivitiesSheet&>(s).SwitchMode(mode); }};
    d.combos = {{.combo = "Combo_", .index = kMainChooser, .codeBox = kMainNum, .autoComplete = true,
                 .enterToNext = true}};
    d.onActivate = OnActivate::Refresh;
    return d;
}

// The first test is a range, so a kind numbered between Founding and EarlierRegistered counts as
// creating an entity too.
bool ActivitiesSheet::IsCreationKind(long k) {
    return (k >= RegistrationKind::Founding && k <= RegistrationKind::EarlierRegistered) ||
           k == RegistrationKind::Association || k == RegistrationKind::Religious;
}

bool ActivitiesSheet::CheckOKVED(QString&) { return true; }

// buildSheet() has to come before Browser.attach(), which takes the address of each level's combo
// box and hangs handlers on it.
ActivitiesSheet::ActivitiesSheet(QWidget* parent) : AppendixSheet(Description(), parent) {
    buildSheet({&Option1, &Combo_, &Combo, &Line1});
    Label1(kSearchHeading).setFont([this] {
        QFont f = Label1(kSearchHeading).font();
        f.setPointSize(12);
        f.setBold(true);
        return f;
    }());
    Browser.attach(*this);
}

// The window lives on the stack for the length of RunStart(). Its flags are set before that call
// because LoadMainChooser() and EnableButtons() read ExclusionAllowed while the sheet is running.
void ActivitiesSheet::Start(vb::TextBox* Txt, short& MaxPr, vb::CommandButton* Butt) {
    if (RefuseZero(MaxPr, Description().zeroSecondLine)) return;
    ActivitiesSheet sheet;
    sheet.SheetMax = MaxPr;
    sheet.Browser.FillName = true;
    if (IsCreationKind(CurrentDocument().RegistrationKind)) {
        sheet.ExclusionAllowed = false;
        sheet.Option1(kExcluding).setEnabled(false);
    }
    sheet.RunStart(Txt, Butt);
}

// The order matters twice: the kept number must be in kMainNum before LoadMainChooser() reads it,
// and LoadOkved() must fill the list before level 1 can be built from it. With no row of IdTYPE 1
// the number becomes 0.
void ActivitiesSheet::FillLists() {
    // The main activity as the last closing marked it.
    QString out;
    if (!ReadFromTable(QStringLiteral("VxodOKVED"), CurrentDocId, &Text1, QStringLiteral("2"), QStringLiteral("Num"),
                       QStringLiteral("Num"), out, QStringLiteral("idReg"), SqlTail("and IdTYPE = 1")))
        Text1(kMainNum).setText(QStringLiteral("0"));
    Browser.LoadOkved();
    Browser.FillOkvedLevel(1, false);
    SelectMode(kAdding);
    Label1(kMainLabel).setVisible(true);
    Combo_(kMainChooser).setVisible(true);
    LoadMainChooser();
}

// The mode is set first because the rows listed next depend on its grid filter. The chooser is
// shown and reloaded only when adding, as an excluded activity cannot be the main one.
void ActivitiesSheet::SwitchMode(int mode) {
    SelectMode(mode);
    const bool adding = mode == kAdding;
    Label1(kMainLabel).setVisible(adding);
    Combo_(kMainChooser).setVisible(adding);
    if (adding) LoadMainChooser();
    if (ListRows()) RowChange();
    else ShowPlain(description().loadFailure);
}

void ActivitiesSheet::LoadMainChooser() {
    // Everything runs on the shared connection: every row written is there to be read.
    vb::ComboBox& chooser = Combo_(kMainChooser);
    // Taken before the list is refilled and written back afterwards, because the chooser is bound
    // to this box and refilling could change the number.
    const QString main = Text1(kMainNum).Text();
    Quietly([&] {
        FillCombo(chooser,
                  QStringLiteral("Select Num as id, Name from VxodOKVED where (idReg = ?) and (IdType < 2) Order By Num"),
                  ExclusionAllowed ? QStringLiteral("[Не выбрано]") : QString(), 0, QString(),
                  {QVariant(qlonglong(CurrentDocument().idReg))});
    });
    // The chooser shows the activity that closing will mark as the main one: the
    // number kept when it is still listed, else the first item.
    Text1(kMainNum).setText(main);
    if (chooser.ListCount() == 1) chooser.setListIndex(0);
    SelectByCode(chooser, main);
    if (chooser.isEditable()) chooser.setSelection(0, 0);  // the name from its beginning
    // Without rows no old number may remain: if row 4 was the main activity and the last one
    // listed, its deletion leaves 0 here instead of 4.
    if (chooser.ListCount() == 0) Text1(kMainNum).setText(QStringLiteral("0"));
}

// While a row is being edited the chooser is left alone; the levels are still brought to the code
// in the box. An empty code leaves them as they are.
void ActivitiesSheet::RefreshForm() {
    if (SheetMode == kAdding && !Editing()) SelectByCode(Combo_(kMainChooser), Text1(kMainNum).Text());
    Browser.SyncOkvedTree(Text1(kCode).Text());
}

// The levels go first, while the boxes still hold their values: a level without a choice has no
// parent entry, so its handler writes nothing into them. The closing RefreshForm() then passes an
// empty code, on which SyncOkvedTree() returns at once.
void ActivitiesSheet::ClearForm() {
    Browser.ClearLevels();
    Text1(kCode).setText(QString());
    Text1(kName).setText(QString());
    RefreshForm();
}

void ActivitiesSheet::EnableButtons(bool on) {
    AppendixSheet::EnableButtons(on);
    // Where exclusion is not allowed both options are skipped, otherwise switching the buttons
    // back on would also enable the excluding option that Start() disabled.
    if (ExclusionAllowed) {
        Option1(kAdding).setEnabled(on);
        Option1(kExcluding).setEnabled(on);
    }
    vb::ComboBox& chooser = Combo_(kMainChooser);
    if (SheetMode == kAdding) {
        // Reloaded on every enabling, since the rows may have changed while the buttons were off.
        if (on) LoadMainChooser();
        chooser.setEnabled(on);
    } else {
        chooser.Clear();
        chooser.setEnabled(false);
    }
}

// The deleted row may have been offered in the chooser, or even chosen there, so the list is read
// again.
void ActivitiesSheet::AfterDelete() {
    if (SheetMode == kAdding) LoadMainChooser();
}

// Runs from the cheapest check to the search of the classifier. The length is counted without
// dots: "01.1" leaves three characters and passes, "01." leaves two and is refused. OkvedExists()
// then looks up the code as it stands in the box, dots included.
bool ActivitiesSheet::OwnChecks() {
    QString code = Text1(kCode).Text();
    code.remove(QLatin1Char('.'));
    if (code.size() < 3) {
        ShowPlain(QStringLiteral("Не верно введён код ОКВЭД! (Должно быть не менее 3-х цифровых знаков!)"));
        return false;
    }
    if (Text1(kName).Text().isEmpty()) {
        ShowPlain(QStringLiteral("Не введено наименование деятельности!"));
        return false;
    }
    if (!Browser.OkvedExists(false)) return false;
    // A new row takes its mode's role; only closing marks the main activity.
    if (SaveMode() == QLatin1String("1")) Text1(kType).setText(Option1(SheetMode).Tag());
    return true;
}

// One statement both sets the new mark and removes the old one, so two main activities cannot
// remain. With added rows 1, 3 and 5 and the number 3, they get 0, 1 and 0; excluded rows (IdTYPE
// 2) are not touched. The parameters follow the order of the question marks: Num, then idReg.
bool ActivitiesSheet::writeMarks() {
    if (!EnsureSharedConnection()) return false;
    db::Connection& conn = SharedConnection();
    if (BeginTrans(conn, LogMode::Write) != DB_OK) return false;
    const QVariantList params{QVariant(qlonglong(Val(Text1(kMainNum).Text()))),
                              QVariant(qlonglong(CurrentDocument().idReg))};
    if (EXEC_SQL(QStringLiteral("update VxodOKVED set IdTYPE = case when Num = ? then 1 else 0 end "
                                "where (idReg = ?) and (IdTYPE < 2)"),
                 &conn, LogMode::Write, params) == DB_OK &&
        CommitTrans(conn, LogMode::Write) == DB_OK)
        return true;
    // Reached when the update or the commit failed; the transaction may already be over by then,
    // hence the test before rolling back.
    if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
    MsgLog(LogTag(QStringLiteral("Form_Unload")) + QStringLiteral(": отметки основного вида деятельности не записаны. ") +
               LastError().description,
           LogMode::WriteAndShow);
    return false;
}

// True lets the window close. A failed load, a document that is not editable and an empty list all
// close without writing marks.
bool ActivitiesSheet::QueryUnload() {
    if (LoadFailed()) return true;
    if (Editing()) Cancel();  // the typed values go, as on every sheet
    // Back to adding before the checks below, because the chooser is empty in the excluding mode
    // and the rows counted must be the added ones.
    SwitchMode(kAdding);
    if (!CurrentDocument().DocEditable) return true;  // nothing is marked in it
    const bool rows = Adodc->Recordset() && Adodc->rowCount() > 0;
    if (!rows) return true;
    if (Combo_(kMainChooser).ListIndex() < 0) {
        // The refusal comes once per window. A second attempt to close without a choice goes
        // through with a message, so the user is never held here.
        if (!refusedOnce_) {
            refusedOnce_ = true;
            ShowPlain(QStringLiteral("Выберите основной вид деятельности!"));
            LoadMainChooser();
            return false;
        }
        ShowPlain(QStringLiteral("Основной вид деятельности не выбран: отметки не записаны."));
        return true;
    }
    // The result is not used: a failure has been logged and shown by writeMarks() itself, and the
    // window closes either way.
    writeMarks();
    return true;
}

}  // namespace tolva
