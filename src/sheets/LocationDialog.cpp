/*
 * Runs the window for one VxodFl row: a holder kind, a body's name, a person with an identity
 * document, an address and telephones. Start builds the dialog and hands it to the base class's
 * RunStart, with Description as the table of what to store. The Text1 boxes carry the data that is
 * mapped to columns; the options, the document kind combo and the date picker mirror some of them.
 * Their handlers write into a box, and RefreshForm goes the other way, so the person search, the
 * history and Clear, which fill boxes in bulk, finish with it. The overrides near the end take
 * part in a save.
 */
#include "sheets/LocationDialog.h"

#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/IdentityDocumentChecks.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressPicker.h"
#include "lookups/PersonSearch.h"
#include "platform/Seams.h"
#include "sheets/SheetRows.h"
#include "platform/VbDate.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 12600;
constexpr int kH = sheetrows::kH;
constexpr int kPitch = sheetrows::kPitch;

constexpr int kRowHead = 480;
constexpr int kRowOptions = 780;     // three rows, one per holder kind
// The three options start at 780, so 780 + 2 * kPitch + kH has to stay below this 1800, or the
// third one runs into the body's name.
constexpr int kRowBody = 1800;
constexpr int kRowHistory = 2160;
constexpr int kRowNames = 2760;      // labels above the boxes
constexpr int kRowDocKind = 3120;
constexpr int kRowDoc = 3450;
constexpr int kRowIssuer = 3780;
constexpr int kRowAddrHead = 4140;
constexpr int kRowIndex = 4440;
// The five address names take one row each from here down to kRowHouse, which leaves 6480 - 4800 =
// 1680 for them, or 336 a row.
constexpr int kRowAddr = 4800;
constexpr int kRowHouse = 6480;
constexpr int kRowPhone = 6840;

using L = LocationDialog;
using sheetrows::box;
using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, 12000, top); }

// The helpers take a starting tab index, so the starts have to leave room for what comes before:
// the four name boxes take 6 to 9, the document begins at 10, the address at 17, the house at 19
// and the telephones at 22. A control added in the middle means raising the later starts.
std::vector<vb::ControlDef> design() {
    std::vector<vb::ControlDef> d = DialogDesign({.clientWidth = kClientWidth, .clear = true, .checkWidth = 2100}, {
        label(L::kHeading, 120, kRowHead, 6000, "1. Адрес (место нахождения)", true),
        label(L::kOptionsLabel, 120, kRowOptions, 420, "1.1."),
        {.kind = Kind::OptionButton, .name = "Option1", .index = L::kExecutiveBody, .left = 600, .top = kRowOptions,
         .width = 3000, .height = kH, .tabIndex = 0},
        hidden(L::kHolderCode, kRowOptions),
        label(L::kBodyLabel, 120, kRowBody, 2600, "2. Наименование органа"),
        box(L::kBodyName, 2760, kRowBody, 9720, 1023, 3),

        label(L::kHistoryLabel, 120, kRowHistory, 1600, "История ввода"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = L::kHistory, .left = 1800, .top = kRowHistory,
         .width = 6000, .height = kH, .tabIndex = 4, .style = 2},
        sheetrows::rowButton(L::kPersonSearch, 7960, kRowHistory, 1700, "Поиск ФЛ", 5),
    });
    sheetrows::nameRow(d, {.labels = {L::kSurnameLabel, L::kNameLabel, L::kPatronymicLabel, L::kInnLabel},
                           .boxes = {L::kSurname, L::kName, L::kPatronymic, L::kInn}, .top = kRowNames, .tabIndex = 6,
                           .captions = {"3.1. Фамилия", "3.2. Имя", "3.3. Отчество", "3.4. ИНН"}});
    // Only the first label and the first box are passed, so the helper has to count up from them.
    // The document's boxes 6 to 12 must therefore stay consecutive in Box, in the order of these
    // captions.
    sheetrows::documentRows(d, {.firstLabel = L::kDocKindLabel, .firstBox = L::kDocKindCode, .combo = L::kDocKind,
                                .tabIndex = 10,
                                .kindTop = kRowDocKind, .docTop = kRowDoc, .issuerTop = kRowIssuer,
                                .captions = {"3.5. Вид документа, удостоверяющего личность", "3.6. Серия",
                                             "3.7. Номер", "3.8. Дата выдачи", "3.9. Кем выдан",
                                             "3.10. Код подразделения"}});
    d.push_back(label(L::kAddressHeading, 120, kRowAddrHead, 6000, "4. Адрес в росиийской федерации", true));
    // The ids start at box 14 and the names at box 19, five of each in the same order, from region
    // to street. Moving one of them in the enum breaks the pairing of id and name.
    sheetrows::addressRows(d, {.indexLabel = L::kIndexLabel, .indexBox = L::kIndex, .button = L::kAddress,
                               .tabIndex = 17, .idBox = L::kRegionId, .nameLabel = L::kRegionLabel,
                               .nameBox = L::kRegionName, .indexTop = kRowIndex,
                               .namesTop = kRowAddr, .indexCaption = "4.1. Почтовый индекс",
                               .names = {"4.2. Субъект Российской Федерации", "4.3. Район", "4.4. Город",
                                         "4.5. Населенный пункт", "4.6. Улица (проспект, переулок и т.д.)"}});
    sheetrows::houseRow(d, L::kHouseLabel, L::kHouse, kRowHouse, 19,
                        {"4.7. Номер дома (владение) ", "4.8. Корпус (строение)", "4.9. Квартира (офис)"});
    sheetrows::phoneRow(d, L::kPhoneHeading, L::kPhoneCodeLabel, L::kPhoneCode, kRowPhone, 22,
                        {"5. Контактный телефон", "5.1. Код", "5.2. Телефон", "5.3. Факс"});
    return d;
}

