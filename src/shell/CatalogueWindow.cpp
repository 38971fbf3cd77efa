#include "shell/CatalogueWindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <map>

#include "data/FieldValues.h"
#include "formkit/RecordMapping.h"
#include "data/Database.h"
#include "formkit/ReferenceLists.h"
#include "data/ProgramLog.h"
#include "data/Settings.h"
#include "export/ExportFile.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "print/PrintRun.h"
#include "shell/FormDispatcher.h"
#include "platform/VbDate.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 13440;
constexpr int kClientHeight = 6600;
constexpr int kMenuHeight = 345;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 960;
constexpr int kGridWidth = 13200;
constexpr int kGridHeight = 5520;

const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::PictureBox, .name = "MenuBar", .left = 0, .top = 0, .width = kClientWidth, .height = kMenuHeight},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kCreate, .left = 0, .top = 0, .width = 1200, .height = kMenuHeight,
     .caption = "  &Создать  ", .tabIndex = 4},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kEdit, .left = 1200, .top = 0, .width = 1350, .height = kMenuHeight,
     .caption = "  &Изменить  ", .tabIndex = 5},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kDelete, .left = 2550, .top = 0, .width = 1200, .height = kMenuHeight,
     .caption = "  &Удалить  ", .tabIndex = 6},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kHide, .left = 3750, .top = 0, .width = 1050, .height = kMenuHeight,
     .caption = "  Скрыть  ", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kPrint, .left = 3750, .top = 0, .width = 2100, .height = kMenuHeight,
     .caption = "  &Вывести в Word  ", .tabIndex = 7},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kUnload, .left = 5850, .top = 0, .width = 2250, .height = kMenuHeight,
     .caption = "  Сохранить в &файл  ", .tabIndex = 8},
    {.kind = Kind::CommandButton, .name = "Command2", .index = CatalogueWindow::kExit, .left = 8100, .top = 0, .width = 2700, .height = kMenuHeight,
     .caption = "          В&ыход          ", .tabIndex = 9},
    {.kind = Kind::Label, .name = "Label1", .index = CatalogueWindow::kKindListCaption, .left = 120, .top = 525, .width = 1740, .height = 255,
     .caption = "Вид документа:"},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = CatalogueWindow::kKindList, .left = 1920, .top = 480, .width = 6960, .height = 315,
     .tabIndex = 0, .style = 0},
    {.kind = Kind::Label, .name = "Label1", .index = CatalogueWindow::kSortListCaption, .left = 9060, .top = 525, .width = 1260, .height = 255,
     .caption = "Сортировка"},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = CatalogueWindow::kSortList, .left = 10380, .top = 480, .width = 2940, .height = 315,
     .tabIndex = 1, .style = 0},
    // The cancel button lies under the grid: only Esc reaches it.
    {.kind = Kind::CommandButton, .name = "Command3", .left = 240, .top = 1080, .width = 1200, .height = 375,
     .caption = "exit", .tabIndex = 3},
};

const QString kCaption = QStringLiteral("Каталог документов");
const QString kConnectFailed = QStringLiteral("Ошибка при подключении к базе!");
const QString kMakeTag = QStringLiteral("[W_katalog.MakeNewDok]: ");

// The grid's columns: field, caption, width in twips until rows fill them (the last takes the rest).
struct GridColumn {
    const char* field;
    const char* caption;
    int width;
};
const GridColumn kColumns[] = {
    {"DtStart", "Создан", 2100},
    {"DtZap", "Изменён", 2100},
    {"VidRegText", "Вид заявления", 3600},
    {"Name", "Название организации", 3300},
};

// The columns that give way, in turn, when the columns' content is wider than the grid:
// the registration kinds' official names (they run to 190 characters), then the
// organisation's name.
const char* const kGiveWay[] = {"VidRegText", "Name"};

// The rows a column's content width is measured on: the rows in view and this many
// more. Measuring a thousand rows of long official names cost more than the whole
// list's reading on a small catalogue.
constexpr int kFitRows = 20;

