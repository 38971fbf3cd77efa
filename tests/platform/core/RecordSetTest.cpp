// The record-set layer over SQLite: opening files, column kinds from the declared
// schema, value conversion, add/update/batch/delete, and the Russian collation.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/RecordSet.h"

using namespace tolva;

using namespace db;

namespace {

// Builds the file through SQLite's own C interface, so the test data does not depend on the layer
// under test. sqlite3_open creates a missing file but opens an existing one as it is, so a second
// call on the same path runs its script on top of what is there; the delete loop and the collation
// test use it that way. ASSERT_EQ needs a function returning void, and a failure leaves this
// helper but not the test that called it.
void makeDb(const QString& path, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    // The message was allocated by SQLite and has to go back through sqlite3_free, which accepts
    // the null left by a script that succeeded.
    sqlite3_free(err);
    sqlite3_close(h);
}

// Row 1 has a value in every column, while rows 2 and 3 give just a key and a name, so their
// idSostReg comes from the default 100201 and the other columns are NULL. Tests count on the ten
// columns in this order, for example DtStart at index 3. SQLite does not enforce the 12 in
// VARCHAR(12), so a refusal of longer text has to come from the layer. Sp starts empty and has two
// ways to collide: its primary key and its UNIQUE name.
const char* kSchema = R"(
CREATE TABLE Katalog (idReg INTEGER PRIMARY KEY, Name VARCHAR(12), idSostReg INTEGER DEFAULT 100201,
  DtStart DATE, DtZap DATETIME, NoErr BOOLEAN, Summa REAL, Num SMALLINT, Dolya NUMERIC, Prim TEXT);
CREATE TABLE Sp (Kod INTEGER PRIMARY KEY, Name VARCHAR(50) UNIQUE);
INSERT INTO Katalog VALUES (1, 'Первый', 100201, '2004-03-05', '2004-03-05 09:07:02', 1, 12.5, 3, 0.25, 'memo');
INSERT INTO Katalog (idReg, Name) VALUES (2, 'Второй');
INSERT INTO Katalog (idReg, Name) VALUES (3, 'Третий');
)";

// Every test gets a fresh database in a directory of its own, with conn already open on it. Tests
// that need a second party open further connections on the same path, so what they see is what has
// really reached the file.
class RecordSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("t.db"));
        // The file has to exist before conn opens it: Connection::open reports a missing file as
        // an error and does not create one.
        makeDb(path, kSchema);
        conn.open(path);
    }
    // What the file holds, read on a connection of its own.
    QVariant scalar(const QString& sql) {
        // A new connection sees committed data, not changes still pending in a record set or in a
        // transaction on conn. That is what lets the tests tell "held in memory" from "written". A
        // query with no rows gives an invalid QVariant.
        Connection other;
        other.open(path);
        Recordset rs;
        rs.Open(sql, other);
        return rs.atEOF() ? QVariant() : rs.field(0).Value();
    }
    // Declared before conn and so destroyed after it: the connection is gone before QTemporaryDir
    // removes the directory with the database.
    QTemporaryDir dir;
    QString path;
    Connection conn;
};

TEST(RecordSetTypes, DeclaredTypesGiveKindsAndSizes) {
    struct Case { const char* decl; int type; int size; };
    // Letter case and blanks inside the brackets make no difference. The bracketed number becomes
    // the size for VARCHAR, as in "varchar( 250 )" giving 250, but is ignored for NUMERIC, where
    // (10,2) still gives 19. A column declared without a type counts as text of 255.
    const Case cases[] = {
        {"INTEGER", adInteger, 4},          {"integer", adInteger, 4},
        {"SMALLINT", adSmallInt, 2},        {"REAL", adDouble, 8},
        {"BIGINT", adBigInt, 8},
        {"NUMERIC", adNumeric, 19},         {"NUMERIC(10,2)", adNumeric, 19},
        {"VARCHAR(12)", adVarWChar, 12},    {"varchar( 250 )", adVarWChar, 250},
        {"TEXT", adLongVarWChar, kMemoSize}, {"DATE", adDate, 8},
        {"DATETIME", adDBTimeStamp, 16},    {"BOOLEAN", adBoolean, 2},
        {"", adVarWChar, 255},
    };
    for (const auto& c : cases) {
        TypeInfo t = typeFromDeclared(QString::fromLatin1(c.decl));
        EXPECT_EQ(t.type, c.type) << c.decl;
        EXPECT_EQ(t.definedSize, c.size) << c.decl;
    }
}

TEST(RecordSetTypes, ValueTextUsesRussianFormats) {
    // An invalid QVariant, which stands for Null, is shown as empty text.
    EXPECT_EQ(valueText(QVariant()), QString());
    EXPECT_EQ(valueText(QDate(2004, 3, 5)), QStringLiteral("05.03.2004"));
    // The hour is written without a leading zero, while minutes and seconds keep theirs: 9:07:02.
    EXPECT_EQ(valueText(QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))), QStringLiteral("05.03.2004 9:07:02"));
    EXPECT_EQ(valueText(12.5), QStringLiteral("12,5"));
    // A double with a whole value shows no decimal part, so 3.0 and the integer 3 look alike.
    EXPECT_EQ(valueText(3.0), QStringLiteral("3"));
    EXPECT_EQ(valueText(true), QStringLiteral("True"));
    EXPECT_EQ(valueText(false), QStringLiteral("False"));
    EXPECT_EQ(valueText(qlonglong(-7)), QStringLiteral("-7"));
}

