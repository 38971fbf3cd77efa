// The design of the public association form: its controls row by row, and the lists,
// checks and step orders the form engine runs.
#include "forms/AssociationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using enum AssociationForm::Entry;
using enum AssociationForm::Box;
using enum AssociationForm::Combo;
using enum AssociationForm::Picker;
using enum AssociationForm::CaptionLabel;

using designrows::hidden;
using designrows::kH;
using designrows::Row;

// The two input widths share one right edge: 4140 + 8340 and 120 + 12360 both end at 12480,
// leaving the same margin of 120 at the right of the window as at the left.
constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kFullWidth = 12360;
constexpr int kCaptionLeft = 1740, kCaptionWidth = 4020;
// The columns of a count row stand side by side: the caption ends at 5760, the declared box runs
// from 5880 to 6600, the ",       введено" label from 6660 to 8100, and the entered box starts at
// 8160. Widening one means moving those to its right.
constexpr designrows::CountColumns kCounts{.declaredLeft = 5880, .countWidth = 720, .enteredLabelLeft = 6660,
                                           .enteredLabelWidth = 1440, .enteredLeft = 8160,
                                           .entered = ",       введено"};

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = 3960, bool bold = false,
                     int rows = 1) {
    return designrows::label(index, row, caption, left, width, bold, rows);
}

// Here tab and maxLength come before left and width, while designrows::box takes left and width
// first. All of them are int, so the compiler does not notice swapped arguments.
vb::ControlDef box(int index, int row, int tab, int maxLength, int left = kInputLeft, int width = kInputWidth,
                   int rows = 1) {
    return designrows::box(index, row, left, width, tab, maxLength, rows);
}

vb::ControlDef combo(int index, int row, int tab) {
    return designrows::combo(index, row, kInputLeft, kInputWidth, tab);
}

// The default column is for rows whose caption stands to the right of the button. The address row
// passes its own left, 10860, because its caption fills the row up to 10680.
vb::ControlDef entry(int index, int row, int tab, int left = designrows::kLeftEntryLeft) {
    return designrows::entry("Command1", index, row, left, designrows::kEntryWidth, tab);
}

// A count row: entry button, caption, declared box, ", введено", entered box.
void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption, bool bold,
              int declared, int maxLength, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kCaptionLeft, kCaptionWidth, bold));
    // The label after the caption's index belongs to the pair, so captions of count rows need
    // indices at least two apart. A row also uses two tab stops: founder entities take 11 for the
    // button and 12 for the declared box, and the next row starts at 13.
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, maxLength);
}

