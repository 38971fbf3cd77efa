/*
 * Finds cities and settlements of the address classifier by name and hands the ids of the picked
 * row to text boxes of the caller. StartSearch opens a fresh window on those boxes and waits;
 * Search builds a statement for each ticked list and runQuery shows its rows in that list's grid.
 * A double click leads to pick, which writes the ids, sets picked_ and hides the window, and
 * StartSearch returns that flag. The statements, runQuery and pick all depend on one column order:
 * a name followed by its id, level by level.
 */
#include "lookups/AddressNameSearch.h"

#include <QApplication>
#include <QHeaderView>

#include "data/Settings.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "lookups/AddressPicker.h"
#include "lookups/EntitySearch.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kWidth = 11070;
constexpr int kHeight = 8070;
constexpr int kGridLeft = 120, kGridWidth = 10830;
constexpr int kGrid1Top = 2040, kGrid1Height = 2760;
constexpr int kGrid2Top = 4920, kGrid2Height = 3030;

// Positions inside a container count from the frame, not the window. Text2 is invisible and holds
// the sort code as text: it starts at "0", the value of kByRegion, and the Option2 clicks
// overwrite it.
const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 165, .width = 2040, .height = 255,
     .caption = "Строка для поиска"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 2220, .top = 120, .width = 8730, .height = 315,
     .tabIndex = 0},
    {.kind = Kind::Frame, .name = "Frame1", .left = 120, .top = 540, .width = 4335, .height = 915,
     .caption = "Вид поиска:"},
    {.kind = Kind::OptionButton, .name = "Option1", .index = AddressNameSearch::kExact, .left = 150, .top = 270,
     .width = 4050, .height = 255, .caption = "искать только заданную строку", .tabIndex = 1, .container = "Frame1"},
    {.kind = Kind::OptionButton, .name = "Option1", .index = AddressNameSearch::kSubstring, .left = 150, .top = 570,
     .width = 4050, .height = 255, .caption = "искать строки с заданной подстрокой", .tabIndex = 2,
     .container = "Frame1"},
    {.kind = Kind::Frame, .name = "Frame2", .left = 4575, .top = 540, .width = 4695, .height = 915,
     .caption = "Сортировать: "},
    {.kind = Kind::OptionButton, .name = "Option2", .index = AddressNameSearch::kByRegion, .left = 150, .top = 270,
     .width = 1590, .height = 255, .caption = "По региону", .tabIndex = 3, .container = "Frame2"},
    {.kind = Kind::OptionButton, .name = "Option2", .index = AddressNameSearch::kByDistrict, .left = 1800, .top = 270,
     .width = 2790, .height = 255, .caption = "По району", .tabIndex = 4, .container = "Frame2"},
    {.kind = Kind::OptionButton, .name = "Option2", .index = AddressNameSearch::kByCity, .left = 150, .top = 570,
     .width = 1590, .height = 255, .caption = "Погороду", .tabIndex = 5, .container = "Frame2"},
    {.kind = Kind::OptionButton, .name = "Option2", .index = AddressNameSearch::kBySettlement, .left = 1800, .top = 570,
     .width = 2790, .height = 255, .caption = "По населённому пункту", .tabIndex = 6, .container = "Frame2"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 9400, .top = 600, .width = 500, .height = 285,
     .caption = "0", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 120, .top = 1590, .width = 3255, .height = 285,
     .caption = "искать среди городов", .tabIndex = 7},
    {.kind = Kind::CheckBox, .name = "Check2", .left = 3495, .top = 1590, .width = 4095, .height = 285,
     .caption = "искать среди населенных пунктов", .tabIndex = 8},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 9390, .top = 600, .width = 1560, .height = 375,
     .caption = "Искать !", .tabIndex = 9},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 9390, .top = 1050, .width = 1560, .height = 375,
     .caption = "Выход", .tabIndex = 10},
};

const QString kNoCriterion = QStringLiteral("Не задан критерий поиска!");
const QString kReadFailed = QStringLiteral("Ошибка чтения данных!");

