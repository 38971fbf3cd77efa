#include "formkit/AppendixSheet.h"

#include <QHeaderView>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/FieldValues.h"
#include "data/ProgramLog.h"
#include "data/Settings.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

const QString kAddMode = QStringLiteral("1");
const QString kChangeMode = QStringLiteral("0");

QVariant num(long v) { return QVariant(qlonglong(v)); }

// Clears the busy flag however a save ends.
struct BusyScope {
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    bool& flag_;
};

vb::ControlDef frameButton(const char* name, int left, int top, int width, int height, const char* caption,
                           int tabIndex, bool visible = true) {
    return {.kind = vb::Kind::CommandButton, .name = name, .left = left, .top = top, .width = width, .height = height,
            .caption = caption, .tabIndex = tabIndex, .visible = visible};
}

}  // namespace

std::vector<vb::ControlDef> SheetDesign(const SheetFrame& f, const std::vector<vb::ControlDef>& body) {
    const auto top = [&f](int k) { return 120 + k * f.pitch; };
    const auto view = [&f, &top](const char* name, int k, const char* caption) {
        return frameButton(name, f.viewLeft, top(k), f.viewWidth, f.buttonHeight, caption, k + 1);
    };
    const auto edit = [&f, &top](const char* name, int k, const char* caption, int tabIndex, bool visible = true) {
        return frameButton(name, f.editLeft, top(k), f.editWidth, f.buttonHeight, caption, tabIndex, visible);
    };
    std::vector<vb::ControlDef> d = {
        {.kind = vb::Kind::DataGrid, .name = "DataGrid", .left = 120, .top = 120, .width = f.gridWidth,
         .height = f.gridHeight, .tabIndex = 0},
        view("Command2", 0, "&Добавить"),
        view("Command3", 1, "&Изменить"),
        view("Command9", 2, "&Удалить"),
    };
    if (!f.exitBesideSave) d.push_back(view("Command4", 3, "&Выход"));
    d.push_back(edit("Command5", 0, "&Сохранить", f.editTabIndex, false));
    d.push_back(edit("Command6", 1, "&Отмена", f.editTabIndex + 1, false));
    if (f.exitBesideSave) d.push_back(edit("Command4", 2, "&Выход", 4));
    else if (f.testCaption) d.push_back(edit("Test", 2, f.testCaption, f.editTabIndex + 2));
    d.insert(d.end(), body.begin(), body.end());
    return d;
}

AppendixSheet::AppendixSheet(SheetDescription description, QWidget* parent)
    : vb::Form(parent), d_(std::move(description)) {
    setName(d_.windowName);
    SheetKind = d_.kind;
}

const SheetMapping& AppendixSheet::Mapping() const {
    static const SheetMapping kNone;
    if (d_.mappings.empty()) return kNone;
    const int k = d_.chooseMapping ? d_.chooseMapping(*this) : 0;
    return d_.mappings.at(k >= 0 && k < static_cast<int>(d_.mappings.size()) ? k : 0);
}

template <class T>
vb::ControlArray<T>& AppendixSheet::array(const char* name) const {
    auto* a = dynamic_cast<vb::ControlArray<T>*>(arrayByName(QString::fromUtf8(name)));
    if (!a) throw VbError(340, d_.windowName, QStringLiteral("Control array %1 not found").arg(QString::fromUtf8(name)));
    return *a;
}

void AppendixSheet::buildSheet(const std::vector<vb::ControlArrayBase*>& arrays) {
    if (!d_.caption.isEmpty()) setCaption(d_.caption);
    if (d_.clientWidth > 0) setClientSize(d_.clientWidth, d_.clientHeight);
    registerFrame();
    for (vb::ControlArrayBase* a : arrays) registerArray(*a);
    build(SheetDesign(d_.frame, d_.body));
    connectFrame();
    if (!d_.editable.empty()) {
        editable_.clear();
        for (const char* name : d_.editable) editable_.push_back(arrayByName(QString::fromUtf8(name)));
    }
}

