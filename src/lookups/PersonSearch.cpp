/*
 * Finds persons in VxodFl, pages through the matches and copies the chosen one into a caller's
 * boxes. Search builds the statement from the search boxes, FillVariants stores only row keys in
 * the static Matches(), and ShowVariant reads the full row by its key whenever a match is
 * displayed. Choose records a key and closes the window, after which SearchFL reads that row again
 * for the caller. Matches() outlives the window, so the constructor must clear the chosen key, and
 * shownHere_ separates a match displayed in this window from one kept from an earlier one.
 */
#include "lookups/PersonSearch.h"

#include <QApplication>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "data/ProgramLog.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

// The frames keep a margin of 120 inside the form: 120 + 12060 + 120 = 12300 across, and Frame2
// ends at 1740 + 6240 = 7980, 120 above the bottom. A change to a frame has to be carried over to
// these numbers.
constexpr int kWidth = 12300;
constexpr int kHeight = 8100;
constexpr int kFrameWidth = 12060;
// Columns are 2850 wide with a gap of 120, so 150 + 2850 + 120 = 3120 starts the second. The last
// one ends at 9060 + 2850 = 11910, 150 inside the frame's right edge.
constexpr int kCol[] = {150, 3120, 6090, 9060};  // the four columns of the boxes
constexpr int kColWidth = 2850;
constexpr int kSearchTop = 500;

// A search box with its label above it.
void searchBox(std::vector<vb::ControlDef>& d, int i, const char* caption) {
    // The index i is at once the control index, the column and the tab position, so it must stay
    // within 0 to 3, the size of kCol.
    d.push_back({.kind = Kind::Label, .name = "Label1", .index = i, .left = kCol[i], .top = 260, .width = kColWidth,
                 .height = 255, .caption = caption, .container = "Frame1"});
    d.push_back({.kind = Kind::TextBox, .name = "Text2", .index = i, .left = kCol[i], .top = kSearchTop,
                 .width = kColWidth, .height = 315, .tabIndex = i, .container = "Frame1"});
}
// A display box with its label above it; locked.
void displayBox(std::vector<vb::ControlDef>& d, int i, int left, int top, int width, const char* caption) {
    // A label and its box take 240 + 315 = 555 in height. The address rows in design() are 600
    // apart, so the box of the row at 3120 ends at 3675 and the next label starts at 3720.
    d.push_back({.kind = Kind::Label, .name = "Label3", .index = i, .left = left, .top = top, .width = width,
                 .height = 255, .caption = caption, .container = "Frame2"});
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = i, .left = left, .top = top + 240, .width = width,
                 .height = 315, .container = "Frame2", .locked = true});
}
void heading(std::vector<vb::ControlDef>& d, int i, int top, const char* caption, bool bold) {
    d.push_back({.kind = Kind::Label, .name = "Label4", .index = i, .left = 150, .top = top, .width = kFrameWidth - 300,
                 .height = 255, .caption = caption, .container = "Frame2", .bold = bold});
}

using P = PersonSearch;