TEST(RecordSetTypes, ErrorClasses) {
    // SQLite's extended codes keep the primary code in the low byte: 261 = 256 + 5 and 517 = 2 *
    // 256 + 5 are forms of SQLITE_BUSY (5), and 262 = 256 + 6 is a form of SQLITE_LOCKED (6). A
    // test for 5 and 6 alone would miss them.
    for (long n : {5L, 6L, 261L, 517L, 262L}) EXPECT_TRUE(isLockError(n)) << n;
    for (long n : {0L, 1L, 19L, 1555L, 2067L}) EXPECT_FALSE(isLockError(n)) << n;
    // 1555, 2067 and 1299 all have 19, SQLITE_CONSTRAINT, in the low byte (1555 = 6 * 256 + 19),
    // so unlike the lock test this one cannot go by the low byte and must compare the whole
    // extended code.
    EXPECT_TRUE(isDuplicateKeyError(1555));
    EXPECT_TRUE(isDuplicateKeyError(2067));
    EXPECT_FALSE(isDuplicateKeyError(19));    // a constraint, but not a key
    EXPECT_FALSE(isDuplicateKeyError(1299));  // NOT NULL
}

TEST_F(RecordSetTest, FieldsCarryTheDeclaredKindsAndTypedValues) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog ORDER BY idReg"), conn);
    // Fatal on a mismatch, because the loop below indexes ten fields without asking again.
    ASSERT_EQ(rs.fieldCount(), 10);
    struct Expect { const char* name; int type; int size; QVariant value; };
    const Expect ex[] = {
        {"idReg", adInteger, 4, qlonglong(1)},
        {"Name", adVarWChar, 12, QStringLiteral("Первый")},
        {"idSostReg", adInteger, 4, qlonglong(100201)},
        {"DtStart", adDate, 8, QDate(2004, 3, 5)},
        {"DtZap", adDBTimeStamp, 16, QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))},
        {"NoErr", adBoolean, 2, true},
        {"Summa", adDouble, 8, 12.5},
        {"Num", adSmallInt, 2, qlonglong(3)},
        {"Dolya", adNumeric, 19, 0.25},
        {"Prim", adLongVarWChar, kMemoSize, QStringLiteral("memo")},
    };
    for (int i = 0; i < 10; ++i) {
        Field& f = rs.field(i);
        EXPECT_EQ(f.Name(), QString::fromLatin1(ex[i].name));
        EXPECT_EQ(f.Type(), ex[i].type) << ex[i].name;
        EXPECT_EQ(f.DefinedSize(), ex[i].size) << ex[i].name;
        // The type is compared apart from the value because QVariant equality converts between
        // number types: a double 1.0 would equal qlonglong(1) and hide a field of the wrong kind.
        EXPECT_EQ(f.Value().metaType(), ex[i].value.metaType()) << ex[i].name;
        EXPECT_EQ(f.Value(), ex[i].value) << ex[i].name;
    }
    // Names compare without regard to case; a missing one is the collection's error.
    EXPECT_EQ(rs.field(QStringLiteral("IDREG")).Value(), QVariant(qlonglong(1)));
    // Caught by hand and not with EXPECT_THROW, since the error number matters too; ADD_FAILURE
    // keeps the test from passing when nothing is thrown.
    try {
        rs.field(QStringLiteral("NoSuch"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, vberr::kNoSuchField);
    }
    // Record 2 was inserted without a DtStart, so the same field object now has to report Null,
    // and its text is empty.
    rs.MoveNext();
    EXPECT_TRUE(rs.field(QStringLiteral("DtStart")).isNull());
    EXPECT_EQ(rs.field(QStringLiteral("DtStart")).text(), QString());
}

TEST_F(RecordSetTest, ComputedColumnsTakeTheirKindFromTheValue) {
    Recordset rs;
    // None of these columns has a declared type for the layer to read, so the kind follows from
    // the value found: the count 3 is an integer, the maximum 12.5 a double, the joined text a
    // VARCHAR kind. The aggregates fold the three rows into one.
    rs.Open(QStringLiteral("SELECT count(*) AS n, max(Summa) AS m, Name || '!' AS t FROM Katalog"), conn);
    EXPECT_EQ(rs.field(QStringLiteral("n")).Type(), adInteger);
    EXPECT_EQ(rs.field(QStringLiteral("n")).Value(), QVariant(qlonglong(3)));
    EXPECT_EQ(rs.field(QStringLiteral("m")).Type(), adDouble);
    EXPECT_EQ(rs.field(QStringLiteral("t")).Type(), adVarWChar);
}

TEST_F(RecordSetTest, NavigationAndPositions) {
    Recordset rs;
    // The bound 1 leaves records 2 and 3. The cursor type adOpenForwardOnly does not by itself
    // limit movement: the calls below go back freely. It takes ReadMode::Forward, used in the last
    // test, to forbid that.
    rs.Open(QStringLiteral("SELECT idReg FROM Katalog WHERE idReg > ? ORDER BY idReg"), conn,
            adOpenForwardOnly, adLockReadOnly, {1});
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.atBOF());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.field(0).Value(), QVariant(qlonglong(3)));
    rs.MoveNext();
    EXPECT_TRUE(rs.atEOF());
    // Positions count from 1, and 0 means there is no current record. Being past the end is a
    // legal state, but moving further or reading a value from there throws.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_THROW(rs.MoveNext(), VbError);
    EXPECT_THROW(rs.field(0).Value(), VbError);
    // Setting a position brings the record set back from past the end; the first position is idReg
    // 2, the lowest that passed the filter.
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.field(0).Value(), QVariant(qlonglong(2)));
    // The start mirrors the end: one step before the first record is allowed and sets atBOF, a
    // second step throws, and MoveLast still finds its way from there.
    rs.MovePrevious();
    EXPECT_TRUE(rs.atBOF());
    EXPECT_THROW(rs.MovePrevious(), VbError);
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 2);

    Recordset empty;
    empty.Open(QStringLiteral("SELECT * FROM Katalog WHERE idReg = 99"), conn);
    // With no records both end flags are true at once, so a loop on atEOF does not run at all.
    EXPECT_TRUE(empty.atEOF());
    EXPECT_TRUE(empty.atBOF());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.fieldCount(), 10);  // the columns are known without rows

    rs.Close();
    EXPECT_EQ(rs.State(), 0);
    // After Close even the end test throws, so a closed record set cannot be mistaken for an empty
    // one.
    EXPECT_THROW(rs.atEOF(), VbError);
}