bool AppendixSheet::RefuseZero(long maxPr, const QString& secondLine) {
    if (maxPr != 0) return false;
    ShowPlain(QStringLiteral("Не указано количество приложений, либо введён '0'.\r\n") + secondLine);
    return true;
}

QString AppendixSheet::SaveMode() const { return Command5 ? Command5->Tag() : QString(); }
void AppendixSheet::setSaveMode(const QString& mode) {
    if (Command5) Command5->setTag(mode);
}

QString AppendixSheet::LogTag(const QString& routine) const {
    return QLatin1Char('[') + d_.windowName + QLatin1Char('.') + routine + QLatin1Char(']');
}

void AppendixSheet::registerFrame() {
    registerArray(Text1);
    registerArray(Label1);
    registerSingle("DataGrid", DataGrid);
    registerSingle("Command2", Command2);
    registerSingle("Command3", Command3);
    registerSingle("Command9", Command9);
    registerSingle("Command4", Command4);
    registerSingle("Command5", Command5);
    registerSingle("Command6", Command6);
    registerSingle("Test", TestButton);
}

void AppendixSheet::connectFrame() {
    Adodc = new vb::DataControl(this);
    Adodc->setKeyFields({d_.numField});
    DataGrid->setDataSource(Adodc);
    DataGrid->horizontalHeader()->setStretchLastSection(true);
    DataGrid->setWordWrap(false);
    Command5->setTag(kChangeMode);
    auto on = [this](vb::CommandButton* b, const char* handler, void (AppendixSheet::*fn)()) {
        if (b) vb::guardConnect(b, &vb::CommandButton::Click, this, QString::fromUtf8(handler), [this, fn] { (this->*fn)(); });
    };
    on(Command2, "Command2_Click", &AppendixSheet::Add);
    on(Command3, "Command3_Click", &AppendixSheet::Change);
    on(Command9, "Command9_Click", &AppendixSheet::Delete);
    on(Command4, "Command4_Click", &AppendixSheet::Exit);
    on(Command5, "Command5_Click", &AppendixSheet::Save);
    on(Command6, "Command6_Click", &AppendixSheet::Cancel);
    on(TestButton, "Test_Click", &AppendixSheet::Test);
    vb::guardConnect(DataGrid, &vb::DataGrid::RowColChange, this, QStringLiteral("DataGrid_RowColChange"),
                     [this] { RowChange(); });
    connectBindings();
}