// The whole layout as data, which the constructor passes to build(). The control indexes come from
// the enums of the class, and the field mappings and the handlers address the boxes by the same
// numbers, so a box can be moved freely but not renumbered on its own.
std::vector<vb::ControlDef> design() {
    std::vector<vb::ControlDef> d;
    d.push_back({.kind = Kind::Frame, .name = "Frame1", .left = 120, .top = 60, .width = kFrameWidth, .height = 1560,
                 .caption = "Поиск"});
    searchBox(d, P::kSurnameSearch, "Фамилия");
    searchBox(d, P::kNameSearch, "Имя");
    searchBox(d, P::kPatronymicSearch, "Отчество");
    searchBox(d, P::kInnSearch, "ИНН лица ");
    // The name combos lie over the first three boxes; a list opens under them.
    for (int i = 0; i < P::kNameLevels; ++i)
        d.push_back({.kind = Kind::ComboBox, .name = "Combo1", .index = i, .left = kCol[i], .top = kSearchTop,
                     .width = kColWidth, .height = PersonSearch::kComboClosed, .tabIndex = i, .container = "Frame1",
                     .style = 1});
    // The tab positions 4 to 7 of the check box, the buttons and the arrows continue those of the
    // search boxes, 0 to 3.
    d.push_back({.kind = Kind::CheckBox, .name = "Check1", .left = kCol[0], .top = 1020, .width = 2280,
                 .height = 285, .caption = "поиск по контексту", .tabIndex = 4, .container = "Frame1"});
    d.push_back({.kind = Kind::CommandButton, .name = "CommandSearch", .left = 2520, .top = 960, .width = 1245,
                 .height = 405, .caption = "Поиск", .tabIndex = 5, .container = "Frame1"});
    d.push_back({.kind = Kind::CommandButton, .name = "CommandChoise", .left = 3885, .top = 960, .width = 1245,
                 .height = 405, .caption = "Выбрать", .tabIndex = 6, .container = "Frame1"});
    // The counters: "Выбор варианта" with its arrows, then the two numbers.
    constexpr int kCounters = 5400;
    d.push_back({.kind = Kind::Label, .name = "Label2", .index = 0, .left = kCounters, .top = 1035, .width = 1710,
                 .height = 255, .caption = "Выбор варианта", .container = "Frame1"});
    d.push_back({.kind = Kind::UpDown, .name = "UpDown1", .left = kCounters + 1740, .top = 930, .width = 330,
                 .height = 465, .tabIndex = 7, .container = "Frame1"});
    d.push_back({.kind = Kind::Label, .name = "Label2", .index = 1, .left = kCounters + 2220, .top = 1035,
                 .width = 1800, .height = 255, .caption = "Вариантов всего", .container = "Frame1"});
    // Both counters are locked and disabled: their text comes from ShowVariant, ClearFields and
    // page, not from the user.
    d.push_back({.kind = Kind::TextBox, .name = "Text3", .index = P::kTotal, .left = kCounters + 4050, .top = 990,
                 .width = 720, .height = 315, .container = "Frame1", .locked = true, .enabled = false});
    d.push_back({.kind = Kind::Label, .name = "Label2", .index = 2, .left = kCounters + 4920, .top = 1035,
                 .width = 900, .height = 255, .caption = "Вариант", .container = "Frame1"});
    d.push_back({.kind = Kind::TextBox, .name = "Text3", .index = P::kCurrent, .left = kCounters + 5820, .top = 990,
                 .width = 720, .height = 315, .container = "Frame1", .locked = true, .enabled = false});

    d.push_back({.kind = Kind::Frame, .name = "Frame2", .left = 120, .top = 1740, .width = kFrameWidth, .height = 6240});
    heading(d, 0, 240, "1. Данные физического лица", true);
    displayBox(d, P::kSurname, kCol[0], 480, kColWidth, "Фамилия");
    displayBox(d, P::kName, kCol[1], 480, kColWidth, "Имя");
    displayBox(d, P::kPatronymic, kCol[2], 480, kColWidth, "Отчество");
    displayBox(d, P::kInn, kCol[3], 480, kColWidth, "ИНН лица ");
    heading(d, 1, 1140, "2.  Данные документа, удостоверяющего личность", true);
    displayBox(d, P::kDocKind, kCol[0], 1380, 5820, "Вид документа, удостоверяющего личность");
    displayBox(d, P::kSeries, kCol[2], 1380, 1365, "Серия");
    // The series and the number share the third column: 1365 + 120 + 1365 = 2850, hence the offset
    // of 1485.
    displayBox(d, P::kNumber, kCol[2] + 1485, 1380, 1365, "Номер");
    displayBox(d, P::kIssueDate, kCol[3], 1380, kColWidth, "Дата выдачи");
    displayBox(d, P::kIssuer, kCol[0], 1980, 8790, "Кем выдан");
    displayBox(d, P::kSubdivisionCode, kCol[3], 1980, kColWidth, "Код подразделения");
    heading(d, 2, 2640, "3.  Адрес (место жительства) физического лица", true);
    heading(d, 3, 2880,
            "3.1  Адрес места жительства в Российской Федерации (при отсутствии указывается место пребывания)",
            false);
    displayBox(d, P::kIndex, kCol[0], 3120, 1800, "Почтовый индекс");
    displayBox(d, P::kRegion, kCol[0] + 1920, 3120, 4890, "Субъект Российской Федерации");
    // The region box starts at 150 + 1920 = 2070 and is 4890 wide, so it ends at 6960; the offset
    // of 990 puts the district at 7080, 120 further on.
    displayBox(d, P::kDistrict, kCol[2] + 990, 3120, 4860, "Район");
    displayBox(d, P::kCity, kCol[0], 3720, 3840, "Город");
    displayBox(d, P::kSettlement, kCol[0] + 3960, 3720, 3840, "Населенный пункт");
    displayBox(d, P::kStreet, kCol[0] + 7920, 3720, 3840, "Улица (проспект, переулок и т.д.)");
    displayBox(d, P::kHouse, kCol[0], 4320, kColWidth, "Номер дома (владение) ");
    displayBox(d, P::kBuilding, kCol[1], 4320, kColWidth, "Корпус (строение)");
    displayBox(d, P::kFlat, kCol[2], 4320, kColWidth, "Квартира (офис)");
    heading(d, 4, 4980, "3.2  Адрес места жительства в стране, резидентом которой является физическое лицо",
            false);
    displayBox(d, P::kCountry, kCol[0], 5220, 3840, "Страна места жительства");
    displayBox(d, P::kForeignAddress, kCol[0] + 3960, 5220, 7800, "Адрес  ");
    return d;
}

