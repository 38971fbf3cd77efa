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
constexpr int kRowBody = 1800;
constexpr int kRowHistory = 2160;
constexpr int kRowNames = 2760;      // labels above the boxes
constexpr int kRowDocKind = 3120;
constexpr int kRowDoc = 3450;
constexpr int kRowIssuer = 3780;
constexpr int kRowAddrHead = 4140;
constexpr int kRowIndex = 4440;
constexpr int kRowAddr = 4800;
constexpr int kRowHouse = 6480;
constexpr int kRowPhone = 6840;

using sheetrows::box;
using sheetrows::label;
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, 12000, top); }

std::vector<vb::ControlDef> design() {
    std::vector<vb::ControlDef> d = DialogDesign({.clientWidth = kClientWidth, .clear = true, .checkWidth = 2100}, {
        label(0, 120, kRowHead, 6000, "1. Адрес (место нахождения)", true),
        label(26, 120, kRowOptions, 420, "1.1."),
        {.kind = Kind::OptionButton, .name = "Option1", .index = 0, .left = 600, .top = kRowOptions, .width = 3000,
         .height = kH, .tabIndex = 0},
        hidden(0, kRowOptions),
        label(1, 120, kRowBody, 2600, "2. Наименование органа"),
        box(1, 2760, kRowBody, 9720, 1023, 3),

        label(27, 120, kRowHistory, 1600, "История ввода"),
        {.kind = Kind::ComboBox, .name = "Combo1", .index = LocationDialog::kHistory, .left = 1800, .top = kRowHistory,
         .width = 6000, .height = kH, .tabIndex = 4, .style = 2},
        sheetrows::rowButton(LocationDialog::kPersonSearch, 7960, kRowHistory, 1700, "Поиск ФЛ", 5),
    });
    sheetrows::nameRow(d, {.labels = {2, 3, 4, 5}, .boxes = {2, 3, 4, 5}, .top = kRowNames, .tabIndex = 6,
                           .captions = {"3.1. Фамилия", "3.2. Имя", "3.3. Отчество", "3.4. ИНН"}});
    sheetrows::documentRows(d, {.firstLabel = 6, .firstBox = 6, .combo = LocationDialog::kDocKind, .tabIndex = 10,
                                .kindTop = kRowDocKind, .docTop = kRowDoc, .issuerTop = kRowIssuer,
                                .captions = {"3.5. Вид документа, удостоверяющего личность", "3.6. Серия",
                                             "3.7. Номер", "3.8. Дата выдачи", "3.9. Кем выдан",
                                             "3.10. Код подразделения"}});
    d.push_back(label(12, 120, kRowAddrHead, 6000, "4. Адрес в росиийской федерации", true));
    sheetrows::addressRows(d, {.indexLabel = 13, .indexBox = 13, .button = LocationDialog::kAddress, .tabIndex = 17,
                               .idBox = 14, .nameLabel = 14, .nameBox = 19, .indexTop = kRowIndex,
                               .namesTop = kRowAddr, .indexCaption = "4.1. Почтовый индекс",
                               .names = {"4.2. Субъект Российской Федерации", "4.3. Район", "4.4. Город",
                                         "4.5. Населенный пункт", "4.6. Улица (проспект, переулок и т.д.)"}});
    sheetrows::houseRow(d, 19, 24, kRowHouse, 19,
                        {"4.7. Номер дома (владение) ", "4.8. Корпус (строение)", "4.9. Квартира (офис)"});
    sheetrows::phoneRow(d, 22, 23, 27, kRowPhone, 22,
                        {"5. Контактный телефон", "5.1. Код", "5.2. Телефон", "5.3. Факс"});
    return d;
}

DialogDescription describe() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_Mesto");
    d.table = QStringLiteral("VxodFl");
    d.rowFilter = SqlTail(QStringLiteral("AND VidFl = ?"), {QVariant(qlonglong(LocationDialog::kKind))});
    d.positionList = QStringLiteral("0|1|2|-|18|24|-|29");
    d.fieldList = QStringLiteral("num1|txt1|famfl|namefl|otchfl|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|"
                                 "indeks|IdRegion|idraion|idgorod|idnasp|idstreet|dom|korp|kvart|kodgorod|telefon|fax");
    d.extraNames = QStringLiteral("num|VidFl");
    d.extraValues = QStringLiteral("0|") + QString::number(LocationDialog::kKind);
    d.hidesAfterSave = true;
    d.refreshOnActivate = true;
    d.digitsList = QStringLiteral("5|11|12|27|28|29");
    return d;
}

// The person part of the row: what the person search and the history copy in.
const QString kPersonPositions = QStringLiteral("2|-|18|24|-|29");
const QString kPersonFields = QStringLiteral("famfl|namefl|otchfl|inn|iddokfl|serdok|numdok|dtdok|nameorg|kodorg|kodorg|"
                                             "indeks|IdRegion|idraion|idgorod|idnasp|idstreet|dom|korp|kvart|kodgorod|"
                                             "telefon|fax");

// The person search copies the person part; the holder kind and the body name stay.
void SearchPerson(LocationDialog& l) {
    PersonSearch::SearchFL(l.Text1, kPersonPositions, kPersonFields, QStringLiteral("|"));
}
// The address picker fills the ids 14..18, the names 19..23 and the postal index 13.
void PickAddress(LocationDialog& l) { AddressPicker::GetAdres(l.Text1, QStringLiteral("14|-|23"), true, &l.Text1(13)); }

}  // namespace

