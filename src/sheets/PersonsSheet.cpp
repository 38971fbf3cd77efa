/*
 * Keeps a list of persons for one document in the VxodFl table, with a grid above and the fields
 * of one person below. One window serves several modes: VidForm decides the kind of the rows, the
 * mapping of the role box, the captions and which rows of controls are removed. Description gives
 * the base class the tables of columns, combos, pickers and look-ups, and setUpMode then adapts
 * the built window. The text boxes hold the data; combos and pickers follow them through
 * RefreshForm. The overrides at the end check a person and open or close the single applicant's
 * sheet.
 */
#include "sheets/PersonsSheet.h"

#include "data/CurrentDocument.h"
#include "data/Kinds.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/IdentityDocumentChecks.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressPicker.h"
#include "lookups/PersonSearch.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

// The boxes (Text1) that code refers to by what they hold. The position lists of the
// mapping, the look-ups and the checks count in these indices.
enum Box {
    kSurname = 0, kGivenName = 1, kPatronymic = 2,
    kRoleName = 3,  // the post's name or the body's name
    kInn = 4,
    kDocKindCode = 5, kSeries = 6, kDocNumber = 7, kIssueDate = 8, kIssuer = 9,
    kSubdivisionCode = 10, kSubdivisionCode2 = 11,  // the two parts of one column
    kIndex = 12,
    kRegionId = 13, kDistrictId = 14, kCityId = 15, kSettlementId = 16, kStreetId = 17,
    kRegionName = 18, kSettlementName = 21, kStreetName = 22,  // the names of the five ids: 18..22
    kHouse = 23, kBuilding = 24, kFlat = 25, kPhoneCode = 26, kPhone = 27, kFax = 28,
    kCountryCode = 29, kForeignAddress = 30,
    kRoleCode = 31,  // the post's or applicant kind's code, or the contribution
};
// The issue date's picker (DTPicker1).
constexpr int kIssueDatePicker = 0;
// The labels (Label1) that code refers to.
enum LabelIndex {
    kHistoryLabel = 0, kSurnameLabel = 1, kGivenNameLabel = 2, kPatronymicLabel = 3, kRoleNameLabel = 4,
    kInnLabel = 5, kDocHeading = 6, kDocKindLabel = 7, kIssueDateLabel = 10, kAddressHeading = 13, kIndexLabel = 14,
    kRegionLabel = 15, kHouseLabel = 20, kPhoneLabel = 23, kPhoneHeading = 26, kForeignHeading = 27,
    kCountryLabel = 28, kForeignAddressLabel = 29, kRoleLabel = 30,
};

// The mapping of every mode; the role box goes into the post's code of an official
// and into num1 (the applicant kind, the contribution) in the other modes.
enum MappingIndex { kOfficialsMapping = 0, kOthersMapping = 1 };
// The modes differ in the last pair alone. The positions expand to 0 to 17 and 21 to 31, 29 boxes
// for 29 pairs. Boxes 18 to 20, the names of region, district and city, are not stored and are
// looked up from the ids, while the names of settlement and street have columns of their own.
SheetMapping personsMapping(const char* roleColumn) {
    return {.pairs = {{kSurname, {"famfl"}},
                      {kGivenName, {"namefl"}},
                      {kPatronymic, {"otchfl"}},
                      {kRoleName, {"txt1"}},
                      {kInn, {"inn"}},
                      {kDocKindCode, {"iddokfl"}},
                      {kSeries, {"serdok"}},
                      {kDocNumber, {"numdok"}},
                      {kIssueDate, {"dtdok"}},
                      {kIssuer, {"nameorg"}},
                      {kSubdivisionCode, {"kodorg"}},
                      {kSubdivisionCode2, {"kodorg"}},
                      {kIndex, {"indeks"}},
                      {kRegionId, {"IdRegion"}},
                      {kDistrictId, {"idraion"}},
                      {kCityId, {"idgorod"}},
                      {kSettlementId, {"idnasp"}},
                      {kStreetId, {"idstreet"}},
                      {kSettlementName, {"nasp"}},
                      {kStreetName, {"street"}},
                      {kHouse, {"dom"}},
                      {kBuilding, {"korp"}},
                      {kFlat, {"kvart"}},
                      {kPhoneCode, {"kodgorod"}},
                      {kPhone, {"telefon"}},
                      {kFax, {"fax"}},
                      {kCountryCode, {"idOKSM"}},
                      {kForeignAddress, {"inAdr"}},
                      {kRoleCode, {roleColumn}}},
            .positions = "0|-|17|21|-|31"};
}

