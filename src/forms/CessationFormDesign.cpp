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

// Inputs, right-hand buttons and entry captions all end at 12480: 4140 + 8340, 10860 + 1620 and
// 1860 + 10620. Changing one width breaks the common edge.
constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kNumberLeft = 6480;
constexpr int kButtonLeft = 10860, kButtonWidth = 1620;
constexpr int kWideCaption = 12360;
// The entry rows: the button at the left, its caption beside it.
constexpr int kEntryCaptionLeft = 1860, kEntryCaptionWidth = 10620;

// The default width fills the row. A caption that shares its row with an input must pass a smaller
// one: 3960 ends at 4080, just before the inputs at 4140.
vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kWideCaption) {
    return designrows::label(index, row, caption, left, width);
}

// Look-ups and entry buttons are separate arrays whose indices both start at 0: kRegOrg and
// kAddress are both 0. An index therefore means a button only together with its array name.
vb::ControlDef lookup(int index, int row, const char* caption, int tab, int left = kButtonLeft,
                      int width = kButtonWidth) {
    return designrows::button("Command1", index, row, left, width, caption, tab);
}

vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, 120, kButtonWidth, tab);
}

vb::ControlDef line(int index, int row) { return designrows::rule(index, row, kWidth); }

// The rows describe the fullest window, holding the controls of every kind at once. The layout
// steps in design() then take out the rows a kind does not use and close the gaps, so row numbers
// here are not final positions.
std::vector<vb::ControlDef> controls() {
    using F = CessationForm;
    std::vector<vb::ControlDef> d;
    d.push_back(line(0, 0));
    // The registering authority.
    designrows::authorityRow(d, "Command1", F::kRegOrg);
    d.push_back(line(1, 1));
    // 1: the entity in the register.
    d.push_back(label(2, 1, "1. Сведения о юридическом лице в Едином государственном реестре юридических лиц "));
    d.push_back(label(F::kOpfCaption, 2, "1.1. Организационно-правовая форма", 120, 3960));
    d.push_back(designrows::combo(F::kOpfCombo, 2, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(F::kOpfCode, 2));
    d.push_back(designrows::clickable(label(F::kFullNameCaption, 3, "1.2.  Полное наименование c ОПФ", 120, 3960)));
    // The box is two rows high, so row 4 stays free and the OGRN follows at row 5.
    d.push_back(box(F::kFullName, 3, kInputLeft, kInputWidth, 2, 1020, 2));
    d.push_back(label(F::kOgrnCaption, 5, "1.3.  Основной государственный регистрационный номер (ОГРН)", 120, 6300));
    // The limit of 13 is the length of a legal entity's OGRN. The INN box below takes 10 and the
    // KPP box 9, in step with the Ogrn, Inn10 and Kpp checks.
    d.push_back(box(F::kOgrn, 5, kNumberLeft, 2400, 3, 13));
    d.push_back(lookup(F::kSearchByOgrn, 5, "Поиск ЮЛ >>", 4));
    d.push_back(label(F::kRegDateCaption, 6, "1.4.  Дата регистрации", 120, 6300));
    d.push_back(designrows::picker(F::kRegDatePicker, 6, kNumberLeft, 5));
    d.push_back(hidden(F::kRegDate, 6));
    // 2.3: the authority of the first record, kept in the design and removed for every kind.
    d.push_back(label(F::kFirstRecordRegOrgCaption, 7, "2.3. Наименование регистрирующего органа", 120, 4560));
    d.push_back(shown(F::kFirstRecordRegOrgName, 7, 4740, 6000));
    d.push_back(lookup(F::kFirstRecordRegOrg, 7, "Выбор >>", 6));
    d.push_back(hidden(F::kFirstRecordRegOrgId, 7));
    d.push_back(label(F::kInnKppCaption, 8, "1.5. ИНН/КПП", 120, 3960));
    d.push_back(box(F::kInn, 8, kInputLeft, 1800, 7, 10));
    d.push_back(box(F::kKpp, 8, 6240, 1500, 8, 9));
    d.push_back(lookup(F::kSearchByInn, 8, "Поиск ЮЛ >>", 9));
    d.push_back(line(2, 9));
    // The entry rows.
    d.push_back(entry(F::kAddress, 9, 10));
    d.push_back(label(F::kAddressCaption, 9, "2. Адрес (место нахождения) юридического лица ", kEntryCaptionLeft,
                      kEntryCaptionWidth));
    d.push_back(entry(F::kApplicant, 10, 11));
    d.push_back(label(F::kApplicantCaption, 10, "3. Сведения о заявителе ", kEntryCaptionLeft, kEntryCaptionWidth));
    d.push_back(entry(F::kJoinedTo, 11, 12));
    d.push_back(label(F::kJoinedToCaption, 11,
                      "4. Сведения о юридическом лице, к которому осуществляется присоединение ", kEntryCaptionLeft,
                      kEntryCaptionWidth));
    d.push_back(entry(F::kDocuments, 12, 13));
    // The width is cut to 3000 so that the caption ends at 4860, before the count label at 4920.
    // The other entry captions run to the edge of the window.
    d.push_back(label(F::kDocumentsCaption, 12, "6.  Представлены документы", kEntryCaptionLeft, 3000));
    d.push_back(label(F::kDocumentsCount, 12, "Количество", 4920, 1140));
    // The declared box is typed into and has tab stop 14, while the entered box beside it is only
    // shown and gets none. The commission head's button therefore goes on with 15.
    d.push_back(box(F::kDocumentsDeclared, 12, 6120, 960, 14, 6));
    d.push_back(label(F::kDocumentsEnteredCount, 12, ",   введено", 7140, 1140));
    d.push_back(shown(F::kDocumentsEntered, 12, 8340, 960));
    d.push_back(entry(F::kCommissionHead, 13, 15));
    d.push_back(label(F::kCommissionHeadCaption, 13,
                      "3.  Сведения о руководителе ликвидационной комиссии, конкурсном управляющем", kEntryCaptionLeft,
                      kEntryCaptionWidth));
    return d;
}

FormDesign design() {
    using F = CessationForm;
    FormDesign f;
    f.windowName = "vx_P16003";
    f.clientWidth = kWidth;
    f.clientHeight = Row(13) + kH + 90;
    f.controls = controls();
    // Label1 is listed so that the layout steps move the captions along with their rows. It has to
    // stay last, because the trimming step after the layout removes entries from the end.
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "Command", "Label1"};
    // One entry goes, Label1, which leaves the arrays the user works with.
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

    f.combos = {{F::kOpfCombo, F::kOpfCode, ComboList::Opf}};
    // Box 3 is the hidden code of the legal form combo.
    f.zeroBoxes = "3";
    f.pickers = {{F::kRegDatePicker, F::kRegDate}};
    // The positions "1|3|4|4|4|4|-|8" become 1, 3, 4, 4, 4, 4, 5, 6, 7, 8, one for each of the ten
    // columns in the write list. The full name stands four times because it fills four columns. Of
    // the authority only the id is stored.
    f.tables = {{.table = "GSob",
                 .write = {{F::kRegOrgId, {"IdRegOrg"}},
                           {F::kOpfCode, {"IdOpf"}},
                           {F::kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {F::kOgrn, {"OsnRegNum"}},
                           {F::kRegDate, {"DtReg"}},
                           {F::kInn, {"INN"}},
                           {F::kKpp, {"KPP"}}},
                 .writePositions = "1|3|4|4|4|4|-|8",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    f.countPairs = {{F::kDocumentsDeclared, F::kDocumentsEntered, AppendixKind::Document, F::kDocumentsCaption}};
    // The kind ties a button to its stored entries. The head of the commission is kept as an
    // Official, the same kind as the officials of the association form.
    f.markedButtons = {{F::kAddress, AppendixKind::LocationPerson},
                       {F::kApplicant, AppendixKind::Applicant},
                       {F::kJoinedTo, AppendixKind::JoinedToEntity},
                       {F::kDocuments, AppendixKind::Document},
                       {F::kCommissionHead, AppendixKind::Official}};
    f.sectionFlags = {{F::kAddress, 1}};
    // The range 5 to 9 without 6 gives the OGRN, INN, KPP and declared documents boxes. Box 6 is
    // left out because it holds the registration date.
    f.digitsOnly = "5|-|9|-6";
    f.incompleteBoxes = "5|7|8";
    // The name and code boxes are not columns of the table above, so after a load they depend on
    // this entry and the Authorities refresh step, which work from the id.
    f.authorities = {{.idBox = F::kRegOrgId, .nameBox = F::kRegOrgName, .codeBox = F::kRegOrgCode}};
    f.fullNameBox = F::kFullName;
    f.fullNameLabel = F::kFullNameCaption;
    f.opfCombo = F::kOpfCombo;
    f.searchGuardBox = F::kOgrn;

    using L = LookupTarget;
    // The found values go to the boxes in this order: OGRN, INN, KPP, full name, legal form code,
    // registration date. The "*" holds the place of a value that has no box here.
    const char* found = "5|7|8|4|3|6|*";
    // Both searches fill the same boxes and differ in their key: the OGRN alone, or the INN with
    // the KPP. They refresh afterwards because the legal form code and the date arrive in hidden
    // boxes, and the combo and picker would otherwise keep showing the old values. The first
    // record's authority has no code box, hence "*" as its third position.
    f.lookupButtons = {
        {.button = F::kRegOrg, .target = L::RegOrg, .positions = "0|1|2"},
        // Not found: the search says so itself.
        {.button = F::kSearchByOgrn, .target = L::SearchUL, .positions = found, .ogrnBox = F::kOgrn,
         .refreshAfter = true, .lengthBox = F::kOgrn},
        {.button = F::kFirstRecordRegOrg, .target = L::RegOrg, .positions = "11|12|*"},
        {.button = F::kSearchByInn, .target = L::SearchUL, .positions = found, .innBox = F::kInn, .kppBox = F::kKpp,
         .refreshAfter = true, .lengthBox = F::kInn},
    };
    using T = EntryTarget;
    // The applicant, the joined entity and the head of the commission have no count boxes, so
    // their limit is fixed at 1. Documents take theirs from the declared box. The two Pril4
    // buttons are told apart by VidForm, 2 for the applicant and 0 for the head.
    f.entryButtons = {
        {.button = F::kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = F::kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = F::kJoinedTo, .target = T::Pril1, .fixedMax = 1, .VidForm = 3, .HideHist = true},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = F::kDocumentsEntered,
         .maxBox = F::kDocumentsDeclared},
        {.button = F::kCommissionHead, .target = T::Pril4, .fixedMax = 1, .VidForm = 0},
    };

    using namespace RegistrationKind;
    const Kinds commission = {OneKind(LiquidationCommission)};
    const Kinds joined = {OneKind(JoiningCessation), OneKind(MergerCessation), OneKind(JoinedCessation)};
    // The kinds come in by value, so the move empties only the lambda's own copy, and commission
    // and joined can be passed again in later steps.
    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false, int offset = 0) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .offset = offset, .includeBottom = includeBottom};
    };
    // A band whose top and bottom are the same control, with includeBottom set, covers that one
    // row; otherwise the bottom control marks the first row that stays. For a commission, removing
    // the joined entity's row comes first, then the swap puts the head above the documents. The
    // alignment has to follow the swap, since it reads the documents button's new top.
    f.layout = {
        band({}, {"Command", F::kAddress}, {"Command", F::kApplicant}),
        band(commission, {"Text1", F::kFirstRecordRegOrgName}, {"Text1", F::kFirstRecordRegOrgName}, true, 30),
        band(commission, {"Command", F::kJoinedTo}, {"Command", F::kDocuments}),
        // The documents row and the commission row exchange places; the count boxes
        // follow the documents button.
        {.op = LayoutOp::Swap,
         .kinds = commission,
         .controls = {{"Command", F::kDocuments},
                      {"Command", F::kCommissionHead},
                      {"Label1", F::kDocumentsCaption},
                      {"Label1", F::kCommissionHeadCaption}}},
        {.op = LayoutOp::AlignTops,
         .kinds = commission,
         .top = {"Command", F::kDocuments},
         .controls = {{"Label1", F::kDocumentsCount},
                      {"Label1", F::kDocumentsEnteredCount},
                      {"Text1", F::kDocumentsDeclared},
                      {"Text1", F::kDocumentsEntered}}},
        band(joined, {"Command", F::kCommissionHead}, {"Command", F::kCommissionHead}, true),
        band(joined, {"Text1", F::kFirstRecordRegOrgName}, {"Text1", F::kFirstRecordRegOrgName}, true, 30),
    };

    // The INN and KPP share one row and so one caption. The declared documents count may be blank
    // here; it is compared with the entered count only in the check before saving.
    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Ogrn, .box = F::kOgrn, .label = F::kOgrnCaption},
        {.op = CheckOp::Date, .box = F::kRegDatePicker, .label = F::kRegDateCaption},
        {.op = CheckOp::Inn10, .box = F::kInn, .label = F::kInnKppCaption},
        {.op = CheckOp::Kpp, .box = F::kKpp, .label = F::kInnKppCaption},
        {.op = CheckOp::Texts, .boxes = "9", .labels = "11", .required = false},
    };
    // The head of the commission is not asked for.
    f.preSaveCheck = {
        {.op = CheckOp::Text, .box = F::kFullName, .label = F::kFullNameCaption},
        {.op = CheckOp::Date, .box = F::kRegDatePicker, .label = F::kRegDateCaption},
        {.op = CheckOp::Sections,
         .pairs = {F::kAddress, F::kAddressCaption, F::kApplicant, F::kApplicantCaption, F::kJoinedTo,
                   F::kJoinedToCaption, F::kDocuments, F::kDocumentsCaption}},
        {.op = CheckOp::CountPairs, .boxes = "9|10", .labels = "11"},
    };

    // TrimEditable has to follow Layout, which still needs Label1 in the list. Loading follows
    // clearing, and the refresh comes after both so that it shows the loaded codes and date.
    f.start = {{StartOp::BuildEditable}, {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::FillCombos},    {StartOp::Caption},      {StartOp::ClearForm},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm},  {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // The search buttons are updated last, once the boxes and the enabled state of the controls
    // are settled.
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& CessationFormDesign() {
    // The object is built once and shared by all instances of the form, so per-document state
    // belongs in the form and not here.
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
