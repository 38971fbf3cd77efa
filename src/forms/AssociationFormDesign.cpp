// The design of the public association form: its controls row by row, and the lists,
// checks and step orders the form engine runs.
#include "forms/AssociationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;

using designrows::hidden;
using designrows::kH;
using designrows::Row;

constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kFullWidth = 12360;
constexpr int kCaptionLeft = 1740, kCaptionWidth = 4020;
constexpr designrows::CountColumns kCounts{.declaredLeft = 5880, .countWidth = 720, .enteredLabelLeft = 6660,
                                           .enteredLabelWidth = 1440, .enteredLeft = 8160,
                                           .entered = ",       введено"};

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = 3960, bool bold = false,
                     int rows = 1) {
    return designrows::label(index, row, caption, left, width, bold, rows);
}

vb::ControlDef box(int index, int row, int tab, int maxLength, int left = kInputLeft, int width = kInputWidth,
                   int rows = 1) {
    return designrows::box(index, row, left, width, tab, maxLength, rows);
}

vb::ControlDef combo(int index, int row, int tab) {
    return designrows::combo(index, row, kInputLeft, kInputWidth, tab);
}

vb::ControlDef entry(int index, int row, int tab, int left = designrows::kLeftEntryLeft) {
    return designrows::entry("Command1", index, row, left, designrows::kEntryWidth, tab);
}

// A count row: entry button, caption, declared box, ", введено", entered box.
void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption, bool bold,
              int declared, int maxLength, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kCaptionLeft, kCaptionWidth, bold));
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, maxLength);
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(0, kWidth));
    // The legal form and the names.
    d.push_back(label(0, 0, "Организационно-правовая форма"));
    d.push_back(combo(0, 0, 0));
    d.push_back(hidden(0, 0));
    d.push_back({.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = Row(0), .width = 3960,
                 .height = kH, .caption = "1. Наименование юридического лица", .visible = false});
    d.push_back(designrows::clickable(label(2, 1, "1.1  Полное наименование c ОПФ")));
    d.push_back(box(1, 1, 1, 1020, kInputLeft, kInputWidth, 2));
    d.push_back(label(3, 3, "1.2  Сокращенное"));
    d.push_back(box(2, 3, 2, 253));
    d.push_back(label(4, 4, "1.3  Краткое"));
    d.push_back(box(3, 4, 3, 253));
    d.push_back(label(5, 5, "1.4  На языке народов РФ"));
    d.push_back(box(4, 5, 4, 253));
    d.push_back(label(6, 6, "        Указать на каком"));
    d.push_back(combo(1, 6, 5));
    d.push_back(hidden(5, 6));
    d.push_back(label(7, 7, "1.5  На иностранном языке"));
    d.push_back(box(6, 7, 6, 253));
    d.push_back(label(8, 8, "       Указать на каком"));
    d.push_back(combo(2, 8, 7));
    d.push_back(hidden(7, 8));
    // The address, the aims and the founding date.
    d.push_back(label(9, 9,
                      "Сведения об адресе (месте нахождения постоянно действующего руководящего органа), по "
                      "которому осуществляется связь с объединением",
                      120, 10560, true, 2));
    d.push_back(entry(AssociationForm::kAddress, 9, 8, 10860));
    d.push_back(label(10, 11, "2.3  Цели объединения"));
    d.push_back(box(8, 11, 9, 1023, kInputLeft, kInputWidth, 2));
    d.push_back(label(11, 13, "2.4 Дата создания объединения на учредительном съезде (конференции, общем собрании)",
                      120, 10440));
    d.push_back(designrows::picker(0, 13, 10680, 10));
    d.push_back(hidden(9, 13));
    // 3 to 6: founders, applicants, officials, documents.
    d.push_back(label(12, 14, "3. Количество учредителей", 120, kFullWidth, true));
    countRow(d, 15, AssociationForm::kFounderEntities, 13, "3.1. Юридических лиц", false, 10, 49, 11);
    countRow(d, 16, AssociationForm::kFounderPersons, 15, "3.2. Физических лиц", false, 12, 49, 13);
    countRow(d, 17, AssociationForm::kApplicants, 17, "4. Количество заявителей", true, 14, 49, 15);
    countRow(d, 18, AssociationForm::kOfficials, 19, "5. Количество должностных лиц", true, 16, 49, 17);
    countRow(d, 19, AssociationForm::kDocuments, 21, "6. Количество документов", true, 18, 0, 19);
    // 7: the sphere of activity; 8: the kinds of activity.
    d.push_back(label(23, 20, "7. Территориальная сфера деятельности объединения", 120, kFullWidth, false, 2));
    d.push_back(box(20, 22, 21, 253, 120, kFullWidth));
    countRow(d, 23, AssociationForm::kActivities, 24, "8. Количество видов деятельности", true, 21, 0, 22);
    return d;
}