LocationDialog::LocationDialog(short vidForm, bool gsobWrite, QWidget* parent)
    : DetailDialog(describe(), parent), VidForm(vidForm), GSobWrite(gsobWrite) {
    setCaption(QStringLiteral("Сведения о местонахождении"));
    setClientSize(kClientWidth, 7320);
    registerFrame();
    registerArray(Option1);
    registerArray(Combo1);
    registerArray(DTPicker1);
    registerArray(Command1);
    registerArray(Line1);
    build(design());
    connectFrame();
    History.setCombo(&Combo1(kHistory));
    Text1(0).setText(QString());
    editableControls() = {&Combo1, &Text1, &DTPicker1, &Command1, &Command2};
    LoadDul(Combo1(kDocKind));
    History.LoadPersons();

    BuildOptions(Option1,
                 QStringLiteral("Постоянно действующего исполнительного органа|Иного       органа       |Лица, имеющего "
                                "праводействовать от имени юридическоголица без доверенности"),
                 QStringLiteral("1|2|3"), true);
    // One option under the other: the third caption is longer than a third of the
    // window could show.
    for (int i : Option1.indices()) {
        Option1(i).move(600, kRowOptions + i * kPitch, kClientWidth - 720, kH);
        vb::guardConnect(&Option1(i), &vb::OptionButton::Click, this, QStringLiteral("Option1_Click(%1)").arg(i),
                         [this, i] { Text1(0).setText(Option1(i).Tag()); });
    }
    Option1(0).setValue(true);

    vb::ComboBox* kinds = &Combo1(kDocKind);
    const auto kindChanged = [this, kinds] {
        EnableDocFields();
        if (kinds->ListIndex() >= 0) ComboToText(*kinds, Text1(6));
    };
    vb::guardConnect(kinds, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click(0)"), kindChanged);
    vb::guardConnect(kinds, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change(0)"), kindChanged);
    vb::guardConnect(&Combo1(kHistory), &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click(1)"), [this] {
        EnableDocFields();
        LoadFromHistory();
    });
    for (int i : Combo1.indices()) {
        vb::ComboBox* combo = &Combo1(i);
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    }
    vb::guardConnect(&DTPicker1(0), &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(0)"), [this] {
        Text1(9).setText(vb::formatDate(DTPicker1(0).Value()));
    });
    vb::guardConnect(&Command1(kPersonSearch), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(0)"),
                     [this] {
                         SearchPerson(*this);
                         RefreshForm();
                     });
    vb::guardConnect(&Command1(kAddress), &vb::CommandButton::Click, this, QStringLiteral("Command1_Click(1)"),
                     [this] { PickAddress(*this); });
    vb::guardConnect(&Command2(kClear), &vb::CommandButton::Click, this, QStringLiteral("Command2_Click(1)"),
                     [this] { Clear(); });
    ResetCodes();
}

void LocationDialog::Start(short& VidForm, vb::CommandButton* Butt, bool GSobWrite) {
    LocationDialog dialog(VidForm, GSobWrite);
    dialog.RunStart(Butt);
}

void LocationDialog::ResetCodes() {
    FillTexts(Text1, QStringLiteral("6|14|-|18"), QStringLiteral("0"));
    DTPicker1(0).setValue(seams::today());
    Text1(9).setText(vb::formatDate(seams::today()));
}

void LocationDialog::RefreshForm() {
    OptionByTag(Option1, Text1(0));
    SelectByCode(Combo1(kDocKind), Text1(6).Text());
    TextToPicker(Text1(9), DTPicker1(0));
    EnableDocFields();
    AddressNames(Text1, QStringLiteral("14|-|23"));
}

void LocationDialog::EnableDocFields() {
    EnableByCombo(Combo1(kDocKind), Text1, QStringLiteral("7|8|10|11|12"), &DTPicker1(0));
}

void LocationDialog::LoadFromHistory() {
    if (History.CopyPerson(Text1, kPersonPositions, kPersonFields)) RefreshForm();
}

void LocationDialog::Clear() {
    FillTexts(Text1, QStringLiteral("0|-|29"), QString());
    // The cleared codes and the first holder kind, as at opening, so that a save
    // stores the cleared address.
    ResetCodes();
    Text1(0).setText(QStringLiteral("1"));
    RefreshForm();
}

bool LocationDialog::OwnRefusals() {
    if ((Text1(2).Text().isEmpty() || Text1(3).Text().isEmpty()) &&
        (!Text1(7).Text().isEmpty() || !Text1(8).Text().isEmpty())) {
        ShowPlain(QStringLiteral("Введите Фамилию и имя!"));
        return false;
    }
    if (!SubdivisionCodeAccepted(Text1(11).Text(), Text1(12).Text())) {
        ShowPlain(kSubdivisionCodeMessage);
        return false;
    }
    return true;
}

void LocationDialog::BeforeWrite() {
    // Without a document kind no issue date is stored.
    if (Combo1(kDocKind).ListIndex() <= 0) Text1(9).setText(QString());
}

bool LocationDialog::FurtherWrites() {
    if (!GSobWrite) return true;
    return WriteToTable(QStringLiteral("GSob"), CurrentDocId, &Text1, QStringLiteral("14|-|18|24|-|26"),
                        QStringLiteral("idRegion|idRaion|idGorod|idNasP|idStreet|Dom|Korp|Kvart"), QString(), QString(),
                        QStringLiteral("idReg"), QStringLiteral("DtZap"), 0);
}

void LocationDialog::RunChecks() {
    CheckDate(DTPicker1(0), Label1(9));
    CheckInn12(Text1(5), Label1(5));
    CheckDocument(Text1, QStringLiteral("6|-|8"), Label1, QStringLiteral("6|-|8"));
    CheckTexts(true, Text1, QStringLiteral("1|-|4|10|-|13|19|-|29"), Label1,
               QStringLiteral("1|-|4|10|11|11|13|-|21|23|-|25"));
    CheckCombo(Combo1(kDocKind), Label1(6));
}

}  // namespace tolva
