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

// A margin of 120 on both sides of the 12600 wide window leaves kFullWidth at 12360, so the two
// change together.
constexpr int kWidth = 12600;
// The input column ends at 4140 + 8340 = 12480, 120 short of the window's edge, and starts 60
// after a caption of default size, which ends at 120 + 3960 = 4080.
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kFullWidth = 12360;
constexpr int kIdLeft = 6840;
constexpr int kButtonWidth = 1500;
// The section rows: entry button, check box, caption, "Количество", declared,
// ", введено", entered.
constexpr int kCheckLeft = 1740, kSectionLeft = 2100, kSectionWidth = 3000;
// Each column of a count row starts 60 after the one before it ends: 5160 + 1200 = 6360, then
// 6420; 6420 + 720 = 7140, then 7200; 7200 + 1440 = 8640, then 8700. Widening one column means
// moving those to its right.
constexpr int kCountLabelLeft = 5160, kCountLabelWidth = 1200;
constexpr designrows::CountColumns kCounts{.declaredLeft = 6420, .countWidth = 720, .enteredLabelLeft = 7200,
                                           .enteredLabelWidth = 1440, .enteredLeft = 8700,
                                           .entered = ",       введено"};

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = 3960, bool bold = false,
                     int rows = 1) {
    return designrows::label(index, row, caption, left, width, bold, rows);
}

// Takes tab and length before left and width, unlike designrows::box, which wants the position
// first. All are ints, so a swapped pair compiles and only shows on the screen.
vb::ControlDef box(int index, int row, int tab, int maxLength, int left, int width, int rows = 1) {
    return designrows::box(index, row, left, width, tab, maxLength, rows);
}

vb::ControlDef lookup(int index, int row, int left, const char* caption, int tab) {
    return designrows::button("Command1", index, row, left, kButtonWidth, caption, tab);
}

// The index is an Entry value, and the same number names the button in markedButtons,
// flagSections, entryButtons and the pre-save check.
vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, designrows::kLeftEntryLeft, designrows::kEntryWidth, tab);
}

// The index is a section number, not a running count of the visible boxes.
vb::ControlDef flag(int index, int row, int tab) { return designrows::check("Check1", index, row, kCheckLeft, 300, tab); }

// "Количество", the declared box, ", введено" and the entered box of a row.
void counts(std::vector<vb::ControlDef>& d, int row, int countLabel, const char* caption, int declared,
            int maxLength, int tab, int captionLeft = kCountLabelLeft, int captionWidth = kCountLabelWidth) {
    // The applicants' and documents' rows have no caption label of their own, so their count
    // caption serves as the row's heading and is bold.
    d.push_back(label(countLabel, row, caption, captionLeft, captionWidth,
                      countLabel == F::kApplicantsCount || countLabel == F::kDocumentsCount));
    // The label of the entered box is taken as countLabel + 1, which is why the CaptionLabel
    // values leave a gap after each count caption, as 9 for the managers is followed by 11.
    designrows::countPair(d, kCounts, row, declared, countLabel + 1, tab, maxLength);
}