TEST_F(RecordSetTest, NoStatementStaysOpenAfterOpen) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog"), conn);
    // A reader would block a writer's commit on another connection; all rows are
    // fetched, so the other connection can write and commit at once.
    Connection other;
    other.open(path);
    other.beginTrans();
    other.execute(QStringLiteral("DELETE FROM Katalog"));
    EXPECT_NO_THROW(other.commitTrans());
    // The three rows live in the record set's memory, so they are still counted although the file
    // no longer has any.
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(RecordSetTest, AddNewInsertsOnlyTheSetColumnsSoDefaultsApply) {
    Recordset rs;
    // No row has idReg 0, so this opens a record set that knows the table's columns but has no
    // records, ready for AddNew.
    rs.Open(QStringLiteral("SELECT * FROM Katalog WHERE idReg = 0"), conn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    // Before Update the new record does not know the table's default; the column is Null until the
    // row has been inserted and read back.
    EXPECT_TRUE(rs.field(QStringLiteral("idSostReg")).isNull());
    rs.setValue(QStringLiteral("idReg"), 10);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("Новый"));
    rs.setValue(QStringLiteral("DtStart"), QStringLiteral("01.12.2004"));
    rs.setValue(QStringLiteral("NoErr"), QStringLiteral("False"));
    rs.Update();
    // The row is read back: the default shows, and the values are in their kinds.
    EXPECT_EQ(rs.value(QStringLiteral("idSostReg")), QVariant(qlonglong(100201)));
    EXPECT_EQ(rs.value(QStringLiteral("DtStart")), QVariant(QDate(2004, 12, 1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT idSostReg FROM Katalog WHERE idReg = 10")), QVariant(qlonglong(100201)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DtStart FROM Katalog WHERE idReg = 10")).toString(), QStringLiteral("2004-12-01"));
    // The SQL typeof shows how the value is really stored: the text "False" became the integer 0.
    // Had it been kept as text, the result would be "textFalse".
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(NoErr) || NoErr FROM Katalog WHERE idReg = 10")).toString(),
              QStringLiteral("integer0"));

    // A second record, then an edit of the first one on the same record set.
    rs.AddNew();
    rs.setValue(QStringLiteral("idReg"), 11);
    rs.Update();
    // Added records stay in the set although neither 10 nor 11 satisfies its WHERE idReg = 0.
    EXPECT_EQ(rs.RecordCount(), 2);
    // After the second insert record 11 is current, so the edit needs this move to reach record
    // 10.
    rs.MoveFirst();
    rs.setValue(QStringLiteral("Summa"), QStringLiteral("1,5"));
    rs.Update();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Summa FROM Katalog WHERE idReg = 10")).toDouble(), 1.5);
}

TEST_F(RecordSetTest, UpdateWritesOnlyTheChangedColumns) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog WHERE idReg = 1"), conn, adOpenDynamic, adLockOptimistic);
    // Another connection changes a column this record set does not touch.
    Connection other;
    other.open(path);
    // Runs after rs has fetched the row, so rs still holds the old Prim, 'memo'. An Update that
    // wrote every column would put 'memo' back and lose the other connection's change.
    other.execute(QStringLiteral("UPDATE Katalog SET Prim = 'чужое' WHERE idReg = 1"));
    rs.setValue(QStringLiteral("Name"), QStringLiteral("Изменено"));
    rs.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 1")).toString(), QStringLiteral("Изменено"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Prim FROM Katalog WHERE idReg = 1")).toString(), QStringLiteral("чужое"));
    // Setting Null stores NULL.
    rs.setValue(QStringLiteral("Summa"), QVariant());
    rs.Update();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Summa IS NULL FROM Katalog WHERE idReg = 1")).toBool());
}