// Rows of the window, top of the boxes in twips.
constexpr int kRowNames = 2700;
constexpr int kRowRole = 3060;
constexpr int kRowRoleName = 3390;
constexpr int kRowDocHead = 3750;
constexpr int kRowDocKind = 4050;
constexpr int kRowDoc = 4380;
constexpr int kRowIssuer = 4710;
constexpr int kRowAddrHead = 5070;
constexpr int kRowIndex = 5370;
constexpr int kRowAddr = 5700;  // then one row per name, 330 apart
// The five address names fill the space above exactly: 5700 + 5 * 330 = 7350. Another name row
// would push this row and those below it down.
constexpr int kRowHouse = 7350;
constexpr int kRowForeignHead = 7710;
constexpr int kRowForeign = 8010;
constexpr int kRowPhone = 8370;
constexpr int kH = sheetrows::kH;

using sheetrows::box;
using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, 12000, top); }

// The grid and the frame's buttons; the person search stands fourth in the second
// column of buttons.
constexpr SheetFrame kFrame = {.gridWidth = 7800, .gridHeight = 2295, .viewLeft = 8040, .viewWidth = 2100,
                               .editLeft = 10260, .editWidth = 2220, .buttonHeight = 380, .pitch = 440,
                               .editTabIndex = 40};

