/*
 * Edits the legal entities of an application, Russian or foreign, as rows of VxodUL, in one of
 * four modes that set the row kind, the caption and the visible blocks. Description hands the base
 * sheet the layout, the two field mappings and the handlers; the constructor builds the controls
 * and setUpMode then cuts them down to the mode. The Text1 boxes are the shared state, and the
 * kind box among them decides which mapping, tab and checks apply. Loading a row, a search or a
 * history choice fills boxes, after which RefreshForm brings names, combos, pickers, tabs and
 * buttons into line. Before a row is stored, OwnChecks can stop it and DerivedFields settles its
 * date.
 */
#include "sheets/EntitiesSheet.h"

#include "data/CurrentDocument.h"
#include "data/FieldValues.h"
#include "data/Kinds.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressPicker.h"
#include "lookups/AuthorityPicker.h"
#include "lookups/EntitySearch.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

// The boxes (Text1) by what they hold. The position lists of the mappings, the
// look-ups and the checks count in these indices.
enum Box {
    kOpfCode = 0, kName = 1, kContribution = 2,
    // The Russian entity.
    kOgrn = 3, kOgrnDate = 4,
    kEarlyDate = 5, kEarlyRegNum = 6, kAuthorityName = 7, kAuthorityId = 8,  // before 1 July 2002
    kIndex = 9,
    // The ids and their names run in parallel, each name five places after its id: region 10 and
    // 15, settlement 13 and 18, street 14 and 19. Address calls pass the whole run as "10|-|19",
    // so the ten must stay together and in order.
    kRegionId = 10, kDistrictId = 11, kCityId = 12, kSettlementId = 13, kStreetId = 14,
    kRegionName = 15, kSettlementName = 18, kStreetName = 19,  // the names of the five ids: 15..19
    kHouse = 20, kBuilding = 21, kFlat = 22, kPhoneCode = 23, kPhone = 24, kFax = 25,
    // The foreign entity.
    kCountryCode = 26, kForeignDate = 27, kForeignRegNum = 28, kForeignAuthority = 29, kForeignAddress = 30,
    // Either kind.
    kInn = 31, kKpp = 32,
    kKindBox = 33,  // VidUchr: "1" Russian, "2" foreign
};
// The date pickers (DTPicker1), each with its date box above.
enum Picker { kOgrnDatePicker = 0, kEarlyDatePicker = 1, kForeignDatePicker = 2 };
// The labels (Label1) that code refers to.
enum LabelIndex {
    kHistoryLabel = 0, kOpfLabel = 1, kNameLabel = 2, kContributionLabel = 3, kOgrnLabel = 5, kOgrnDateLabel = 6,
    kEarlyHeading = 7, kEarlyDateLabel = 8, kAddressHeading = 11, kRegionLabel = 13, kCountryLabel = 26,
    kForeignDateLabel = 27, kInnKppLabel = 31,
};
// The one tab control (SSTab1).
constexpr int kTabs = 0;

// The two mappings: a Russian entity and a foreign one (VidUchr 1 and any other).
// The one name box goes into the four name fields, each as long as its field.
enum MappingIndex { kRussianMapping = 0, kForeignMapping = 1 };
// The position list runs parallel to the fields. Box 1 stands in it four times, once for each name
// field, and "1|-|4" then goes on with 2, 3 and 4, which makes 27 positions for 27 fields. Boxes
// 5, 7 and 15 to 17 are absent: the early date goes through DerivedFields, the names are looked up
// from ids.
SheetMapping russianMapping() {
    return {.pairs = {{kOpfCode, {"idOpf"}},
                      {kName, {"Name", "NameP1", "NameP2", "NameP3"}},
                      {kContribution, {"Num1"}},
                      {kOgrn, {"OsnRegNum"}},
                      {kOgrnDate, {"DtReg"}},
                      {kEarlyRegNum, {"RegNum"}},
                      {kAuthorityId, {"IdRegOrg"}},
                      {kIndex, {"Indeks"}},
                      {kRegionId, {"idRegion"}},
                      {kDistrictId, {"idRaion"}},
                      {kCityId, {"idGorod"}},
                      {kSettlementId, {"idNasP"}},
                      {kStreetId, {"idStreet"}},
                      {kSettlementName, {"txt1"}},
                      {kStreetName, {"txt2"}},
                      {kHouse, {"Dom"}},
                      {kBuilding, {"Korp"}},
                      {kFlat, {"Kvart"}},
                      {kPhoneCode, {"kodgorod"}},
                      {kPhone, {"telefon"}},
                      {kFax, {"fax"}},
                      {kInn, {"INN"}},
                      {kKpp, {"KPP"}},
                      {kKindBox, {"VidUchr"}}},
            .positions = "0|1|1|1|1|-|4|6|8|-|14|18|-|25|31|-|33"};
}
// Several columns mean something else here than in a Russian row: the region id holds the country
// code, txt1 the foreign address and Txt2 the registering authority. A row must therefore be read
// with the mapping its own VidUchr selects. The list gives 14 positions for 14 fields, 26 to 33
// being one run.
SheetMapping foreignMapping() {
    return {.pairs = {{kOpfCode, {"idOpf"}},
                      {kName, {"Name", "NameP1", "NameP2", "NameP3"}},
                      {kContribution, {"Num1"}},
                      {kCountryCode, {"IdRegion"}},
                      {kForeignDate, {"dtReg"}},
                      {kForeignRegNum, {"RegNum"}},
                      {kForeignAuthority, {"Txt2"}},
                      {kForeignAddress, {"txt1"}},
                      {kInn, {"INN"}},
                      {kKpp, {"KPP"}},
                      {kKindBox, {"VidUchr"}}},
            .positions = "0|1|1|1|1|2|26|-|33"};
}
// The boxes both mappings fill, with the date "4.3.1" that a row without an OGRN keeps.
const QString kMappedBoxes = QStringLiteral("0|-|6|8|-|14|18|-|33");
// The size of each of the four name fields.
constexpr int kNamePart = 255;