// The shown columns take the width of their content (caption and rows) as far as the
// grid has room, so that each organisation's name shows whole; where the room is too
// small, the columns that give way narrow in turn, never below their captions.
void fitColumns(vb::DataGrid& grid, const std::vector<int>& shown, const std::vector<int>& giveWay) {
    if (shown.empty()) return;
    QHeaderView* header = grid.horizontalHeader();
    const bool stretch = header->stretchLastSection();
    header->setStretchLastSection(false);
    header->setResizeContentsPrecision(kFitRows);
    std::map<int, int> width;
    int total = 0;
    for (int c : shown) {
        grid.resizeColumnToContents(c);
        width[c] = std::max(header->sectionSize(c), header->sectionSizeHint(c));
        total += width[c];
    }
    // The room inside the frame, beside the row headers and the vertical scroll bar.
    int room = grid.width() - 2 * grid.frameWidth() -
               grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    if (!grid.verticalHeader()->isHidden()) room -= grid.verticalHeader()->width();
    for (int c : giveWay) {
        if (total <= room || !width.count(c)) continue;
        const int narrowed = std::max(header->sectionSizeHint(c), width[c] - (total - room));
        total -= width[c] - narrowed;
        width[c] = narrowed;
    }
    for (const auto& [c, w] : width) header->resizeSection(c, w);
    header->setStretchLastSection(stretch);
}

// The orders of the sort list, by item.
const char* const kOrders[] = {
    " ORDER BY DtStart Desc, idReg Desc",
    " ORDER BY DtZap Desc, idReg Desc",
    " ORDER BY idVidReg",
    " ORDER BY Name COLLATE RU",
};

// Every table that holds rows of a document.
const char* const kDocumentTables[] = {"Katalog",   "GSob",      "VxodUL",    "VxodFl",   "VxodFil",
                                       "VxodGDok",  "VxodOKVED", "VxodName",  "VxodSved", "VxodCapit",
                                       "VxodProch", "VxodPril",  "VxodForm"};

// How long a new catalogue row is waited for on the shared connection.
constexpr int kVisibleTries = 20;
constexpr int kVisiblePauseMs = 50;

using WaitCursor = seams::BusyCursor;

}  // namespace

CatalogueWindow::CatalogueWindow(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("W_katalog"));
    setCaption(kCaption);
    setClientSize(kClientWidth, kClientHeight);
    registerArray(Label1);
    registerArray(Combo1);
    registerArray(Command2);
    registerSingle("Command3", Command3);
    registerSingle("MenuBar", MenuBar);
    build(kDesign);
    setCancelButton(Command3);

    MenuBar->setBackColor(vb::colorToBgr(palette().color(QPalette::Button)));
    for (int i : Command2.indices()) {
        Command2(i).setFlat(true);
        Command2(i).setFocusPolicy(Qt::NoFocus);
    }

    Adodc = new vb::DataControl(this);
    Adodc->setKeyFields({QStringLiteral("idReg")});
    DataGrid = new vb::DataGrid(this);
    DataGrid->setIdentity(QStringLiteral("DataGrid"), -1);
    DataGrid->move(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    DataGrid->setDataSource(Adodc);
    DataGrid->setTabIndex(2);
    DataGrid->horizontalHeader()->setStretchLastSection(true);
    DataGrid->setWordWrap(false);
    setTabOrder(&Combo1(kSortList), DataGrid);

    // The menu strip's buttons, each through the guard under its design name.
    const auto onCommand = [this](MenuButton k, auto&& fn) {
        vb::guardConnect(&Command2(k), &vb::CommandButton::Click, this, QStringLiteral("Command2_Click(%1)").arg(k),
                         std::forward<decltype(fn)>(fn));
    };
    onCommand(kCreate, [this] {
        const int i = Combo1(kKindList).ListIndex();
        MakeNewDok(i >= 0 ? Combo1(kKindList).ItemData(i) : 0);
    });
    onCommand(kEdit, [this] { EditCurrent(); });
    onCommand(kDelete, [this] { DeleteCurrent(); });
    onCommand(kPrint, [this] { PrintCurrent(); });
    onCommand(kUnload, [this] { UnloadCurrent(); });
    onCommand(kExit, [this] { ExitCatalogue(); });
    vb::guardConnect(Command3, &vb::CommandButton::Click, this, QStringLiteral("Command3_Click"),
                     [this] { UnloadCurrent(); });
    vb::guardConnect(DataGrid, &vb::DataGrid::DblClick, this, QStringLiteral("DataGrid_DblClick"),
                     [this] { EditCurrent(); });
    for (int i : {0, 1}) {
        vb::ComboBox* combo = &Combo1(i);
        const QString index = QStringLiteral("(%1)").arg(i);
        vb::guardConnect(combo, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click") + index,
                         [this] { listChanged(); });
        vb::guardConnect(combo, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change") + index,
                         [this] { listChanged(); });
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    }

    // Loading: all documents in work, latest change first. A database that cannot be
    // opened is reported once, with its path and the reason, then as the list's
    // failure; a list that cannot be had is not asked for again while loading, nor
    // the kinds from a database that is not open. The list's own source is only
    // prepared here: its rows are read once, by RefreshList.
    WaitCursor wait;
    const bool connected = EnsureSharedConnection();
    const bool listed =
        PrepareAdodc(*Adodc, ProgramSettings().BaseName, QStringLiteral("select * from Katalog order by dtzap desc"));
    if (!listed) ShowPlain(kConnectFailed);
    loadFailed_ = !listed;
    setupColumns();
    if (connected) LoadVidReg(Combo1(kKindList));
    else InitCombo(Combo1(kKindList), QStringLiteral("[Не выбрано]"), 0);
    const char* sorts[] = {"Дата создания", "Дата изменения", "Вид документа", "Название организации"};
    for (int i = 0; i < 4; ++i) Combo1(kSortList).AddItem(QString::fromUtf8(sorts[i]), i);
    loading_ = true;
    Combo1(kSortList).setListIndex(1);
    loading_ = false;
    RefreshList();
    loadFailed_ = false;
    Command2(kCreate).setEnabled(Combo1(kKindList).ListIndex() > 0);
}

