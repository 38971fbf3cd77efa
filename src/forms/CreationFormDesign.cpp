// The design of the creation and reorganisation form: its controls row by row, and
// the lists, checks and step orders the form engine runs.
#include "forms/CreationForm.h"
#include "forms/DesignRows.h"

namespace tolva {

namespace {

using vb::Kind;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;

constexpr int kWidth = 12600;
constexpr int kCaptionWidth = 5700;   // the captions of the count rows
constexpr int kInputLeft = 4140;      // the input boxes of the name rows
constexpr int kInputWidth = 8340;
// The entry buttons, wide enough for the bold entered mark of "Ввести ФЛ", end with
// the input boxes.
constexpr int kButtonLeft = 10620, kButtonWidth = 1860;
constexpr int kSecondButtonLeft = 8700;
constexpr int kWideCaption = 10440;    // the rows with a caption and a button only
constexpr designrows::CountColumns kCounts{.declaredLeft = 5880, .countWidth = 660, .enteredLabelLeft = 6600,
                                       .enteredLabelWidth = 1320, .enteredLeft = 7980,
                                       .entered = ",       введено"};

// The full name is spread over four columns of 255 characters: it takes what they hold.
constexpr int kFullNameLength = 4 * 255;

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kWideCaption) {
    return designrows::label(index, row, caption, left, width);
}

vb::ControlDef entry(int index, int row, int tab, int left = kButtonLeft, const char* caption = designrows::kEnter) {
    return designrows::entry("Command1", index, row, left, kButtonWidth, tab, caption);
}

vb::ControlDef line(int index, int row) { return designrows::rule(index, row, kWidth); }

// A count row: caption, declared box, ", введено", entered box.
void countRow(std::vector<vb::ControlDef>& d, int row, int captionLabel, const char* caption, int declared,
              int enteredLabel, int tab, int captionLeft = 120) {
    d.push_back(label(captionLabel, row, caption, captionLeft, kCaptionWidth - (captionLeft - 120)));
    designrows::countPair(d, kCounts, row, declared, enteredLabel, tab, 49);
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The registering authority.
    designrows::authorityRow(d, "Command1", CreationForm::kRegOrg);
    d.push_back(line(0, 1));
    // 1 to 1.5: the legal form and the names.
    d.push_back(label(2, 1, "1. Организационно-правовая форма", 120, 3960));
    d.push_back(designrows::combo(0, 1, kInputLeft, kInputWidth, 1));
    d.push_back(hidden(3, 1));
    d.push_back(line(1, 2));
    d.push_back(designrows::clickable(label(3, 2, "1.1  Полное наименование c ОПФ", 120, 3960)));
    d.push_back(box(4, 2, kInputLeft, kInputWidth, 2, kFullNameLength, 2));
    d.push_back(line(2, 4));
    d.push_back(label(4, 4, "1.2  Сокращенное", 120, 3960));
    d.push_back(box(5, 4, kInputLeft, kInputWidth, 3, 253));
    d.push_back(label(5, 5, "1.3  Фирменное", 120, 3960));
    d.push_back(box(6, 5, kInputLeft, kInputWidth, 4, 253));
    d.push_back(label(6, 6, "1.4  На языке народов РФ", 120, 3960));
    d.push_back(box(7, 6, kInputLeft, 3900, 5, 253));
    d.push_back(label(7, 6, "        Указать на каком", 8100, 2340));
    d.push_back(designrows::combo(1, 6, 10500, 1980, 6));
    d.push_back(hidden(8, 6));
    d.push_back(label(8, 7, "1.5  На иностранном языке", 120, 3960));
    d.push_back(box(9, 7, kInputLeft, 3900, 7, 253));
    d.push_back(label(9, 7, "       Указать на каком", 8100, 2340));
    d.push_back(designrows::combo(2, 7, 10500, 1980, 8));
    d.push_back(hidden(10, 7));
    d.push_back(line(3, 8));
    // 2: the address; 3: the earlier registration.
    d.push_back(label(10, 8, "2. Адрес (место нахождения)"));
    d.push_back(entry(1, 8, 9));
    d.push_back(line(4, 9));
    d.push_back(label(11, 9, "3. Способ образования, Сведения о регистрации до 1 июля 2002 года, ИНН"));
    d.push_back(entry(2, 9, 10));
    d.push_back(line(5, 10));
    // 3: the founders, 3.1 legal entities and 3.2 natural persons.
    d.push_back(label(12, 10, "3.  Количество учредителей", 120, 2940));
    countRow(d, 10, 13, "3.1. Юридических лиц", 11, 14, 11, 3120);
    d.push_back(entry(3, 10, 12));
    countRow(d, 11, 15, "3.2. Физических лиц", 13, 16, 13, 3120);
    d.push_back(entry(4, 11, 14));
    d.push_back(line(6, 12));
    // 4: the register holder.
    d.push_back(label(17, 12, "4. Сведения о держателе реестра акционерного общества"));
    d.push_back(entry(5, 12, 15));
    d.push_back(line(7, 13));
    // 5, 5.1 and 6: the reorganisation.
    d.push_back(label(18, 13, "5. Форма реорганизации", 120, 2940));
    const char* forms[] = {"преобразование", "слияние", "разделение", "выделение"};
    const int lefts[] = {3120, 5400, 7440, 9480};
    const int widths[] = {2220, 1980, 1980, 1980};
    for (int i = 0; i < 4; ++i)
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = lefts[i], .top = Row(13),
                     .width = widths[i], .height = kH, .caption = forms[i], .tabIndex = 16 + i});
    d.push_back(label(35, 14, "5.1. Количество создаваемых юридических лиц", 120, kCaptionWidth));
    d.push_back(box(27, 14, kCounts.declaredLeft, kCounts.countWidth, 20));
    countRow(d, 15, 19, "6. Количество реорганизованных юридических лиц ", 15, 20, 21);
    d.push_back(entry(6, 15, 22));
    d.push_back(line(8, 16));
    // 5: the charter capital.
    d.push_back(label(21, 16, "5.  Сведения об уставном капитале"));
    d.push_back(entry(7, 16, 23));
    d.push_back(line(9, 17));
    // 8, 8.1 and 8.2: the branches and representative offices.
    d.push_back(label(22, 17, "8. Количество обособленных подразделений юридического лица"));
    countRow(d, 18, 23, "8.1. филиалов юридического лица", 17, 24, 24, 480);
    d.push_back(entry(8, 18, 25));
    countRow(d, 19, 25, "8.2. представительств юридического лица", 19, 26, 26, 480);
    d.push_back(entry(9, 19, 27));
    d.push_back(line(10, 20));
    // 6: the persons acting without a power of attorney, or the managing company.
    countRow(d, 20, 27, "6. Количество лиц, имеющих право без доверенности...", 21, 28, 28);
    d.push_back(entry(10, 20, 29, kSecondButtonLeft, "Ввести ФЛ"));
    d.push_back(entry(11, 20, 30, kButtonLeft, "Ввести ЮЛ"));
    d.push_back(line(11, 21));
    // 7: the farm household; 8: the activities; 9: the applicant; 10: the documents.
    d.push_back(label(29, 21, "7. Сведения о создании ЮЛ на базе КФХ"));
    d.push_back(entry(12, 21, 31));
    d.push_back(line(12, 22));
    countRow(d, 22, 30, "8. Количество видов экономической деятельности ", 23, 31, 32);
    d.push_back(entry(13, 22, 33));
    d.push_back(line(13, 23));
    d.push_back(label(32, 23, "9. Сведения о заявителе"));
    d.push_back(entry(14, 23, 34));
    d.push_back(line(14, 24));
    countRow(d, 24, 33, "10. Количество документов", 25, 34, 35);
    d.push_back(entry(15, 24, 36));
    return d;
}