// Rows and tab stops are numbered by hand. A control two rows high uses up the next row number, so
// the full name at row 1 is followed by row 3. Inserting a row means shifting the later rows and
// tab stops here and the client height in design().
std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(0, kWidth));
    // The legal form and the names.
    d.push_back(label(kOpfCaption, 0, "Организационно-правовая форма"));
    d.push_back(combo(kOpfCombo, 0, 0));
    // The combo's code is kept in this hidden box, and the tables in design() name the box, not
    // the combo. The two language combos work the same way.
    d.push_back(hidden(kOpfCode, 0));
    // This heading has the same place and size as the legal form caption, so the two would overlap
    // if it were made visible.
    d.push_back({.kind = Kind::Label, .name = "Label1", .index = kNameHeading, .left = 120, .top = Row(0),
                 .width = 3960, .height = kH, .caption = "1. Наименование юридического лица", .visible = false});
    d.push_back(designrows::clickable(label(kFullNameCaption, 1, "1.1  Полное наименование c ОПФ")));
    d.push_back(box(kFullName, 1, 1, 1020, kInputLeft, kInputWidth, 2));
    d.push_back(label(kShortNameCaption, 3, "1.2  Сокращенное"));
    d.push_back(box(kShortName, 3, 2, 253));
    d.push_back(label(kBriefNameCaption, 4, "1.3  Краткое"));
    d.push_back(box(kBriefName, 4, 3, 253));
    d.push_back(label(kPeoplesNameCaption, 5, "1.4  На языке народов РФ"));
    d.push_back(box(kPeoplesName, 5, 4, 253));
    d.push_back(label(kPeoplesLangCaption, 6, "        Указать на каком"));
    d.push_back(combo(kPeoplesLangCombo, 6, 5));
    d.push_back(hidden(kPeoplesLang, 6));
    d.push_back(label(kForeignNameCaption, 7, "1.5  На иностранном языке"));
    d.push_back(box(kForeignName, 7, 6, 253));
    d.push_back(label(kForeignLangCaption, 8, "       Указать на каком"));
    d.push_back(combo(kForeignLangCombo, 8, 7));
    d.push_back(hidden(kForeignLang, 8));
    // The address, the aims and the founding date.
    d.push_back(label(kAddressCaption, 9,
                      "Сведения об адресе (месте нахождения постоянно действующего руководящего органа), по "
                      "которому осуществляется связь с объединением",
                      120, 10560, true, 2));
    d.push_back(entry(kAddress, 9, 8, 10860));
    d.push_back(label(kAimsCaption, 11, "2.3  Цели объединения"));
    d.push_back(box(kAims, 11, 9, 1023, kInputLeft, kInputWidth, 2));
    d.push_back(label(kFoundingDateCaption, 13,
                      "2.4 Дата создания объединения на учредительном съезде (конференции, общем собрании)", 120,
                      10440));
    // The picker stands at 10680 because the caption before it runs to 10560. Its date is stored
    // through the hidden box added next, which is the one the VxodSved table names.
    d.push_back(designrows::picker(kFoundingDatePicker, 13, 10680, 10));
    d.push_back(hidden(kFoundingDate, 13));
    // 3 to 6: founders, applicants, officials, documents.
    d.push_back(label(kFoundersHeading, 14, "3. Количество учредителей", 120, kFullWidth, true));
    countRow(d, 15, kFounderEntities, kFounderEntitiesCaption, "3.1. Юридических лиц", false,
             kFounderEntitiesDeclared, 49, 11);
    countRow(d, 16, kFounderPersons, kFounderPersonsCaption, "3.2. Физических лиц", false, kFounderPersonsDeclared,
             49, 13);
    countRow(d, 17, kApplicants, kApplicantsCaption, "4. Количество заявителей", true, kApplicantsDeclared, 49, 15);
    countRow(d, 18, kOfficials, kOfficialsCaption, "5. Количество должностных лиц", true, kOfficialsDeclared, 49, 17);
    countRow(d, 19, kDocuments, kDocumentsCaption, "6. Количество документов", true, kDocumentsDeclared, 0, 19);
    // 7: the sphere of activity; 8: the kinds of activity.
    d.push_back(label(kSphereCaption, 20, "7. Территориальная сфера деятельности объединения", 120, kFullWidth, false,
                      2));
    d.push_back(box(kSphere, 22, 21, 253, 120, kFullWidth));
    countRow(d, 23, kActivities, kActivitiesCaption, "8. Количество видов деятельности", true, kActivitiesDeclared, 0,
             22);
    return d;
}