// The boxes a search by identifiers fills, in the order of its fields: OGRN, INN,
// KPP, index, the five address ids, house, building, flat, name, legal form, date,
// authority id, registration number, telephone code, telephone, fax.
const QString kSearchPositions = QStringLiteral("3|31|32|9|-|14|20|-|22|1|0|4|8|6|23|-|25");

// The modes: the kind of their rows and the window's caption.
struct ModeRow {
    // Goes into SheetKind, and so tells apart the rows of the modes within the one table.
    long kind;
    const char* caption;
};
// Indexed directly by the mode number, so the order of the rows must match the mode constants of
// EntitiesSheet; a new mode needs its row here and a new upper bound in modeRow.
const ModeRow kModes[] = {
    {AppendixKind::FounderEntity, "Сведения об учредителях - юридических лицах"},
    {AppendixKind::CeasingEntity, "Сведения о юридических лицах, прекращающих свою деятельность"},
    {AppendixKind::ManagingCompany,
     "Сведения о лице, имеющем право действовать от имени юридического лица без доверенности  (управляющей "
     "компании)"},
    {AppendixKind::JoinedToEntity,
     "Сведения о юридическом лице, к которому осуществляется присоединение юридического лица, прекращающего свою "
     "деятельность в результате реорганизации в форме присоединения"},
};
// Any other mode is the founders'.
const ModeRow& modeRow(long vidForm) {
    // The range is tested before indexing, so a mode number below or above the table can't read
    // outside it.
    const bool known = vidForm >= EntitiesSheet::kFounders && vidForm <= EntitiesSheet::kJoinedTo;
    return kModes[known ? vidForm : long{EntitiesSheet::kFounders}];
}
// Shared by the refusal in Start and by the sheet's description, so the user reads the same advice
// in both places.
const QString kZeroSecondLine = QStringLiteral("чтобы ввести приложения, укажите их число.");

constexpr int kPage = 13260;   // width of the tab control
constexpr int kBoxCol = 6000;  // the boxes of the tab pages
constexpr int kH = sheetrows::kH;
constexpr int kLabelDrop = sheetrows::kDrop;
constexpr int kTabTop = 4380;

// A control above the tabs (page -1) or on a page of them.
vb::ControlDef placed(vb::ControlDef d, int page) { return page >= 0 ? sheetrows::onPage(d, page) : d; }
vb::ControlDef label(int index, int left, int top, int width, const char* caption, bool bold = false,
                     int page = -1) {
    return placed(sheetrows::label(index, left, top, width, caption, bold), page);
}
// The defaults put a box above the tabs with no tag. For a box on a tab page, left and top count
// from the tab control and not from the window.
vb::ControlDef box(int index, int left, int top, int width, int maxLength, int tabIndex, int page = -1,
                   const char* tag = "") {
    return placed(sheetrows::box(index, left, top, width, maxLength, tabIndex, tag), page);
}
vb::ControlDef hidden(int index, int top, int page = -1) {
    return placed(sheetrows::hidden(index, 12900, top), page);
}
vb::ControlDef button(int index, int left, int top, int width, const char* caption, int tabIndex, int page = -1) {
    return placed(sheetrows::rowButton(index, left, top, width, caption, tabIndex), page);
}
// Sets the tab container itself instead of going through placed(), so a page of -1 would not put a
// picker above the tabs. The date boxes beside the pickers are made by hidden().
vb::ControlDef picker(int index, int top, int tabIndex, int page) {
    return {.kind = Kind::DatePicker, .name = "DTPicker1", .index = index, .left = kBoxCol, .top = top,
            .width = 1700, .height = kH, .tabIndex = tabIndex, .container = "SSTab1", .containerIndex = 0,
            .containerPage = page};
}