TEST_F(RecordSetTest, SetValueConvertsAsTheProviderDid) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog WHERE idReg = 1"), conn, adOpenDynamic, adLockOptimistic);
    struct Ok { const char* field; QVariant in; QVariant out; };
    // The field's kind decides the result, not the type passed in: a date column drops the time of
    // a QDateTime, 12.0 becomes the integer 12, 4 becomes 4.0, and any of 0, -1, "True" and
    // "False" will do for a boolean. The integer entries include the exact limits of a 4-byte and
    // the lower limit of a 2-byte column.
    const Ok ok[] = {
        {"NoErr", QStringLiteral("True"), true},
        {"NoErr", QStringLiteral("False"), false},
        {"NoErr", 0, false},
        {"NoErr", -1, true},
        {"DtStart", QStringLiteral("05.03.2004"), QDate(2004, 3, 5)},
        {"DtStart", QStringLiteral("2004-03-05"), QDate(2004, 3, 5)},
        {"DtStart", QDateTime(QDate(2004, 3, 5), QTime(10, 0)), QDate(2004, 3, 5)},
        {"DtZap", QStringLiteral("05.03.2004 9:07:02"), QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))},
        {"idSostReg", QStringLiteral("100202"), qlonglong(100202)},
        {"idSostReg", 12.0, qlonglong(12)},
        {"Summa", QStringLiteral("2,75"), 2.75},
        {"Summa", 4, 4.0},
        {"idSostReg", QStringLiteral("2147483647"), qlonglong(2147483647)},
        {"idSostReg", qlonglong(-2147483648LL), qlonglong(-2147483648LL)},
        {"Num", -32768, qlonglong(-32768)},
        {"Name", 123, QStringLiteral("123")},
        {"Name", QStringLiteral("ровно12симв"), QStringLiteral("ровно12симв")},
        {"Name", QString(), QString()},  // an empty text stays an empty text, not Null
    };
    for (const auto& c : ok) {
        // Update is not called in this loop: the value read back is the pending one, so the
        // conversion has to happen in setValue and not on writing.
        rs.setValue(QString::fromLatin1(c.field), c.in);
        QVariant v = rs.value(QString::fromLatin1(c.field));
        EXPECT_EQ(v.metaType(), c.out.metaType()) << c.field << " " << c.in.toString().toStdString();
        EXPECT_EQ(v, c.out) << c.field << " " << c.in.toString().toStdString();
    }
    // Relies on the last entry of the table above, which left an empty QString in Name.
    EXPECT_FALSE(rs.field(QStringLiteral("Name")).isNull());

    struct Bad { const char* field; QVariant in; long number; };
    // Two kinds of refusal are told apart. Text that does not parse is a type mismatch, including
    // an empty text for a number, which becomes neither 0 nor Null, and 31.02.2004, well formed
    // but no real day. A number that parses but does not fit gives 6: -2147483649 and 32768 miss
    // by one, and 2147483647.6 is over the limit although cutting off its fraction would fit.
    const Bad bad[] = {
        {"idSostReg", QStringLiteral("abc"), vberr::kTypeMismatch},
        {"idSostReg", QString(), vberr::kTypeMismatch},
        {"DtStart", QStringLiteral("31.02.2004"), vberr::kTypeMismatch},
        {"DtStart", QStringLiteral("завтра"), vberr::kTypeMismatch},
        {"NoErr", QStringLiteral("может быть"), vberr::kTypeMismatch},
        {"Name", QStringLiteral("тринадцать_13"), 3721},  // 13 characters in VARCHAR(12)
        // Whole numbers outside their column's range overflow.
        {"idSostReg", QStringLiteral("3000000000"), 6},
        {"idSostReg", qlonglong(-2147483649LL), 6},
        {"idSostReg", 2147483647.6, 6},
        {"Num", 32768, 6},
    };
    for (const auto& c : bad) {
        try {
            rs.setValue(QString::fromLatin1(c.field), c.in);
            ADD_FAILURE() << "accepted " << c.field << " " << c.in.toString().toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.number) << c.field;
            EXPECT_FALSE(e.description.isEmpty());
        }
    }
}

TEST_F(RecordSetTest, ReadOnlyAndJoinedRecordSetsRefuseChanges) {
    // Each of the three is refused for a different reason: ro takes the default lock, joined draws
    // on two tables, and cols asks for a change lock but names its columns where the editable sets
    // of these tests use SELECT *.
    Recordset ro;
    ro.Open(QStringLiteral("SELECT * FROM Katalog"), conn);
    Recordset joined;
    joined.Open(QStringLiteral("SELECT * FROM Katalog, Sp"), conn, adOpenDynamic, adLockOptimistic);
    Recordset cols;
    cols.Open(QStringLiteral("SELECT idReg, Name FROM Katalog"), conn, adOpenDynamic, adLockOptimistic);
    // joined is not in this loop because Sp is empty, so the join has no rows and thus no current
    // record whose value could be set; AddNew below covers it.
    for (Recordset* rs : {&ro, &cols}) {
        try {
            rs->setValue(QStringLiteral("Name"), QStringLiteral("x"));
            ADD_FAILURE() << "accepted a change";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, vberr::kReadOnly);
        }
    }
    EXPECT_THROW(ro.AddNew(), VbError);
    EXPECT_THROW(joined.AddNew(), VbError);
    EXPECT_THROW(ro.Delete(), VbError);
}

TEST_F(RecordSetTest, KeyViolationsCarrySqliteCodesAndTheRecordStaysPending) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Sp"), conn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    rs.setValue(QStringLiteral("Kod"), 1);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("А"));
    rs.Update();
    struct Case { int kod; const char* name; long number; };
    // The first case repeats key 1 under a new name and hits the primary key; the second has a
    // free key but repeats the name "А" and hits the UNIQUE column. SQLite reports these with
    // different extended codes, and both have to reach the caller unchanged.
    const Case cases[] = {{1, "Б", kSqliteConstraintPrimaryKey}, {2, "А", kSqliteConstraintUnique}};
    for (const auto& c : cases) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Kod"), c.kod);
        rs.setValue(QStringLiteral("Name"), QString::fromUtf8(c.name));
        try {
            rs.Update();
            ADD_FAILURE() << "duplicate accepted";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source, QStringLiteral("SQLite"));
            // Russian for the boxes, SQLite's own text for the log.
            EXPECT_TRUE(e.description.startsWith(QStringLiteral("Повторяющееся значение"))) << e.description.toStdString();
            EXPECT_TRUE(e.detail.contains(QStringLiteral("constraint"))) << e.detail.toStdString();
        }
        // The failed record is still the current one and can be corrected.
        rs.setValue(QStringLiteral("Kod"), c.kod + 10);
        rs.setValue(QStringLiteral("Name"), QStringLiteral("новое %1").arg(c.kod));
        // Succeeds without another AddNew, since the refused record is still pending. The
        // corrected keys are 11 and 12, which with the first record makes the three rows counted
        // below.
        rs.Update();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sp")), QVariant(qlonglong(3)));
}

