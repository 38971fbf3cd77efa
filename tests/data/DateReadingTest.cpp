// A date typed into a form and the same date stored in the database read as one
// date: the typed reading (DateParam, what the forms store), the record set's
// reading of the stored text, and a field set from the text the grid shows.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/Database.h"
#include "platform/RecordSet.h"
#include "platform/VbDate.h"

using namespace tolva;

namespace {

class DateReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.filePath(QStringLiteral("d.db"));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE T (id INTEGER PRIMARY KEY, D DATE, DT DATETIME)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        conn.open(path);
    }
    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(DateReadingTest, TypedAndStoredReadingsAgree) {
    struct Case {
        const char* typed;
        QDate date;
        bool fieldTakesIt;  // a date field set from the text takes it (four-digit years)
    };
    const Case cases[] = {
        {"1.2.2003", QDate(2003, 2, 1), true},    {"01.02.2003", QDate(2003, 2, 1), true},
        {" 5.3.2004 ", QDate(2004, 3, 5), true},  {"2004-03-05", QDate(2004, 3, 5), true},
        {"29.02.2000", QDate(2000, 2, 29), true}, {"31.12.1999", QDate(1999, 12, 31), true},
        {"5.3.04", QDate(2004, 3, 5), false},     {"29.02.00", QDate(2000, 2, 29), false},
        {"01.01.30", QDate(1930, 1, 1), false},
    };
    int id = 0;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.typed);
        // Typed: what a form stores.
        const QVariant stored = DateParam(text);
        ASSERT_FALSE(stored.isNull()) << c.typed;
        EXPECT_EQ(stored.toString(), c.date.toString(QStringLiteral("yyyy-MM-dd"))) << c.typed;

        // Stored: the record set reads the text back as the same date.
        conn.execute(QStringLiteral("INSERT INTO T (id, D, DT) VALUES (?, ?, ?)"),
                     {++id, stored, stored.toString() + QStringLiteral(" 10:20:30")});
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM T WHERE id = ?"), conn, db::adOpenDynamic, db::adLockOptimistic, {id});
        EXPECT_EQ(rs.value(QStringLiteral("D")), QVariant(c.date)) << c.typed;
        EXPECT_EQ(rs.value(QStringLiteral("DT")), QVariant(QDateTime(c.date, QTime(10, 20, 30)))) << c.typed;

        // Shown: the text the grid shows is typed back as the same value.
        const QString shownDate = rs.field(QStringLiteral("D")).text();
        const QString shownStamp = rs.field(QStringLiteral("DT")).text();
        QDate back;
        EXPECT_TRUE(vb::readDate(shownDate, back, true)) << c.typed;
        EXPECT_EQ(back, c.date) << c.typed;
        rs.setValue(QStringLiteral("D"), shownDate);
        rs.setValue(QStringLiteral("DT"), shownStamp);
        EXPECT_EQ(rs.value(QStringLiteral("D")), QVariant(c.date)) << c.typed;
        EXPECT_EQ(rs.value(QStringLiteral("DT")), QVariant(QDateTime(c.date, QTime(10, 20, 30)))) << c.typed;

        // The typed text set into a date field directly.
        if (c.fieldTakesIt) {
            rs.setValue(QStringLiteral("D"), text);
            EXPECT_EQ(rs.value(QStringLiteral("D")), QVariant(c.date)) << c.typed;
        } else {
            EXPECT_THROW(rs.setValue(QStringLiteral("D"), text), VbError) << c.typed;
        }
        rs.Update();
        EXPECT_EQ(DateParam(rs.field(QStringLiteral("D")).text()), stored) << c.typed;
    }
}


// A stored date that carries a time (written so by another tool or an earlier
// version) is read with its time, in a DATE column as in a DATETIME one; a midnight
// time is no time. A write of the record's other fields keeps it; the program itself
// writes a DATE column's date alone.
TEST_F(DateReadingTest, AStoredTimeIsReadAndKept) {
    struct Case {
        const char* stored;
        QVariant date;   // the DATE column's value
        QVariant stamp;  // the DATETIME column's value
        const char* shown;
    };
    const QDate day(2026, 12, 1);
    const Case cases[] = {
        {"2026-12-01 14:30:05", QDateTime(day, QTime(14, 30, 5)), QDateTime(day, QTime(14, 30, 5)), "01.12.2026 14:30:05"},
        {"2026-12-01T09:07", QDateTime(day, QTime(9, 7)), QDateTime(day, QTime(9, 7)), "01.12.2026 9:07:00"},
        {"2026-12-01 00:00:00", QVariant(day), QDateTime(day, QTime(0, 0)), "01.12.2026"},
        {"2026-12-01", QVariant(day), QDateTime(day, QTime(0, 0)), "01.12.2026"},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        conn.execute(QStringLiteral("INSERT INTO T (id, D, DT) VALUES (?, ?, ?)"),
                     {++id, QString::fromLatin1(c.stored), QString::fromLatin1(c.stored)});
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM T WHERE id = ?"), conn, db::adOpenDynamic, db::adLockOptimistic, {id});
        EXPECT_EQ(rs.value(QStringLiteral("D")), c.date);
        EXPECT_EQ(rs.value(QStringLiteral("DT")), c.stamp);
        EXPECT_EQ(rs.field(QStringLiteral("D")).text(), QString::fromLatin1(c.shown));
        // The DATETIME set from the text it shows, written and read again.
        rs.setValue(QStringLiteral("DT"), rs.field(QStringLiteral("DT")).text());
        rs.Update();
        rs.Requery();
        EXPECT_EQ(rs.value(QStringLiteral("D")), c.date);
        EXPECT_EQ(rs.value(QStringLiteral("DT")), c.stamp);
        rs.setValue(QStringLiteral("D"), QString::fromLatin1(c.shown));
        EXPECT_EQ(rs.value(QStringLiteral("D")), QVariant(day));
    }
}

}  // namespace
