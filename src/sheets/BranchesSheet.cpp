/*
 * Builds an editing window for units with an address and telephone from a SheetDescription, and
 * adds the steps that the description cannot express. Start refuses a zero limit, then constructs
 * the sheet and runs it. The constructor sets the kind, the captions and the permitted reasons,
 * and the list of registered units depends on that kind. Choosing a reason relists the grid,
 * clears the boxes and shows the current row. The boxes in Text1 are the shared state: the ids of
 * the address levels are what is stored, and the level names are worked out again from them by
 * ShowAddressNames.
 */
#include "sheets/BranchesSheet.h"

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/RecordMapping.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressPicker.h"
#include "lookups/EntitySearch.h"
#include "platform/Seams.h"
#include "platform/VbString.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

// The boxes (Text1) by what they hold: the reason's code, the address (index, the
// five levels' ids and their names, house, building, flat) and the telephone.
enum Box {
    // The numbers matter beyond this enum. The five ids and the five names each run without a gap
    // in the same order of levels, so body() can reach them as kRegionId + k and kRegionName + k.
    // The position lists, such as "0|-|6|12|-|17" for 0 to 6 and 12 to 17, spell the same numbers
    // out as text, so renumbering a box means changing those lists too.
    kReason = 0, kIndex = 1, kRegionId = 2, kDistrictId = 3, kTownId = 4, kSettlementId = 5, kStreetId = 6,
    kRegionName = 7, kDistrictName = 8, kTownName = 9, kSettlementName = 10, kStreetName = 11,
    kHouse = 12, kBuilding = 13, kFlat = 14, kPhoneCode = 15, kPhone = 16, kFax = 17
};
// The labels (Label1) by what they caption.
enum LabelIndex {
    kReasonHeading = 0, kAddressHeading = 1, kIndexLabel = 2,
    kRegionLabel = 3, kDistrictLabel = 4, kTownLabel = 5, kSettlementLabel = 6, kStreetLabel = 7,
    kHouseLabel = 8, kBuildingLabel = 9, kFlatLabel = 10,
    kPhoneHeading = 11, kPhoneCodeLabel = 12, kPhoneLabel = 13, kFaxLabel = 14,
    kExistingLabel = 15,  // "Имеющиеся:", beside the units the register holds
};
enum { kExistingUnits = 0 };  // Combo_: the units the register holds
enum { kAddressButton = 0 };  // command1: "Ввод адреса"

constexpr int kWidth = 11400;
constexpr int kBoxCol = 4200;
constexpr int kH = sheetrows::kH;
// A unit without an end date is valid still.
const QString kOpenEnd = QStringLiteral("'9999-12-31'");
// The address: the levels' ids, and the ids with their names.
const QString kAddressIds = QStringLiteral("2|-|6");
const QString kAddressBoxes = QStringLiteral("2|-|11");

using sheetrows::box;
using sheetrows::hidden;
using sheetrows::label;

