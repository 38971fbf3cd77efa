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

constexpr int kWidth = 10245;
constexpr int kComboTop = 5040;
constexpr int kComboPitch = 390;

std::vector<vb::ControlDef> design() {
    std::vector<vb::ControlDef> d = {
        {.kind = Kind::DataGrid, .name = "DataGrid", .left = 120, .top = 120, .width = 5715, .height = 2250, .tabIndex = 0},
        {.kind = Kind::CommandButton, .name = "Command2", .left = 6000, .top = 120, .width = 1980, .height = 400,
         .caption = "&Добавить", .tabIndex = 1},
        {.kind = Kind::CommandButton, .name = "Command3", .left = 6000, .top = 620, .width = 1980, .height = 400,
         .caption = "&Изменить", .tabIndex = 2},
        {.kind = Kind::CommandButton, .name = "Command9", .left = 6000, .top = 1120, .width = 1980, .height = 400,
         .caption = "&Удалить", .tabIndex = 3},
        {.kind = Kind::CommandButton, .name = "Command5", .left = 8100, .top = 120, .width = 1980, .height = 400,
         .caption = "&Сохранить", .tabIndex = 20, .visible = false},
        {.kind = Kind::CommandButton, .name = "Command6", .left = 8100, .top = 620, .width = 1980, .height = 400,
         .caption = "&Отмена", .tabIndex = 21, .visible = false},
        {.kind = Kind::CommandButton, .name = "Command4", .left = 8100, .top = 1120, .width = 1980, .height = 400,
         .caption = "&Выход", .tabIndex = 4},

        {.kind = Kind::OptionButton, .name = "Option1", .index = 0, .left = 120, .top = 2490, .width = 4800,
         .height = 300, .caption = "Добавление вида деятельности", .tag = "0", .tabIndex = 5},
        {.kind = Kind::OptionButton, .name = "Option1", .index = 1, .left = 5160, .top = 2490, .width = 4920,
         .height = 300, .caption = "Исключение  вида деятельности", .tag = "2", .tabIndex = 6},
        {.kind = Kind::Line, .name = "Line1", .index = 0, .left = 120, .top = 2880, .width = kWidth - 240, .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = 3, .left = 120, .top = 3045, .width = 3300, .height = 255,
         .caption = "Основной вид деятельности"},
        {.kind = Kind::ComboBox, .name = "Combo_", .index = 0, .left = 3480, .top = 3000, .width = kWidth - 3600,
         .height = 300, .tabIndex = 7, .style = 0},
        {.kind = Kind::Line, .name = "Line1", .index = 1, .left = 120, .top = 3420, .width = kWidth - 240, .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 3585, .width = 3300, .height = 255,
         .caption = "Код по ОКВЭД"},
        {.kind = Kind::TextBox, .name = "Text1", .index = kCode, .left = 3480, .top = 3540, .width = 1800,
         .height = 300, .maxLength = 20, .tabIndex = 8},
        {.kind = Kind::TextBox, .name = "Text1", .index = kMainNum, .left = 5000, .top = 3540, .width = 300,
         .height = 300, .visible = false},
        {.kind = Kind::TextBox, .name = "Text1", .index = kType, .left = 5400, .top = 3540, .width = 300,
         .height = 300, .visible = false},
        {.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 3975, .width = 3300, .height = 255,
         .caption = "Наименование вида деятельности"},
        {.kind = Kind::TextBox, .name = "Text1", .index = kName, .left = 3480, .top = 3930, .width = kWidth - 3600,
         .height = 300, .maxLength = 500, .tabIndex = 9},
        {.kind = Kind::Line, .name = "Line1", .index = 2, .left = 120, .top = 4350, .width = kWidth - 240, .height = 0},
        {.kind = Kind::Label, .name = "Label1", .index = 2, .left = 120, .top = 4500, .width = 4000, .height = 330,
         .caption = "Поиск по разделам", .bold = true},
        {.kind = Kind::ComboBox, .name = "Combo", .index = 0, .left = 120, .top = kComboTop, .width = 300,
         .height = 300, .tag = "!!!", .visible = false, .style = 0},
    };
    for (int k = 1; k <= ActivityBrowser::kLevels; ++k)
        d.push_back({.kind = Kind::ComboBox, .name = "Combo", .index = k, .left = 120,
                     .top = kComboTop + (k - 1) * kComboPitch, .width = kWidth - 240, .height = 300,
                     .tabIndex = 9 + k, .style = 0});
    return d;
}