const Kinds kReligious = {OneKind(210001)};

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_PO_1";
    f.clientWidth = kWidth;
    f.clientHeight = Row(23) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "command2"};
    f.saveMenu = "command2";
    f.checkMenu = "Check";
    f.exitMenu = "Exit";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command1";
    f.loadTag = "[PO-1.LoadFromBase]: ";
    f.saveTag = "[PO-1.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    f.combos = {{0, 0, ComboList::Opf}, {1, 5, ComboList::LangPeoples}, {2, 7, ComboList::LangForeign}};
    f.zeroBoxes = "0|5|7";
    f.pickers = {{0, 9}};
    f.tables = {
        {.table = "VxodName",
         .write = {{0, {"idOpf"}},
                   {1, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {2, {"NameC"}},
                   {3, {"NameF"}},
                   {4, {"NameN"}},
                   {5, {"idLangN"}},
                   {6, {"NameI"}},
                   {7, {"IdLangI"}}},
         .writePositions = "0|1|1|1|1|-|7"},
        {.table = "VxodSved", .write = {{8, {"RegNum"}}, {9, {"DtReg"}}}, .writePositions = "8|9"},
        {.table = "VxodProch",
         .write = {{20, {"TextQ"}}},
         .writePositions = "20",
         .extraNames = "Num",
         .extraValues = "0",
         .writeTail = " and (num = 0)",
         .readTail = " and (num = 0)"},
        // The header keeps a copy of the full name only.
        {.table = "GSob",
         .write = {{1, {"NameP", "NameP1", "NameP2", "NameP3"}}},
         .writePositions = "1|1|1|1",
         .extraNames = "IdSostReg",
         .extraValues = SostRegCode(),
         .writeOnly = true},
    };
    f.countPairs = {{10, 11, 100044, 13}, {12, 13, 100045, 15}, {14, 15, 100061, 17},
                    {16, 17, 100048, 19}, {18, 19, 100055, 21}, {21, 22, 100090, 24}};
    const long marked[] = {100042, 100044, 100045, 100061, 100048, 100055, 100090};
    for (int i = 0; i < 7; ++i) f.markedButtons.push_back({i, marked[i]});
    f.sectionFlags = {{AssociationForm::kAddress, 1},
                      {AssociationForm::kFounderEntities, 5},
                      {AssociationForm::kFounderPersons, 6},
                      {AssociationForm::kOfficials, 4},
                      {AssociationForm::kActivities, 15}};
    f.digitsOnly = "10|12|14|16|18|21";
    f.comboDependencies = {{1, 4}};
    f.fullNameBox = 1;
    f.fullNameLabel = 2;
    f.opfCombo = 0;

    using T = EntryTarget;
    f.entryButtons = {
        {.button = AssociationForm::kAddress, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = AssociationForm::kFounderEntities, .target = T::Pril1, .txtBox = 11, .maxBox = 10, .VidForm = 0,
         .HideHist = true},
        {.button = AssociationForm::kFounderPersons, .target = T::Pril4, .txtBox = 13, .maxBox = 12, .VidForm = 3},
        {.button = AssociationForm::kApplicants, .target = T::Pril4, .txtBox = 15, .maxBox = 14, .VidForm = 1},
        {.button = AssociationForm::kOfficials, .target = T::Pril4, .txtBox = 17, .maxBox = 16, .VidForm = 0},
        {.button = AssociationForm::kDocuments, .target = T::PrilDoc, .txtBox = 19, .maxBox = 18},
        {.button = AssociationForm::kActivities, .target = T::PrilOKVED, .txtBox = 22, .maxBox = 21},
    };

    // A religious organisation: its own captions, and no rows 1.2 to 1.5. The band
    // moves the labels and entry buttons too.
    f.layout = {
        {.op = LayoutOp::Caption, .kinds = kReligious, .top = {"Label1", 10}, .caption = "2.3 Вероисповедание"},
        {.op = LayoutOp::Caption,
         .kinds = kReligious,
         .top = {"Label1", 23},
         .caption = "Территориальная сфера деятельности объединения, принадлежность к централизованной "
                    "религиозной организации"},
        {.op = LayoutOp::Editable, .kinds = kReligious, .drop = 1, .append = {"Label1", "Command1"}},
        {.op = LayoutOp::Band, .kinds = kReligious, .top = {"Text1", 2}, .bottom = {"Label1", 9}, .noLines = true},
        {.op = LayoutOp::Editable, .kinds = kReligious, .drop = 2, .append = {"command2"}},
    };

    f.inputCheck = {
        {.op = CheckOp::Date, .box = 0, .label = 11},
        {.op = CheckOp::Combos, .boxes = "0|1|2", .labels = "0|6|8"},
        {.op = CheckOp::Texts, .boxes = "1|-|4|6|8|10|12|14|16|18", .labels = "2|-|5|7|10|13|15|17|19|21"},
    };
    f.preSaveCheck = {
        {.op = CheckOp::CountPairs, .boxes = "10|-|22|-20", .labels = "13|15|17|19|21|24"},
        {.op = CheckOp::NotEmpty, .box = 1, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::Opf, .box = 0, .label = 0},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения об адресе!",
         .button = AssociationForm::kAddress},
        {.op = CheckOp::Below, .box = 19, .atLeast = 1,
         .message = "Не введены сведения о представленных документах!"},
        {.op = CheckOp::Hook, .hook = Hook(&AssociationForm::AskFoundingDate)},
    };

    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},     {StartOp::Caption},
               {StartOp::Layout},        {StartOp::ClearForm},      {StartOp::LoadFromBase},
               {StartOp::EnableControls}, {StartOp::RefreshForm},   {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& AssociationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
