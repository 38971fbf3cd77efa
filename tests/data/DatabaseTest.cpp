// The shared connection and the statement runners: lock waits against another
// connection that holds the database, duplicate keys, other errors, a missing or
// foreign database file, and the date and file-name helpers.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/ProgramLog.h"
#include "data/ProgramSchema.h"
#include "data/Settings.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

const QString kLocked = QStringLiteral("База заблокирована слишком долго.");

// Rows of the program's database for the runners to meet.
const char* kRows = R"(
INSERT INTO Katalog (idReg, Name) VALUES (1, 'Первый'), (2, 'Второй');
INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (2, 1, '1'), (2, 2, '1'), (1, 1, '0');
)";

// Another program holding the database: a raw SQLite handle of its own.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) { sqlite3_open(path.toUtf8().constData(), &h_); }
    ~OtherProgram() { sqlite3_close(h_); }
    int exec(const char* sql) { return sqlite3_exec(h_, sql, nullptr, nullptr, nullptr); }
    // A write lock: others may read, nobody else may write.
    void holdWriteLock() { ASSERT_EQ(exec("BEGIN IMMEDIATE"), SQLITE_OK); }
    // An exclusive lock: in rollback-journal mode nobody else may even read.
    void holdExclusiveLock() { ASSERT_EQ(exec("BEGIN EXCLUSIVE"), SQLITE_OK); }
    void release() { exec("ROLLBACK"); }
    qlonglong count(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h_, sql, -1, &st, nullptr);
        qlonglong n = -1;
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* h_ = nullptr;
};

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() {
        sqlite3* h = nullptr;
        sqlite3_open(dir.dbPath().toUtf8().constData(), &h);
        EXPECT_EQ(sqlite3_exec(h, kRows, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // Seconds the clock has moved: one per wait for the next second.
    qint64 waits() const { return start.secsTo(ui.clock); }
    // Counts the boxes with the given text.
    int boxes(const QString& text) const {
        int n = 0;
        for (const auto& m : ui.messages) n += m.text == text ? 1 : 0;
        return n;
    }
    // Releases the other program's lock once the clock has moved n seconds.
    void releaseAfterWaits(OtherProgram& other, int n) {
        seams::setClock([this] { return ui.clock; },
                        [this, &other, n](int) {
                            ++ui.pauseCount;
                            ui.clock = ui.clock.addMSecs(ui.pauseStepMs);
                            if (waits() == n) other.release();
                        });
    }

    ProgramDir dir;
    ScriptedUi ui;
    QDateTime start = ui.clock;
};

// ------------------------------------------------------------------ lock waits

TEST_F(DatabaseTest, EveryRunnerGivesUpAfterThirtyLockErrors) {
    ASSERT_TRUE(EnsureSharedConnection());
    db::Connection& conn = SharedConnection();
    struct Case {
        const char* name;
        bool exclusive;  // a read needs the stronger lock to be refused
        QString box;     // the box text, after the first "]"
        std::function<DbResult()> run;
    };
    RsHandle updatable;
    ASSERT_EQ(RS_Open(updatable, QStringLiteral("SELECT * FROM Katalog WHERE idReg = 1"), conn,
                      db::adOpenDynamic, db::adLockOptimistic, LogMode::Write),
              DB_OK);
    RsHandle readRs;
    const Case cases[] = {
        {"EXEC_SQL", false, kLocked,
         [&] { return EXEC_SQL(QStringLiteral("UPDATE Katalog SET Name = 'x'"), &conn, LogMode::Write); }},
        {"RS_Open", true, QStringLiteral("\t") + kLocked,
         [&] {
             CloseRs(readRs);
             return RS_Open(readRs, QStringLiteral("SELECT * FROM Katalog"), conn, 0, 1, LogMode::Write);
         }},
        {"RS_Update", false, kLocked,
         [&] {
             updatable->setValue(QStringLiteral("Name"), QStringLiteral("x"));
             return RS_Update(*updatable, LogMode::Write);
         }},
        {"BeginTrans", false, kLocked, [&] { return BeginTrans(conn, LogMode::Write); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProgram other(dir.dbPath());
        if (c.exclusive) other.holdExclusiveLock();
        else other.holdWriteLock();
        ui.messages.clear();
        start = ui.clock;
        EXPECT_EQ(c.run(), DB_LOCKED);
        EXPECT_EQ(LastDbResult(), DB_LOCKED);
        EXPECT_EQ(waits(), kLockTries);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.box);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("ТОЛВА"));
        EXPECT_TRUE(db::isLockError(LastError().number));
        other.release();
        EXPECT_EQ(other.count("SELECT count(*) FROM Katalog WHERE Name = 'x'"), 0) << "nothing written";
    }
    EXPECT_FALSE(conn.inTransaction());
    const QString log = dir.readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("\t[Rs_Open]\t") + kLocked + QStringLiteral("\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t[EXEC_SQL]\tError:5\tSrc:SQLite\tDiscription:")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t[Rs_Update]\tError:5\tSrc:SQLite")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t[Rs_Open]\tError:5\tSrc:SQLite")));
}

