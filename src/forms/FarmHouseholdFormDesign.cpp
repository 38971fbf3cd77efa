// The design of the farm household and unitary enterprise form: its controls row by
// row, and the lists, checks and step orders the form engine runs.
#include "forms/FarmHouseholdForm.h"

namespace tolva {

namespace {

using vb::Kind;

// Rows 375 twips apart under the menu strip; every control of a row shares its top.
constexpr int Row(int n) { return 450 + n * 375; }
constexpr int kH = 315;
constexpr int kWidth = 12600;
constexpr int kInputLeft = 4140, kInputWidth = 8340;
constexpr int kIdLeft = 6840;  // the boxes of section 2's identifiers
constexpr int kButtonWidth = 1500;

vb::ControlDef label(int index, int row, const char* caption, int left, int width, bool bold = false) {
    return {.kind = Kind::Label, .name = "Label1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .caption = caption, .bold = bold};
}

vb::ControlDef box(int index, int row, int left, int width, int tab, int maxLength = 0) {
    return {.kind = Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .maxLength = maxLength, .tabIndex = tab};
}

// A box the user does not type into: the authorities' names and code, the entered count.
vb::ControlDef shown(int index, int row, int left, int width) {
    return {.kind = Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .tag = "!!!", .enabled = false};
}

vb::ControlDef hidden(int index, int row) {
    return {.kind = Kind::TextBox, .name = "Text1", .index = index, .left = 0, .top = Row(row), .width = 300,
            .height = kH, .visible = false};
}

vb::ControlDef lookup(int index, int row, int left, const char* caption, int tab) {
    return {.kind = Kind::CommandButton, .name = "Command1", .index = index, .left = left, .top = Row(row),
            .width = kButtonWidth, .height = kH, .caption = caption, .tabIndex = tab};
}

vb::ControlDef entry(int index, int row, int tab) {
    return {.kind = Kind::CommandButton, .name = "Command", .index = index, .left = 120, .top = Row(row),
            .width = kButtonWidth, .height = kH, .caption = "Ввести", .tag = "Ввести", .tabIndex = tab};
}

vb::ControlDef picker(int index, int row, int left, int tab) {
    return {.kind = Kind::DatePicker, .name = "DTPicker1", .index = index, .left = left, .top = Row(row),
            .width = 1800, .height = kH, .tabIndex = tab};
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 1, .left = 60, .top = 390, .width = kWidth - 120});
    // The registering authority.
    d.push_back(label(0, 0, "Наименование регистрирующего органа", 120, 4200));
    d.push_back(shown(0, 0, 4380, 3720));
    d.push_back(hidden(1, 0));
    d.push_back(lookup(FarmHouseholdForm::kRegOrg, 0, 8220, "Выбор >>", 0));
    d.push_back(label(1, 0, "Код", 9840, 420));
    d.push_back(shown(2, 0, 10320, 2160));
    // 1: the name.
    d.push_back(label(2, 1, "1. Наименование юридического лица", 120, 12360));
    d.push_back(label(3, 2, "1.1 Организационно - правовая форма", 120, 3960));
    d.push_back({.kind = Kind::ComboBox, .name = "Combo1", .index = 0, .left = kInputLeft, .top = Row(2),
                 .width = kInputWidth, .height = kH, .tabIndex = 1});
    d.push_back(hidden(3, 2));
    d.push_back({.kind = Kind::Label, .name = "Label1", .index = 4, .left = 120, .top = Row(3), .width = 3960,
                 .height = kH, .caption = "1.2  Полное наименование c ОПФ", .mousePointer = vb::kPointerCustom});
    d.push_back({.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = kInputLeft, .top = Row(3),
                 .width = kInputWidth, .height = kH + 375, .maxLength = 1020, .tabIndex = 2, .multiLine = true,
                 .scrollBars = 2});
    // 2: the first register record.
    d.push_back(label(5, 5,
                      "2. Сведения о первой записи о юридическом лице в едином государственном реестре юридических "
                      "лиц (ТОЛВА)",
                      120, 12360));
    d.push_back(label(6, 6, "2.1 Основной государственный регистрационный номер (ОГРН)", 120, 6600));
    d.push_back(box(5, 6, kIdLeft, 2100, 3, 13));
    d.push_back(lookup(FarmHouseholdForm::kSearchByOgrn, 6, 9060, "Поиск ЮЛ >>", 4));
    d.push_back(label(7, 7, "2.2  Дата регистрации", 120, 6600));
    d.push_back(picker(0, 7, kIdLeft, 5));
    d.push_back(hidden(6, 7));
    d.push_back(label(8, 8, "2.3  Наименование регистрирующего органа", 120, 4800));
    d.push_back(shown(7, 8, 5040, 5760));
    d.push_back(hidden(8, 8));
    d.push_back(lookup(FarmHouseholdForm::kFirstRegOrg, 8, 10980, "Выбор >>", 6));
    // 3: INN and KPP.
    d.push_back(label(9, 9, "3.  ИНН/КПП", 120, 3960, true));
    d.push_back(box(9, 9, kInputLeft, 1800, 7, 10));
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = 6000, .top = Row(9) + kH, .width = 180,
                 .height = -kH});
    d.push_back(box(10, 9, 6240, 1500, 8, 9));
    d.push_back(lookup(FarmHouseholdForm::kSearchByInn, 9, 8460, "Поиск ЮЛ >>", 9));
    // 4: the head of the farm household as an individual entrepreneur.
    d.push_back({.kind = Kind::Label, .name = "Label1", .index = 10, .left = 120, .top = Row(10), .width = 12360,
                 .height = kH + 375,
                 .caption = "4. Сведения о приобретении главой крестьянского (фермерского) хозяйства статуса "
                            "индивидуального предпринимателя без образования юридического лица",
                 .bold = true});
    d.push_back(label(11, 12, "4.1 Регистрационный номер", 120, 3000));
    d.push_back(box(11, 12, 3180, 3360, 10, 1023));
    d.push_back(label(12, 12, "4.2 Дата регистрации", 6720, 2400));
    d.push_back(picker(1, 12, 9180, 11));
    d.push_back(hidden(12, 12));
    // The applicant and the documents.
    d.push_back(entry(FarmHouseholdForm::kApplicant, 13, 12));
    d.push_back(label(14, 13, "Сведения о заявителе", 1740, 4000));
    d.push_back(entry(FarmHouseholdForm::kDocuments, 14, 13));
    d.push_back(label(15, 14, "Количество документов", 1740, 2640));
    d.push_back(box(13, 14, 4440, 720, 14));
    d.push_back(label(16, 14, ",       введено", 5220, 1440));
    d.push_back(shown(14, 14, 6720, 720));
    return d;
}

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_FermHoz";
    f.clientWidth = kWidth;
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

    f.combos = {{0, 3, ComboList::Opf}};
    f.zeroBoxes = "1|3|8";
    f.pickers = {{0, 6}, {1, 12}};
    f.tables = {
        {.table = "GSob",
         .writePositions = "1|3|4|4|4|4|-|10|-7",
         .writeFields = "IdRegOrg|IdOpf|NameP|NameP1|NameP2|NameP3|OsnRegNum|DtReg|IdRegOrg1|INN|KPP",
         .extraNames = "IdSostReg",
         .extraValues = "100201"},
        // Section 4 is written for 100062 only, and read for every kind.
        {.table = "VxodSved", .writePositions = "11|12", .writeFields = "RegNum|dtReg", .onlyWhenVisible = 11},
    };
    f.countPairs = {{13, 14, 100055, 15}};
    f.markedButtons = {{FarmHouseholdForm::kApplicant, 100061}, {FarmHouseholdForm::kDocuments, 100055}};
    f.digitsOnly = "5|9|10|13";
    f.authorities = {{.idBox = 1, .nameBox = 0, .codeBox = 2}, {.idBox = 8, .nameBox = 7}};
    f.fullNameBox = 4;
    f.fullNameLabel = 4;
    f.opfCombo = 0;
    f.searchGuardBox = 5;

    const char* found = "5|9|10|4|3|6|8";
    f.lookupButtons = {
        {.button = FarmHouseholdForm::kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"},
        {.button = FarmHouseholdForm::kFirstRegOrg, .target = LookupTarget::RegOrg, .positions = "7|8|*"},
        {.button = FarmHouseholdForm::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = found,
         .ogrnBox = 5, .refreshAfter = true, .lengthBox = 5},
        {.button = FarmHouseholdForm::kSearchByInn, .target = LookupTarget::SearchUL, .positions = found,
         .innBox = 9, .kppBox = 10, .refreshAfter = true, .lengthBox = 9},
    };
    f.entryButtons = {
        {.button = FarmHouseholdForm::kApplicant, .target = EntryTarget::Pril4, .fixedMax = -1, .VidForm = 2},
        {.button = FarmHouseholdForm::kDocuments, .target = EntryTarget::PrilDoc, .txtBox = 14, .maxBox = 13},
    };

    f.layout = {{.op = LayoutOp::Band, .kinds = {{100063, 100065}}, .top = {"Label1", 10}, .bottom = {"Label1", 14},
                 .noLines = true}};

    f.inputCheck = {
        {.op = CheckOp::Date, .box = 0, .label = 7},
        {.op = CheckOp::Date, .box = 1, .label = 12},
        {.op = CheckOp::Ogrn, .box = 5, .label = 6},
        {.op = CheckOp::Combo, .box = 0, .label = 3},
        {.op = CheckOp::Texts, .boxes = "0|4|11|13", .labels = "0|4|11|15"},
        {.op = CheckOp::Inn10, .box = 9, .label = 9},
        {.op = CheckOp::Kpp, .box = 10, .label = 9},
    };
    f.preSaveCheck = {
        {.op = CheckOp::Hook, .hook = Hook(&FarmHouseholdForm::WarnAuthorityMissing)},
        {.op = CheckOp::NotEmpty, .box = 4, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::Opf, .box = 0, .label = 3},
        {.op = CheckOp::DateWarning, .box = 6, .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о заявителе (ликвидаторе)",
         .button = FarmHouseholdForm::kApplicant},
        {.op = CheckOp::NotEntered, .message = "Не введены сведения о представленных документах!",
         .button = FarmHouseholdForm::kDocuments},
        {.op = CheckOp::CountPairs, .boxes = "13|14", .labels = "15"},
    };

    // The form loads and refreshes before its one band removal; the refresh after it
    // lets the save command, appended last, follow the editable flag too.
    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},   {StartOp::Caption},
               {StartOp::ClearForm},     {StartOp::LoadFromBase}, {StartOp::RefreshForm},
               {StartOp::SetupSaveMenu}, {StartOp::Layout},       {StartOp::TrimEditable},
               {StartOp::RefreshForm}};
    f.load = {{LoadOp::ReadTables}, {LoadOp::ShowCounts}, {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos},  {RefreshOp::Authorities},
                 {RefreshOp::EnableControls}, {RefreshOp::UpdateSearchButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

const FormDesign& FarmHouseholdFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
