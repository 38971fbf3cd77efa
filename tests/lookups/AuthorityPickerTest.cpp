// The registering-authority picker driven through the seams: the preselection by
// the id handed in, the authorities in force on the caller's date, and what the
// caller's boxes get on "OK", "Отмена" and the close box.
#include "lookups/AuthorityPicker.h"
#include "lookups/LookupFixture.h"

using namespace tolva;

namespace {

// Plays a user of the modal picker and checks what its lists offer and what reaches the caller's
// boxes. The handler given to ui.onModal has to be set before GetRegOrg is called, since it does
// the clicking while the window is open. The region chosen in Combo1 decides which authorities
// Combo2 holds. The box at the id position is both input, for the preselection, and output after
// "OK".
const QString kNotChosen = QStringLiteral("Не выбран регистрирующий орган!");

class AuthorityPickerTest : public LookupTest {
protected:
    AuthorityPickerTest() {
        // The authorities below refer to a region by code1 (990, 991), not by the key IDR (9990,
        // 9991), so a join on the wrong column would lose both regions.
        exec(QStringLiteral("INSERT INTO rg (IDR, NAME, code1) VALUES (9990, 'Яблоневая обл', 990),"
                            " (9991, 'Ясеневая обл', 991)"));
        // In region 990: two in force today (ordered by full name, short name shown
        // where there is one), one that ended in 2015; one whose region is unknown.
        exec(QStringLiteral(
            "INSERT INTO SPRO1 (IdSPRO, NAIMK, NAIM, KOD, Reg, DtStart, DtEnd) VALUES"
            " (9001, 'Я-инспекция', 'Б полная инспекция', '9901', 990, '2010-01-01', '9999-12-31'),"
            " (9002, NULL, 'В полная инспекция', NULL, 990, '2010-01-01', '9999-12-31'),"
            " (9003, 'Старая палата', 'А старая палата', '9903', 990, '1995-01-01', '2015-01-01'),"
            " (9004, 'Без даты', 'Без даты', '9904', 990, NULL, '9999-12-31'),"
            " (9005, 'Другая', 'Другая инспекция', '9905', 991, '2010-01-01', '9999-12-31'),"
            " (9006, 'Ничья', 'Ничья инспекция', '9906', 555, '2010-01-01', '9999-12-31')"));
    }
    static QStringList items(vb::ComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
        return out;
    }
    // Selects by text, so the tests do not depend on a region's place in the list. A name that is
    // not found records a failure but does not stop the test, and the selection stays as it was.
    static void chooseRegion(AuthorityPicker& p, const QString& name) {
        for (int i = 0; i < p.Combo1->ListCount(); ++i)
            if (p.Combo1->List(i) == name) return p.Combo1->setListIndex(i);
        ADD_FAILURE() << "no region " << name.toStdString();
    }
};

TEST_F(AuthorityPickerTest, PreselectsByTheIdHandedIn) {
    struct Case {
        const char* id;
        const char* region;     // the region chosen, "" none
        const char* authority;  // the authority chosen, "" none
    } cases[] = {
        {"9001", "Яблоневая обл", "Я-инспекция"},
        {"9002", "Яблоневая обл", "В полная инспекция"},
        {"9003", "Яблоневая обл", ""},  // no longer in force: not replaced by another
        {"9006", "", ""},               // its region is unknown
        {"424242", "", ""},             // no such authority
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CallerBoxes boxes(3);
        boxes.set(0, {"прежнее", QString::fromUtf8(c.id), "прежний"});
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AuthorityPicker*>(d);
            EXPECT_EQ(p.Caption(), QStringLiteral("Выбор регистрирующего органа"));
            // Text is read only when an item is selected, so "nothing chosen" compares as an empty
            // string whatever the combo shows in that state.
            EXPECT_EQ(p.Combo1->ListIndex() >= 0 ? p.Combo1->Text() : QString(), QString::fromUtf8(c.region));
            EXPECT_EQ(p.Combo2->ListIndex() >= 0 ? p.Combo2->Text() : QString(), QString::fromUtf8(c.authority));
            if (*c.authority == 0) {
                p.Command1->click();  // refused: the window stays open
                EXPECT_TRUE(ui.shown(kNotChosen));
                EXPECT_TRUE(p.isVisible());
                p.Command2->click();
            } else {
                p.Command1->click();
            }
        });
        // All cases share one ui, so a refusal kept from 9003 could otherwise satisfy the check
        // for 9006.
        ui.messages.clear();
        AuthorityPicker::GetRegOrg(boxes.Txt, QStringLiteral("0|1|2"), QDate());
        if (*c.authority == 0) {
            EXPECT_EQ(boxes.texts(0, 2), (QStringList{"прежнее", QString::fromUtf8(c.id), "прежний"}));
        }
    }
}