void AppendixSheet::connectBindings() {
    for (const OptionBinding& b : d_.options) {
        auto& options = array<vb::OptionButton>(b.options);
        if (*b.captions)
            BuildOptions(options, QString::fromUtf8(b.captions), QString::fromUtf8(b.codes), true);
        for (int i : options.indices())
            vb::guardConnect(&options(i), &vb::OptionButton::Click, this,
                             QStringLiteral("%1_Click(%2)").arg(options.name()).arg(i),
                             [this, &options, i, box = b.codeBox] {
                                 if (!quiet_) Text1(box).setText(options(i).Tag());
                             });
    }
    for (const OptionBinding& b : d_.options)
        if (b.initial >= 0) array<vb::OptionButton>(b.options)(b.initial).setValue(true);
    if (*d_.modes.options) {
        auto& options = array<vb::OptionButton>(d_.modes.options);
        for (int i : options.indices())
            vb::guardConnect(&options(i), &vb::OptionButton::Click, this,
                             QStringLiteral("%1_Click(%2)").arg(options.name()).arg(i), [this, i] {
                                 if (quiet_ || i == SheetMode) return;
                                 if (d_.modes.chosen) d_.modes.chosen(*this, i);
                                 else SelectMode(i);
                             });
    }
    if (!d_.pickers.empty()) {
        auto& pickers = array<vb::DatePicker>("DTPicker1");
        for (const PickerBinding& b : d_.pickers)
            vb::guardConnect(&pickers(b.picker), &vb::DatePicker::Change, this,
                             QStringLiteral("%1_Change(%2)").arg(pickers.name()).arg(b.picker),
                             [this, &pickers, b] {
                                 if (!quiet_) Text1(b.dateBox).setText(vb::formatDate(pickers(b.picker).Value()));
                             });
    }
    for (const ComboBinding& b : d_.combos) {
        auto& combos = array<vb::ComboBox>(b.combo);
        vb::ComboBox* combo = &combos(b.index);
        const auto chosen = [this, combo, box = b.codeBox, then = b.then, visible = b.onlyWhileVisible] {
            if (quiet_) return;
            if (box >= 0 && (!visible || combo->Visible())) ComboToText(*combo, Text1(box));
            if (then) then(*this);
        };
        vb::guardConnect(combo, &vb::ComboBox::Click, this, QStringLiteral("%1_Click(%2)").arg(combos.name()).arg(b.index),
                         chosen);
        vb::guardConnect(combo, &vb::ComboBox::Change, this,
                         QStringLiteral("%1_Change(%2)").arg(combos.name()).arg(b.index), chosen);
        if (b.autoComplete)
            combo->onKeyUp = [combo, chosen, after = b.choiceOnKeyUp](int& keyCode, int) {
                ComboAutoComplete(*combo, keyCode);
                if (after) chosen();
            };
        if (b.enterToNext || b.choiceOnKeyPress)
            combo->onKeyPress = [this, chosen, choice = b.choiceOnKeyPress, next = b.enterToNext](int& key) {
                if (choice) chosen();
                if (next) EnterToNext(*this, key);
            };
    }
    for (const SheetLookup& l : d_.lookups) {
        auto& buttons = array<vb::CommandButton>(l.array);
        vb::guardConnect(&buttons(l.button), &vb::CommandButton::Click, this,
                         QStringLiteral("%1_Click(%2)").arg(buttons.name()).arg(l.button),
                         [this, run = l.run] { run(*this); });
    }
    for (int i : Text1.indices()) {
        if (d_.digitsOnly)
            Text1(i).onKeyUp = [this, i, list = QString::fromUtf8(d_.digitsOnly)](int&, int) {
                FilterKeys(Text1, i, kDigits, list, QString(), true);
            };
        if (d_.incomplete || d_.textChanged)
            vb::guardConnect(&Text1(i), &vb::TextBox::Change, this, QStringLiteral("Text1_Change(%1)").arg(i),
                             [this, i] {
                                 if (d_.textChanged) d_.textChanged(*this, i);
                                 if (d_.incomplete) MarkIncomplete(Text1, QString::fromUtf8(d_.incomplete), i);
                             });
    }
    if (d_.formKeyFilters) AttachKeyFilters(Text1, QString::fromUtf8(d_.formKeyFilters));
    switch (d_.onActivate) {
        case OnActivate::Nothing: break;
        case OnActivate::Refresh:
            vb::guardConnect(this, &vb::Form::Activate, this, QStringLiteral("Form_Activate"), [this] { RefreshForm(); });
            break;
        case OnActivate::ShowMode:
            vb::guardConnect(this, &vb::Form::Activate, this, QStringLiteral("Form_Activate"), [this] { ShowMode(); });
            break;
    }
}

void AppendixSheet::SelectMode(int mode) {
    SheetMode = mode;
    auto& options = array<vb::OptionButton>(d_.modes.options);
    Quietly([&] { options(mode).setValue(true); });
    if (d_.modes.codeBox >= 0) Text1(d_.modes.codeBox).setText(options(mode).Tag());
}

void AppendixSheet::ShowMode() {
    auto& options = array<vb::OptionButton>(d_.modes.options);
    Quietly([&] { OptionByTag(options, Text1(d_.modes.codeBox)); });
}

void AppendixSheet::ShowOptionCodes() {
    for (const OptionBinding& b : d_.options) OptionByTag(array<vb::OptionButton>(b.options), Text1(b.codeBox));
}

void AppendixSheet::ShowComboCodes() {
    for (const ComboBinding& b : d_.combos)
        if (b.codeBox >= 0) SelectByCode(array<vb::ComboBox>(b.combo)(b.index), Text1(b.codeBox).Text());
}

void AppendixSheet::ShowPickerDates() {
    if (d_.pickers.empty()) return;
    auto& pickers = array<vb::DatePicker>("DTPicker1");
    for (const PickerBinding& b : d_.pickers) TextToPicker(Text1(b.dateBox), pickers(b.picker));
}

