// The design of the liquidation form: its controls row by row, and the lists, checks
// and step orders the form engine runs.
#include "forms/LiquidationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using enum LiquidationForm::LookupButtonIndex;
using enum LiquidationForm::EntryButtonIndex;
using enum LiquidationForm::Box;
using enum LiquidationForm::Combo;
using enum LiquidationForm::Picker;
using enum LiquidationForm::Way;
using enum LiquidationForm::CaptionLabel;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

constexpr int kWidth = 12600;
// Inputs, buttons and full-width captions share one right edge: 4140 + 8340, 10860 + 1620 and 120
// + 12360 all give 12480, which leaves 120 before kWidth, as much as the left margin. A changed
// left needs its width changed too.
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kNumberLeft = 6420;  // the boxes of section 2
constexpr int kButtonLeft = 10860, kButtonWidth = 1620;
constexpr int kWideCaption = 12360;
// The entry rows: button, caption, declared box, ", введено", entered box.
constexpr int kEntryLeft = 120, kEntryCaptionLeft = 1860, kEntryCaptionWidth = 3000;
// Each part starts 60 after the one before it ends: the declared box runs from 4980 to 5700, the
// label from 5760 to 7200, and the entered box starts at 7260. Moving one part means moving those
// to its right.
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
    // The count pair takes the label index after captionLabel and the tab position after the
    // button's. For the documents row that is kDocumentsCaption + 1 and tab 16, so the officials
    // row can start at 17; both numbers have to stay free for the pair.
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, 5);
}

// Takes no kind: the full set of controls is made each time, and the layout steps in design() then
// work on bands of it, named by the controls at their ends. Moving a control to another row can
// therefore change what a band covers.
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The separator along the top edge.
    d.push_back(line(1, 0));
    // The registering authority.
    designrows::authorityRow(d, "Command1", kRegOrg);
    // 1: the legal form and the full name.
    d.push_back(label(kNameHeading, 1, "1. Наименование юридического лица"));
    d.push_back(label(kOpfCaption, 2, "1.1 Организационно - правовая форма", 120, 3960));
    d.push_back(designrows::combo(kOpfCombo, 2, kInputLeft, kInputWidth, 1));
    // The combo keeps its code in this hidden box. f.combos ties the two together, and the table
    // mapping writes this box, not the combo, to IdOpf.
    d.push_back(hidden(kOpfCode, 2));
    d.push_back(designrows::clickable(label(kFullNameCaption, 3, "1.2  Полное наименование c ОПФ", 120, 3960)));
    d.push_back(box(kFullName, 3, kInputLeft, kInputWidth, 2, 1020, 2));
    // 2: the first record of the entity in the register.
    d.push_back(label(kFirstRecordHeading, 5,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)"));
    d.push_back(label(kOgrnCaption, 6, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6240));
    d.push_back(box(kOgrn, 6, kNumberLeft, 2400, 3, 13));
    d.push_back(lookup(kSearchByOgrn, 6, "Поиск ЮЛ >>", 4));
    d.push_back(label(kRegDateCaption, 7, "2.2  Дата регистрации", 120, 6240));
    d.push_back(designrows::picker(kRegDatePicker, 7, kNumberLeft, 5));
    // The picker's date goes through this hidden box: f.pickers pairs them, DtReg is written from
    // here, and the check before saving reads it here, while the input check looks at the picker.
    d.push_back(hidden(kRegDate, 7));
    d.push_back(label(kFirstRecordRegOrgCaption, 8, "2.3  Наименование регистрирующего органа", 120, 4560));
    d.push_back(shown(kFirstRecordRegOrgName, 8, 4740, 6000));
    d.push_back(hidden(kFirstRecordRegOrgId, 8));
    d.push_back(lookup(kFirstRecordRegOrg, 8, "Выбор >>", 6));
    // 3: INN and KPP, the slash between them.
    d.push_back(label(kInnKppCaption, 9, "3.  ИНН/КПП", 120, 3960));
    d.push_back(box(kInn, 9, kInputLeft, 1800, 7, 10));
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6060, .top = Row(9) + 30, .width = 30,
                 .height = kH - 60});
    d.push_back(box(kKpp, 9, 6240, 1500, 8, 9));
    d.push_back(lookup(kSearchByInn, 9, "Поиск ЮЛ >>", 9));
    // 4: the way of liquidation.
    d.push_back(label(kWayCaption, 10, "4. Способ ликвидации", 120, kOptionsLeft - 180));
    // The index also gives the place and the tab position: 0 lands at 2400 with tab 10, 1 at 7400
    // with tab 11. The second button ends at 12200 and tab 12 belongs to the article box, so there
    // is no space for a third option.
    for (int i : {kByDecision, kByCourt})
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = kOptionsLeft + i * 5000,
                     .top = Row(10), .width = 4800, .height = kOptionRows * 375 - 60, .tabIndex = 10 + i,
                     .multiLine = true});
    // 4: the federal-law row, kept in the design and removed for every kind.
    d.push_back(label(kArticleCaption, 13, "4. В соответствии со статьей ", 120, 2700));
    d.push_back(box(kArticle, 13, 2880, 1200, 12));
    d.push_back(box(kLaw, 13, 4200, 8280, 13));
    d.push_back(label(kLawCaption, 14, "(наименование и реквизиты федерального закона)", 4200, 8280));
    d.push_back(label(kArticleNote, 15,
                      "изменения, внесённые в учредительные документы, приобретают силу для третьих лиц с момента "
                      "уведомления регистрирующего органа"));
    // The applicant, the documents submitted and the officials.
    d.push_back(entry(kApplicant, 16, 14));
    d.push_back(label(kApplicantCaption, 16, "Сведения о заявителе ", kEntryCaptionLeft, 6000));
    countRow(d, 17, kDocuments, kDocumentsCaption, "Количество документов", kDocumentsDeclared, 15);
    countRow(d, 18, kOfficials, kOfficialsCaption, "Количество должностных лиц", kOfficialsDeclared, 17);
    return d;
}

