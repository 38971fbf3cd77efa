#pragma once
// The one reader of dates in texts, for the dates a user types and the dates the
// database stores. Typed: "d.M.yyyy", day and month of one or two digits ("1.2.2003",
// "01.02.2003"), and, where a caller takes them, two-digit years "d.M.yy" (00-29 in
// this century, 30-99 in the last). Stored: "yyyy-MM-dd", and for a date and time a
// time after a blank or "T": "H:mm", "H:mm:ss" or "HH:mm:ss.zzz". Blanks around the
// text (and around the time) are ignored; nothing else is: no other separators, signs,
// or digits other than 0-9. Reading takes no allocation.
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <string_view>

namespace tolva {

namespace vb {

// A date alone: "d.M.yyyy" or "yyyy-MM-dd", and "d.M.yy" when twoDigitYears.
bool readDate(QStringView text, QDate& date, bool twoDigitYears = false);

// A date with an optional time (midnight when none): "d.M.yyyy" or "yyyy-MM-dd",
// then a blank or "T" and "H:mm", "H:mm:ss" or "HH:mm:ss.zzz". Years have four digits.
bool readDateTime(QStringView text, QDate& date, QTime& time);
// The same for a text in UTF-8, as SQLite hands out a stored value.
bool readDateTime(std::string_view utf8, QDate& date, QTime& time);

// A date as the program shows it: "dd.MM.yyyy" ("" for a null date).
QString formatDate(const QDate& date);
// The same written at out, for a year from 1 to 9999 (10 characters); returns the end,
// or out itself (nothing written) for a date outside those years.
char* writeDate(char* out, const QDate& date);
// A time as "H:mm:ss" written at out (7 or 8 characters); returns the end.
char* writeTime(char* out, const QTime& time);

// The old runtime's date 0, which stands for "no date" in the stored rows.
inline const QDate kZeroDate{1899, 12, 30};

}  // namespace vb

}  // namespace tolva