void AppendixSheet::EnableByCombos() {
    for (const ComboEnables& e : d_.comboEnables) {
        vb::ComboBox& combo = array<vb::ComboBox>(e.combo)(e.index);
        vb::Control* extra = nullptr;
        if (*e.extra.array) extra = &arrayByName(QString::fromUtf8(e.extra.array))->control(e.extra.index);
        if (*e.boxes) EnableByCombo(combo, Text1, QString::fromUtf8(e.boxes), extra);
        else if (extra) EnableByCombo(combo, *extra);
    }
}

QString AppendixSheet::GridFilter() const {
    const std::vector<QString>& filters = d_.modes.gridFilters;
    return SheetMode >= 0 && SheetMode < static_cast<int>(filters.size()) ? filters[SheetMode] : QString();
}

bool AppendixSheet::NewRowFields(db::Recordset& rs) {
    for (const auto& [field, value] : d_.newRowValues) rs.setValue(QString::fromUtf8(field), value);
    return true;
}

SqlTail AppendixSheet::DuplicateCondition() const {
    if (d_.duplicateRule) return d_.duplicateRule(*this);
    QStringList text;
    QVariantList params;
    for (const DuplicateField& f : d_.duplicate) {
        const QString column = QString::fromUtf8(f.column);
        const QString value = Text1(f.box).Text();
        switch (f.as) {
            case SameAs::Text:
                text << QStringLiteral("and (coalesce(%1, '') = ?)").arg(column);
                params << value;
                break;
            case SameAs::Whole:
                text << QStringLiteral("and (coalesce(%1, 0) = ?)").arg(column);
                params << QVariant(qlonglong(Val(value)));
                break;
            case SameAs::Number:
                text << QStringLiteral("and (coalesce(%1, 0) = ?)").arg(column);
                params << QVariant(Val(value));
                break;
            case SameAs::Date: {
                // A stored date that carries a time is the same date.
                QDate d;
                if (!vb::readDate(value, d)) d = vb::kZeroDate;
                text << QStringLiteral("and (date(%1) = ?)").arg(column);
                params << QVariant(d.toString(Qt::ISODate));
                break;
            }
        }
    }
    return SqlTail(text.join(QLatin1Char(' ')), params);
}

void AppendixSheet::RunStart(vb::TextBox* Txt, vb::CommandButton* Butt) {
    Busy = false;
    LoadSheet();
    seams::runModal(this);
    writeCount();
    // A sheet whose rows could not be listed leaves the caller as it was.
    if (loadFailed_) return;
    SetCountText(Txt, SheetCount);
    MarkButton(Butt, SheetCount > 0, QStringLiteral("Ввести"), QStringLiteral("Введено"));
}

bool AppendixSheet::CountRows(const QString& sql, const QVariantList& params, long& n) {
    RsHandle rs;
    try {
        if (!OpenRs(rs, sql, params)) return false;
        n = FieldLong(rs, QStringLiteral("cnt"), 0);
        CloseRs(rs);
        return true;
    } catch (const VbError& e) {
        CloseRs(rs);
        MsgLog(LogTag(QStringLiteral("Count")) + QStringLiteral(": ") + e.description, LogMode::WriteAndShow);
        return false;
    }
}

bool AppendixSheet::ListRows(long keepNum) {
    QString sql = QStringLiteral("select * from ") + d_.table + QStringLiteral(" where (idReg = ") +
                  QString::number(CurrentDocument().idReg) + QLatin1Char(')');
    if (!d_.kindField.isEmpty())
        sql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ") + QString::number(SheetKind) + QLatin1Char(')');
    sql += GridFilter() + d_.gridOrder;
    const bool wasBusy = Busy;
    Busy = true;  // the refill moves the grid: its row changes show nothing yet
    bool ok = false;
    try {
        OpenSharedSilently(ProgramSettings().BaseName);
        Adodc->setConnection(&SharedConnection());
        Adodc->setRecordSource(sql);
        if (keepNum >= 0) Adodc->RefreshKeepRow({d_.numField}, {num(keepNum)});
        else Adodc->Refresh();
        ok = true;
    } catch (const VbError& e) {
        MsgLog(LogTag(QStringLiteral("ListRows")) + QStringLiteral(": ") + e.description, LogMode::Write);
        ShowPlain(QStringLiteral("Ошибка подключения к базе!"));
    }
    Busy = wasBusy;
    if (ok) {
        setupColumns();
        const int row = Adodc->Recordset() && Adodc->rowCount() > 0 ? Adodc->Recordset()->AbsolutePosition() - 1 : -1;
        if (row >= 0 && DataGrid->Row() != row) {
            Busy = true;
            DataGrid->setRow(row);
            Busy = wasBusy;
        }
    }
    return ok;
}