// Tab numbers run from 0 to 30 without a gap in the order of the input, so a control put in the
// middle shifts the numbers after it. Row numbers are given by hand too: a control two rows high
// uses up the next row, as the full name in row 2 does, after which the next heading stands in row
// 4.
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(1, kWidth));
    // 1: the name.
    d.push_back(label(F::kNameHeading, 0, "1. Наименование объединения", 120, kFullWidth));
    d.push_back(label(F::kOpfCaption, 1, "1.1 Организационно - правовая форма"));
    d.push_back(designrows::combo(F::kOpfCombo, 1, kInputLeft, kInputWidth, 0));
    // Holds the code of the chosen form. The combo only displays it, and this box is what the GSob
    // row is written from.
    d.push_back(hidden(F::kOpfCode, 1));
    d.push_back(designrows::clickable(label(F::kFullNameCaption, 2, "1.2  Полное наименование c ОПФ")));
    // The text goes to four columns, NameP to NameP3; the limit of 1020 is 4 × 255.
    d.push_back(box(F::kFullName, 2, 1, 1020, kInputLeft, kInputWidth, 2));
    // 2: the first register record.
    d.push_back(label(F::kFirstRecordHeading, 4,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)",
                      120, kFullWidth));
    d.push_back(label(F::kOgrnCaption, 5, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6600));
    d.push_back(box(F::kOgrn, 5, 2, 13, kIdLeft, 2100));
    d.push_back(lookup(F::kSearchByOgrn, 5, 9060, "Поиск ЮЛ >>", 3));
    d.push_back(label(F::kRegDateCaption, 6, "2.2  Дата регистрации", 120, 6600));
    d.push_back(designrows::picker(F::kRegDatePicker, 6, kIdLeft, 4));
    d.push_back(hidden(F::kRegDate, 6));
    d.push_back(label(F::kRegOrgCaption, 7, "2.3  Наименование регистрирующего органа", 120, 6600));
    // The id stays hidden in the button's row, while the name is shown on a row of its own below;
    // only the id is written to GSob.
    d.push_back(hidden(F::kRegOrgId, 7));
    d.push_back(lookup(F::kRegOrg, 7, kIdLeft, "Выбор >>", 5));
    d.push_back(shown(F::kRegOrgName, 8, 120, kFullWidth));
    // 3: INN and KPP.
    d.push_back(label(F::kInnKppCaption, 9, "3.  ИНН/КПП", 120, 3960, true));
    d.push_back(box(F::kInn, 9, 6, 10, kInputLeft, 1800));
    // The negative height draws the line from the bottom left to the top right, a slash between
    // INN and KPP. It spans 6000 to 6180, 60 clear of the INN box, which ends at 5940, and of the
    // KPP box, which starts at 6240.
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6000, .top = Row(9) + kH, .width = 180,
                 .height = -kH});
    d.push_back(box(F::kKpp, 9, 7, 9, 6240, 1500));
    d.push_back(lookup(F::kSearchByInn, 9, 8460, "Поиск ЮЛ >>", 8));
    // 4.1: the sections the changes also concern.
    d.push_back(label(F::kSectionsHeading, 10, "4.1 Изменения вносятся также:", 120, kFullWidth));
    d.push_back(entry(F::kNames, 11, 9));
    d.push_back(flag(F::kNameFlag, 11, 10));
    d.push_back(label(F::kNamesCaption, 11, "4.1.1. Наименование", kSectionLeft, kSectionWidth));
    d.push_back(entry(F::kLocation, 12, 11));
    d.push_back(flag(F::kAddressFlag, 12, 12));
    d.push_back(label(F::kLocationCaption, 12, "4.1.2 Местонахождение", kSectionLeft, kSectionWidth));
    d.push_back(entry(F::kManager, 13, 13));
    // The section number jumps here from 1 to 4, and from 4 to 13 in the next row. Numbering by
    // row instead would store the flags under other sections, since CheckWrite saves box k as
    // section k. With the hidden boxes below, the array covers 0 to 15 without a gap.
    d.push_back(flag(F::kOfficialsFlag, 13, 14));
    d.push_back(label(F::kManagerCaption, 13, "4.1.3. Руководитель", kSectionLeft, kSectionWidth));
    counts(d, 13, F::kManagersCount, "Количество", F::kManagersDeclared, 49, 15);
    d.push_back(entry(F::kBranches, 14, 16));
    d.push_back(flag(F::kBranchesFlag, 14, 17));
    d.push_back(label(F::kBranchesCaption, 14, "4.1.4. Филиалы", kSectionLeft, kSectionWidth));
    counts(d, 14, F::kBranchesCount, "Количество", F::kBranchesDeclared, 49, 18);
    d.push_back(entry(F::kOffices, 15, 19));
    d.push_back(flag(F::kOfficesFlag, 15, 20));
    d.push_back(label(F::kOfficesCaption, 15, "4.1.5. Представительства", kSectionLeft, kSectionWidth));
    counts(d, 15, F::kOfficesCount, "Количество", F::kOfficesDeclared, 0, 21);
    d.push_back(entry(F::kActivities, 16, 22));
    d.push_back(flag(F::kActivitiesFlag, 16, 23));
    d.push_back(label(F::kActivitiesCaption, 16, "4.1.6. Виды деятельности", kSectionLeft, kSectionWidth));
    counts(d, 16, F::kActivitiesCount, "Количество", F::kActivitiesDeclared, 0, 24);
    // The flags of the sections this form does not have: kept hidden, stored as 0.
    for (int i : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        d.push_back({.kind = Kind::CheckBox, .name = "Check1", .index = i, .left = 0, .top = Row(10), .width = 300,
                     .height = kH, .visible = false});
    // 4.2: the congress; the aims; the applicants and the documents.
    d.push_back(label(F::kCongressDateCaption, 17,
                      "4.2   Дата проведения съезда (конференции, общего собрания), на котором внесены изменения и "
                      "дополнения",
                      120, 10440, false, 2));
    d.push_back(designrows::picker(F::kCongressDatePicker, 17, 10680, 25));
    d.push_back(hidden(F::kCongressDate, 17));
    d.push_back(label(F::kAimsCaption, 19, "Цели объединения"));
    d.push_back(box(F::kAims, 19, 26, 1023, kInputLeft, kInputWidth, 2));
    d.push_back(entry(F::kApplicants, 21, 27));
    // With no check box in this row, the caption starts in the check box column and ends at 1740 +
    // 4560 = 6300, still left of the declared box at 6420.
    counts(d, 21, F::kApplicantsCount, "Количество заявителей", F::kApplicantsDeclared, 49, 28, 1740, 4560);
    d.push_back(entry(F::kDocuments, 22, 29));
    counts(d, 22, F::kDocumentsCount, "Количество документов ", F::kDocumentsDeclared, 0, 30, 1740, 4560);
    return d;
}

