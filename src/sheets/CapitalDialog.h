#pragma once
// "Сведения об уставном капитале": the kind of the entity's capital (or that it has
// none), whether the application increases or decreases it, and its amount in
// roubles and kopecks, kept in the document's one VxodCapit row.
#include "formkit/DetailDialog.h"

namespace tolva {

class CapitalDialog : public DetailDialog {
    Q_OBJECT
public:
    // The kinds of capital in their order (Option1); kAbsent is "Отсутствует ".
    enum KindOption { kCharterCapital = 0, kAbsent = 4 };
    // The kinds of change (Option2).
    enum ChangeOption { kIncrease = 0, kDecrease = 1 };
    // The code boxes of the two option groups, the amount as typed and as stored.
    enum Box { kKindCode = 0, kChangeCode = 1, kRoubles = 2, kKopecks = 3, kSumma = 4 };
    enum LabelIndex { kHeading = 0, kKindLabel = 1, kChangeLabel = 2, kAmountLabel = 3, kRoublesLabel = 4,
                      kKopecksLabel = 5 };

    CapitalDialog(QWidget* parent = nullptr);
    // The dialog's table, its row's mapping and its behaviour.
    static DialogDescription Description();

    // Opens the dialog for the current document and marks Butt (may be null) when
    // its row exists afterwards.
    static void Start(vb::CommandButton* Butt);

    void RefreshForm() override;
    // The stored amount into the roubles and kopecks boxes, and back.
    void SplitSumma();
    void JoinSumma();

    vb::ControlArray<vb::OptionButton> Option1{"Option1"};
    vb::ControlArray<vb::OptionButton> Option2{"Option2"};
    vb::Frame* Frame1 = nullptr;

protected:
    bool OwnRefusals() override;
    void RunChecks() override;

private:
    void kindChosen(int index);

    // RefreshForm is selecting the kinds by their code boxes.
    bool refreshing_ = false;
};

}  // namespace tolva