TEST_F(RecordSetTest, BatchWritesNothingUntilUpdateBatchThenEverything) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog ORDER BY idReg"), conn, adOpenDynamic, adLockBatchOptimistic);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("пакет 1"));
    rs.MoveNext();
    // In batch mode the deletion is just noted. The record leaves the count at once, and the next
    // MoveNext goes on to record 3.
    rs.Delete();
    rs.MoveNext();
    rs.setValue(QStringLiteral("Name"), QStringLiteral("пакет 3"));
    rs.AddNew();
    rs.setValue(QStringLiteral("idReg"), 20);
    // Three records less the deleted one plus the new one. The file also has three rows at this
    // point, but they are the original ones, as the next two checks show.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Katalog")), QVariant(qlonglong(3)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 1")).toString(), QStringLiteral("Первый"));

    rs.UpdateBatch();
    // Row 2 is gone and rows 1 and 3 are renamed. Joining a NULL name with || gives NULL, which
    // group_concat leaves out, so row 20 has to be checked by a query of its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(idReg || ':' || Name, ',') FROM "
                                    "(SELECT * FROM Katalog ORDER BY idReg)")).toString(),
              QStringLiteral("1:пакет 1,3:пакет 3"));  // row 20 has a NULL name
    EXPECT_EQ(scalar(QStringLiteral("SELECT idSostReg FROM Katalog WHERE idReg = 20")), QVariant(qlonglong(100201)));
    // The added record is still current after UpdateBatch and has been read back, so it now shows
    // the column's default.
    EXPECT_EQ(rs.value(QStringLiteral("idSostReg")), QVariant(qlonglong(100201)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Katalog WHERE idReg = 2")), QVariant(qlonglong(0)));
}

TEST_F(RecordSetTest, FailedBatchWritesNothingAndKeepsItsChanges) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog ORDER BY idReg"), conn, adOpenDynamic, adLockBatchOptimistic);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("пакет"));
    rs.AddNew();
    rs.setValue(QStringLiteral("idReg"), 3);  // a key that exists
    try {
        rs.UpdateBatch();
        ADD_FAILURE() << "duplicate accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, kSqliteConstraintPrimaryKey);
    }
    // The rename of record 1 was valid, yet it must not be in the file: the batch is written whole
    // or not at all, so the failing insert undoes it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 1")).toString(), QStringLiteral("Первый"));
    // Corrected, the same batch goes through whole.
    rs.setValue(QStringLiteral("idReg"), 30);
    rs.UpdateBatch();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 1")).toString(), QStringLiteral("пакет"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Katalog")), QVariant(qlonglong(4)));
}

TEST_F(RecordSetTest, DeleteInALoopRemovesEveryRecord) {
    for (int lock : {adLockOptimistic, adLockBatchOptimistic}) {
        SCOPED_TRACE(lock);
        // Refills the table for this round. The record set of the previous round ended with its
        // loop body, so it no longer has a part in the file.
        makeDb(path, "DELETE FROM Sp; INSERT INTO Sp VALUES (1,'a'),(2,'b'),(3,'c');");
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Sp"), conn, adOpenDynamic, lock);
        int n = 0;
        while (!rs.atEOF()) {
            // Delete stays on the deleted record, so reading it throws and MoveNext is what
            // reaches the next one. If Delete moved on by itself, the MoveNext below would skip
            // every second record and n would not come to 3.
            rs.Delete();
            EXPECT_THROW(rs.field(0).Value(), VbError);  // a deleted record has no values
            rs.MoveNext();
            ++n;
        }
        EXPECT_EQ(n, 3);
        EXPECT_EQ(rs.RecordCount(), 0);
        // With the batch lock all three rows are still in the file after the loop, although the
        // record set counts none. With the optimistic lock every Delete was written at once and
        // there is nothing left to send.
        if (lock == adLockBatchOptimistic) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sp")), QVariant(qlonglong(3)));
            rs.UpdateBatch();
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sp")), QVariant(qlonglong(0)));
    }
}

TEST_F(RecordSetTest, CancelUpdateDropsTheNewRecordOrTheEdits) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog ORDER BY idReg"), conn, adOpenDynamic, adLockOptimistic);
    // Moves off the first record so that the return after CancelUpdate can be told from a plain
    // reset: the current record must be number 2 again, the one left by AddNew, and not number 1.
    rs.MoveNext();
    rs.AddNew();
    rs.setValue(QStringLiteral("idReg"), 40);
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("idReg")), QVariant(qlonglong(2)));
    rs.setValue(QStringLiteral("Name"), QStringLiteral("не то"));
    rs.CancelUpdate();
    EXPECT_EQ(rs.value(QStringLiteral("Name")), QVariant(QStringLiteral("Второй")));
    rs.MoveNext();  // nothing pending: nothing is written on moving
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Katalog")), QVariant(qlonglong(3)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 2")).toString(), QStringLiteral("Второй"));
}

TEST(RecordSetOpen, MissingOrForeignFileIsAnErrorAndNoDatabaseIsCreated) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет.db"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes without the SQLite header. Opening alone would not notice, since SQLite does
        // not read the file until it is used, so an error from open means that the layer reads
        // from it there.
        f.write(QByteArray(4096, 'x'));
    }
    struct Case { QString path; long number; };
    // 14 is SQLITE_CANTOPEN, for the missing file and for a directory given as a file; 26 is
    // SQLITE_NOTADB.
    const Case cases[] = {{missing, 14}, {garbage, 26}, {dir.path(), 14}};
    // Qt keeps its connections in a registry by name. The count is compared again after the loop,
    // when the failed Connection objects are gone, to show that none left an entry behind.
    const int connections = QSqlDatabase::connectionNames().size();
    for (const auto& c : cases) {
        Connection conn;
        try {
            conn.open(c.path);
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.number) << c.path.toStdString();
            EXPECT_EQ(e.source, QStringLiteral("SQLite"));
            EXPECT_TRUE(e.description.contains(c.path)) << e.description.toStdString();
        }
        EXPECT_FALSE(conn.isOpen());
    }
    EXPECT_FALSE(QFile::exists(missing));
    // A refused file must stay as it was; an unchanged size shows that nothing was appended and
    // that it was not replaced by an empty database.
    EXPECT_EQ(QFileInfo(garbage).size(), 4096);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
}

