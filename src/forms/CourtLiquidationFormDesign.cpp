// The design of the court liquidation form: its controls row by row, and the lists,
// checks and step orders the form engine runs.
#include "forms/CourtLiquidationForm.h"

namespace tolva {

namespace {

using vb::Kind;

// Rows 375 twips apart under the menu strip; every control of a row shares its top.
constexpr int Row(int n) { return 450 + n * 375; }
constexpr int kH = 315;

constexpr int kWidth = 10200;
constexpr int kButtonWidth = 1620;
constexpr int kEntryCaptionLeft = 1860, kEntryCaptionWidth = 3000;
constexpr int kDeclaredLeft = 4980, kCountWidth = 720;
constexpr int kEnteredLabelLeft = 5760, kEnteredLabelWidth = 1440, kEnteredLeft = 7260;

constexpr const char* kEntered = ",       введено";

vb::ControlDef label(int index, int row, const char* caption, int left, int width) {
    return {.kind = Kind::Label, .name = "Label1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .caption = caption};
}

vb::ControlDef entry(int index, int row, int tab) {
    return {.kind = Kind::CommandButton, .name = "Command1", .index = index, .left = 120, .top = Row(row),
            .width = kButtonWidth, .height = kH, .caption = "Ввести", .tag = "Ввести", .tabIndex = tab};
}

void countRow(std::vector<vb::ControlDef>& d, int row, int button, int captionLabel, const char* caption,
              int declared, int tab) {
    d.push_back(entry(button, row, tab));
    d.push_back(label(captionLabel, row, caption, kEntryCaptionLeft, kEntryCaptionWidth));
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = declared, .left = kDeclaredLeft, .top = Row(row),
                 .width = kCountWidth, .height = kH, .maxLength = 5, .tabIndex = tab + 1});
    d.push_back(label(captionLabel + 1, row, kEntered, kEnteredLabelLeft, kEnteredLabelWidth));
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = declared + 1, .left = kEnteredLeft, .top = Row(row),
                 .width = kCountWidth, .height = kH, .tag = "!!!", .enabled = false});
}

std::vector<vb::ControlDef> controls() {
    using F = CourtLiquidationForm;
    std::vector<vb::ControlDef> d;
    // The separator along the top edge.
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 60, .top = Row(0) - 30,
                 .width = kWidth - 120, .height = 0});
    d.push_back(label(0, 0, "Основной государственный регистрационный номер (ОГРН)", 120, 6060));
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 6240, .top = Row(0), .width = 1980,
                 .height = kH, .maxLength = 13, .tabIndex = 0});
    d.push_back({.kind = Kind::CommandButton, .name = "Command", .index = F::kSearchByOgrn, .left = 8340,
                 .top = Row(0), .width = 1740, .height = kH, .caption = "Поиск  ЮЛ >>", .tabIndex = 1});
    d.push_back(label(1, 1, "Полное наименование c ОПФ", 120, 3000));
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 3240, .top = Row(1), .width = 6840,
                 .height = kH + 375, .maxLength = 1020, .tabIndex = 2, .multiLine = true, .scrollBars = 2});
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
                 .writePositions = "1|1|1|1|0",
                 .writeFields = "NameP|NameP1|NameP2|NameP3|OsnRegNum",
                 .extraNames = "IdSostReg",
                 .extraValues = "100201"}};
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
