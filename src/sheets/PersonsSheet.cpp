#include "sheets/PersonsSheet.h"

#include "data/CurrentDocument.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/IdentityDocumentChecks.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressPicker.h"
#include "lookups/PersonSearch.h"
#include "data/Kinds.h"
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
    kFirstAddressId = 13,    // region, district, city, settlement, street: 13..17
    kFirstAddressName = 18,  // their names: 18..22
    kHouse = 23,             // house, building, flat: 23..25
    kPhoneCode = 26,         // code, telephone, fax: 26..28
    kCountryCode = 29, kForeignAddress = 30,
    kRoleCode = 31,  // the post's or applicant kind's code, or the contribution
};
// The issue date's picker (DTPicker1).
constexpr int kIssueDatePicker = 0;
// The labels (Label1) that code refers to.
enum LabelIndex {
    kHistoryLabel = 0, kSurnameLabel = 1, kGivenNameLabel = 2, kPatronymicLabel = 3, kRoleNameLabel = 4,
    kInnLabel = 5, kDocHeading = 6, kDocKindLabel = 7, kIssueDateLabel = 10, kAddressHeading = 13, kIndexLabel = 14,
    kFirstAddressLabel = 15, kHouseLabel = 20, kPhoneLabel = 23, kPhoneHeading = 26, kForeignHeading = 27,
    kCountryLabel = 28, kForeignAddressLabel = 29, kRoleLabel = 30,
};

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
constexpr int kRowHouse = 7350;
constexpr int kRowForeignHead = 7710;
constexpr int kRowForeign = 8010;
constexpr int kRowPhone = 8370;
constexpr int kH = sheetrows::kH;

using sheetrows::box;
using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, 12000, top); }

std::vector<vb::ControlDef> design() {
    std::vector<vb::ControlDef> d = {
        {.kind = Kind::DataGrid, .name = "DataGrid", .left = 120, .top = 120, .width = 7800, .height = 2295, .tabIndex = 0},
        {.kind = Kind::CommandButton, .name = "Command2", .left = 8040, .top = 120, .width = 2100, .height = 380,
         .caption = "&Добавить", .tabIndex = 1},
        {.kind = Kind::CommandButton, .name = "Command3", .left = 8040, .top = 560, .width = 2100, .height = 380,
         .caption = "&Изменить", .tabIndex = 2},
        {.kind = Kind::CommandButton, .name = "Command9", .left = 8040, .top = 1000, .width = 2100, .height = 380,
         .caption = "&Удалить", .tabIndex = 3},
        {.kind = Kind::CommandButton, .name = "Command4", .left = 8040, .top = 1440, .width = 2100, .height = 380,
         .caption = "&Выход", .tabIndex = 4},
        {.kind = Kind::CommandButton, .name = "Command5", .left = 10260, .top = 120, .width = 2220, .height = 380,
         .caption = "&Сохранить", .tabIndex = 40, .visible = false},
        {.kind = Kind::CommandButton, .name = "Command6", .left = 10260, .top = 560, .width = 2220, .height = 380,
         .caption = "&Отмена", .tabIndex = 41, .visible = false},
        {.kind = Kind::CommandButton, .name = "Test", .left = 10260, .top = 1000, .width = 2220, .height = 380,
         .caption = "&Контроль ввода", .tabIndex = 42},
        {.kind = Kind::CommandButton, .name = "Command1", .index = PersonsSheet::kPersonSearch, .left = 10260,
         .top = 1440, .width = 2220, .height = 380, .caption = "&Поиск Физ. лиц", .tabIndex = 43},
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
                               .tabIndex = 19, .idBox = kFirstAddressId, .nameLabel = kFirstAddressLabel,
                               .nameBox = kFirstAddressName, .indexTop = kRowIndex,
                               .namesTop = kRowAddr, .indexCaption = "4.1  Почтовый индекс",
                               .names = {"4.2  Субъект Российской Федерации", "4.3  Район", "4.4  Город",
                                         "4.5  Населенный пункт", "4.6  Улица (проспект, переулок и т.д.)"}});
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