std::vector<vb::ControlDef> body() {
    // The person search takes the fourth place in the edit column: its top is 120 + 3 * 440 = 1440
    // and its tab index 40 + 3 = 43, just before the history's 44 and 45.
    std::vector<vb::ControlDef> d = {
        {.kind = Kind::CommandButton, .name = "Command1", .index = PersonsSheet::kPersonSearch,
         .left = kFrame.editLeft, .top = 120 + 3 * kFrame.pitch, .width = kFrame.editWidth,
         .height = kFrame.buttonHeight, .caption = "&Поиск Физ. лиц", .tabIndex = kFrame.editTabIndex + 3},
        label(kHistoryLabel, 8040, 1860, 2000, "История ввода"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = PersonsSheet::kHistory, .left = 8040, .top = 2115,
         .width = 3960, .height = kH, .tabIndex = 44, .style = 2},
        {.kind = Kind::CommandButton, .name = "Command1", .index = PersonsSheet::kHistoryReload, .left = 12090,
         .top = 2100, .width = 390, .height = 330, .caption = "↻", .tabIndex = 45},
    };
    // Surname, name, patronymic and INN side by side under their labels.
    sheetrows::nameRow(d, {.labels = {kSurnameLabel, kGivenNameLabel, kPatronymicLabel, kInnLabel},
                           .boxes = {kSurname, kGivenName, kPatronymic, kInn}, .top = kRowNames, .tabIndex = 5,
                           .captions = {"1.1.  Фамилия", "1.2.  Имя", "1.3.  Отчество", "1.4.  ИНН лица"},
                           .bold = true});
    // Box 31 has two uses. In most modes it stays invisible and holds the code chosen in the role
    // combo; for founders setUpMode shows it, and the user types the contribution into it.
    vb::ControlDef contribution = box(kRoleCode, 6760, kRowRoleName, 3200, 0, 11);
    contribution.visible = false;
    const std::vector<vb::ControlDef> role = {
        // The role row and the post or body name (or the contribution).
        label(kRoleLabel, 120, kRowRole, 2400, "2. Должность", true),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = PersonsSheet::kRole, .left = 2640, .top = kRowRole,
         .width = 9840, .height = kH, .tabIndex = 9, .style = 2},
        label(kRoleNameLabel, 120, kRowRoleName, 2400, "Название должности"),
        box(kRoleName, 2640, kRowRoleName, 9840, 149, 10),
        contribution,

        // The identity document.
        label(kDocHeading, 120, kRowDocHead, 6000, "3.  Документ, удостоверяющий личность", true),
    };
    d.insert(d.end(), role.begin(), role.end());
    // The helper counts up from the first label and the first box, so boxes 5 to 11 have to stay
    // consecutive in the order of the captions. Seven controls take tab indices 12 to 18, and the
    // address starts at 19.
    sheetrows::documentRows(d, {.firstLabel = kDocKindLabel, .firstBox = kDocKindCode, .combo = PersonsSheet::kDocKind,
                                .tabIndex = 12,
                                .kindTop = kRowDocKind, .docTop = kRowDoc, .issuerTop = kRowIssuer,
                                .captions = {"3.1  Вид документа, удостоверяющего личность", "3.2  Серия",
                                             "3.3  Номер", "3.4  Дата выдачи", "3.5  Кем выдан",
                                             "3.6  Код подразделения"},
                                .issuerWidth = 6000, .codeLabelLeft = 8040, .codeLabelWidth = 2550});

    // The address in the Russian Federation.
    d.push_back(label(kAddressHeading, 120, kRowAddrHead, 6000, "4.4.  Адрес в Российской Федерации", true));
    sheetrows::addressRows(d, {.indexLabel = kIndexLabel, .indexBox = kIndex, .button = PersonsSheet::kAddress,
                               .tabIndex = 19, .idBox = kRegionId, .nameLabel = kRegionLabel,
                               .nameBox = kRegionName, .indexTop = kRowIndex,
                               .namesTop = kRowAddr, .indexCaption = "4.1  Почтовый индекс",
                               .names = {"4.2  Субъект Российской Федерации", "4.3  Район", "4.4  Город",
                                         "4.5  Населенный пункт", "4.6  Улица (проспект, переулок и т.д.)"}});
    // The house row takes tab indices 21 to 23, the country and foreign address 24 and 25, and the
    // telephones start at 26. The foreign address comes between the two helpers for that reason.
    sheetrows::houseRow(d, kHouseLabel, kHouse, kRowHouse, 21,
                        {"4.7  Номер дома (владение) ", "4.8  Корпус (строение)", "4.9  Квартира (офис)"});
    const std::vector<vb::ControlDef> foreign = {
        label(kForeignHeading, 120, kRowForeignHead, 12360,
              "5.  Адрес места жительства в стране, резидентом которой является лицо", true),
        label(kCountryLabel, 120, kRowForeign, 3200, "5.1  Страна места жительства"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = PersonsSheet::kCountry, .left = 3360, .top = kRowForeign,
         .width = 3400, .height = kH, .tabIndex = 24, .style = 0},
        hidden(kCountryCode, kRowForeign),
        label(kForeignAddressLabel, 6900, kRowForeign, 1300, "5.2  Адрес  "),
        box(kForeignAddress, 8280, kRowForeign, 4200, 253, 25),
    };
    d.insert(d.end(), foreign.begin(), foreign.end());
    sheetrows::phoneRow(d, kPhoneHeading, kPhoneLabel, kPhoneCode, kRowPhone, 26,
                        {"6.  Контактный телефон", "8.1  Код", "8.2  Телефон", "8.3  Факс"});
    return d;
}

const QString kZeroSecondLine = QStringLiteral("Чтобы ввести приложения, укажите их число.");
const QString kApplicantCaption = QStringLiteral("Сведения о заявителе.");
// A label's caption is added to this, so the message names the field as the current mode shows it,
// for example "2. Должность" for an official.
const QString kFieldMissing = QStringLiteral("Не заполнено поле: ");

