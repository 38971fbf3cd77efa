#pragma once
// "Сведения о местонахождении": the location of the legal entity, given as the
// address of its permanent executive body, of another body, or of the person who
// acts for it without a power of attorney (one VxodFl row of kind 100042). On the
// caller's request the address is also copied into the document's header (GSob).
#include "formkit/DetailDialog.h"
#include "formkit/InputHistory.h"

namespace tolva {

class LocationDialog : public DetailDialog {
    Q_OBJECT
public:
    static constexpr long kKind = 100042;
    enum ComboIndex { kDocKind = 0, kHistory = 1 };
    enum ButtonIndex { kPersonSearch = 0, kAddress = 1 };

    LocationDialog(short vidForm, bool gsobWrite, QWidget* parent = nullptr);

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