// Columns run name, id, name, id from the region down, which makes the id of level n column 2n +
// 1; a column added in between would break both the hiding and the pick. The text ends in "AND "
// and is complete only with a name condition after it.
const QString kCities = QStringLiteral(
    "SELECT RG.NAME AS RG_NAME, RG.IDR AS RG_IDR, DS.NAME AS DS_NAME, DS.IDD AS DS_IDD,"
    " CT.NAME AS CT_NAME, CT.IDC AS CT_IDC FROM RG, DS, CT"
    " WHERE DS.IDD = CT.IDD AND RG.IDR = DS.IDR AND ");
const QString kSettlements = QStringLiteral(
    "SELECT RG.NAME AS RG_NAME, RG.IDR AS RG_IDR, DS.NAME AS DS_NAME, DS.IDD AS DS_IDD,"
    " CT.NAME AS CT_NAME, CT.IDC AS CT_IDC, CN.NAME AS CN_NAME, CN.IDN AS CN_IDN FROM RG, DS, CT, CN"
    " WHERE CT.IDC = CN.IDC AND DS.IDD = CT.IDD AND RG.IDR = DS.IDR AND ");

// The name condition on a level's table, without regard to case as names are
// compared everywhere: the folded name equal to the folded text, or holding it
// (every character of the text as itself, "%" and "_" included).
QString nameCondition(const char* table, int comparison) {
    const QString t = QString::fromLatin1(table);
    return comparison == AddressNameSearch::kSubstring
               ? QStringLiteral("instr(%1.NAME_UP, UPPER_RU(?)) > 0").arg(t)
               : QStringLiteral("%1.NAME_UP = UPPER_RU(?)").arg(t);
}

QString orderBy(int sortCode, bool settlements) {
    switch (sortCode) {
    case AddressNameSearch::kByDistrict: return QStringLiteral(" ORDER BY DS.NAME COLLATE RU");
    case AddressNameSearch::kByCity: return QStringLiteral(" ORDER BY CT.NAME COLLATE RU");
    // The city statement has no CN table, so it cannot be ordered by it; code 3 then falls back to
    // the region, as an unknown code does. With both lists ticked, code 3 sorts the settlements by
    // their own name and the cities by region.
    case AddressNameSearch::kBySettlement:
        if (settlements) return QStringLiteral(" ORDER BY CN.NAME COLLATE RU");
        break;
    default: break;
    }
    return QStringLiteral(" ORDER BY RG.NAME COLLATE RU");
}

}  // namespace

