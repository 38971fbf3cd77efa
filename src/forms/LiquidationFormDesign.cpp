// The design of the liquidation form: its controls row by row, and the lists, checks
// and step orders the form engine runs.
#include "forms/LiquidationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kNumberLeft = 6420;  // the boxes of section 2
constexpr int kButtonLeft = 10860, kButtonWidth = 1620;
constexpr int kWideCaption = 12360;
// The entry rows: button, caption, declared box, ", введено", entered box.
constexpr int kEntryLeft = 120, kEntryCaptionLeft = 1860, kEntryCaptionWidth = 3000;
constexpr designrows::CountColumns kCounts{.declaredLeft = 4980, .countWidth = 720, .enteredLabelLeft = 5760,
                                       .enteredLabelWidth = 1440, .enteredLeft = 7260,
                                       .entered = ",       введено"};
// The way of liquidation: its options share the row, their captions wrap.
constexpr int kOptionsLeft = 2400;
constexpr int kOptionRows = 3;

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kWideCaption) {
    return designrows::label(index, row, caption, left, width);
}

vb::ControlDef lookup(int index, int row, const char* caption, int tab, int left = kButtonLeft,
                      int width = kButtonWidth) {
    return designrows::button("Command1", index, row, left, width, caption, tab);
}

vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, kEntryLeft, kButtonWidth, tab);
}

vb::ControlDef line(int index, int row) { return designrows::rule(index, row, kWidth); }

// An entry row with its count pair.
void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption,
              int declared, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kEntryCaptionLeft, kEntryCaptionWidth));
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, 5);
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The separator along the top edge.
    d.push_back(line(1, 0));
    // The registering authority.
    designrows::authorityRow(d, "Command1", LiquidationForm::kRegOrg);
    // 1: the legal form and the full name.
    d.push_back(label(2, 1, "1. Наименование юридического лица"));
    d.push_back(label(3, 2, "1.1 Организационно - правовая форма", 120, 3960));
    d.push_back(designrows::combo(0, 2, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(3, 2));
    d.push_back(designrows::clickable(label(4, 3, "1.2  Полное наименование c ОПФ", 120, 3960)));
    d.push_back(box(4, 3, kInputLeft, kInputWidth, 2, 1020, 2));
    // 2: the first record of the entity in the register.
    d.push_back(label(5, 5,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)"));
    d.push_back(label(6, 6, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6240));
    d.push_back(box(5, 6, kNumberLeft, 2400, 3, 13));
    d.push_back(lookup(LiquidationForm::kSearchByOgrn, 6, "Поиск ЮЛ >>", 4));
    d.push_back(label(7, 7, "2.2  Дата регистрации", 120, 6240));
    d.push_back(designrows::picker(0, 7, kNumberLeft, 5));
    d.push_back(hidden(6, 7));
    d.push_back(label(8, 8, "2.3  Наименование регистрирующего органа", 120, 4560));
    d.push_back(shown(7, 8, 4740, 6000));
    d.push_back(hidden(8, 8));
    d.push_back(lookup(LiquidationForm::kFirstRecordRegOrg, 8, "Выбор >>", 6));
    // 3: INN and KPP, the slash between them.
    d.push_back(label(9, 9, "3.  ИНН/КПП", 120, 3960));
    d.push_back(box(9, 9, kInputLeft, 1800, 7, 10));
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6060, .top = Row(9) + 30, .width = 30,
                 .height = kH - 60});
    d.push_back(box(10, 9, 6240, 1500, 8, 9));
    d.push_back(lookup(LiquidationForm::kSearchByInn, 9, "Поиск ЮЛ >>", 9));
    // 4: the way of liquidation.
    d.push_back(label(10, 10, "4. Способ ликвидации", 120, kOptionsLeft - 180));
    for (int i = 0; i < 2; ++i)
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = kOptionsLeft + i * 5000,
                     .top = Row(10), .width = 4800, .height = kOptionRows * 375 - 60, .tabIndex = 10 + i,
                     .multiLine = true});
    // 4: the federal-law row, kept in the design and removed for every kind.
    d.push_back(label(11, 13, "4. В соответствии со статьей ", 120, 2700));
    d.push_back(box(11, 13, 2880, 1200, 12));
    d.push_back(box(12, 13, 4200, 8280, 13));
    d.push_back(label(12, 14, "(наименование и реквизиты федерального закона)", 4200, 8280));
    d.push_back(label(13, 15,
                      "изменения, внесённые в учредительные документы, приобретают силу для третьих лиц с момента "
                      "уведомления регистрирующего органа"));
    // The applicant, the documents submitted and the officials.
    d.push_back(entry(LiquidationForm::kApplicant, 16, 14));
    d.push_back(label(14, 16, "Сведения о заявителе ", kEntryCaptionLeft, 6000));
    countRow(d, 17, LiquidationForm::kDocuments, 15, "Количество документов", 13, 15);
    countRow(d, 18, LiquidationForm::kOfficials, 17, "Количество должностных лиц", 15, 17);
    return d;
}

