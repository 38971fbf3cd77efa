// The design of the association charter change form: its controls row by row, and
// the lists, checks and step orders the form engine runs.
#include "forms/AssociationChangeForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using F = AssociationChangeForm;

using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kFullWidth = 12360;
constexpr int kIdLeft = 6840;
constexpr int kButtonWidth = 1500;
// The section rows: entry button, check box, caption, "Количество", declared,
// ", введено", entered.
constexpr int kCheckLeft = 1740, kSectionLeft = 2100, kSectionWidth = 3000;
constexpr int kCountLabelLeft = 5160, kCountLabelWidth = 1200;
constexpr designrows::CountColumns kCounts{.declaredLeft = 6420, .countWidth = 720, .enteredLabelLeft = 7200,
                                           .enteredLabelWidth = 1440, .enteredLeft = 8700,
                                           .entered = ",       введено"};

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = 3960, bool bold = false,
                     int rows = 1) {
    return designrows::label(index, row, caption, left, width, bold, rows);
}

vb::ControlDef box(int index, int row, int tab, int maxLength, int left, int width, int rows = 1) {
    return designrows::box(index, row, left, width, tab, maxLength, rows);
}

vb::ControlDef lookup(int index, int row, int left, const char* caption, int tab) {
    return designrows::button("Command1", index, row, left, kButtonWidth, caption, tab);
}

vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, designrows::kLeftEntryLeft, designrows::kEntryWidth, tab);
}

vb::ControlDef flag(int index, int row, int tab) { return designrows::check("Check1", index, row, kCheckLeft, 300, tab); }

