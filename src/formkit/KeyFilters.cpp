#include "formkit/KeyFilters.h"

#include <QApplication>
#include <QPalette>

#include "formkit/ControlHelpers.h"
#include "platform/VbString.h"
#include "platform/Form.h"

namespace tolva {

namespace {

QString normalised(const QString& posList, const QString& separator) {
    if (separator.isEmpty() || separator == QLatin1String("|")) return posList;
    return QString(posList).replace(separator, QStringLiteral("|"));
}

}  // namespace

bool IndexInList(const QString& posList, int index) {
    if (posList.isEmpty()) return true;
    return PosListOf(posList, QStringLiteral("[KEP_FormFunc.IndexInList]")).contains(index);
}

void FilterKeys(vb::ControlArray<vb::TextBox>& texts, int index, const QString& charSet, const QString& posList,
                const QString& replacement, bool keepOnly, const QString& separator) {
    if (!IndexInList(normalised(posList, separator), index)) return;
    vb::TextBox& box = texts(index);
    const QString old = box.Text();
    QString rebuilt;
    rebuilt.reserve(old.size());
    for (QChar c : old) {
        const qsizetype k = charSet.indexOf(c);
        if (keepOnly) {
            if (k >= 0) rebuilt += c;
        } else if (k < 0) {
            rebuilt += c;
        } else if (k < replacement.size()) {
            rebuilt += replacement.at(k);
        }
    }
    // Nothing to filter: the box, its caret and its selection stay as they are.
    if (rebuilt == old) return;
    const int selStart = box.SelStart();
    const int selLength = box.SelLength();
    // The new text is set once, so the box's change event fires once, with the
    // filtered text (set character by character, every key would cost the square of
    // the length of the text).
    box.setText(rebuilt);
    // The caret and the selection through the box's own properties: in a multi-line
    // box they live in its text area, not in the line edit.
    const int length = static_cast<int>(rebuilt.size());
    const int start = std::min(selStart, length);
    box.setSelStart(start);
    if (selLength + start <= length) {
        if (selLength > 0) box.setSelLength(selLength);
    } else {
        box.setSelLength(length - start);
    }
}

void MarkIncomplete(vb::ControlArray<vb::TextBox>& texts, const QString& posList, int index) {
    if (!IndexInList(posList, index)) return;
    vb::TextBox& box = texts(index);
    if (box.MaxLength() > 0 && box.Text().size() < box.MaxLength())
        box.setForeColor(vb::kRed);
    else
        box.setForeColor(vb::colorToBgr(QApplication::palette().color(QPalette::Text)));
}

void AttachKeyFilters(vb::ControlArray<vb::TextBox>& texts, const QString& numericList,
                      const QString& incompleteList, vb::Form* window) {
    for (int i : texts.indices()) {
        vb::TextBox& box = texts(i);
        box.onKeyUp = [&texts, i, numericList, incompleteList](int&, int) {
            FilterKeys(texts, i, kApostrophe, QString(), kBackquote, false);
            if (!numericList.isEmpty()) FilterKeys(texts, i, kDigits, numericList, kBackquote, true);
            if (!incompleteList.isEmpty()) MarkIncomplete(texts, incompleteList, i);
        };
        if (window) {
            box.onKeyDown = [window](int& keyCode, int) {
                if (keyCode != 13) return;
                EnterToNext(*window, keyCode);
                keyCode = 0;
            };
        }
    }
}

}  // namespace tolva