void AppendixSheet::setupColumns() {
    db::Recordset* rs = Adodc->Recordset();
    if (!rs) return;
    QHeaderView* header = DataGrid->horizontalHeader();
    std::vector<bool> shown(rs->fieldCount(), false);
    int place = 0;
    for (const SheetGridColumn& col : d_.columns)
        for (int c = 0; c < rs->fieldCount(); ++c) {
            if (rs->field(c).Name().compare(col.field, Qt::CaseInsensitive) != 0) continue;
            shown[c] = true;
            Adodc->setCaption(c, col.caption);
            header->moveSection(header->visualIndex(c), place++);
            if (col.width > 0) DataGrid->setColumnWidthTwips(c, col.width);
        }
    for (int c = 0; c < rs->fieldCount(); ++c) DataGrid->setColumnHidden(c, !shown[c]);
}

void AppendixSheet::LoadSheet() {
    loadFailed_ = false;
    counted_ = false;
    editing_ = false;
    FillLists();
    EnableControls(editable_, false);
    QString countSql = QStringLiteral("select count(*) as cnt, max(") + d_.numField +
                       QStringLiteral(") as mx from ") + d_.table + QStringLiteral(" where (idReg = ?)");
    QVariantList params{num(CurrentDocument().idReg)};
    if (!d_.kindField.isEmpty()) {
        countSql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ?)");
        params << num(SheetKind);
    }
    RsHandle rs;
    bool counted = false;
    try {
        if (OpenRs(rs, countSql, params)) {
            SheetCount = FieldLong(rs, QStringLiteral("cnt"), 0);
            NextNum = static_cast<short>(FieldLong(rs, QStringLiteral("mx"), 0) + 1);
            counted = true;
        }
    } catch (const VbError& e) {
        MsgLog(LogTag(QStringLiteral("LoadSheet")) + QStringLiteral(": ") + e.description, LogMode::Write);
    }
    CloseRs(rs);
    const bool listed = counted && ListRows();
    if (!listed) {
        loadFailed_ = true;
        ShowPlain(counted && !d_.listFailure.isEmpty() ? d_.listFailure : d_.loadFailure);
        EnableButtons(false);
        if (Command4) Command4->setEnabled(true);
        return;
    }
    const bool editable = CurrentDocument().DocEditable;
    for (vb::CommandButton* b : {Command2, Command3, Command9})
        if (b) b->setEnabled(editable);
    RowChange();
    if (editable && SheetCount == 0 && d_.addWhenEmpty) Add();
    AfterLoad();
}

db::Recordset* AppendixSheet::CurrentRow() {
    db::Recordset* rs = Adodc ? Adodc->Recordset() : nullptr;
    if (!rs || Adodc->rowCount() == 0) return nullptr;
    const int row = DataGrid->Row();
    if (row < 0 || row >= Adodc->rowCount()) return nullptr;
    if (rs->AbsolutePosition() != row + 1) rs->setAbsolutePosition(row + 1);
    return rs;
}

void AppendixSheet::RowChange() {
    if (Busy) return;
    db::Recordset* rs = CurrentRow();
    if (!rs) {
        ClearForm();
        return;
    }
    ShowRow(*rs);
    RefreshForm();
    ResetLabels(Label1);
}

bool AppendixSheet::ShowRow(db::Recordset& rs) { return RsToText(&Text1, rs, PositionList(), FieldList()); }

