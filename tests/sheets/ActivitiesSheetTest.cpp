// The kinds of activity sheet and its classifier browser: the main path with the
// main activity, the closing rule, the roles of new rows, the save's refusals, and
// the browser's positioning, completion and codes.
#include <gtest/gtest.h>

#include "sheets/ActivitiesSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// A registration kind that may exclude activities.
constexpr long kChange = 120001;
// The classifier's name of 01.11. It is expected both when the code is typed and when only the
// beginning of the name is.
const QString kWheat = QStringLiteral("Выращивание зерновых (кроме риса), зернобобовых культур и семян масличных культур");

class Activities : public DocumentFixture {
protected:
    // The handler must be registered before Start, which shows the sheet modally. The cast is
    // unchecked, so nothing else modal may open first. The script runs on the open sheet, and
    // whatever it leaves visible is closed here.
    void open(const std::function<void(ActivitiesSheet&)>& script, short maxPr = -1) {
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<ActivitiesSheet&>(*d);
            script(s);
            // A refused close leaves the sheet visible, so closing is tried again. The bound of
            // three lets a sheet that would refuse for ever end in a failed expectation or a stuck
            // dialog rather than an endless loop here.
            for (int tries = 0; s.isVisible() && tries < 3; ++tries) s.close();
        });
        ActivitiesSheet::Start(count, maxPr, button);
    }
    // Adds a row by typing its code, as the user does; the name comes from the classifier.
    static void add(ActivitiesSheet& s, const QString& code) {
        // Command2 begins a row and Command5 saves it. The code is typed rather than set, because
        // typing is what brings the classifier's name into Text1(1); with setText the name would
        // stay as it was.
        s.Command2->click();
        s.Text1(0).typeText(code);
        s.Command5->click();
    }
    void insert(long num, const QString& code, int type) {
        // Writes the row directly, past the sheet's checks. The name is a plain 'x', and idReg 7
        // is the document that types() reads back.
        exec(QStringLiteral("insert into VxodOKVED (idReg, Num, OKVED, Name, IdTYPE) values (7, ?, ?, 'x', ?)"),
             {qlonglong(num), code, type});
    }
    // The roles in row order: "1,0,2" means that row 1 is the main activity, row 2 an added one
    // and row 3 an excluded one.
    QString types() {
        return column(QStringLiteral("select IdTYPE from VxodOKVED where idReg = 7 order by Num")).join(QLatin1Char(','));
    }
};

// Three rows are entered, the second is made the main one and the third is deleted, which leaves
// "0,1". The second opening deletes the main row, and the one left must take over its role.
TEST_F(Activities, CreationKindEntersActivitiesAndMarksTheMainOne) {
    open([&](ActivitiesSheet& s) {
        EXPECT_FALSE(s.Editing());  // an empty sheet waits for Add
        EXPECT_FALSE(s.Option1(1).isEnabled());
        add(s, QStringLiteral("01.11"));
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.Text1(1).Text(), kWheat);
        // The only activity is the main one; the chooser has no "[Не выбрано]".
        EXPECT_EQ(s.Combo_(0).ListCount(), 1);
        EXPECT_EQ(s.Combo_(0).ListIndex(), 0);
        add(s, QStringLiteral("62.01"));
        add(s, QStringLiteral("01.12"));
        // With no "[Не выбрано]" entry the list index is the row's index, so 1 is the second row,
        // 62.01.
        s.Combo_(0).setListIndex(1);
        EXPECT_EQ(s.Text1(2).Text(), QStringLiteral("2"));
        // Change keeps the row's number; Delete takes the third.
        s.DataGrid->setRow(2);
        // The answer is queued before the click, since the deletion asks its question inside it.
        // Grid rows count from 0, so row 2 is the third one, 01.12, and the chooser must stay on
        // 62.01.
        ui.answer(seams::vbYes);
        s.Command9->click();
        EXPECT_EQ(s.Combo_(0).Text(), QStringLiteral("Разработка компьютерного программного обеспечения"));
    });
    EXPECT_EQ(types(), QStringLiteral("0,1"));
    EXPECT_EQ(count->Text(), QStringLiteral("2"));
    EXPECT_TRUE(marked());
    EXPECT_EQ(entered(ActivitiesSheet::kKind), QStringLiteral("2"));
    // Reopened: the main activity is shown; deleting it makes the first one main.
    open([&](ActivitiesSheet& s) {
        // The choice comes back from the stored role: row 2 has IdTYPE 1, which is index 1 in the
        // chooser.
        EXPECT_EQ(s.Combo_(0).ListIndex(), 1);
        s.DataGrid->setRow(1);
        ui.answer(seams::vbYes);
        s.Command9->click();
        EXPECT_EQ(s.Combo_(0).ListIndex(), 0);
        EXPECT_EQ(s.Text1(2).Text(), QStringLiteral("1"));
    });
    // The row left was stored with 0 and now has 1, so the new main activity was written and not
    // just shown.
    EXPECT_EQ(types(), QStringLiteral("1"));
}

