/*
 * Exercises the helpers that keep a document's appendix counts, section flags and catalogue row in
 * the database, and those that mark its entry buttons. Except for the catalogue helper, which is
 * given an id, the calls work on the document set in CurrentDocument(), so the fixture puts 7
 * there before a test, and a test that switches it has to switch back. Rows are planted and mostly
 * read with plain SQL, which checks what a helper stored apart from the helper itself. Tests of a
 * save open their own transaction around the helper and look at the tables after a rollback or a
 * commit.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/SheetBookkeeping.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;
using testdb::exec;

namespace {

class Prils : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, so no test runs without the
        // connection.
        ASSERT_TRUE(EnsureSharedConnection());
        CurrentDocument().idReg = 7;
        for (int i = 0; i < 3; ++i) {
            auto* b = new vb::CommandButton(&host);
            // The tag holds the plain wording that MarkButton starts from, so it begins equal to
            // the caption.
            b->setTag(QStringLiteral("Ввести"));
            b->setCaption(QStringLiteral("Ввести"));
            buttons.add(i, b);
        }
    }
    // The document's flags as "Num=TextQ" in order of Num.
    QStringList flags(long idReg = 7) {
        QStringList out;
        RsHandle rs;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one. The loop below therefore tests rs itself before using it.
        EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT Num, TextQ FROM VxodForm WHERE idReg = ? ORDER BY Num"),
                           {static_cast<qlonglong>(idReg)}));
        for (; rs && !rs->atEOF(); rs->MoveNext())
            out << rs->field(QStringLiteral("Num")).text() + QLatin1Char('=') + rs->field(QStringLiteral("TextQ")).text();
        CloseRs(rs);
        return out;
    }
    QVariant katalog(const QString& column, long idReg) {
        RsHandle rs;
        EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog WHERE idReg = ?"), {static_cast<qlonglong>(idReg)}));
        // No row gives an invalid QVariant, which reads as an empty string or false. A check for
        // false alone does not prove that the row exists.
        QVariant v = rs && !rs->atEOF() ? rs->value(column) : QVariant();
        CloseRs(rs);
        return v;
    }
    ScriptedUi ui;
    ProgramDir dir;
    QWidget host;
    // Declared after host, so it is destroyed before the widget its buttons were created on.
    vb::ControlArray<vb::CommandButton> buttons{"Command1"};
};

}  // namespace

TEST_F(Prils, CountPairsWrittenAndReadBack) {
    // The last argument picks the declared count (true) or the entered one (false). With no row
    // yet, the declared count reads as empty text but the entered one as "0".
    EXPECT_EQ(ReadPrilCount(100045, true), QString());
    EXPECT_EQ(ReadPrilCount(100045, false), QStringLiteral("0"));

    // The first write adds the row; the entered count then updates the same row.
    ASSERT_TRUE(WritePrilCount(100045, 3, true));
    EXPECT_EQ(ReadPrilCount(100045, true), QStringLiteral("3"));
    EXPECT_EQ(ReadPrilCount(100045, false), QStringLiteral("0"));
    ASSERT_TRUE(WritePrilCount(100045, 2, false));
    EXPECT_EQ(ReadPrilCount(100045, true), QStringLiteral("3"));
    EXPECT_EQ(ReadPrilCount(100045, false), QStringLiteral("2"));
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT count(*) AS n FROM VxodPril WHERE idReg = 7")));
    // Both counts of a kind share one row. A second write that inserted instead of updating would
    // give 2 here.
    EXPECT_EQ(rs->value(QStringLiteral("n")).toInt(), 1);
    CloseRs(rs);

    // A declared 0 reads as no count; other kinds and documents stay apart.
    ASSERT_TRUE(WritePrilCount(100045, 0, true));
    EXPECT_EQ(ReadPrilCount(100045, true), QString());
    ASSERT_TRUE(WritePrilCount(100055, 5, true));
    CurrentDocument().idReg = 8;
    EXPECT_EQ(ReadPrilCount(100055, true), QString());
    CurrentDocument().idReg = 7;
    EXPECT_EQ(ReadPrilCount(100055, true), QStringLiteral("5"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Prils, SectionFlagsReplacedInsideTheTransaction) {
    // Document 7 starts with flag 3, which the write must replace, and document 8 with flag 1,
    // which it must not touch.
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (7, 3, '1'), (8, 1, '1')"));
    buttons(2).setFontBold(true);

    // A save that rolls back keeps the flags from before it.
    ASSERT_EQ(BeginTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    // The list holds pairs of button index and flag number: button 1 goes to flag 1, button 2 to
    // flag 10. Only button 2 is bold, so only 10=1 is written and button 1 leaves no row.
    ASSERT_TRUE(CheckButtWrite(buttons, {1, 1, 2, 10}));
    EXPECT_EQ(flags(), QStringList{QStringLiteral("10=1")});
    ASSERT_EQ(RollbackTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_EQ(flags(), QStringList{QStringLiteral("3=1")});

    ASSERT_EQ(BeginTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    ASSERT_TRUE(CheckButtWrite(buttons, {1, 1, 2, 10}));
    ASSERT_EQ(CommitTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_EQ(flags(), QStringList{QStringLiteral("10=1")});
    EXPECT_EQ(flags(8), QStringList{QStringLiteral("1=1")});  // another document's flags stay
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Prils, FailedDeleteOfTheOldFlagsFailsTheSave) {
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (7, 3, '1')"));
    // The trigger makes SQLite refuse any delete from VxodForm, so clearing the old flags is the
    // step that fails.
    exec(QStringLiteral("CREATE TRIGGER keep_flags BEFORE DELETE ON VxodForm BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    buttons(2).setFontBold(true);
    ASSERT_EQ(BeginTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_FALSE(CheckButtWrite(buttons, {2, 10}));
    ASSERT_EQ(RollbackTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    // The old flag is neither lost nor joined by flag 10.
    EXPECT_EQ(flags(), QStringList{QStringLiteral("3=1")});
    EXPECT_FALSE(ui.messages.empty());  // the failure was shown
}

TEST_F(Prils, CheckBoxFlagsWrittenAndRead) {
    vb::ControlArray<vb::CheckBox> checks{"check"};
    const int values[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        checks.add(i, new vb::CheckBox(&host));
        checks(i).setValue(values[i]);
    }
    // A row that already exists for box 1, with another value, so the write has to replace it and
    // not add a second one.
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (7, 1, '0')"));
    ASSERT_TRUE(CheckWrite(checks));
    // Unlike the button flags, an unticked box gets a row too, holding 0. The array index is the
    // flag number.
    EXPECT_EQ(flags(), (QStringList{"0=0", "1=1", "2=2", "3=1"}));

    for (int i = 0; i < 4; ++i) checks(i).setValue(0);
    exec(QStringLiteral("DELETE FROM VxodForm WHERE idReg = 7 AND Num = 3"));
    // Set to 1 so that a box left alone can be told from one reset to 0.
    checks(3).setValue(1);
    ASSERT_TRUE(CheckRead(checks));
    EXPECT_EQ(checks(0).Value(), 0);
    EXPECT_EQ(checks(1).Value(), 1);
    EXPECT_EQ(checks(2).Value(), 2);
    EXPECT_EQ(checks(3).Value(), 1);  // no row: kept
}

TEST_F(Prils, EntryMarks) {
    vb::CommandButton& b = buttons(0);
    MarkButton(&b, true);
    // The tag "Ввести" turns into "Введено" when marked; another tag, as below, is put between the
    // marks unchanged.
    EXPECT_EQ(b.Caption(), QStringLiteral("--=Введено=--"));
    EXPECT_TRUE(b.FontBold());
    EXPECT_TRUE(HasEnteredMark(b));
    EXPECT_FALSE(b.font().underline());
    MarkButton(&b, false);
    EXPECT_EQ(b.Caption(), QStringLiteral("Ввести"));
    EXPECT_FALSE(b.FontBold());
    EXPECT_FALSE(HasEnteredMark(b));

    b.setTag(QStringLiteral("Ввести ЮЛ"));
    MarkButton(&b, true);
    EXPECT_EQ(b.Caption(), QStringLiteral("--=Ввести ЮЛ=--"));
    // Marking must leave the tag alone, as the plain caption is restored from it.
    EXPECT_EQ(b.Tag(), QStringLiteral("Ввести ЮЛ"));
    // A sheet closing marks with "Ввести" / "Введено" whatever the tag.
    MarkButton(&b, true, QStringLiteral("Ввести"), QStringLiteral("Ввести"));
    EXPECT_EQ(b.Caption(), QStringLiteral("--=Введено=--"));
    // A null button has to be accepted: the test passes this point only if the call returns.
    MarkButton(nullptr, true);

    // Exclusive pairs.
    vb::CommandButton& first = buttons(1);
    vb::CommandButton& second = buttons(2);
    first.setFontBold(false);
    second.setFontBold(false);
    ExclusiveButtons(first, second);
    EXPECT_TRUE(first.Enabled());
    EXPECT_TRUE(second.Enabled());
    first.setFontBold(true);
    second.setFontBold(true);
    // With both bold the first button wins and the second is disabled.
    ExclusiveButtons(first, second);
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(second.Enabled());
    // Undoes the previous call, so the next one starts with both enabled and only the second bold.
    second.setEnabled(true);
    first.setFontBold(false);
    ExclusiveButtons(first, second);
    EXPECT_FALSE(first.Enabled());

    vb::TextBox box(&host);
    SetCountText(&box, 12);
    EXPECT_EQ(box.Text(), QStringLiteral("12"));
    SetCountText(nullptr, 3);
}

TEST_F(Prils, EntryButtonMarkedByTheAppendixTables) {
    // A person of another kind, and another document's capital, do not count.
    exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (7, 100048, 1)"));
    exec(QStringLiteral("INSERT INTO VxodCapit (idReg) VALUES (8)"));
    vb::CommandButton& b = buttons(0);
    // Kind 100045 is looked up in VxodFl by document and VidFl, kind 300003 in VxodCapit by
    // document alone. Each planted row misses by one of these keys.
    EXPECT_FALSE(MarkPrilButton(&b, 100045));
    EXPECT_EQ(b.Caption(), QStringLiteral("Ввести"));
    EXPECT_FALSE(MarkPrilButton(&b, 300003));

    exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (7, 100045, 1)"));
    exec(QStringLiteral("INSERT INTO VxodCapit (idReg) VALUES (7)"));
    EXPECT_TRUE(MarkPrilButton(&b, 100045));
    EXPECT_EQ(b.Caption(), QStringLiteral("--=Введено=--"));
    EXPECT_TRUE(MarkPrilButton(&buttons(1), 300003));
    EXPECT_TRUE(buttons(1).FontBold());

    // A kind no table holds marks the button not entered.
    EXPECT_FALSE(MarkPrilButton(&b, 123456));
    // The button was bold from the check above, so the mark is actively taken off, not just left
    // unset.
    EXPECT_FALSE(b.FontBold());
}

TEST_F(Prils, KatalogNameAndOutcomeInsideTheSave) {
    testdb::addDocument({.idReg = 7, .name = "Новое заявление", .noErr = 0});
    // Fixes the time that the save puts into DtZap, compared below to the second.
    ui.clock = QDateTime(QDate(2026, 12, 21), QTime(14, 35, 7));

    // Rolled back: the row keeps its name and NoErr false.
    ASSERT_EQ(BeginTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_TRUE(SaveKatalogName(7, QStringLiteral("ООО \"Ромашка\""), 1));
    ASSERT_EQ(RollbackTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_EQ(katalog("Name", 7).toString(), QStringLiteral("Новое заявление"));
    EXPECT_FALSE(katalog("NoErr", 7).toBool());

    // 5 characters and 300 more make 305, of which 255 are kept. The apostrophe would end a string
    // literal if the name were pasted into the SQL text.
    const QString name = QStringLiteral("А|Б'В") + QString(300, QLatin1Char('x'));
    ASSERT_EQ(BeginTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_TRUE(SaveKatalogName(7, name, 1));
    ASSERT_EQ(CommitTrans(SharedConnection(), LogMode::WriteAndShow), DB_OK);
    EXPECT_EQ(katalog("Name", 7).toString(), name.left(255));
    EXPECT_TRUE(katalog("NoErr", 7).toBool());
    EXPECT_EQ(katalog("DtZap", 7).toDateTime(), QDateTime(QDate(2026, 12, 21), QTime(14, 35, 7)));

    // Its first 255 characters: a surrogate pair (an emoji) at the cut is one, kept whole.
    const QString smile = QString::fromUtf8("😀");
    // 254 letters and the emoji are 255 characters but 256 QChars. A cut at 255 QChars would leave
    // half of the pair.
    EXPECT_TRUE(SaveKatalogName(7, QString(254, QChar(u'Ж')) + smile + QString(10, QChar(u'Ж')), 1));
    EXPECT_EQ(katalog("Name", 7).toString(), QString(254, QChar(u'Ж')) + smile);

    // A missing row is added.
    EXPECT_TRUE(SaveKatalogName(9, QStringLiteral("Другое"), 0));
    EXPECT_EQ(katalog("Name", 9).toString(), QStringLiteral("Другое"));
    // A missing row would read as false too; the name check above is what shows that row 9 was
    // added.
    EXPECT_FALSE(katalog("NoErr", 9).toBool());
    EXPECT_TRUE(ui.messages.empty());
}
