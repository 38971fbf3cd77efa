// SQLite's failures in Russian: by result code, with SQLite's own text kept where it
// names more than the code does; and as the record-set layer raises them.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/RecordSet.h"
#include "platform/SqliteMessages.h"

using namespace tolva;
using namespace tolva::db;

namespace {

// Rows pair a result code with the text SQLite gives for it and the whole Russian sentence
// expected. SQLITE_BUSY_SNAPSHOT and the SQLITE_CONSTRAINT codes are extended ones: the primary
// code sits in the low byte, so SQLITE_CONSTRAINT_UNIQUE is 19 + 8 * 256 = 2067. The snapshot row
// must read exactly as plain SQLITE_BUSY does. The last row's 999 has no sentence of its own, so
// the number itself is shown and the English text is dropped.
TEST(SqliteMessages, RussianByCodeWithTheDetailsSqliteAdds) {
    struct Case {
        long code;
        const char* sqlite;
        const char* expected;
    };
    const Case cases[] = {
        {SQLITE_BUSY, "database is locked", "База данных заблокирована"},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", "База данных заблокирована"},
        {SQLITE_READONLY, "attempt to write a readonly database",
         "Попытка записи в базу данных, доступную только для чтения"},
        {SQLITE_CORRUPT, "database disk image is malformed", "Файл базы данных повреждён"},
        {SQLITE_NOTADB, "file is not a database", "Файл не является базой данных"},
        {SQLITE_CANTOPEN, "", "Не удаётся открыть файл базы данных"},
        {SQLITE_ERROR, "no such table: Katalog", "Ошибка в запросе к базе данных: нет таблицы Katalog"},
        {SQLITE_ERROR, "no such column: Katalog.Name", "Ошибка в запросе к базе данных: нет поля Katalog.Name"},
        {SQLITE_ERROR, "table Katalog has no column named Nme", "Ошибка в запросе к базе данных: в таблице Katalog нет поля Nme"},
        {SQLITE_ERROR, "near \"FORM\": syntax error", "Ошибка в запросе к базе данных: синтаксическая ошибка рядом с \"FORM\""},
        {SQLITE_ERROR, "3 values for 2 columns", "Ошибка в запросе к базе данных: 3 значений для 2 полей"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: Sp.Name",
         "Повторяющееся значение в поле, значения которого не должны повторяться: Sp.Name"},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: n > 0", "Нарушено ограничение целостности данных: n > 0"},
        // A text that names nothing the program knows is left to the log.
        {SQLITE_ERROR, "some new complaint about x", "Ошибка в запросе к базе данных"},
        {999, "something new", "Ошибка SQLite 999"},
    };
    // Many rows share SQLITE_ERROR, so the printed code alone does not tell which row failed; the
    // two compared strings do.
    for (const auto& c : cases)
        EXPECT_EQ(SqliteDescription(c.code, QString::fromUtf8(c.sqlite)), QString::fromUtf8(c.expected)) << c.code;
}

// Checks the path from a failed statement to the thrown VbError: number and detail stay SQLite's
// own, while description carries the Russian sentence.
TEST(SqliteMessages, TheRecordSetLayerRaisesThemWithSqlitesNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    sqlite3* h = nullptr;
    // The table is made through a bare SQLite handle, closed before Connection opens the same
    // file, so the setup does not lean on the layer under test.
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_exec(h, "CREATE TABLE T (k INTEGER PRIMARY KEY, s VARCHAR(5))", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    Connection conn;
    conn.open(path);
    struct Case {
        const char* sql;
        long number;
        const char* description;
        const char* detail;  // SQLite's own text, for the log
    };
    const Case cases[] = {
        {"SELECT * FROM Missing", SQLITE_ERROR, "Ошибка в запросе к базе данных: нет таблицы Missing",
         "no such table: Missing"},
        {"INSERT INTO T (k) VALUES (1)", SQLITE_READONLY, "Попытка записи в базу данных, доступную только для чтения",
         "attempt to write a readonly database"},
    };
    conn.execute(QStringLiteral("PRAGMA query_only = 1"));
    for (const auto& c : cases) {
        try {
            conn.execute(QString::fromUtf8(c.sql));
            // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "ran " << c.sql;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.number) << c.sql;
            EXPECT_EQ(e.source, QStringLiteral("SQLite"));
            EXPECT_EQ(e.description, QString::fromUtf8(c.description)) << c.sql;
            EXPECT_EQ(e.detail, QString::fromUtf8(c.detail)) << c.sql;
        }
    }
    // The rows read straight from a statement fail the same way.
    try {
        // T holds no rows, but SQLite resolves column names when it compiles the statement, so the
        // error comes before any row could reach the empty callback.
        conn.readRows(QStringLiteral("SELECT Nope FROM T"), {}, [](const RowValues&) {});
        ADD_FAILURE() << "read a column that is not there";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, SQLITE_ERROR);
        EXPECT_EQ(e.description, QStringLiteral("Ошибка в запросе к базе данных: нет поля Nope"));
        EXPECT_EQ(e.detail, QStringLiteral("no such column: Nope"));
    }
}

}  // namespace