// Position lists hold Text1 indices, where "-" spans a range and a negative number takes one box
// out. For GSob, "0|1|1|1|1|-|7|-4" gives 0, four times 1, then 2, 3, 5, 6 and 7: ten positions
// for the ten columns of its write list, in the same order. A new column has to be added to both.
FormDesign design() {
    FormDesign f;
    f.windowName = "vx_PO_2";
    f.clientWidth = kWidth;
    // Row 22 is the last one used by controls(); a row added below it has to be counted here as
    // well.
    f.clientHeight = Row(22) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "command2", "Check1"};
    f.saveMenu = "command2";
    f.checkMenu = "check";
    f.exitMenu = "exit";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    // The array names must be those that entry() and lookup() give their buttons, because the two
    // kinds share index numbers: 0 is both kNames and kSearchByOgrn.
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_PO_2.LoadFromBase]: ";
    f.saveTag = "[vx_PO_2.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    f.combos = {{F::kOpfCombo, F::kOpfCode, ComboList::Opf}};
    // Boxes 0 and 5 are the two that hold ids, the OPF code and the registering body.
    f.zeroBoxes = "0|5";
    // Each picker is tied to a hidden text box, and the table writes name that box, not the
    // picker.
    f.pickers = {{F::kRegDatePicker, F::kRegDate}, {F::kCongressDatePicker, F::kCongressDate}};
    f.tables = {
        {.table = "GSob",
         .write = {{F::kOpfCode, {"IdOpf"}},
                   {F::kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {F::kOgrn, {"OsnRegNum"}},
                   {F::kRegDate, {"DtReg"}},
                   {F::kRegOrgId, {"IdRegOrg"}},
                   {F::kInn, {"INN"}},
                   {F::kKpp, {"KPP"}}},
         .writePositions = "0|1|1|1|1|-|7|-4",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode()},
        {.table = "VxodSved",
         .write = {{F::kCongressDate, {"DtReg"}}, {F::kAims, {"RegNum"}}},
         .writePositions = "10|11"},
    };
    using namespace AppendixKind;
    // Each entry ties the declared box, the entered box, the appendix kind and the first count
    // label of one row. Names and location are absent, as they have no count.
    f.countPairs = {
        {F::kManagersDeclared, F::kManagersEntered, Official, F::kManagersCount},
        {F::kApplicantsDeclared, F::kApplicantsEntered, Applicant, F::kApplicantsCount},
        {F::kDocumentsDeclared, F::kDocumentsEntered, Document, F::kDocumentsCount},
        {F::kBranchesDeclared, F::kBranchesEntered, Branch, F::kBranchesCount},
        {F::kOfficesDeclared, F::kOfficesEntered, Representation, F::kOfficesCount},
        {F::kActivitiesDeclared, F::kActivitiesEntered, Activity, F::kActivitiesCount},
    };
    f.markedButtons = {{F::kNames, Names},         {F::kLocation, LocationPerson}, {F::kManager, Official},
                       {F::kApplicants, Applicant}, {F::kDocuments, Document},      {F::kBranches, Branch},
                       {F::kOffices, Representation}, {F::kActivities, Activity}};
    // OGRN, INN, KPP and the six declared counts. The entered boxes are not in the list.
    f.digitsOnly = "2|6|7|8|12|14|16|18|20";
    f.authorities = {{.idBox = F::kRegOrgId, .nameBox = F::kRegOrgName}};
    f.fullNameBox = F::kFullName;
    f.fullNameLabel = F::kFullNameCaption;
    f.opfCombo = F::kOpfCombo;
    f.searchGuardBox = F::kOgrn;
    f.currentOgrnBox = F::kOgrn;
    f.flagArray = "Check1";
    // Collects the five controls that belong to a counted section, relying on the entered box and
    // its label coming right after the declared ones: for the managers, boxes 8 and 9 and labels 9
    // and 10.
    const auto row = [](int button, int declared, int countLabel) {
        return std::vector<ControlRef>{{"Command", button},
                                       {"Text1", declared},
                                       {"Text1", declared + 1},
                                       {"Label1", countLabel},
                                       {"Label1", countLabel + 1}};
    };
    // The first two sections have no counts, so their button is their only control here. The check
    // box and the section's caption are left out of each list.
    f.flagSections = {{F::kNameFlag, {{"Command", F::kNames}}},
                  {F::kAddressFlag, {{"Command", F::kLocation}}},
                  {F::kOfficialsFlag, row(F::kManager, F::kManagersDeclared, F::kManagersCount)},
                  {F::kBranchesFlag, row(F::kBranches, F::kBranchesDeclared, F::kBranchesCount)},
                  {F::kOfficesFlag, row(F::kOffices, F::kOfficesDeclared, F::kOfficesCount)},
                  {F::kActivitiesFlag, row(F::kActivities, F::kActivitiesDeclared, F::kActivitiesCount)}};

    // Boxes for a found organisation: OGRN, INN, KPP, full name, OPF code, registration date and
    // registering body id. The order is that of the search result, not of the screen, so it must
    // not be sorted. Three of these boxes are hidden, and both searches therefore ask for a
    // refresh afterwards.
    const char* found = "2|6|7|1|0|3|5";
    f.lookupButtons = {
        {.button = F::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = found, .ogrnBox = F::kOgrn,
         .refreshAfter = true, .lengthBox = F::kOgrn},
        {.button = F::kSearchByInn, .target = LookupTarget::SearchUL, .positions = found, .innBox = F::kInn,
         .kppBox = F::kKpp, .refreshAfter = true, .lengthBox = F::kInn},
        {.button = F::kRegOrg, .target = LookupTarget::RegOrg, .positions = "4|5|*"},
    };
    using T = EntryTarget;
    // VidForm tells apart buttons that open the same target: Pril4 with 0 for the managers and 1
    // for the applicants, PrilFil with 0 for the branches and 1 for the offices. In the counted
    // rows txtBox is the entered box and maxBox the declared one; exchanging them would compile.
    f.entryButtons = {
        {.button = F::kNames, .target = T::Name, .VidForm = 2},
        {.button = F::kLocation, .target = T::Mesto, .VidForm = 1, .GSobWrite = false},
        {.button = F::kManager, .target = T::Pril4, .txtBox = F::kManagersEntered, .maxBox = F::kManagersDeclared,
         .VidForm = 0},
        {.button = F::kApplicants, .target = T::Pril4, .txtBox = F::kApplicantsEntered,
         .maxBox = F::kApplicantsDeclared, .VidForm = 1},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = F::kDocumentsEntered,
         .maxBox = F::kDocumentsDeclared},
        {.button = F::kBranches, .target = T::PrilFil, .txtBox = F::kBranchesEntered, .maxBox = F::kBranchesDeclared,
         .VidForm = 0},
        {.button = F::kOffices, .target = T::PrilFil, .txtBox = F::kOfficesEntered, .maxBox = F::kOfficesDeclared,
         .VidForm = 1},
        {.button = F::kActivities, .target = T::PrilOKVED, .txtBox = F::kActivitiesEntered,
         .maxBox = F::kActivitiesDeclared},
    };

    // In the Texts step boxes and labels pair up by position: box 1 goes with label 2, 4 with 6, 8
    // with 9, 11 with 12 and 12 with 13. Both lists must keep the same length.
    f.inputCheck = {
        {.op = CheckOp::Combo, .box = F::kOpfCombo, .label = F::kOpfCaption},
        {.op = CheckOp::Date, .box = F::kRegDatePicker, .label = F::kRegDateCaption},
        {.op = CheckOp::Ogrn, .box = F::kOgrn, .label = F::kOgrnCaption},
        {.op = CheckOp::Inn10, .box = F::kInn, .label = F::kInnKppCaption},
        {.op = CheckOp::Kpp, .box = F::kKpp, .label = F::kInnKppCaption},
        {.op = CheckOp::Date, .box = F::kCongressDatePicker, .label = F::kCongressDateCaption},
        {.op = CheckOp::Texts, .boxes = "1|4|8|11|12", .labels = "2|6|9|12|13"},
    };
    // A check of -1 stands for a row without a check box, as with the applicants and the
    // documents.
    const auto section = [](int check, int button, int label) {
        return CheckStep{.op = CheckOp::SectionFilled, .pairs = {button}, .label = label, .flag = check};
    };
    // CountPairs runs over boxes 8 to 21 without 10 and 11, the congress date and the aims, which
    // lie between the counts. That leaves twelve boxes, six pairs, for the six labels listed.
    f.preSaveCheck = {
        section(F::kNameFlag, F::kNames, F::kNamesCaption),
        section(F::kAddressFlag, F::kLocation, F::kLocationCaption),
        section(F::kOfficialsFlag, F::kManager, F::kManagerCaption),
        section(F::kBranchesFlag, F::kBranches, F::kBranchesCaption),
        section(F::kOfficesFlag, F::kOffices, F::kOfficesCaption),
        section(F::kActivitiesFlag, F::kActivities, F::kActivitiesCaption),
        section(-1, F::kApplicants, F::kApplicantsCount),
        section(-1, F::kDocuments, F::kDocumentsCount),
        {.op = CheckOp::Opf, .box = F::kOpfCombo, .label = F::kOpfCaption},
        {.op = CheckOp::ValidOgrn, .box = F::kOgrn},
        {.op = CheckOp::CountPairs, .boxes = "8|-|21|-10|-11", .labels = "9|13|15|17|19|21"},
        {.op = CheckOp::Activities, .box = F::kOgrn, .flag = F::kActivitiesFlag},
    };

    // The order matters: the combo lists are filled before a stored code is selected in them, the
    // form is cleared before the load so that it does not wipe loaded values, and the refresh
    // follows the load because it works from the boxes the load has filled.
    f.start = {{StartOp::BuildEditable},
               {StartOp::FillCombos},
               {StartOp::Hook, Hook(&AssociationChangeForm::SetKindCaption)},
               {StartOp::ClearForm},
               {StartOp::LoadFromBase},
               {StartOp::RefreshForm},
               {StartOp::SetupSaveMenu}};
    // CheckRead leaves a box without a stored row as it was, so loading alone does not reset the
    // flags.
    f.load = {{LoadOp::ReadTables}, {LoadOp::CheckRead}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // Carries values from the hidden boxes to the pickers, the combo and the authority's name
    // first; the state of the controls and sections is set after that.
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos}, {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::ShowSections}, {RefreshOp::UpdateSearchButtons}};
    // Mirrors the load except for the button marks, which are not saved here: they are derived
    // again from the rows of each appendix kind.
    f.save = {{SaveOp::WriteTables}, {SaveOp::CheckWrite}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

// Built on the first call and shared by every later form, so nothing that depends on the current
// document belongs in design(). That is why the caption, which differs by registration kind, is
// set by a start step on the form itself.
const FormDesign& AssociationChangeFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