void AppendixSheet::EnableButtons(bool on) {
    for (vb::CommandButton* b : {Command2, Command3, Command4, Command9})
        if (b) b->setEnabled(on);
}

void AppendixSheet::BeginEdit() {
    editing_ = true;
    EnableControls(editable_, true);
    Command5->setVisible(true);
    Command6->setVisible(true);
    DataGrid->setEnabled(false);
    EnableButtons(false);
    EditRules();
}

void AppendixSheet::EndEdit() {
    editing_ = false;
    Command5->setVisible(false);
    Command6->setVisible(false);
    EnableControls(editable_, false);
    EnableButtons(true);
    DataGrid->setEnabled(true);
}

void AppendixSheet::Add() {
    if (loadFailed_) return;
    if (SheetMax < 0 || SheetCount < SheetMax) {
        setSaveMode(kAddMode);
        ClearForm();
        BeginEdit();
        return;
    }
    ShowPlain(QStringLiteral("Сейчас нельзя вводить более ") + QString::number(SheetMax) + QStringLiteral(" приложений"));
}

void AppendixSheet::Change() {
    if (!CurrentRow()) return;
    setSaveMode(kChangeMode);
    BeginEdit();
}

void AppendixSheet::Delete() {
    db::Recordset* rs = CurrentRow();
    if (!rs) return;
    if (AskYesNo(app::kTitle, QStringLiteral("Удалить приложение?")) != seams::vbYes) return;
    const long n = FieldLong(*rs, d_.numField, 0);
    QString sql = QStringLiteral("delete from ") + d_.table + QStringLiteral(" where (idReg = ?) and (") + d_.numField +
                  QStringLiteral(" = ?)");
    QVariantList params{num(CurrentDocument().idReg), num(n)};
    if (!d_.kindField.isEmpty()) {
        sql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ?)");
        params << num(SheetKind);
    }
    if (!EnsureSharedConnection() ||
        EXEC_SQL(sql, &SharedConnection(), LogMode::Write, params) != DB_OK) {
        MsgLog(LogTag(QStringLiteral("Command9_Click")) + QStringLiteral(": Приложение не удалено. ") +
                   LastError().description,
               LogMode::WriteAndShow);
        return;
    }
    --SheetCount;
    const int row = DataGrid->Row();
    if (ListRows() && Adodc->rowCount() > 0) {
        Busy = true;
        DataGrid->setRow(std::min(row, Adodc->rowCount() - 1));
        Busy = false;
    }
    AfterDelete();
    RowChange();
}

bool AppendixSheet::WriteCurrent(bool adding, long n, bool& reported) {
    reported = false;
    QString sql = QStringLiteral("SELECT * FROM ") + d_.table + QStringLiteral(" WHERE (idReg = ?) and (") +
                  d_.numField + QStringLiteral(" = ?)");
    QVariantList params{num(CurrentDocument().idReg), num(n)};
    if (!d_.kindField.isEmpty()) {
        sql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ?)");
        params << num(SheetKind);
    }
    if (!EnsureSharedConnection()) return false;
    db::Connection& conn = SharedConnection();
    if (BeginTrans(conn, LogMode::Write) != DB_OK) return false;
    RsHandle rs;
    bool ok = false;
    try {
        if (RS_Open(rs, sql, conn, db::adOpenDynamic, db::adLockBatchOptimistic, LogMode::Write, -1, params) == DB_OK) {
            if (adding) {
                rs->AddNew();
                rs->setValue(QStringLiteral("idReg"), num(CurrentDocument().idReg));
                if (!d_.kindField.isEmpty()) rs->setValue(d_.kindField, num(SheetKind));
                rs->setValue(d_.numField, num(n));
            }
            if (!adding && rs->atEOF()) {
                MsgLog(LogTag(QStringLiteral("Command5_Click")) + QStringLiteral(": строка ") + QString::number(n) +
                           QStringLiteral(" не найдена"),
                       LogMode::Write);
            } else if (adding && !NewRowFields(*rs)) {
                reported = true;
            } else {
                rs->setValue(QStringLiteral("DtZap"), seams::today());
                bool mapped = TextToRs(&Text1, *rs, PositionList(), FieldList());
                if (mapped)
                    for (const ComboText& c : d_.comboTexts)
                        rs->setValue(QString::fromUtf8(c.column), array<vb::ComboBox>(c.combo)(c.index).Text());
                if (!mapped || !DerivedFields(*rs)) reported = true;
                else ok = RS_Update(*rs, LogMode::Write) == DB_OK;
            }
        }
    } catch (const VbError& e) {
        MsgLog(LogTag(QStringLiteral("Command5_Click")) + QStringLiteral(": ") + e.description, LogMode::Write);
        ok = false;
    }
    CloseRs(rs);
    if (ok && CommitTrans(conn, LogMode::Write) == DB_OK) return true;
    if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
    return false;
}