AddressNameSearch::AddressNameSearch(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("FormAdrSearch_new"));
    setCaption(QStringLiteral("Поиск наименований"));
    setClientSize(kWidth, kHeight);
    // The members are registered under their design names before build makes the controls. The
    // code after build uses these members, so it cannot move above it.
    registerSingle("Label1", Label1);
    registerSingle("Text1", Text1);
    registerSingle("Text2", Text2);
    registerSingle("Frame1", Frame1);
    registerSingle("Frame2", Frame2);
    registerArray(Option1);
    registerArray(Option2);
    registerSingle("Check1", Check1);
    registerSingle("Check2", Check2);
    registerSingle("Command1", Command1);
    registerSingle("Command2", Command2);
    build(kDesign);
    setDefaultButton(Command2);
    setCancelButton(Command1);

    // The grids are not in kDesign and are made here. Data source and grid are both children of
    // the window, so Qt deletes them with it.
    const auto makeGrid = [this](const char* name, int top, int height, vb::DataControl*& dc) {
        dc = new vb::DataControl(this);
        auto* grid = new vb::DataGrid(this);
        grid->setIdentity(QString::fromLatin1(name), -1);
        grid->move(kGridLeft, top, kGridWidth, height);
        grid->setDataSource(dc);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setWordWrap(false);
        return grid;
    };
    DataGrid1 = makeGrid("DataGrid1", kGrid1Top, kGrid1Height, Adodc1);
    DataGrid2 = makeGrid("DataGrid2", kGrid2Top, kGrid2Height, Adodc2);
    setTabOrder(Command1, DataGrid1);
    setTabOrder(DataGrid1, DataGrid2);

    // Set before the handlers below are connected, so none of them runs for the starting state.
    // Text2 already has the matching "0".
    Option1(kExact).setValue(true);
    Option2(kByRegion).setValue(true);
    Check1->setValue(1);
    Check2->setValue(1);

    vb::guardConnect(Command2, &vb::CommandButton::Click, this, QStringLiteral("Command2_Click"),
                     [this] { Search(); });
    vb::guardConnect(Command1, &vb::CommandButton::Click, this, QStringLiteral("Command1_Click"), [this] { hide(); });
    // The lambda takes i by value, since the loop variable is gone by the time of a click. Search
    // reads the order from Text2, not from the option buttons.
    for (int i : Option2.indices())
        vb::guardConnect(&Option2(i), &vb::OptionButton::Click, this, QStringLiteral("Option2_Click(%1)").arg(i),
                         [this, i] { Text2->setText(QString::number(i)); });
    vb::guardConnect(Check1, &vb::CheckBox::Click, this, QStringLiteral("Check1_Click"), [this] {
        if (Check1->Value() == 0) CloseGrid(*Adodc1, *DataGrid1);
    });
    vb::guardConnect(Check2, &vb::CheckBox::Click, this, QStringLiteral("Check2_Click"), [this] {
        if (Check2->Value() == 0) {
            CloseGrid(*Adodc2, *DataGrid2);
            // Without the settlement list there is no settlement name to sort by, so that order is
            // disabled and a choice of it moves to kByCity. Ticking the box again only enables the
            // option; it does not bring the earlier choice back.
            Option2(kBySettlement).setEnabled(false);
            if (Option2(kBySettlement).Value()) Option2(kByCity).setValue(true);
        } else {
            Option2(kBySettlement).setEnabled(true);
        }
    });
    vb::guardConnect(DataGrid1, &vb::DataGrid::DblClick, this, QStringLiteral("DataGrid1_DblClick"),
                     [this] { PickCity(); });
    vb::guardConnect(DataGrid2, &vb::DataGrid::DblClick, this, QStringLiteral("DataGrid2_DblClick"),
                     [this] { PickSettlement(); });
}

QString AddressNameSearch::SearchQuery(bool settlements, int comparison, int sortCode) {
    return settlements ? kSettlements + nameCondition("CN", comparison) + orderBy(sortCode, true)
                       : kCities + nameCondition("CT", comparison) + orderBy(sortCode, false);
}

void AddressNameSearch::CloseGrid(vb::DataControl& dc, vb::DataGrid& grid) {
    if (!dc.Recordset()) return;
    dc.Close();
    grid.setCaption(QString());
}

bool AddressNameSearch::runQuery(vb::DataControl& dc, vb::DataGrid& grid, const QString& sql, const QString& what) {
    // The content of Text1 fills the single "?" of the statement. On failure the user gets the
    // message and the grid is closed; Search ignores the result, so a failed city list does not
    // keep the settlement list from running.
    if (!OpenAdodc(dc, ProgramSettings().BaseName, sql, {Text1->Text()})) {
        ShowPlain(kReadFailed);
        CloseGrid(dc, grid);
        return false;
    }
    // Only the names are shown; the ids stay in the rows for the pick.
    const QStringList captions{QStringLiteral("Регион"), QStringLiteral("Район"), QStringLiteral("Город"),
                               QStringLiteral("Населенный пункт")};
    // Even columns are names, odd ones ids. Half the index gives the caption: column 4 takes entry
    // 2, "Город". The city list has 6 columns and leaves the fourth caption unused.
    for (int c = 0; c < dc.columnCount(); ++c) {
        grid.setColumnHidden(c, c % 2 == 1);
        if (c % 2 == 0) dc.setCaption(c, captions.value(c / 2));
    }
    // Four names side by side within the grid: the last takes the rest of its width.
    for (int c = 0; c + 2 < dc.columnCount(); c += 2) grid.setColumnWidthTwips(c, 2550);
    // The loop above stops before the last name: with 8 columns it sets 0, 2 and 4, together 7650,
    // which leaves about 3180 of the grid's 10830 for column 6.
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.setCaption(QStringLiteral("Результат поиска: найдено ") + QString::number(dc.rowCount()) + what);
    return true;
}