TEST_F(AuthorityPickerTest, OkWritesNameIdAndCodeIntoTheGivenBoxes) {
    struct Case {
        // The elements stand for name, id and code in turn, and a star leaves that value
        // unwritten. With "2|0|*" the name goes to box 2 and the id to box 0, while box 1 keeps
        // its text.
        const char* positions;
        int pick;  // item of the region's list
        QStringList before, after;
    } cases[] = {
        {"0|1|2", 0, {"прежнее", "", "прежний"}, {"Я-инспекция", "9001", "9901"}},
        {"0|1|2", 1, {"прежнее", "", "прежний"}, {"В полная инспекция", "9002", ""}},  // no code: no blank
        {"0|1|*", 0, {"прежнее", "", "прежний"}, {"Я-инспекция", "9001", "прежний"}},
        {"2|0|*", 1, {"", "прежний", "прежнее"}, {"9002", "прежний", "В полная инспекция"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions);
        CallerBoxes boxes(3);
        boxes.set(0, c.before);
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AuthorityPicker*>(d);
            // The box at the id position is empty in each case (box 0 for "2|0|*", box 1 for the
            // others), so nothing may be preselected.
            EXPECT_EQ(p.Combo1->ListIndex(), -1);
            chooseRegion(p, QStringLiteral("Яблоневая обл"));
            // The order follows the full names, Б before В; sorting by the text shown would put
            // "Я-инспекция" last. 9003 is left out because it ended in 2015, and 9004 because it
            // has no start date.
            EXPECT_EQ(items(*p.Combo2), (QStringList{"Я-инспекция", "В полная инспекция"}));
            p.Combo2->setListIndex(c.pick);
            p.Command1->click();
            EXPECT_FALSE(p.isVisible());
        });
        AuthorityPicker::GetRegOrg(boxes.Txt, QString::fromLatin1(c.positions), QDate());
        EXPECT_EQ(boxes.texts(0, 2), c.after);
    }
}

TEST_F(AuthorityPickerTest, TheCallersDateChoosesTheAuthoritiesInForce) {
    CallerBoxes boxes(5);
    boxes.set(3, {"", "9003"});
    ui.onModal([&](QDialog* d) {
        auto& p = *static_cast<AuthorityPicker*>(d);
        // On 1 March 2001 only 9003 was in force in region 990: 9001 and 9002 start in 2010. The
        // same id stays unselected when no date is given.
        EXPECT_EQ(items(*p.Combo2), (QStringList{"Старая палата"}));
        EXPECT_EQ(p.Combo2->Text(), QStringLiteral("Старая палата"));
        p.Command1->click();
    });
    AuthorityPicker::GetRegOrg(boxes.Txt, QStringLiteral("3|4|*"), QDate(2001, 3, 1));
    EXPECT_EQ(boxes.texts(3, 4), (QStringList{"Старая палата", "9003"}));
}

TEST_F(AuthorityPickerTest, CancelTheCloseBoxAndAChangedRegionWriteNothing) {
    for (int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        CallerBoxes boxes(3);
        boxes.set(0, {"прежнее", "9001", "прежний"});
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AuthorityPicker*>(d);
            // Without a selected authority, unchanged boxes would say nothing about cancelling. A
            // failure here leaves only the handler, not the whole test.
            ASSERT_EQ(p.Combo2->Text(), QStringLiteral("Я-инспекция"));
            if (way == 0) return p.Command2->click();
            if (way == 1) {
                p.close();
                return;
            }
            // Another region: its list replaces the choice, and "OK" refuses.
            chooseRegion(p, QStringLiteral("Ясеневая обл"));
            EXPECT_EQ(p.Combo2->ListIndex(), -1);
            EXPECT_EQ(items(*p.Combo2), (QStringList{"Другая"}));
            ui.messages.clear();
            p.Command1->click();
            EXPECT_TRUE(ui.shown(kNotChosen));
            p.close();
        });
        AuthorityPicker::GetRegOrg(boxes.Txt, QStringLiteral("0|1|2"), QDate());
        EXPECT_EQ(boxes.texts(0, 2), (QStringList{"прежнее", "9001", "прежний"}));
    }
}

}  // namespace