TEST_F(RecordSetTest, RussianCollationOrdersAndComparesWithoutCase) {
    makeDb(path, "CREATE TABLE N (s VARCHAR(20));"
                 "INSERT INTO N VALUES ('Яблоко'),('ёлка'),('Ель'),('ежевика'),('Жук'),('apple'),"
                 "('Banana'),('банан'),('Арбуз'),('2 дом'),('яблоко');");
    Recordset rs;
    // Under RU "Яблоко" and "яблоко" are equal, so their order would be undefined; the second key
    // s compares bytes and puts the capital first.
    rs.Open(QStringLiteral("SELECT s FROM N ORDER BY s COLLATE RU, s"), conn);
    QStringList got;
    for (; !rs.atEOF(); rs.MoveNext()) got << rs.field(0).Value().toString();
    // Digits come first, then Latin, then Cyrillic, with case ignored. "ёлка" stands after both
    // words in Е and before "Жук"; by plain character codes ё would come after я.
    EXPECT_EQ(got.join(QLatin1Char('|')),
              QStringLiteral("2 дом|apple|Banana|Арбуз|банан|ежевика|Ель|ёлка|Жук|Яблоко|яблоко"));

    Recordset eq;
    eq.Open(QStringLiteral("SELECT count(*) FROM N WHERE s = ? COLLATE RU"), conn, adOpenForwardOnly,
            adLockReadOnly, {QStringLiteral("ЯБЛОКО")});
    // The capitals in the bound text match both spellings, "Яблоко" and "яблоко".
    EXPECT_EQ(eq.field(0).Value(), QVariant(qlonglong(2)));
    Recordset e2;
    e2.Open(QStringLiteral("SELECT count(*) FROM N WHERE s = 'ЕЛКА' COLLATE RU"), conn);
    EXPECT_EQ(e2.field(0).Value(), QVariant(qlonglong(0)));  // ё is a letter of its own
}

TEST_F(RecordSetTest, TransactionsCommitAndRollBack) {
    conn.beginTrans();
    EXPECT_TRUE(conn.inTransaction());
    // execute returns the number of rows changed: the bound 1 leaves records 2 and 3.
    EXPECT_EQ(conn.execute(QStringLiteral("UPDATE Katalog SET Name = ? WHERE idReg > ?"), {QStringLiteral("x"), 1}), 2);
    conn.rollbackTrans();
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = 2")).toString(), QStringLiteral("Второй"));
    conn.beginTrans();
    conn.execute(QStringLiteral("DELETE FROM Katalog WHERE idReg = 3"));
    conn.commitTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Katalog")), QVariant(qlonglong(2)));
    EXPECT_NO_THROW(conn.rollbackTrans());  // nothing to roll back
}

TEST_F(RecordSetTest, NumbersShownWithACommaReadBackAsTheSameNumber) {
    // What the grid and the forms show is what a number field takes back, to the last bit.
    EXPECT_EQ(valueText(1.5), QStringLiteral("1,5"));
    // 0.1 + 0.2 is not the double 0.3 and needs 17 digits to be told from it. A shorter format
    // would show 0,3 and read back as another number.
    EXPECT_EQ(valueText(0.1 + 0.2), QStringLiteral("0,30000000000000004"));
    EXPECT_EQ(valueText(1e-7), QStringLiteral("1E-07"));
    const double numbers[] = {1.5,          -1.5,        0.1,          0.1 + 0.2,       1.0 / 3,
                              2e6 / 3,      12345678.9,  123456789012.345, 1e-7,        2.5e-300,
                              1.5e20,       1e15,        123456789012345678.0, -0.375};
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Katalog WHERE idReg = 1"), conn, adOpenDynamic, adLockOptimistic);
    // Summa is REAL and Dolya NUMERIC. SQLite may store a whole number such as 1e15 as an integer
    // in a NUMERIC column, so the second round also checks that it comes back as the same double
    // with the same text.
    for (const char* field : {"Summa", "Dolya"}) {
        const QString name = QString::fromLatin1(field);
        for (double x : numbers) {
            const QString shown = valueText(x);
            rs.setValue(name, shown);
            // Compared exactly on purpose: EXPECT_DOUBLE_EQ would let differences in the last bits
            // pass.
            EXPECT_EQ(rs.value(name).toDouble(), x) << field << " " << shown.toStdString();
            rs.Update();
            // Stored, and read again by a record set of its own.
            Recordset again;
            again.Open(QStringLiteral("SELECT %1 FROM Katalog WHERE idReg = 1").arg(name), conn);
            EXPECT_EQ(again.field(0).Value().toDouble(), x) << field << " " << shown.toStdString();
            EXPECT_EQ(again.field(0).text(), shown) << field;
        }
    }
    // Typed numbers: a comma or a point, blanks around, an exponent.
    const std::pair<const char*, double> typed[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" -2,25 ", -2.25}, {"1,5E+20", 1.5e20}, {"3", 3.0}};
    for (const auto& [text, x] : typed) {
        rs.setValue(QStringLiteral("Summa"), QString::fromLatin1(text));
        EXPECT_EQ(rs.value(QStringLiteral("Summa")).toDouble(), x) << text;
    }
    // The loop above left its last typed value pending; this drops it, so Summa in the file keeps
    // the last number from the loop before.
    rs.CancelUpdate();
}

