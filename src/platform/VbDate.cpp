/*
 * Reads and writes dates and times character by character in fixed forms. The parsing templates
 * walk a pointer pair [p, e) over QChar or plain char, so typed text and stored UTF-8 follow the
 * same rules. For UTF-8 text a quick check of the two stored forms comes first, and the general
 * reader takes what it refuses. A reader's outputs count only when it returns true: the date may
 * already be set when the time behind it fails.
 */
#include "platform/VbDate.h"

#include <QString>

namespace tolva {

namespace vb {

namespace {

// Two-digit years: 00-29 are this century's, 30-99 the last one's.
constexpr int kTwoDigitPivot = 30;

inline char16_t code(QChar c) { return c.unicode(); }
// Plain char may be signed: without the cast a byte from 0x80 up could widen to 0xFF80 or above.
inline char16_t code(char c) { return static_cast<unsigned char>(c); }

template <typename Ch>
bool isDigit(Ch c) {
    // QChar::isDigit would also accept the digits of other scripts, which subtracting '0' can't
    // turn into their values.
    return code(c) >= u'0' && code(c) <= u'9';
}

// Reads a run of digits at p (at most maxDigits are taken); returns how many were read.
template <typename Ch>
int readNumber(const Ch*& p, const Ch* e, int maxDigits, int& value) {
    int n = 0;
    value = 0;
    // Takes one digit more than maxDigits, so that a run that is too long shows in the count:
    // "12345" with a limit of 4 returns 5, and the callers refuse it. The limit also keeps value
    // far from overflow.
    while (p != e && isDigit(*p) && n <= maxDigits) {
        value = value * 10 + int(code(*p) - u'0');
        ++p;
        ++n;
    }
    return n;
}

// "d.M.yyyy", "d.M.yy" (when twoDigitYears) or "yyyy-MM-dd": the whole of [p, e).
template <typename Ch>
bool datePart(const Ch* p, const Ch* e, bool twoDigitYears, QDate& date) {
    int first = 0;
    // Up to four digits, since this may be a day or a year; the separator behind it decides which.
    const int n1 = readNumber(p, e, 4, first);
    if (p == e) return false;
    int y = 0, m = 0, d = 0;
    if (code(*p) == u'.') {
        if (n1 < 1 || n1 > 2) return false;
        d = first;
        ++p;
        const int n2 = readNumber(p, e, 2, m);
        if (n2 < 1 || n2 > 2 || p == e || code(*p) != u'.') return false;
        ++p;
        const int n3 = readNumber(p, e, 4, y);
        if (p != e) return false;
        // With the pivot at 30, "1.2.29" gives 2029 and "1.2.30" gives 1930.
        if (n3 == 2 && twoDigitYears) y += y < kTwoDigitPivot ? 2000 : 1900;
        else if (n3 != 4) return false;
    } else if (code(*p) == u'-') {
        if (n1 != 4) return false;
        y = first;
        ++p;
        if (readNumber(p, e, 2, m) != 2 || p == e || code(*p) != u'-') return false;
        ++p;
        if (readNumber(p, e, 2, d) != 2 || p != e) return false;
    } else {
        return false;
    }
    if (!QDate::isValid(y, m, d)) return false;
    date = QDate(y, m, d);
    return true;
}

// "H:mm", "H:mm:ss" or "HH:mm:ss.zzz": the whole of [p, e).
template <typename Ch>
bool timePart(const Ch* p, const Ch* e, QTime& time) {
    int h = 0, m = 0, s = 0, ms = 0;
    const int nh = readNumber(p, e, 2, h);
    if (nh < 1 || nh > 2 || p == e || code(*p) != u':') return false;
    ++p;
    if (readNumber(p, e, 2, m) != 2) return false;
    if (p != e) {
        if (code(*p) != u':') return false;
        ++p;
        if (readNumber(p, e, 2, s) != 2) return false;
        if (p != e) {
            // A fraction needs a two-digit hour: "09:05:07.250" is read, "9:05:07.250" is not.
            if (nh != 2 || code(*p) != u'.') return false;
            ++p;
            if (readNumber(p, e, 3, ms) != 3 || p != e) return false;
        }
    }
    if (!QTime::isValid(h, m, s, ms)) return false;
    time = QTime(h, m, s, ms);
    return true;
}

bool isBlank(QChar c) { return c.isSpace(); }
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Ch>
void trim(const Ch*& p, const Ch*& e) {
    while (p != e && isBlank(*p)) ++p;
    while (e != p && isBlank(e[-1])) --e;
}

// The date, then after the first blank or "T" the time.
template <typename Ch>
bool dateTime(const Ch* p, const Ch* e, QDate& date, QTime& time) {
    trim(p, e);
    if (p == e) return false;
    // The trimmed text starts with a non-blank, so the search can begin at the second character.
    const Ch* sep = p + 1;
    while (sep != e && code(*sep) != u' ' && code(*sep) != u'T') ++sep;
    if (!datePart(p, sep, false, date)) return false;
    time = QTime(0, 0);
    if (sep == e) return true;
    const Ch* t = sep + 1;
    trim(t, e);
    if (t == e) return true;
    return timePart(t, e, time);
}

}  // namespace

namespace {
// n must be from 0 to 99; returns the position behind the two digits.
char* twoDigits(char* out, int n) {
    *out++ = static_cast<char>('0' + n / 10);
    *out++ = static_cast<char>('0' + n % 10);
    return out;
}
}  // namespace

char* writeDate(char* out, const QDate& date) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (!date.isValid() || y < 1 || y > 9999) return out;
    out = twoDigits(out, d);
    *out++ = '.';
    out = twoDigits(out, m);
    *out++ = '.';
    // The year goes out as two pairs, which pads it to four digits: 2003 as 20 and 03, 44 as 00
    // and 44.
    out = twoDigits(out, y / 100);
    return twoDigits(out, y % 100);
}

// The hour has no leading zero: 9:05:07 takes 7 characters, 10:05:07 takes 8. The time must be
// valid, as nothing here checks it.
char* writeTime(char* out, const QTime& time) {
    const int h = time.hour();
    if (h >= 10) *out++ = static_cast<char>('0' + h / 10);
    *out++ = static_cast<char>('0' + h % 10);
    *out++ = ':';
    out = twoDigits(out, time.minute());
    *out++ = ':';
    return twoDigits(out, time.second());
}

QString formatDate(const QDate& date) {
    if (!date.isValid()) return QString();
    // Exactly the ten characters of "dd.MM.yyyy"; writeDate adds no terminating zero, so the
    // length is passed on below.
    char text[10];
    const char* end = writeDate(text, date);
    if (end == text) return date.toString(QStringLiteral("dd.MM.yyyy"));
    return QString::fromLatin1(text, end - text);
}

bool readDate(QStringView text, QDate& date, bool twoDigitYears) {
    const QChar* p = text.data();
    const QChar* e = p + text.size();
    trim(p, e);
    return datePart(p, e, twoDigitYears, date);
}

bool readDateTime(QStringView text, QDate& date, QTime& time) {
    return dateTime(text.data(), text.data() + text.size(), date, time);
}

namespace {
// The two forms the database stores, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", read at
// once; false for anything else, which the general reader then reads.
bool storedForm(std::string_view s, QDate& date, QTime& time) {
    // The length check comes first because the fixed indices below rely on it.
    if (s.size() != 10 && s.size() != 19) return false;
    const auto digit = [&](size_t i) { return s[i] >= '0' && s[i] <= '9'; };
    const auto number = [&](size_t i, size_t n) {
        int v = 0;
        for (size_t k = i; k < i + n; ++k) v = v * 10 + (s[k] - '0');
        return v;
    };
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!digit(i)) return false;
    if (s[4] != '-' || s[7] != '-') return false;
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!QDate::isValid(y, m, d)) return false;
    int h = 0, mi = 0, sec = 0;
    if (s.size() == 19) {
        if (s[10] != ' ' && s[10] != 'T') return false;
        for (size_t i : {11, 12, 14, 15, 17, 18})
            if (!digit(i)) return false;
        if (s[13] != ':' || s[16] != ':') return false;
        h = number(11, 2);
        mi = number(14, 2);
        sec = number(17, 2);
        if (!QTime::isValid(h, mi, sec)) return false;
    }
    // Set after the last check, so a refused text leaves both outputs as they were.
    date = QDate(y, m, d);
    time = QTime(h, mi, sec);
    return true;
}
}  // namespace

bool readDateTime(std::string_view utf8, QDate& date, QTime& time) {
    if (storedForm(utf8, date, time)) return true;
    // Plain ASCII is parsed in place; the first byte beyond it switches to a decoded copy, which
    // costs an allocation.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Blanks beyond ASCII may surround the text.
            const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
            return readDateTime(QStringView(s), date, time);
        }
    return dateTime(utf8.data(), utf8.data() + utf8.size(), date, time);
}

}  // namespace vb

}  // namespace tolva
