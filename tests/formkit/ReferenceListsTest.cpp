// Reference combos and the look-ups of names by code.
#include <QWidget>
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/ReferenceLists.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;
using testdb::exec;

namespace {

// GoogleTest builds a new fixture for each test, so combo starts out unfilled. The constructor
// body runs after the members are built, which puts dir and ui in place before the connection is
// opened. ASSERT macros cannot be used in a constructor, so a failed connection is recorded but
// the test body still runs.
class LoadSprTest : public ::testing::Test {
protected:
    LoadSprTest() { EXPECT_TRUE(EnsureSharedConnection()); }
    // Gives -1 when the text is absent, so a check for more than 0 rules out both a missing name
    // and the placeholder row.
    int find(const QString& text) const { return combo->findText(text); }
    ProgramDir dir;
    ScriptedUi ui;
    QWidget host;
    // The initializer takes the address of host, so this member has to stay declared after it;
    // host then owns the combo and deletes it.
    vb::ComboBox* combo = new vb::ComboBox(&host);
};

TEST_F(LoadSprTest, LegalFormsByRussianNameWithoutCodeZero) {
    exec(QStringLiteral("INSERT INTO SpOPF (IdOPF, Name) VALUES (90001, 'ежевая'), (90002, 'Ёжиковая'), "
                        "(90003, 'Жёлудевая'), (90004, 'Ель'), (90005, '   ')"));
    int clicks = 0;
    // Connected before the load, so that the selection made while filling is counted too.
    QObject::connect(combo, &vb::ComboBox::Click, [&] { ++clicks; });
    LoadOPF(*combo);
    // The five inserted rows and the placeholder make six, the least the list can hold here.
    ASSERT_GT(combo->ListCount(), 5);
    EXPECT_EQ(combo->List(0), QStringLiteral("[Не выбрано]"));
    EXPECT_EQ(combo->ItemData(0), 0);
    EXPECT_EQ(combo->ListIndex(), 0);
    for (int i = 1; i < combo->ListCount(); ++i) EXPECT_NE(combo->ItemData(i), 0) << i;
    // Case folded, "ё" right after "е", a blank name as the empty text, first of all.
    const int a = find(QStringLiteral("ежевая")), b = find(QStringLiteral("Ель")),
              c = find(QStringLiteral("Ёжиковая")), d = find(QStringLiteral("Жёлудевая"));
    // Only a needs this check: the chain a < b < c < d below fails if any later name gave -1.
    ASSERT_GT(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_EQ(combo->ItemData(a), 90001);
    // The name of three spaces is trimmed to nothing and sorts ahead of the letters, straight
    // after the placeholder.
    EXPECT_EQ(combo->List(1), QString());
    EXPECT_EQ(combo->ItemData(1), 90005);
    EXPECT_EQ(clicks, 1);  // the program's choice of the first item
}

TEST_F(LoadSprTest, CountriesWithAndWithoutRussia) {
    // With true, the placeholder itself carries 643 and no other row may repeat that code. With
    // false it carries 0, and Россия gets a row of its own.
    LoadOKSM(*combo, true);
    EXPECT_EQ(combo->List(0), QStringLiteral("[Не выбрано]"));
    EXPECT_EQ(combo->ItemData(0), 643);
    for (int i = 1; i < combo->ListCount(); ++i) EXPECT_NE(combo->ItemData(i), 643);
    LoadOKSM(*combo, false);
    EXPECT_EQ(combo->ItemData(0), 0);
    EXPECT_GT(find(QStringLiteral("Россия")), 0);
    LoadLang(*combo, true);
    for (int i = 1; i < combo->ListCount(); ++i) EXPECT_NE(combo->ItemData(i), 100136);
    LoadLang(*combo, false);
    ASSERT_GT(combo->ListCount(), 2);
    // Starts at 2 because each row is compared with the one before and the placeholder has no part
    // in the order. Strictly rising codes also exclude duplicates.
    for (int i = 2; i < combo->ListCount(); ++i) EXPECT_LT(combo->ItemData(i - 1), combo->ItemData(i));
}

TEST_F(LoadSprTest, ApplicantKindsOfTheCurrentKind) {
    exec(QStringLiteral("INSERT INTO SpVidReg (IdVidReg, NameReg, DoIt) VALUES (990001, 'x', 0), (990002, 'y', 0)"));
    exec(QStringLiteral("INSERT INTO SpVidOtpr (idvidOtpr, Name) VALUES (990101, 'Заявитель')"));
    // Ties the applicant kind to 990001 only; 990002 is left without any, for the second half of
    // the test.
    exec(QStringLiteral("INSERT INTO SvRegOtpr (idVidReg, idvidotpr, NumOtpr, Org) VALUES (990001, 990101, 3, 1)"));
    bool org = false;
    long num = -1;
    CurrentDocument().RegistrationKind = 990001;
    LoadApplicantKinds(*combo, &org, &num);
    ASSERT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(combo->List(1), QStringLiteral("Заявитель"));
    EXPECT_EQ(combo->ItemData(1), 990101);
    EXPECT_TRUE(org);
    EXPECT_EQ(num, 3);

    // Values unlike both the defaults and the first result show that a kind with no applicants
    // leaves the two outputs untouched.
    org = true;
    num = 9;
    CurrentDocument().RegistrationKind = 990002;
    LoadApplicantKinds(*combo, &org, &num);
    EXPECT_EQ(combo->ListCount(), 1);
    EXPECT_EQ(combo->List(0), QStringLiteral("[Не выбрано]"));
    EXPECT_TRUE(org);
    EXPECT_EQ(num, 9);
}

TEST_F(LoadSprTest, PersonsOfTheDocument) {
    CurrentDocument().idReg = 8;
    LoadPersonsCombo(*combo);
    // Unlike the other lists, this one has no placeholder, so a document without persons gives a
    // completely empty combo.
    EXPECT_EQ(combo->ListCount(), 0);
    EXPECT_EQ(combo->ListIndex(), -1);
    exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl) VALUES "
                        "(8, 100045, 3, 'Яковлев ', 'Пётр', NULL), (8, 100061, 123456, 'иванов', 'Иван', 'Ильич'), "
                        "(9, 100045, 1, 'Другой', 'Документ', '')"));
    LoadPersonsCombo(*combo);
    ASSERT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(combo->ListIndex(), -1);
    // Case is ignored in the order: by character code the small "и" would come after the capital
    // "Я". The person of document 9 is left out.
    EXPECT_EQ(combo->List(0), QStringLiteral("иванов Иван Ильич"));
    // The item data is VidFl with the digits of Num appended, without padding: 100061 and 123456
    // give 100061123456, 100045 and 3 give 1000453. The first does not fit in 32 bits.
    EXPECT_EQ(combo->ItemData(0), 100061123456L);
    // The surname loses its trailing blank, while the NULL patronymic becomes empty text and
    // leaves its separating space behind.
    EXPECT_EQ(combo->List(1), QStringLiteral("Яковлев Пётр "));
    EXPECT_EQ(combo->ItemData(1), 1000453);
}