// The person search copies the person part; the holder kind and the body name stay.
void SearchPerson(LocationDialog& l) {
    // The positions and the columns both come from kPersonPart, so the search and the stored row
    // cannot drift apart.
    PersonSearch::SearchFL(l.Text1, L::kPersonPart.positionList(), L::kPersonPart.fieldList(), QStringLiteral("|"));
}
// The address picker fills the ids kRegionId..kStreetId, the names kRegionName..kStreetName
// and the postal index.
void PickAddress(LocationDialog& l) {
    // Boxes 14 to 18 take the ids and 19 to 23 the names. The index box 13 lies outside that range
    // and is passed separately.
    AddressPicker::GetAdres(l.Text1, QStringLiteral("14|-|23"), true, &l.Text1(L::kIndex));
}

}  // namespace

// The subdivision code's two halves are both kept in kodorg; the address names are
// looked up from the ids and not stored.
const ListedMapping LocationDialog::kPersonPart = {
    .pairs = {{kSurname, {"famfl"}},
              {kName, {"namefl"}},
              {kPatronymic, {"otchfl"}},
              {kInn, {"inn"}},
              {kDocKindCode, {"iddokfl"}},
              {kSeries, {"serdok"}},
              {kNumber, {"numdok"}},
              {kIssueDate, {"dtdok"}},
              {kIssuer, {"nameorg"}},
              {kCode1, {"kodorg"}},
              {kCode2, {"kodorg"}},
              {kIndex, {"indeks"}},
              {kRegionId, {"IdRegion"}},
              {kDistrictId, {"idraion"}},
              {kCityId, {"idgorod"}},
              {kSettlementId, {"idnasp"}},
              {kStreetId, {"idstreet"}},
              {kHouse, {"dom"}},
              {kBuilding, {"korp"}},
              {kFlat, {"kvart"}},
              {kPhoneCode, {"kodgorod"}},
              {kPhone, {"telefon"}},
              {kFax, {"fax"}}},
    .positions = "2|-|18|24|-|29"};

// The positions read 14 to 18 and then 24 to 26, eight boxes for eight pairs. The gap leaves out
// the address names 19 to 23.
const ListedMapping LocationDialog::kHeaderCopy = {
    .pairs = {{kRegionId, {"idRegion"}},
              {kDistrictId, {"idRaion"}},
              {kCityId, {"idGorod"}},
              {kSettlementId, {"idNasP"}},
              {kStreetId, {"idStreet"}},
              {kHouse, {"Dom"}},
              {kBuilding, {"Korp"}},
              {kFlat, {"Kvart"}}},
    .positions = "14|-|18|24|-|26"};

DialogDescription LocationDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_Mesto");
    d.table = QStringLiteral("VxodFl");
    // The table also holds other kinds of persons, so the kind is part of the row's filter. The
    // same number goes into VidFl through extraValues below; if the two differed, the dialog would
    // not find the row it had saved.
    d.rowFilter = SqlTail(QStringLiteral("AND VidFl = ?"), {QVariant(qlonglong(kKind))});
    // The holder kind and the body's name, then the person part.
    d.row = {.pairs = {{kHolderCode, {"num1"}},
                       {kBodyName, {"txt1"}}},
             .positions = "0|1|2|-|18|24|-|29"};
    // Appending keeps the pairs in the order that positions spells out: boxes 0 and 1, then the 23
    // of the person part. A field added to kPersonPart also needs its index in both position
    // lists.
    d.row.pairs.insert(d.row.pairs.end(), kPersonPart.pairs.begin(), kPersonPart.pairs.end());
    d.extraNames = QStringLiteral("num|VidFl");
    d.extraValues = QStringLiteral("0|") + QString::number(kKind);
    d.hidesAfterSave = true;
    d.refreshOnActivate = true;
    // Digits are meant for the INN (5), the two halves of the subdivision code (11 and 12) and the
    // telephone code, number and fax (27 to 29).
    d.digitsList = QStringLiteral("5|11|12|27|28|29");
    return d;
}

