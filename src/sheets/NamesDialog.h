#pragma once
// "Сведения о наименовании": the entity's legal form and its full, abbreviated and
// short (or firm) names, its names in a language of the peoples of the Russian
// Federation and in a foreign language, with those languages (the document's one
// VxodName row).
#include "formkit/DetailDialog.h"

namespace tolva {

class NamesDialog : public DetailDialog {
    Q_OBJECT
public:
    enum ComboIndex { kOpf = 0, kLangPeoples = 1, kLangForeign = 2 };
    // The names, and the code boxes of the three combos.
    enum Box {
        kOpfCode = 0, kFullName = 1, kAbbreviatedName = 2, kShortName = 3, kPeoplesName = 4, kPeoplesCode = 5,
        kForeignName = 6, kForeignCode = 7
    };
    enum LabelIndex {
        kOpfLabel = 0, kHeading = 1, kFullNameLabel = 2, kAbbreviatedLabel = 3, kShortLabel = 4, kPeoplesLabel = 5,
        kPeoplesLangLabel = 6, kForeignLabel = 7, kForeignLangLabel = 8
    };

    // vidForm 1: item 1.3 is the firm name.
    NamesDialog(short vidForm, QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards.
    static void Start(short& VidForm, vb::CommandButton* Butt);

    void RefreshForm() override;
    void ResetCodes();

    short VidForm = 0;
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};

protected:
    bool OwnRefusals() override;
    void RunChecks() override;
};

}  // namespace tolva