TEST_F(DatabaseTest, AStatementGoesThroughWhenTheLockEndsBeforeTheLastTry) {
    ASSERT_TRUE(EnsureSharedConnection());
    for (int held : {1, 29}) {
        SCOPED_TRACE(held);
        OtherProgram other(dir.dbPath());
        other.holdWriteLock();
        start = ui.clock;
        ui.messages.clear();
        releaseAfterWaits(other, held);
        EXPECT_EQ(EXEC_SQL(QStringLiteral("INSERT INTO Katalog (idReg) VALUES (?)"), &SharedConnection(), LogMode::Write,
                           {100 + held}),
                  DB_OK);
        EXPECT_EQ(waits(), held);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(other.count(QStringLiteral("SELECT count(*) FROM Katalog WHERE idReg = %1")
                                  .arg(100 + held).toUtf8().constData()),
                  1);
    }
}

TEST_F(DatabaseTest, ReadRowsHandsEachRowOnceAfterALockAndReportsAFailure) {
    ASSERT_TRUE(EnsureSharedConnection());
    ASSERT_EQ(EXEC_SQL(QStringLiteral("INSERT INTO Katalog (idReg, Name) VALUES (3, NULL)"), &SharedConnection(),
                       LogMode::Write),
              DB_OK);
    OtherProgram other(dir.dbPath());
    other.holdExclusiveLock();
    releaseAfterWaits(other, 2);
    QStringList rows;
    EXPECT_TRUE(ReadRows(QStringLiteral("SELECT idReg, Name FROM Katalog WHERE idReg >= ? ORDER BY idReg"), {2},
                         [&](const db::RowValues& r) {
                             rows << QString::number(r.integer(0)) + QLatin1Char('|') + r.text(1) +
                                         (r.isNull(1) ? QStringLiteral("|null") : QString());
                         }));
    EXPECT_EQ(waits(), 2);
    EXPECT_EQ(rows, (QStringList{"2|Второй", "3||null"}));
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_FALSE(ReadRows(QStringLiteral("SELECT nothing FROM nowhere"), {}, [&](const db::RowValues&) { FAIL(); }));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(DatabaseTest, BeginAndCommitWaitOutALockAndCommitWrites) {
    ASSERT_TRUE(EnsureSharedConnection());
    db::Connection& conn = SharedConnection();
    OtherProgram other(dir.dbPath());
    other.holdWriteLock();
    releaseAfterWaits(other, 3);
    ASSERT_EQ(BeginTrans(conn, LogMode::Write), DB_OK);
    EXPECT_EQ(waits(), 3);
    ASSERT_EQ(EXEC_SQL(QStringLiteral("DELETE FROM VxodForm WHERE idReg = 2"), &conn, LogMode::WriteAndShow), DB_OK);
    // A reader of the other program keeps the commit from taking its exclusive lock.
    OtherProgram reader(dir.dbPath());
    ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM Katalog;"), SQLITE_OK);
    start = ui.clock;
    releaseAfterWaits(reader, 2);
    EXPECT_EQ(CommitTrans(conn, LogMode::Write), DB_OK);
    EXPECT_EQ(waits(), 2);
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(other.count("SELECT count(*) FROM VxodForm WHERE idReg = 2"), 0);

    ASSERT_EQ(BeginTrans(conn, LogMode::Write), DB_OK);
    EXEC_SQL(QStringLiteral("DELETE FROM Katalog"), &conn, LogMode::Write);
    EXPECT_EQ(RollbackTrans(conn, LogMode::Write), DB_OK);
    EXPECT_EQ(other.count("SELECT count(*) FROM Katalog"), 2);
}

// ------------------------------------------------------------------ other errors

TEST_F(DatabaseTest, DuplicateKeysAreReportedAsSuch) {
    ASSERT_TRUE(EnsureSharedConnection());
    const QString sql = QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (2, 1, '1')");
    EXPECT_EQ(EXEC_SQL(sql, &SharedConnection(), LogMode::Write), DB_DUPLICATE_KEY);
    EXPECT_EQ(LastDbResult(), DB_DUPLICATE_KEY);
    EXPECT_EQ(LastError().number, db::kSqliteConstraintPrimaryKey);
    EXPECT_TRUE(ui.messages.empty());  // mode 1 shows nothing

    RsHandle rs;
    ASSERT_EQ(RS_Open(rs, QStringLiteral("SELECT * FROM Katalog WHERE idReg = 0"), SharedConnection(), 2,
                      db::adLockOptimistic, LogMode::Write),
              DB_OK);
    rs->AddNew();
    rs->setValue(QStringLiteral("idReg"), 1);
    rs->setValue(QStringLiteral("Name"), QStringLiteral("Дубль"));
    EXPECT_EQ(RS_Update(*rs, LogMode::Write), DB_DUPLICATE_KEY);

    const QString log = dir.readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("\t[EXEC_SQL]\tError:1555\tSrc:SQLite\tDiscription:")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t[EXEC_SQL.Quary]         ") + sql + QStringLiteral("\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t[RS_Update]\tError:1555")));
    EXPECT_TRUE(log.contains(QStringLiteral("\t\t\tTbl{idReg{1}idVidReg{_Null_}idSostReg{_Null_}Name{Дубль}NoErr{_Null_}Work{_Null_}VidRegText{_Null_}DtStart{_Null_}DtZap{_Null_}}\r\n")));
}

TEST_F(DatabaseTest, OtherErrorsReturnTheSqliteCodeAndLogTheStatement) {
    ASSERT_TRUE(EnsureSharedConnection());
    const QString bad = QStringLiteral("UPDATE NoSuchTable SET a = 1");
    EXPECT_EQ(EXEC_SQL(bad, &SharedConnection(), LogMode::Write), 1);
    EXPECT_EQ(LastDbResult(), 1);
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("\r\n\t\t\t") + bad + QStringLiteral("\r\n")));

    RsHandle rs;
    const QString q = QStringLiteral("SELECT nothing FROM Katalog");
    EXPECT_EQ(RS_Open(rs, q, SharedConnection(), 0, 1, LogMode::WriteAndShow), 1);
    ASSERT_EQ(ui.messages.size(), 1u);  // mode 2: the error report is shown, the tag whole
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("[RS_Open]\tError:1\tSrc:SQLite\tDiscription:")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("\t\t\t[RS_Open Q]") + q + QStringLiteral("\r\n")));

    // Mode 0: the same failure, nothing written or shown.
    ui.messages.clear();
    const QString before = dir.readLog();
    EXPECT_EQ(EXEC_SQL(bad, &SharedConnection(), LogMode::None), 1);
    EXPECT_EQ(dir.readLog(), before);
    EXPECT_TRUE(ui.messages.empty());
    // The next call starts from success again.
    EXPECT_EQ(EXEC_SQL(QStringLiteral("UPDATE Katalog SET Name = Name"), &SharedConnection(), LogMode::None), DB_OK);
    EXPECT_EQ(LastDbResult(), DB_OK);
}