TEST_F(LoadSprTest, NamesOfAuthoritiesAndAddresses) {
    vb::ControlArray<vb::TextBox> t{"Text1"};
    for (int i = 0; i < 10; ++i) t.add(i, new vb::TextBox(&host));
    GetRegOrgName(1, t(0), &t(1));
    EXPECT_EQ(t(0).Text(), QStringLiteral("МИФНС России № 46 по г. Москве"));
    EXPECT_EQ(t(1).Text(), QStringLiteral("7746"));
    // An unknown code must blank both boxes, or they would go on showing the authority found
    // before.
    GetRegOrgName(987654, t(0), &t(1));
    EXPECT_EQ(t(0).Text(), QString());
    EXPECT_EQ(t(1).Text(), QString());

    // Five levels, each row pointing to its parent: 994 to 993, 992, 991 and 990.
    exec(QStringLiteral("INSERT INTO rg (IDR, NAME) VALUES (990, 'Регион')"));
    exec(QStringLiteral("INSERT INTO ds (IDD, IDR, NAME) VALUES (991, 990, ' Район ')"));
    exec(QStringLiteral("INSERT INTO ct (IDC, IDD, NAME) VALUES (992, 991, 'Город')"));
    exec(QStringLiteral("INSERT INTO cn (IDN, IDC, NAME) VALUES (993, 992, 'Посёлок')"));
    exec(QStringLiteral("INSERT INTO st (IDS, IDN, NAME) VALUES (994, 993, 'Улица')"));
    // The first five entries are the boxes holding codes, the last five those receiving the names
    // in the same order.
    const QString list = QStringLiteral("0|1|2|3|4|5|6|7|8|9");
    auto ids = [&](const QStringList& v) {
        for (int i = 0; i < 5; ++i) t(i).setText(v[i]);
        // Old text in the name boxes tells a box that was cleared from one that was never written.
        for (int i = 5; i < 10; ++i) t(i).setText(QStringLiteral("old"));
        AddressNames(t, list);
        QStringList names;
        for (int i = 5; i < 10; ++i) names << t(i).Text();
        return names.join(QLatin1Char('|'));
    };
    EXPECT_EQ(ids({"990", "991", "992", "993", "994"}), QStringLiteral("Регион|Район|Город|Посёлок|Улица"));
    // A zero code blanks its own level only. In the next two cases a blank or unknown street code
    // empties all five names, although the four codes above it are valid.
    EXPECT_EQ(ids({"0", "991", "992", "993", "994"}), QStringLiteral("|Район|Город|Посёлок|Улица"));
    EXPECT_EQ(ids({"990", "991", "992", "993", " "}), QStringLiteral("||||"));
    EXPECT_EQ(ids({"990", "991", "992", "993", "999999"}), QStringLiteral("||||"));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
