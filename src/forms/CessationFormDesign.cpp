// The design of the joined-entity cessation and liquidation commission form: its
// controls row by row, and the lists, checks and step orders the form engine runs.
#include "forms/CessationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kNumberLeft = 6480;
constexpr int kButtonLeft = 10860, kButtonWidth = 1620;
constexpr int kWideCaption = 12360;
// The entry rows: the button at the left, its caption beside it.
constexpr int kEntryCaptionLeft = 1860, kEntryCaptionWidth = 10620;

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kWideCaption) {
    return designrows::label(index, row, caption, left, width);
}

vb::ControlDef lookup(int index, int row, const char* caption, int tab, int left = kButtonLeft,
                      int width = kButtonWidth) {
    return designrows::button("Command1", index, row, left, width, caption, tab);
}

vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, 120, kButtonWidth, tab);
}

vb::ControlDef line(int index, int row) { return designrows::rule(index, row, kWidth); }

std::vector<vb::ControlDef> controls() {
    using F = CessationForm;
    std::vector<vb::ControlDef> d;
    d.push_back(line(0, 0));
    // The registering authority.
    designrows::authorityRow(d, "Command1", F::kRegOrg);
    d.push_back(line(1, 1));
    // 1: the entity in the register.
    d.push_back(label(2, 1, "1. Сведения о юридическом лице в Едином государственном реестре юридических лиц "));
    d.push_back(label(3, 2, "1.1. Организационно-правовая форма", 120, 3960));
    d.push_back(designrows::combo(0, 2, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(3, 2));
    d.push_back(designrows::clickable(label(4, 3, "1.2.  Полное наименование c ОПФ", 120, 3960)));
    d.push_back(box(4, 3, kInputLeft, kInputWidth, 2, 1020, 2));
    d.push_back(label(5, 5, "1.3.  Основной государственный регистрационный номер (ОГРН)", 120, 6300));
    d.push_back(box(5, 5, kNumberLeft, 2400, 3, 13));
    d.push_back(lookup(F::kSearchByOgrn, 5, "Поиск ЮЛ >>", 4));
    d.push_back(label(6, 6, "1.4.  Дата регистрации", 120, 6300));
    d.push_back(designrows::picker(0, 6, kNumberLeft, 5));
    d.push_back(hidden(6, 6));
    // 2.3: the authority of the first record, kept in the design and removed for every kind.
    d.push_back(label(15, 7, "2.3. Наименование регистрирующего органа", 120, 4560));
    d.push_back(shown(11, 7, 4740, 6000));
    d.push_back(lookup(F::kFirstRecordRegOrg, 7, "Выбор >>", 6));
    d.push_back(hidden(12, 7));
    d.push_back(label(7, 8, "1.5. ИНН/КПП", 120, 3960));
    d.push_back(box(7, 8, kInputLeft, 1800, 7, 10));
    d.push_back(box(8, 8, 6240, 1500, 8, 9));
    d.push_back(lookup(F::kSearchByInn, 8, "Поиск ЮЛ >>", 9));
    d.push_back(line(2, 9));
    // The entry rows.
    d.push_back(entry(F::kAddress, 9, 10));
    d.push_back(label(8, 9, "2. Адрес (место нахождения) юридического лица ", kEntryCaptionLeft, kEntryCaptionWidth));
    d.push_back(entry(F::kApplicant, 10, 11));
    d.push_back(label(9, 10, "3. Сведения о заявителе ", kEntryCaptionLeft, kEntryCaptionWidth));
    d.push_back(entry(F::kJoinedTo, 11, 12));
    d.push_back(label(10, 11, "4. Сведения о юридическом лице, к которому осуществляется присоединение ",
                      kEntryCaptionLeft, kEntryCaptionWidth));
    d.push_back(entry(F::kDocuments, 12, 13));
    d.push_back(label(11, 12, "6.  Представлены документы", kEntryCaptionLeft, 3000));
    d.push_back(label(12, 12, "Количество", 4920, 1140));
    d.push_back(box(9, 12, 6120, 960, 14, 6));
    d.push_back(label(13, 12, ",   введено", 7140, 1140));
    d.push_back(shown(10, 12, 8340, 960));
    d.push_back(entry(F::kCommissionHead, 13, 15));
    d.push_back(label(14, 13, "3.  Сведения о руководителе ликвидационной комиссии, конкурсном управляющем",
                      kEntryCaptionLeft, kEntryCaptionWidth));
    return d;
}

FormDesign design() {
    using F = CessationForm;
    FormDesign f;
    f.windowName = "vx_P16003";
    f.clientWidth = kWidth;
    f.clientHeight = Row(13) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "Command", "Label1"};
    f.dropAfterLayout = 1;
    f.saveMenu = "Command2";
    f.checkMenu = "Check_Fields";
    f.exitCaption = "     Выход     ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_P16003.LoadFromBase]: ";
    f.saveTag = "[vx_P16003.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.logFailedStep = true;
    f.hasFormVersion = true;

    f.combos = {{0, 3, ComboList::Opf}};
    f.zeroBoxes = "3";
    f.pickers = {{0, 6}};
    f.tables = {{.table = "GSob",
                 .write = {{1, {"IdRegOrg"}},
                           {3, {"IdOpf"}},
                           {4, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {5, {"OsnRegNum"}},
                           {6, {"DtReg"}},
                           {7, {"INN"}},
                           {8, {"KPP"}}},
                 .writePositions = "1|3|4|4|4|4|-|8",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    f.countPairs = {{9, 10, 100055, 11}};
    f.markedButtons = {{F::kAddress, 100042},
                       {F::kApplicant, 100061},
                       {F::kJoinedTo, 100069},
                       {F::kDocuments, 100055},
                       {F::kCommissionHead, 100048}};
    f.sectionFlags = {{F::kAddress, 1}};
    f.digitsOnly = "5|-|9|-6";
    f.incompleteBoxes = "5|7|8";
    f.authorities = {{.idBox = 1, .nameBox = 0, .codeBox = 2}};
    f.fullNameBox = 4;
    f.fullNameLabel = 4;
    f.opfCombo = 0;
    f.searchGuardBox = 5;

    using L = LookupTarget;
    const char* found = "5|7|8|4|3|6|*";
    f.lookupButtons = {
        {.button = F::kRegOrg, .target = L::RegOrg, .positions = "0|1|2"},
        // Not found: the search says so itself.
        {.button = F::kSearchByOgrn, .target = L::SearchUL, .positions = found, .ogrnBox = 5, .refreshAfter = true,
         .lengthBox = 5},
        {.button = F::kFirstRecordRegOrg, .target = L::RegOrg, .positions = "11|12|*"},
        {.button = F::kSearchByInn, .target = L::SearchUL, .positions = found, .innBox = 7, .kppBox = 8,
         .refreshAfter = true, .lengthBox = 7},
    };
    using T = EntryTarget;
    f.entryButtons = {
        {.button = F::kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = F::kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = F::kJoinedTo, .target = T::Pril1, .fixedMax = 1, .VidForm = 3, .HideHist = true},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = 10, .maxBox = 9},
        {.button = F::kCommissionHead, .target = T::Pril4, .fixedMax = 1, .VidForm = 0},
    };

    const Kinds commission = {OneKind(100011)};
    const Kinds joined = {OneKind(100012), OneKind(100021), OneKind(100027)};
    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false, int offset = 0) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .offset = offset, .includeBottom = includeBottom};
    };
    f.layout = {
        band({}, {"Command", F::kAddress}, {"Command", F::kApplicant}),
        band(commission, {"Text1", 11}, {"Text1", 11}, true, 30),
        band(commission, {"Command", F::kJoinedTo}, {"Command", F::kDocuments}),
        // The documents row and the commission row exchange places; the count boxes
        // follow the documents button.
        {.op = LayoutOp::Swap,
         .kinds = commission,
         .controls = {{"Command", F::kDocuments}, {"Command", F::kCommissionHead}, {"Label1", 11}, {"Label1", 14}}},
        {.op = LayoutOp::AlignTops,
         .kinds = commission,
         .top = {"Command", F::kDocuments},
         .controls = {{"Label1", 12}, {"Label1", 13}, {"Text1", 9}, {"Text1", 10}}},
        band(joined, {"Command", F::kCommissionHead}, {"Command", F::kCommissionHead}, true),
        band(joined, {"Text1", 11}, {"Text1", 11}, true, 30),
    };

    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Ogrn, .box = 5, .label = 5},
        {.op = CheckOp::Date, .box = 0, .label = 6},
        {.op = CheckOp::Inn10, .box = 7, .label = 7},
        {.op = CheckOp::Kpp, .box = 8, .label = 7},
        {.op = CheckOp::Texts, .boxes = "9", .labels = "11", .required = false},
    };
    // The head of the commission is not asked for.
    f.preSaveCheck = {
        {.op = CheckOp::Text, .box = 4, .label = 4},
        {.op = CheckOp::Date, .box = 0, .label = 6},
        {.op = CheckOp::Sections, .pairs = {F::kAddress, 8, F::kApplicant, 9, F::kJoinedTo, 10, F::kDocuments, 11}},
        {.op = CheckOp::CountPairs, .boxes = "9|10", .labels = "11"},
    };

    f.start = {{StartOp::BuildEditable}, {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::FillCombos},    {StartOp::Caption},      {StartOp::ClearForm},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm},  {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& CessationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
