// The current-document context loaded from the catalogue row.
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;

namespace {

class ContextTest : public ::testing::Test {
protected:
    ContextTest() {
        EXPECT_TRUE(EnsureSharedConnection());
        // 1: a new document (state from the column default); 2: a document in another
        // state; 3: no kind and no state; 4: a kind without a name.
        testdb::addDocument({.idReg = 1, .idVidReg = 100001, .name = "a"});
        testdb::addDocument({.idReg = 4, .idVidReg = 999001, .name = "d"});
        testdb::addDocument({.idReg = 2, .idVidReg = 100007, .idSostReg = 100202, .name = "b"});
        testdb::addDocument({.idReg = 3, .idVidReg = QVariant(), .idSostReg = QVariant(), .name = "c"});
        SharedConnection().execute(
            QStringLiteral("INSERT INTO SpVidReg (IdVidReg, NameReg, DoIt) VALUES (999001, NULL, 0)"));
    }
    QString nameReg(long kind) {
        RsHandle rs;
        EXPECT_TRUE(OpenRs(rs, QStringLiteral("SELECT NameReg FROM SpVidReg WHERE IdVidReg = ?"), {qlonglong(kind)}));
        const QString n = rs->value(QStringLiteral("NameReg")).toString();
        CloseRs(rs);
        return n;
    }
    ProgramDir dir;
    ScriptedUi ui;
};

TEST_F(ContextTest, EditableAndNotEditableDocuments) {
    CurrentDocument().Ogrn = QStringLiteral("1027700000000");
    ASSERT_TRUE(LoadContext(1));
    EXPECT_EQ(CurrentDocument().idReg, 1);
    EXPECT_EQ(CurrentDocument().RegistrationKind, 100001);
    EXPECT_TRUE(CurrentDocument().DocEditable);
    EXPECT_EQ(CurrentDocument().DocDate, QDate(3001, 1, 1));
    EXPECT_EQ(CurrentDocument().Caption, nameReg(100001));
    EXPECT_FALSE(CurrentDocument().Caption.isEmpty());
    EXPECT_TRUE(CurrentDocument().Ogrn.isEmpty());

    ASSERT_TRUE(LoadContext(2));
    EXPECT_EQ(CurrentDocument().RegistrationKind, 100007);
    EXPECT_FALSE(CurrentDocument().DocEditable);
    EXPECT_EQ(CurrentDocument().Caption, nameReg(100007));

    ASSERT_TRUE(LoadContext(3));
    EXPECT_EQ(CurrentDocument().RegistrationKind, 0);
    EXPECT_FALSE(CurrentDocument().DocEditable);
    EXPECT_EQ(CurrentDocument().Caption, QString());

    ASSERT_TRUE(LoadContext(4));
    EXPECT_EQ(CurrentDocument().Caption, QStringLiteral(" "));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ContextTest, RowThatNeverAppearsLeavesTheContextAsItWas) {
    ASSERT_TRUE(LoadContext(1));
    const CurrentDocumentData before = CurrentDocument();
    EXPECT_FALSE(LoadContext(77));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("idReg = 77")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[KEP_LoadSpr.LoadContext]")));
    // The wait is bounded and pauses between its tries.
    EXPECT_GT(ui.pauseCount, 0);
    EXPECT_LT(ui.pauseCount, 100);
    EXPECT_EQ(CurrentDocument().idReg, before.idReg);
    EXPECT_EQ(CurrentDocument().RegistrationKind, before.RegistrationKind);
    EXPECT_EQ(CurrentDocument().DocEditable, before.DocEditable);
    EXPECT_EQ(CurrentDocument().Caption, before.Caption);
}

}  // namespace