// The three columns together identify one person row. ShowVariant and SearchFL both use this
// statement, and the order of its marks must match the order of the values in keyParams.
const QString kRowByKey = QStringLiteral("SELECT * FROM VxodFl WHERE idReg = ? AND VidFl = ? AND Num = ?");
// Both the first size of the list of matches, with one more for the unused index 0, and the step
// by which it grows.
constexpr int kListStep = 500;

// The casts are needed because a plain long is ambiguous among the constructors of QVariant.
QVariantList keyParams(const PersonKey& k) { return {qlonglong(k.IdReg), qlonglong(k.VidFl), qlonglong(k.Num)}; }

// The first column of a one-row query into a box: the value found, "" when there is
// no row; false when the query failed (the display stops there).
bool nameInto(vb::TextBox& box, const QString& sql, const QString& id) {
    // The id arrives as the text of a box and is bound as a number. On a failed query the box
    // keeps its code; a query without a row still returns true, so the caller goes on to the next
    // lookup.
    RsHandle rs;
    if (!OpenRs(rs, sql, {qlonglong(Val(id))})) return false;
    box.setText(rs->atEOF() ? QString() : trimBlanks(rs->field(0).text()));
    CloseRs(rs);
    return true;
}

}  // namespace

// The codes of the document kind and the country are shown as their names, the
// levels of the address as theirs (kAddressNames).
const ListedMapping PersonSearch::kShownRow = {
    .pairs = {{kSurname, {"FamFl"}},
              {kName, {"NameFl"}},
              {kPatronymic, {"OtchFl"}},
              {kInn, {"INN"}},
              {kDocKind, {"IdDokFL"}},
              {kSeries, {"SerDok"}},
              {kNumber, {"NumDok"}},
              {kIssueDate, {"DtDok"}},
              {kIssuer, {"NameOrg"}},
              {kSubdivisionCode, {"KodOrg"}},
              {kIndex, {"Indeks"}},
              {kRegion, {"IdRegion"}},
              {kDistrict, {"IdRaion"}},
              {kCity, {"IdGorod"}},
              {kSettlement, {"IdNasP"}},
              {kStreet, {"IdStreet"}},
              {kHouse, {"Dom"}},
              {kBuilding, {"Korp"}},
              {kFlat, {"Kvart"}},
              {kCountry, {"IdOKSM"}},
              {kForeignAddress, {"InAdr"}}},
    .positions = "1|-|21"};