CatalogueWindow::~CatalogueWindow() { dispatcher_.reset(); }

void CatalogueWindow::LoadVidReg(vb::ComboBox& combo) {
    FillCombo(combo,
              QStringLiteral("select idVidReg as id, NameReg as name from SpVidReg where DoIt = 1 "
                             "order by NameReg COLLATE RU"),
              QStringLiteral("[Не выбрано]"), 0, QString());
}

void CatalogueWindow::RefreshList() {
    const int kind = Combo1(kKindList).ListIndex();
    const int sort = Combo1(kSortList).ListIndex();
    if (kind < 0 || sort < 0 || loadFailed_) return;
    QString sql = QStringLiteral("Select * from Katalog WHERE Work = 1");
    long code = 0;
    if (kind > 0) {
        code = Combo1(kKindList).ItemData(kind);
        sql += QStringLiteral(" and idvidreg = ") + QString::number(code);
    }
    if (sort < 4) sql += QString::fromUtf8(kOrders[sort]);
    if (kind > 0) setCaption(QStringLiteral("Список документов по виду регистрации: ") + QString::number(code));
    if (!OpenAdodc(*Adodc, ProgramSettings().BaseName, sql)) ShowPlain(kConnectFailed);
    setupColumns();
}

void CatalogueWindow::listChanged() {
    if (!loading_) RefreshList();
    Command2(kCreate).setEnabled(Combo1(kKindList).ListIndex() > 0);
}

void CatalogueWindow::setupColumns() {
    db::Recordset* rs = Adodc->Recordset();
    if (!rs || !rs->isOpen()) return;
    QHeaderView* header = DataGrid->horizontalHeader();
    std::vector<bool> shown(rs->fieldCount(), false);
    std::vector<int> columns;
    std::vector<int> giveWay(std::size(kGiveWay), -1);
    int place = 0;
    for (const GridColumn& col : kColumns) {
        for (int c = 0; c < rs->fieldCount(); ++c) {
            if (rs->field(c).Name().compare(QLatin1String(col.field), Qt::CaseInsensitive) != 0) continue;
            shown[c] = true;
            columns.push_back(c);
            for (size_t k = 0; k < std::size(kGiveWay); ++k)
                if (qstrcmp(col.field, kGiveWay[k]) == 0) giveWay[k] = c;
            Adodc->setCaption(c, QString::fromUtf8(col.caption));
            header->moveSection(header->visualIndex(c), place++);
            DataGrid->setColumnWidthTwips(c, col.width);
        }
    }
    for (int c = 0; c < rs->fieldCount(); ++c) DataGrid->setColumnHidden(c, !shown[c]);
    if (Adodc->rowCount() > 0) fitColumns(*DataGrid, columns, giveWay);
}

