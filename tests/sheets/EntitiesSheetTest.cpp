// The legal entities sheet: its four modes, the main path, the Russian and foreign
// kinds with their own fields, the date of an entity without an OGRN, the
// contribution's 18 digits, the duplicate test, the history and the check run.
#include <gtest/gtest.h>

#include "formkit/CheckRun.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/PersonsSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// A complete number of thirteen digits whose last one fits the usual control rule: 102770013219
// divided by 11 leaves 5. Changing a digit without the last one breaks that.
const QString kOgrn = QStringLiteral("1027700132195");

// The tests work the sheet inside its modal handler and then query VxodUL. A row there is found by
// the document, the kind in VidUl and the number in Num, so sheets of different modes share the
// table without mixing their rows.
class Entities : public DocumentFixture {
protected:
    // A maxPr of 2 makes the sheet refuse a third entry. The other tests pass -1 and meet no
    // limit. Unlike the dialogs' helpers, this one queues no answer before closing, so a script
    // must queue those it needs.
    void open(long mode, long maxPr, const std::function<void(EntitiesSheet&)>& script, short hideHist = 0) {
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<EntitiesSheet&>(*d);
            script(s);
            if (s.isVisible()) s.close();
        });
        EntitiesSheet::Start(hideHist, count, button, maxPr, mode);
    }
    // A Russian founder with a complete OGRN dated 01.02.2010.
    static void russian(EntitiesSheet& s, const QString& name) {
        s.Combo1(EntitiesSheet::kOpf).setListIndex(1);
        s.Text1(1).setText(name);
        // Only the founders' mode shows the contribution. Skipping the hidden box lets the same
        // helper serve all four modes.
        if (s.Text1(2).Visible()) s.Text1(2).setText(QStringLiteral("1000"));
        // The OGRN goes in before its date, because the date picker is disabled while there is no
        // OGRN.
        s.Text1(3).setText(kOgrn);
        s.DTPicker1(0).setValue(QDate(2010, 2, 1));
    }
    // The defaults name the first founder. In SQL one NULL makes a whole || chain NULL, so callers
    // wrap columns that may be missing in coalesce.
    QString row(const QString& cols, long vidUl = 100044, long num = 1) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodUL where idReg = 7 and VidUl = ? and Num = ?"),
                     {qlonglong(vidUl), qlonglong(num)});
    }
    // A foreign entity has VidUchr 2 and no OsnRegNum. Its number in the home register and its
    // address go into RegNum, txt1 and txt2.
    void insertForeign(long num, const QString& name) {
        exec(QStringLiteral("insert into VxodUL (idReg, VidUl, Num, Name, IdRegion, RegNum, txt1, txt2, DtReg, VidUchr) "
                            "values (7, 100044, ?, ?, 276, 'HRB 1', 'Berlin', 'Amtsgericht', '2001-05-06', 2)"),
             {qlonglong(num), name});
    }
    // A Russian entity has VidUchr 1, an OGRN and a structured address, so between them the two
    // helpers fill different columns.
    void insertRussian(long num, const QString& name) {
        exec(QStringLiteral("insert into VxodUL (idReg, VidUl, Num, Name, OsnRegNum, DtReg, Indeks, idRegion, Dom, "
                            "telefon, VidUchr) values (7, 100044, ?, ?, ?, '2010-02-01', '101000', 77, '5', '1234567', 1)"),
             {qlonglong(num), name, kOgrn});
    }
};

