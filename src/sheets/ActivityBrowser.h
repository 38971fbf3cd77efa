#pragma once
// The activity classifier browser of the kinds of activity sheet: six cascading
// combos, one per level of the classifier (SP_OKVED), a code box that positions them
// on a typed code, and a name box that is completed from the classifier's names.
// The classifier is read into memory when the sheet opens and never written; every
// search scans it in its order (by name) and takes the first match.
#include <QString>
#include <vector>

#include "platform/Controls.h"

namespace tolva {

namespace vb { class Form; }

struct OkvedEntry {
    long id = 0;
    QString OKVED;  // "" for a heading without a code
    QString KOD;    // the hierarchical key: an entry lies under every entry whose KOD begins it
    QString Name;
    short GRUP = 0;  // the level, 1 to 6
};

class ActivityBrowser {
public:
    static constexpr int kLevels = 6;
    // The item of a level that has no entries of its own under the entry chosen one
    // level up; it stands for that entry and carries its id.
    static const QString kNone;

    // The window's boxes the browser works with.
    enum Box { kCodeBox = 0, kNameBox = 1 };

    // combos: the levels in elements 1 to 6; texts: the code box and the name box.
    ActivityBrowser(vb::ControlArray<vb::ComboBox>& combos, vb::ControlArray<vb::TextBox>& texts);
    // Connects the combos' and the two boxes' events (the window runs the handlers).
    void attach(vb::Form& window);

    // Reads the classifier; false (with the message) when it cannot be read.
    bool LoadOkved();
    // Fills a level from the choice one level up; fillText writes that choice's code.
    void FillOkvedLevel(int level, bool fillText);
    // Positions the levels on a code of the classifier; nothing for another text.
    void SyncOkvedTree(const QString& code);
    // Completes the name box from the first name that begins with its text.
    void CompleteOkvedName();
    // True when the code box holds a code of the classifier.
    bool OkvedExists(bool silent);
    // The levels lose their choice.
    void ClearLevels();
    // The handling of a change of choice at a level.
    void LevelChanged(int level);

    bool FillName = true;
    const std::vector<OkvedEntry>& OkvedList() const { return list_; }

private:
    vb::ComboBox& level(int k) { return combos_(k); }
    const OkvedEntry* byId(long id) const;
    void textKeyUp(int index, int keyCode);

    vb::ControlArray<vb::ComboBox>& combos_;
    vb::ControlArray<vb::TextBox>& texts_;
    std::vector<OkvedEntry> list_;
};

}  // namespace tolva