// Builds the list in three steps: the controls above the tabs with the first part of the Russian
// page, the address rows, then the rest of that page and the foreign page. The tab control comes
// before the controls that name it as their container.
std::vector<vb::ControlDef> body() {
    constexpr int R = EntitiesSheet::kRussianTab;
    constexpr int F = EntitiesSheet::kForeignTab;
    std::vector<vb::ControlDef> d = {
        // The input history beside the frame's buttons.
        label(kHistoryLabel, 9060, 1830, 2000, "История ввода"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = EntitiesSheet::kHistory, .left = 9060, .top = 2100,
         .width = 3900, .height = kH, .tabIndex = 63, .style = 2},
        {.kind = Kind::CommandButton, .name = "Command1", .index = EntitiesSheet::kHistoryReload, .left = 12990,
         .top = 2085, .width = 390, .height = 330, .caption = "↻", .tabIndex = 64},

        // Legal form, full name and contribution, above the tabs.
        label(kOpfLabel, 120, 2520, 3700, "1  Организационно-правовая форма"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = EntitiesSheet::kOpf, .left = 3840, .top = 2520,
         .width = 9540, .height = kH, .tabIndex = 5, .style = 0},
        hidden(kOpfCode, 2520),
        {.kind = Kind::Label, .name = "Label1", .index = kNameLabel, .left = 120, .top = 2880 + kLabelDrop,
         .width = 7000, .height = 255, .caption = "2  Полное наименование учредителя             -  юридического лица",
         .mousePointer = vb::kPointerCustom},
        box(kName, 120, 3150, kPage, 4 * kNamePart, 6),
        // INN and KPP, for either kind.
        label(kInnKppLabel, 120, 3570, 2000, "5.  ИНН/КПП"),
        box(kInn, 2160, 3570, 1700, 10, 7),
        box(kKpp, 3960, 3570, 1500, 9, 8),
        button(EntitiesSheet::kSearchInnBase, 5640, 3570, 2300, "Поиск в базе ЮЛ", 9),
        button(EntitiesSheet::kSearchInnFounders, 8040, 3570, 2300, "Поиск в Учред. ЮЛ", 10),
        hidden(kKindBox, 3570),
        label(kContributionLabel, 120, 3960, 6200, "3. Размер вклада в уставный капитал (указать в рублях)"),
        box(kContribution, 6360, 3960, 2800, 20, 11),

        {.kind = Kind::TabControl, .name = "SSTab1", .index = kTabs, .left = 120, .top = kTabTop, .width = kPage,
         .height = 6000, .caption = "Российское Юр. Лицо|Иностранное Юр. Лицо", .tabIndex = 8},

        // The Russian entity.
        label(4, 120, 420, 13000, "4. Сведения об учредителе (участнике) - российском юридическом лице", true, R),
        label(kOgrnLabel, 120, 750, 6500, "4.1  Основной государственный регистрационный номер (ОГРН)", false, R),
        box(kOgrn, 6660, 750, 1680, 13, 12, R),
        button(EntitiesSheet::kSearchOgrnBase, 8400, 750, 2280, "Поиск  в  базе  ЮЛ >>", 13, R),
        button(EntitiesSheet::kSearchOgrnFounders, 10740, 750, 2340, "Поиск  в УЧР. ЮЛ >>", 14, R),
        label(kOgrnDateLabel, 120, 1110, 5600, "4.2  Дата присвоения ОГРН", false, R),
        picker(kOgrnDatePicker, 1110, 12, R),
        hidden(kOgrnDate, 1110, R),
        label(kEarlyHeading, 120, 1470, 13000,
              "4.3. Сведения о регистрации до 1 июля 2002 г. (Заполняется при отсутствии ОГРН)",
              true, R),
        label(kEarlyDateLabel, 120, 1800, 5600, "4.3.1 Дата регистрации при создании", false, R),
        picker(kEarlyDatePicker, 1800, 13, R),
        hidden(kEarlyDate, 1800, R),
        label(9, 120, 2130, 5600, "4.3.2  Регистрационный номер", false, R),
        box(kEarlyRegNum, kBoxCol, 2130, 7100, 253, 14, R),
        label(10, 120, 2460, 5600, "4.3.3  Наименование регистрирующего органа", false, R),
        box(kAuthorityName, kBoxCol, 2460, 5660, 0, -1, R, "!!!!"),
        button(EntitiesSheet::kRegOrg, 11720, 2460, 1380, "Выбор >>", 15, R),
        hidden(kAuthorityId, 2460, R),
        label(kAddressHeading, 120, 2820, 13000,
              "4.4 Адрес (место нахождения) учредителя (участника) - российского юридического лица",
              true, R),
    };
    // The ids, labels and names are given by their first index alone, and five names follow: ids
    // 10 to 14, labels 13 to 17 and names 15 to 19. The labels written by hand go on at 18, so
    // these runs must stay free.
    sheetrows::addressRows(d, {.indexLabel = 12, .indexBox = kIndex, .button = EntitiesSheet::kAddress, .tabIndex = 16,
                               .idBox = kRegionId, .nameLabel = kRegionLabel, .nameBox = kRegionName,
                               .indexTop = 3150, .namesTop = 3480,
                               .indexCaption = "4.4.1  Почтовый индекс",
                               .names = {"4.4.2  Субъект Российской Федерации", "4.4.3  Район", "4.4.4  Город",
                                         "4.4.5  Населенный пункт", "4.4.6  Улица (проспект, переулок и т.д.)"},
                               .indexLabelWidth = 5600, .indexBoxLeft = kBoxCol, .buttonLeft = 7140,
                               .nameLabelWidth = 5600, .nameBoxLeft = kBoxCol, .nameBoxWidth = 7100,
                               .hiddenLeft = 12900, .page = R});
    // Kept as a second list because addressRows appends to d, and these rows follow the address,
    // from 5160 down.
    const std::vector<vb::ControlDef> rest = {
        label(18, 120, 5160, 2900, "4.4.7  Номер дома (владение) ", false, R),
        box(kHouse, 3000, 5160, 1100, 50, 18, R),
        label(19, 4320, 5160, 2500, "4.4.8  Корпус (строение)", false, R),
        box(kBuilding, 6840, 5160, 1100, 50, 19, R),
        label(20, 8160, 5160, 2500, "4.4.9  Квартира (офис)", false, R),
        box(kFlat, 10680, 5160, 1440, 50, 20, R),
        label(21, 120, 5520, 3000, "4.5.  Контактный телефон", true, R),
        label(22, 3240, 5520, 1100, "4.5.1  Код", false, R),
        box(kPhoneCode, 4360, 5520, 760, 5, 21, R),
        label(23, 5340, 5520, 1450, "4.5.2  Телефон", false, R),
        box(kPhone, 6800, 5520, 1200, 7, 22, R),
        label(24, 8220, 5520, 1200, "4.5.3  Факс", false, R),
        box(kFax, 9420, 5520, 1200, 7, 23, R),

        // The foreign entity.
        label(25, 120, 420, 13000, "5. Сведения об учредителе (участнике) - иностранном юридическом лице", true, F),
        label(kCountryLabel, 120, 750, 5600, "5.1 Страна регистрации (инкорпорации)", false, F),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = EntitiesSheet::kCountry, .left = kBoxCol, .top = 750,
         .width = 6320, .height = kH, .tabIndex = 24, .container = "SSTab1", .containerIndex = 0, .style = 0,
         .containerPage = F},
        hidden(kCountryCode, 750, F),
        label(kForeignDateLabel, 120, 1110, 5600, "5.2  Дата регистрации", false, F),
        picker(kForeignDatePicker, 1110, 25, F),
        hidden(kForeignDate, 1110, F),
        label(28, 120, 1470, 5600, "5.3  Регистрационный номер", false, F),
        box(kForeignRegNum, kBoxCol, 1470, 7100, 49, 26, F),
        label(29, 120, 1830, 5600, "5.4  Наименование регистрирующего органа", false, F),
        box(kForeignAuthority, kBoxCol, 1830, 7100, 253, 27, F),
        label(30, 120, 2190, 13000,
              "5.5. Место нахождения учредителя (участника) - иностранного юридического лица в стране регистрации "
              "(инкорпорации)",
              false, F),
        box(kForeignAddress, 120, 2490, 13020, 253, 28, F),
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

}  // namespace