db::Recordset* CatalogueWindow::currentRow() {
    db::Recordset* rs = Adodc->Recordset();
    const int row = DataGrid->Row();
    if (!rs || !rs->isOpen() || row < 0 || row >= Adodc->rowCount()) return nullptr;
    rs->setAbsolutePosition(row + 1);
    return rs;
}

long CatalogueWindow::currentId() {
    db::Recordset* rs = currentRow();
    return rs ? FieldLong(*rs, QStringLiteral("idReg"), 0) : 0;
}

void CatalogueWindow::MakeNewDok(long kind) {
    if (kind == 0) {
        ShowPlain(QStringLiteral("Не выбран вид заявления!"));
        Combo1(kKindList).SetFocus();
        return;
    }
    long idReg = 0;
    {
        WaitCursor wait;
        RsHandle rs;
        if (!OpenRs(rs, QStringLiteral("SELECT max(idReg) as MaxId from Katalog"))) {
            MsgLog(kMakeTag + LastError().description, LogMode::WriteAndShow);
            return;
        }
        try {
            idReg = FieldLong(rs, QStringLiteral("maxid"), 0) + 1;
            CloseRs(rs);
            const int i = Combo1(kKindList).ListIndex();
            const QString kindText = i >= 0 ? Combo1(kKindList).List(i) : QString();
            const QDateTime stamp = seams::now();
            const QString sql = QStringLiteral("SELECT * FROM Katalog WHERE idReg = ?");
            const QVariantList key{QVariant(qlonglong(idReg))};
            if (RS_Open(rs, sql, SharedConnection(), db::adOpenDynamic, db::adLockBatchOptimistic, LogMode::WriteAndShow, -1, key) !=
                DB_OK) {
                MsgLog(kMakeTag + LastError().description, LogMode::WriteAndShow);
                return;
            }
            rs->AddNew();
            rs->setValue(QStringLiteral("idReg"), qlonglong(idReg));
            rs->setValue(QStringLiteral("DtZap"), stamp);
            rs->setValue(QStringLiteral("DtStart"), stamp);
            rs->setValue(QStringLiteral("idVidReg"), qlonglong(kind));
            rs->setValue(QStringLiteral("Name"), QStringLiteral("Новое заявление"));
            rs->setValue(QStringLiteral("NoErr"), false);
            rs->setValue(QStringLiteral("Work"), true);
            rs->setValue(QStringLiteral("VidRegText"), kindText);
            if (RS_Update(*rs, LogMode::WriteAndShow) != DB_OK) {
                CloseRs(rs);
                MsgLog(kMakeTag + LastError().description, LogMode::WriteAndShow);
                return;
            }
            CloseRs(rs);
        } catch (const VbError& e) {
            MsgLog(kMakeTag + e.description, LogMode::WriteAndShow);
            return;
        }
        showRowOf(idReg);
        bool visible = false;
        for (int attempt = 0; attempt < kVisibleTries && !visible; ++attempt) {
            visible = GetNumRecs(QStringLiteral("katalog"), idReg) > 0;
            if (!visible) seams::pause(kVisiblePauseMs);
        }
        if (!visible) {
            MsgLog(kMakeTag + QStringLiteral("новый документ (idReg = ") + QString::number(idReg) +
                       QStringLiteral(") не появился в базе данных за отведённое время."),
                   LogMode::WriteAndShow);
            return;
        }
    }
    openDocument(idReg);
}

void CatalogueWindow::openDocument(long idReg) {
    if (!dispatcher_) dispatcher_ = std::make_unique<FormDispatcher>();
    dispatcher_->ChooseForm(idReg);
    rereadRowOf(idReg);
}

void CatalogueWindow::rereadRowOf(long idReg) {
    // The row shows what the input form stored; the list keeps its order and position.
    const int r = rowOf(idReg);
    if (r < 0) return;
    try {
        Adodc->RefreshRow(r, QStringLiteral("idReg"));
    } catch (const VbError& e) {
        MsgLog(QStringLiteral("[W_katalog.RefreshRow]: ") + e.description, LogMode::Write);
    }
    DataGrid->setRow(r);
}

void CatalogueWindow::showRowOf(long idReg) {
    // The list is queried again and the document's row made current.
    if (!requery(QStringLiteral("[W_katalog.RefreshRow]: "))) return;
    const int r = rowOf(idReg);
    if (r >= 0) DataGrid->setRow(r);
    else if (Adodc->rowCount() > 0) DataGrid->setRow(0);
}