TEST_F(RecordSetTest, RecordsByNumberAndByKeyWithoutMoving) {
    Recordset rs;
    // In descending order records 0, 1 and 2 hold idReg 3, 2 and 1. valueAt, textAt and FindRecord
    // count records from 0, while AbsolutePosition counts from 1.
    rs.Open(QStringLiteral("SELECT * FROM Katalog ORDER BY idReg DESC"), conn, adOpenDynamic, adLockBatchOptimistic);
    const int dtStart = 3, dtZap = 4;
    // Guards the two column numbers above: if the schema's order changes, the test stops here and
    // does not compare the wrong columns.
    ASSERT_EQ(rs.field(dtStart).Name(), QStringLiteral("DtStart"));
    EXPECT_EQ(rs.valueAt(0, 0), QVariant(qlonglong(3)));
    EXPECT_EQ(rs.valueAt(2, dtStart), QVariant(QDate(2004, 3, 5)));
    EXPECT_EQ(rs.valueAt(2, dtZap), QVariant(QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))));
    EXPECT_EQ(rs.textAt(2, dtZap), QStringLiteral("05.03.2004 9:07:02"));
    EXPECT_EQ(rs.textAt(0, dtStart), QString());
    EXPECT_EQ(rs.AbsolutePosition(), 1);  // nothing moved
    // Record 3 and column 10 are each one past the last.
    EXPECT_THROW(rs.valueAt(3, 0), VbError);
    EXPECT_THROW(rs.valueAt(0, 10), VbError);

    struct Find { QStringList fields; QVariantList key; int record; };
    // The result is the record's number from 0, or -1 when there is none. Field names ignore case,
    // but the values are strict about kind and letters, and a Null in the key matches a record
    // without a value. Summa is Null in records 0 and 1, so the first of them, 0, is found.
    const Find finds[] = {
        {{"idReg"}, {1}, 2},
        {{"IDREG"}, {qlonglong(2)}, 1},
        {{"idReg"}, {1.0}, 2},                   // 1 and 1.0 are one key
        {{"idReg"}, {QStringLiteral("1")}, -1},  // a text is no number
        {{"idReg"}, {99}, -1},
        {{"idReg", "Name"}, {1, QStringLiteral("Первый")}, 2},
        {{"idReg", "Name"}, {1, QStringLiteral("первый")}, -1},  // texts compare exactly
        {{"Summa"}, {12.5}, 2},
        {{"DtStart"}, {QDate(2004, 3, 5)}, 2},
        {{"DtZap"}, {QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))}, 2},
        {{"Summa"}, {QVariant()}, 0},  // the first record with no value
    };
    for (const Find& f : finds)
        EXPECT_EQ(rs.FindRecord(f.fields, f.key), f.record) << f.fields.join(',').toStdString();
    EXPECT_THROW(rs.FindRecord({QStringLiteral("Nope")}, {1}), VbError);
    // The key must have as many values as there are fields; too few is an error and not "not
    // found".
    EXPECT_THROW(rs.FindRecord({QStringLiteral("idReg")}, {}), VbError);
    EXPECT_EQ(rs.AbsolutePosition(), 1);

    // The keys follow the changes of the records.
    const QStringList key{QStringLiteral("idReg")};
    // Position 2 is the record with idReg 2, number 1 when counted from 0. Once it is deleted,
    // idReg 1 moves up from number 2 to number 1.
    rs.setAbsolutePosition(2);
    rs.Delete();
    EXPECT_EQ(rs.FindRecord(key, {2}), -1);
    EXPECT_EQ(rs.FindRecord(key, {1}), 1);  // counted among the records left
    EXPECT_EQ(rs.valueAt(1, 0), QVariant(qlonglong(1)));
    rs.AddNew();
    rs.setValue(QStringLiteral("idReg"), 7);
    // Pending values are searched too, before any Update: the new record follows the two that are
    // left, so its number is 2. Changing the key to 8 must also take 7 out of the search, and
    // cancelling must take out 8.
    EXPECT_EQ(rs.FindRecord(key, {7}), 2);
    rs.setValue(QStringLiteral("idReg"), 8);
    EXPECT_EQ(rs.FindRecord(key, {7}), -1);
    EXPECT_EQ(rs.FindRecord(key, {8}), 2);
    rs.CancelUpdate();
    EXPECT_EQ(rs.FindRecord(key, {8}), -1);
    EXPECT_EQ(rs.RecordCount(), 2);
}