// Static, so it has no sheet at hand: the handlers get the sheet as an AppendixSheet and cast it
// to EntitiesSheet. The casts are unchecked, so this description can serve no other sheet class.
SheetDescription EntitiesSheet::Description() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_Pril1");
    d.table = QStringLiteral("VxodUL");
    d.kindField = QStringLiteral("VidUl");
    d.numField = QStringLiteral("num");
    d.gridOrder = QStringLiteral(" order by Name COLLATE RU");
    // The grid shows the first name field, so a name longer than 255 characters appears there
    // without its other pieces.
    d.columns = {{QStringLiteral("name"), QStringLiteral("Наименование ЮЛ"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующееся юридическое лицо!");
    d.loadFailure = QStringLiteral("Ошибка при поиске учредителей физ. лиц");
    d.zeroSecondLine = kZeroSecondLine;

    // A starting caption for the founders' mode; setUpMode replaces it with that of the actual
    // mode.
    d.caption = QString::fromUtf8(kModes[kFounders].caption);
    d.clientWidth = 13500;
    // 4380 + 6120 = 10500. The tab control is 6000 high and ends at 10380, which leaves 120 below
    // it.
    d.clientHeight = kTabTop + 6120;
    d.frame = {.gridWidth = 8820, .gridHeight = 2280, .viewLeft = 9060, .viewWidth = 2100, .editLeft = 11280,
               .editWidth = 2100, .buttonHeight = 380, .pitch = 440, .editTabIndex = 60};
    d.body = body();
    // The labels follow the edit state only while the mode's bands are removed.
    d.editable = {"Text1", "Combo1", "DTPicker1", "Command1", "SSTab1", "Label1"};

    // The order must follow MappingIndex, as chooseMapping returns an index into this list.
    d.mappings = {russianMapping(), foreignMapping()};
    // An empty kind box counts as 0 and would give the foreign mapping. TabChosen writes "1" or
    // "2" whenever the form is cleared or refreshed, so the box is filled by then.
    d.chooseMapping = [](const AppendixSheet& s) {
        return static_cast<long>(Val(s.Text1(kKindBox).Text())) == 1 ? kRussianMapping : kForeignMapping;
    };
    // The same name, cut as the mapping cuts it, and the same OGRN (a foreign entity
    // stores none).
    d.duplicateRule = [](const AppendixSheet& a) {
        const auto& s = static_cast<const EntitiesSheet&>(a);
        const QString name = s.Text1(kName).Text();
        const QString ogrn = s.russian() ? s.Text1(kOgrn).Text() : QString();
        // Coalesce makes a null field equal to an empty piece. A name of 600 characters is
        // compared as pieces of 255, 255, 90 and 0 characters, and a short one must find the later
        // fields empty. Cutting it in any other way than the mapping does would let duplicates
        // through.
        return SqlTail(QStringLiteral("and (coalesce(Name, '') = ?) and (coalesce(NameP1, '') = ?) and "
                                      "(coalesce(NameP2, '') = ?) and (coalesce(NameP3, '') = ?) and "
                                      "(coalesce(OsnRegNum, '') = ?)"),
                       {MidChars(name, 0, kNamePart), MidChars(name, kNamePart, kNamePart),
                        MidChars(name, 2 * kNamePart, kNamePart), MidChars(name, 3 * kNamePart, kNamePart), ogrn});
    };

    // Shared by the legal form and country combos, so that the foreign fields are enabled or
    // disabled anew after a choice in either.
    const SheetAction foreignFields = Act(&EntitiesSheet::EnableForeignFields);
    d.combos = {
        {.index = kHistory,
         .then =
             [](AppendixSheet& a) {
                 auto& s = static_cast<EntitiesSheet&>(a);
                 // With no entry chosen the index is -1 and the form keeps its content. The
                 // foreign fields are worked out in both cases, as a loaded row may bring another
                 // country.
                 if (s.Combo1(kHistory).ListIndex() >= 0) s.LoadFromHistory();
                 s.EnableForeignFields();
             },
         .autoComplete = true,
         .choiceOnKeyPress = true},
        {.index = kOpf, .codeBox = kOpfCode, .then = foreignFields, .autoComplete = true},
        {.index = kCountry, .codeBox = kCountryCode, .then = foreignFields, .autoComplete = true},
    };
    // The registration abroad only with a country chosen.
    d.comboEnables = {{.index = kCountry, .boxes = "28|-|30", .extra = {"DTPicker1", kForeignDatePicker}}};
    // Each picker is tied to the hidden box that keeps its date. ClearForm walks this list to
    // reset both sides, so a new date needs its pair here. The early date's box has no field in
    // the mapping and reaches DtReg through DerivedFields.
    d.pickers = {{kOgrnDatePicker, kOgrnDate}, {kEarlyDatePicker, kEarlyDate}, {kForeignDatePicker, kForeignDate}};

    // The searches by the INN and, when it is filled, the KPP, or by the OGRN alone.
    // Whatever was found, the names, the combos, the dates and the buttons follow the codes.
    const auto search = [](bool founders, bool byOgrn) -> SheetAction {
        // The two flags are captured by value, so one lambda yields the actions of the four search
        // buttons.
        return [founders, byOgrn](AppendixSheet& a) {
            auto& s = static_cast<EntitiesSheet&>(a);
            // The identifiers that don't belong to the chosen way of searching are passed empty,
            // so a filled INN box has no influence on a search by OGRN, nor the other way round.
            const QString ogrn = byOgrn ? s.Text1(kOgrn).Text() : QString();
            const QString inn = byOgrn ? QString() : s.Text1(kInn).Text();
            const QString kpp = byOgrn ? QString() : s.Text1(kKpp).Text();
            if (founders) SearchUchrUL(ogrn, inn, kpp, s.Text1, kSearchPositions, 0);
            else SearchULWithAdr(ogrn, inn, kpp, s.Text1, kSearchPositions, 0);
            s.RefreshForm();
        };
    };
    d.lookups = {
        {.button = kRegOrg,
         .run = [](AppendixSheet& s) { AuthorityPicker::GetRegOrg(s.Text1, QStringLiteral("7|8|*"), QDate()); }},
        {.button = kSearchInnBase, .run = search(false, false)},
        {.button = kSearchInnFounders, .run = search(true, false)},
        {.button = kSearchOgrnBase, .run = search(false, true)},
        {.button = kSearchOgrnFounders, .run = search(true, true)},
        {.button = kAddress,
         .run =
             [](AppendixSheet& s) {
                 // Boxes 10 to 19 take the five ids and their five names; the postal index lies
                 // outside that run and is passed as a box of its own.
                 AddressPicker::GetAdres(s.Text1, QStringLiteral("10|-|19"), true, &s.Text1(kIndex));
             }},
        {.button = kHistoryReload, .run = Act(&EntitiesSheet::LoadHistoryList)},
    };
    // Digits only in the contribution, the OGRN, the index, the telephones, the INN
    // and the KPP; the identifiers and the index red while incomplete.
    d.digitsOnly = "2|3|9|23|-|25|31|32";
    d.incomplete = "3|9|31|32";
    // The search buttons depend on the lengths of these two boxes, so a change in another box
    // needs no update.
    d.textChanged = [](AppendixSheet& s, int box) {
        if (box == kOgrn || box == kInn) static_cast<EntitiesSheet&>(s).UpdateSearchButtons();
    };
    return d;
}

// An unknown mode gives the founders' kind, by the same rule as the caption.
long EntitiesSheet::KindOfMode(long vidForm) { return modeRow(vidForm).kind; }

// Returns two parallel lists, the n-th position belonging to the n-th field. A vidUchr other than
// 1, including 0 for a missing value, gives the foreign lists.
void EntitiesSheet::GetFieldLists(long vidUchr, QString& posList, QString& fieldList) {
    const SheetMapping m = vidUchr == 1 ? russianMapping() : foreignMapping();
    posList = QString::fromUtf8(m.positions);
    fieldList = m.fieldList();
}

// The order matters: buildSheet creates the controls, then the history is tied to its combo and
// the clicks are connected, and setUpMode comes last because it hides and moves finished controls.
EntitiesSheet::EntitiesSheet(long vidForm, long maxPr, QWidget* parent)
    : AppendixSheet(Description(), parent), VidForm(vidForm) {
    SheetMax = maxPr;
    buildSheet({&Combo1, &DTPicker1, &Command1, &SSTab1});
    History.setCombo(&Combo1(kHistory));
    vb::guardConnect(&SSTab1(kTabs), &vb::TabControl::Click, this, QStringLiteral("SSTab1_Click"),
                     [this](int) { TabChosen(SSTab1(kTabs).Tab()); });
    // A click on the name's label passes the name box and the chosen legal form to
    // PrefixWithCombo, so the label works as a control and not just as a caption.
    vb::guardConnect(&Label1(kNameLabel), &vb::Label::Click, this, QStringLiteral("Label1_Click(2)"),
                     [this] { PrefixWithCombo(Text1(kName), Combo1(kOpf)); });
    setUpMode();
}

// Runs once, after the controls are built. The bands it removes stay removed for the life of the
// sheet, so a sheet can't be switched to another mode later.
void EntitiesSheet::setUpMode() {
    const ModeRow& mode = modeRow(VidForm);
    SheetKind = mode.kind;
    setCaption(QString::fromUtf8(mode.caption));
    // Later code asks whether the early date picker is visible instead of testing the mode again:
    // DerivedFields then stores no date and RunChecks skips that check.
    if (VidForm == kJoinedTo) {
        // No registration before 1 July 2002: the address block moves up.
        HideItems(Label1(kEarlyHeading), Label1(kAddressHeading), editableControls(), 0, false, nullptr, 90);
    }
    if (VidForm != kFounders) {
        // One kind of entity and no contribution.
        SSTab1(kTabs).setTabEnabled(kForeignTab, false);
        // The band reaches from the contribution to the tab control, which moves up into its
        // place. OwnChecks looks at the visibility of the contribution box and then demands no
        // amount.
        HideItems(Text1(kContribution), SSTab1(kTabs), editableControls(), 0, false, nullptr, 90);
    }
    // Takes off the last entry, which is Label1 because the description lists it last. A name
    // added after it there would be removed in its stead, and the labels would follow the edit
    // state.
    editableControls().pop_back();  // the labels moved with the bands only
}

// A MaxPr of zero is refused before a sheet is built. The sheet is a local object, so Txt and Butt
// are served within RunStart and nothing may keep a pointer to the sheet after it. HideHist is
// read and not changed.
void EntitiesSheet::Start(short& HideHist, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr, long VidForm) {
    if (RefuseZero(MaxPr, kZeroSecondLine)) return;
    EntitiesSheet sheet(VidForm, MaxPr);
    // The combo, its reload button and its label go together; the list itself is still loaded by
    // FillLists.
    if (HideHist) {
        sheet.Combo1(kHistory).setVisible(false);
        sheet.Command1(kHistoryReload).setVisible(false);
        sheet.Label1(kHistoryLabel).setVisible(false);
    }
    sheet.RunStart(Txt, Butt);
}

// Tests for exactly "1", while ShowTabByKind takes anything but "2" as Russian. The two agree once
// TabChosen has written the box.
bool EntitiesSheet::russian() const { return Text1(kKindBox).Text() == QLatin1String("1"); }
// Looks at the length alone: with the limit of 13 set in body(), 12 digits count as no OGRN and 13
// wrong ones as an OGRN. Whether the number is valid is asked separately in OwnChecks.
bool EntitiesSheet::hasOgrn() const { return Text1(kOgrn).Text().size() == Text1(kOgrn).MaxLength(); }

// The history comes last and by its own method, which the reload button also runs.
void EntitiesSheet::FillLists() {
    Quietly([this] {
        LoadOPF(Combo1(kOpf));
        LoadOKSM(Combo1(kCountry), true);
    });
    LoadHistoryList();
}

// Offers the named entities of the current document whatever their kind, so a founder can be
// copied into a sheet of another mode. The combo is cleared first, which means a failed query
// leaves it empty and not with old entries.
void EntitiesSheet::LoadHistoryList() {
    vb::ComboBox& combo = Combo1(kHistory);
    combo.Clear();
    RsHandle rs;
    if (!OpenRs(rs,
                QStringLiteral("select VidUl, Num, Name, NameP1, NameP2, NameP3 from VxodUL where (idReg = ?) and "
                               "(coalesce(Name, '') <> '') order by Name COLLATE RU"),
                {QVariant(qlonglong(CurrentDocument().idReg))}))
        return;
    for (; !rs->atEOF(); rs->MoveNext()) {
        // The four pieces joined as stored, then trimmed as a whole.
        QString name;
        // Trimming piece by piece would lose a space that falls on a cut: if character 255 is a
        // space, the words on both sides would run together.
        for (const char* f : {"Name", "NameP1", "NameP2", "NameP3"}) name += rs->field(QString::fromUtf8(f)).text();
        // The key packs the kind and number of the row, since a number alone can occur under
        // several kinds. LoadFromHistory takes the pair back out through History.Chosen.
        combo.AddItem(name.trimmed(), InputHistory::Key(FieldLong(*rs, QStringLiteral("VidUl"), 0),
                                                        FieldLong(*rs, QStringLiteral("Num"), 0)));
    }
    CloseRs(rs);
}

// Copies a stored entity into the form. The row is read again by document, kind and number, as the
// combo holds just the name and the key. Without a choice, or when the query fails, the form is
// left as it was.
void EntitiesSheet::LoadFromHistory() {
    long kind = 0, num = 0;
    if (!History.Chosen(kind, num)) return;
    RsHandle rs;
    if (!OpenRs(rs, QStringLiteral("select * from VxodUL where (idReg = ?) and (VidUl = ?) and (Num = ?)"),
                {QVariant(qlonglong(CurrentDocument().idReg)), QVariant(qlonglong(kind)), QVariant(qlonglong(num))}))
        return;
    // The row may have been deleted since the list was loaded; the form then keeps its content.
    // RefreshForm is needed after showRecord, which fills boxes and leaves names, combos and
    // pickers behind.
    if (!rs->atEOF()) {
        showRecord(*rs, true);
        RefreshForm();
    }
    CloseRs(rs);
}

// Puts a record into the boxes by the mapping of its own VidUchr, not by that of the form's
// present state. Returns whether the fields could be read.
bool EntitiesSheet::showRecord(db::Recordset& rs, bool keepContribution) {
    // Must be read before the boxes are cleared. The contribution belongs to the entity's part in
    // this sheet, so a copy from the history keeps what the user has typed.
    const QString contribution = Text1(kContribution).Text();
    // Each mapping fills its own boxes only. Without this, a Russian row shown after a foreign one
    // would keep the old country code and foreign address. Boxes 7 and 15 to 17 are not cleared
    // here, since RefreshForm looks those names up again.
    ClearTexts(Text1, kMappedBoxes);
    const long vidUchr = FieldLong(rs, QStringLiteral("VidUchr"), 0);
    Text1(kKindBox).setText(rs.field(QStringLiteral("VidUchr")).text());
    QString p, f;
    GetFieldLists(vidUchr, p, f);
    const bool ok = RsToText(&Text1, rs, p, f);
    // A Russian entity without an OGRN holds the date of its registration before
    // 1 July 2002 as its date.
    if (vidUchr == 1 && !hasOgrn()) Text1(kEarlyDate).setText(Text1(kOgrnDate).Text());
    // Comes after the mapping, which has just overwritten the box with the amount of the stored
    // row.
    if (keepContribution) Text1(kContribution).setText(contribution);
    return ok;
}

// A row of the sheet itself is shown with its own stored contribution, unlike a copy from the
// history.
bool EntitiesSheet::ShowRow(db::Recordset& rs) { return showRecord(rs, false); }


// Turns the tab into the kind code that russian(), chooseMapping and the stored VidUchr rely on.
// The INN buttons are set here without a look at the INN, so the form's refresh methods call
// UpdateSearchButtons after the tab handling.
void EntitiesSheet::TabChosen(int tab) {
    if (tab == kForeignTab) {
        Text1(kKindBox).setText(QStringLiteral("2"));
        Command1(kSearchInnBase).setEnabled(false);
        Command1(kSearchInnFounders).setEnabled(false);
    } else {
        Text1(kKindBox).setText(QStringLiteral("1"));
        Command1(kSearchInnBase).setEnabled(Editing());
        Command1(kSearchInnFounders).setEnabled(Editing());
    }
}

// The reverse of TabChosen: the kind code picks the tab. An empty box leads to the Russian tab,
// and the tab handling then writes "1" into it, which is how a cleared form gets its kind.
void EntitiesSheet::ShowTabByKind() {
    const int tab = Text1(kKindBox).Text() == QLatin1String("2") ? kForeignTab : kRussianTab;
    // Setting the tab that is already shown would not be a change, so the handling is called
    // directly in that case; the kind box and the buttons are brought up to date either way.
    if (SSTab1(kTabs).Tab() != tab) SSTab1(kTabs).setTab(tab);  // runs the tab handling
    else TabChosen(tab);
}

// The searches need a complete identifier, 13 characters for the OGRN and 10 for the INN, and a
// sheet in edit state. It runs after the tab handling because that sets the INN buttons more
// coarsely.
void EntitiesSheet::UpdateSearchButtons() {
    const bool ogrn = Editing() && hasOgrn();
    Command1(kSearchOgrnBase).setEnabled(ogrn);
    Command1(kSearchOgrnFounders).setEnabled(ogrn);
    // The date belongs to the OGRN and can't be chosen until the number is complete; until then
    // the early date is the one that counts.
    DTPicker1(kOgrnDatePicker).setEnabled(ogrn);
    const bool inn = Editing() && Text1(kInn).Text().size() == 10;
    Command1(kSearchInnBase).setEnabled(inn);
    Command1(kSearchInnFounders).setEnabled(inn);
}

// Gives the rules of comboEnables a method of this class, which Act() needs for the combo actions.
void EntitiesSheet::EnableForeignFields() { EnableByCombos(); }

// Boxes first, then the controls that show them: emptied texts, zero codes, combos, dates, and at
// last the tab and buttons that depend on the rest.
void EntitiesSheet::ClearForm() {
    ClearTexts(Text1, QString());
    // The legal form and country codes get 0 instead of an empty text, before the combos are set
    // from them.
    FillTexts(Text1, QStringLiteral("0|26"), QStringLiteral("0"));
    Quietly([this] { ShowComboCodes(); });
    const QDate today = seams::today();
    // A new row starts with today in the pickers, which is why OwnChecks asks about a date equal
    // to today: it may be one the user has not touched.
    for (const PickerBinding& p : description().pickers) DTPicker1(p.picker).setValue(today);
    for (const PickerBinding& p : description().pickers) Text1(p.dateBox).setText(vb::formatDate(today));
    ShowTabByKind();
    UpdateSearchButtons();
    EnableForeignFields();
}

// Brings whatever is derived into line with the boxes, after a load, a search or a history choice.
// The stored ids give the names and the codes give the combos. ShowTabByKind must come before
// UpdateSearchButtons, whose stricter rule for the INN buttons has to be the last word.
void EntitiesSheet::RefreshForm() {
    AddressNames(Text1, QStringLiteral("10|-|19"));
    GetRegOrgName(static_cast<long>(Val(Text1(kAuthorityId).Text())), Text1(kAuthorityName));
    Quietly([this] { ShowComboCodes(); });
    ShowPickerDates();
    ShowTabByKind();
    UpdateSearchButtons();
    EnableForeignFields();
}

// The buttons and some fields depend on Editing(), so they are worked out again here when the edit
// state is applied.
void EntitiesSheet::EditRules() {
    // The mapping stores the box and not the picker, so the box takes over the date that the
    // picker shows.
    Text1(kOgrnDate).setText(vb::formatDate(DTPicker1(kOgrnDatePicker).Value()));
    TabChosen(SSTab1(kTabs).Tab());
    UpdateSearchButtons();
    EnableForeignFields();
}

// Two levels of strictness: a missing name or a bad contribution is refused outright, while a
// doubtful OGRN or date raises a question that the user may answer with no to go on. False keeps
// the row from being accepted.
bool EntitiesSheet::OwnChecks() {
    // Its result is false in every case, so a caller can report, set the focus and leave in one
    // return statement.
    auto refuse = [](const QString& text, vb::Control* focus) {
        ShowPlain(text);
        if (focus) focus->SetFocus();
        return false;
    };
    // True means that the user wants to correct the value, and the focus is then already there;
    // any answer but yes lets the checks go on.
    auto asks = [](const QString& question, vb::Control& focus) {
        if (AskYesNo(app::kTitle, question) != seams::vbYes) return false;
        focus.SetFocus();
        return true;
    };
    if (Text1(kName).Text().isEmpty()) return refuse(QStringLiteral("Введите полное наименование."), &Text1(kName));
    // The contribution is demanded where its box is shown; setUpMode hides it outside the
    // founders' mode.
    if (Text1(kContribution).Visible()) {
        if (Text1(kContribution).Text().isEmpty())
            return refuse(QStringLiteral("Не указан размер вклада!"), &Text1(kContribution));
        // Leading zeros don't count towards the limit: "000123" is measured as 3 digits. The loop
        // stops at one character, so "000" is left as "0". The stripped text serves the count
        // alone and the box keeps what was typed.
        QString digits = Text1(kContribution).Text().trimmed();
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
        if (digits.size() > kContributionDigits)
            return refuse(QStringLiteral("Размер вклада не может быть больше 18 цифр!"), &Text1(kContribution));
    }
    // Read once, so that the comparisons below use the same day even if a question stays open past
    // midnight.
    const QDate today = seams::today();
    if (russian()) {
        if (!IsValidOgrn(Text1(kOgrn).Text(), true) &&
            asks(QStringLiteral("Не верно введён ОГРН! Исправить?"), Text1(kOgrn)))
            return false;
        // Only a complete OGRN carries a date of its own.
        if (hasOgrn() && DTPicker1(kOgrnDatePicker).Value() == today &&
            asks(QStringLiteral("Дата присвоения ОГРН совпадает с сегодняшним днём! Изменить?"),
                 DTPicker1(kOgrnDatePicker)))
            return false;
    } else if (DTPicker1(kForeignDatePicker).Value() == today &&
               asks(QStringLiteral("Дата регистрации совпадает с сегодняшним днём! Изменить?"),
                    DTPicker1(kForeignDatePicker))) {
        return false;
    }
    return true;
}

// The mapping takes DtReg from the OGRN date box, which means nothing without an OGRN, so the
// field is set from the early date here. showRecord does the opposite on loading, and the two must
// change together. Foreign rows and rows with a complete OGRN keep the mapped date.
bool EntitiesSheet::DerivedFields(db::Recordset& rs) {
    // A Russian entity without an OGRN: its date is that of its registration before
    // 1 July 2002, none where the sheet has no such block.
    if (russian() && !hasOgrn())
        SetDateFromBox(rs.field(QStringLiteral("DtReg")),
                       DTPicker1(kEarlyDatePicker).Visible() ? Text1(kEarlyDate).Text() : QString());
    return true;
}

// Marks the labels of missing or wrong values, for the tab in view alone, as the other page holds
// nothing that is stored for this kind.
void EntitiesSheet::RunChecks() {
    CheckCombo(Combo1(kOpf), Label1(kOpfLabel));
    // Box 1 goes with label 2 and box 2 with label 3: the name and the contribution.
    CheckTexts(true, Text1, QStringLiteral("1|2"), Label1, QStringLiteral("2|3"));
    if (SSTab1(kTabs).Tab() == kForeignTab) {
        CheckCombo(Combo1(kCountry), Label1(kCountryLabel));
        CheckDate(DTPicker1(kForeignDatePicker), Label1(kForeignDateLabel));
        CheckTexts(true, Text1, QStringLiteral("28|-|30"), Label1, QStringLiteral("28|-|30"));
    } else {
        CheckOgrn(Text1(kOgrn), Label1(kOgrnLabel));
        // One date is checked, the one that will be stored: that of a complete OGRN, or else the
        // early one where its block is shown.
        if (hasOgrn()) CheckDate(DTPicker1(kOgrnDatePicker), Label1(kOgrnDateLabel));
        else if (DTPicker1(kEarlyDatePicker).Visible()) CheckDate(DTPicker1(kEarlyDatePicker), Label1(kEarlyDateLabel));
        // Both lists come to 14 entries that pair off in order: box 6 with label 9, 9 with 12, 14
        // with 17, 20 with 18, 25 with 24. The "-21" drops the telephone heading from the run 12
        // to 24; without it the telephone boxes would mark the wrong labels.
        CheckTexts(true, Text1, QStringLiteral("6|7|9|-|14|20|-|25"), Label1, QStringLiteral("9|10|12|-|24|-21"));
        // The address itself: its ids are hidden, so its region is checked here.
        if (Val(Text1(kRegionId).Text()) == 0) MarkError(Label1(kRegionLabel));
    }
    // Checked for either kind of entity, since these boxes stand above the tabs; both results go
    // to their one common label.
    CheckInn10(Text1(kInn), Label1(kInnKppLabel));
    CheckKpp(Text1(kKpp), Label1(kInnKppLabel));
}

}  // namespace tolva
