#pragma once
// "Сведения о крестьянских (фермерских) хозяйствах, ...": the head of the farm
// household on whose basis a production cooperative or a business partnership is
// created: name, the household's OGRNIP and its date, INN, citizenship and identity
// document (the document's VxodFl row of kind 100079).
#include "formkit/DetailDialog.h"

namespace tolva {

class FarmHeadsDialog : public DetailDialog {
    Q_OBJECT
public:
    static constexpr long kKind = 100079;
    enum Box {
        kSurname = 0, kName = 1, kPatronymic = 2, kOgrnip = 3, kOgrnipDate = 4, kInn = 5, kCitizenship = 6,
        kDocKind = 7, kSeries = 8, kNumber = 9, kIssueDate = 10, kIssuer = 11, kCode1 = 12, kCode2 = 13
    };
    enum Citizenship { kCitizen = 1, kForeigner = 2 };

    FarmHeadsDialog(QWidget* parent = nullptr);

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
