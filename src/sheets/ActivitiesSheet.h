#pragma once
// "Сведения о видах деятельности": the kinds of economic activity of the current
// document (VxodOKVED, kind 100090), each a code of the activity classifier, added
// by the application (one of them the main activity) or, for the kinds that allow
// it, excluded. The codes are found with the classifier browser on the same window.
#include "data/Kinds.h"
#include "formkit/AppendixSheet.h"
#include "sheets/ActivityBrowser.h"

namespace tolva {

class ActivitiesSheet : public AppendixSheet {
    Q_OBJECT
public:
    static constexpr long kKind = AppendixKind::Activity;
    // The modes, by their option: adding (new rows IdTYPE 0) and excluding (2).
    enum Mode { kAdding = 0, kExcluding = 1 };
    // IdTYPE of a row.
    enum { kAdded = 0, kMain = 1, kExcluded = 2 };

    explicit ActivitiesSheet(QWidget* parent = nullptr);
    static SheetDescription Description();

    // Opens the sheet for the current document; MaxPr 0 refuses, a negative number
    // allows any number of rows.
    static void Start(vb::TextBox* Txt, short& MaxPr, vb::CommandButton* Butt);
    // The check the change forms run before they save: always passes.
    static bool CheckOKVED(QString& ogrn);
    // The registration kinds that create an entity: they only add activities.
    static bool IsCreationKind(long registrationKind);

    void SwitchMode(int mode);
    void LoadMainChooser();
    int CurrentMode() const { return SheetMode; }

    bool ExclusionAllowed = true;
    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::ComboBox> Combo_{"Combo_"};
    vb::ControlArray<vb::ComboBox> Combo{"Combo"};
    vb::ControlArray<vb::Line> Line1{"Line1"};
    ActivityBrowser Browser{Combo, Text1};

    bool QueryUnload() override;

protected:
    void ClearForm() override;
    void RefreshForm() override;
    void FillLists() override;
    void EnableButtons(bool on) override;
    bool OwnChecks() override;
    void AfterDelete() override;

private:
    bool writeMarks();
    bool refusedOnce_ = false;
};

}  // namespace tolva