// ------------------------------------------------------------------ opening

TEST_F(DatabaseTest, AMissingOrForeignDatabaseIsReportedAndNeverCreated) {
    struct Case { const char* name; QByteArray content; long number; };
    const Case cases[] = {{"missing.db", {}, 14}, {"foreign.db", QByteArray(2048, 'z'), 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QString::fromLatin1(c.name));
        if (!c.content.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        ProgramSettings().BaseName = QString::fromLatin1(c.name);
        ui.messages.clear();
        RsHandle rs;
        EXPECT_FALSE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog")));
        EXPECT_EQ(rs, nullptr);
        EXPECT_FALSE(SharedConnected());
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Ошибка !"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Сбой при создании соединения  ") + path);
        EXPECT_EQ(ui.messages[1].title, QStringLiteral("Подробнее об ошибке : "));
        EXPECT_TRUE(ui.messages[1].text.startsWith(QStringLiteral(" Ошибка # %1 сгенерирована SQLite\r").arg(c.number)))
            << ui.messages[1].text.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), c.content.size());
        EXPECT_EQ(QFile::exists(path), !c.content.isEmpty());
        // EXEC_SQL without a connection of the caller's reports the missing connection.
        EXPECT_EQ(EXEC_SQL(QStringLiteral("DELETE FROM Katalog"), nullptr, LogMode::Write), DB_NO_CONNECTION);
        EXPECT_TRUE(dir.readLog().contains(
            QStringLiteral("\t[EXEC_SQL]   Error: Empty path and connection (DELETE FROM Katalog)\r\n")));
    }
    // With the file in place, the next query connects.
    ProgramSettings().BaseName = QStringLiteral("ULMbase.db");
    RsHandle rs;
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog")));
    EXPECT_TRUE(SharedConnected());
}

