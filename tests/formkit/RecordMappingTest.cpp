// The record mapping between text boxes and a record, the field getters, and keyed
// row access on the shared connection.
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "data/FieldValues.h"
#include "formkit/RecordMapping.h"
#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "platform/Grid.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace tolva {
void PrintTo(ReadResult r, std::ostream* os) {
    static const char* const names[] = {"Found", "NoRow", "Failed"};
    *os << names[r.kind()];
}
}  // namespace tolva

namespace {

// A scratch table with one column of every kind the mapping meets.
const char* kMapTable =
    "CREATE TABLE MapT (id INTEGER PRIMARY KEY, Num INTEGER, Amount REAL, Txt10 VARCHAR(10), "
    "P1 VARCHAR(255), P2 VARCHAR(255), P3 VARCHAR(255), P4 VARCHAR(255), Dt DATE, Flag BOOLEAN)";

class Boxes {
public:
    explicit Boxes(std::initializer_list<int> indices) {
        for (int i : indices) array.add(i, new vb::TextBox(&host));
    }
    void set(const std::map<int, QString>& texts) {
        for (const auto& [i, t] : texts) array(i).setText(t);
    }
    QWidget host;
    vb::ControlArray<vb::TextBox> array{"Text1"};
};

class RecordMappingTest : public ::testing::Test {
protected:
    RecordMappingTest() {
        EXPECT_TRUE(EnsureSharedConnection());
        SharedConnection().execute(QString::fromLatin1(kMapTable));
        SharedConnection().execute(QStringLiteral(
            "INSERT INTO MapT (id, Num, Amount, Txt10, P1, Dt) VALUES (1, 77, 2.5, 'old', 'old', '2001-02-03')"));
    }
    // The scratch row, open for changes.
    RsHandle openRow() {
        RsHandle rs;
        EXPECT_EQ(RS_Open(rs, QStringLiteral("SELECT * FROM MapT WHERE id = 1"), SharedConnection(),
                          db::adOpenDynamic, db::adLockBatchOptimistic, LogMode::WriteAndShow),
                  DB_OK);
        return rs;
    }
    ProgramDir dir;
    ScriptedUi ui;
};

QVariant nullValue() { return QVariant(); }

struct WriteCase {
    const char* what;
    const char* posList;
    const char* fieldList;
    std::map<int, QString> texts;
    bool ok;
    std::map<QString, QVariant> expected;  // a null QVariant: the field is Null
};

TEST_F(RecordMappingTest, TextToRsMovesEachKindOfField) {
    const QString s600 = QString(250, QLatin1Char('a')) + QString(250, QLatin1Char('b')) + QString(100, QLatin1Char('c'));
    const QString s600four = QString(255, QLatin1Char('x')) + QString(255, QLatin1Char('y')) + QString(90, QLatin1Char('z'));
    const std::vector<WriteCase> cases = {
        {"surplus positions are ignored", "0|1|2", "P1|Num", {{0, "abc"}, {1, "12"}, {2, "zzz"}}, true,
         {{"P1", "abc"}, {"Num", qlonglong(12)}, {"Txt10", "old"}}},
        {"text cut to its size, blanks kept", "0", "Txt10", {{0, " 123456789012345 "}}, true,
         {{"Txt10", " 123456789"}}},
        {"empty text stores the empty text", "0", "P1", {{0, ""}}, true, {{"P1", ""}}},
        {"empty date stores Null", "0", "Dt", {{0, ""}}, true, {{"Dt", nullValue()}}},
        {"a date", "0", "Dt", {{0, "01.12.2004"}}, true, {{"Dt", QDate(2004, 12, 1)}}},
        {"a bad date stores Null", "0", "Dt", {{0, "32.13.2004"}}, true, {{"Dt", nullValue()}}},
        {"number with a blank inside", "0", "Num", {{0, "12 345"}}, true, {{"Num", qlonglong(12345)}}},
        {"number read up to the comma", "0", "Num", {{0, "1,5"}}, true, {{"Num", qlonglong(1)}}},
        {"letters read as 0", "0", "Num", {{0, "abc"}}, true, {{"Num", qlonglong(0)}}},
        {"number too large for its column", "0", "Num", {{0, "99999999999"}}, false, {{"Num", qlonglong(77)}}},
        {"decimal point in a real", "0", "Amount", {{0, "3.25"}}, true, {{"Amount", 3.25}}},
        {"blank number box clears the number", "0|1", "Num|Amount", {{0, "   "}, {1, ""}}, true,
         {{"Num", nullValue()}, {"Amount", nullValue()}}},
        {"split by the fields' sizes", "3|3|3", "P1|P2|P3", {{3, s600.left(600)}}, true,
         {{"P1", s600.left(255)}, {"P2", s600.mid(255, 255)}, {"P3", s600.mid(510)}}},
        {"split over four, the last piece empty", "3|3|3|3", "P1|P2|P3|P4", {{3, s600four}}, true,
         {{"P1", s600four.left(255)}, {"P2", s600four.mid(255, 255)}, {"P3", s600four.mid(510)}, {"P4", ""}}},
        {"joined and cut", "5|6", "Txt10|Txt10", {{5, "abcdef"}, {6, "ghijkl"}}, true, {{"Txt10", "abcdefghij"}}},
        {"yes/no refused", "0", "Flag", {{0, "1"}}, false, {}},
        {"missing field", "0", "Nope", {{0, "x"}}, false, {}},
        {"missing control", "9", "P1", {}, false, {{"P1", "old"}}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes{0, 1, 2, 3, 5, 6};
        boxes.set(c.texts);
        RsHandle rs = openRow();
        ASSERT_TRUE(rs);
        EXPECT_EQ(TextToRs(&boxes.array, *rs, QString::fromLatin1(c.posList), QString::fromLatin1(c.fieldList)),
                  c.ok);
        for (const auto& [field, value] : c.expected) {
            const QVariant got = rs->field(field).Value();
            if (value.isNull()) {
                EXPECT_TRUE(got.isNull()) << field.toStdString();
            } else {
                EXPECT_FALSE(got.isNull()) << field.toStdString();
                EXPECT_EQ(got, value) << field.toStdString() << " = " << got.toString().toStdString();
            }
        }
        CloseRs(rs);
    }
}

TEST_F(RecordMappingTest, TextToRsReportsRefusedTypeAndErrors) {
    Boxes boxes{0};
    RsHandle rs = openRow();
    EXPECT_FALSE(TextToRs(&boxes.array, *rs, QStringLiteral("0"), QStringLiteral("Flag")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Ошибка при переносе данных в recordset!\r\nНеизвестный тип данных (11 имеет поле "
                             "'Flag'\r\nНеобходима доработка процедуры 'TextToRS'"));
    EXPECT_FALSE(dir.readLog().contains(QStringLiteral("TextToRS'")));

    EXPECT_FALSE(TextToRs(&boxes.array, *rs, QStringLiteral("4"), QStringLiteral("P1")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.startsWith(QStringLiteral(": field=P1 TextNumber=4 : ")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[Kep_Basefunc.TextToRs]: field=P1 TextNumber=4 : ")));
}

TEST_F(RecordMappingTest, RsToTextSplitsJoinsAndTrims) {
    SharedConnection().execute(
        QStringLiteral("UPDATE MapT SET P1 = ?, P2 = ?, P3 = NULL, P4 = ?, Txt10 = ? WHERE id = 1"),
        {QStringLiteral("  first "), QStringLiteral("second  "), QStringLiteral(" \tfourth\r\n "),
         QStringLiteral("abcdefghij")});
    Boxes boxes{0, 1, 3, 5, 6, 7};
    boxes.set({{0, "keep"}, {7, "keep"}});
    boxes.array(5).setMaxLength(4);
    boxes.array(6).setMaxLength(4);
    RsHandle rs = openRow();
    // Several fields into one box: joined, then trimmed; a Null adds nothing.
    RsToText(&boxes.array, *rs, QStringLiteral("3|3|3"), QStringLiteral("P1|P2|P3"));
    EXPECT_EQ(boxes.array(3).Text(), QStringLiteral("first second"));
    // One field over several boxes by their maximum lengths.
    RsToText(&boxes.array, *rs, QStringLiteral("5|6"), QStringLiteral("Txt10|Txt10"));
    EXPECT_EQ(boxes.array(5).Text(), QStringLiteral("abcd"));
    EXPECT_EQ(boxes.array(6).Text(), QStringLiteral("efgh"));
    // Single pairs: trimmed, Null as empty, dates and numbers as the program shows them.
    RsToText(&boxes.array, *rs, QStringLiteral("0|1"), QStringLiteral("P3|Dt"));
    EXPECT_EQ(boxes.array(0).Text(), QString());
    EXPECT_EQ(boxes.array(1).Text(), QStringLiteral("03.02.2001"));
    RsToText(&boxes.array, *rs, QStringLiteral("1"), QStringLiteral("Amount"));
    EXPECT_EQ(boxes.array(1).Text(), QStringLiteral("2,5"));
    // Only blanks are trimmed; a tab or a line end stays.
    RsToText(&boxes.array, *rs, QStringLiteral("0"), QStringLiteral("P4"));
    EXPECT_EQ(boxes.array(0).Text(), QStringLiteral("\tfourth\r\n"));
    // An error stops the pairs that follow and is shown.
    RsToText(&boxes.array, *rs, QStringLiteral("1|7"), QStringLiteral("Nope|P1"));
    EXPECT_EQ(boxes.array(7).Text(), QStringLiteral("keep"));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral(": field=Nope TextNumber=1 : ")));
}

TEST_F(RecordMappingTest, SplitNameRoundTrips) {
    const QString name = QString(300, QLatin1Char('N'));
    Boxes boxes{2};
    boxes.set({{2, name}});
    RsHandle rs = openRow();
    ASSERT_TRUE(TextToRs(&boxes.array, *rs, QStringLiteral("2|2|2|2"), QStringLiteral("P1|P2|P3|P4")));
    EXPECT_EQ(rs->field(QStringLiteral("P1")).Value().toString().size(), 255);
    EXPECT_EQ(rs->field(QStringLiteral("P2")).Value().toString().size(), 45);
    boxes.array(2).setText(QString());
    RsToText(&boxes.array, *rs, QStringLiteral("2|2|2|2"), QStringLiteral("P1|P2|P3|P4"));
    EXPECT_EQ(boxes.array(2).Text(), name);
}

// Widths count characters: a surrogate pair (an emoji) is one character and is never
// cut; a box's MaxLength counts UTF-16 units, so whatever the box accepts fits the
// columns. Each case is written, stored, read from the database again and shown.
TEST_F(RecordMappingTest, TextsWithSurrogatePairsAreStoredAndReadBackWhole) {
    const QString smile = QString::fromUtf8("😀");
    const QString zh = QString::fromUtf8("Ж");
    auto times = [](const QString& s, int n) { return s.repeated(n); };
    struct Case {
        const char* what;
        const char* posList;
        const char* fieldList;
        std::map<int, QString> typed;
        std::map<int, int> maxLength;
        std::map<QString, QString> stored;
        std::map<int, QString> shown;
        std::map<int, int> readLimit = {};  // a box's MaxLength when it is read into
    };
    const QString name = times(zh, 254) + smile + times(zh, 10);
    const QString emojis = times(smile, 510);  // 1,020 units: all a box of 1,020 takes
    const QString mixed = times(zh, 253) + times(smile, 383) + times(zh, 1);  // 1,020 units, 637 characters
    const std::vector<Case> cases = {
        {"the name over four columns", "2|2|2|2", "P1|P2|P3|P4", {{2, name}}, {{2, 1020}},
         {{"P1", times(zh, 254) + smile}, {"P2", times(zh, 10)}, {"P3", ""}, {"P4", ""}}, {{2, name}}},
        {"1,020 units of pairs", "2|2|2|2", "P1|P2|P3|P4", {{2, emojis}}, {{2, 1020}},
         {{"P1", times(smile, 255)}, {"P2", times(smile, 255)}, {"P3", ""}, {"P4", ""}}, {{2, emojis}}},
        {"letters and pairs", "2|2|2|2", "P1|P2|P3|P4", {{2, mixed}}, {{2, 1020}},
         {{"P1", times(zh, 253) + times(smile, 2)}, {"P2", times(smile, 255)}, {"P3", times(smile, 126) + zh},
          {"P4", ""}},
         {{2, mixed}}},
        {"one field cut to its width", "0", "Txt10", {{0, times(zh, 9) + smile + zh}}, {},
         {{"Txt10", times(zh, 9) + smile}}, {{0, times(zh, 9) + smile}}},
        {"a pair that does not fit the box", "0", "Txt10", {{0, times(zh, 3) + smile}}, {},
         {{"Txt10", times(zh, 3) + smile}}, {{0, times(zh, 3)}}, {{0, 4}}},
        {"two boxes joined into one field", "5|6", "Txt10|Txt10", {{5, times(zh, 3) + smile}, {6, times(zh, 5)}},
         {{5, 5}, {6, 5}}, {{"Txt10", times(zh, 3) + smile + times(zh, 5)}},
         {{5, times(zh, 3) + smile}, {6, times(zh, 5)}}},
        {"the pair goes whole to the next box", "5|6", "Txt10|Txt10", {{5, times(zh, 4)}, {6, smile + times(zh, 3)}},
         {{5, 5}, {6, 5}}, {{"Txt10", times(zh, 4) + smile + times(zh, 3)}},
         {{5, times(zh, 4)}, {6, smile + times(zh, 3)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes{0, 2, 5, 6};
        for (const auto& [i, n] : c.maxLength) boxes.array(i).setMaxLength(n);
        boxes.set(c.typed);
        for (const auto& [i, t] : c.typed) ASSERT_EQ(boxes.array(i).Text(), t) << "the box accepts it";
        {
            RsHandle rs = openRow();
            ASSERT_TRUE(TextToRs(&boxes.array, *rs, QString::fromLatin1(c.posList), QString::fromLatin1(c.fieldList)));
            ASSERT_EQ(RS_Update(*rs, LogMode::WriteAndShow), DB_OK);
        }
        RsHandle rs = openRow();
        for (const auto& [field, text] : c.stored)
            EXPECT_EQ(rs->field(field).Value().toString(), text) << field.toStdString();
        for (const auto& [i, t] : c.typed) boxes.array(i).setText(QStringLiteral("x"));
        for (const auto& [i, n] : c.readLimit) boxes.array(i).setMaxLength(n);
        ASSERT_TRUE(RsToText(&boxes.array, *rs, QString::fromLatin1(c.posList), QString::fromLatin1(c.fieldList)));
        for (const auto& [i, t] : c.shown) EXPECT_EQ(boxes.array(i).Text(), t) << i;
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().front().toStdString();
}

TEST_F(RecordMappingTest, FieldGetters) {
    SharedConnection().execute(QStringLiteral("INSERT INTO MapT (id, P1, P3, Flag) VALUES (2, '  pad  ', ?, 1)"),
                               {QStringLiteral(" \ttwo\r\nlines\t  ")});
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM MapT ORDER BY id")));
    EXPECT_EQ(FieldLong(rs, QStringLiteral("num"), 5), 77);
    EXPECT_DOUBLE_EQ(FieldDouble(rs, QStringLiteral("Amount"), 0), 2.5);
    EXPECT_EQ(FieldDate(rs, QStringLiteral("Dt")), QDate(2001, 2, 3));
    EXPECT_FALSE(FieldBool(rs, QStringLiteral("Flag")));
    rs->MoveNext();
    EXPECT_EQ(FieldLong(rs, QStringLiteral("Num"), 5), 5);
    EXPECT_DOUBLE_EQ(FieldDouble(rs, QStringLiteral("Amount"), -1.5), -1.5);
    EXPECT_EQ(FieldText(rs, QStringLiteral("P1"), QStringLiteral("d")), QStringLiteral("pad"));
    EXPECT_EQ(FieldText(rs, QStringLiteral("P2"), QStringLiteral(" d ")), QStringLiteral(" d "));
    // Only blanks are trimmed; tabs and line ends stay.
    EXPECT_EQ(FieldText(rs, QStringLiteral("P3"), QString()), QStringLiteral("\ttwo\r\nlines\t"));
    EXPECT_EQ(FieldDate(rs, QStringLiteral("Dt")), ui.clock.date());
    EXPECT_TRUE(FieldBool(rs, QStringLiteral("Flag")));
    EXPECT_THROW(FieldLong(rs, QStringLiteral("Nope"), 0), VbError);
    EXPECT_THROW(FieldLong(rs, QStringLiteral("P1"), 0), VbError);
}

class KeyedRowTest : public RecordMappingTest {
protected:
    KeyedRowTest() { CurrentDocument().idReg = 5; }
};

TEST_F(KeyedRowTest, WriteAddsThenUpdatesAndReadGivesTheColumns) {
    ui.clock = QDateTime(QDate(2026, 3, 4), QTime(15, 30, 0));
    Boxes boxes{0, 1};
    boxes.set({{0, QStringLiteral("ООО \"Ромашка\"")}, {1, QStringLiteral("7")}});
    ASSERT_TRUE(WriteToTable(QStringLiteral("GSob"), CurrentDocId, &boxes.array, QStringLiteral("0|1"),
                             QStringLiteral("NameP|KolP"), QStringLiteral("INN|KPP"),
                             QStringLiteral("7701234567|770101001|ignored"), QStringLiteral("idReg"),
                             QStringLiteral("DtZap"), 0, QString(), QStringLiteral("|")));
    EXPECT_EQ(GetNumRecs(QStringLiteral("GSob"), 5), 1);

    QString out = QStringLiteral("untouched");
    ASSERT_TRUE(ReadFromTable(QStringLiteral("GSob"), CurrentDocId, nullptr, QString(), QString(),
                              QStringLiteral("INN|OsnRegNum|KPP|DtZap"), out, QStringLiteral("idReg"), QString()));
    EXPECT_EQ(out, QStringLiteral("7701234567| |770101001|04.03.2026"));

    // A second write updates the same row; a blank number box clears the number.
    boxes.set({{0, QStringLiteral("Новое имя")}, {1, QString()}});
    ASSERT_TRUE(WriteToTable(QStringLiteral("GSob"), 5, &boxes.array, QStringLiteral("0|1"),
                             QStringLiteral("NameP|KolP"), QString(), QString(), QStringLiteral("idReg"),
                             QStringLiteral("DtZap"), 0, QString(), QStringLiteral("|")));
    EXPECT_EQ(GetNumRecs(QStringLiteral("GSob"), 5), 1);
    Boxes back{0, 1};
    back.set({{1, QStringLiteral("x")}});
    ASSERT_TRUE(ReadFromTable(QStringLiteral("GSob"), 5, &back.array, QStringLiteral("0|1"),
                              QStringLiteral("NameP|KolP"), QString(), out, QStringLiteral("idReg"), QString()));
    EXPECT_EQ(out, QString());
    EXPECT_EQ(back.array(0).Text(), QStringLiteral("Новое имя"));
    EXPECT_EQ(back.array(1).Text(), QString());
    EXPECT_EQ(ReadFieldsText(QStringLiteral("GSob"), QStringLiteral("INN|KPP")), QStringLiteral("7701234567|770101001"));
    EXPECT_EQ(GetNumRecs(QStringLiteral("GSob where idReg = 5 and KolP is null"), 0), 1);

    // An empty box is stored as the empty text, not as Null.
    boxes.set({{0, QString()}});
    ASSERT_TRUE(WriteToTable(QStringLiteral("GSob"), 5, &boxes.array, QStringLiteral("0"), QStringLiteral("NameP"),
                             QString(), QString(), QStringLiteral("idReg"), QString(), 0, QString(),
                             QStringLiteral("|")));
    EXPECT_EQ(GetNumRecs(QStringLiteral("GSob where idReg = 5 and NameP = ''"), 0), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KeyedRowTest, ForceNewTailsCountsAndMissingRows) {
    for (int num : {1, 2}) {
        ASSERT_TRUE(WriteToTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                                 QStringLiteral("Num|TextQ"), QString::number(num) + QStringLiteral("|t") +
                                                                  QString::number(num),
                                 QStringLiteral("idReg"), QStringLiteral("DtZap"), 1, QString(),
                                 QStringLiteral("|")));
    }
    EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch"), 5), 2);
    EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch where (idreg = 5) and (TextQ = 't2')"), 0), 1);
    // The tail picks the row.
    ASSERT_TRUE(WriteToTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                             QStringLiteral("TextN"), QStringLiteral("second"), QStringLiteral("idReg"), QString(),
                             0, QStringLiteral("and num = 2"), QStringLiteral("|")));
    QString out;
    ASSERT_TRUE(ReadFromTable(QStringLiteral("VxodProch"), 5, nullptr, QString(), QString(),
                              QStringLiteral("TextQ|TextN"), out, QStringLiteral("idReg"),
                              QStringLiteral("order by num desc")));
    EXPECT_EQ(out, QStringLiteral("t2|second"));
    // No row: false, the text as it was, no message.
    out = QStringLiteral("as it was");
    EXPECT_FALSE(ReadFromTable(QStringLiteral("VxodProch"), 6, nullptr, QString(), QString(),
                               QStringLiteral("TextQ"), out, QStringLiteral("idReg"), QString()));
    EXPECT_EQ(out, QStringLiteral("as it was"));
    EXPECT_EQ(ReadFieldsText(QStringLiteral("VxodName"), QStringLiteral("NameP")), QString());
    EXPECT_TRUE(ui.messages.empty());
    // A failing count gives 0 after the primitives' report.
    EXPECT_EQ(GetNumRecs(QStringLiteral("NoSuchTable"), 5), 0);
    EXPECT_FALSE(ui.messages.empty());
    // A row found whose output column is missing: false, the text emptied, the query shown.
    ui.messages.clear();
    out = QStringLiteral("as it was");
    EXPECT_FALSE(ReadFromTable(QStringLiteral("VxodProch"), 5, nullptr, QString(), QString(),
                               QStringLiteral("Nope|TextQ"), out, QStringLiteral("idReg"), QString()));
    EXPECT_EQ(out, QString());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral(": SQl='SELECT * FROM VxodProch WHERE (idReg = 5) '; ")));
}

TEST_F(KeyedRowTest, FailedWritesAreReportedAndErrorsReachTheCaller) {
    // A duplicate key: the update is refused and the write fails with its query shown.
    ASSERT_TRUE(WriteToTable(QStringLiteral("GSob"), 5, nullptr, QString(), QString(), QString(), QString(),
                             QStringLiteral("idReg"), QStringLiteral("DtZap"), 0, QString(), QStringLiteral("|")));
    EXPECT_FALSE(WriteToTable(QStringLiteral("GSob"), 5, nullptr, QString(), QString(), QString(), QString(),
                              QStringLiteral("idReg"), QStringLiteral("DtZap"), 1, QString(), QStringLiteral("|")));
    EXPECT_TRUE(ui.shown(QStringLiteral(": SQl='SELECT * FROM GSob WHERE (idReg = 5) '; ")));
    // A column the table lacks is the caller's error.
    EXPECT_THROW(WriteToTable(QStringLiteral("GSob"), 5, nullptr, QString(), QString(), QStringLiteral("Nope"),
                              QStringLiteral("1"), QStringLiteral("idReg"), QString(), 0, QString(),
                              QStringLiteral("|")),
                 VbError);
}

// A failed load must not read as "no row": the form would then save its empty
// boxes over the stored data.
TEST_F(KeyedRowTest, AReadTellsNoRowFromAFailure) {
    SharedConnection().execute(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ) VALUES (5, 1, 'стоит')"));
    struct Case {
        const char* what;
        QString table;
        long id;
        QString posList, fieldList, outCols;
        SqlTail tail;
        int boxes;  // control indices 0 .. boxes - 1
        ReadResult expected;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"the row, into a box", "VxodProch", 5, "0", "TextQ", "TextQ", {}, 1, ReadResult::Found, false},
        {"no row", "VxodProch", 6, "0", "TextQ", "TextQ", {}, 1, ReadResult::NoRow, false},
        {"no row by the tail", "VxodProch", 5, "0", "TextQ", "", QStringLiteral("and Num = 2"), 1, ReadResult::NoRow,
         false},
        {"a query error", "NoSuchTable", 5, "0", "TextQ", "", {}, 1, ReadResult::Failed, true},
        {"a tail the database refuses", "VxodProch", 5, "0", "TextQ", "", QStringLiteral("and Nope = 1"), 1,
         ReadResult::Failed, true},
        {"a missing output column", "VxodProch", 5, "", "", "Nope", {}, 1, ReadResult::Failed, true},
        {"a missing mapped column", "VxodProch", 5, "0", "Nope", "", {}, 1, ReadResult::Failed, true},
        {"a missing box", "VxodProch", 5, "3", "TextQ", "", {}, 1, ReadResult::Failed, true},
        {"a position list that cannot be read", "VxodProch", 5, "0|40000", "TextQ|TextN", "", {}, 1,
         ReadResult::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        Boxes boxes{0};
        QString out = QStringLiteral("as it was");
        const ReadResult r = ReadFromTable(c.table, c.id, &boxes.array, c.posList, c.fieldList, c.outCols, out,
                                           QStringLiteral("idReg"), c.tail);
        EXPECT_EQ(r.kind(), c.expected.kind());
        EXPECT_EQ(bool(r), c.expected == ReadResult::Found);  // the old Boolean: a row was found and read
        EXPECT_EQ(!ui.messages.empty(), c.shown);
        if (r == ReadResult::Found) {
            EXPECT_EQ(boxes.array(0).Text(), QStringLiteral("стоит"));
        }
        if (r == ReadResult::NoRow) {
            EXPECT_EQ(out, QStringLiteral("as it was"));
        }

        // A load that met the failure keeps it to its save; no row is no failure.
        LoadState load;
        load.Begin();
        load.Note(r);
        EXPECT_EQ(load.Failed(), c.expected == ReadResult::Failed);
    }

    // The mapping alone reports its failure too.
    Boxes boxes{0};
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM VxodProch WHERE idReg = 5")));
    EXPECT_TRUE(RsToText(&boxes.array, *rs, QStringLiteral("0"), QStringLiteral("TextQ")));
    EXPECT_FALSE(RsToText(&boxes.array, *rs, QStringLiteral("0"), QStringLiteral("Nope")));
    CloseRs(rs);
}

TEST_F(KeyedRowTest, ASaveAfterAFailedLoadIsRefused) {
    LoadState load;
    load.Begin();
    QString out;
    EXPECT_EQ(load.Note(ReadFromTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                                      QStringLiteral("TextQ"), out)),
              ReadResult::NoRow);
    EXPECT_TRUE(load.SaveAllowed(QStringLiteral("[vx_Test.WriteToBase]")));
    EXPECT_TRUE(ui.messages.empty());

    // A row whose read fails: the read shows its own report.
    SharedConnection().execute(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ) VALUES (5, 1, 'x')"));
    load.Note(ReadFromTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                            QStringLiteral("Nope"), out));
    EXPECT_EQ(ui.messages.size(), 1u);
    ui.messages.clear();
    EXPECT_FALSE(load.SaveAllowed(QStringLiteral("[vx_Test.WriteToBase]")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("Сохранение отменено")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[vx_Test.WriteToBase]: Данные документа прочитаны не полностью")));
    // The next load starts clean.
    load.Begin();
    EXPECT_TRUE(load.SaveAllowed(QStringLiteral("[vx_Test.WriteToBase]")));
}

// Values in tails and counts are bound, so names with quotes are written, found
// and counted as they are.
TEST_F(KeyedRowTest, TailsAndCountsTakeBoundValues) {
    const QStringList names = {QStringLiteral("ООО \"Д'Артаньян\""), QStringLiteral("O'Brien"),
                               QStringLiteral("x' OR '1'='1")};
    for (int k = 0; k < names.size(); ++k) {
        // One row per name; the tail finds the row to write, none at first.
        ASSERT_TRUE(WriteToTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                                 QStringLiteral("Num|TextQ"), QString::number(k + 1) + QLatin1Char('|') + names[k],
                                 QStringLiteral("idReg"), QStringLiteral("DtZap"), 0,
                                 {QStringLiteral("and (TextQ = ?)"), {names[k]}}));
        // The same name again updates its row.
        ASSERT_TRUE(WriteToTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                                 QStringLiteral("TextN"), QStringLiteral("второй раз"), QStringLiteral("idReg"),
                                 QStringLiteral("DtZap"), 0, {QStringLiteral("and (TextQ = ?)"), {names[k]}}));
    }
    EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch"), 5), 3);
    for (int k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k].toStdString());
        EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch where (idReg = ?) and (TextQ = ?)"), 0, {5, names[k]}), 1);
        QString out;
        EXPECT_EQ(ReadFromTable(QStringLiteral("VxodProch"), CurrentDocId, nullptr, QString(), QString(),
                                QStringLiteral("Num|TextN"), out, QStringLiteral("idReg"),
                                {QStringLiteral("and TextQ = ?"), {names[k]}}),
                  ReadResult::Found);
        EXPECT_EQ(out, QString::number(k + 1) + QStringLiteral("|второй раз"));
        EXPECT_EQ(ReadFieldsText(QStringLiteral("VxodProch"), QStringLiteral("Num"),
                                 {QStringLiteral("and TextQ = ?"), {names[k]}}),
                  QString::number(k + 1));
    }
    // A count with the id: the text's own marks come first.
    EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch where TextQ = ? and idReg = ?"), 0, {names[1], 5}), 1);
    EXPECT_EQ(GetNumRecs(QStringLiteral("VxodProch where TextQ = ? and idReg = ?"), 0, {names[1], 6}), 0);
    EXPECT_TRUE(ui.messages.empty());
}

// Rows 2, 4 and 6 of one document, listed by number.
void listThreeRows(vb::DataControl& dc) {
    for (int num : {2, 4, 6})
        SharedConnection().execute(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ) VALUES (5, ?, ?)"),
                                   {num, QStringLiteral("r%1").arg(num)});
    dc.setConnection(&SharedConnection());
    dc.setRecordSource(QStringLiteral("SELECT Num, TextQ FROM VxodProch WHERE idReg = 5 ORDER BY Num"));
}

