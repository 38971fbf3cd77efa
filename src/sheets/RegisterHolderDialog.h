#pragma once
// "Сведения о держателе реестра акционеров акционерного общества": the full name and
// the OGRN of the legal entity that keeps a joint-stock company's register of
// shareholders (the document's VxodUL row of kind 100077).
#include "data/Kinds.h"
#include "formkit/DetailDialog.h"

namespace tolva {

class RegisterHolderDialog : public DetailDialog {
    Q_OBJECT
public:
    static constexpr long kKind = AppendixKind::RegisterHolder;
    enum Box { kName = 0, kOgrn = 1 };
    enum LabelIndex { kNameLabel = 0, kOgrnLabel = 1 };

    RegisterHolderDialog(QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards.
    static void Start(vb::CommandButton* Butt);

protected:
    bool OwnRefusals() override;
    void RunChecks() override;
    void SaveFailed(const VbError* error) override;
};

}  // namespace tolva
