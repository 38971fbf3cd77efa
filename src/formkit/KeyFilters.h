#pragma once
// Filters of the text boxes as the user types: every box turns a typed apostrophe
// into a backquote, numeric boxes keep digits only, and identifier boxes show their
// text in red while it is shorter than the identifier.
#include <QString>

#include "platform/Controls.h"

namespace tolva {

namespace vb { class Form; }

// True when the list is empty or one of its entries equals the index.
bool IndexInList(const QString& posList, int index);
// When the index is in the list, filters the box's text: with keepOnly only the
// characters of the set stay; otherwise the character at position k of the set is
// replaced by the character at position k of the replacement (dropped when the
// replacement has none). A text that changes is set once (one change event); the
// caret and the selection keep their places as far as the new text allows. A text
// that does not change is left alone. separator: the separator of posList.
void FilterKeys(vb::ControlArray<vb::TextBox>& texts, int index, const QString& charSet, const QString& posList,
                const QString& replacement, bool keepOnly, const QString& separator = QStringLiteral("|"));
// When the index is in the list: the box's text red while shorter than its MaxLength,
// the normal window-text colour otherwise (a box without a maximum is never red).
void MarkIncomplete(vb::ControlArray<vb::TextBox>& texts, const QString& posList, int index);

// The key-release handling of an input form's text-box array: an apostrophe typed
// in any box becomes a backquote, the boxes of numericList keep digits only, and the
// boxes of incompleteList show MarkIncomplete. With a window given, Enter moves on to
// the next control (EnterToNext).
void AttachKeyFilters(vb::ControlArray<vb::TextBox>& texts, const QString& numericList,
                      const QString& incompleteList = QString(), vb::Form* window = nullptr);

inline const QString kApostrophe = QStringLiteral("'");
inline const QString kBackquote = QStringLiteral("`");
inline const QString kDigits = QStringLiteral("0123456789");

}  // namespace tolva