// This is a namespace-scope object that design() reads on its first call. A call from another
// file's static initialiser could come before it is built.
const Kinds kReligious = {OneKind(RegistrationKind::Religious)};

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_PO_1";
    f.clientWidth = kWidth;
    // Row 23 is the last row that controls() fills, so a row added below it needs a new number
    // here.
    f.clientHeight = Row(23) + kH + 90;
    f.controls = controls();
    // The order matters: the religious layout edits this list from its end. It drops command2 and
    // appends Label1 and Command1, so that the band closing rows 3 to 8 moves captions and entry
    // buttons too, then drops those two and appends command2 again. With another array in last
    // place, the first step would remove the wrong one.
    f.editable = {"Combo1", "Text1", "DTPicker1", "command2"};
    f.saveMenu = "command2";
    f.checkMenu = "Check";
    f.exitMenu = "Exit";
    f.exitCaption = "              Выход              ";
    // In this form Command1 holds the entry buttons, whereas in the cessation form Command1 holds
    // the look-ups and Command the entry buttons.
    f.entryArray = "Command1";
    f.loadTag = "[PO-1.LoadFromBase]: ";
    f.saveTag = "[PO-1.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    f.combos = {{kOpfCombo, kOpfCode, ComboList::Opf},
                {kPeoplesLangCombo, kPeoplesLang, ComboList::LangPeoples},
                {kForeignLangCombo, kForeignLang, ComboList::LangForeign}};
    // These are the hidden code boxes of the three combos above, so a new combo with a code box
    // belongs in both lists.
    f.zeroBoxes = "0|5|7";
    f.pickers = {{kFoundingDatePicker, kFoundingDate}};
    // The writePositions string gives one box number for each column, in the order of the write
    // list, and "-" fills in the numbers between its neighbours. For VxodName "0|1|1|1|1|-|7"
    // gives 0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7: eleven positions for eleven columns, the full name
    // taking four. A column added to one must be added to the other. VxodProch stores Num 0 and
    // filters on num = 0 in both tails, so reading and writing meet the same row.
    f.tables = {
        {.table = "VxodName",
         .write = {{kOpfCode, {"idOpf"}},
                   {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {kShortName, {"NameC"}},
                   {kBriefName, {"NameF"}},
                   {kPeoplesName, {"NameN"}},
                   {kPeoplesLang, {"idLangN"}},
                   {kForeignName, {"NameI"}},
                   {kForeignLang, {"IdLangI"}}},
         .writePositions = "0|1|1|1|1|-|7"},
        {.table = "VxodSved", .write = {{kAims, {"RegNum"}}, {kFoundingDate, {"DtReg"}}}, .writePositions = "8|9"},
        {.table = "VxodProch",
         .write = {{kSphere, {"TextQ"}}},
         .writePositions = "20",
         .extraNames = "Num",
         .extraValues = "0",
         .writeTail = " and (num = 0)",
         .readTail = " and (num = 0)"},
        // The header keeps a copy of the full name only.
        {.table = "GSob",
         .write = {{kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}}},
         .writePositions = "1|1|1|1",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode(),
         .writeOnly = true},
    };
    using namespace AppendixKind;
    // Each entry ties a declared box and an entered box to the appendix kind counted for them and
    // to the caption of the row.
    f.countPairs = {
        {kFounderEntitiesDeclared, kFounderEntitiesEntered, FounderEntity, kFounderEntitiesCaption},
        {kFounderPersonsDeclared, kFounderPersonsEntered, FounderPerson, kFounderPersonsCaption},
        {kApplicantsDeclared, kApplicantsEntered, Applicant, kApplicantsCaption},
        {kOfficialsDeclared, kOfficialsEntered, Official, kOfficialsCaption},
        {kDocumentsDeclared, kDocumentsEntered, Document, kDocumentsCaption},
        {kActivitiesDeclared, kActivitiesEntered, Activity, kActivitiesCaption},
    };
    // The address has no count boxes, so it appears here and not among the count pairs. The other
    // six buttons repeat the kinds given there, and the two lists have to agree row by row.
    f.markedButtons = {{kAddress, LocationPerson}, {kFounderEntities, FounderEntity},
                       {kFounderPersons, FounderPerson}, {kApplicants, Applicant},
                       {kOfficials, Official}, {kDocuments, Document},
                       {kActivities, Activity}};
    // The second numbers agree with the Flag values of ChangeForm: address 1, officials 4,
    // founders 5 and 6, activities 15. Applicants and documents have no section flag.
    f.sectionFlags = {{kAddress, 1}, {kFounderEntities, 5}, {kFounderPersons, 6}, {kOfficials, 4}, {kActivities, 15}};
    // These are the declared boxes of the six count rows. The entered boxes beside them, such as
    // 11 next to 10, are left out.
    f.digitsOnly = "10|12|14|16|18|21";
    f.comboDependencies = {{kPeoplesLangCombo, kPeoplesName}};
    f.fullNameBox = kFullName;
    f.fullNameLabel = kFullNameCaption;
    f.opfCombo = kOpfCombo;

    using T = EntryTarget;
    // Founder persons, applicants and officials all open Pril4 and differ by VidForm: 3, 1 and 0.
    // A wrong number would therefore open the right window for the wrong kind of person. In each
    // count row txtBox is the entered box and maxBox the declared one.
    f.entryButtons = {
        {.button = kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = kFounderEntities, .target = T::Pril1, .txtBox = kFounderEntitiesEntered,
         .maxBox = kFounderEntitiesDeclared, .VidForm = 0, .HideHist = true},
        {.button = kFounderPersons, .target = T::Pril4, .txtBox = kFounderPersonsEntered,
         .maxBox = kFounderPersonsDeclared, .VidForm = 3},
        {.button = kApplicants, .target = T::Pril4, .txtBox = kApplicantsEntered, .maxBox = kApplicantsDeclared,
         .VidForm = 1},
        {.button = kOfficials, .target = T::Pril4, .txtBox = kOfficialsEntered, .maxBox = kOfficialsDeclared,
         .VidForm = 0},
        {.button = kDocuments, .target = T::PrilDoc, .txtBox = kDocumentsEntered, .maxBox = kDocumentsDeclared},
        {.button = kActivities, .target = T::PrilOKVED, .txtBox = kActivitiesEntered, .maxBox = kActivitiesDeclared},
    };

    // A religious organisation: its own captions, and no rows 1.2 to 1.5. The band
    // moves the labels and entry buttons too.
    f.layout = {
        {.op = LayoutOp::Caption, .kinds = kReligious, .top = {"Label1", kAimsCaption},
         .caption = "2.3 Вероисповедание"},
        {.op = LayoutOp::Caption,
         .kinds = kReligious,
         .top = {"Label1", kSphereCaption},
         .caption = "Территориальная сфера деятельности объединения, принадлежность к централизованной "
                    "религиозной организации"},
        {.op = LayoutOp::Editable, .kinds = kReligious, .drop = 1, .append = {"Label1", "Command1"}},
        {.op = LayoutOp::Band, .kinds = kReligious, .top = {"Text1", kShortName}, .bottom = {"Label1", kAddressCaption},
         .noLines = true},
        {.op = LayoutOp::Editable, .kinds = kReligious, .drop = 2, .append = {"command2"}},
    };

    // Boxes and labels are paired by position after the ranges are filled in. The text check gives
    // boxes 1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18 and labels 2, 3, 4, 5, 7, 10, 13, 15, 17, 19, 21,
    // eleven of each. Boxes 5, 7 and 9 are skipped because they hold the language codes and the
    // date, which the combo and date checks cover.
    f.inputCheck = {
        {.op = CheckOp::Date, .box = kFoundingDatePicker, .label = kFoundingDateCaption},
        {.op = CheckOp::Combos, .boxes = "0|1|2", .labels = "0|6|8"},
        {.op = CheckOp::Texts, .boxes = "1|-|4|6|8|10|12|14|16|18", .labels = "2|-|5|7|10|13|15|17|19|21"},
    };
    // In "10|-|22|-20" the last part takes box 20, the sphere text, out of the range. That leaves
    // twelve boxes, six declared and entered pairs, for the six labels. The address has no count
    // to compare, so its button is tested instead, while documents need an entered count of at
    // least 1.
    f.preSaveCheck = {
        {.op = CheckOp::CountPairs, .boxes = "10|-|22|-20", .labels = "13|15|17|19|21|24"},
        {.op = CheckOp::NotEmpty, .box = kFullName, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::Opf, .box = kOpfCombo, .label = kOpfCaption},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения об адресе!", .button = kAddress},
        {.op = CheckOp::Below, .box = kDocumentsEntered, .atLeast = 1,
         .message = "Не введены сведения о представленных документах!"},
        {.op = CheckOp::Hook, .hook = Hook(&AssociationForm::AskFoundingDate)},
    };

    // The order carries dependencies: the layout edits the editable list, so that list is built
    // first; the form is cleared before the stored values are loaded; and the refresh follows the
    // load, because pickers and combos take their values from the hidden boxes.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},     {StartOp::Caption},
               {StartOp::Layout},        {StartOp::ClearForm},      {StartOp::LoadFromBase},
               {StartOp::EnableControls}, {StartOp::RefreshForm},   {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    // Combos are selected from their codes before EnableByCombo runs, as that step depends on what
    // is selected.
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& AssociationFormDesign() {
    // The design is built on the first call and the same object is returned afterwards, so a value
    // computed in design() stays as it was then.
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