LocationDialog::LocationDialog(short vidForm, bool gsobWrite, QWidget* parent)
    : DetailDialog(Description(), parent), VidForm(vidForm), GSobWrite(gsobWrite) {
    setCaption(QStringLiteral("Сведения о местонахождении"));
    setClientSize(kClientWidth, 7320);
    registerFrame();
    registerArray(Option1);
    registerArray(Combo1);
    registerArray(DTPicker1);
    registerArray(Command1);
    registerArray(Line1);
    // The design creates the controls in the arrays registered above, so the lines that index
    // Combo1, Text1 or Option1 have to come after this one.
    build(design());
    connectFrame();
    History.setCombo(&Combo1(kHistory));
    Text1(kHolderCode).setText(QString());
    editableControls() = {&Combo1, &Text1, &DTPicker1, &Command1, &Command2};
    LoadDul(Combo1(kDocKind));
    History.LoadPersons();

    // The design contains one option; the list of three captions supplies the others. The tags 1,
    // 2 and 3 are the codes that go into the holder code box and that RefreshForm later looks for.
    BuildOptions(Option1,
                 QStringLiteral("Постоянно действующего исполнительного органа|Иного       органа       |Лица, имеющего "
                                "праводействовать от имени юридическоголица без доверенности"),
                 QStringLiteral("1|2|3"), true);
    // One option under the other: the third caption is longer than a third of the
    // window could show.
    for (int i : Option1.indices()) {
        Option1(i).move(600, kRowOptions + i * kPitch, kClientWidth - 720, kH);
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] { Text1(kHolderCode).setText(Option1(i).Tag()); });
    }
    // Selected after the Click handlers are connected, so that a click raised by this line reaches
    // the handler that writes the tag "1" into the holder code box, emptied above.
    Option1(kExecutiveBody).setValue(true);

    vb::ComboBox* kinds = &Combo1(kDocKind);
    // With no item selected (list index -1) the code box keeps its value, but the document's
    // fields are still switched. Click and Change share the handler, so choosing an item and
    // editing the text have the same effect.
    const auto kindChanged = [this, kinds] {
        EnableDocFields();
        if (kinds->ListIndex() >= 0) ComboToText(*kinds, Text1(kDocKindCode));
    };
    vb::guardConnect(kinds, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click(0)"), kindChanged);
    vb::guardConnect(kinds, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change(0)"), kindChanged);
    vb::guardConnect(&Combo1(kHistory), &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click(1)"), [this] {
        EnableDocFields();
        LoadFromHistory();
    });
    for (int i : Combo1.indices()) {
        // A separate pointer for each turn of the loop, captured by value, because the handler
        // runs long after the loop has ended.
        vb::ComboBox* combo = &Combo1(i);
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    }
    // The picker is not mapped to a column. The date is stored from box 9, so a change that did
    // not reach the box would be lost on saving.
    vb::guardConnect(&DTPicker1(kIssueDatePicker), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(0)"),
                     [this] { Text1(kIssueDate).setText(vb::formatDate(DTPicker1(kIssueDatePicker).Value())); });
    vb::guardConnect(&Command1(kPersonSearch), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(0)"),
                     [this] {
                         SearchPerson(*this);
                         RefreshForm();
                     });
    // No RefreshForm is needed here: the picker fills the ids, the names and the index itself, and
    // none of the options or combos depends on them.
    vb::guardConnect(&Command1(kAddress), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(1)"),
                     [this] { PickAddress(*this); });
    vb::guardConnect(&Command2(kClear), &vb::CommandButton::Click, this, QStringLiteral("Command2_Click(1)"),
                     [this] { Clear(); });
    ResetCodes();
}

// The dialog lives on the stack for the length of RunStart and is gone when Start returns. VidForm
// comes by reference but is passed on as a copy, so the caller's variable does not change.
void LocationDialog::Start(short& VidForm, vb::CommandButton* Butt, bool GSobWrite) {
    LocationDialog dialog(VidForm, GSobWrite);
    dialog.RunStart(Butt);
}