void AppendixSheet::Save() {
    if (!editing_) return;
    bool ok = false;
    {
        BusyScope busy(Busy);
        if (!OwnChecks()) return;
        const bool adding = SaveMode() == kAddMode;
        long n = NextNum;
        if (!adding) {
            db::Recordset* rs = CurrentRow();
            if (!rs) return;
            n = FieldLong(*rs, d_.numField, 0);
        }
        // The duplicate test: another row of the document (and kind) with the same
        // identifying fields. A count that cannot be had stops the save.
        const SqlTail same = DuplicateCondition();
        QString sql = QStringLiteral("select count(*) as cnt from ") + d_.table +
                      QStringLiteral(" where (idReg = ?) and (") + d_.numField + QStringLiteral(" <> ?)");
        QVariantList params{num(CurrentDocument().idReg), num(n)};
        if (!d_.kindField.isEmpty()) {
            sql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ?)");
            params << num(SheetKind);
        }
        sql += QLatin1Char(' ') + same.text;
        params << same.params;
        long dup = 0;
        if (!CountRows(sql, params, dup)) return;
        if (dup > 0) {
            if (d_.duplicateAsks) {
                if (AskYesNo(app::kTitle, d_.duplicateMessage) != seams::vbYes) return;
            } else {
                ShowPlain(d_.duplicateMessage);
                return;
            }
        }
        if (adding) {
            // The number is taken whether or not the row gets written.
            NextNum = static_cast<short>(NextNum + 1);
        }
        bool reported = false;
        ok = WriteCurrent(adding, n, reported);
        if (!ok) {
            // A mapping failure has shown the field concerned; the log gets the sheet's line.
            MsgLog(LogTag(QStringLiteral("Command5_Click")) + QStringLiteral(": Приложение не сохранено."),
                   reported ? LogMode::Write : LogMode::WriteAndShow);
        } else {
            if (adding) ++SheetCount;
            ListRows(n);
            EndEdit();
            setSaveMode(kChangeMode);
        }
    }
    if (ok) RowChange();
    AfterSave(ok);
}

void AppendixSheet::Cancel() {
    if (d_.cancelAsks && AskYesNo(app::kTitle, QStringLiteral("Выйти без сохранения?")) != seams::vbYes) return;
    EndEdit();
    RowChange();
    setSaveMode(kChangeMode);
    Busy = false;
    AfterCancel();
}

void AppendixSheet::Exit() { Unload(); }

void AppendixSheet::Test() {
    ResetLabels(Label1);
    ClearErrors();
    RunChecks();
    ShowErrors(false);
}

void AppendixSheet::writeCount() {
    if (counted_ || loadFailed_) return;
    counted_ = true;
    long n = 0;
    QString sql = QStringLiteral("select count(*) as cnt from ") + d_.table + QStringLiteral(" where (idReg = ?)");
    QVariantList params{num(CurrentDocument().idReg)};
    if (!d_.kindField.isEmpty()) {
        sql += QStringLiteral(" and (") + d_.kindField + QStringLiteral(" = ?)");
        params << num(SheetKind);
    }
    if (CountRows(sql, params, n)) SheetCount = n;
    WritePrilCount(SheetKind, static_cast<short>(SheetCount), false);
}

bool AppendixSheet::QueryUnload() {
    // Closing during an edit drops the typed values without a question.
    return true;
}

}  // namespace tolva
