// The design of the change form: its controls row by row, and the lists, checks and
// step orders the form engine runs.
#include "forms/ChangeForm.h"
#include "forms/DesignRows.h"

namespace tolva {

namespace {

using vb::Kind;

using designrows::box;
using designrows::hidden;
using designrows::kH;
using designrows::Row;
using designrows::shown;

constexpr int kWidth = 14400;
constexpr int kRight = kWidth - 120;

// Section 1: the name rows' input boxes, and the identifier rows'.
constexpr int kNameLeft = 4260;
constexpr int kIdLeft = 6900;

// Section 3: flag, caption, count pair, entry buttons.
constexpr int kFlagLeft = 120, kFlagWidth = 270;
constexpr int kRowCaptionLeft = 420, kRowCaptionWidth = 5880;
constexpr int kAbsentLeft = 3660, kAbsentWidth = 1980;  // the "absent" flags of the founders' rows
constexpr int kCountLabelLeft = 6360, kCountLabelWidth = 1200;
constexpr designrows::CountColumns kCounts{.declaredLeft = 7560, .countWidth = 780, .enteredLabelLeft = 8400,
                                           .enteredLabelWidth = 1020, .enteredLeft = 9480, .entered = ",   введено"};
constexpr int kButtonLeft = 12420, kButtonWidth = kRight - kButtonLeft;
constexpr int kFirstButtonLeft = 10320, kFirstButtonWidth = 1980;
// The documents' caption is longer than "Количество".
constexpr int kDocumentsLabelLeft = 5940;

// The rows, top to bottom.
enum RowNo {
    rAuthority, rHeading1, rOpf, rFullName, rOgrn = rFullName + 2, rDate, rOldAuthority, rInnKpp,
    rHeading2, rReason0, rReason1, rReason2, rNumber,
    rHeading3, r31, r32, r33, r34, r35, r36, r37, r38, r39, r310, r311, r312, r313, rOther,
    rArticle, rLawCaption, rArticleNote,
    rApplicant, rDocuments
};

vb::ControlDef label(int index, int row, const char* caption, int left = 120, int width = kRight - 120,
                     bool clickable = false) {
    const vb::ControlDef d = designrows::label(index, row, caption, left, width);
    return clickable ? designrows::clickable(d) : d;
}

vb::ControlDef entry(int index, int row, int tab, const char* caption = designrows::kEnter, int left = kButtonLeft,
                     int width = kButtonWidth) {
    return designrows::entry("Command", index, row, left, width, tab, caption);
}

vb::ControlDef lookup(int index, int row, int left, int width, const char* caption, int tab) {
    return designrows::button("Command1", index, row, left, width, caption, tab);
}

vb::ControlDef flag(int index, int row, int tab, int left = kFlagLeft, int width = kFlagWidth,
                    const char* caption = "") {
    return designrows::check("check", index, row, left, width, tab, caption);
}

vb::ControlDef rule(int index, int row) { return designrows::rule(index, row, kWidth); }

// A count pair after its caption ("Количество" or "По заявлению").
void countPair(std::vector<vb::ControlDef>& d, int row, int captionLabel, const char* caption, int declared,
               int tab, int captionLeft = kCountLabelLeft) {
    d.push_back(label(captionLabel, row, caption, captionLeft, kCounts.declaredLeft - captionLeft));
    designrows::countPair(d, kCounts, row, declared, captionLabel + 1, tab, 6);
}

// A change row: its flag, its clickable caption, its entry button.
void changeRow(std::vector<vb::ControlDef>& d, int row, int flagIndex, int captionLabel, const char* caption,
               int button, int tab, int captionWidth = kRowCaptionWidth) {
    d.push_back(flag(flagIndex, row, tab));
    d.push_back(label(captionLabel, row, caption, kRowCaptionLeft, captionWidth, true));
    if (button >= 0) d.push_back(entry(button, row, tab + 2));
}

std::vector<vb::ControlDef> controls() {
    std::vector<vb::ControlDef> d;
    // The registering authority.
    d.push_back(label(0, rAuthority, "Наименование регистрирующего органа", 120, kNameLeft - 180));
    d.push_back(shown(0, rAuthority, kNameLeft, 5700));
    d.push_back(hidden(1, rAuthority));
    d.push_back(lookup(0, rAuthority, kNameLeft + 5820, 1260, "Выбор >>", 0));
    d.push_back(label(1, rAuthority, "Код", kNameLeft + 7200, 480));
    d.push_back(shown(2, rAuthority, kNameLeft + 7740, kRight - kNameLeft - 7740));
    d.push_back(rule(1, rHeading1));

    // 1: the entity as the register holds it.
    d.push_back(label(2, rHeading1,
                      "1. Сведения о юридическом лице в Едином государственном реестре юридических лиц "));
    d.push_back(label(3, rOpf, "1.1. Организационно-правовая форма", 120, kNameLeft - 180));
    d.push_back(designrows::combo(0, rOpf, kNameLeft, kRight - kNameLeft, 1));
    d.push_back(hidden(3, rOpf));
    d.push_back(label(4, rFullName, "1.2.  Полное наименование c ОПФ", 120, kNameLeft - 180, true));
    d.push_back(box(4, rFullName, kNameLeft, kRight - kNameLeft, 2, 1020, 2));
    d.push_back(label(5, rOgrn, "1.3.  Основной государственный регистрационный номер (ОГРН)", 120, kIdLeft - 180));
    d.push_back(box(5, rOgrn, kIdLeft, 1800, 3, 13));
    d.push_back(lookup(1, rOgrn, kIdLeft + 1920, 1500, "Поиск ЮЛ >>", 4));
    d.push_back(label(6, rDate, "1.4.  Дата регистрации", 120, kIdLeft - 180));
    d.push_back(designrows::picker(0, rDate, kIdLeft, 5));
    d.push_back(hidden(6, rDate));
    // The second authority of an older layout: removed on opening, its id carried through.
    d.push_back(shown(30, rOldAuthority, kIdLeft, 5400));
    d.push_back(label(48, rOldAuthority, "2.3. Наименование регистрирующего органа", 120, kIdLeft - 180));
    d.push_back(hidden(31, rOldAuthority));
    d.push_back(lookup(4, rOldAuthority, kIdLeft + 5520, 1200, "Выбор >>", 6));
    d.push_back(label(7, rInnKpp, "1.5. ИНН/КПП", 120, kIdLeft - 180));
    d.push_back(box(7, rInnKpp, kIdLeft, 1500, 7, 10));
    d.push_back({.kind = Kind::Line, .name = "Line1", .index = 0, .left = kIdLeft + 1650, .top = Row(rInnKpp) + kH - 30,
                 .width = 120, .height = -(kH - 60)});
    d.push_back(box(8, rInnKpp, kIdLeft + 1920, 1380, 8, 9));
    d.push_back(lookup(2, rInnKpp, kIdLeft + 3420, 1500, "Поиск ЮЛ >>", 9));
    d.push_back(rule(2, rHeading2));

    // 2: the reason of the changes, and the number of the erroneous record.
    d.push_back(label(8, rHeading2, "2. Причина внесения изменений"));
    const char* reasons[] = {
        "2.1. Изменение сведений о юридическом лице, не связанных с внесением изменений в учредительные документы",
        "2.2. Принятие решения об отмене ранее принятого решения о ликвидации юридического лица",
        "2.3. Изменение сведений о юридическом лице, в случае ошибок, допущенной заявителем"};
    for (int i = 0; i < 3; ++i)
        d.push_back({.kind = Kind::OptionButton, .name = "Option1", .index = i, .left = 360, .top = Row(rReason0 + i),
                     .width = kRight - 360, .height = kH, .caption = reasons[i], .tabIndex = 10 + i});
    d.push_back(label(9, rNumber, "ОГРН или ГРН", 660, 1560));
    d.push_back({.kind = Kind::ComboBox, .name = "Combo1", .index = 1, .left = 2280, .top = Row(rNumber),
                 .width = 2400, .height = kH, .tabIndex = 13, .style = 0});
    d.push_back(hidden(9, rNumber, 13));
    d.push_back(hidden(32, rNumber, 13));
    d.push_back(rule(3, rHeading3));

    // 3: the data being changed, one row each with its flag.
    d.push_back(label(10, rHeading3, "3. Изменения вносятся в"));
    changeRow(d, r31, 1, 11, "3.1. сведения об адресе ", 0, 20);
    changeRow(d, r32, 4, 13, "3.2. Должностных лицах ЮЛ", -1, 23);
    countPair(d, r32, 14, "Количество", 10, 24);
    d.push_back(entry(2, r32, 25, "Ввести ФЛ", kFirstButtonLeft, kFirstButtonWidth));
    d.push_back(entry(3, r32, 26, "Ввести ЮЛ"));
    changeRow(d, r33, 0, 12, "3.3. сведения о наименовании", 1, 27);
    changeRow(d, r34, 5, 16, "3.4. состав учредителей ЮЛ", -1, 30, kAbsentLeft - kRowCaptionLeft - 60);
    d.push_back(flag(7, r34, 31, kAbsentLeft, kAbsentWidth, "Отсутствуют"));
    countPair(d, r34, 17, "Количество", 12, 32);
    d.push_back(entry(4, r34, 33));
    changeRow(d, r35, 6, 19, "3.5. состав учредителей ФЛ", -1, 34, kAbsentLeft - kRowCaptionLeft - 60);
    d.push_back(flag(8, r35, 35, kAbsentLeft, kAbsentWidth, "Отсутствуют"));
    countPair(d, r35, 20, "Количество", 14, 36);
    d.push_back(entry(5, r35, 37));
    changeRow(d, r36, 9, 22, "3.6. сведения о держателе реестра акционеров", 6, 38);
    changeRow(d, r37, 2, 23, "3.7. сведения об уставном капитале ", 7, 41);
    changeRow(d, r38, 10, 24, "3.8. сведения о регистрации до 01.07.2002г.", 8, 44);
    const struct {
        int row, flag, caption;
        const char* text;
        int declared, button;
    } counted[] = {
        {r39, 11, 25, "3.9. сведения о заявителях при иных видах регистрации ", 16, 9},
        {r310, 12, 28, "3.10. сведения о правопреемстве", 18, 10},
        {r311, 13, 31, "3.11. сведения о филиалах юридического лица", 20, 11},
        {r312, 14, 34, "3.12. сведения о представительствах юридического лица", 22, 12},
        {r313, 15, 37, "3.13. сведения о видах экономической деятельности", 24, 13},
    };
    int tab = 47;
    for (const auto& c : counted) {
        changeRow(d, c.row, c.flag, c.caption, c.text, -1, tab);
        countPair(d, c.row, c.caption + 1, "Количество", c.declared, tab + 1);
        d.push_back(entry(c.button, c.row, tab + 2));
        tab += 3;
    }
    changeRow(d, rOther, 3, 40, "2.10. Иное", -1, tab);
    d.push_back(rule(4, rArticle));

    // 4: the article and the law under which the changes take effect.
    d.push_back(label(41, rArticle, "4. В соответствии со статьей ", 120, 2880));
    d.push_back(box(26, rArticle, 3060, 1800, 70, 255));
    d.push_back(box(27, rArticle, 4980, kRight - 4980, 71, 255));
    d.push_back(label(42, rLawCaption, "(наименование и реквизиты федерального закона)", 4980, kRight - 4980));
    d.push_back(label(43, rArticleNote,
                      "изменения, внесённые в учредительные документы, приобретают силу для третьих лиц с момента "
                      "уведомления регистрирующего органа"));
    d.push_back(rule(5, rApplicant));

    // 5: the applicant; 6: the documents handed in.
    d.push_back(label(44, rApplicant, "5.  Сведения о заявителе", 120, kDocumentsLabelLeft - 180));
    d.push_back(entry(14, rApplicant, 72));
    d.push_back(rule(6, rDocuments));
    d.push_back(label(45, rDocuments, "6.  Представленные документы", 120, kDocumentsLabelLeft - 180));
    countPair(d, rDocuments, 46, "По заявлению", 28, 73, kDocumentsLabelLeft);
    d.push_back(entry(15, rDocuments, 74));
    return d;
}

const Kinds kDocumentsChange = {OneKind(100007)};
const Kinds kDataChange = {OneKind(100008)};
const Kinds kNotice = {OneKind(100009)};
const Kinds kCorrection = {OneKind(100054)};

FormDesign design() {
    FormDesign f;
    f.windowName = "vx_P14001";
    f.clientWidth = kWidth;
    f.clientHeight = Row(rDocuments) + kH + 90;
    f.controls = controls();
    f.editable = {"Combo1", "Text1", "DTPicker1", "Command1", "check", "Label1", "Command", "Option1"};
    f.dropAfterLayout = 3;
    f.saveMenu = "Command2";
    f.checkMenu = "Check_Fields";
    f.exitCaption = "     Выход     ";
    f.entryArray = "Command";
    f.lookupArray = "Command1";
    f.loadTag = "[vx_P14001.LoadFromBase]: ";
    f.saveTag = "[vx_P14001.WriteToBase]: ";

    f.combos = {{0, 3, ComboList::Opf}};
    f.typedCombos = {{.combo = 1, .textBox = 9, .codeBox = 32}};
    f.zeroBoxes = "3";
    f.pickers = {{0, 6}};
    f.tables = {
        {.table = "GSob",
         .write = {{1, {"IdRegOrg"}},
                   {3, {"IdOpf"}},
                   {4, {"NameP", "NameP1", "NameP2", "NameP3"}},
                   {5, {"OsnRegNum"}},
                   {6, {"DtReg"}},
                   {7, {"INN"}},
                   {8, {"KPP"}},
                   {31, {"IdRegOrg1"}}},
         .writePositions = "1|3|4|4|4|4|-|8|31",
         .extraNames = "IdSostReg",
         .extraValues = "100201"},
        {.table = "VxodProch",
         .write = {{26, {"TextQ"}},
                   {27, {"TextN"}}},
         .writePositions = "26|27",
         .extraNames = "Num",
         .extraValues = "0",
         .writeTail = " and (num = 0)",
         .readTail = " and ((num = 0) or  (num is null))",
         .onlyWhenVisible = 26},
        {.table = "VxodProch",
         .write = {{9, {"TextQ"}},
                   {32, {"Num2"}}},
         .writePositions = "9|32",
         .extraNames = "Num|Num1",
         .extraValues = "1|1",
         .writeTail = " and (num = 1)",
         .readTail = " and (num = 1)"},
    };
    f.countPairs = {{10, 11, 100048, 13}, {12, 13, 100044, 16}, {14, 15, 100045, 19},
                    {16, 17, 100071, 25}, {18, 19, 100046, 28}, {20, 21, 100080, 31},
                    {22, 23, 100081, 34}, {24, 25, 100090, 37}, {28, 29, 100055, 45}};
    const long marked[] = {100042, 300001, 100048, 100078, 100044, 100045, 100077, 300003,
                           300002, 100071, 100046, 100080, 100081, 100090, 100061, 100055};
    for (int i = 0; i < 16; ++i) f.markedButtons.push_back({i, marked[i]});
    f.digitsOnly = "5|-|29|-6|-26|-27";
    f.authorities = {{.idBox = 1, .nameBox = 0, .codeBox = 2}, {.idBox = 31, .nameBox = 30, .zeroEmpty = false}};
    f.exclusiveButtons = {{ChangeForm::kPersons, ChangeForm::kCompany}};
    f.fullNameBox = 4;
    f.fullNameLabel = 4;
    f.opfCombo = 0;
    f.searchGuardBox = 5;
    f.currentOgrnBox = 5;
    f.preSaveBoxesOnly = true;

    const char* kFound = "5|7|8|4|3|6|*";
    f.lookupButtons = {
        {.button = ChangeForm::kRegOrg, .target = LookupTarget::RegOrg, .positions = "0|1|2"},
        {.button = ChangeForm::kSearchByOgrn, .target = LookupTarget::SearchUL, .positions = kFound, .ogrnBox = 5,
         .refreshAfter = true, .lengthBox = 5},
        {.button = ChangeForm::kSearchByInn, .target = LookupTarget::SearchUL, .positions = kFound, .innBox = 7,
         .kppBox = 8, .refreshAfter = true, .lengthBox = 7},
    };
    using T = EntryTarget;
    f.entryButtons = {
        {.button = 0, .target = T::Mesto, .VidForm = 1, .GSobWrite = true},
        {.button = 1, .target = T::Name, .VidForm = 1},
        {.button = ChangeForm::kPersons, .target = T::Pril4, .txtBox = 11, .maxBox = 10, .VidForm = 0,
         .confirm = true, .exclusiveWith = ChangeForm::kCompany},
        {.button = ChangeForm::kCompany, .target = T::Pril1, .txtBox = 11, .fixedMax = 1, .VidForm = 2,
         .confirm = true, .exclusiveWith = ChangeForm::kPersons},
        {.button = ChangeForm::kFoundersUl, .target = T::Pril1, .txtBox = 13, .maxBox = 12, .VidForm = 0},
        {.button = ChangeForm::kFoundersFl, .target = T::Pril4, .txtBox = 15, .maxBox = 14, .VidForm = 3},
        {.button = 6, .target = T::DerReest},
        {.button = 7, .target = T::Capital},
        {.button = 8, .target = T::SvedDo},
        {.button = 9, .target = T::Pril4, .txtBox = 17, .maxBox = 16, .VidForm = 4},
        {.button = 10, .target = T::Pril1, .txtBox = 19, .maxBox = 18, .VidForm = 1, .HideHist = true},
        {.button = 11, .target = T::PrilFil, .txtBox = 21, .maxBox = 20, .VidForm = 0},
        {.button = 12, .target = T::PrilFil, .txtBox = 23, .maxBox = 22, .VidForm = 1},
        {.button = 13, .target = T::PrilOKVED, .txtBox = 25, .maxBox = 24},
        {.button = ChangeForm::kApplicant, .target = T::Pril4, .fixedMax = 1, .VidForm = 2},
        {.button = ChangeForm::kDocuments, .target = T::PrilDoc, .txtBox = 29, .maxBox = 28},
    };

    // What each change flag shows while ticked.
    const auto cmd = [](int i) { return ControlRef{"Command", i}; };
    const auto lbl = [](int i) { return ControlRef{"Label1", i}; };
    const auto txt = [](int i) { return ControlRef{"Text1", i}; };
    const auto chk = [](int i) { return ControlRef{"check", i}; };
    const auto counted = [&](int flagIndex, int button, int caption, int declared) {
        return FlagSection{flagIndex,
                           {cmd(button), lbl(caption), lbl(caption + 1), txt(declared), txt(declared + 1)}};
    };
    f.flagSections = {
        {0, {cmd(1)}},
        {1, {cmd(0)}},
        {2, {cmd(7)}},
        {4, {cmd(2), cmd(3), lbl(14), lbl(15), txt(10), txt(11)}},
        {5, {cmd(4), lbl(17), lbl(18), txt(12), txt(13), chk(7)}},
        {6, {cmd(5), lbl(20), lbl(21), txt(14), txt(15), chk(8)}},
        {9, {cmd(6)}},
        {10, {cmd(8)}},
        counted(11, 9, 26, 16),
        counted(12, 10, 29, 18),
        counted(13, 11, 32, 20),
        counted(14, 12, 35, 22),
        counted(15, 13, 38, 24),
    };
    f.absentFlags = {{.flag = 7, .button = ChangeForm::kFoundersUl, .declaredBox = 12},
                     {.flag = 8, .button = ChangeForm::kFoundersFl, .declaredBox = 14}};
    f.flagCaptions = {{11, 1},  {12, 0},  {13, 4},  {16, 5},  {19, 6},  {22, 9},  {23, 2},
                      {24, 10}, {25, 11}, {28, 12}, {31, 13}, {34, 14}, {37, 15}, {40, 3}};

    const auto band = [](Kinds kinds, ControlRef top, ControlRef bottom, bool includeBottom = false) {
        return LayoutStep{.op = LayoutOp::Band, .kinds = std::move(kinds), .top = top, .bottom = bottom,
                          .includeBottom = includeBottom};
    };
    const ControlRef reasonTop = lbl(8), reasonBottom = lbl(10);
    const ControlRef articleTop = txt(26), articleBottom = lbl(44);
    f.layout = {
        {.op = LayoutOp::Hook, .hook = Hook(&ChangeForm::ChooseFormVersion)},
        band({}, txt(30), txt(7)),
        band(kDocumentsChange, reasonTop, reasonBottom),
        band(kDocumentsChange, txt(10), cmd(1)),
        band(kDocumentsChange, lbl(22), lbl(23)),
        band(kDocumentsChange, cmd(8), lbl(28)),
        band(kDocumentsChange, articleTop, articleBottom),
        // The documents handed in stand above the applicant.
        {.op = LayoutOp::Swap, .kinds = kDocumentsChange, .controls = {cmd(14), cmd(15), lbl(44), lbl(45)}},
        {.op = LayoutOp::AlignTops, .kinds = kDocumentsChange, .top = lbl(45),
         .controls = {lbl(46), lbl(47), txt(28), txt(29)}},
        band(kDataChange, cmd(1), lbl(12), true),
        band(kDataChange, cmd(7), lbl(37)),
        band(kDataChange, articleTop, articleBottom),
        band(kNotice, reasonTop, reasonBottom),
        band(kNotice, cmd(0), lbl(31)),
        band(kNotice, cmd(13), lbl(40)),
        band(kCorrection, cmd(8), lbl(31)),
        band(kCorrection, articleTop, articleBottom),
        {.op = LayoutOp::Hook, .kinds = {OneKind(100008), OneKind(100054)}, .hook = Hook(&ChangeForm::SelectReasonOfKind)},
    };

    f.inputCheck = {
        {.op = CheckOp::Combos, .boxes = "0", .labels = "3"},
        {.op = CheckOp::Ogrn, .box = 5, .label = 5},
        {.op = CheckOp::Date, .box = 0, .label = 6},
        {.op = CheckOp::Inn10, .box = 7, .label = 7},
        {.op = CheckOp::Kpp, .box = 8, .label = 7},
        {.op = CheckOp::Texts, .boxes = "10|12|14|16|18|20|22|24|26|-|28", .labels = "14|17|20|26|29|32|35|38|41|42|46"},
    };
    f.preSaveCheck = {
        {.op = CheckOp::NotEmpty, .box = 4, .message = "ВНИМАНИЕ! Не задано полное наименование!"},
        {.op = CheckOp::DateWarning, .box = 6, .message = "Дата регистрации больше (равна) сегодняшняшнего дня!"},
        {.op = CheckOp::CountPairs, .boxes = "10|-|29|-26|-27", .labels = "13|16|19|25|28|31|34|37|45"},
    };
    // Each flagged row needs one of its buttons entered (or disabled); the applicant and
    // the documents are always needed.
    const struct {
        int flag;
        QVector<int> buttons;
        int caption;
    } sections[] = {{0, {1}, 12},   {1, {0}, 11},   {2, {7}, 23},   {4, {2, 3}, 13}, {5, {4}, 16},
                    {6, {5}, 19},   {9, {6}, 22},   {10, {8}, 24},  {11, {9}, 25},   {12, {10}, 28},
                    {13, {11}, 31}, {14, {12}, 34}, {15, {13}, 37}, {-1, {14}, 44},  {-1, {15}, 45}};
    for (const auto& s : sections)
        f.preSaveCheck.push_back({.op = CheckOp::SectionFilled, .pairs = s.buttons, .label = s.caption, .flag = s.flag});
    f.preSaveCheck.push_back({.op = CheckOp::Activities, .box = 5, .flag = 15});

    f.start = {{StartOp::BuildEditable}, {StartOp::FillCombos},    {StartOp::Caption},
               {StartOp::Layout},        {StartOp::TrimEditable},  {StartOp::SetupSaveMenu},
               {StartOp::ClearForm},     {StartOp::LoadFromBase},  {StartOp::RefreshForm}};
    f.load = {{LoadOp::ReadTables},
              {LoadOp::CheckRead},
              {LoadOp::ShowCounts},
              {LoadOp::Hook, Hook(&ChangeForm::LoadCounts)},
              {LoadOp::MarkButtons}};
    f.refresh = {{RefreshOp::Pickers},        {RefreshOp::SelectCombos},        {RefreshOp::TypedCombos},
                 {RefreshOp::Authorities},    {RefreshOp::EnableControls},      {RefreshOp::UpdateSearchButtons},
                 {RefreshOp::ShowSections}};
    f.save = {{SaveOp::WriteTables}, {SaveOp::CheckWrite}, {SaveOp::SaveCounts}};
    return f;
}

}  // namespace

const FormDesign& ChangeFormDesign() {
    static const FormDesign d = design();
    return d;
}

}  // namespace tolva