// The person search copies everything of a person entered before but the post or
// body name, the address names (looked up again from the ids) and the role or
// contribution.
void SearchPerson(PersonsSheet& s) {
    // Positions and columns are matched one by one, 25 of each: three for the name, fourteen from
    // the INN to the street id, eight from the house to the foreign address. Box 3, boxes 18 to 22
    // and box 31 are skipped. The column kodorg stands twice because boxes 10 and 11 share it.
    PersonSearch::SearchFL(s.Text1, QStringLiteral("0|-|2|4|-|17|23|-|30"),
                           QStringLiteral("famfl|namefl|otchfl|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|"
                                          "indeks|idRegion|idraion|idgorod|idnasp|idstreet|dom|korp|kvart|kodgorod|"
                                          "telefon|fax|idOKSM|inAdr"),
                           QStringLiteral("|"));
}
// The address picker fills the ids 13..17, the names 18..22 and the postal index 12.
void PickAddress(PersonsSheet& s) {
    AddressPicker::GetAdres(s.Text1, QStringLiteral("13|-|22"), true, &s.Text1(kIndex));
}

}  // namespace

// Both applicant modes use the same kind, so rows entered in one also belong to the other. Any
// mode not listed falls under the other applicants.
long PersonsSheet::KindOfMode(long vidForm) {
    switch (vidForm) {
        case kOfficials: return AppendixKind::Official;
        case kApplicants:
        case kSingleApplicant: return AppendixKind::Applicant;
        case kFounders: return AppendixKind::FounderPerson;
        default: return AppendixKind::OtherApplicant;
    }
}