void AddressNameSearch::Search() {
    if ((Check1->Value() == 0 && Check2->Value() == 0) || trimBlanks(Text1->Text()).isEmpty()) {
        ShowPlain(kNoCriterion);
        return;
    }
    setMousePointer(vb::kPointerHourglass);
    Command2->setEnabled(false);
    // Both lists are closed first, even one whose box is unticked, so that no old result stays
    // beside a new one.
    CloseGrid(*Adodc1, *DataGrid1);
    CloseGrid(*Adodc2, *DataGrid2);
    const int comparison = Option1(kSubstring).Value() ? kSubstring : kExact;
    const int sortCode = static_cast<int>(Val(Text2->Text()));
    if (Check1->Value() != 0)
        runQuery(*Adodc1, *DataGrid1, SearchQuery(false, comparison, sortCode), QStringLiteral(" городов."));
    if (Check2->Value() != 0)
        runQuery(*Adodc2, *DataGrid2, SearchQuery(true, comparison, sortCode), QStringLiteral(" населённых пунктов."));
    setMousePointer(vb::kPointerDefault);
    Command2->setEnabled(true);
}

void AddressNameSearch::pick(vb::DataControl& dc, vb::DataGrid& grid, bool settlement) {
    db::Recordset* rs = dc.Recordset();
    const int row = grid.Row();
    // Leaves the window open when there is no row to take, or no boxes to write to because it was
    // not opened through StartSearch.
    if (!rs || rs->RecordCount() == 0 || row < 0 || row >= rs->RecordCount() || !in_ || !out_) return;
    const auto put = [&](vb::ControlArray<vb::TextBox>& boxes, const QStringList& pos, int level,
                         const QString& value) {
        if (level < pos.size() && pos[level] != QLatin1String("*")) boxes(pos[level].toInt()).setText(value);
    };
    // The deepest level the row gives; the levels under it have no choice.
    const int found = settlement ? AddressPicker::kSettlement : AddressPicker::kCity;
    // A city pick resets settlement and street, a settlement pick the street alone; without this
    // the boxes would keep ids of an earlier choice that do not belong under the new one.
    for (int level = found + 1; level <= AddressPicker::kStreet; ++level) {
        put(*in_, inPos_, level, QStringLiteral("-1"));
        put(*out_, outPos_, level, QStringLiteral("0"));
    }
    // The city, level 2, is read from column 5, which is CT_IDC in both statements; the
    // settlement, level 3, from column 7, which only the settlement statement has.
    for (int level = AddressPicker::kRegion; level <= found; ++level) {
        // The row holds each level's name, then its id.
        const QString id = rs->textAt(row, 2 * level + 1);
        put(*in_, inPos_, level, id);
        put(*out_, outPos_, level, id);
    }
    // Set before hide, which ends the modal run and lets StartSearch read the flag.
    picked_ = true;
    hide();
}

void AddressNameSearch::PickCity() { pick(*Adodc1, *DataGrid1, false); }
void AddressNameSearch::PickSettlement() { pick(*Adodc2, *DataGrid2, true); }

bool AddressNameSearch::StartSearch(vb::ControlArray<vb::TextBox>& InCnt, const QString& InTextNums,
                                    vb::ControlArray<vb::TextBox>& OutCnt, const QString& OutTextNums) {
    const QString tag = QStringLiteral("[FormAdrSearch_new.StartSearch]");
    const PositionList inPos = PosListOf(InTextNums, tag), outPos = PosListOf(OutTextNums, tag);
    // With fewer than five positions in either list the window is not shown, and the caller gets
    // the same false as for a search closed without a pick.
    if (inPos.size() < 5 || outPos.size() < 5) return false;
    // The parent is the window that holds the caller's boxes; if the array has no box at its lower
    // bound, the active window is used.
    vb::Control* any = InCnt.item(InCnt.LBound());
    AddressNameSearch search(any ? any->widget()->window() : QApplication::activeWindow());
    // Only pointers to the caller's arrays are kept, so the arrays have to live until runModal
    // returns. The search window itself is destroyed at the end of this call.
    search.in_ = &InCnt;
    search.out_ = &OutCnt;
    search.inPos_ = ToStringArray(inPos.indices);
    search.outPos_ = ToStringArray(outPos.indices);
    search.picked_ = false;
    seams::runModal(&search);
    return search.picked_;
}

}  // namespace tolva
