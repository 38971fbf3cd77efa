// The design of the court liquidation form: its controls row by row, and the lists,
// checks and step orders the form engine runs.
#include "forms/CourtLiquidationForm.h"
#include "forms/DesignRows.h"
#include "formkit/SaveCommand.h"

namespace tolva {

namespace {

using designrows::box;
using designrows::kH;
using designrows::label;
using designrows::Row;

constexpr int kWidth = 10200;
constexpr int kButtonWidth = 1620;
constexpr int kEntryCaptionLeft = 1860, kEntryCaptionWidth = 3000;
constexpr designrows::CountColumns kCounts{.declaredLeft = 4980, .countWidth = 720, .enteredLabelLeft = 5760,
                                           .enteredLabelWidth = 1440, .enteredLeft = 7260,
                                           .entered = ",       введено"};

vb::ControlDef entry(int index, int row, int tab) {
    return designrows::entry("Command1", index, row, 120, kButtonWidth, tab);
}

void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption,
              int declared, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kEntryCaptionLeft, kEntryCaptionWidth));
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab + 1, 5);
}

std::vector<vb::ControlDef> controls() {
    using F = CourtLiquidationForm;
    std::vector<vb::ControlDef> d;
    // The separator along the top edge.
    d.push_back(designrows::rule(0, 0, kWidth));
    d.push_back(label(0, 0, "Основной государственный регистрационный номер (ОГРН)", 120, 6060));
    d.push_back(box(0, 0, 6240, 1980, 0, 13));
    d.push_back(designrows::button("Command", F::kSearchByOgrn, 0, 8340, 1740, "Поиск  ЮЛ >>", 1));
    d.push_back(label(1, 1, "Полное наименование c ОПФ", 120, 3000));
    d.push_back(box(1, 1, 3240, 6840, 2, 1020, 2));
    countRow(d, 3, F::kManagers, 2, "Количество управляющих", 2, 3);
    countRow(d, 4, F::kDocuments, 4, "Количество документов", 4, 5);
    d.push_back(entry(F::kApplicant, 5, 7));
    d.push_back(label(6, 5, "Сведения о заявителе ", kEntryCaptionLeft, 6000));
    return d;
}

FormDesign design() {
    using F = CourtLiquidationForm;
    FormDesign f;
    f.windowName = "vx_LikvSud";
    f.clientWidth = kWidth;
    f.clientHeight = Row(5) + kH + 90;
    f.controls = controls();
    f.editable = {"Text1", "Command", "Label1", "Command1"};
    f.dropAfterLayout = 2;
    f.saveMenu = "command2";
    f.checkCaption = "   Контроль ввода   ";
    f.exitCaption = "              Выход              ";
    f.entryArray = "Command1";
    f.lookupArray = "Command";
    f.saveTag = "[vx_LikvSud.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.logFailedStep = true;
    f.preSaveBoxesOnly = true;

    f.tables = {{.table = "GSob",
                 .write = {{1, {"NameP", "NameP1", "NameP2", "NameP3"}},
                           {0, {"OsnRegNum"}}},
                 .writePositions = "1|1|1|1|0",
                 .extraNames = "IdSostReg",
                 .extraValues = SostRegCode()}};
    f.countPairs = {{2, 3, 100048, 2}, {4, 5, 100055, 4}};
    f.markedButtons = {{F::kManagers, 100048}, {F::kDocuments, 100055}, {F::kApplicant, 100061}};
    f.sectionFlags = {{F::kManagers, 4}};
    f.digitsOnly = "0|2|4";
    f.fullNameBox = 1;
    f.searchGuardBox = 0;

    // The search brings the full name alone; the form is not refreshed after it.
    f.lookupButtons = {{.button = F::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = "*|*|*|1|*|*|*",
                        .ogrnBox = 0, .lengthBox = 0}};
    using T = EntryTarget;
    f.entryButtons = {
        {.button = F::kManagers, .target = T::Pril4, .txtBox = 3, .maxBox = 2, .VidForm = 0},
        {.button = F::kDocuments, .target = T::PrilDoc, .txtBox = 5, .maxBox = 4},
        {.button = F::kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
    };

    f.layout = {{.op = LayoutOp::Band,
                 .kinds = {OneKind(101019), OneKind(101026), OneKind(102019), OneKind(200062), OneKind(201063),
                           OneKind(701001)},
                 .top = {"Text1", 2},
                 .bottom = {"Text1", 4}}};

    f.inputCheck = {
        {.op = CheckOp::Ogrn, .box = 0, .label = 0},
        {.op = CheckOp::Texts, .boxes = "1|2|4", .labels = "1|2|4"},
    };
    f.preSaveCheck = {
        {.op = CheckOp::NotEmpty, .box = 0, .message = "Не введён ОГРН!"},
        {.op = CheckOp::NotEmpty, .box = 1, .message = "Не введёно наименование!"},
        // Of the bankruptcies only the opening of the proceedings needs its manager.
        {.op = CheckOp::Below, .kinds = {OneKind(101010)}, .box = 3, .atLeast = 1,
         .message = "Сведения о конкурсном управляющем не введены!"},
        {.op = CheckOp::CountPairs, .boxes = "2|-|5", .labels = "2|4"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе!", .button = F::kApplicant},
        {.op = CheckOp::Below, .box = 5, .atLeast = 1, .message = "Сведения об представленных документах не введены!"},
    };

    // The window is new at every Start: its boxes start empty without a clearing step.
    f.start = {{StartOp::BuildEditable}, {StartOp::Caption},     {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::LoadFromBase},  {StartOp::RefreshForm}, {StartOp::SetupSaveMenu}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& CourtLiquidationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