SheetDescription describe() {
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
    return d;
}

}  // namespace

bool ActivitiesSheet::IsCreationKind(long k) {
    return (k >= 100001 && k <= 100006) || k == 200001 || k == 210001;
}

bool ActivitiesSheet::CheckOKVED(QString&) { return true; }

ActivitiesSheet::ActivitiesSheet(QWidget* parent) : AppendixSheet(describe(), parent) {
    setCaption(QStringLiteral("Сведения о видах деятельности"));
    setClientSize(kWidth, 7470);
    registerFrame();
    registerArray(Option1);
    registerArray(Combo_);
    registerArray(Combo);
    registerArray(Line1);
    build(design());
    connectFrame();
    SheetKind = kKind;
    Label1(2).setFont([this] {
        QFont f = Label1(2).font();
        f.setPointSize(12);
        f.setBold(true);
        return f;
    }());
    Browser.attach(*this);

    for (int i : Option1.indices())
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] {
                             if (!switching_ && i != mode_) SwitchMode(i);
                         });
    vb::ComboBox* chooser = &Combo_(0);
    const auto chosen = [this, chooser] {
        if (!fillingChooser_) ComboToText(*chooser, Text1(kMainNum));
    };
    vb::guardConnect(chooser, &vb::ComboBox::Click, this, QStringLiteral("Combo__Click(0)"), chosen);
    vb::guardConnect(chooser, &vb::ComboBox::Change, this, QStringLiteral("Combo__Change(0)"), chosen);
    chooser->onKeyUp = [chooser](int& keyCode, int) { ComboAutoComplete(*chooser, keyCode); };
    chooser->onKeyPress = [this](int& key) { EnterToNext(*this, key); };
    vb::guardConnect(this, &vb::Form::Activate, this, QStringLiteral("Form_Activate"), [this] { RefreshForm(); });
}

void ActivitiesSheet::Start(vb::TextBox* Txt, short& MaxPr, vb::CommandButton* Butt) {
    if (RefuseZero(MaxPr, describe().zeroSecondLine)) return;
    ActivitiesSheet sheet;
    sheet.SheetMax = MaxPr;
    sheet.Browser.FillName = true;
    if (IsCreationKind(CurrentDocument().RegistrationKind)) {
        sheet.ExclusionAllowed = false;
        sheet.Option1(kExcluding).setEnabled(false);
    }
    sheet.RunStart(Txt, Butt);
}

QString ActivitiesSheet::PositionList() const { return QStringLiteral("0|1|3"); }
QString ActivitiesSheet::FieldList() const { return QStringLiteral("OKVED|Name|IdTYPE"); }

QString ActivitiesSheet::GridFilter() const {
    return mode_ == kAdding ? QStringLiteral(" and (idType < 2)") : QStringLiteral(" and (idType = 2)");
}

void ActivitiesSheet::FillLists() {
    editableControls() = {&Text1, &Combo};
    // The main activity as the last closing marked it.
    QString out;
    if (!ReadFromTable(QStringLiteral("VxodOKVED"), CurrentDocId, &Text1, QStringLiteral("2"), QStringLiteral("Num"),
                       QStringLiteral("Num"), out, QStringLiteral("idReg"), SqlTail("and IdTYPE = 1")))
        Text1(kMainNum).setText(QStringLiteral("0"));
    Browser.LoadOkved();
    Browser.FillOkvedLevel(1, false);
    switching_ = true;
    Option1(kAdding).setValue(true);
    switching_ = false;
    mode_ = kAdding;
    Text1(kType).setText(Option1(kAdding).Tag());
    Label1(3).setVisible(true);
    Combo_(0).setVisible(true);
    LoadMainChooser();
}