TEST_F(KeyedRowTest, RefreshKeepRowKeepsTheSameRecord) {
    vb::DataControl dc;
    listThreeRows(dc);
    dc.Refresh();
    vb::DataGrid grid;
    grid.setDataSource(&dc);
    grid.setRow(1);  // Num 4
    // A row that sorts before the current one.
    SharedConnection().execute(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ) VALUES (5, 1, 'r1')"));
    RefreshKeepRow(dc, grid);
    ASSERT_EQ(dc.rowCount(), 4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(dc.Recordset()->value(QStringLiteral("Num")).toLongLong(), 4);
    // The last row stays current when nothing moved.
    grid.setRow(3);
    RefreshKeepRow(dc, grid);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(KeyedRowTest, RefreshKeepRowFindsAChangedRecordByItsKey) {
    vb::DataControl dc;
    listThreeRows(dc);
    dc.setKeyFields({QStringLiteral("Num")});
    dc.Refresh();
    vb::DataGrid grid;
    grid.setDataSource(&dc);
    grid.setRow(1);  // Num 4
    // The sheet saved the current row with new values, and a row now sorts before it.
    SharedConnection().execute(QStringLiteral("UPDATE VxodProch SET TextQ = 'новое' WHERE idReg = 5 AND Num = 4"));
    SharedConnection().execute(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ) VALUES (5, 1, 'r1')"));
    RefreshKeepRow(dc, grid);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(dc.Recordset()->value(QStringLiteral("TextQ")).toString(), QStringLiteral("новое"));
}

}  // namespace

TEST_F(RecordMappingTest, OpenAdodcIsServedByTheSharedConnection) {
    vb::DataControl dc;
    EXPECT_TRUE(OpenAdodc(dc, QStringLiteral("ULMbase.db"), QStringLiteral("SELECT * FROM MapT ORDER BY id")));
    EXPECT_EQ(dc.connection(), &SharedConnection());
    EXPECT_EQ(dc.rowCount(), 1);
    EXPECT_TRUE(ui.messages.empty());

    const QString log = dir.readLog();
    EXPECT_FALSE(OpenAdodc(dc, QStringLiteral("ULMbase.db"), QStringLiteral("SELECT * FROM NoSuchTable")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Ошибка подключения к базе!"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("ТОЛВА"));
    EXPECT_EQ(dir.readLog(), log);  // nothing logged
}

TEST_F(RecordMappingTest, StarPairsHaveNoBoxAndBadListsAreReported) {
    Boxes boxes{0, 1};
    boxes.set({{0, QStringLiteral("новое")}});
    RsHandle rs = openRow();
    // "*" is no box, never box 0: its field keeps its value.
    EXPECT_TRUE(TextToRs(&boxes.array, *rs, QStringLiteral("*|0"), QStringLiteral("Txt10|P1")));
    EXPECT_EQ(rs->field(QStringLiteral("Txt10")).text(), QStringLiteral("old"));
    EXPECT_EQ(rs->field(QStringLiteral("P1")).text(), QStringLiteral("новое"));
    RsToText(&boxes.array, *rs, QStringLiteral("1|*"), QStringLiteral("Txt10|P1"));
    EXPECT_EQ(boxes.array(1).Text(), QStringLiteral("old"));
    EXPECT_EQ(boxes.array(0).Text(), QStringLiteral("новое"));
    EXPECT_TRUE(ui.messages.empty());

    // An entry that cannot be an index fails the mapping, with a message and a log line.
    EXPECT_FALSE(TextToRs(&boxes.array, *rs, QStringLiteral("0|40000"), QStringLiteral("Txt10|P1")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("40000")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[Kep_Basefunc.TextToRs]")));
}