// Each case starts from the roles "1,0,2", does something to the open sheet and lets open() close
// it. At most one refusal is allowed; after it the sheet must close even if no main activity can
// be chosen.
TEST_F(Activities, ClosingNeverRefusesForEver) {
    const QString refusal = QStringLiteral("Выберите основной вид деятельности!");
    const QString warning = QStringLiteral("Основной вид деятельности не выбран: отметки не записаны.");
    // One flag serves both messages, since the warning is expected exactly where a refusal came
    // first. The last field is the roles expected in the table after closing.
    struct Case {
        const char* what;
        long kind;
        bool editable;
        std::function<void(ActivitiesSheet&)> before;
        bool refused;
        const char* types;
    };
    // In the first case index 0 is "[Не выбрано]", so row 1 loses its mark: "0,0,2". In the others
    // the stored marks must stay as they were, even where the chooser was moved to another row
    // before closing.
    const Case cases[] = {
        {"[Не выбрано] chosen", kChange, true, [](ActivitiesSheet& s) { s.Combo_(0).setListIndex(0); }, false, "0,0,2"},
        {"the chooser's text names no row", kChange, true,
         [](ActivitiesSheet& s) { s.Combo_(0).setText(QStringLiteral("нет такого")); }, false, "1,0,2"},
        {"closed while editing", 100001, true,
         [](ActivitiesSheet& s) {
             // The row begun here is never saved, so closing drops it and the count stays 3.
             s.Command2->click();
             s.Text1(0).setText(QStringLiteral("01.13"));
         },
         false, "1,0,2"},
        {"a document that may not be edited", 100001, false, [](ActivitiesSheet& s) { s.Combo_(0).setListIndex(1); },
         false, "1,0,2"},
        // The chooser cannot be filled: one refusal, then the sheet closes unmarked.
        {"an empty chooser", 100001, true,
         [this](ActivitiesSheet& s) {
             s.Combo_(0).setListIndex(1);
             // Without the Name column the chooser cannot be read again. This case has to stay
             // last: insert() names that column and would fail for a case after it.
             exec(QStringLiteral("alter table VxodOKVED rename column Name to NameGone"));
         },
         true, "1,0,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from VxodOKVED"));
        insert(1, QStringLiteral("01.11"), 1);
        insert(2, QStringLiteral("01.12"), 0);
        insert(3, QStringLiteral("01.13"), 2);
        CurrentDocument().RegistrationKind = c.kind;
        CurrentDocument().DocEditable = c.editable;
        // Messages gather over the cases; cleared here, shown() answers for this case alone.
        ui.messages.clear();
        open([&](ActivitiesSheet& s) { c.before(s); });
        EXPECT_EQ(ui.shown(refusal), c.refused);
        EXPECT_EQ(ui.shown(warning), c.refused);
        EXPECT_EQ(types(), QString::fromUtf8(c.types));
        EXPECT_EQ(count->Text(), QStringLiteral("3"));
    }
}