SheetDescription PersonsSheet::Description() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_Pril4");
    d.table = QStringLiteral("VxodFl");
    // The table is shared by several kinds of persons, among them the single row of the location
    // dialog. This column keeps them apart, with the value that setUpMode puts into SheetKind.
    d.kindField = QStringLiteral("VidFl");
    d.numField = QStringLiteral("Num");
    d.gridOrder = QStringLiteral(" order by FamFl COLLATE RU");
    d.columns = {{QStringLiteral("famfl"), QStringLiteral("Фамилия"), 1900},
                 {QStringLiteral("namefl"), QStringLiteral("Имя"), 1700},
                 {QStringLiteral("otchfl"), QStringLiteral("Отчество"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующееся физическое лицо!");
    d.loadFailure = QStringLiteral("Ошибка при поиске учредителей физ. лиц");
    d.zeroSecondLine = kZeroSecondLine;

    d.clientWidth = 12600;
    d.clientHeight = 8790;
    d.frame = kFrame;
    d.body = body();
    // The buttons and the labels follow the edit state only while the mode's bands
    // are removed.
    d.editable = {"Text1", "Combo1", "DTPicker1", "Command1", "Label1"};

    // The order has to match MappingIndex, because chooseMapping returns these positions: 0 stores
    // the role in idVidDolg, 1 in num1.
    d.mappings = {personsMapping("idVidDolg"), personsMapping("num1")};
    // The cast holds because this description is handed to the base class by the constructor of
    // PersonsSheet itself.
    d.chooseMapping = [](const AppendixSheet& s) {
        return static_cast<const PersonsSheet&>(s).VidForm == kOfficials ? kOfficialsMapping : kOthersMapping;
    };
    // The role name takes part in the comparison along with the person's name and document, so the
    // same person can be entered again under a different post.
    d.duplicate = {{"FamFl", kSurname}, {"NameFl", kGivenName}, {"OtchFl", kPatronymic},
                   {"SerDok", kSeries}, {"NumDok", kDocNumber}, {"Txt1", kRoleName}};
    // Pstatus has no box and no place in the mappings, so a new row gets its value from here.
    d.newRowValues = {{"Pstatus", 0}};

    // Click, Change and a key pressed do the same on every combo; the document's and
    // the country's fields follow their combos.
    const SheetAction docFields = Act(&PersonsSheet::EnableDocFields);
    // The history combo has no code box, as its choice fills the whole form and is not stored. The
    // role combo acts only while visible: founders have it hidden while box 31 holds their
    // contribution, which a code written by the combo would overwrite.
    d.combos = {
        {.index = kDocKind, .codeBox = kDocKindCode, .then = docFields, .autoComplete = true,
         .choiceOnKeyPress = true},
        {.index = kHistory,
         .then =
             [](AppendixSheet& a) {
                 auto& s = static_cast<PersonsSheet&>(a);
                 if (s.Combo1(kHistory).ListIndex() >= 0) s.LoadFromHistory();
                 s.EnableDocFields();
             },
         .autoComplete = true,
         .choiceOnKeyPress = true},
        {.index = kCountry, .codeBox = kCountryCode, .then = docFields, .autoComplete = true,
         .choiceOnKeyPress = true},
        {.index = kRole, .codeBox = kRoleCode, .then = docFields, .autoComplete = true, .choiceOnKeyPress = true,
         .onlyWhileVisible = true},
    };
    // The document kind governs series, number, issuer and both code parts, plus the picker in
    // place of the issue date's box 8. The country governs the foreign address alone.
    d.comboEnables = {{.index = kDocKind, .boxes = "6|7|9|10|11", .extra = {"DTPicker1", kIssueDatePicker}},
                      {.index = kCountry, .boxes = "30", .extra = {}}};
    d.pickers = {{kIssueDatePicker, kIssueDate}};
    // The person search needs RefreshForm afterwards, since it brings codes and ids whose combo
    // items and address names are not shown yet. The address picker fills its names itself, and
    // the reload changes nothing but the history list.
    d.lookups = {
        {.button = kPersonSearch,
         .run =
             [](AppendixSheet& a) {
                 auto& s = static_cast<PersonsSheet&>(a);
                 SearchPerson(s);
                 s.RefreshForm();
             }},
        {.button = kAddress, .run = [](AppendixSheet& s) { PickAddress(static_cast<PersonsSheet&>(s)); }},
        {.button = kHistoryReload,
         .run = [](AppendixSheet& s) { static_cast<PersonsSheet&>(s).History.LoadPersons(); }},
    };
    // Digits only in the INN, the code parts, the index, the telephones and the
    // contribution; the INN and the index red while incomplete.
    d.digitsOnly = "4|10|11|12|26|27|28|31";
    d.incomplete = "4|12";
    return d;
}

PersonsSheet::PersonsSheet(long vidForm, long maxPr, QWidget* parent)
    : AppendixSheet(Description(), parent), VidForm(vidForm) {
    // Set before setUpMode, which may replace it with the number of applicants it is given. The
    // window also has to be built first, because setUpMode moves and relabels finished controls.
    SheetMax = maxPr;
    buildSheet({&Combo1, &DTPicker1, &Command1, &Line1});
    History.setCombo(&Combo1(kHistory));
    setUpMode();
}

// Adapts the window to its mode. The bands of controls are removed while editableControls still
// has the list from Description; the shorter list at the end applies afterwards.
void PersonsSheet::setUpMode() {
    SheetKind = KindOfMode(VidForm);
    bool org = false;
    bool removeBodyName = false;
    switch (VidForm) {
        case kOfficials:
            setCaption(QStringLiteral("Сведения о лицах, имеющих право без доверенности действовать от имени "
                                      "юридического лица"));
            LoadVidDolg(Combo1(kRole));
            break;
        case kFounders:
            // A founder has no post, so the row of the role combo goes, and the row below it
            // becomes the contribution.
            HideItems(Combo1(kRole), Text1(kRoleName), editableControls(), 0, false, &Line1, 90);
            setCaption(QStringLiteral("Сведения об учредителях - физических лицах"));
            Label1(kRoleNameLabel).setCaption(QStringLiteral("2. Размер вклада в уставный капитал (указать в рублях)"));
            Text1(kRoleName).setVisible(false);
            Text1(kRoleCode).setVisible(true);
            // The position is read after HideItems, so that the contribution box follows the role
            // name box if the removal has moved it. It borrows left edge and width from the
            // patronymic, to line up with that column.
            Text1(kRoleCode).setTop(Text1(kRoleName).Top());
            Text1(kRoleCode).setLeft(Text1(kPatronymic).Left());
            Text1(kRoleCode).setWidth(Text1(kPatronymic).Width());
            // Stretches the longer caption up to 120 before the contribution box.
            Label1(kRoleNameLabel).setWidth(Text1(kRoleCode).Left() - 120 - Label1(kRoleNameLabel).Left());
            break;
        case kApplicants:
        case kSingleApplicant: {
            long numOtpr = 0;
            // Fills the list and reports two things: whether the body's name is wanted, and how
            // many applicants there are. A number above zero replaces the maximum given by the
            // caller; zero leaves it alone. Without org the row for the body's name is removed
            // below.
            LoadApplicantKinds(Combo1(kRole), &org, &numOtpr);
            if (numOtpr > 0) SheetMax = numOtpr;
            removeBodyName = !org;
            break;
        }
        default:
            LoadApplicantKinds(Combo1(kRole));
            removeBodyName = true;
            break;
    }
    // Captions shared by the three applicant modes. The band removed here runs from the body's
    // name to the heading of the identity document.
    if (VidForm == kApplicants || VidForm == kSingleApplicant || VidForm == kOtherApplicants) {
        setCaption(kApplicantCaption);
        Label1(kRoleLabel).setCaption(QStringLiteral("4. Вид заявителя"));
        Label1(kRoleNameLabel).setCaption(QStringLiteral("Наименование органа"));
        if (removeBodyName) HideItems(Text1(kRoleName), Label1(kDocHeading), editableControls(), 0, false, &Line1, 90);
    }
    // This has to stay after every HideItems call, since from here on buttons and labels no longer
    // follow the edit state.
    editableControls() = {&Text1, &Combo1, &DTPicker1};
}

// A maximum of zero is refused before the sheet is built, so no window is created for it.
// Otherwise the sheet exists just for the length of RunStart.
void PersonsSheet::Start(long VidForm, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr) {
    if (RefuseZero(MaxPr, kZeroSecondLine)) return;
    PersonsSheet sheet(VidForm, MaxPr);
    sheet.RunStart(Txt, Butt);
}

// The codes in the boxes can be shown only if their items are in the lists, so the document kinds
// and countries are loaded here. The role list depends on the mode and is loaded in setUpMode.
void PersonsSheet::FillLists() {
    LoadDul(Combo1(kDocKind));
    History.LoadPersons();
    LoadOKSM(Combo1(kCountry), true);
}

// Selecting an item would normally run the combo's action, which writes its code box. Quietly
// keeps those actions from running while the items are set.
void PersonsSheet::RefreshCombos() {
    // Showing the stored codes changes none of them.
    Quietly([this] { ShowComboCodes(); });
}

// Applies the comboEnables table of Description. Having it as a method lets Act bind it to the
// combos.
void PersonsSheet::EnableDocFields() { EnableByCombos(); }

// Blanks everything first and then puts "0" into the document kind, the five address ids and the
// country. Box 31 stays blank on purpose: for a founder it is the contribution, and a "0" there
// would get past the test for an empty amount in OwnChecks.
void PersonsSheet::ClearForm() {
    ClearTexts(Text1, QString());
    Text1(kIssueDate).setText(vb::formatDate(seams::today()));
    FillTexts(Text1, QStringLiteral("5|13|-|17|29"), QStringLiteral("0"));
    RefreshCombos();
    DTPicker1(kIssueDatePicker).setValue(seams::today());
    EnableDocFields();
}

// The fields are switched last, because that depends on the items RefreshCombos has just selected.
void PersonsSheet::RefreshForm() {
    AddressNames(Text1, QStringLiteral("13|-|22"));
    RefreshCombos();
    ShowPickerDates();
    EnableDocFields();
}

// The history copies by the sheet's full mapping, which includes the role name and box 31. Both
// are remembered and put back, so only the person changes: a founder's contribution of 10000
// already typed stays 10000 whoever is picked. If nothing was copied, there is nothing to restore.
void PersonsSheet::LoadFromHistory() {
    const QString roleName = Text1(kRoleName).Text();
    const QString role = Text1(kRoleCode).Text();
    const int roleItem = Combo1(kRole).ListIndex();
    if (!History.CopyPerson(Text1, PositionList(), FieldList())) return;
    Text1(kRoleName).setText(roleName);
    Text1(kRoleCode).setText(role);
    // Set quietly, so that the role combo's action does not write into box 31 again. With no item
    // selected before, the combo is left to RefreshForm.
    if (roleItem >= 0) Quietly([this, roleItem] { Combo1(kRole).setListIndex(roleItem); });
    RefreshForm();
}

// Stops at the first problem, so the user sees one message at a time, and moves the focus to the
// field concerned where one is given. Returning false refuses the save.
bool PersonsSheet::OwnChecks() {
    auto refuse = [](const QString& text, vb::Control* focus) {
        ShowPlain(text);
        if (focus) focus->SetFocus();
        return false;
    };
    if (Text1(kSurname).Text().isEmpty() || Text1(kGivenName).Text().isEmpty())
        return refuse(QStringLiteral("Введите фамилию и имя"), nullptr);
    // The name of the post is required of officials only; an applicant's body name may stay empty
    // here.
    if (VidForm == kOfficials && Text1(kRoleName).Visible() && Text1(kRoleName).Text().isEmpty())
        return refuse(kFieldMissing + Label1(kRoleNameLabel).Caption(), &Text1(kRoleName));
    if (VidForm == kFounders && Text1(kRoleCode).Visible() && Text1(kRoleCode).Text().isEmpty())
        return refuse(QStringLiteral("Не введена сумма уставного капитала.: "), &Text1(kRoleCode));
    // Founders pass because their role combo is hidden. For the others the first item, index 0,
    // counts as no choice, the same as -1.
    if (Combo1(kRole).Visible() && Combo1(kRole).ListIndex() <= 0)
        return refuse(kFieldMissing + Label1(kRoleLabel).Caption(), &Combo1(kRole));
    if (!SubdivisionCodeAccepted(Text1(kSubdivisionCode).Text(), Text1(kSubdivisionCode2).Text()))
        return refuse(kSubdivisionCodeMessage, &Text1(kSubdivisionCode));
    return true;
}

void PersonsSheet::RunChecks() {
    // In this mode the role name's label carries the caption of the contribution, so it is the one
    // that goes with box 31.
    if (VidForm == kFounders) CheckText(Text1(kRoleCode), Label1(kRoleNameLabel));
    CheckInn12(Text1(kInn), Label1(kInnLabel));
    CheckDate(DTPicker1(kIssueDatePicker), Label1(kIssueDateLabel));
    CheckDocument(Text1, QStringLiteral("5|6|7"), Label1, QStringLiteral("7|8|9"));
    // Both lists expand to 21 entries and are matched in order. Box 12 goes with label 14, boxes
    // 18 to 28 with labels 15 to 25. Label 12 is used twice for the two code parts, and label 4
    // twice, for the role name and for box 31, which share a row.
    CheckTexts(true, Text1, QStringLiteral("0|1|2|3|9|10|11|12|18|-|28|30|31"), Label1,
               QStringLiteral("1|2|3|4|11|12|12|14|-|25|29|4"));
    CheckCombos(true, Combo1, QStringLiteral("0|2"), Label1, QStringLiteral("7|28"));
}

// After a failed save the sheet stays open with what was typed. In the other modes it stays open
// in either case, for the next person.
void PersonsSheet::AfterSave(bool ok) {
    // The single applicant's sheet closes once its applicant is stored.
    if (ok && VidForm == kSingleApplicant) Unload();
}

// With one applicant there is no list to go back to, so cancelling also closes the sheet.
void PersonsSheet::AfterCancel() {
    if (VidForm == kSingleApplicant) Unload();
}

// Goes straight to editing the stored applicant, provided the document may be edited and a row
// exists. The test of Editing keeps a repeated load from starting a second edit.
void PersonsSheet::AfterLoad() {
    if (VidForm == kSingleApplicant && CurrentDocument().DocEditable && !Editing() && SheetCount > 0) Change();
}

}  // namespace tolva
