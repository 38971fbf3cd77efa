// The design of the invalid records form: its controls, and the lists, checks and
// step orders the form engine runs.
#include "forms/InvalidRecordsForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using vb::Kind;
using F = InvalidRecordsForm;

using designrows::box;
using designrows::kH;
using designrows::label;
using designrows::Row;

constexpr int kWidth = 13500;  // the register number fits its column
// The list starts on row 4, directly below the documents row; the hidden buttons and the window
// height are worked out from these two numbers.
constexpr int kListTop = Row(4), kListHeight = 3345;
constexpr designrows::CountColumns kCounts{.declaredLeft = 4440, .countWidth = 720, .enteredLabelLeft = 5220,
                                           .enteredLabelWidth = 1440, .enteredLeft = 6720,
                                           .entered = ",       введено"};

// Makes a button of the array Command, which on this form holds the search and the tick buttons.
// It takes a top position instead of a row, because the tick buttons are placed by the list's
// lower edge.
vb::ControlDef button(int index, int left, int top, const char* caption, int tab, bool visible = true) {
    return {.kind = Kind::CommandButton, .name = "Command", .index = index, .left = left, .top = top, .width = 1500,
            .height = kH, .caption = caption, .tabIndex = tab, .visible = visible};
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back(designrows::menuRule(0, kWidth));
    d.push_back(label(F::kOgrnCaption, 0, "Основной государственный регистрационный номер (ОГРН)", 120, 6300));
    d.push_back(box(F::kOgrn, 0, 6540, 2100, 0, 13));
    d.push_back(button(F::kSearch, 8760, Row(0), "Поиск  ЮЛ >>", 1));
    d.push_back(label(F::kFullNameCaption, 1, "Полное наименование c ОПФ", 120, 3900));
    // The width leaves a margin of 120: 13500 - 4260 = 9240, and 4140 + 9240 = 13380. The box
    // fills rows 1 and 2, so the documents follow on row 3.
    d.push_back(box(F::kFullName, 1, 4140, kWidth - 4260, 2, 1020, 2));
    d.push_back(designrows::entry("Command1", F::kDocuments, 3, designrows::kLeftEntryLeft, designrows::kEntryWidth,
                                  3));
    d.push_back(label(F::kDocumentsCaption, 3, "Количество документов", 1740, 2640));
    designrows::countPair(d, kCounts, 3, F::kDocumentsDeclared, F::kDocumentsEnteredCount, 4, 0);
    d.push_back({.kind = Kind::ListView, .name = "ListView1", .index = F::kRecords, .left = 120, .top = kListTop,
                 .width = kWidth - 240, .height = kListHeight, .tabIndex = 5});
    // Tick all, untick all, invert: never shown.
    const int under = kListTop + kListHeight + 60;
    // These buttons start 60 below the list, while the window ends 90 below it. Showing them would
    // need a greater clientHeight as well as the visible flag. The form's constructor connects
    // their clicks even though they are hidden.
    d.push_back(button(F::kTickAll, 120, under, "Выбрать все", 6, false));
    d.push_back(button(F::kUntickAll, 1740, under, "Очистить", 7, false));
    d.push_back(button(F::kInvert, 3360, under, "Инвертировать", 8, false));
    return d;
}

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_701101";
    f.clientWidth = kWidth;
    f.clientHeight = kListTop + kListHeight + 90;
    f.controls = controls();
    f.editable = {"Text1", "Command", "command2", "ListView1"};
    f.saveMenu = "command2";
    f.checkMenu = "check";
    f.exitMenu = "exit";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    // The arrays have the opposite roles to those on the farm household form: here Command1 holds
    // the entry button and Command the look-up.
    f.entryArray = "Command1";
    f.lookupArray = "Command";
    f.loadTag = "[vx_701101.LoadFromBase]: ";
    f.saveTag = "[vx_701101.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.preSaveBoxesOnly = true;

    // The positions give the box for each column in turn: box 1 for the four parts of the name and
    // box 0 for OsnRegNum. Adding a column means adding its position.
    f.tables = {{.table = "GSob",
                 .write = {{F::kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {F::kOgrn, {"OsnRegNum"}}},
                 .writePositions = "1|1|1|1|0",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    // The declared number of documents and the number the documents sheet entered.
    f.countPairs = {{F::kDocumentsDeclared, F::kDocumentsEntered, AppendixKind::Document, F::kDocumentsCaption}};
    // The OGRN and the declared number of documents.
    f.digitsOnly = "0|2";
    f.incompleteBoxes = "0";
    f.fullNameBox = F::kFullName;
    f.searchGuardBox = F::kOgrn;

    // Of the seven results of the search this form keeps the fourth, the full name, in box 1; the
    // stars drop the rest. SearchGRNz then reads the OGRN from its box and fills the list, so the
    // hook has to come after the search.
    f.lookupButtons = {{.button = F::kSearch, .target = LookupTarget::SearchUL, .positions = "*|*|*|1|*|*|*",
                        .ogrnBox = F::kOgrn, .lengthBox = F::kOgrn,
                        .afterFound = Hook(&InvalidRecordsForm::SearchGRNz)}};
    // The documents button is never marked: the sheet only writes its count.
    f.entryButtons = {
        {.button = F::kDocuments, .target = EntryTarget::PrilDoc, .txtBox = F::kDocumentsEntered,
         .maxBox = F::kDocumentsDeclared, .noButt = true}};

    f.inputCheck = {
        {.op = CheckOp::Ogrn, .box = F::kOgrn, .label = F::kOgrnCaption},
        {.op = CheckOp::Texts, .boxes = "1|2", .labels = "1|2"},
    };
    // The choice of records comes last, after the checks of the OGRN, the name and the documents.
    // Below with atLeast 1 gives its message for a declared number of 0.
    f.preSaveCheck = {
        {.op = CheckOp::NotEmpty, .box = F::kOgrn, .message = "Не введён ОГРН!"},
        {.op = CheckOp::NotEmpty, .box = F::kFullName, .message = "Не введёно наименование!"},
        {.op = CheckOp::Below, .box = F::kDocumentsDeclared, .atLeast = 1,
         .message = "Сведения об представленных документах не введены!"},
        {.op = CheckOp::Hook, .hook = Hook(&InvalidRecordsForm::ConfirmChoice)},
    };

    // SetUpColumns must come before LoadFromBase, because loading calls ListRead, which fills
    // columns 1 to 3.
    f.start = {{StartOp::BuildEditable},
               {StartOp::Caption},
               {StartOp::Hook, Hook(&InvalidRecordsForm::SetUpColumns)},
               {StartOp::LoadFromBase},
               {StartOp::RefreshForm},
               {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::Hook, Hook(&InvalidRecordsForm::ListRead)}};
    f.refresh = {{RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    // The list is a step of its own because it has a row for each record, while the table entry
    // above describes one set of boxes.
    f.save = {{SaveOp::WriteTables}, {SaveOp::Hook, Hook(&InvalidRecordsForm::ListWrite)}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

// Built on the first call and kept, so all forms of this class share one design. The hooks in it
// name methods, not a particular form.
const FormDesign& InvalidRecordsFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
