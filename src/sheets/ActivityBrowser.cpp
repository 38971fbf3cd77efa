/*
 * Keeps the activity classifier in memory and ties it to six dependent combo boxes and the code
 * and name boxes of a window. LoadOkved() must run before the levels are filled, and attach()
 * connects the controls. A choice at one level goes through LevelChanged() to FillOkvedLevel(),
 * which writes the boxes and lists the next level by KOD prefix. In the other direction a typed
 * code sets the levels through SyncOkvedTree(), and a typed name is first completed to an entry.
 * The flag FillName decides whether filling a level may overwrite the name box.
 */
#include "sheets/ActivityBrowser.h"

#include <algorithm>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "formkit/ControlHelpers.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "platform/Form.h"
#include "platform/HandlerGuard.h"
#include "platform/RussianCollation.h"

namespace tolva {

namespace {
// Keys that move or delete and never complete a name.
bool isNavigationKey(int keyCode) {
    static const int keys[] = {8, 16, 17, 18, 20, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 91, 144};
    for (int k : keys)
        if (k == keyCode) return true;
    return false;
}
}  // namespace

const QString ActivityBrowser::kNone = QStringLiteral("[Нет]");

// Only references to the control arrays are kept, so the window's arrays must outlive the browser.
ActivityBrowser::ActivityBrowser(vb::ControlArray<vb::ComboBox>& combos, vb::ControlArray<vb::TextBox>& texts)
    : combos_(combos), texts_(texts), list_(1) {}

// Click and Change both lead to LevelChanged(), so picking an item and typing one have the same
// effect. The handlers keep this object and the window by reference.
void ActivityBrowser::attach(vb::Form& window) {
    for (int k = 1; k <= kLevels; ++k) {
        vb::ComboBox* combo = &level(k);
        vb::guardConnect(combo, &vb::ComboBox::Click, &window, QStringLiteral("Combo_Click(%1)").arg(k),
                         [this, k] { LevelChanged(k); });
        vb::guardConnect(combo, &vb::ComboBox::Change, &window, QStringLiteral("Combo_Change(%1)").arg(k),
                         [this, k] { LevelChanged(k); });
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
        combo->onKeyPress = [&window](int& key) { EnterToNext(window, key); };
    }
    for (int i : {kCodeBox, kNameBox}) {
        vb::TextBox& box = texts_(i);
        box.onKeyUp = [this, i](int& keyCode, int) { textKeyUp(i, keyCode); };
        // Key code 0 is no navigation key, so a mouse click in the name box completes the name as
        // typing does.
        box.onMouseUp = [this, i](int, int, int, int) { textKeyUp(i, 0); };
        box.onKeyPress = [&window](int& key) { EnterToNext(window, key); };
    }
}

// Filtering comes first so that the lookups see the cleaned text. Completion is skipped after a
// deleting key, or it would put back what the user has just removed.
void ActivityBrowser::textKeyUp(int index, int keyCode) {
    FilterKeys(texts_, index, kApostrophe, QString(), kBackquote, false);
    if (index == kCodeBox) SyncOkvedTree(texts_(kCodeBox).Text());
    else if (!isNavigationKey(keyCode)) CompleteOkvedName();
}

bool ActivityBrowser::LoadOkved() {
    // A failed read leaves this single default entry in the list.
    list_.assign(1, OkvedEntry{});
    RsHandle rs;
    // Read in the order of the name's index, then put in the Russian order here: the
    // database's collation would take longer than the rest of the opening.
    if (!OpenRs(rs, QStringLiteral("Select id, OKVED, KOD, Name, GRUP from SP_OKVED order by Name"))) {
        ShowPlain(QStringLiteral("Ошибка загрузки справочника ОКВЕД!"));
        return false;
    }
    list_.clear();
    list_.reserve(static_cast<size_t>(rs->RecordCount()));
    for (; !rs->atEOF(); rs->MoveNext()) {
        OkvedEntry e;
        e.GRUP = static_cast<short>(FieldLong(*rs, QStringLiteral("GRUP"), 0));
        if (e.GRUP < 1 || e.GRUP > kLevels) continue;  // no level shows it
        e.id = FieldLong(*rs, QStringLiteral("id"), 0);
        e.OKVED = FieldText(*rs, QStringLiteral("OKVED"), QString());
        e.KOD = FieldText(*rs, QStringLiteral("KOD"), QString());
        e.Name = FieldText(*rs, QStringLiteral("Name"), QString());
        list_.push_back(std::move(e));
    }
    CloseRs(rs);
    // Each sort key is computed once instead of at every comparison. Equal keys keep the order in
    // which the database returned them.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i) keys.emplace_back(ru::sortKey(list_[i].Name), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OkvedEntry> sorted;
    sorted.reserve(list_.size());
    for (const auto& k : keys) sorted.push_back(std::move(list_[k.second]));
    list_ = std::move(sorted);
    if (list_.empty()) list_.assign(1, OkvedEntry{});
    return true;
}

const OkvedEntry* ActivityBrowser::byId(long id) const {
    for (const OkvedEntry& e : list_)
        if (e.id == id) return &e;
    return nullptr;
}

// Fills level k from the choice at level k - 1: a parent with KOD "01" at level 1 gives level 2
// the entries of GRUP 2 whose KOD begins with "01". The value kLevels + 1 is accepted so that a
// choice at the last level can still write the boxes.
void ActivityBrowser::FillOkvedLevel(int k, bool fillText) {
    if (k > kLevels + 1) return;
    if (k <= kLevels) {
        level(k).setEnabled(true);
        level(k).Clear();
    }
    if (k == 1) {
        for (const OkvedEntry& e : list_)
            if (e.GRUP == 1) level(1).AddItem(e.Name, e.id);
        return;
    }
    vb::ComboBox& up = level(k - 1);
    const long c = up.ListIndex() >= 0 ? up.ItemData(up.ListIndex()) : -1;
    // A prefix for the case without a parent. An empty string would not do, since every KOD starts
    // with it and the whole level would be listed.
    QString r = QStringLiteral("нет");
    if (const OkvedEntry* parent = c >= 0 ? byId(c) : nullptr) {
        r = parent->KOD;
        // The code box is written only on request, so that a code being typed is not replaced
        // while the levels follow it. The name depends on FillName alone.
        if (fillText) {
            texts_(kCodeBox).setText(parent->OKVED);
            texts_(kCodeBox).setSelStart(static_cast<int>(parent->OKVED.size()));
        }
        if (FillName) texts_(kNameBox).setText(parent->Name);
    }
    if (k > kLevels) return;  // a choice at the last level only writes the boxes
    int added = 0;
    for (const OkvedEntry& e : list_)
        if (e.GRUP == k && e.KOD.startsWith(r)) {
            level(k).AddItem(e.Name, e.id);
            ++added;
        }
    for (int j = k + 1; j <= kLevels; ++j) {
        // Signals are blocked because each reset would otherwise run LevelChanged() and start
        // filling the levels below again.
        const QSignalBlocker quiet(&level(j));
        level(j).setEnabled(false);
        level(j).setCurrentIndex(-1);
    }
    if (c >= 1 && added == 0) {
        // Nothing of its own at this level: the item stands for the parent, and the
        // next level lists the parent's entries of that level.
        level(k).AddItem(kNone, c);
        level(k).setListIndex(0);
    }
}

void ActivityBrowser::LevelChanged(int k) {
    if (k >= 1 && k <= kLevels) FillOkvedLevel(k + 1, true);
}

// Levels without a choice are skipped, which spares their handlers a needless run.
void ActivityBrowser::ClearLevels() {
    for (int k = 1; k <= kLevels; ++k)
        if (level(k).ListIndex() >= 0) level(k).setListIndex(-1);
}

// Goes down from level 1, because filling a level reads the choice made one level above. For a
// target with KOD "0112" and GRUP 3, level 1 may take "01", level 2 "011", and level 3 needs
// exactly "0112". A code that matches no entry, such as one half typed, changes nothing.
void ActivityBrowser::SyncOkvedTree(const QString& code) {
    if (code.isEmpty()) return;
    const OkvedEntry* t = nullptr;
    for (const OkvedEntry& e : list_)
        if (e.OKVED == code) {
            t = &e;
            break;
        }
    if (!t) return;
    const OkvedEntry target = *t;
    for (int b = 1; b <= target.GRUP; ++b) {
        FillOkvedLevel(b, false);
        const OkvedEntry* e = nullptr;
        for (const OkvedEntry& x : list_) {
            if (x.GRUP != b) continue;
            const bool match = b < target.GRUP ? target.KOD.startsWith(x.KOD) : x.KOD == target.KOD;
            if (match) {
                e = &x;
                break;
            }
        }
        if (!e) continue;
        // The entry's item, found by its id.
        vb::ComboBox& combo = level(b);
        // The item kNone is passed over because it carries its parent's id, not that of an entry
        // of this level.
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.ItemData(i) == e->id && combo.List(i) != kNone) {
                combo.setListIndex(i);
                break;
            }
    }
    // Lists what lies below the target. For a target of the last level this only writes the name.
    FillOkvedLevel(target.GRUP + 1, false);
}