// The window below the grid and the frame's buttons: the reason, the address and the
// telephone.
std::vector<vb::ControlDef> body() {
    std::vector<vb::ControlDef> d = {
        label(kReasonHeading, 120, 2520, 6000, "1. Причина внесения сведений", true),
        {.kind = Kind::OptionButton, .name = "Option1", .index = BranchesSheet::kOpening, .left = 120, .top = 2820,
         .width = 5000, .height = kH, .tag = "1", .tabIndex = 5},
        {.kind = Kind::OptionButton, .name = "Option1", .index = BranchesSheet::kClosing, .left = 5400, .top = 2820,
         .width = 5000, .height = kH, .tag = "2", .tabIndex = 6},
        hidden(kReason, 10800, 2820),
        label(kExistingLabel, 120, 3210, 1600, "Имеющиеся:"),
        {.kind = Kind::ComboBox, .name = "Combo_", .index = kExistingUnits, .left = 1800, .top = 3210,
         .width = kWidth - 1920, .height = kH, .tabIndex = 7, .style = 0},

        label(kAddressHeading, 120, 3630, 6000, "2.  Адрес в Российской Федерации", true),
        label(kIndexLabel, 120, 3960, 4000, "2.1  Почтовый индекс"),
        box(kIndex, kBoxCol, 3960, 1000, 6, 8),
        {.kind = Kind::CommandButton, .name = "command1", .index = kAddressButton, .left = 5400, .top = 3945,
         .width = 1700, .height = 330, .caption = "Ввод адреса", .tabIndex = 9},
    };
    const char* names[] = {"2.2  Субъект Российской Федерации", "2.3  Район", "2.4  Город", "2.5  Населенный пункт",
                           "2.6  Улица (проспект, переулок и т.д.)"};
    // Each level gets a hidden id box, a label and a name box on one row. The rows start at 4290
    // and step by 330, so the fifth (k = 4) stands at 5610 and leaves room for the house row at
    // 5970.
    for (int k = 0; k < 5; ++k) {
        const int top = 4290 + k * 330;
        d.push_back(hidden(kRegionId + k, 10800, top));
        d.push_back(label(kRegionLabel + k, 120, top, 4000, names[k]));
        d.push_back(box(kRegionName + k, kBoxCol, top, kWidth - kBoxCol - 120, 0, -1, "!!!"));
    }
    const std::vector<vb::ControlDef> rest = {
        label(kHouseLabel, 120, 5970, 2900, "2.7  Номер дома (владение) "),
        box(kHouse, 3060, 5970, 1100, 49, 10),
        label(kBuildingLabel, 4320, 5970, 2400, "2.8  Корпус (строение)"),
        box(kBuilding, 6720, 5970, 1100, 49, 11),
        label(kFlatLabel, 8000, 5970, 2200, "2.9  Квартира (офис)"),
        box(kFlat, 10200, 5970, 1080, 49, 12),
        label(kPhoneHeading, 120, 6360, 2700, "3.  Контактный телефон", true),
        label(kPhoneCodeLabel, 2900, 6360, 1000, "3.1. Код"),
        box(kPhoneCode, 3900, 6360, 800, 5, 13),
        label(kPhoneLabel, 4900, 6360, 1300, "3.2. Телефон"),
        box(kPhone, 6200, 6360, 1200, 7, 14),
        label(kFaxLabel, 7600, 6360, 1000, "3.3. Факс"),
        box(kFax, 8600, 6360, 1200, 7, 15),
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

// The ISO form, yyyy-MM-dd, is also the form of kOpenEnd, so both can stand in the same condition
// on a unit's end date.
QString isoToday() { return seams::today().toString(Qt::ISODate); }

}  // namespace

// Static because it is needed before any sheet exists: the constructor passes it to the base class
// and Start takes a message from it. It therefore holds nothing that depends on the mode; the
// window caption and the option captions are set in the constructor.
SheetDescription BranchesSheet::Description() {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_PrilFil");
    d.table = QStringLiteral("VxodFil");
    d.kindField = QStringLiteral("VidPodr");
    d.numField = QStringLiteral("Num1");
    d.gridOrder = QStringLiteral(" ORDER BY AdresText COLLATE RU");
    d.columns = {{QStringLiteral("AdresText"), QStringLiteral("Адрес"), 0}};
    d.duplicateMessage = QStringLiteral("Вы пытаетесь ввести дублирующееся подразделение! Продолжить?");
    d.duplicateAsks = true;
    d.loadFailure = QStringLiteral("Ошибка при поиске учредителей физ. лиц");
    d.listFailure = QStringLiteral("Ошибка при загрузке подразделений!");
    d.zeroSecondLine = QStringLiteral("Чтобы ввести приложения, укажите их число.");
    d.addWhenEmpty = false;

    d.clientWidth = kWidth;
    d.clientHeight = 6840;
    d.frame = {.gridWidth = 6840, .viewLeft = 7080, .viewWidth = 2100, .editLeft = 9240, .editWidth = 2100,
               .editTabIndex = 30};
    d.body = body();
    d.editable = {"Text1", "command1", "Combo_"};

    // The name boxes 7 to 11 are left out, since the row stores the ids and the names follow from
    // them. AdresText is missing as well, because DerivedFields composes it.
    d.mappings = {{{{kReason, {"Prich"}},
                    {kIndex, {"indeks"}},
                    {kRegionId, {"idRegion"}},
                    {kDistrictId, {"idRaion"}},
                    {kTownId, {"idGorod"}},
                    {kSettlementId, {"idNasP"}},
                    {kStreetId, {"idStreet"}},
                    {kHouse, {"Dom"}},
                    {kBuilding, {"Korp"}},
                    {kFlat, {"Kvart"}},
                    {kPhoneCode, {"KodGorod"}},
                    {kPhone, {"Telefon"}},
                    {kFax, {"Fax"}}},
                   "0|-|6|12|-|17"}};
    // Two rows count as the same unit by their address alone: the five ids, compared as numbers,
    // and the house, building and flat. The postal index, the reason and the telephone boxes take
    // no part in the comparison.
    d.duplicate = {{"idRegion", kRegionId, SameAs::Number},   {"idRaion", kDistrictId, SameAs::Number},
                   {"idGorod", kTownId, SameAs::Number},      {"idNasP", kSettlementId, SameAs::Number},
                   {"idStreet", kStreetId, SameAs::Number},   {"Dom", kHouse},
                   {"Korp", kBuilding},                       {"Kvart", kFlat}};

    // The reason lists the units it opens or closes (Prich 1, 2).
    d.modes = {.options = "Option1",
               .codeBox = kReason,
               .gridFilters = {QStringLiteral(" and (Prich = 1)"), QStringLiteral(" and (Prich = 2)")},
               .chosen = [](AppendixSheet& s, int reason) { static_cast<BranchesSheet&>(s).ChooseReason(reason); }};
    d.onActivate = OnActivate::ShowMode;
    d.combos = {{.combo = "Combo_", .index = kExistingUnits, .then = Act(&BranchesSheet::CopyExistingUnit)}};
    // The picker gets the id and name boxes as one range, 2 to 11. The postal index is box 1,
    // outside that range, so it is handed over separately.
    d.lookups = {{"command1", kAddressButton, [](AppendixSheet& s) {
                      AddressPicker::GetAdres(s.Text1, kAddressBoxes, true, &s.Text1(kIndex));
                  }}};
    d.digitsOnly = "1|15|-|17";
    d.incomplete = "1";
    return d;
}

BranchesSheet::BranchesSheet(long vidForm, long maxPr, QWidget* parent)
    : AppendixSheet(Description(), parent), VidForm(vidForm) {
    SheetMax = maxPr;
    buildSheet({&Option1, &Combo_, &command1});
    EditLabels(Label1, static_cast<int>(VidForm));

    // The reason: only openings for the kinds that create an entity.
    if (ActivitiesSheet::IsCreationKind(CurrentDocument().RegistrationKind)) {
        // EnableButtons reads this flag. Without it, the next call that enables the sheet's
        // buttons would enable the closing option again and undo the line below.
        ClosingAllowed = false;
        Option1(kClosing).setEnabled(false);
    }
    // Both queries on UL_FIL filter by SheetKind, so it has to be set before LoadExistingUnits or
    // CopyExistingUnit runs.
    SheetKind = KindOfMode(VidForm);
    if (VidForm == 0) {
        setCaption(QStringLiteral("Сведения о филиалах юридического лица"));
        Option1(kOpening).setCaption(QStringLiteral("открытие филиала"));
        Option1(kClosing).setCaption(QStringLiteral("закрытие филиала"));
    } else {
        setCaption(QStringLiteral("Сведения о представительствах  юридического лица"));
        Option1(kOpening).setCaption(QStringLiteral("открытие представительства"));
        Option1(kClosing).setCaption(QStringLiteral("закрытие представительства"));
    }
    for (int i : Label1.indices())
        vb::guardConnect(&Label1(i), &vb::Label::DblClick, this, QStringLiteral("Label1_DblClick(%1)").arg(i),
                         [this] { EditLabels(Label1, static_cast<int>(VidForm)); });
}

// The refusal comes before the constructor, so a zero limit builds no window. The sheet is a local
// object and is destroyed when this function returns, so the whole session has to take place
// inside RunStart.
void BranchesSheet::Start(long VidForm, vb::TextBox* Txt, vb::CommandButton* Butt, long MaxPr) {
    if (RefuseZero(MaxPr, Description().zeroSecondLine)) return;
    BranchesSheet sheet(VidForm, MaxPr);
    sheet.RunStart(Txt, Butt);
}

void BranchesSheet::FillLists() {
    LoadExistingUnits();
    // The sheet starts on openings, for which there is nothing to copy from the register, so the
    // list of existing units and its label are hidden. ChooseReason shows them for a closing.
    SelectMode(kOpening);
    Label1(kExistingLabel).setVisible(false);
    Combo_(kExistingUnits).setVisible(false);
}

void BranchesSheet::LoadExistingUnits() {
    vb::ComboBox& units = Combo_(kExistingUnits);
    // Cleared before the entity is looked up, so an entity without an id in the register leaves an
    // empty list and not the former one.
    units.Clear();
    const QString idUl = GetIdUlByRegNum(CurrentDocument().Ogrn);
    if (idUl.isEmpty()) return;
    // The unit's address as the classifier names it, with the house parts it has.
    const QString today = isoToday();
    // In SQL, joining NULL with a text gives NULL, so nullif and coalesce drop an empty part
    // together with its space: a region "A", no district, a town "B" and house "5" give "A B 5".
    // The left joins keep units whose address lacks some level. A unit is listed when today lies
    // between its start and end dates, both included. The item's id is UL_FIL.Num, by which
    // CopyExistingUnit finds the unit again.
    FillCombo(units,
              QStringLiteral("SELECT UL_FIL.Num AS ID, trim(coalesce(nullif(rg.NAME, '') || ' ', '') || coalesce(nullif(ds.NAME, '') || ' ', '') || "
                             "coalesce(nullif(ct.NAME, '') || ' ', '') || coalesce(nullif(cn.NAME, '') || ' ', '') || coalesce(nullif(st.NAME, '') || ' ', '') || "
                             "coalesce(nullif(UL_FIL.Dom, '') || ' ', '') || coalesce(nullif(UL_FIL.Korp, '') || ' ', '') || "
                             "coalesce(UL_FIL.Kvart, '')) AS Name "
                             "FROM UL_FIL LEFT JOIN rg ON rg.IDR = UL_FIL.IdRegion LEFT JOIN ds ON ds.IDD = UL_FIL.IdRaion "
                             "LEFT JOIN ct ON ct.IDC = UL_FIL.IdGorod LEFT JOIN cn ON cn.IDN = UL_FIL.IdNasP "
                             "LEFT JOIN st ON st.IDS = UL_FIL.IdStreet "
                             "WHERE (UL_FIL.IdUL = ?) AND (UL_FIL.IdKorr = 0) AND (UL_FIL.IdVidFIL = ?) AND "
                             "(UL_FIL.DtStart <= ?) AND (coalesce(UL_FIL.DtEnd, ") +
                  kOpenEnd + QStringLiteral(") >= ?) ORDER BY UL_FIL.Num"),
              QString(), 0, QString(),
              {QVariant(idUl.toLongLong()), QVariant(qlonglong(SheetKind)), today, today});
    // No unit is preselected, and CopyExistingUnit does nothing while the index is negative, so
    // filling the list copies nothing into the boxes.
    units.setListIndex(-1);
}

void BranchesSheet::CopyExistingUnit() {
    vb::ComboBox& units = Combo_(kExistingUnits);
    if (units.ListIndex() < 0) return;
    const QString idUl = GetIdUlByRegNum(CurrentDocument().Ogrn);
    if (idUl.isEmpty()) return;
    const QString today = isoToday();
    QString out;
    // The positions 1 to 6 and 12 to 17 are twelve boxes, matched in order with the twelve
    // columns: box 1 takes indeks, box 6 idStreet, box 12 Dom and box 17 Fax. The conditions
    // repeat those of the list, narrowed to the chosen Num. The reason in box 0 is not among the
    // positions and keeps its value.
    ReadFromTable(QStringLiteral("UL_FIL"), idUl.toLong(), &Text1, QStringLiteral("1|-|6|12|-|17"),
                  QStringLiteral("indeks|idRegion|idRaion|idGorod|idNasP|idStreet|Dom|Korp|Kvart|KodGorod|Telefon|Fax"),
                  QString(), out, QStringLiteral("IdUl"),
                  SqlTail(QStringLiteral("AND (IdKorr = 0) AND (IdVidFIL = ?) and (Num = ?) AND (DtStart <= ?) and "
                                         "(coalesce(DtEnd, ") + kOpenEnd + QStringLiteral(") >= ?)"),
                          {QVariant(qlonglong(SheetKind)), QVariant(qlonglong(units.ItemData(units.ListIndex()))),
                           today, today}));
    // The register row supplies ids without names, so the name boxes still show the former address
    // until this call.
    ShowAddressNames();
}

void BranchesSheet::ChooseReason(int reason) {
    // The mode comes first because the grid's filter on Prich depends on it; listing the rows
    // earlier would show those of the former reason.
    SelectMode(reason);
    Label1(kExistingLabel).setVisible(reason == kClosing);
    Combo_(kExistingUnits).setVisible(reason == kClosing);
    if (!ListRows()) {
        ShowPlain(description().listFailure);
        return;
    }
    // Cleared before RowChange, so that values from the other reason's row do not remain in the
    // boxes if the new list has no row to show.
    ClearForm();
    RowChange();
}

void BranchesSheet::ShowAddressNames() { AddressNames(Text1, kAddressBoxes); }

void BranchesSheet::ClearForm() {
    // Box 0 is spared, since the reason belongs to the chosen mode and not to the row. The ids are
    // then set to "0", the value that OwnChecks takes for a missing address, and the names are
    // refreshed last to match them.
    ClearTexts(Text1, QStringLiteral("1|-|17"));
    FillTexts(Text1, kAddressIds, QStringLiteral("0"));
    ShowAddressNames();
}

void BranchesSheet::EnableButtons(bool on) {
    AppendixSheet::EnableButtons(on);
    // When closing is not allowed, neither option is touched here, so the closing option stays
    // disabled as the constructor left it.
    if (ClosingAllowed)
        for (int i : Option1.indices()) Option1(i).setEnabled(on);
}

bool BranchesSheet::OwnChecks() {
    // An empty box and "0" both give 0 and are refused. The region is the one level demanded; the
    // lower levels may stay 0.
    if (Val(Text1(kRegionId).Text()) == 0) {
        ShowPlain(QStringLiteral("Введите адрес!"));
        return false;
    }
    return true;
}

bool BranchesSheet::DerivedFields(db::Recordset& rs) {
    ShowAddressNames();  // the names of the ids being stored
    // The text starts with the postal index and leaves out the region and the district. An empty
    // part still adds its space, so a missing settlement leaves two spaces between the town and
    // the street. The grid shows and sorts by this text, which is cut to 255 characters.
    QString text = Text1(kIndex).Text();
    for (int b : {kTownName, kSettlementName, kStreetName, kHouse, kBuilding, kFlat}) text += QLatin1Char(' ') + Text1(b).Text();
    rs.setValue(QStringLiteral("AdresText"), LeftChars(text, 255));
    return true;
}

void BranchesSheet::RunChecks() {
    // Boxes and labels are paired by position, twelve of each. The labels are 2 to 14 without 11,
    // the telephone heading, so box 1 goes with label 2, box 6 with label 7, box 12 with label 8
    // and box 15 with label 12. Adding a box to one list requires its label at the same place in
    // the other.
    CheckTexts(true, Text1, QStringLiteral("1|-|6|12|-|17"), Label1, QStringLiteral("2|-|14|-11"));
}

}  // namespace tolva