// A row added in the first mode gets 0, one added in the second mode gets 2, and the main row
// keeps its 1. Both lists belong to one document, so they are numbered and counted together.
TEST_F(Activities, NewRowsTakeTheirModesRole) {
    CurrentDocument().RegistrationKind = kChange;
    insert(1, QStringLiteral("01.11"), 1);
    open([&](ActivitiesSheet& s) {
        EXPECT_EQ(s.Text1(3).Text(), QStringLiteral("1"));  // the row shown is the main one
        add(s, QStringLiteral("01.12"));
        // The second mode lists excluded activities only. Neither 01.11 nor 01.12 is one, so the
        // grid is empty, and the chooser of the main activity is hidden.
        s.Option1(1).setValue(true);
        EXPECT_FALSE(s.Combo_(0).Visible());
        EXPECT_EQ(s.DataGrid->model()->rowCount(), 0);
        add(s, QStringLiteral("01.13"));
        // A code held once, whether added or excluded.
        add(s, QStringLiteral("01.11"));
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Вы пытаетесь ввести дублирующийся вид деятельности!"));
        // Gives up the row just refused as a duplicate, so that the mode is switched outside an
        // edit.
        s.Command6->click();
        s.Option1(0).setValue(true);
        EXPECT_EQ(s.Combo_(0).List(0), QStringLiteral("[Не выбрано]"));
        // Index 0 is taken by "[Не выбрано]" in this kind, so the first row, 01.11, stands at 1
        // and is still the main one after the switch there and back.
        EXPECT_EQ(s.Combo_(0).ListIndex(), 1);
    });
    EXPECT_EQ(types(), QStringLiteral("1,0,2"));
    EXPECT_EQ(count->Text(), QStringLiteral("3"));
}