SheetDescription describe() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_Pril4");
    d.table = QStringLiteral("VxodFl");
    d.kindField = QStringLiteral("VidFl");
    d.numField = QStringLiteral("Num");
    d.gridOrder = QStringLiteral(" order by FamFl COLLATE RU");
    d.columns = {{QStringLiteral("famfl"), QStringLiteral("Фамилия"), 1900},
                 {QStringLiteral("namefl"), QStringLiteral("Имя"), 1700},
                 {QStringLiteral("otchfl"), QStringLiteral("Отчество"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующееся физическое лицо!");
    d.loadFailure = QStringLiteral("Ошибка при поиске учредителей физ. лиц");
    d.zeroSecondLine = QStringLiteral("Чтобы ввести приложения, укажите их число.");
    return d;
}

const QString kApplicantCaption = QStringLiteral("Сведения о заявителе.");
const QString kFieldMissing = QStringLiteral("Не заполнено поле: ");

// The person search copies everything of a person entered before but the post or
// body name, the address names (looked up again from the ids) and the role or
// contribution.
void SearchPerson(PersonsSheet& s) {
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

long PersonsSheet::KindOfMode(long vidForm) {
    switch (vidForm) {
        case kOfficials: return AppendixKind::Official;
        case kApplicants:
        case kSingleApplicant: return AppendixKind::Applicant;
        case kFounders: return AppendixKind::FounderPerson;
        default: return AppendixKind::OtherApplicant;
    }
}

PersonsSheet::PersonsSheet(long vidForm, long maxPr, QWidget* parent)
    : AppendixSheet(describe(), parent), VidForm(vidForm) {
    SheetMax = maxPr;
    setClientSize(12600, 8790);
    registerFrame();
    registerArray(Combo1);
    registerArray(DTPicker1);
    registerArray(Command1);
    registerArray(Line1);
    build(design());
    connectFrame();
    History.setCombo(&Combo1(kHistory));

    ConnectCombos(Combo1, this, [this](int i) { comboChanged(i); });
    for (int i : Combo1.indices()) Combo1(i).onKeyPress = [this, i](int&) { comboChanged(i); };
    vb::guardConnect(&DTPicker1(kIssueDatePicker), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(0)"),
                     [this] { Text1(kIssueDate).setText(vb::formatDate(DTPicker1(kIssueDatePicker).Value())); });
    vb::guardConnect(&Command1(kPersonSearch), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(0)"),
                     [this] {
                         SearchPerson(*this);
                         RefreshForm();
                     });
    vb::guardConnect(&Command1(kAddress), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(1)"),
                     [this] { PickAddress(*this); });
    vb::guardConnect(&Command1(kHistoryReload), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(2)"),
                     [this] { History.LoadPersons(); });
    // Digits only in the INN, the code parts, the index, the telephones and the
    // contribution; the INN and the index red while incomplete.
    const QString digits = QStringLiteral("4|10|11|12|26|27|28|31");
    for (int i : Text1.indices()) {
        Text1(i).onKeyUp = [this, i, digits](int&, int) { FilterKeys(Text1, i, kDigits, digits, QString(), true); };
        vb::guardConnect(&Text1(i), &vb::TextBox::Change, this, QStringLiteral("Text1_Change(%1)").arg(i),
                         [this, i] { MarkIncomplete(Text1, QStringLiteral("4|12"), i); });
    }
    setUpMode();
}

void PersonsSheet::setUpMode() {
    SheetKind = KindOfMode(VidForm);
    editableControls() = {&Text1, &Combo1, &DTPicker1, &Command1, &Label1};
    bool org = false;
    bool removeBodyName = false;
    switch (VidForm) {
        case kOfficials:
            setCaption(QStringLiteral("Сведения о лицах, имеющих право без доверенности действовать от имени "
                                      "юридического лица"));
            LoadVidDolg(Combo1(kRole));
            break;
        case kFounders:
            HideItems(Combo1(kRole), Text1(kRoleName), editableControls(), 0, false, &Line1, 90);
            setCaption(QStringLiteral("Сведения об учредителях - физических лицах"));
            Label1(kRoleNameLabel).setCaption(QStringLiteral("2. Размер вклада в уставный капитал (указать в рублях)"));
            Text1(kRoleName).setVisible(false);
            Text1(kRoleCode).setVisible(true);
            Text1(kRoleCode).setTop(Text1(kRoleName).Top());
            Text1(kRoleCode).setLeft(Text1(kPatronymic).Left());
            Text1(kRoleCode).setWidth(Text1(kPatronymic).Width());
            Label1(kRoleNameLabel).setWidth(Text1(kRoleCode).Left() - 120 - Label1(kRoleNameLabel).Left());
            break;
        case kApplicants:
        case kSingleApplicant: {
            long numOtpr = 0;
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
    if (VidForm == kApplicants || VidForm == kSingleApplicant || VidForm == kOtherApplicants) {
        setCaption(kApplicantCaption);
        Label1(kRoleLabel).setCaption(QStringLiteral("4. Вид заявителя"));
        Label1(kRoleNameLabel).setCaption(QStringLiteral("Наименование органа"));
        if (removeBodyName) HideItems(Text1(kRoleName), Label1(kDocHeading), editableControls(), 0, false, &Line1, 90);
    }
    editableControls() = {&Text1, &Combo1, &DTPicker1};
}

void PersonsSheet::Start(long VidForm, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr) {
    if (RefuseZero(MaxPr, describe().zeroSecondLine)) return;
    PersonsSheet sheet(VidForm, MaxPr);
    sheet.RunStart(Txt, Butt);
}

QString PersonsSheet::PositionList() const { return QStringLiteral("0|-|17|21|-|31"); }
QString PersonsSheet::FieldList() const {
    return QStringLiteral("famfl|namefl|otchfl|txt1|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|indeks|"
                          "IdRegion|idraion|idgorod|idnasp|idstreet|nasp|street|dom|korp|kvart|kodgorod|telefon|fax|"
                          "idOKSM|inAdr") +
           (VidForm == kOfficials ? QStringLiteral("|idVidDolg") : QStringLiteral("|num1"));
}

void PersonsSheet::FillLists() {
    LoadDul(Combo1(kDocKind));
    History.LoadPersons();
    LoadOKSM(Combo1(kCountry), true);
}

void PersonsSheet::comboChanged(int index) {
    if (refreshing_) return;
    switch (index) {
        case kDocKind: ComboToText(Combo1(kDocKind), Text1(kDocKindCode)); break;
        case kHistory:
            if (Combo1(kHistory).ListIndex() >= 0) LoadFromHistory();
            break;
        case kCountry: ComboToText(Combo1(kCountry), Text1(kCountryCode)); break;
        case kRole:
            if (Combo1(kRole).Visible()) ComboToText(Combo1(kRole), Text1(kRoleCode));
            break;
    }
    EnableDocFields();
}

void PersonsSheet::RefreshCombos() {
    // Showing the stored codes changes none of them.
    refreshing_ = true;
    SelectByCode(Combo1(kDocKind), Text1(kDocKindCode).Text());
    SelectByCode(Combo1(kCountry), Text1(kCountryCode).Text());
    SelectByCode(Combo1(kRole), Text1(kRoleCode).Text());
    refreshing_ = false;
}

void PersonsSheet::EnableDocFields() {
    EnableByCombo(Combo1(kDocKind), Text1, QStringLiteral("6|7|9|10|11"), &DTPicker1(kIssueDatePicker));
    EnableByCombo(Combo1(kCountry), Text1(kForeignAddress));
}

void PersonsSheet::ClearForm() {
    ClearTexts(Text1, QString());
    Text1(kIssueDate).setText(vb::formatDate(seams::today()));
    FillTexts(Text1, QStringLiteral("5|13|-|17|29"), QStringLiteral("0"));
    RefreshCombos();
    DTPicker1(kIssueDatePicker).setValue(seams::today());
    EnableDocFields();
}

void PersonsSheet::RefreshForm() {
    AddressNames(Text1, QStringLiteral("13|-|22"));
    RefreshCombos();
    TextToPicker(Text1(kIssueDate), DTPicker1(kIssueDatePicker));
    EnableDocFields();
}

void PersonsSheet::LoadFromHistory() {
    const QString roleName = Text1(kRoleName).Text();
    const QString role = Text1(kRoleCode).Text();
    const int roleItem = Combo1(kRole).ListIndex();
    if (!History.CopyPerson(Text1, PositionList(), FieldList())) return;
    Text1(kRoleName).setText(roleName);
    Text1(kRoleCode).setText(role);
    refreshing_ = true;
    if (roleItem >= 0) Combo1(kRole).setListIndex(roleItem);
    refreshing_ = false;
    RefreshForm();
}

bool PersonsSheet::OwnChecks() {
    auto refuse = [](const QString& text, vb::Control* focus) {
        ShowPlain(text);
        if (focus) focus->SetFocus();
        return false;
    };
    if (Text1(kSurname).Text().isEmpty() || Text1(kGivenName).Text().isEmpty())
        return refuse(QStringLiteral("Введите фамилию и имя"), nullptr);
    if (VidForm == kOfficials && Text1(kRoleName).Visible() && Text1(kRoleName).Text().isEmpty())
        return refuse(kFieldMissing + Label1(kRoleNameLabel).Caption(), &Text1(kRoleName));
    if (VidForm == kFounders && Text1(kRoleCode).Visible() && Text1(kRoleCode).Text().isEmpty())
        return refuse(QStringLiteral("Не введена сумма уставного капитала.: "), &Text1(kRoleCode));
    if (Combo1(kRole).Visible() && Combo1(kRole).ListIndex() <= 0)
        return refuse(kFieldMissing + Label1(kRoleLabel).Caption(), &Combo1(kRole));
    if (!SubdivisionCodeAccepted(Text1(kSubdivisionCode).Text(), Text1(kSubdivisionCode2).Text()))
        return refuse(kSubdivisionCodeMessage, &Text1(kSubdivisionCode));
    return true;
}

SqlTail PersonsSheet::DuplicateCondition() const {
    return SqlTail(QStringLiteral("and (coalesce(FamFl, '') = ?) and (coalesce(NameFl, '') = ?) and "
                                  "(coalesce(OtchFl, '') = ?) and (coalesce(SerDok, '') = ?) and "
                                  "(coalesce(NumDok, '') = ?) and (coalesce(Txt1, '') = ?)"),
                   {Text1(kSurname).Text(), Text1(kGivenName).Text(), Text1(kPatronymic).Text(),
                    Text1(kSeries).Text(), Text1(kDocNumber).Text(), Text1(kRoleName).Text()});
}

bool PersonsSheet::NewRowFields(db::Recordset& rs) {
    rs.setValue(QStringLiteral("Pstatus"), 0);
    return true;
}

void PersonsSheet::RunChecks() {
    if (VidForm == kFounders) CheckText(Text1(kRoleCode), Label1(kRoleNameLabel));
    CheckInn12(Text1(kInn), Label1(kInnLabel));
    CheckDate(DTPicker1(kIssueDatePicker), Label1(kIssueDateLabel));
    CheckDocument(Text1, QStringLiteral("5|6|7"), Label1, QStringLiteral("7|8|9"));
    CheckTexts(true, Text1, QStringLiteral("0|1|2|3|9|10|11|12|18|-|28|30|31"), Label1,
               QStringLiteral("1|2|3|4|11|12|12|14|-|25|29|4"));
    CheckCombos(true, Combo1, QStringLiteral("0|2"), Label1, QStringLiteral("7|28"));
}

void PersonsSheet::AfterSave(bool ok) {
    // The single applicant's sheet closes once its applicant is stored.
    if (ok && VidForm == kSingleApplicant) Unload();
}

void PersonsSheet::AfterCancel() {
    if (VidForm == kSingleApplicant) Unload();
}

void PersonsSheet::AfterLoad() {
    if (VidForm == kSingleApplicant && CurrentDocument().DocEditable && !Editing() && SheetCount > 0) Change();
}

}  // namespace tolva
