#pragma once
// "Сведения о крестьянских (фермерских) хозяйствах, ...": the head of the farm
// household on whose basis a production cooperative or a business partnership is
// created: name, the household's OGRNIP and its date, INN, citizenship and identity
// document (the document's VxodFl row of kind 100079).
#include "data/Kinds.h"
#include "formkit/DetailDialog.h"

namespace tolva {

class FarmHeadsDialog : public DetailDialog {
    Q_OBJECT
public:
    static constexpr long kKind = AppendixKind::FarmHousehold;
    enum Box {
        kSurname = 0, kName = 1, kPatronymic = 2, kOgrnip = 3, kOgrnipDate = 4, kInn = 5, kCitizenship = 6,
        kDocKind = 7, kSeries = 8, kNumber = 9, kIssueDate = 10, kIssuer = 11, kCode1 = 12, kCode2 = 13
    };
    enum LabelIndex {
        kPersonHeading = 0, kSurnameLabel = 1, kNameLabel = 2, kPatronymicLabel = 3, kOgrnipHeading = 4,
        kOgrnipDateLabel = 5, kInnLabel = 6, kDocHeading = 7, kDocKindLabel = 8, kSeriesLabel = 9, kNumberLabel = 10,
        kIssueDateLabel = 11, kIssuerLabel = 12, kCodeLabel = 13
    };
    // The citizenship codes, and their options (Option1: the code less one).
    enum Citizenship { kCitizen = 1, kForeigner = 2 };
    enum CitizenshipOption { kCitizenOption = 0, kForeignerOption = 1 };
    enum { kDocKindCombo = 0 };                              // Combo1
    enum PickerIndex { kOgrnipDatePicker = 0, kIssueDatePicker = 1 };  // DTPicker1
    enum { kCodeDash = 0 };                                  // Line1: between the two code boxes

    FarmHeadsDialog(QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards.
    static void Start(vb::CommandButton* Butt);

    void ClearForm();
    void RefreshForm() override;
    // The layout of a citizen of the Russian Federation (1) or of a foreign citizen
    // or stateless person (2).
    void SetCitizenship(int code);

    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};
    vb::ControlArray<vb::Line> Line1{"Line1"};
    vb::CheckBox* Check1 = nullptr;  // ticked: the citizen's layout

protected:
    bool OwnRefusals() override;
    void RunChecks() override;
    void SaveFailed(const VbError* error) override;

private:
    void optionClicked(int index);
    int selectedOption() const;
    bool refreshing_ = false;
};

}  // namespace tolva
