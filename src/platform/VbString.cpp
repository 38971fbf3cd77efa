/*
 * Counts and cuts UTF-16 strings without splitting a surrogate pair, expands position lists
 * separated by "|", and reads a number from the start of a text. ParsePosListTexts handles ranges,
 * then cancellations, then leftover negatives, and ParsePosList turns its result into numbers. An
 * entry or text that holds no number counts as 0 and raises no error.
 */
#include "platform/VbString.h"

#include <algorithm>
#include <limits>

namespace tolva {

namespace {

bool isNoBox(const QString& s) { return s.trimmed() == QLatin1String("*"); }

// Text that is no number gives 0, the same as a real 0, so such an entry passes the later sign
// test and stays in the list.
long long entryValue(const QString& s) {
    bool ok = false;
    const long long v = s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The UTF-16 position behind the first n characters from position from (the end
// when the text has fewer).
qsizetype advanceChars(const QString& s, qsizetype from, qsizetype n) {
    const qsizetype size = s.size();
    qsizetype at = from;
    for (; n > 0 && at < size; --n)
        at += (s[at].isHighSurrogate() && at + 1 < size && s[at + 1].isLowSurrogate()) ? 2 : 1;
    return at;
}

}  // namespace

// Starts from the UTF-16 units and takes one off for each pair: a letter followed by a pair is 3
// units and 2 characters.
qsizetype CharCount(const QString& s) {
    qsizetype n = s.size();
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

// start counts from 0 and, like n, in characters; a negative start means 0 and a negative n means
// up to the end.
QString MidChars(const QString& s, qsizetype start, qsizetype n) {
    const qsizetype from = advanceChars(s, 0, std::max<qsizetype>(start, 0));
    if (from >= s.size()) return QString(QLatin1String(""));
    const qsizetype to = n < 0 ? s.size() : advanceChars(s, from, n);
    return s.mid(from, to - from);
}

QString LeftUnits(const QString& s, qsizetype n) {
    // Returning here for n at or beyond the length guarantees that s[n] exists below.
    if (n >= s.size()) return s;
    if (n <= 0) return QString(QLatin1String(""));
    // A cut between the two halves of a pair moves before the pair.
    if (s[n - 1].isHighSurrogate() && s[n].isLowSurrogate()) --n;
    return n > 0 ? s.left(n) : QString(QLatin1String(""));
}

QStringList ParsePosListTexts(const QString& list) {
    // Splitting an empty text would give one empty entry, which would then be kept as a position
    // of value 0.
    if (list.isEmpty()) return {};
    const QStringList raw = list.split(QLatin1Char('|'));

    // Ranges: "-" stands for the whole numbers strictly between its neighbours.
    QStringList entries;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i].trimmed() == QLatin1String("-")) {
            if (i == 0 || i + 1 >= raw.size()) continue;
            // "3|-|6" runs from 4 to 5 and gives 3, 4, 5, 6; in "6|-|3" the start lies above the
            // end and nothing is added.
            const long long from = entryValue(raw[i - 1]) + 1;
            const long long to = entryValue(raw[i + 1]) - 1;
            for (long long v = from; v <= to && v - from <= std::numeric_limits<short>::max(); ++v)
                entries.append(QString::number(v));
        } else {
            entries.append(raw[i]);
        }
    }

    // A negative entry -n removes itself and the earliest entry n still in the list.
    int pos = 0;
    // "1|2|3|-2" leaves 1 and 3. The negative entry may also come first: "-2|2" leaves nothing.
    while (pos < entries.size()) {
        const long long x = entryValue(entries[pos]);
        bool removed = false;
        // Zero is its own negative, so without this test two zeros, or two texts that are no
        // numbers, would cancel each other.
        if (x != 0 && !isNoBox(entries[pos])) {
            for (int j = pos + 1; j < entries.size(); ++j) {
                if (entryValue(entries[j]) == -x) {
                    // The later entry goes first, so that pos still points at its partner.
                    entries.removeAt(j);
                    entries.removeAt(pos);
                    removed = true;
                    break;
                }
            }
        }
        // After a removal the next entry has moved up to pos, so pos stays.
        if (!removed) ++pos;
    }

    QStringList out;
    for (const QString& e : entries)
        if (isNoBox(e) || entryValue(e) >= 0) out.append(e.trimmed());
    return out;
}

PositionList ParsePosList(const QString& list) {
    PositionList out;
    for (const QString& e : ParsePosListTexts(list)) {
        if (isNoBox(e)) {
            out.indices.append(kNoBox);
            continue;
        }
        const long long v = entryValue(e);
        if (v > std::numeric_limits<short>::max()) {
            // One value too large voids the whole list; the caller gets the offending entry
            // instead of a partial result.
            out.indices.clear();
            out.badEntry = e;
            return out;
        }
        out.indices.append(static_cast<int>(v));
    }
    return out;
}

double Val(const QString& text) {
    // Blanks anywhere are skipped; "&H" and "&O" prefixes are not used by the forms.
    QString digits;
    bool seenPoint = false, seenDigit = false, seenExp = false;
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) digits += text[i++];
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint && !seenExp) {
            // A second point ends the number: "1.2.3" gives 1.2.
            digits += c;
            seenPoint = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit && !seenExp) {
            // An exponent only counts when digits follow it.
            int j = i + 1;
            QString exp = QStringLiteral("e");
            if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) exp += text[j++];
            if (j < n && text[j].isDigit()) {
                digits += exp;
                seenExp = true;
                // The loop's ++i then lands on the first exponent digit, which is added like the
                // others.
                i = j - 1;
            } else {
                break;
            }
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace tolva