// Puts "0" into the document kind's code (6) and the five address ids (14 to 18), so that they
// never go to the table blank, and today's date into both the picker and its box, which have to
// agree.
void LocationDialog::ResetCodes() {
    FillTexts(Text1, QStringLiteral("6|14|-|18"), QStringLiteral("0"));
    DTPicker1(kIssueDatePicker).setValue(seams::today());
    Text1(kIssueDate).setText(vb::formatDate(seams::today()));
}

// Brings the visible controls into line with the boxes. EnableDocFields has to follow
// SelectByCode, because it decides by the item selected in the document kind combo.
void LocationDialog::RefreshForm() {
    OptionByTag(Option1, Text1(kHolderCode));
    SelectByCode(Combo1(kDocKind), Text1(kDocKindCode).Text());
    TextToPicker(Text1(kIssueDate), DTPicker1(kIssueDatePicker));
    EnableDocFields();
    AddressNames(Text1, QStringLiteral("14|-|23"));
}

// The issue date's box 9 is missing from the list on purpose: the date is entered through the
// picker, which is switched together with series, number, issuer and the two code halves.
void LocationDialog::EnableDocFields() {
    EnableByCombo(Combo1(kDocKind), Text1, QStringLiteral("7|8|10|11|12"), &DTPicker1(kIssueDatePicker));
}

// When CopyPerson reports that nothing was copied, the form is left as it is.
void LocationDialog::LoadFromHistory() {
    if (History.CopyPerson(Text1, kPersonPart.positionList(), kPersonPart.fieldList())) RefreshForm();
}

// The blank fill covers all boxes from 0 to 29, so it has to come before ResetCodes and the holder
// code, which it would otherwise wipe out again.
void LocationDialog::Clear() {
    FillTexts(Text1, QStringLiteral("0|-|29"), QString());
    // The cleared codes and the first holder kind, as at opening, so that a save
    // stores the cleared address.
    ResetCodes();
    Text1(kHolderCode).setText(QStringLiteral("1"));
    RefreshForm();
}

// A missing surname or first name is refused only when a series or number has been typed. A form
// with just a body's name and an address passes, while a number without a surname does not.
bool LocationDialog::OwnRefusals() {
    if ((Text1(kSurname).Text().isEmpty() || Text1(kName).Text().isEmpty()) &&
        (!Text1(kSeries).Text().isEmpty() || !Text1(kNumber).Text().isEmpty())) {
        ShowPlain(QStringLiteral("Введите Фамилию и имя!"));
        return false;
    }
    if (!SubdivisionCodeAccepted(Text1(kCode1).Text(), Text1(kCode2).Text())) {
        ShowPlain(kSubdivisionCodeMessage);
        return false;
    }
    return true;
}

// ResetCodes puts today's date into the box, so without this step a person with no document would
// be stored with today as the issue date. List index 0, the first item, counts as no choice just
// like -1.
void LocationDialog::BeforeWrite() {
    // Without a document kind no issue date is stored.
    if (Combo1(kDocKind).ListIndex() <= 0) Text1(kIssueDate).setText(QString());
}

// Without the caller's request it returns true, so the save carries on. Otherwise the result of
// the write to GSob becomes the result of this step.
bool LocationDialog::FurtherWrites() {
    if (!GSobWrite) return true;
    return WriteToTable(QStringLiteral("GSob"), CurrentDocId, &Text1, kHeaderCopy.positionList(),
                        kHeaderCopy.fieldList(), QString(), QString(), QStringLiteral("idReg"), QStringLiteral("DtZap"),
                        0);
}

void LocationDialog::RunChecks() {
    CheckDate(DTPicker1(kIssueDatePicker), Label1(kIssueDateLabel));
    CheckInn12(Text1(kInn), Label1(kInnLabel));
    CheckDocument(Text1, QStringLiteral("6|-|8"), Label1, QStringLiteral("6|-|8"));
    // The two lists are read side by side and must expand to the same length, here 19 each. Boxes
    // 11 and 12 are halves of one code, so label 11 appears twice; boxes 19 to 23 meet labels 14
    // to 18, and the telephones 27 to 29 meet labels 23 to 25.
    CheckTexts(true, Text1, QStringLiteral("1|-|4|10|-|13|19|-|29"), Label1,
               QStringLiteral("1|-|4|10|11|11|13|-|21|23|-|25"));
    CheckCombo(Combo1(kDocKind), Label1(kDocKindLabel));
}

}  // namespace tolva