void ActivitiesSheet::SwitchMode(int mode) {
    mode_ = mode;
    switching_ = true;
    Option1(mode).setValue(true);
    switching_ = false;
    const bool adding = mode == kAdding;
    Label1(3).setVisible(adding);
    Combo_(0).setVisible(adding);
    if (adding) LoadMainChooser();
    Text1(kType).setText(Option1(mode).Tag());
    if (ListRows()) RowChange();
    else ShowPlain(description().loadFailure);
}

void ActivitiesSheet::LoadMainChooser() {
    // Everything runs on the shared connection: every row written is there to be read.
    vb::ComboBox& chooser = Combo_(0);
    const QString main = Text1(kMainNum).Text();
    fillingChooser_ = true;
    FillCombo(chooser,
              QStringLiteral("Select Num as id, Name from VxodOKVED where (idReg = ?) and (IdType < 2) Order By Num"),
              ExclusionAllowed ? QStringLiteral("[Не выбрано]") : QString(), 0, QString(),
              {QVariant(qlonglong(CurrentDocument().idReg))});
    fillingChooser_ = false;
    // The chooser shows the activity that closing will mark as the main one: the
    // number kept when it is still listed, else the first item.
    Text1(kMainNum).setText(main);
    if (chooser.ListCount() == 1) chooser.setListIndex(0);
    SelectByCode(chooser, main);
    if (chooser.isEditable()) chooser.setSelection(0, 0);  // the name from its beginning
    if (chooser.ListCount() == 0) Text1(kMainNum).setText(QStringLiteral("0"));
}

void ActivitiesSheet::RefreshForm() {
    if (mode_ == kAdding && !Editing()) SelectByCode(Combo_(0), Text1(kMainNum).Text());
    Browser.SyncOkvedTree(Text1(kCode).Text());
}

void ActivitiesSheet::ClearForm() {
    Browser.ClearLevels();
    Text1(kCode).setText(QString());
    Text1(kName).setText(QString());
    RefreshForm();
}

void ActivitiesSheet::EnableButtons(bool on) {
    AppendixSheet::EnableButtons(on);
    if (ExclusionAllowed) {
        Option1(kAdding).setEnabled(on);
        Option1(kExcluding).setEnabled(on);
    }
    vb::ComboBox& chooser = Combo_(0);
    if (mode_ == kAdding) {
        if (on) LoadMainChooser();
        chooser.setEnabled(on);
    } else {
        chooser.Clear();
        chooser.setEnabled(false);
    }
}

void ActivitiesSheet::AfterDelete() {
    if (mode_ == kAdding) LoadMainChooser();
}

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
    if (SaveMode() == QLatin1String("1")) Text1(kType).setText(Option1(mode_).Tag());
    return true;
}

SqlTail ActivitiesSheet::DuplicateCondition() const {
    return SqlTail(QStringLiteral("and (coalesce(OKVED, '') = ?)"), {Text1(kCode).Text()});
}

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
    if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
    MsgLog(LogTag(QStringLiteral("Form_Unload")) + QStringLiteral(": отметки основного вида деятельности не записаны. ") +
               LastError().description,
           LogMode::WriteAndShow);
    return false;
}

bool ActivitiesSheet::QueryUnload() {
    if (LoadFailed()) return true;
    if (Editing()) Cancel();  // the typed values go, as on every sheet
    SwitchMode(kAdding);
    if (!CurrentDocument().DocEditable) return true;  // nothing is marked in it
    const bool rows = Adodc->Recordset() && Adodc->rowCount() > 0;
    if (!rows) return true;
    if (Combo_(0).ListIndex() < 0) {
        if (!refusedOnce_) {
            refusedOnce_ = true;
            ShowPlain(QStringLiteral("Выберите основной вид деятельности!"));
            LoadMainChooser();
            return false;
        }
        ShowPlain(QStringLiteral("Основной вид деятельности не выбран: отметки не записаны."));
        return true;
    }
    writeMarks();
    return true;
}

}  // namespace tolva
