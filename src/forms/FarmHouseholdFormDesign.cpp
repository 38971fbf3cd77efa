// The design of the farm household and unitary enterprise form: its controls row by
// row, and the lists, checks and step orders the form engine runs.
#include "forms/FarmHouseholdForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using enum FarmHouseholdForm::Lookup;
using enum FarmHouseholdForm::Entry;
using enum FarmHouseholdForm::Box;
using enum FarmHouseholdForm::Combo;
using enum FarmHouseholdForm::Picker;
using enum FarmHouseholdForm::CaptionLabel;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::label;
using designrows::picker;
using designrows::Row;
using designrows::shown;

// The input column ends at 4140 + 8340 = 12480, which leaves the same margin of 120 on the right
// as the captions have on the left. Change these widths together.
constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kIdLeft = 6840;  // the boxes of section 2's identifiers
constexpr int kButtonWidth = 1500;
// The columns follow one another with gaps of 60: the declared count ends at 4440 + 720 = 5160 and
// its label starts at 5220; the label ends at 6660 and the entered count starts at 6720.
constexpr designrows::CountColumns kCounts{.declaredLeft = 4440, .countWidth = 720, .enteredLabelLeft = 5220,
                                           .enteredLabelWidth = 1440, .enteredLeft = 6720,
                                           .entered = ",       введено"};

// Look-up buttons belong to the array Command1, which f.lookupArray names; the index is the one
// that f.lookupButtons refers to.
vb::ControlDef lookup(int index, int row, int left, const char* caption, int tab) {
    return designrows::button("Command1", index, row, left, kButtonWidth, caption, tab);
}

// Entry buttons belong to the array Command, which f.entryArray names, and are indexed as in
// f.entryButtons.
vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command", index, row, designrows::kLeftEntryLeft, designrows::kEntryWidth, tab);
}