int CatalogueWindow::rowOf(long idReg) {
    return Adodc->FindRow({QStringLiteral("idReg")}, {QVariant(qlonglong(idReg))});
}

bool CatalogueWindow::requery(const QString& logTag) {
    try {
        Adodc->Refresh();
    } catch (const VbError& e) {
        MsgLog(logTag + e.description, LogMode::Write);
        return false;
    }
    setupColumns();
    return true;
}

void CatalogueWindow::EditCurrent() {
    if (!currentRow()) return;
    const long idReg = currentId();
    openDocument(idReg);
}

void CatalogueWindow::DeleteCurrent() {
    db::Recordset* rs = currentRow();
    if (!rs) return;
    const long idReg = FieldLong(*rs, QStringLiteral("idReg"), 0);
    const QString prompt = QStringLiteral("Вы действительно хотите удалить документ об организации '") +
                           FieldText(*rs, QStringLiteral("Name"), QString()) + QStringLiteral("' от '") +
                           vb::formatDate(FieldDate(*rs, QStringLiteral("DtZap"))) +
                           QStringLiteral("'?");
    if (AskYesNo(app::kTitle, prompt) != seams::vbYes) return;
    const int row = DataGrid->Row();
    if (!deleteDocument(idReg)) return;
    if (!requery(QStringLiteral("[W_katalog.Delete]: "))) return;
    if (Adodc->rowCount() > 0) DataGrid->setRow(std::min(row, Adodc->rowCount() - 1));
}

bool CatalogueWindow::deleteDocument(long idReg) {
    // The document goes with its rows in every document table, all or nothing.
    if (!EnsureSharedConnection()) return false;
    db::Connection& conn = SharedConnection();
    if (BeginTrans(conn, LogMode::WriteAndShow) != DB_OK) return false;
    const QVariantList key{QVariant(qlonglong(idReg))};
    for (const char* table : kDocumentTables) {
        const QString sql = QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) +
                            QStringLiteral(" WHERE idReg = ?");
        if (EXEC_SQL(sql, &conn, LogMode::WriteAndShow, key) != DB_OK) {
            RollbackTrans(conn, LogMode::WriteAndShow);
            MsgLog(QStringLiteral("[W_katalog.Delete]: документ не удалён (idReg = ") + QString::number(idReg) +
                       QLatin1Char(')'),
                   LogMode::Write);
            return false;
        }
    }
    if (CommitTrans(conn, LogMode::WriteAndShow) != DB_OK) {
        RollbackTrans(conn, LogMode::WriteAndShow);
        return false;
    }
    return true;
}

bool CatalogueWindow::CheckNoErr() {
    db::Recordset* rs = currentRow();
    if (rs && FieldBool(*rs, QStringLiteral("NoErr"))) return true;
    ShowPlain(QStringLiteral("При вводе данных были допущены ошибки, либо данные не были введены полностью.") +
              QStringLiteral("\r\n") +
              QStringLiteral("Вернитесь к вводу заявления и исправьте все ошибки, сообщения о которых "
                             "появляются во время сохранения в базу."));
    return false;
}

void CatalogueWindow::PrintCurrent() {
    if (!currentRow()) return;
    if (!CheckNoErr()) return;
    PrintToWordHook(currentId());
}

void CatalogueWindow::UnloadCurrent() {
    if (!currentRow()) return;
    if (!CheckNoErr()) return;
    FileUnloadHook(currentId());
}

void CatalogueWindow::PrintToWordHook(long idReg) {
    // The caption follows the run; a run that stops gets the caption back it had.
    const QString before = Caption();
    if (!PrintToWord(idReg, [this](const QString& caption) { setCaption(caption); })) setCaption(before);
}

void CatalogueWindow::FileUnloadHook(long idReg) { FileUnload(idReg, this); }

void CatalogueWindow::ExitCatalogue() { Unload(); }

bool CatalogueWindow::QueryUnload() {
    // Closing releases the dispatcher, and with it the shared connection.
    dispatcher_.reset();
    return true;
}

bool ShowKatalog(QWidget* parent) {
    auto* w = new CatalogueWindow(parent);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    seams::runModal(w);
    delete w;
    return true;
}

}  // namespace tolva