TEST_F(Entities, ModesShowTheirBlocksAndStoreTheirKinds) {
    struct Case {
        long mode, kind;
        const char* caption;
        bool foreign, contribution, early;
    };
    // The stored kinds do not follow the mode numbers in any regular way, so each is spelled out.
    // The flags say whether the foreign tab, the contribution and the early registration date are
    // there.
    const Case cases[] = {
        {0, 100044, "Сведения об учредителях - юридических лицах", true, true, true},
        {1, 100046, "Сведения о юридических лицах, прекращающих свою деятельность", false, false, true},
        {2, 100078, "Сведения о лице, имеющем право действовать от имени юридического лица без доверенности  "
                    "(управляющей компании)", false, false, true},
        {3, 100069, "Сведения о юридическом лице, к которому осуществляется присоединение юридического лица, "
                    "прекращающего свою деятельность в результате реорганизации в форме присоединения",
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode, -1, [&](EntitiesSheet& s) {
            EXPECT_EQ(s.Caption(), QString::fromUtf8(c.caption));
            // Only the founders' mode lets the user reach the foreign tab.
            EXPECT_EQ(s.SSTab1(0).TabEnabled(1), c.foreign);
            EXPECT_EQ(s.Text1(2).Visible(), c.contribution);
            EXPECT_EQ(s.Label1(3).Visible(), c.contribution);
            EXPECT_EQ(s.DTPicker1(1).Visible(), c.early);
            EXPECT_EQ(s.Text1(6).Visible(), c.early);
            EXPECT_TRUE(s.Text1(9).Visible());
            EXPECT_TRUE(s.Editing());  // an empty sheet opens adding
            russian(s, QStringLiteral("ООО Ромашка"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
        });
        // The closing 1 is VidUchr, the mark of a Russian entity. The query by c.kind also proves
        // that the mode saved under its own kind.
        EXPECT_EQ(row(QStringLiteral("OsnRegNum || '|' || DtReg || '|' || VidUchr"), c.kind),
                  kOgrn + QStringLiteral("|2010-02-01|1"));
        // The entered count is held for each kind separately, so it is 1 here although earlier
        // modes have saved rows in the same document.
        EXPECT_EQ(entered(c.kind), QStringLiteral("1"));
        EXPECT_TRUE(marked());
    }
}

TEST_F(Entities, EnterChangeDeleteCloseReopen) {
    // The limit of two is reached by the two entities entered below, which makes the third attempt
    // fail.
    open(0, 2, [&](EntitiesSheet& s) {
        russian(s, QStringLiteral("АО Первый"));
        s.Command5->click();
        // After a save the sheet only shows rows. Adding has to be started again before the boxes
        // are filled for the next entity.
        s.Command2->click();
        s.Combo1(EntitiesSheet::kOpf).setListIndex(1);
        s.Text1(1).setText(QStringLiteral("Beta GmbH"));
        s.Text1(2).setText(QStringLiteral("50"));
        s.SSTab1(0).setTab(EntitiesSheet::kForeignTab);
        s.Combo1(EntitiesSheet::kCountry).setText(QStringLiteral("Германия"));
        // With a foreign country chosen the boxes of the foreign registration can be filled.
        EXPECT_TRUE(s.Text1(28).isEnabled());
        s.Text1(28).setText(QStringLiteral("HRB 7"));
        s.Text1(29).setText(QStringLiteral("Amtsgericht"));
        s.Text1(30).setText(QStringLiteral("Berlin"));
        // The answer must be queued before the save that asks the question.
        ui.answer(seams::vbNo);  // the registration date is today: kept
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        // Two entities are stored by now, so this click brings the refusal and not a new empty
        // entry.
        s.Command2->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Сейчас нельзя вводить более 2 приложений"));
        // The grid by name: the foreign entity first.
        s.DataGrid->setRow(1);
        // The first entity entered is now second in the grid, since the Latin B sorts before the
        // Cyrillic А.
        EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("АО Первый"));
        s.Command3->click();
        s.Text1(1).setText(QStringLiteral("АО Первый и Единственный"));
        s.Command5->click();
        s.DataGrid->setRow(0);
        // Moving to a row also brings its tab forward, so the foreign tab shows that the kind was
        // read from the row.
        EXPECT_EQ(s.SSTab1(0).Tab(), EntitiesSheet::kForeignTab);
        // Yes confirms the deletion that the next click asks about.
        ui.answer(seams::vbYes);
        s.Command9->click();
        // After the deletion the remaining entity is shown without a further move in the grid.
        EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("АО Первый и Единственный"));
    });
    EXPECT_EQ(count->Text(), QStringLiteral("1"));
    EXPECT_TRUE(marked());
    // Num1 holds the contribution. It is still the 1000 set by russian(), so renaming the entity
    // left it alone.
    EXPECT_EQ(row(QStringLiteral("Name || '|' || Num1")), QStringLiteral("АО Первый и Единственный|1000"));
    EXPECT_EQ(row(QStringLiteral("count(*)"), 100044, 2), QStringLiteral("0"));
    open(0, -1, [&](EntitiesSheet& s) {
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.Text1(3).Text(), kOgrn);
        EXPECT_EQ(s.DTPicker1(0).Value(), QDate(2010, 2, 1));
        ui.answer(seams::vbYes);
        s.Command9->click();
    });
    EXPECT_EQ(count->Text(), QStringLiteral("0"));
    // Deleting the last entity takes the mark off the button again and brings both counts to 0.
    EXPECT_FALSE(marked());
    EXPECT_EQ(entered(100044), QStringLiteral("0"));
}

