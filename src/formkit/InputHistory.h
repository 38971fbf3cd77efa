#pragma once
// The input history: a list of the rows of the current document entered on any
// sheet (the persons of every kind), offered for copying into a window's boxes.
// Each entry's data is the row's kind (six digits) followed by its number.
#include <QString>

#include "data/Kinds.h"
#include "platform/Controls.h"

namespace tolva {

// The row kind of a farm household's head: its InAdr holds the date of the OGRNIP,
// not a foreign address, so a copy leaves it out.
constexpr long kFarmHeadKind = AppendixKind::FarmHousehold;

class InputHistory {
public:
    explicit InputHistory(vb::ComboBox* combo = nullptr) : combo_(combo) {}
    void setCombo(vb::ComboBox* combo) { combo_ = combo; }
    vb::ComboBox* combo() const { return combo_; }

    // The persons of the current document, by surname; nothing chosen.
    void LoadPersons();
    // The kind and number of the chosen entry; false when none is chosen.
    bool Chosen(long& kind, long& num) const;
    // Copies the chosen person's row into the boxes by the mapping (a farm head's
    // InAdr left out). False when nothing is chosen, the row is gone or the read failed.
    bool CopyPerson(vb::ControlArray<vb::TextBox>& boxes, const QString& posList, const QString& fieldList) const;

    // The item data of an entry, and back.
    static long Key(long kind, long num);
    static bool SplitKey(long key, long& kind, long& num);

private:
    vb::ComboBox* combo_;
};

}  // namespace tolva
