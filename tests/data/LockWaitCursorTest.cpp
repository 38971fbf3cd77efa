// The waits for a database held by another program show the busy cursor from the
// first lock to the end of the wait, and never over the boxes that follow; and the
// failures of SQLite reach the boxes in Russian, with their numbers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/Database.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

// Another program holding the database: a raw SQLite handle of its own.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) { sqlite3_open(path.toUtf8().constData(), &h_); }
    ~OtherProgram() { sqlite3_close(h_); }
    int exec(const char* sql) { return sqlite3_exec(h_, sql, nullptr, nullptr, nullptr); }
    void release() { exec("ROLLBACK"); }

private:
    sqlite3* h_ = nullptr;
};

class LockWaitCursorTest : public ::testing::Test {
protected:
    LockWaitCursorTest() {
        sqlite3* h = nullptr;
        sqlite3_open(dir.dbPath().toUtf8().constData(), &h);
        sqlite3_exec(h, "INSERT INTO Katalog (idReg, Name) VALUES (1, 'Первый');", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // The clock moves with every pause; the other program lets go after `after` pauses
    // (never when negative). Pauses made under the busy cursor are counted.
    void clockReleasing(OtherProgram& other, int after) {
        seams::setClock([this] { return ui.clock; },
                        [this, &other, after](int) {
                            ++ui.pauseCount;
                            if (ui.busy > 0) ++ui.busyPauses;
                            ui.clock = ui.clock.addMSecs(ui.pauseStepMs);
                            if (ui.pauseCount == after) other.release();
                        });
    }
    ProgramDir dir;
    ScriptedUi ui;
};

TEST_F(LockWaitCursorTest, TheBusyCursorLastsTheWaitAndIsGoneForTheBoxes) {
    ASSERT_TRUE(EnsureSharedConnection());
    struct Case {
        const char* name;
        int releaseAfter;  // pauses; -1: the lock outlasts every try
        DbResult result;
    };
    const Case cases[] = {{"lock ends", 10, DB_OK}, {"lock outlasts the tries", -1, DB_LOCKED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProgram other(dir.dbPath());
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        clockReleasing(other, c.releaseAfter);
        ui.messages.clear();
        ui.pauseCount = ui.busyPauses = ui.busyCount = ui.busyMessages = 0;
        EXPECT_EQ(EXEC_SQL(QStringLiteral("UPDATE Katalog SET Name = 'x'"), &SharedConnection(), LogMode::WriteAndShow),
                  c.result);
        EXPECT_GT(ui.pauseCount, 0);
        EXPECT_EQ(ui.busyPauses, ui.pauseCount) << "every pause of the wait under the busy cursor";
        EXPECT_EQ(ui.busyCount, 1) << "one busy cursor for the whole wait";
        EXPECT_EQ(ui.busy, 0) << "restored";
        EXPECT_EQ(ui.busyMessages, 0);
        if (c.result == DB_LOCKED) {
            // The design's boxes, with SQLite's number and its text in Russian.
            EXPECT_EQ(ui.texts(), (std::vector<QString>{
                                      QStringLiteral("База заблокирована слишком долго."),
                                      QStringLiteral("[EXEC_SQL]\tError:5\tSrc:SQLite\tDiscription:База данных заблокирована"),
                                  }));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        other.release();
    }
}

TEST_F(LockWaitCursorTest, OpeningAFileHeldByAnotherProgramWaitsUnderTheBusyCursor) {
    OtherProgram other(dir.dbPath());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE; UPDATE Katalog SET Name = 'y';"), SQLITE_OK);
    clockReleasing(other, -1);
    EXPECT_FALSE(EnsureSharedConnection());
    EXPECT_GT(ui.pauseCount, 100);
    EXPECT_EQ(ui.busyPauses, ui.pauseCount);
    EXPECT_EQ(ui.busy, 0);
    EXPECT_EQ(ui.busyMessages, 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().text, QStringLiteral("Сбой при создании соединения  ") + dir.dbPath());
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("База данных заблокирована")))
        << ui.messages.back().text.toStdString();
    other.release();
    ui.messages.clear();
    ui.pauseCount = ui.busyPauses = 0;
    EXPECT_TRUE(EnsureSharedConnection());
    EXPECT_EQ(ui.pauseCount, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LockWaitCursorTest, AWriteToADatabaseThatCannotBeWrittenIsReportedInRussian) {
    ASSERT_TRUE(EnsureSharedConnection());
    SharedConnection().execute(QStringLiteral("PRAGMA query_only = 1"));
    EXPECT_EQ(EXEC_SQL(QStringLiteral("UPDATE Katalog SET Name = 'x'"), &SharedConnection(), LogMode::WriteAndShow), 8);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().text,
              QStringLiteral("[EXEC_SQL]\tError:8\tSrc:SQLite\tDiscription:Попытка записи в базу данных, доступную "
                             "только для чтения"));
    EXPECT_EQ(ui.busyCount, 0) << "no wait, no busy cursor";
}

}  // namespace