using namespace RegistrationKind;
// The kinds of the public associations and the religious organisations: every code from
// 200000 to 299999.
constexpr long kAssociationKindsFrom = 200000, kAssociationKindsTo = 299999;
// One range stands for all these kinds, the religious ones as well, so a new kind with a code
// inside it gets the steps of kAssociations without a change here.
const Kinds kAssociations = {{kAssociationKindsFrom, kAssociationKindsTo}};
const Kinds kXx018 = {OneKind(Liquidation), OneKind(AssociationLiquidation), OneKind(ReligiousLiquidation)};
const Kinds kXx019 = {OneKind(CourtLiquidation), OneKind(AssociationCourtLiquidation),
                      OneKind(ReligiousCourtLiquidation)};
const Kinds kInterimAndLiquidated = {OneKind(InterimBalance), OneKind(Liquidation), OneKind(CourtLiquidation)};

// Fills in the data the form engine works from. Boxes are named in two ways: by enumerator, and by
// literal index in strings such as "5|9|10|13". The compiler does not connect the two, so
// renumbering a box means going through these strings as well; the same goes for the labels.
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

    f.combos = {{kOpfCombo, kOpfCode, ComboList::Opf}};
    f.zeroBoxes = "1|3|8";
    f.pickers = {{kRegDatePicker, kRegDate}};
    // An entry gives a box and the columns its value goes to; the full name is the one value
    // spread over four columns. IdSostReg has no box in this mapping and takes its value from
    // SostRegCode(), which is called once, when the design is built.
    f.tables = {{.table = "GSob",
                 .write = {{kRegOrgId, {"IdRegOrg"}},
                           {kOpfCode, {"IdOpf"}},
                           {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {kOgrn, {"OsnRegNum"}},
                           {kRegDate, {"DtReg"}},
                           {kFirstRecordRegOrgId, {"IdRegOrg1"}},
                           {kInn, {"INN"}},
                           {kKpp, {"KPP"}}},
                 .writePositions = "1|3|4|4|4|4|-|10|-7",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    f.countPairs = {
        {kDocumentsDeclared, kDocumentsEntered, AppendixKind::Document, kDocumentsCaption},
        {kOfficialsDeclared, kOfficialsEntered, AppendixKind::Official, kOfficialsCaption},
    };
    f.markedButtons = {{kApplicant, AppendixKind::Applicant},
                       {kDocuments, AppendixKind::Document},
                       {kOfficials, AppendixKind::Official}};
    f.sectionFlags = {{kOfficials, 4}};
    f.digitsOnly = "5|9|10|13";
    // The second authority has no code box, which is why its lookup below gives "*" as the third
    // position where the first one gives 2.
    f.authorities = {{.idBox = kRegOrgId, .nameBox = kRegOrgName, .codeBox = kRegOrgCode},
                     {.idBox = kFirstRecordRegOrgId, .nameBox = kFirstRecordRegOrgName}};
    f.comboDependencies = {{kOpfCombo, kFullName}};
    f.fullNameBox = kFullName;
    f.fullNameLabel = kFullNameCaption;
    f.opfCombo = kOpfCombo;
    f.searchGuardBox = kOgrn;

    using L = LookupTarget;
    const char* found = "5|9|10|4|3|6|8";
    f.lookupButtons = {
        {.button = kRegOrg, .target = L::RegOrg, .positions = "0|1|2"},
        {.button = kSearchByOgrn, .target = L::SearchUL, .positions = found, .ogrnBox = kOgrn, .refreshAfter = true,
         .lengthBox = kOgrn},
        {.button = kFirstRecordRegOrg, .target = L::RegOrg, .positions = "7|8|*"},
        {.button = kSearchByInn, .target = L::SearchUL, .positions = found, .innBox = kInn, .kppBox = kKpp,
         .refreshAfter = true, .lengthBox = kInn},
    };
    using T = EntryTarget;
    // Pril4 serves two buttons, told apart by VidForm: 2 for the applicant, 0 for the officials.
    // The documents and officials take their maximum from the declared box; the applicant has no
    // count boxes and uses a fixed -1.
    f.entryButtons = {
        {.button = kApplicant, .target = T::Pril4, .fixedMax = -1, .VidForm = 2},
        {.button = kDocuments, .target = T::PrilDoc, .txtBox = kDocumentsEntered, .maxBox = kDocumentsDeclared},
        {.button = kOfficials, .target = T::Pril4, .txtBox = kOfficialsEntered, .maxBox = kOfficialsDeclared,
         .VidForm = 0},
    };

    // A band runs from the top control down to the bottom one, but stops short of the latter
    // unless includeBottom is set. So the first band below ends before the applicant's row and
    // leaves it in place, and a band naming the same control twice needs includeBottom to cover
    // anything.
    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false, int offset = 0) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .offset = offset, .includeBottom = includeBottom};
    };
    // The captions are one string split at "|", one part for each option, so a caption cannot
    // contain that sign itself; "0|0" likewise has one code for each of the two options.
    const auto options = [](Kinds kinds, const char* captions) {
        return LayoutStep{.op = LayoutOp::Options, .kinds = std::move(kinds), .captions = captions, .codes = "0|0"};
    };
    const auto fix = [](Kinds kinds, int option) {
        return LayoutStep{.op = LayoutOp::FixOption, .kinds = std::move(kinds), .option = option};
    };
    // A step applies to the kinds in its list, and an empty list means every kind.
    // CourtLiquidation, for example, loses the article rows, gets its two captions, has kByCourt
    // fixed, and is then matched by the band over the official counts and by the two bands of
    // kInterimAndLiquidated.
    f.layout = {
        band({}, {"Text1", kArticle}, {"Label1", kApplicantCaption}),
        band(kAssociations, {"Label1", kRegOrgCaption}, {"Label1", kNameHeading}),
        band({OneKind(AssociationLiquidation), OneKind(AssociationCourtLiquidation), OneKind(ReligiousLiquidation),
              OneKind(ReligiousCourtLiquidation)},
             {"Text1", kOfficialsEntered}, {"Text1", kOfficialsEntered}, true),
        options({OneKind(Liquidation), OneKind(CourtLiquidation)},
                "По решению учредителей (участников) или органа юридического лица, уполномоченного на то "
                "учредительными документами|По решению суда"),
        options({OneKind(AssociationLiquidation), OneKind(AssociationCourtLiquidation)},
                "По решению съезда (конференции или органа юридического лица, уполномоченного на это уставом "
                "объединения)|По решению суда"),
        options({OneKind(ReligiousLiquidation), OneKind(ReligiousCourtLiquidation)},
                "По решению учредителей (органа юридического лица, уполномоченного на то уставом религиозной "
                "организации)|По решению суда"),
        fix(kXx018, kByDecision),
        fix(kXx019, kByCourt),
        band({OneKind(Liquidation), OneKind(CourtLiquidation)}, {"Text1", kOfficialsDeclared},
             {"Text1", kOfficialsEntered}, true),
        band({{LiquidationDecision, InterimBalance}, OneKind(LiquidationCancel),
              OneKind(AssociationLiquidationDecision), OneKind(AssociationLiquidationCancel),
              OneKind(ReligiousLiquidationDecision), OneKind(ReligiousLiquidationCancel)},
             {"Option1", kByDecision}, {"Text1", kLaw}),
        band(kInterimAndLiquidated, {"Label1", kFirstRecordRegOrgCaption}, {"Text1", kInn}),
        band(kInterimAndLiquidated, {"Label1", kFirstRecordHeading}, {"Label1", kFirstRecordHeading}, true, 30),
    };

    // In the last two entries boxes and labels are parallel lists: the nth label names the nth
    // box, so box 13 goes with label 15 and box 15 with label 17. An addition to one list needs
    // its partner at the same place in the other.
    f.inputCheck = {
        {.op = CheckOp::Date, .box = kRegDatePicker, .label = kRegDateCaption},
        {.op = CheckOp::Ogrn, .box = kOgrn, .label = kOgrnCaption},
        {.op = CheckOp::Inn10, .box = kInn, .label = kInnKppCaption},
        {.op = CheckOp::Kpp, .box = kKpp, .label = kInnKppCaption},
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Texts, .boxes = "0|4|7|11|12|13|15", .labels = "0|4|8|11|12|15|17"},
    };
    // An authority id below 1 counts as not chosen, and in the same way no documents entered means
    // a count below 1. The applicant has no count to compare, so its entry is checked through the
    // button.
    f.preSaveCheck = {
        // Only the authorities whose rows the kind shows.
        {.op = CheckOp::BelowWarning, .boxes = "1|8", .labels = "0|8", .atLeast = 1,
         .message = "Не выбран регистрирующий орган!"},
        {.op = CheckOp::NotEmpty, .box = kFullName, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::DateWarning, .box = kRegDate,
         .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе", .button = kApplicant},
        {.op = CheckOp::Below, .box = kDocumentsEntered, .atLeast = 1,
         .message = "Не введены сведения о представленных документах!"},
        {.op = CheckOp::CountPairs, .boxes = "13|-|16", .labels = "15|17"},
    };

    // The order matters: ClearForm after LoadFromBase would wipe the values just read, and
    // RefreshForm follows the load because it sets pickers and combos from the loaded boxes.
    // TrimEditable comes after Layout, which settles what the kind shows.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},   {StartOp::Caption},
               {StartOp::Layout},        {StartOp::TrimEditable}, {StartOp::ClearForm},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm},  {StartOp::EnableControls},
               {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // SelectCombos comes before EnableByCombo, since the state of the full name box depends on
    // what is selected in the legal form combo.
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo},
                 {RefreshOp::Authorities}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& LiquidationFormDesign() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // They all share this one object, so nothing that differs between kinds or records can be
    // worked out in design(); the kind lists inside the steps make that distinction.
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