const Kinds kAssociations = {{200000, 299999}};
const Kinds kXx018 = {OneKind(100018), OneKind(200018), OneKind(210018)};
const Kinds kXx019 = {OneKind(100019), OneKind(200019), OneKind(210019)};
const Kinds kInterimAndLiquidated = {OneKind(100013), OneKind(100018), OneKind(100019)};

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_P15001";
    f.clientWidth = kWidth;
    f.clientHeight = Row(18) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "Option1", "Label1", "Command"};
    f.dropAfterLayout = 3;
    f.saveMenu = "command2";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.startTag = "[P15001.ShowP15001]: ";
    f.loadTag = "[P15001.LoadFromBase]: ";
    f.saveTag = "[P15001.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.logFailedStep = true;
    f.hasFormVersion = true;
    f.preSaveBoxesOnly = true;

    f.combos = {{0, 3, ComboList::Opf}};
    f.zeroBoxes = "1|3|8";
    f.pickers = {{0, 6}};
    f.tables = {{.table = "GSob",
                 .write = {{1, {"IdRegOrg"}},
                           {3, {"IdOpf"}},
                           {4, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {5, {"OsnRegNum"}},
                           {6, {"DtReg"}},
                           {8, {"IdRegOrg1"}},
                           {9, {"INN"}},
                           {10, {"KPP"}}},
                 .writePositions = "1|3|4|4|4|4|-|10|-7",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    f.countPairs = {{13, 14, 100055, 15}, {15, 16, 100048, 17}};
    f.markedButtons = {{LiquidationForm::kApplicant, 100061},
                       {LiquidationForm::kDocuments, 100055},
                       {LiquidationForm::kOfficials, 100048}};
    f.sectionFlags = {{LiquidationForm::kOfficials, 4}};
    f.digitsOnly = "5|9|10|13";
    f.authorities = {{.idBox = 1, .nameBox = 0, .codeBox = 2}, {.idBox = 8, .nameBox = 7}};
    f.comboDependencies = {{0, 4}};
    f.fullNameBox = 4;
    f.fullNameLabel = 4;
    f.opfCombo = 0;
    f.searchGuardBox = 5;

    using L = LookupTarget;
    const char* found = "5|9|10|4|3|6|8";
    f.lookupButtons = {
        {.button = LiquidationForm::kRegOrg, .target = L::RegOrg, .positions = "0|1|2"},
        {.button = LiquidationForm::kSearchByOgrn, .target = L::SearchUL, .positions = found, .ogrnBox = 5,
         .refreshAfter = true, .lengthBox = 5},
        {.button = LiquidationForm::kFirstRecordRegOrg, .target = L::RegOrg, .positions = "7|8|*"},
        {.button = LiquidationForm::kSearchByInn, .target = L::SearchUL, .positions = found, .innBox = 9,
         .kppBox = 10, .refreshAfter = true, .lengthBox = 9},
    };
    using T = EntryTarget;
    f.entryButtons = {
        {.button = LiquidationForm::kApplicant, .target = T::Pril4, .fixedMax = -1, .VidForm = 2},
        {.button = LiquidationForm::kDocuments, .target = T::PrilDoc, .txtBox = 14, .maxBox = 13},
        {.button = LiquidationForm::kOfficials, .target = T::Pril4, .txtBox = 16, .maxBox = 15, .VidForm = 0},
    };

    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false, int offset = 0) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .offset = offset, .includeBottom = includeBottom};
    };
    const auto options = [](Kinds kinds, const char* captions) {
        return LayoutStep{.op = LayoutOp::Options, .kinds = std::move(kinds), .captions = captions, .codes = "0|0"};
    };
    const auto fix = [](Kinds kinds, int option) {
        return LayoutStep{.op = LayoutOp::FixOption, .kinds = std::move(kinds), .option = option};
    };
    f.layout = {
        band({}, {"Text1", 11}, {"Label1", 14}),
        band(kAssociations, {"Label1", 0}, {"Label1", 2}),
        band({OneKind(200018), OneKind(200019), OneKind(210018), OneKind(210019)}, {"Text1", 16}, {"Text1", 16},
             true),
        options({OneKind(100018), OneKind(100019)},
                "По решению учредителей (участников) или органа юридического лица, уполномоченного на то "
                "учредительными документами|По решению суда"),
        options({OneKind(200018), OneKind(200019)},
                "По решению съезда (конференции или органа юридического лица, уполномоченного на это уставом "
                "объединения)|По решению суда"),
        options({OneKind(210018), OneKind(210019)},
                "По решению учредителей (органа юридического лица, уполномоченного на то уставом религиозной "
                "организации)|По решению суда"),
        fix(kXx018, 0),
        fix(kXx019, 1),
        band({OneKind(100018), OneKind(100019)}, {"Text1", 15}, {"Text1", 16}, true),
        band({{100010, 100013}, OneKind(100026), OneKind(200010), OneKind(200026), OneKind(210010), OneKind(210026)},
             {"Option1", 0}, {"Text1", 12}),
        band(kInterimAndLiquidated, {"Label1", 8}, {"Text1", 9}),
        band(kInterimAndLiquidated, {"Label1", 5}, {"Label1", 5}, true, 30),
    };

    f.inputCheck = {
        {.op = CheckOp::Date, .box = 0, .label = 7},
        {.op = CheckOp::Ogrn, .box = 5, .label = 6},
        {.op = CheckOp::Inn10, .box = 9, .label = 9},
        {.op = CheckOp::Kpp, .box = 10, .label = 9},
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Texts, .boxes = "0|4|7|11|12|13|15", .labels = "0|4|8|11|12|15|17"},
    };
    f.preSaveCheck = {
        // Only the authorities whose rows the kind shows.
        {.op = CheckOp::BelowWarning, .boxes = "1|8", .labels = "0|8", .atLeast = 1,
         .message = "Не выбран регистрирующий орган!"},
        {.op = CheckOp::NotEmpty, .box = 4, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::DateWarning, .box = 6, .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе", .button = LiquidationForm::kApplicant},
        {.op = CheckOp::Below, .box = 14, .atLeast = 1, .message = "Не введены сведения о представленных документах!"},
        {.op = CheckOp::CountPairs, .boxes = "13|-|16", .labels = "15|17"},
    };

    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},   {StartOp::Caption},
               {StartOp::Layout},        {StartOp::TrimEditable}, {StartOp::ClearForm},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm},  {StartOp::EnableControls},
               {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo},
                 {RefreshOp::Authorities}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& LiquidationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
