#pragma once
// "Сведения о местонахождении": the location of the legal entity, given as the
// address of its permanent executive body, of another body, or of the person who
// acts for it without a power of attorney (one VxodFl row of kind 100042). On the
// caller's request the address is also copied into the document's header (GSob).
#include "data/Kinds.h"
#include "formkit/DetailDialog.h"
#include "formkit/InputHistory.h"

namespace tolva {

class LocationDialog : public DetailDialog {
    Q_OBJECT
public:
    static constexpr long kKind = AppendixKind::LocationPerson;
    enum ComboIndex { kDocKind = 0, kHistory = 1 };
    enum ButtonIndex { kPersonSearch = 0, kAddress = 1 };
    // The holder kinds (Option1), in the order of their codes "1", "2", "3".
    enum HolderOption { kExecutiveBody = 0, kOtherBody = 1, kActingPerson = 2 };
    enum { kIssueDatePicker = 0 };  // DTPicker1
    // The boxes: the holder kind's code, the body, the person with their identity
    // document, the address (the five ids and, not stored, their five names) and the
    // telephones.
    enum Box {
        kHolderCode = 0, kBodyName = 1, kSurname = 2, kName = 3, kPatronymic = 4, kInn = 5, kDocKindCode = 6,
        kSeries = 7, kNumber = 8, kIssueDate = 9, kIssuer = 10, kCode1 = 11, kCode2 = 12, kIndex = 13,
        kRegionId = 14, kDistrictId = 15, kCityId = 16, kSettlementId = 17, kStreetId = 18, kRegionName = 19,
        kDistrictName = 20, kCityName = 21, kSettlementName = 22, kStreetName = 23, kHouse = 24, kBuilding = 25,
        kFlat = 26, kPhoneCode = 27, kPhone = 28, kFax = 29
    };
    enum LabelIndex {
        kHeading = 0, kBodyLabel = 1, kSurnameLabel = 2, kNameLabel = 3, kPatronymicLabel = 4, kInnLabel = 5,
        kDocKindLabel = 6, kIssueDateLabel = 9, kAddressHeading = 12, kIndexLabel = 13, kRegionLabel = 14,
        kHouseLabel = 19, kPhoneHeading = 22, kPhoneCodeLabel = 23, kOptionsLabel = 26, kHistoryLabel = 27
    };

    LocationDialog(short vidForm, bool gsobWrite, QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();
    // The person part of the row: what the person search and the input history copy
    // in, leaving the holder kind and the body's name alone.
    static const ListedMapping kPersonPart;
    // What the save copies into the document's header (GSob) when asked to: the
    // address ids, house, building and flat.
    static const ListedMapping kHeaderCopy;

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards; gsobWrite also writes the address into GSob.
    static void Start(short& VidForm, vb::CommandButton* Butt, bool GSobWrite);

    void RefreshForm() override;
    void ResetCodes();
    void EnableDocFields();
    void LoadFromHistory();
    void Clear();

    short VidForm = 1;
    bool GSobWrite = false;
    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::CommandButton> Command1{"Command1"};
    vb::ControlArray<vb::Line> Line1{"Line1"};
    InputHistory History;

protected:
    bool OwnRefusals() override;
    void BeforeWrite() override;
    bool FurtherWrites() override;
    void RunChecks() override;
};

}  // namespace tolva
