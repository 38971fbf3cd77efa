// The one date reader: what it takes as a typed date and as a stored date and time,
// read from a text and from its UTF-8 bytes alike.
#include <gtest/gtest.h>

#include "platform/VbDate.h"

using namespace tolva;

namespace {

// typed: readDate with two-digit years ("" refused); stored: readDateTime, as
// "yyyy-MM-dd HH:mm:ss.zzz" ("" refused).
struct Case {
    const char* text;
    const char* typed;
    const char* stored;
};

const Case kCases[] = {
    {"1.2.2003", "2003-02-01", "2003-02-01 00:00:00.000"},
    {"01.02.2003", "2003-02-01", "2003-02-01 00:00:00.000"},
    {"1.02.2003", "2003-02-01", "2003-02-01 00:00:00.000"},
    {" 05.03.2004 ", "2004-03-05", "2004-03-05 00:00:00.000"},
    {"\t05.03.2004\n", "2004-03-05", "2004-03-05 00:00:00.000"},
    {"2004-03-05", "2004-03-05", "2004-03-05 00:00:00.000"},
    {"29.02.2000", "2000-02-29", "2000-02-29 00:00:00.000"},
    {"31.12.9999", "9999-12-31", "9999-12-31 00:00:00.000"},
    // Stored dates and times, and a time typed after a date.
    {"2004-03-05 09:07:02", "", "2004-03-05 09:07:02.000"},
    {"2004-03-05T09:07:02", "", "2004-03-05 09:07:02.000"},
    {"2004-03-05  09:07:02 ", "", "2004-03-05 09:07:02.000"},
    {"05.03.2004 9:07:02", "", "2004-03-05 09:07:02.000"},
    {"05.03.2004 9:07", "", "2004-03-05 09:07:00.000"},
    {"2004-03-05 23:59:59.123", "", "2004-03-05 23:59:59.123"},
    {"2004-03-05 ", "2004-03-05", "2004-03-05 00:00:00.000"},
    // Two-digit years are typed dates only: 00-29 this century, 30-99 the last.
    {"5.3.04", "2004-03-05", ""},
    {"05.03.29", "2029-03-05", ""},
    {"05.03.30", "1930-03-05", ""},
    {"29.02.00", "2000-02-29", ""},
    // Refused by both.
    {"", "", ""},
    {"   ", "", ""},
    {"31.02.2004", "", ""},
    {"29.02.2001", "", ""},
    {"0.1.2004", "", ""},
    {"1.13.2004", "", ""},
    {"01.01.0000", "", ""},
    {"005.03.2004", "", ""},
    {"5.3.204", "", ""},
    {"5.3.3", "", ""},
    {"5.3.02004", "", ""},
    {"5.3.-2004", "", ""},
    {"-2004-03-05", "", ""},
    {"2004-3-5", "", ""},
    {"04-03-05", "", ""},
    {"5/3/2004", "", ""},
    {"5,3,2004", "", ""},
    {"5. 3.2004", "", ""},
    {"5.3.2004.", "", ""},
    {"завтра", "", ""},
    {"\xef\xbc\x95.3.2004", "", ""},  // a full-width digit
    {"2004-03-05 24:00:00", "", ""},
    {"2004-03-05 10:60", "", ""},
    {"2004-03-05 9:7:02", "", ""},
    {"2004-03-05 9:07:2", "", ""},
    {"2004-03-05 9:07:02.123", "", ""},
    {"2004-03-05 09:07:02.5", "", ""},
    {"2004-03-05 10", "", ""},
    {"2004-03-05 10:00Z", "", ""},
    {"2004-03-05\t10:00", "", ""},
    {"T2004-03-05", "", ""},
};

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString iso(const QDate& d, const QTime& t) {
    return iso(d) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss.zzz"));
}

TEST(VbDate, TypedAndStoredFormsTable) {
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        QDate d;
        const bool typed = vb::readDate(text, d, true);
        EXPECT_EQ(typed ? iso(d) : QString(), QString::fromLatin1(c.typed)) << c.text;

        QDate sd;
        QTime st;
        const bool stored = vb::readDateTime(text, sd, st);
        EXPECT_EQ(stored ? iso(sd, st) : QString(), QString::fromLatin1(c.stored)) << c.text;
        // SQLite's UTF-8 bytes read the same.
        QDate ud;
        QTime ut;
        const bool utf8 = vb::readDateTime(std::string_view(c.text), ud, ut);
        EXPECT_EQ(utf8 ? iso(ud, ut) : QString(), QString::fromLatin1(c.stored)) << c.text;

        // Where both take a text, they read the same date.
        if (typed && stored) {
            EXPECT_EQ(d, sd) << c.text;
        }
    }
}

TEST(VbDate, TwoDigitYearsOnlyWhereAsked) {
    QDate d;
    EXPECT_FALSE(vb::readDate(u"5.3.04", d));
    EXPECT_TRUE(vb::readDate(u"5.3.2004", d));
    EXPECT_EQ(d, QDate(2004, 3, 5));
    // A refused text leaves the date as it was.
    d = QDate(2001, 1, 1);
    EXPECT_FALSE(vb::readDate(u"31.02.2004", d, true));
    EXPECT_EQ(d, QDate(2001, 1, 1));
}

TEST(VbDate, BlanksBeyondAsciiAroundAStoredText) {
    QDate d;
    QTime t;
    // A no-break space and an ideographic space, in UTF-8.
    ASSERT_TRUE(vb::readDateTime(std::string_view("\xc2\xa0" "2004-03-05 10:00\xe3\x80\x80"), d, t));
    EXPECT_EQ(d, QDate(2004, 3, 5));
    EXPECT_EQ(t, QTime(10, 0));
}

}  // namespace

TEST(VbDate, WrittenDatesAndTimesMatchTheShownFormats) {
    const QDate dates[] = {{1899, 12, 30}, {2003, 5, 7}, {2026, 12, 31}, {1, 1, 1}, {999, 2, 3}, {9999, 12, 31}};
    for (const QDate& d : dates) {
        char text[16];
        const char* end = vb::writeDate(text, d);
        EXPECT_EQ(QString::fromLatin1(text, end - text), d.toString(QStringLiteral("dd.MM.yyyy"))) << d.year();
        EXPECT_EQ(vb::formatDate(d), d.toString(QStringLiteral("dd.MM.yyyy")));
    }
    char text[16];
    EXPECT_EQ(vb::writeDate(text, QDate()), text);
    EXPECT_EQ(vb::writeDate(text, QDate(10000, 1, 1)), text);
    EXPECT_EQ(vb::formatDate(QDate()), QString());
    for (const QTime& t : {QTime(0, 0, 1), QTime(9, 5, 7), QTime(23, 59, 59), QTime(10, 0, 0, 999)}) {
        const char* end = vb::writeTime(text, t);
        EXPECT_EQ(QString::fromLatin1(text, end - text), t.toString(QStringLiteral("H:mm:ss")));
    }
}