// A file that is not the program's database (an empty file, a database without the
// program's tables or columns) is refused when it is opened: the boxes of a failed
// connection, once, in Russian, naming the file and what it lacks; the file stays as
// it was, and the next query tries again.
TEST_F(DatabaseTest, AFileThatIsNotTheProgramsDatabaseIsRefusedWhenOpened) {
    const int more = static_cast<int>(ProgramTables().size()) - 10;
    ASSERT_GT(more, 20);
    struct Case {
        const char* name;
        const char* change;  // applied to a copy of the program's database; nullptr: an empty file
        QString missing;
    };
    const Case cases[] = {
        {"empty.db", nullptr,
         QStringLiteral("таблиц Katalog, GSob, VxodUL, VxodFl, VxodFil, VxodGDok, VxodOKVED, VxodName, VxodSved, "
                        "VxodCapit и ещё %1").arg(more)},
        {"nokatalog.db", "DROP TABLE Katalog", QStringLiteral("таблицы Katalog")},
        {"noname.db", "ALTER TABLE Katalog DROP COLUMN Name", QStringLiteral("поля Katalog.Name")},
        {"twocolumns.db", "ALTER TABLE Katalog DROP COLUMN Name; ALTER TABLE GSob DROP COLUMN NameP; DROP TABLE SpVidReg",
         QStringLiteral("таблицы SpVidReg и полей Katalog.Name, GSob.NameP")},
    };
    const QString program = dir.dbPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QString::fromLatin1(c.name));
        if (c.change) {
            ASSERT_TRUE(QFile::copy(program, path));
            OtherProgram other(path);
            ASSERT_EQ(other.exec(c.change), SQLITE_OK);
        } else {
            writeBytes(path, {});
        }
        const QByteArray before = readBytes(path);
        ProgramSettings().BaseName = QString::fromLatin1(c.name);
        const QString reason =
            QStringLiteral("Файл ") + path + QStringLiteral(" не является базой данных программы: в нём нет ") +
            c.missing + QLatin1Char('.');
        const std::vector<QString> refused{QStringLiteral("Сбой при создании соединения  ") + path,
                                           QStringLiteral(" Ошибка # 26 сгенерирована ТОЛВА\r") + reason};
        for (int attempt = 0; attempt < 2; ++attempt) {  // the next query tries again
            ui.messages.clear();
            RsHandle rs;
            EXPECT_FALSE(OpenRs(rs, QStringLiteral("SELECT * FROM SpVidReg")));
            EXPECT_EQ(rs, nullptr);
            EXPECT_FALSE(SharedConnected());
            EXPECT_EQ(ui.texts(), refused);
            ASSERT_EQ(ui.messages.size(), 2u);
            EXPECT_EQ(ui.messages[1].title, QStringLiteral("Подробнее об ошибке : "));
        }
        EXPECT_TRUE(dir.readLog().contains(QStringLiteral("\t[OpenConnection]\tError:26\tSrc:ТОЛВА\tDiscription:") +
                                           reason + QStringLiteral("\r\n")));
        // A window's grid is refused the same way, without boxes of its own here.
        try {
            OpenSharedSilently(ProgramSettings().BaseName);
            ADD_FAILURE() << "opened";
        } catch (const VbError& e) {
            EXPECT_EQ(e.description, reason);
        }
        EXPECT_FALSE(SharedConnected());
        EXPECT_EQ(readBytes(path), before) << "the file is left as it was";
    }
    ProgramSettings().BaseName = QStringLiteral("ULMbase.db");
    ui.messages.clear();
    RsHandle rs;
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog")));
    EXPECT_TRUE(ui.messages.empty());
}