// Takes the first entry, in list order, that begins with the typed text, whatever the case. The
// added part is selected so that the next key replaces it: 3 letters typed of a 10-letter name
// select 7 from position 3.
void ActivityBrowser::CompleteOkvedName() {
    vb::TextBox& name = texts_(kNameBox);
    const QString typed = name.Text();
    const int a = static_cast<int>(typed.size());
    if (a == 0) return;
    const OkvedEntry* t = nullptr;
    for (const OkvedEntry& e : list_)
        if (e.Name.size() >= a && e.Name.left(a).compare(typed, Qt::CaseInsensitive) == 0) {
            t = &e;
            break;
        }
    if (!t) return;
    const OkvedEntry found = *t;
    // Off during the sync, which would otherwise write the names of the levels above into the box
    // and lose the selection.
    FillName = false;
    name.setText(found.Name);
    name.setSelStart(a);
    name.setSelLength(static_cast<int>(found.Name.size()) - a);
    texts_(kCodeBox).setText(found.OKVED);
    SyncOkvedTree(texts_(kCodeBox).Text());
    FillName = true;
}

// The code must equal an entry's OKVED exactly. The silent form leaves out only the message; the
// focus moves to the code box in both cases.
bool ActivityBrowser::OkvedExists(bool silent) {
    const QString code = texts_(kCodeBox).Text();
    if (!code.isEmpty() && code != kNone)
        for (const OkvedEntry& e : list_)
            if (e.OKVED == code) return true;
    if (!silent) ShowPlain(QStringLiteral("Неверно введён код ОКВЭД."));
    texts_(kCodeBox).SetFocus();
    return false;
}

}  // namespace tolva