TEST_F(Entities, WithoutOgrnTheEarlyRegistrationDateIsStoredAndShown) {
    open(1, -1, [&](EntitiesSheet& s) {
        s.Combo1(EntitiesSheet::kOpf).setListIndex(1);
        s.Text1(1).setText(QStringLiteral("Старое ТОО"));
        // With no OGRN typed, the picker of the OGRN's date is closed and only the early
        // registration date can be set.
        EXPECT_FALSE(s.DTPicker1(0).isEnabled());
        s.DTPicker1(1).setValue(QDate(1998, 3, 4));
        ui.answer(seams::vbNo);  // "Не верно введён ОГРН! Исправить?": saved without one
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Не верно введён ОГРН! Исправить?"));
        EXPECT_FALSE(s.Editing());
    });
    // Both pickers feed the same column. Nothing before the bar shows that no OGRN was stored, and
    // DtReg holds the early date.
    EXPECT_EQ(row(QStringLiteral("coalesce(OsnRegNum, '') || '|' || DtReg"), 100046), QStringLiteral("|1998-03-04"));
    open(1, -1, [&](EntitiesSheet& s) {
        EXPECT_EQ(s.DTPicker1(1).Value(), QDate(1998, 3, 4));
        // The text box beside the picker shows the same date in the day.month.year form.
        EXPECT_EQ(s.Text1(5).Text(), QStringLiteral("04.03.1998"));
    });
    // Where the sheet has no such block, the entity keeps no date at all.
    open(3, -1, [&](EntitiesSheet& s) {
        s.Text1(1).setText(QStringLiteral("Без ОГРН"));
        // Mode 3 asks about the missing OGRN too, and No saves the entity without one.
        ui.answer(seams::vbNo);
        s.Command5->click();
    });
    // The word null proves that neither today's date nor an empty string was stored in place of
    // the missing one.
    EXPECT_EQ(row(QStringLiteral("coalesce(DtReg, 'null')"), 100069), QStringLiteral("null"));

    // A stored date that carries a time keeps it through a save that leaves the date.
    exec(QStringLiteral("update VxodUL set DtReg = '1998-03-04 10:20:30' where idReg = 7 and VidUl = 100046"));
    open(1, -1, [&](EntitiesSheet& s) {
        EXPECT_EQ(s.Text1(5).Text(), QStringLiteral("04.03.1998"));
        s.Command3->click();
        // Only the name is changed. The picker shows no time, so writing its value back would cut
        // the stored 10:20:30.
        s.Text1(1).setText(QStringLiteral("Старое ТОО, переименованное"));
        // The entity still has no OGRN, so every save of it asks the question again.
        ui.answer(seams::vbNo);
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(row(QStringLiteral("Name || '|' || DtReg"), 100046),
              QStringLiteral("Старое ТОО, переименованное|1998-03-04 10:20:30"));
}

TEST_F(Entities, ShowingARowClearsTheBoxesOfTheOtherKind) {
    // The names begin with А and Б so that the Russian row is first in the grid and is the one
    // shown on opening.
    insertRussian(1, QStringLiteral("А Россия"));
    insertForeign(2, QStringLiteral("Б Ausland"));
    open(0, -1, [&](EntitiesSheet& s) {
        EXPECT_EQ(s.Text1(3).Text(), kOgrn);
        s.DataGrid->setRow(1);
        // Nothing of the Russian row stays in the boxes of the foreign one.
        for (int box : {3, 9, 10, 20, 24}) EXPECT_EQ(s.Text1(box).Text(), QString()) << box;
        EXPECT_EQ(s.Text1(30).Text(), QStringLiteral("Berlin"));
        EXPECT_EQ(s.SSTab1(0).Tab(), EntitiesSheet::kForeignTab);
        // Changed into a Russian entity, it stores no value of the other row.
        s.Command3->click();
        s.SSTab1(0).setTab(EntitiesSheet::kRussianTab);
        s.Text1(2).setText(QStringLiteral("1"));
        // The tab was changed but no OGRN was entered, so the save asks and No lets it through.
        ui.answer(seams::vbNo);  // no OGRN
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.DataGrid->setRow(0);
        EXPECT_EQ(s.Text1(30).Text(), QString());
    });
    // Three empty fields and VidUchr 1: the row turned from foreign to Russian without taking the
    // OGRN, the index 101000 or the house 5 of the row shown before it.
    EXPECT_EQ(row(QStringLiteral("coalesce(OsnRegNum, '') || '|' || coalesce(Indeks, '') || '|' || coalesce(Dom, '') || "
                                 "'|' || VidUchr"),
                  100044, 2),
              QStringLiteral("|||1"));
}

TEST_F(Entities, DuplicatesAreFoundOfEitherKindAndAnyLength) {
    // The name has 308 characters: 300 letters, an apostrophe and seven more letters. It needs a
    // second part, and the apostrophe would end an SQL literal if the name were pasted into the
    // statement.
    const QString longName = QString(300, QChar(u'Ж')) + QStringLiteral("'кавычка");
    insertForeign(1, QStringLiteral("Foreign AG"));
    // The name is stored as the sheet splits it: 255 characters in Name and the other 53 in
    // NameP1. A comparison with Name alone would miss it.
    exec(QStringLiteral("insert into VxodUL (idReg, VidUl, Num, Name, NameP1, OsnRegNum, VidUchr) values (7, 100044, 2, ?, ?, ?, 1)"),
         {longName.left(255), longName.mid(255), kOgrn});
    struct Case {
        QString name;
        bool foreign;
        QString ogrn;
        bool duplicate;
    };
    // Name and OGRN together decide. The second case matches the foreign row because both lack an
    // OGRN, though the kinds differ. The last has the stored long name but no OGRN, while the
    // stored row has one, so it is accepted.
    const Case cases[] = {
        {QStringLiteral("Foreign AG"), true, QString(), true},
        {QStringLiteral("Foreign AG"), false, QString(), true},  // without an OGRN, as the foreign row
        {longName, false, kOgrn, true},
        {longName, false, QString(), false},
    };
    for (const Case& c : cases) {
        // The end of the name is enough to tell the cases apart in a failure message without
        // printing 308 characters.
        SCOPED_TRACE(c.name.right(12).toStdString());
        open(0, -1, [&](EntitiesSheet& s) {
            // Two rows exist already, so the sheet opens showing them and adding has to be
            // started.
            s.Command2->click();
            s.Text1(1).setText(c.name);
            s.Text1(2).setText(QStringLiteral("1"));
            if (c.foreign) {
                s.SSTab1(0).setTab(EntitiesSheet::kForeignTab);
                // A date other than today avoids the question that a foreign entity dated today
                // brings up.
                s.DTPicker1(2).setValue(QDate(2001, 1, 1));
            } else {
                s.Text1(3).setText(c.ogrn);
                s.DTPicker1(0).setValue(QDate(2001, 1, 1));
                if (c.ogrn.isEmpty()) ui.answer(seams::vbNo);
            }
            s.Command5->click();
            // A refused save leaves the sheet in editing, an accepted one ends it, so this one
            // flag gives the result.
            EXPECT_EQ(s.Editing(), c.duplicate);
            EXPECT_EQ(ui.shown(QStringLiteral("Вы пытаетесь ввести дублирующееся юридическое лицо!")), c.duplicate);
            if (!c.duplicate) {
                // The accepted entity is deleted again so that the table is back to its two rows.
                ui.answer(seams::vbYes);
                s.Command9->click();
            }
        });
        // Cleared between cases so that a refusal seen in one case cannot count as shown in the
        // next.
        ui.messages.clear();
    }
}

// A name with a surrogate pair (an emoji) where its first part ends is stored in
// parts of 255 characters, the pair whole; it is shown whole again, and entering it
// once more is found to be a duplicate.
TEST_F(Entities, ANameWithAPairAtItsPartsEdgeIsStoredWholeAndFoundAgain) {
    const QString smile = QString::fromUtf8("😀");
    // In a QString the emoji takes two units, the 255th and the 256th, so a plain cut after 255
    // units would split it. The whole name is 266 units long.
    const QString name = QString(254, QChar(u'Ж')) + smile + QString(10, QChar(u'Ж'));
    open(0, -1, [&](EntitiesSheet& s) {
        s.Command2->click();
        russian(s, name);
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    // Name holds 254 letters and the emoji: 255 characters, but 256 units. The split therefore
    // counts whole characters, and the last ten letters go to NameP1.
    EXPECT_EQ(row(QStringLiteral("Name")), QString(254, QChar(u'Ж')) + smile);
    EXPECT_EQ(row(QStringLiteral("NameP1")), QString(10, QChar(u'Ж')));
    open(0, -1, [&](EntitiesSheet& s) {
        EXPECT_EQ(s.Text1(1).Text(), name);
        s.Command2->click();
        // The same name with the same OGRN. To find it, the duplicate test must split the name in
        // the way the save did.
        russian(s, name);
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        EXPECT_TRUE(ui.shown(QStringLiteral("Вы пытаетесь ввести дублирующееся юридическое лицо!")));
        ui.answer(seams::vbYes);
        s.Command9->click();
    });
}

TEST_F(Entities, ContributionKeepsEighteenDigitsAndNameItsFourParts) {
    // 1020 is four parts of 255, stored in Name, NameP1, NameP2 and NameP3.
    const QString name = QString(1020, QChar(u'Я'));
    open(0, -1, [&](EntitiesSheet& s) {
        EXPECT_EQ(s.Text1(1).MaxLength(), 1020);
        // The six extra letters go beyond the box's MaxLength and are dropped, as the name read
        // after the save shows.
        russian(s, name + QStringLiteral("лишнее"));
        // Nineteen digits, one over the limit. The save is refused and the sheet stays in editing,
        // so the value can be corrected in place.
        s.Text1(2).setText(QStringLiteral("1234567890123456789"));
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Размер вклада не может быть больше 18 цифр!"));
        EXPECT_TRUE(s.Editing());
        // The largest value of 18 digits. It fits a 64-bit integer, but a double would round it to
        // 1000000000000000000, so this catches a conversion through floating point.
        s.Text1(2).setText(QStringLiteral("999999999999999999"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.Text1(1).Text(), name);
    });
    EXPECT_EQ(row(QStringLiteral("Num1")), QStringLiteral("999999999999999999"));
    // A full last part shows that nothing was lost on the way through the four columns.
    EXPECT_EQ(row(QStringLiteral("length(NameP3)")), QStringLiteral("255"));
    // The founders that are persons keep theirs as exactly.
    ui.onModal([](QDialog* d) {
        auto& s = static_cast<PersonsSheet&>(*d);
        s.Text1(0).setText(QStringLiteral("Богатов"));
        s.Text1(1).setText(QStringLiteral("Б"));
        s.Text1(31).setText(QStringLiteral("123456789012345678"));
        // Persons use another sheet and table, so this handler is written out here and closes the
        // sheet itself.
        s.Command5->click();
        s.close();
    });
    PersonsSheet::Start(PersonsSheet::kFounders, count, button, -1);
    // A double cannot hold these 18 digits exactly either, so the match shows that the persons'
    // path keeps them as well.
    EXPECT_EQ(value(QStringLiteral("select Num1 from VxodFl where idReg = 7 and VidFl = 100045")),
              QStringLiteral("123456789012345678"));
}

TEST_F(Entities, HistoryCopiesTheEntityAndKeepsTheContribution) {
    insertForeign(4, QStringLiteral("Foreign AG"));
    // Moving the row to another kind takes it out of the founders' grid and leaves it for the
    // history list. Its contribution of 5 differs from the 777 typed below, so a copied one would
    // be noticed.
    exec(QStringLiteral("update VxodUL set VidUl = 100046, Num1 = 5 where Num = 4"));
    open(0, -1, [&](EntitiesSheet& s) {
        vb::ComboBox& history = s.Combo1(EntitiesSheet::kHistory);
        // An assertion that stops the script, because the lines below select the first entry and
        // make no sense without it.
        ASSERT_EQ(history.ListCount(), 1);
        s.Text1(2).setText(QStringLiteral("777"));
        history.setListIndex(0);
        EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("Foreign AG"));
        EXPECT_EQ(s.SSTab1(0).Tab(), EntitiesSheet::kForeignTab);
        // The contribution belongs to this founding and not to the entity, so the copy leaves the
        // typed 777 and does not bring the 5.
        EXPECT_EQ(s.Text1(2).Text(), QStringLiteral("777"));
        // The region id from the foreign row, which shows that the copy takes the address ids
        // along with the name.
        EXPECT_EQ(s.Text1(26).Text(), QStringLiteral("276"));
    });
    // The last argument is hideHist: with 1 the history box is not shown, though the same entity
    // is still stored.
    open(0, -1, [&](EntitiesSheet& s) { EXPECT_FALSE(s.Combo1(EntitiesSheet::kHistory).Visible()); }, 1);
}

TEST_F(Entities, CheckRunMarksAMissingAddress) {
    open(0, -1, [&](EntitiesSheet& s) {
        russian(s, QStringLiteral("Без адреса"));
        // Queued before the check, which opens an error window that would otherwise wait for the
        // user.
        ui.onModal([](QDialog* errors) { errors->close(); });
        s.TestButton->click();
        EXPECT_EQ(s.Label1(13).ForeColor(), vb::kRed);
        EXPECT_TRUE(GetErrors().contains(QStringLiteral("4.4.2  Субъект Российской Федерации")));
        // The counterpart to the red label above: a field in order must not be marked, so a run
        // that reddened everything would fail.
        EXPECT_NE(s.Label1(5).ForeColor(), vb::kRed);  // the OGRN is in order
    });
}

}  // namespace