// Positions 12 to 16 are kRegion to kStreet. The field names here are the column aliases of the
// names' query in ShowVariant, so an alias renamed there must be renamed here too.
const ListedMapping PersonSearch::kAddressNames = {
    .pairs = {{kRegion, {"region"}},
              {kDistrict, {"raion"}},
              {kCity, {"gorod"}},
              {kSettlement, {"nasp"}},
              {kStreet, {"street"}}},
    .positions = "12|-|16"};

// Created at the first call and alive until the program ends. Callers get a reference and change
// the matches in place; until a first search has filled it the list is empty and must not be
// indexed, which a count or position of 0 signals.
PersonMatches& PersonSearch::Matches() {
    static PersonMatches matches;
    return matches;
}

PersonSearch::PersonSearch(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("FormSearchFL1"));
    setCaption(QStringLiteral("Поиск физических лиц"));
    setClientSize(kWidth, kHeight);
    // The control members are null until build() has run, so they are registered first, under the
    // names used in design(), and touched only after it.
    registerSingle("Frame1", Frame1);
    registerSingle("Frame2", Frame2);
    registerArray(Label1);
    registerArray(Label2);
    registerArray(Label3);
    registerArray(Label4);
    registerArray(Text1);
    registerArray(Text2);
    registerArray(Text3);
    registerArray(Combo1);
    registerSingle("Check1", Check1);
    registerSingle("CommandSearch", CommandSearch);
    registerSingle("CommandChoise", CommandChoise);
    registerSingle("UpDown1", UpDown1);
    build(design());
    setDefaultButton(CommandSearch);
    // Set before its Click is connected, so no handler answers it; the call of applyCheck further
    // down brings the combos into line.
    Check1->setValue(1);

    vb::guardConnect(CommandSearch, &vb::CommandButton::Click, this, QStringLiteral("CommandSearch_Click"),
                     [this] { Search(); });
    vb::guardConnect(CommandChoise, &vb::CommandButton::Click, this, QStringLiteral("CommandChoise_Click"),
                     [this] { Choose(); });
    vb::guardConnect(Check1, &vb::CheckBox::Click, this, QStringLiteral("Check1_Click"), [this] { applyCheck(); });
    vb::guardConnect(UpDown1, &vb::UpDown::UpClick, this, QStringLiteral("UpDown1_UpClick"),
                     [this] { NextVariant(); });
    vb::guardConnect(UpDown1, &vb::UpDown::DownClick, this, QStringLiteral("UpDown1_DownClick"),
                     [this] { PreviousVariant(); });
    // Each name combo and the box under it carry the same text in both directions. This lets
    // Search and LoadCombo read only Text2, whichever of the two the user typed in, and keeps the
    // text when Check1 swaps them.
    for (int i = 0; i < kNameLevels; ++i) {
        vb::ComboBox* combo = &Combo1(i);
        const QString index = QStringLiteral("(%1)").arg(i);
        const auto toBox = [this, i] {
            // Setting the box raises its own Change, which would write back into the combo, and so
            // on. The flag stops this echo: the first handler to run sets it and the nested one
            // returns at once.
            if (syncing_) return;
            syncing_ = true;
            Text2(i).setText(Combo1(i).Text());
            syncing_ = false;
        };
        // Typing and picking from the list are separate events, so both are connected to the same
        // copy.
        vb::guardConnect(combo, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change") + index, toBox);
        vb::guardConnect(combo, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click") + index, toBox);
        vb::guardConnect(&Text2(i), &vb::TextBox::Change, this, QStringLiteral("Text2_Change") + index, [this, i] {
            if (syncing_) return;
            syncing_ = true;
            Combo1(i).setEditText(Text2(i).Text());
            syncing_ = false;
        });
        // A list is open only while its combo has the focus; getting the focus also refreshes what
        // it offers, because the levels above may have changed.
        combo->onGotFocus = [this, i] { comboGotFocus(i); };
        combo->onLostFocus = [combo] { combo->setHeight(kComboClosed); };
        combo->onKeyPress = [this, i, combo](int& keyAscii) {
            // Code 27 is the Esc key; other keys pass through unchanged.
            if (keyAscii != 27) return;
            if (combo->Height() < kComboClosed) comboGotFocus(i);
            else combo->setHeight(kComboClosed);
        };
    }

    // Opening: nothing chosen yet in this showing; the matches stay as they were.
    Matches().chosen = PersonKey{};
    // Applies the starting state of Check1, which hides the combos and leaves the plain boxes in
    // view.
    applyCheck();
    LoadCombo(kSurnameSearch);
}

// Checked shows the plain boxes, unchecked lays the combos over them. The INN box has no combo and
// stays visible in both states. The same check also decides in Search whether text is matched
// anywhere or only at the start.
void PersonSearch::applyCheck() {
    const bool plainBoxes = Check1->Value() != 0;
    for (int i = 0; i < kNameLevels; ++i) {
        Combo1(i).setVisible(!plainBoxes);
        if (!plainBoxes) Combo1(i).raise();
    }
}

// Lists below this level depend on its value, so they are emptied before the user can change it.
// The surname list depends on nothing and was loaded by the constructor, so level 0 is not read
// again.
void PersonSearch::comboGotFocus(int level) {
    Combo1(level).setHeight(kComboOpen);
    Combo1(level).raise();
    for (int k = level + 1; k < kNameLevels; ++k) Combo1(k).Clear();
    if (level > 0) LoadCombo(level);
}

// Each level is narrowed by exact equality with the levels above it, taken from the boxes: names
// need the surname, patronymics the surname and the name.
void PersonSearch::LoadCombo(int level) {
    QString sql;
    QVariantList params;
    switch (level) {
    case 0: sql = QStringLiteral("SELECT DISTINCT FamFl FROM VxodFl ORDER BY FamFl COLLATE RU"); break;
    case 1:
        sql = QStringLiteral("SELECT DISTINCT NameFl FROM VxodFl WHERE FamFl = ? ORDER BY NameFl COLLATE RU");
        params << Text2(kSurnameSearch).Text();
        break;
    default:
        sql = QStringLiteral(
            "SELECT DISTINCT OtchFl FROM VxodFl WHERE FamFl = ? AND NameFl = ? ORDER BY OtchFl COLLATE RU");
        params << Text2(kSurnameSearch).Text() << Text2(kNameSearch).Text();
        break;
    }
    // Empties this level and those below, both list and text, since they belonged to the earlier
    // choice above. The surname is spared by the lower bound of 1: levels 0 and 1 both clear names
    // and patronymics, level 2 only patronymics.
    for (int k = std::max(level, 1); k < kNameLevels; ++k) {
        Combo1(k).Clear();
        Text2(k).setText(QString());
    }
    // A locked database is waited for by the database layer itself.
    RsHandle rs;
    // On a failed query the lists just emptied stay empty.
    if (!OpenRs(rs, sql, params)) return;
    for (; !rs->atEOF(); rs->MoveNext()) {
        const QString value = trimBlanks(rs->field(0).text());
        // Null and blank values are not offered.
        if (!value.isEmpty()) Combo1(level).AddItem(value);
    }
    CloseRs(rs);
}

void PersonSearch::Search() {
    setMousePointer(vb::kPointerArrowHourglass);
    for (int i = 0; i < kNameLevels; ++i) Combo1(i).setHeight(kComboClosed);
    const bool contains = Check1->Value() != 0;
    // With Check1 set, "Иван" becomes "%Иван%" and also finds it inside a longer value; without
    // it, "Иван%" finds only values that begin so. An empty box gives "%%" or "%", which any value
    // except Null satisfies.
    const auto pattern = [contains](const QString& x) {
        return contains ? QStringLiteral("%") + x + QStringLiteral("%") : x + QStringLiteral("%");
    };
    // A person without a patronymic is found by a search that leaves it empty.
    QString sql = QStringLiteral("SELECT idReg, VidFl, Num FROM VxodFl WHERE FamFl LIKE ? AND NameFl LIKE ? AND ");
    // Null LIKE "%" is not true in SQL, so without the second condition an empty patronymic box
    // would drop exactly the rows that have none. Once something is typed, Null rows are rightly
    // left out.
    sql += Text2(kPatronymicSearch).Text().isEmpty() ? QStringLiteral("(OtchFl LIKE ? OR OtchFl IS NULL)")
                                                     : QStringLiteral("OtchFl LIKE ?");
    QVariantList params{pattern(Text2(kSurnameSearch).Text()), pattern(Text2(kNameSearch).Text()),
                        pattern(Text2(kPatronymicSearch).Text())};
    // The condition is added only for a filled box, because an INN LIKE "%" would drop the persons
    // whose INN is Null. Its value is appended last, as its mark stands last in the statement.
    if (!Text2(kInnSearch).Text().isEmpty()) {
        sql += QStringLiteral(" AND INN LIKE ?");
        params << pattern(Text2(kInnSearch).Text());
    }
    sql += QStringLiteral(" ORDER BY FamFl COLLATE RU, NameFl COLLATE RU, OtchFl COLLATE RU");
    FillVariants(sql, params);
    setMousePointer(vb::kPointerDefault);
}

// Replaces the kept matches only when the query opens. If it fails, the matches of the previous
// search remain, and the display goes back to the first of them.
void PersonSearch::FillVariants(const QString& sql, const QVariantList& params) {
    PersonMatches& m = Matches();
    RsHandle rs;
    if (OpenRs(rs, sql, params)) {
        m.count = 0;
        m.list.assign(kListStep + 1, PersonKey{});
        for (; !rs->atEOF(); rs->MoveNext()) {
            ++m.count;
            // Grows before the write, so the index m.count is always inside the list. The first
            // size is 501; at the 500th match 500 >= 500 holds and the list becomes 1001 long, at
            // the 1000th it becomes 1501.
            if (m.count >= static_cast<long>(m.list.size()) - 1) m.list.resize(m.list.size() + kListStep);
            m.list[m.count] = {FieldLong(rs, QStringLiteral("idReg"), 0), FieldLong(rs, QStringLiteral("VidFl"), 0),
                               FieldLong(rs, QStringLiteral("Num"), 0)};
        }
        CloseRs(rs);
    }
    // Position 0 makes ShowVariant start at the first match, or show empty boxes if there is none.
    m.position = 0;
    ShowVariant();
}

void PersonSearch::ClearFields() {
    for (int i = kSurname; i <= kForeignAddress; ++i) Text1(i).setText(QString());
    Text3(kTotal).setText(QStringLiteral("0"));
    Text3(kCurrent).setText(QString());
}

// Works in two passes: the row is copied with its codes as they are stored, then the codes in the
// boxes are looked up and overwritten with names. Each failed query ends the work and leaves the
// remaining codes on display.
void PersonSearch::ShowVariant() {
    PersonMatches& m = Matches();
    if (m.count == 0) {
        ClearFields();
        return;
    }
    // Matches start at 1. With no matches the position stays 0, which is how Choose knows there is
    // nothing to take.
    if (m.position == 0) m.position = 1;
    Text3(kTotal).setText(QString::number(m.count));
    Text3(kCurrent).setText(QString::number(m.position));
    RsHandle rs;
    if (!OpenRs(rs, kRowByKey, keyParams(m.list[m.position]))) return;
    if (rs->atEOF()) {
        CloseRs(rs);
        // The row is gone: nothing of another match stays on display.
        for (int i = kSurname; i <= kForeignAddress; ++i) Text1(i).setText(QString());
        ShowPlain(QStringLiteral("Физ. лицо ") + QString::number(m.position) +
                  QStringLiteral(" в таблице VxodFL не найдено"));
        return;
    }
    RsToText(&Text1, *rs, kShownRow.positionList(), kShownRow.fieldList());
    CloseRs(rs);
    // Set as soon as the row is on display; a lookup of names that fails later does not stop the
    // match from being chosen.
    shownHere_ = true;

    // The names of the address's levels; all five empty when one level is missing.
    QVariantList ids;
    // The ids are taken from the boxes the row was just copied into, so this must come before the
    // names overwrite them. The loop from kRegion to kStreet gives the same order as the marks in
    // the query.
    for (int i = kRegion; i <= kStreet; ++i) ids << qlonglong(Val(Text1(i).Text()));
    // The five tables are not joined to each other; each is cut to one id. The result has a row
    // only when every id is found, so one missing district leaves no row at all.
    if (!OpenRs(rs, QStringLiteral("SELECT rg.NAME AS region, ds.NAME AS raion, ct.NAME AS gorod, cn.NAME AS nasp,"
                                   " st.NAME AS street FROM rg, ds, ct, cn, st WHERE rg.IDR = ? AND ds.IDD = ?"
                                   " AND ct.IDC = ? AND cn.IDN = ? AND st.IDS = ?"),
                ids))
        return;
    if (rs->atEOF()) {
        for (int i = kRegion; i <= kStreet; ++i) Text1(i).setText(QString());
    } else {
        RsToText(&Text1, *rs, kAddressNames.positionList(), kAddressNames.fieldList());
    }
    CloseRs(rs);
    // An empty code needs no lookup. If the query for the document kind fails, the country is not
    // looked up either and keeps its code.
    if (!Text1(kDocKind).Text().isEmpty() &&
        !nameInto(Text1(kDocKind), QStringLiteral("SELECT Name FROM SpDUL WHERE id = ?"), Text1(kDocKind).Text()))
        return;
    if (!Text1(kCountry).Text().isEmpty())
        nameInto(Text1(kCountry), QStringLiteral("SELECT Name FROM OKSM WHERE Id = ?"), Text1(kCountry).Text());
}

void PersonSearch::page(bool up) {
    setMousePointer(vb::kPointerArrowHourglass);
    PersonMatches& m = Matches();
    // The ends do not wrap: with 3 matches, up does nothing at 3 and down nothing at 1. In a new
    // window the arrows go on from the position kept before, so from 2 the first press up shows
    // match 3.
    const bool moves = m.count > 0 && (up ? m.position < m.count : m.position > 1);
    if (moves) {
        m.position += up ? 1 : -1;
        Text3(kCurrent).setText(QString::number(m.position));
        ShowVariant();
    }
    setMousePointer(vb::kPointerDefault);
}

void PersonSearch::NextVariant() { page(true); }
void PersonSearch::PreviousVariant() { page(false); }

void PersonSearch::Choose() {
    PersonMatches& m = Matches();
    // Only a match shown in this showing can be chosen.
    if (m.position == 0 || !shownHere_) return;
    // Only the key is handed over, and it must be stored before the window closes, because
    // SearchFL reads it as soon as the modal run returns.
    m.chosen = m.list[m.position];
    Unload();
}

void PersonSearch::SearchFL(vb::ControlArray<vb::TextBox>& Txt, const QString& TxtNums, const QString& RsFields,
                            const QString&) {
    {
        // The caller's own window becomes the parent, found through the first of its boxes; the
        // active window serves when that box does not exist. The inner block destroys the search
        // window before the caller's boxes are filled.
        vb::Control* any = Txt.item(Txt.LBound());
        PersonSearch window(any ? any->widget()->window() : QApplication::activeWindow());
        seams::runModal(&window);
    }
    // The constructor reset this key, so it is set only if Choose ran in the window just closed.
    // An IdReg of 0 therefore means nothing was chosen, and the caller's boxes stay as they were.
    const PersonKey chosen = Matches().chosen;
    if (chosen.IdReg == 0) return;
    RsHandle rs;
    if (!OpenRs(rs, kRowByKey, keyParams(chosen))) {
        ShowPlain(QStringLiteral("Ошибка загрузки данных о физ. лице!"));
        return;
    }
    // The row is read anew because the matches hold keys alone, and the caller may ask for columns
    // the window does not display. If the row has since disappeared, the boxes are left unchanged
    // without a message.
    if (!rs->atEOF()) RsToText(&Txt, *rs, TxtNums, RsFields);
    CloseRs(rs);
}

}  // namespace tolva
