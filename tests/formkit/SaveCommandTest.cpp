/*
 * Exercises the helpers around saving a form: the save button and its message, the table that
 * belongs to a kind code, and the counts and entry marks of the current document. The fixture
 * makes document 7 current, and the count helpers take no document number, so what they store and
 * read belongs to it. Position lists such as "0|2|4" name control indexes, which are matched in
 * order with the list of kinds. Messages are collected by ScriptedUi, so a test can check both
 * their wording and their absence.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/SheetBookkeeping.h"
#include "formkit/SaveCommand.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;
using testdb::exec;

TEST(SaveCommand, CaptionsStateAndDates) {
    ScriptedUi ui;
    QWidget host;
    vb::ControlArray<vb::CommandButton> save{"mnuSave"};
    save.add(0, new vb::CommandButton(&host));
    save.add(1, new vb::CommandButton(&host));
    SetupSaveMenu(save);
    EXPECT_EQ(save(0).Caption(), QStringLiteral("   &Сохранить   "));
    // The host is never shown, so Visible() has to report the button's own setting and not whether
    // it is on screen.
    EXPECT_TRUE(save(0).Visible());
    EXPECT_FALSE(save(1).Visible());

    SaveDoneMessage();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Информация сохранена."));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("ТОЛВА"));
    EXPECT_EQ(SostRegCode(false), QStringLiteral("100201"));
    EXPECT_EQ(NewFormsDate(), QDate(2004, 1, 1));

    const struct {
        long kind;
        const char* table;
    } tables[] = {{100042, "VxodFl"}, {100079, "VxodFl"},   {100044, "VxodUl"},   {100078, "VxodUl"},
                  {100055, "VxodGdok"}, {100080, "VxodFil"}, {100081, "VxodFil"}, {100090, "VxodOKVED"},
                  {300001, "VxodName"}, {300002, "VxodSved"}, {300003, "VxodCapit"}, {999999, ""}};
    for (const auto& t : tables) EXPECT_EQ(GetPrilTable(t.kind), QString::fromLatin1(t.table)) << t.kind;
}

namespace {

class Bookkeeping : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // connection.
        ASSERT_TRUE(EnsureSharedConnection());
        CurrentDocument().idReg = 7;
        for (int i = 0; i < 6; ++i) texts.add(i, new vb::TextBox(&host));
        for (int i = 0; i < 3; ++i) {
            auto* b = new vb::CommandButton(&host);
            // Only the tag is set here; a button without data later takes its caption from it.
            b->setTag(QStringLiteral("Ввести"));
            buttons.add(i, b);
        }
    }
    ScriptedUi ui;
    ProgramDir dir;
    QWidget host;
    vb::ControlArray<vb::TextBox> texts{"Text1"};
    vb::ControlArray<vb::CommandButton> buttons{"Command1"};
};

}  // namespace

TEST_F(Bookkeeping, CountsShownAndSaved) {
    // The flag picks one of two counts kept for the same kind: true the declared one, stored in
    // num2, false the other.
    ASSERT_TRUE(WritePrilCount(100055, 4, true));
    ASSERT_TRUE(WritePrilCount(100055, 3, false));
    for (int i = 0; i < 6; ++i) texts(i).setText(QStringLiteral("?"));
    // The list covers boxes 0 to 3, taken in pairs of declared and other count. Kind 100055 fills
    // boxes 0 and 1 with 4 and 3; kind 100048 has no counts, so box 2 turns blank and box 3 shows
    // 0.
    ShowPrilCounts(texts, "0|-|3", -1, {100055, 100048});
    EXPECT_EQ(texts(0).Text(), QStringLiteral("4"));
    EXPECT_EQ(texts(1).Text(), QStringLiteral("3"));
    EXPECT_EQ(texts(2).Text(), QString());  // no count stored
    EXPECT_EQ(texts(3).Text(), QStringLiteral("0"));

    // Declared boxes 0, 2, 4: 0 changed, 2 empty (stores 0), 4 removed from the form.
    texts(0).setText(QStringLiteral("6"));
    texts(2).setText(QString());
    texts(4).setText(QStringLiteral("9"));
    texts(4).setVisible(false);
    ASSERT_TRUE(WritePrilCount(100045, 2, true));
    EXPECT_TRUE(SavePrilCounts(texts, "0|2|4", {100055, 100048, 100045}));
    EXPECT_EQ(ReadPrilCount(100055, true), QStringLiteral("6"));
    // Saving the declared count leaves the other count of the same row as it was.
    EXPECT_EQ(ReadPrilCount(100055, false), QStringLiteral("3"));
    EXPECT_EQ(ReadPrilCount(100048, true), QString());
    RsHandle rs;
    // ReadPrilCount gives empty text for a stored 0 as well as for no row, so the column is read
    // directly to tell them apart.
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = 7 AND idVidReg = 100048")));
    ASSERT_FALSE(rs->atEOF());
    EXPECT_EQ(rs->value(QStringLiteral("num2")).toInt(), 0);
    CloseRs(rs);
    EXPECT_EQ(ReadPrilCount(100045, true), QStringLiteral("2"));  // hidden: untouched
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Bookkeeping, DeclaredNumberTooLargeIsRefused) {
    texts(0).setText(QStringLiteral("70000"));
    texts(2).setText(QStringLiteral("5"));
    // False means that some box was refused, not that nothing was saved. Cut to 16 bits, 70000
    // would have become 4464.
    EXPECT_FALSE(SavePrilCounts(texts, "0|2", {100055, 100048}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА предупреждает Вас :"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("70000")));
    // Nothing cut to 16 bits was stored; the other box was.
    EXPECT_EQ(ReadPrilCount(100055, true), QString());
    EXPECT_EQ(ReadPrilCount(100048, true), QStringLiteral("5"));
}

TEST_F(Bookkeeping, EntryButtonsMarkedByTheirKinds) {
    exec(QStringLiteral("INSERT INTO VxodName (idReg) VALUES (7)"));
    exec(QStringLiteral("INSERT INTO VxodCapit (idReg) VALUES (7)"));
    // This row belongs to document 8, so it must not mark the button of kind 300002 for document
    // 7.
    exec(QStringLiteral("INSERT INTO VxodSved (idReg) VALUES (8)"));
    // Set bold beforehand to show that marking also resets a button whose table has no row for the
    // document.
    buttons(1).setFontBold(true);
    MarkPrilButtons(buttons, "0|1|2", {300001, 300002, 300003});
    EXPECT_EQ(buttons(0).Caption(), QStringLiteral("--=Введено=--"));
    EXPECT_TRUE(buttons(0).FontBold());
    EXPECT_EQ(buttons(1).Caption(), QStringLiteral("Ввести"));
    EXPECT_FALSE(buttons(1).FontBold());
    EXPECT_TRUE(buttons(2).FontBold());
}
