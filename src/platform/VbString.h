#pragma once
// Text helpers with the semantics the program's texts were designed with.
#include <QString>

// VB's Trim: removes the blanks (spaces) at both ends; tabs and line ends stay.
inline QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}