// "Количество", the declared box, ", введено" and the entered box of a row.
void counts(std::vector<vb::ControlDef>& d, int row, int countLabel, const char* caption, int declared,
            int maxLength, int tab, int captionLeft = kCountLabelLeft, int captionWidth = kCountLabelWidth) {
    d.push_back(label(countLabel, row, caption, captionLeft, captionWidth, countLabel == 13 || countLabel == 15));
    designrows::countPair(d, kCounts, row, declared, countLabel + 1, tab, maxLength);
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(1, kWidth));
    // 1: the name.
    d.push_back(label(0, 0, "1. Наименование объединения", 120, kFullWidth));
    d.push_back(label(1, 1, "1.1 Организационно - правовая форма"));
    d.push_back(designrows::combo(0, 1, kInputLeft, kInputWidth, 0));
    d.push_back(hidden(0, 1));
    d.push_back(designrows::clickable(label(2, 2, "1.2  Полное наименование c ОПФ")));
    d.push_back(box(1, 2, 1, 1020, kInputLeft, kInputWidth, 2));
    // 2: the first register record.
    d.push_back(label(3, 4,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)",
                      120, kFullWidth));
    d.push_back(label(4, 5, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6600));
    d.push_back(box(2, 5, 2, 13, kIdLeft, 2100));
    d.push_back(lookup(F::kSearchByOgrn, 5, 9060, "Поиск ЮЛ >>", 3));
    d.push_back(label(5, 6, "2.2  Дата регистрации", 120, 6600));
    d.push_back(designrows::picker(0, 6, kIdLeft, 4));
    d.push_back(hidden(3, 6));
    d.push_back(label(6, 7, "2.3  Наименование регистрирующего органа", 120, 6600));
    d.push_back(hidden(5, 7));
    d.push_back(lookup(F::kRegOrg, 7, kIdLeft, "Выбор >>", 5));
    d.push_back(shown(4, 8, 120, kFullWidth));
    // 3: INN and KPP.
    d.push_back(label(7, 9, "3.  ИНН/КПП", 120, 3960, true));
    d.push_back(box(6, 9, 6, 10, kInputLeft, 1800));
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6000, .top = Row(9) + kH, .width = 180,
                 .height = -kH});
    d.push_back(box(7, 9, 7, 9, 6240, 1500));
    d.push_back(lookup(F::kSearchByInn, 9, 8460, "Поиск ЮЛ >>", 8));
    // 4.1: the sections the changes also concern.
    d.push_back(label(8, 10, "4.1 Изменения вносятся также:", 120, kFullWidth));
    d.push_back(entry(F::kNames, 11, 9));
    d.push_back(flag(F::kNameFlag, 11, 10));
    d.push_back(label(23, 11, "4.1.1. Наименование", kSectionLeft, kSectionWidth));
    d.push_back(entry(F::kLocation, 12, 11));
    d.push_back(flag(F::kAddressFlag, 12, 12));
    d.push_back(label(24, 12, "4.1.2 Местонахождение", kSectionLeft, kSectionWidth));
    d.push_back(entry(F::kManager, 13, 13));
    d.push_back(flag(F::kOfficialsFlag, 13, 14));
    d.push_back(label(25, 13, "4.1.3. Руководитель", kSectionLeft, kSectionWidth));
    counts(d, 13, 9, "Количество", 8, 49, 15);
    d.push_back(entry(F::kBranches, 14, 16));
    d.push_back(flag(F::kBranchesFlag, 14, 17));
    d.push_back(label(26, 14, "4.1.4. Филиалы", kSectionLeft, kSectionWidth));
    counts(d, 14, 17, "Количество", 16, 49, 18);
    d.push_back(entry(F::kOffices, 15, 19));
    d.push_back(flag(F::kOfficesFlag, 15, 20));
    d.push_back(label(27, 15, "4.1.5. Представительства", kSectionLeft, kSectionWidth));
    counts(d, 15, 19, "Количество", 18, 0, 21);
    d.push_back(entry(F::kActivities, 16, 22));
    d.push_back(flag(F::kActivitiesFlag, 16, 23));
    d.push_back(label(28, 16, "4.1.6. Виды деятельности", kSectionLeft, kSectionWidth));
    counts(d, 16, 21, "Количество", 20, 0, 24);
    // The flags of the sections this form does not have: kept hidden, stored as 0.
    for (int i : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        d.push_back({.kind = Kind::CheckBox, .name = "Check1", .index = i, .left = 0, .top = Row(10), .width = 300,
                     .height = kH, .visible = false});
    // 4.2: the congress; the aims; the applicants and the documents.
    d.push_back(label(11, 17,
                      "4.2   Дата проведения съезда (конференции, общего собрания), на котором внесены изменения и "
                      "дополнения",
                      120, 10440, false, 2));
    d.push_back(designrows::picker(1, 17, 10680, 25));
    d.push_back(hidden(10, 17));
    d.push_back(label(12, 19, "Цели объединения"));
    d.push_back(box(11, 19, 26, 1023, kInputLeft, kInputWidth, 2));
    d.push_back(entry(F::kApplicants, 21, 27));
    counts(d, 21, 13, "Количество заявителей", 12, 49, 28, 1740, 4560);
    d.push_back(entry(F::kDocuments, 22, 29));
    counts(d, 22, 15, "Количество документов ", 14, 0, 30, 1740, 4560);
    return d;
}

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_PO_2";
    f.clientWidth = kWidth;
    f.clientHeight = Row(22) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "command2", "Check1"};
    f.saveMenu = "command2";
    f.checkMenu = "check";
    f.exitMenu = "exit";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_PO_2.LoadFromBase]: ";
    f.saveTag = "[vx_PO_2.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    f.combos = {{0, 0, ComboList::Opf}};
    f.zeroBoxes = "0|5";
    f.pickers = {{0, 3}, {1, 10}};
    f.tables = {
        {.table = "GSob",
         .write = {{0, {"IdOpf"}},
                   {1, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {2, {"OsnRegNum"}},
                   {3, {"DtReg"}},
                   {5, {"IdRegOrg"}},
                   {6, {"INN"}},
                   {7, {"KPP"}}},
         .writePositions = "0|1|1|1|1|-|7|-4",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode()},
        {.table = "VxodSved", .write = {{10, {"DtReg"}}, {11, {"RegNum"}}}, .writePositions = "10|11"},
    };
    f.countPairs = {{8, 9, 100048, 9},    {12, 13, 100061, 13}, {14, 15, 100055, 15},
                    {16, 17, 100080, 17}, {18, 19, 100081, 19}, {20, 21, 100090, 21}};
    const long marked[] = {300001, 100042, 100048, 100061, 100055, 100080, 100081, 100090};
    for (int i = 0; i < 8; ++i) f.markedButtons.push_back({i, marked[i]});
    f.digitsOnly = "2|6|7|8|12|14|16|18|20";
    f.authorities = {{.idBox = 5, .nameBox = 4}};
    f.fullNameBox = 1;
    f.fullNameLabel = 2;
    f.opfCombo = 0;
    f.searchGuardBox = 2;
    f.currentOgrnBox = 2;
    f.flagArray = "Check1";
    const auto row = [](int button, int declared, int countLabel) {
        return std::vector<ControlRef>{{"Command", button},
                                       {"Text1", declared},
                                       {"Text1", declared + 1},
                                       {"Label1", countLabel},
                                       {"Label1", countLabel + 1}};
    };
    f.flagSections = {{F::kNameFlag, {{"Command", F::kNames}}},
                  {F::kAddressFlag, {{"Command", F::kLocation}}},
                  {F::kOfficialsFlag, row(F::kManager, 8, 9)},
                  {F::kBranchesFlag, row(F::kBranches, 16, 17)},
                  {F::kOfficesFlag, row(F::kOffices, 18, 19)},
                  {F::kActivitiesFlag, row(F::kActivities, 20, 21)}};

    const char* found = "2|6|7|1|0|3|5";
    f.lookupButtons = {
        {.button = F::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = found, .ogrnBox = 2,
         .refreshAfter = true, .lengthBox = 2},
        {.button = F::kSearchByInn, .target = LookupTarget::SearchUL, .positions = found, .innBox = 6, .kppBox = 7,
         .refreshAfter = true, .lengthBox = 6},
        {.button = F::kRegOrg, .target = LookupTarget::RegOrg, .positions = "4|5|*"},
    };
    using T = EntryTarget;
    f.entryButtons = {
        {.button = F::kNames, .target = T::Name, .VidForm = 2},
        {.button = F::kLocation, .target = T::Mesto, .VidForm = 1, .GSobWrite = false},
        {.button = F::kManager, .target = T::Pril4, .txtBox = 9, .maxBox = 8, .VidForm = 0},
        {.button = F::kApplicants, .target = T::Pril4, .txtBox = 13, .maxBox = 12, .VidForm = 1},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = 15, .maxBox = 14},
        {.button = F::kBranches, .target = T::PrilFil, .txtBox = 17, .maxBox = 16, .VidForm = 0},
        {.button = F::kOffices, .target = T::PrilFil, .txtBox = 19, .maxBox = 18, .VidForm = 1},
        {.button = F::kActivities, .target = T::PrilOKVED, .txtBox = 21, .maxBox = 20},
    };

    f.inputCheck = {
        {.op = CheckOp::Combo, .box = 0, .label = 1},
        {.op = CheckOp::Date, .box = 0, .label = 5},
        {.op = CheckOp::Ogrn, .box = 2, .label = 4},
        {.op = CheckOp::Inn10, .box = 6, .label = 7},
        {.op = CheckOp::Kpp, .box = 7, .label = 7},
        {.op = CheckOp::Date, .box = 1, .label = 11},
        {.op = CheckOp::Texts, .boxes = "1|4|8|11|12", .labels = "2|6|9|12|13"},
    };
    const auto section = [](int check, int button, int label) {
        return CheckStep{.op = CheckOp::SectionFilled, .pairs = {button}, .label = label, .flag = check};
    };
    f.preSaveCheck = {
        section(F::kNameFlag, F::kNames, 23),
        section(F::kAddressFlag, F::kLocation, 24),
        section(F::kOfficialsFlag, F::kManager, 25),
        section(F::kBranchesFlag, F::kBranches, 26),
        section(F::kOfficesFlag, F::kOffices, 27),
        section(F::kActivitiesFlag, F::kActivities, 28),
        section(-1, F::kApplicants, 13),
        section(-1, F::kDocuments, 15),
        {.op = CheckOp::Opf, .box = 0, .label = 1},
        {.op = CheckOp::ValidOgrn, .box = 2},
        {.op = CheckOp::CountPairs, .boxes = "8|-|21|-10|-11", .labels = "9|13|15|17|19|21"},
        {.op = CheckOp::Activities, .box = 2, .flag = F::kActivitiesFlag},
    };

    f.start = {{StartOp::BuildEditable},
               {StartOp::FillCombos},
               {StartOp::Hook, Hook(&AssociationChangeForm::SetKindCaption)},
               {StartOp::ClearForm},
               {StartOp::LoadFromBase},
               {StartOp::RefreshForm},
               {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::CheckRead}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos}, {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::ShowSections}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::CheckWrite}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

const FormDesign& AssociationChangeFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