const Kinds kFounding = {OneKind(100001)};
const Kinds kBeforeJuly2002 = {OneKind(100006)};
const Kinds kReorganisation = {{100002, 100005}};

FormDesign design() {
    FormDesign f;
    f.windowName = "Vx_P11001";
    f.clientWidth = kWidth;
    f.clientHeight = Row(24) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "Option1", "Label1", "Command1"};
    f.dropAfterLayout = 3;
    f.saveMenu = "command2";
    f.exitCaption = "              Выход              ";
    f.loadTag = "[P1001.LoadFromBase]: ";
    f.saveTag = "[P11001.WriteToBase]: ";
    f.saveBoxOnlyOnError = true;
    f.hasFormVersion = true;

    f.combos = {{0, 3, ComboList::Opf}, {1, 8, ComboList::LangPeoples}, {2, 10, ComboList::LangForeign}};
    f.zeroBoxes = "3|8|10";
    f.tables = {
        {.table = "GSob",
         .write = {{1, {"IdRegOrg"}},
                   {3, {"idOpf"}},
                   {4, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {5, {"NameC"}},
                   {6, {"NameF"}},
                   {27, {"KolP"}}},
         .writePositions = "1|3|4|4|4|4|-|6|27",
         .read = {{1, {"IdRegOrg"}},
                  {27, {"KolP"}}},
         .readPositions = "1|27",
         .extraNames = "IdSostReg",
         .extraValues = "100201"},
        {.table = "VxodName",
         .write = {{3, {"idOpf"}},
                   {4, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {5, {"NameC"}},
                   {6, {"NameF"}},
                   {7, {"NameN"}},
                   {8, {"idLangN"}},
                   {9, {"NameI"}},
                   {10, {"IdLangI"}}},
         .writePositions = "3|4|4|4|4|-|10"},
    };
    f.countPairs = {{11, 12, 100044, 13}, {13, 14, 100045, 15}, {15, 16, 100046, 19}, {17, 18, 100080, 23},
                    {19, 20, 100081, 25}, {21, 22, 100048, 27}, {23, 24, 100090, 30}, {25, 26, 100055, 33}};
    const long marked[] = {100042, 300002, 100044, 100045, 100077, 100046, 300003, 100080,
                           100081, 100048, 100078, 100079, 100090, 100061, 100055};
    for (int i = 0; i < 15; ++i) f.markedButtons.push_back({i + 1, marked[i]});
    f.sectionFlags = {{1, 1}, {2, 10}, {3, 5},  {4, 6},  {5, 9},  {6, 12},
                      {7, 2}, {8, 13}, {9, 14}, {10, 4}, {11, 4}, {13, 15}};
    f.digitsOnly = "11|16|-|18|20|22|24|26|27";
    f.authorities = {{.idBox = 1, .nameBox = 0, .codeBox = 2}};
    f.comboDependencies = {{1, 7}};
    f.exclusiveButtons = {{CreationForm::kPersons, CreationForm::kCompany}};
    f.fullNameBox = 4;
    f.fullNameLabel = 3;
    f.opfCombo = 0;

    f.lookupButtons = {{.button = CreationForm::kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"}};
    using T = EntryTarget;
    f.entryButtons = {
        {.button = 1, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = 2, .target = T::SvedDo},
        {.button = 3, .target = T::Pril1, .txtBox = 12, .maxBox = 11, .VidForm = 0, .HideHist = true},
        {.button = 4, .target = T::Pril4, .txtBox = 14, .maxBox = 13, .VidForm = 3},
        {.button = 5, .target = T::DerReest},
        {.button = 6, .target = T::Pril1, .txtBox = 16, .maxBox = 15, .maxKinds = {OneKind(100003)}, .fixedMax = 1,
         .VidForm = 1},
        {.button = 7, .target = T::Capital},
        {.button = 8, .target = T::PrilFil, .txtBox = 18, .maxBox = 17, .VidForm = 0},
        {.button = 9, .target = T::PrilFil, .txtBox = 20, .maxBox = 19, .VidForm = 1},
        {.button = CreationForm::kPersons, .target = T::Pril4, .txtBox = 22, .maxBox = 21, .VidForm = 0,
         .confirm = true, .exclusiveWith = CreationForm::kCompany},
        {.button = CreationForm::kCompany, .target = T::Pril1, .txtBox = 22, .fixedMax = 1, .VidForm = 2,
         .confirm = true, .exclusiveWith = CreationForm::kPersons},
        {.button = 12, .target = T::GKFH},
        {.button = 13, .target = T::PrilOKVED, .txtBox = 24, .maxBox = 23},
        {.button = 14, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = 15, .target = T::PrilDoc, .txtBox = 26, .maxBox = 25},
    };

    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .includeBottom = includeBottom};
    };
    f.layout = {
        band({{100001, 100005}}, {"Command1", 2}, {"Text1", 12}),
        band({{100002, 100006}}, {"Label1", 29}, {"Text1", 24}),
        band({OneKind(100001), OneKind(100006)}, {"Label1", 22}, {"Label1", 27}),
        {.op = LayoutOp::Hook, .kinds = kReorganisation, .hook = Hook(&CreationForm::SelectReorgFormOfKind)},
        band({OneKind(100002), OneKind(100003), OneKind(100005)}, {"Text1", 27}, {"Text1", 27}, true),
        band(kFounding, {"Label1", 18}, {"Label1", 21}),
        band(kBeforeJuly2002, {"Label1", 17}, {"Text1", 15}),
        band(kBeforeJuly2002, {"Label1", 21}, {"Label1", 22}),
        {.op = LayoutOp::Hide, .kinds = kBeforeJuly2002, .hide = {{"Label1", 20}, {"Text1", 16}, {"Command1", 6}}},
    };

    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0|1|2", .labels = "2|7|9"},
        {.op = CheckOp::Texts, .boxes = "11|13|15|17|19|21|23|25", .labels = "13|15|19|23|25|27|30|33"},
    };
    f.preSaveCheck = {
        {.op = CheckOp::CountPairs, .boxes = "11|-|26", .labels = "13|15|19|23|25|27|30|33"},
        {.op = CheckOp::Sections, .pairs = {1, 10, 7, 21, 14, 32, 15, 33}},
        {.op = CheckOp::Sections, .kinds = kReorganisation, .pairs = {CreationForm::kReorganised, 19}},
        {.op = CheckOp::Sections, .kinds = kBeforeJuly2002, .pairs = {CreationForm::kEarlierRegistration, 11}},
        {.op = CheckOp::Text, .box = 4, .label = 3},
        {.op = CheckOp::Opf, .box = 0, .label = 2},
        {.op = CheckOp::AtLeast, .kinds = {OneKind(100003)}, .box = 16, .label = 19, .atLeast = 2,
         .message = "Количесвто реорганизованных юр. лиц должно быть не менее 2-х!"},
    };

    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},    {StartOp::Layout},
               {StartOp::TrimEditable},  {StartOp::Caption},       {StartOp::SetupSaveMenu},
               {StartOp::ClearForm},     {StartOp::LoadFromBase},  {StartOp::EnableControls},
               {StartOp::RefreshForm}};
    f.load = {{LoadOp::ReadTables},
              {LoadOp::ShowCounts},
              {LoadOp::Hook, Hook(&CreationForm::ShowManagingCompanyCount)},
              {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Authorities}, {RefreshOp::SelectCombos}, {RefreshOp::EnableByCombo},
                 {RefreshOp::ExclusiveButtons}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::SaveCounts}, {SaveOp::SectionFlags}};
    return f;
}

}  // namespace

const FormDesign& CreationFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
