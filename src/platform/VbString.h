#pragma once
// Text rules of the old runtime the program's texts were designed with: blanks
// trimming, Val, and the position lists of control indices.
#include <QString>
#include <QStringList>
#include <QVector>

namespace tolva {

// VB's Trim: removes the blanks (spaces) at both ends; tabs and line ends stay.
inline QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// Widths of texts. A character outside the Basic Multilingual Plane (an emoji, a
// rare ideograph) is held as a surrogate pair of two UTF-16 units; a cut to a width
// never splits one. The database's text columns count their widths in characters, a
// pair being one; a text box's MaxLength counts UTF-16 units, so a text a box of
// MaxLength n accepts always fits n characters.

// The number of characters of a text, a surrogate pair counting as one.
qsizetype CharCount(const QString& s);
// n characters of the text from its character start (0-based), or all the rest
// when n is negative; "" beyond the end.
QString MidChars(const QString& s, qsizetype start, qsizetype n = -1);
// The first n characters of the text.
inline QString LeftChars(const QString& s, qsizetype n) { return MidChars(s, 0, n < 0 ? 0 : n); }
// The longest start of the text that a text box of MaxLength n holds: at most n
// UTF-16 units, never ending inside a pair.
QString LeftUnits(const QString& s, qsizetype n);

// VB's Val: the number at the start of a text (blanks skipped, "." the decimal
// point); 0 when the text does not start with a number.
double Val(const QString& text);

// Position lists: "|"-separated control indices, with "-" for the numbers strictly
// between its neighbours and a negative entry cancelling the earliest equal entry.
// "*" stands for a box the caller lacks.

// The index a "*" entry gives: no box.
constexpr int kNoBox = -1;

// The indices of a position list in list order, or, when an entry cannot be an
// index (outside 16 bits), no indices and that entry. The parser reports nothing:
// its caller does.
struct PositionList {
    QVector<int> indices;
    QString badEntry;

    bool ok() const { return badEntry.isEmpty(); }
    qsizetype size() const { return indices.size(); }
    bool isEmpty() const { return indices.isEmpty(); }
    int operator[](qsizetype k) const { return indices[k]; }
    int value(qsizetype k, int def = kNoBox) const { return indices.value(k, def); }
    bool contains(int index) const { return indices.contains(index); }
    QVector<int>::const_iterator begin() const { return indices.cbegin(); }
    QVector<int>::const_iterator end() const { return indices.cend(); }
};

PositionList ParsePosList(const QString& list);

// The entries after expansion and cancelling, as texts.
QStringList ParsePosListTexts(const QString& list);

}  // namespace tolva