// The length of the code is checked first, then the name, then whether the classifier has the
// code. So "01.1" without a name is refused for its name, and "99.99" with one for its code.
TEST_F(Activities, SaveRefusesCodesInOrder) {
    exec(QStringLiteral("insert into SP_OKVED (id, OKVED, KOD, Name, GRUP) values (990001, null, 'Я', 'Раздел без кода', 1)"));
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    // Dots do not count towards the three signs: "0.1." has four characters but is refused as too
    // short. "[Нет]" is long enough and fails only in the classifier, as does "01.11 " with its
    // trailing blank, since codes are compared exactly.
    const Case cases[] = {
        {"01", "Имя", "Не верно введён код ОКВЭД! (Должно быть не менее 3-х цифровых знаков!)"},
        {"0.1.", "Имя", "Не верно введён код ОКВЭД! (Должно быть не менее 3-х цифровых знаков!)"},
        {"", "Имя", "Не верно введён код ОКВЭД! (Должно быть не менее 3-х цифровых знаков!)"},
        {"01.1", "", "Не введено наименование деятельности!"},
        {"99.99", "Имя", "Неверно введён код ОКВЭД."},
        {"01.11 ", "Имя", "Неверно введён код ОКВЭД."},
        {"[Нет]", "Имя", "Неверно введён код ОКВЭД."},
    };
    open([&](ActivitiesSheet& s) {
        // One click serves all the cases: a refused save leaves the row in editing, so the next
        // code goes into the same row.
        s.Command2->click();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            s.Text1(0).setText(QString::fromUtf8(c.code));
            s.Text1(1).setText(QString::fromUtf8(c.name));
            s.Command5->click();
            EXPECT_TRUE(s.Editing());
            EXPECT_EQ(ui.texts().back(), QString::fromUtf8(c.message));
        }
        // The name "Имя" is still there from the last case. It is stored as entered, so a name of
        // the user's own is accepted beside a classifier code.
        s.Text1(0).setText(QStringLiteral("01.1"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(value(QStringLiteral("select OKVED || '|' || Name from VxodOKVED")), QStringLiteral("01.1|Имя"));
}

TEST_F(Activities, BrowserPositionsCompletesAndIgnoresBadLevels) {
    // Three entries the classifier itself does not have: a heading without a code, a class right
    // under it with level 2 skipped, and an entry whose level 7 is out of range.
    exec(QStringLiteral("insert into SP_OKVED (id, OKVED, KOD, Name, GRUP) values "
                        "(990001, null, 'Я', 'Раздел без кода', 1), (990002, 'Я9.1', 'Я91', 'Класс под разделом', 3), "
                        "(990003, 'Я9.9', 'Я99', 'Уровень вне классификатора', 7)"));
    open([&](ActivitiesSheet& s) {
        ActivityBrowser& b = s.Browser;
        EXPECT_EQ(b.OkvedList().size(), 2899u + 2u);  // the level 7 entry is left out
        s.Command2->click();
        struct Case {
            const char* code;
            std::vector<const char*> levels;  // what each level shows ("": not compared)
            int listedNext;                    // items of the level after its own
        };
        const Case cases[] = {
            {"01.11", {"СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО",
                       "Растениеводство и животноводство, охота и предоставление соответствующих услуг в этих областях",
                       "Выращивание однолетних культур", ""},
             3},
            // A class without subclasses: the next level stands for it.
            {"62.01", {"", "", "", "Разработка компьютерного программного обеспечения", "[Нет]"}, 0},
            {"Я9.1", {"Раздел без кода", "[Нет]", "Класс под разделом", "[Нет]"}, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            s.Text1(0).setText(QString());
            // The box was emptied first, so the typed code stands alone. Typing it must set every
            // level's list and leave the code itself unchanged.
            s.Text1(0).typeText(QString::fromUtf8(c.code));
            EXPECT_EQ(s.Text1(0).Text(), QString::fromUtf8(c.code));
            for (size_t k = 0; k < c.levels.size(); ++k)
                if (*c.levels[k]) EXPECT_EQ(s.Combo(int(k) + 1).Text(), QString::fromUtf8(c.levels[k])) << k + 1;
            if (c.listedNext > 0) {
                // The combos count from 1. For 01.11 four levels are given, so the fifth must
                // offer three items and be enabled, while the sixth waits for a choice in it.
                const int next = int(c.levels.size()) + 1;
                EXPECT_EQ(s.Combo(next).ListCount(), c.listedNext);
                EXPECT_TRUE(s.Combo(next).isEnabled());
                EXPECT_FALSE(s.Combo(next + 1).isEnabled());
            }
        }
        // The heading without a code leaves the code box empty.
        s.Combo(1).setText(QStringLiteral("Раздел без кода"));
        EXPECT_EQ(s.Text1(0).Text(), QString());
        // The heading has no level 2 entry, so that list shows "[Нет]" and the class is already
        // offered at level 3.
        EXPECT_EQ(s.Combo(2).List(0), QStringLiteral("[Нет]"));
        EXPECT_EQ(s.Combo(3).List(0), QStringLiteral("Класс под разделом"));
        // A name begun in another case is completed in the classifier's spelling.
        s.Text1(1).setText(QString());
        s.Text1(1).typeText(QStringLiteral("выращивание зерновых (к"));
        EXPECT_EQ(s.Text1(1).Text(), kWheat);
        // The typed part has 23 characters, so the caret stands right after it and the completed
        // rest follows.
        EXPECT_EQ(s.Text1(1).SelStart(), 23);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("01.11"));
        // Key 8 must not complete the name; otherwise the text could never be shortened, as each
        // deletion would bring the rest back.
        int backspace = 8;
        s.Text1(1).setText(QStringLiteral("выращивание"));
        s.Text1(1).onKeyUp(backspace, 0);
        EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("выращивание"));
        s.Text1(0).setText(QStringLiteral("Я9.9"));
        // Я9.9 is in the table, but its level kept it out of the browser's list, so it does not
        // count as existing.
        EXPECT_FALSE(b.OkvedExists(true));
        s.Command6->click();
    });
    QString any;
    // The only row begun was given up, so the check is made with no activity stored and still
    // passes.
    EXPECT_TRUE(ActivitiesSheet::CheckOKVED(any));
}

}  // namespace