// Tab numbers run without a gap from 0 to 14 in reading order, so a control put in between means
// renumbering those after it. Row numbers are fixed as well: a new row shifts the rows below it
// and the window height in design().
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(1, kWidth));
    // The registering authority.
    d.push_back(label(kRegOrgCaption, 0, "Наименование регистрирующего органа", 120, 4200));
    d.push_back(shown(kRegOrgName, 0, 4380, 3720));
    // The id behind the authority's name. It is the id that GSob stores; the name and code have no
    // column in f.tables and are tied to it through f.authorities.
    d.push_back(hidden(kRegOrgId, 0));
    d.push_back(lookup(kRegOrg, 0, 8220, "Выбор >>", 0));
    d.push_back(label(1, 0, "Код", 9840, 420));
    d.push_back(shown(kRegOrgCode, 0, 10320, 2160));
    // 1: the name.
    d.push_back(label(2, 1, "1. Наименование юридического лица", 120, 12360));
    d.push_back(label(kOpfCaption, 2, "1.1 Организационно - правовая форма", 120, 3960));
    d.push_back(designrows::combo(kOpfCombo, 2, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(kOpfCode, 2));
    d.push_back(designrows::clickable(label(kFullNameCaption, 3, "1.2  Полное наименование c ОПФ", 120, 3960)));
    // The box takes rows 3 and 4, which is why the next heading is on row 5. Its limit of 1020
    // characters is four times 255, and the text is stored across the four NameP columns.
    d.push_back(box(kFullName, 3, kInputLeft, kInputWidth, 2, 1020, 2));
    // 2: the first register record.
    d.push_back(label(5, 5,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)",
                      120, 12360));
    d.push_back(label(kOgrnCaption, 6, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6600));
    d.push_back(box(kOgrn, 6, kIdLeft, 2100, 3, 13));
    d.push_back(lookup(kSearchByOgrn, 6, 9060, "Поиск ЮЛ >>", 4));
    d.push_back(label(kRegDateCaption, 7, "2.2  Дата регистрации", 120, 6600));
    d.push_back(picker(kRegDatePicker, 7, kIdLeft, 5));
    // The picker has no column of its own: f.pickers ties it to this hidden box, and the table
    // entry writes DtReg from the box.
    d.push_back(hidden(kRegDate, 7));
    d.push_back(label(kFirstRegOrgCaption, 8, "2.3  Наименование регистрирующего органа", 120, 4800));
    d.push_back(shown(kFirstRegOrgName, 8, 5040, 5760));
    d.push_back(hidden(kFirstRegOrgId, 8));
    d.push_back(lookup(kFirstRegOrg, 8, 10980, "Выбор >>", 6));
    // 3: INN and KPP.
    d.push_back(label(kInnKppCaption, 9, "3.  ИНН/КПП", 120, 3960, true));
    d.push_back(box(kInn, 9, kInputLeft, 1800, 7, 10));
    // The slash between INN and KPP. It starts at the bottom of the row and the negative height
    // takes it up to the top. It spans 6000 to 6180, 60 after the INN box, which ends at 5940, and
    // 60 before the KPP box at 6240.
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6000, .top = Row(9) + kH, .width = 180,
                 .height = -kH});
    d.push_back(box(kKpp, 9, 6240, 1500, 8, 9));
    d.push_back(lookup(kSearchByInn, 9, 8460, "Поиск ЮЛ >>", 9));
    // 4: the head of the farm household as an individual entrepreneur.
    d.push_back(label(kHeadCaption, 10,
                      "4. Сведения о приобретении главой крестьянского (фермерского) хозяйства статуса "
                      "индивидуального предпринимателя без образования юридического лица",
                      120, 12360, true, 2));
    d.push_back(label(kHeadRegNumberCaption, 12, "4.1 Регистрационный номер", 120, 3000));
    d.push_back(box(kHeadRegNumber, 12, 3180, 3360, 10, 1023));
    d.push_back(label(kHeadRegDateCaption, 12, "4.2 Дата регистрации", 6720, 2400));
    d.push_back(picker(kHeadRegDatePicker, 12, 9180, 11));
    d.push_back(hidden(kHeadRegDate, 12));
    // The applicant and the documents.
    d.push_back(entry(kApplicant, 13, 12));
    d.push_back(label(kApplicantCaption, 13, "Сведения о заявителе", 1740, 4000));
    d.push_back(entry(kDocuments, 14, 13));
    d.push_back(label(kDocumentsCaption, 14, "Количество документов", 1740, 2640));
    designrows::countPair(d, kCounts, 14, kDocumentsDeclared, kDocumentsEnteredCount, 14, 0);
    return d;
}

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_FermHoz";
    f.clientWidth = kWidth;
    // Row 14 is the last one in controls(), so its bottom plus a margin of 90 gives the height. A
    // row added below needs this number raised.
    f.clientHeight = Row(14) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "Label1", "Command"};
    f.dropAfterLayout = 2;
    f.saveMenu = "command2";
    f.checkMenu = "check";
    f.exitMenu = "exit";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_FermHoz.LoadFromBase]: ";
    f.saveTag = "[vx_FermHoz.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    // The combo shows the legal form and hidden box 3 holds its code, the value that is stored in
    // IdOpf.
    f.combos = {{kOpfCombo, kOpfCode, ComboList::Opf}};
    // The two authority ids and the OPF code, for which zero stands for no choice.
    // WarnAuthorityMissing compares boxes 1 and 8 with the text "0", so its test depends on that
    // convention.
    f.zeroBoxes = "1|3|8";
    f.pickers = {{kRegDatePicker, kRegDate}, {kHeadRegDatePicker, kHeadRegDate}};
    // An entry in write pairs a box with the column or columns that hold it. The layout below
    // takes the head's number box away for the unitary enterprises, and onlyWhenVisible uses that
    // to leave VxodSved unwritten for them.
    f.tables = {
        {.table = "GSob",
         .write = {{kRegOrgId, {"IdRegOrg"}},
                   {kOpfCode, {"IdOpf"}},
                   {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {kOgrn, {"OsnRegNum"}},
                   {kRegDate, {"DtReg"}},
                   {kFirstRegOrgId, {"IdRegOrg1"}},
                   {kInn, {"INN"}},
                   {kKpp, {"KPP"}}},
         .writePositions = "1|3|4|4|4|4|-|10|-7",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode()},
        // Section 4 is written for the farm household only, and read for every kind.
        {.table = "VxodSved",
         .write = {{kHeadRegNumber, {"RegNum"}}, {kHeadRegDate, {"dtReg"}}},
         .writePositions = "11|12",
         .onlyWhenVisible = kHeadRegNumber},
    };
    // Ties the declared number in box 13 to the entered number in box 14 for the document
    // appendix; the caption names the pair in messages.
    f.countPairs = {{kDocumentsDeclared, kDocumentsEntered, AppendixKind::Document, kDocumentsCaption}};
    f.markedButtons = {{kApplicant, AppendixKind::Applicant}, {kDocuments, AppendixKind::Document}};
    // The OGRN, INN, KPP and the declared number of documents.
    f.digitsOnly = "5|9|10|13";
    // The first record's authority has no code box, so its entry names the id and name boxes
    // alone.
    f.authorities = {{.idBox = kRegOrgId, .nameBox = kRegOrgName, .codeBox = kRegOrgCode},
                     {.idBox = kFirstRegOrgId, .nameBox = kFirstRegOrgName}};
    f.fullNameBox = kFullName;
    f.fullNameLabel = kFullNameCaption;
    f.opfCombo = kOpfCombo;
    f.searchGuardBox = kOgrn;

    // The boxes that receive a found entity, in the order of the search's results: OGRN, INN, KPP,
    // full name, OPF code, registration date and the first record's authority id. Both search
    // buttons share the list, so either one fills the same boxes.
    const char* found = "5|9|10|4|3|6|8";
    // The authority look-ups fill a name, an id and a code; the star marks the code that the
    // second authority has no box for. The searches ask for a refresh because they fill hidden
    // boxes 3, 6 and 8, and the combo, the date picker and the authority's name have to be brought
    // into line with them.
    f.lookupButtons = {
        {.button = kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"},
        {.button = kFirstRegOrg, .target = LookupTarget::RegOrg, .positions = "7|8|*"},
        {.button = kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = found, .ogrnBox = kOgrn,
         .refreshAfter = true, .lengthBox = kOgrn},
        {.button = kSearchByInn, .target = LookupTarget::SearchUL, .positions = found, .innBox = kInn,
         .kppBox = kKpp, .refreshAfter = true, .lengthBox = kInn},
    };
    // The documents sheet gets box 14 for its count and the number declared in box 13 as its
    // maximum. The applicant's sheet has neither box and takes a fixed maximum instead.
    f.entryButtons = {
        {.button = kApplicant, .target = EntryTarget::Pril4, .fixedMax = -1, .VidForm = 2},
        {.button = kDocuments, .target = EntryTarget::PrilDoc, .txtBox = kDocumentsEntered,
         .maxBox = kDocumentsDeclared},
    };

    // For the unitary enterprise kinds this removes section 4, rows 10 to 12: the band starts at
    // the section's heading and ends at the applicant's caption on row 13. Controls added to
    // section 4 must stay between these two captions.
    f.layout = {{.op = LayoutOp::Band,
                 .kinds = {{RegistrationKind::FarmLiquidation, RegistrationKind::MunicipalEnterpriseLiquidation}},
                 .top = {"Label1", kHeadCaption},
                 .bottom = {"Label1", kApplicantCaption},
                 .noLines = true}};

    // The number in box depends on the check: Date counts pickers, Combo counts combos and the
    // others count Text1 boxes, so 0 can mean three different controls. In Texts, boxes and labels
    // pair up by position, so box 13 is reported under caption 15.
    f.inputCheck = {
        {.op = CheckOp::Date, .box = kRegDatePicker, .label = kRegDateCaption},
        {.op = CheckOp::Date, .box = kHeadRegDatePicker, .label = kHeadRegDateCaption},
        {.op = CheckOp::Ogrn, .box = kOgrn, .label = kOgrnCaption},
        {.op = CheckOp::Combo, .box = kOpfCombo, .label = kOpfCaption},
        {.op = CheckOp::Texts, .boxes = "0|4|11|13", .labels = "0|4|11|15"},
        {.op = CheckOp::Inn10, .box = kInn, .label = kInnKppCaption},
        {.op = CheckOp::Kpp, .box = kKpp, .label = kInnKppCaption},
    };
    // Unlike Date above, DateWarning takes a Text1 box, here hidden box 6, not a picker.
    // CountPairs sets the declared number in box 13 against the entered number in box 14 and
    // reports under caption 15.
    f.preSaveCheck = {
        {.op = CheckOp::Hook, .hook = Hook(&FarmHouseholdForm::WarnAuthorityMissing)},
        {.op = CheckOp::NotEmpty, .box = kFullName, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::Opf, .box = kOpfCombo, .label = kOpfCaption},
        {.op = CheckOp::DateWarning, .box = kRegDate,
         .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе (ликвидаторе)",
         .button = kApplicant},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о представленных документах!",
         .button = kDocuments},
        {.op = CheckOp::CountPairs, .boxes = "13|14", .labels = "15"},
    };

    // The form loads and refreshes before its one band removal; the refresh after it
    // lets the save command, appended last, follow the editable flag too.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},   {StartOp::Caption},
               {StartOp::ClearForm},     {StartOp::LoadFromBase}, {StartOp::RefreshForm},
               {StartOp::SetupSaveMenu}, {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::RefreshForm}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // Pickers, combos and authority names are first set from their hidden boxes; enabling the
    // controls and the search buttons comes after the values are in place.
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos},  {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

// The design is built on the first call and shared by all forms of this class, so the returned
// reference stays valid until the program ends. Calls inside design(), such as SostRegCode(),
// therefore run once and not at each opening.
const FormDesign& FarmHouseholdFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