// The schema the file is checked against is the one the database is built from.
TEST(ProgramSchema, IsTheSchemaTheDatabaseIsBuiltFrom) {
    QFile f(QStringLiteral(TOLVA_SOURCE_DIR "/db/schema.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString schema = QString::fromUtf8(f.readAll());
    EXPECT_EQ(static_cast<qsizetype>(ProgramTables().size()), schema.count(QStringLiteral("CREATE TABLE ")));
    auto columns = [](const QString& table) {
        for (const SchemaTable& t : ProgramTables())
            if (t.name == table) return t.columns;
        return QStringList();
    };
    EXPECT_EQ(columns(QStringLiteral("Katalog")),
              (QStringList{"idReg", "idVidReg", "idSostReg", "Name", "NoErr", "Work", "VidRegText", "DtStart", "DtZap"}));
    for (const char* t : {"SpVidReg", "SpOPF", "OKSM", "SP_OKVED", "st", "GosReg", "UL_FIL", "VxodForm"})
        EXPECT_FALSE(columns(QString::fromLatin1(t)).isEmpty()) << t;
}

// A failed statement's box says it in Russian; the log keeps SQLite's own text beside it.
TEST_F(DatabaseTest, AFailedStatementIsShownInRussianAndLoggedWithSqlitesText) {
    ASSERT_TRUE(EnsureSharedConnection());
    struct Case {
        const char* sql;
        const char* shown;
        const char* sqlite;
    };
    const Case cases[] = {
        {"SELECT * FROM Nowhere", "Ошибка в запросе к базе данных: нет таблицы Nowhere", "no such table: Nowhere"},
        {"SELECT Nope FROM Katalog", "Ошибка в запросе к базе данных: нет поля Nope", "no such column: Nope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        ui.messages.clear();
        RsHandle rs;
        EXPECT_FALSE(OpenRs(rs, QString::fromUtf8(c.sql)));
        const QString report = QStringLiteral("[RS_Open]\tError:1\tSrc:SQLite\tDiscription:") + QString::fromUtf8(c.shown);
        EXPECT_EQ(ui.texts(), std::vector<QString>{report});
        EXPECT_TRUE(dir.readLog().contains(QLatin1Char('\t') + report + QStringLiteral(" (") +
                                           QString::fromUtf8(c.sqlite) + QStringLiteral(")\r\n")))
            << dir.readLog().toStdString();
    }
}

TEST_F(DatabaseTest, OpeningWaitsForAFileHeldElsewhere) {
    OtherProgram other(dir.dbPath());
    other.holdExclusiveLock();
    releaseAfterWaits(other, 5);
    RsHandle rs;
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog")));
    EXPECT_EQ(waits(), 5);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatabaseTest, OpeningGivesUpAfterAHundredAndOneWaits) {
    OtherProgram other(dir.dbPath());
    other.holdExclusiveLock();
    RsHandle rs;
    EXPECT_FALSE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog")));
    EXPECT_EQ(waits(), 101);
    const QString failed = QStringLiteral("Сбой при создании соединения  ") + dir.dbPath();
    EXPECT_EQ(boxes(failed), 2);  // the first failure and its one retry
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("Подробнее об ошибке : "));
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral(" Ошибка # 5 сгенерирована SQLite\r")));
    EXPECT_FALSE(SharedConnected());
}

// ------------------------------------------------------------------ helpers