// Many rows of every kind, over more than one block of rows and one chunk of texts,
// texts that repeat, long texts and a blob: every value reads back as it was written,
// an edit and its cancelling included.
TEST_F(RecordSetTest, HeldRowsKeepEveryValueOfEveryKind) {
    conn.execute(QStringLiteral("CREATE TABLE Many (k INTEGER PRIMARY KEY, t VARCHAR(255), m TEXT, d DATE, "
                                "s DATETIME, b BOOLEAN, r REAL, x BLOB)"));
    conn.beginTrans();
    const int n = 3000;
    // The number k makes each text different, and the repeat count 1 + k % 7 varies its length.
    // The longest, 9 characters taken 7 times, stays well within VARCHAR(255). The trailing blank
    // has to survive as well.
    const auto text = [](int k) { return QStringLiteral("Имя %1 ").arg(k).repeated(1 + k % 7); };
    // Every 500th memo is a single text of 5000 characters or more; the others share three short
    // texts, "вид 0" to "вид 2".
    const auto memo = [](int k) { return k % 500 == 0 ? QString(5000 + k, QChar(u'ж')) : QStringLiteral("вид %1").arg(k % 3); };
    for (int k = 0; k < n; ++k)
        conn.execute(QStringLiteral("INSERT INTO Many VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {k, text(k), memo(k), QDate(2000, 1, 1).addDays(k), QDateTime(QDate(2001, 2, 3), QTime(0, 0).addSecs(k * 7)),
                      k % 2 == 0, k / 4.0, k % 100 == 0 ? QVariant(QByteArray("\x01\x02", 2)) : QVariant()});
    conn.commitTrans();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Many ORDER BY k"), conn, adOpenStatic, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), n);
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(rs.valueAt(k, 0), QVariant(qlonglong(k)));
        EXPECT_EQ(rs.valueAt(k, 1).toString(), text(k));
        EXPECT_EQ(rs.valueAt(k, 2).toString(), memo(k));
        EXPECT_EQ(rs.valueAt(k, 3).toDate(), QDate(2000, 1, 1).addDays(k));
        EXPECT_EQ(rs.valueAt(k, 4).toDateTime(), QDateTime(QDate(2001, 2, 3), QTime(0, 0).addSecs(k * 7)));
        EXPECT_EQ(rs.valueAt(k, 5), QVariant(k % 2 == 0));
        // Quarters are exact in binary, so the values can be compared without a tolerance.
        EXPECT_EQ(rs.valueAt(k, 6), QVariant(k / 4.0));
        // Rows without a blob hold NULL, which toByteArray turns into an empty array.
        EXPECT_EQ(rs.valueAt(k, 7).toByteArray(), k % 100 == 0 ? QByteArray("\x01\x02", 2) : QByteArray());
    }
    // Position 2500 counts from 1, so this is the row with k = 2499; the cancelled edit must give
    // back text(2499) and 624.75.
    rs.setAbsolutePosition(2500);
    rs.setValue(QStringLiteral("t"), QStringLiteral("новое"));
    rs.setValue(QStringLiteral("r"), 1.5);
    EXPECT_EQ(rs.value(QStringLiteral("t")).toString(), QStringLiteral("новое"));
    rs.CancelUpdate();
    EXPECT_EQ(rs.value(QStringLiteral("t")).toString(), text(2499));
    EXPECT_EQ(rs.value(QStringLiteral("r")), QVariant(2499 / 4.0));
    EXPECT_EQ(rs.FindRecord({QStringLiteral("t")}, {text(1234)}), 1234);
    // An empty text set is written as the empty text, not as Null.
    rs.setAbsolutePosition(2500);
    rs.setValue(QStringLiteral("t"), QStringLiteral(""));
    rs.Update();
    // quote gives '' for an empty text and NULL for a Null, which toString on the plain value
    // could not tell apart.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(t) FROM Many WHERE k = 2499")).toString(), QStringLiteral("''"));
}

// A forward-only record set reads the same values one row at a time, keeps its
// statement (and so its read lock) until it is closed, and refuses to move back.
TEST_F(RecordSetTest, ForwardOnlyReadsRowByRowUntilClosed) {
    const QString sql = QStringLiteral("SELECT * FROM Katalog ORDER BY idReg");
    Recordset all;
    // Read whole in the usual way and used as the reference for the row-by-row reading below.
    all.Open(sql, conn);
    Recordset rs;
    rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {}, ReadMode::Forward);
    // r and rs advance together, and the step past the last row is legal, which leaves rs at its
    // end for the checks after the loop.
    for (int r = 0; r < all.RecordCount(); ++r, rs.MoveNext()) {
        ASSERT_FALSE(rs.atEOF());
        for (int c = 0; c < all.fieldCount(); ++c) {
            EXPECT_EQ(rs.field(c).Value(), all.valueAt(r, c)) << r << " " << c;
            EXPECT_EQ(valueOf(rs.cell(c)), all.valueAt(r, c)) << r << " " << c;
        }
    }
    EXPECT_TRUE(rs.atEOF());
    EXPECT_THROW(rs.MoveNext(), VbError);
    EXPECT_THROW(rs.MoveFirst(), VbError);
    // The rows are not held, so their number is not known while reading, and asking for it throws.
    EXPECT_THROW(rs.RecordCount(), VbError);
    EXPECT_THROW(rs.setValue(QStringLiteral("Name"), QStringLiteral("x")), VbError);
    // Before its last row it holds its statement, and with it the reader's lock.
    Recordset held;
    held.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {}, ReadMode::Forward);
    ASSERT_FALSE(held.atEOF());
    Connection other;
    other.open(path);
    other.beginTrans();
    other.execute(QStringLiteral("DELETE FROM Katalog"));
    // The DELETE itself succeeds; the commit is what needs the file to itself and fails while held
    // is reading. The transaction stays open after the failure, so the same commit goes through
    // once held is closed. rs is not closed at that point either, but it has run past its last row
    // and does not stand in the way.
    EXPECT_THROW(other.commitTrans(), VbError);
    held.Close();
    EXPECT_NO_THROW(other.commitTrans());
    // A query that cannot be had fails at Open, as for a record set of all rows.
    Recordset bad;
    EXPECT_THROW(bad.Open(QStringLiteral("SELECT * FROM NoSuch"), conn, adOpenForwardOnly, adLockReadOnly, {},
                          ReadMode::Forward),
                 VbError);
    // prepare reports a missing table itself, so the caller does not have to run the statement to
    // find out.
    EXPECT_THROW(conn.prepare(QStringLiteral("SELECT * FROM NoSuch")), VbError);
    EXPECT_NO_THROW(conn.prepare(QStringLiteral("SELECT * FROM Katalog")));
}

}  // namespace