TEST_F(DatabaseTest, SharedConnectionLifecycle) {
    EXPECT_FALSE(SharedConnected());
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog ORDER BY idReg")));
    EXPECT_TRUE(SharedConnected());
    EXPECT_EQ(rs->ActiveConnection(), &SharedConnection());
    // An open record set is refused and left as it is.
    rs->MoveNext();
    EXPECT_FALSE(OpenRs(rs, QStringLiteral("SELECT * FROM VxodForm")));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->value(QStringLiteral("idReg")), QVariant(qlonglong(2)));
    EXPECT_FALSE(IsEmptyRs(rs));
    rs->MoveNext();
    EXPECT_TRUE(IsEmptyRs(rs));
    EXPECT_EQ(rs, nullptr);
    EXPECT_TRUE(IsEmptyRs(rs));

    CloseConnection(ConnectionKind::Shared);
    EXPECT_FALSE(SharedConnected());
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT count(*) FROM Katalog")));
    EXPECT_TRUE(SharedConnected());
    CloseRs(rs);
    EXPECT_EQ(rs, nullptr);
    CloseRs(rs);
}

TEST_F(DatabaseTest, OpenByIdRegReadsTheCurrentDocumentsRows) {
    CurrentDocument().idReg = 2;
    RsHandle rs;
    ASSERT_TRUE(OpenByIdReg(rs, QStringLiteral("VxodForm")));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->LockType(), db::adLockReadOnly);
}

TEST_F(DatabaseTest, ExecSqlWithoutAConnectionUsesOneOfItsOwn) {
    const int connections = QSqlDatabase::connectionNames().size();
    EXPECT_EQ(EXEC_SQL(QStringLiteral("DELETE FROM VxodForm WHERE idReg = ?"), nullptr, LogMode::Write, {1}), DB_OK);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    EXPECT_FALSE(SharedConnected());
    OtherProgram other(dir.dbPath());
    EXPECT_EQ(other.count("SELECT count(*) FROM VxodForm"), 2);
}

TEST(DatabaseHelpers, DateLiterals) {
    EXPECT_EQ(SQL_Date(QDate(2004, 3, 5)), QStringLiteral("#3/5/2004#"));
    EXPECT_EQ(SQL_Date(QDate(2004, 12, 1)), QStringLiteral("#12/1/2004#"));
    struct Case { const char* text; const char* literal; QVariant param; };
    const Case cases[] = {
        {"01.12.2004", "#12/1/2004#", QStringLiteral("2004-12-01")},
        {" 5.3.2004 ", "#3/5/2004#", QStringLiteral("2004-03-05")},
        {"", "NULL", QVariant()},
        {"31.02.2004", "NULL", QVariant()},
        {"не дата", "NULL", QVariant()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SqlDateOrNull(QString::fromUtf8(c.text)), QString::fromLatin1(c.literal)) << c.text;
        EXPECT_EQ(DateParam(QString::fromUtf8(c.text)), c.param) << c.text;
    }
}

TEST(DatabaseHelpers, PathJoinAndFileExists) {
    EXPECT_EQ(PathJoin(QStringLiteral("/data"), QStringLiteral("ULMbase.db")), QStringLiteral("/data/ULMbase.db"));
    EXPECT_EQ(PathJoin(QStringLiteral("/data/"), QStringLiteral("ULMbase.db")), QStringLiteral("/data/ULMbase.db"));
    EXPECT_EQ(PathJoin(QString(), QStringLiteral("a.db")), QStringLiteral("/a.db"));

    QTemporaryDir tmp;
    QDir d(tmp.path());
    d.mkdir(QStringLiteral("empty"));
    d.mkdir(QStringLiteral("hiddenonly"));
    d.mkdir(QStringLiteral("full"));
    for (const char* f : {"hiddenonly/.secret", "full/a.docx", "plain.txt", ".hidden"}) {
        QFile file(d.filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case { const char* path; bool exists; };
    const Case cases[] = {
        {"plain.txt", true}, {".hidden", false}, {"none.txt", false}, {"full", false},
        {"full/", true},     {"empty/", false},  {"hiddenonly/", false}, {"full/*.docx", true},
        {"full/*.pdf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(d.filePath(QString::fromLatin1(c.path))), c.exists) << c.path;
}

}  // namespace
