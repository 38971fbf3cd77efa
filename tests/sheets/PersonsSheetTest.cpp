// The persons sheet in its five modes: what each shows and stores, the save's
// refusals, the document checks, the history copy, and the single applicant.
#include <gtest/gtest.h>

#include "formkit/CheckRun.h"
#include "sheets/PersonsSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// The tests differ mainly in the mode given to open(), which decides the kind of person stored,
// the boxes shown and the checks made by the save. A script works the sheet while it is open, and
// row() or entered() then reads what document 7 holds.
class Persons : public DocumentFixture {
protected:
    void open(long mode, long maxPr, const std::function<void(PersonsSheet&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<PersonsSheet&>(*d);
            script(s);
            // In the single applicant mode the sheet closes itself, so it is closed here only if
            // the script left it open.
            if (s.isVisible()) s.close();
        });
        PersonsSheet::Start(mode, count, button, maxPr);
    }
    static void name(PersonsSheet& s, const QString& fam, const QString& first) {
        s.Text1(0).setText(fam);
        s.Text1(1).setText(first);
    }
    static void chooseRole(PersonsSheet& s, int item) { s.Combo1(PersonsSheet::kRole).setListIndex(item); }
    // The columns are pasted into the statement as they are, so an expression joined with bars
    // works too. The kind and the number are bound as parameters.
    QString row(const QString& cols, long vidFl, long num = 1) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodFl where idReg = 7 and VidFl = ? and Num = ?"),
                     {qlonglong(vidFl), qlonglong(num)});
    }
};

TEST_F(Persons, ModesShowTheirRowsAndStoreTheirKinds) {
    struct Case {
        long mode;
        long kind;
        const char* caption;
        bool role, bodyName, contribution;
        // The same box 31 ends up in different columns: the role goes to IdVidDolg in mode 0 and
        // to Num1 in modes 1 and 4, and in mode 3 Num1 takes the contribution.
        const char* lastField;  // where the role or the contribution goes
    };
    // Mode 2 has a test of its own, as it closes after the save. Modes 1 and 4 share a caption and
    // are told apart by their kind and by the body's name, which mode 4 hides.
    const Case cases[] = {
        {0, 100048, "Сведения о лицах, имеющих право без доверенности действовать от имени юридического лица", true, true, false, "IdVidDolg"},
        {1, 100061, "Сведения о заявителе.", true, true, false, "Num1"},  // the kind's applicants name a body
        {3, 100045, "Сведения об учредителях - физических лицах", false, false, true, "Num1"},
        {4, 100071, "Сведения о заявителе.", true, false, false, "Num1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode, -1, [&](PersonsSheet& s) {
            EXPECT_EQ(s.Caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(s.Combo1(PersonsSheet::kRole).Visible(), c.role);
            EXPECT_EQ(s.Text1(3).Visible(), c.bodyName);
            EXPECT_EQ(s.Text1(31).Visible(), c.contribution);
            EXPECT_TRUE(s.Editing());
            name(s, QStringLiteral("Иванов"), QStringLiteral("Иван"));
            if (c.role) chooseRole(s, 1);
            if (c.bodyName) s.Text1(3).setText(QStringLiteral("Генеральный директор"));
            if (c.contribution) s.Text1(31).setText(QStringLiteral("10000"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
        });
        // The contribution, or the code of the role chosen.
        const QString stored = row(QString::fromUtf8(c.lastField), c.kind);
        // The contribution must be stored exactly as typed. The role's code depends on the list,
        // so it is only checked for being set.
        if (c.contribution) EXPECT_EQ(stored, QStringLiteral("10000"));
        else EXPECT_GT(stored.toLong(), 0);
        EXPECT_EQ(row(QStringLiteral("Pstatus"), c.kind), QStringLiteral("0"));
        // The cases share one database, but each has its own kind, so each count starts from
        // nothing and must be one.
        EXPECT_EQ(entered(c.kind), QStringLiteral("1"));
    }
}

// Each step repairs just the fault reported before it, so the next message shows which check comes
// next. Changing the order of the checks in the sheet breaks this test.
TEST_F(Persons, SaveRefusalsInOrder) {
    open(0, -1, [&](PersonsSheet& s) {
        const auto refused = [&](const QString& message) {
            s.Command5->click();
            EXPECT_TRUE(s.Editing());
            EXPECT_EQ(ui.texts().back(), message);
        };
        refused(QStringLiteral("Введите фамилию и имя"));
        name(s, QStringLiteral("Петров"), QStringLiteral("Пётр"));
        refused(QStringLiteral("Не заполнено поле: Название должности"));
        s.Text1(3).setText(QStringLiteral("Директор"));
        refused(QStringLiteral("Не заполнено поле: 2. Должность"));
        chooseRole(s, 2);
        // The first part has two digits and the second is right, so the refusal comes from 77
        // alone. With 770 the parts are joined and stored as 770001.
        s.Text1(10).setText(QStringLiteral("77"));
        s.Text1(11).setText(QStringLiteral("001"));
        refused(QStringLiteral("Код подразделения: в каждой части три цифры."));
        s.Text1(10).setText(QStringLiteral("770"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(row(QStringLiteral("KodOrg"), 100048), QStringLiteral("770001"));

    // Works on the database as the first half left it, with "Петров Пётр" already stored under
    // kind 100048.
    open(3, -1, [&](PersonsSheet& s) {
        name(s, QStringLiteral("Сидоров"), QStringLiteral("С"));
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Не введена сумма уставного капитала.: "));
        // The same person under another kind is no duplicate.
        name(s, QStringLiteral("Петров"), QStringLiteral("Пётр"));
        s.Text1(31).setText(QStringLiteral("5"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
}

TEST_F(Persons, ApplicantKindsSetTheLimit) {
    // The creation kind allows one applicant, whatever was declared.
    open(1, 5, [&](PersonsSheet& s) {
        // The caller asked for 5, but the kind of application decides and brings it down to 1.
        EXPECT_EQ(s.SheetMax, 1);
        name(s, QStringLiteral("Иванов"), QStringLiteral("И"));
        chooseRole(s, 1);
        s.Command5->click();
        // One applicant is stored by now, so adding another is refused at once, before any box is
        // filled.
        s.Command2->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Сейчас нельзя вводить более 1 приложений"));
    });
}

TEST_F(Persons, SingleApplicantClosesOnlyAfterASuccessfulSave) {
    open(2, 1, [&](PersonsSheet& s) {
        EXPECT_TRUE(s.Editing());
        name(s, QStringLiteral("Заявитель"), QStringLiteral("З"));
        s.Command5->click();  // no applicant kind: refused, the applicant stays on screen
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Заявитель"));
        chooseRole(s, 1);
        // The role was the missing part. This save succeeds, and the sheet closes without a
        // further click.
        s.Command5->click();
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(count->Text(), QStringLiteral("1"));
    // Opened again, it changes the stored applicant at once.
    open(2, 1, [&](PersonsSheet& s) {
        EXPECT_TRUE(s.Editing());
        // The value "0" means that a stored row is being changed, so the next save would not add a
        // second applicant.
        EXPECT_EQ(s.SaveMode(), QStringLiteral("0"));
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Заявитель"));
        // Giving up the change asks first. Once confirmed, the whole sheet closes, as there is no
        // list to return to in this mode.
        ui.answer(seams::vbYes);
        s.Command6->click();
        EXPECT_FALSE(s.isVisible());
    });
}

TEST_F(Persons, DocumentFieldsAndCountryCodes) {
    open(4, -1, [&](PersonsSheet& s) {
        EXPECT_FALSE(s.Text1(6).isEnabled());
        // Choosing the kind of document writes its code, 21, into box 5 and opens the series box,
        // which was closed while no kind was chosen.
        s.Combo1(PersonsSheet::kDocKind).setText(QStringLiteral("Паспорт гражданина Российской Федерации"));
        EXPECT_EQ(s.Text1(5).Text(), QStringLiteral("21"));
        EXPECT_TRUE(s.Text1(6).isEnabled());
        // The mask 99 99 999999 wants four digits in the series, and "45 0" has three. The check
        // run reports this, but the save at the end still stores the series as typed.
        s.Text1(6).setText(QStringLiteral("45 0"));
        s.Text1(7).setText(QStringLiteral("123456"));
        // The check run measures series and number against the kind's mask.
        ui.onModal([](QDialog* errors) { errors->close(); });
        s.TestButton->click();
        EXPECT_TRUE(GetErrors().contains(QStringLiteral("Маска ввода: 99 99 999999")));
        // The document's date was never entered, so it stands at the fixture's current day. The
        // run reports it, and the row later holds it as 2026-12-21.
        EXPECT_TRUE(GetErrors().contains(QStringLiteral("введенная дата 21.12.2026 равна сегодняшней дате")));
        // A country chosen and then "[Не выбрано]" again stands for Russia.
        EXPECT_EQ(s.Text1(29).Text(), QStringLiteral("0"));
        // An untouched country is 0. Going to another item and back gives 643 instead, so the code
        // tells whether the list was used. The box of the foreign address is open only in between.
        s.Combo1(PersonsSheet::kCountry).setListIndex(3);
        EXPECT_TRUE(s.Text1(30).isEnabled());
        s.Combo1(PersonsSheet::kCountry).setListIndex(0);
        EXPECT_EQ(s.Text1(29).Text(), QStringLiteral("643"));
        EXPECT_FALSE(s.Text1(30).isEnabled());
        // Letters typed into the INN go; apostrophes in names stay.
        s.Text1(4).typeText(QStringLiteral("77a07"));
        EXPECT_EQ(s.Text1(4).Text(), QStringLiteral("7707"));
        s.Text1(0).typeText(QStringLiteral("О'Нил"));
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("О'Нил"));
        s.Text1(1).setText(QStringLiteral("Д"));
        chooseRole(s, 1);
        s.Command5->click();
    });
    EXPECT_EQ(row(QStringLiteral("IdOKSM || '|' || SerDok || '|' || DtDok || '|' || FamFl"), 100071),
              QStringLiteral("643|45 0|2026-12-21|О'Нил"));
}

TEST_F(Persons, HistoryCopiesThePersonAndKeepsTheRole) {
    exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, SerDok, NumDok, InAdr, IdVidDolg) "
                        "values (7, 100061, 3, 'Кузнецов', 'Кузьма', 'К', 'Орган', '11', '22', 'Berlin', 5)"));
    exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, InAdr) "
                        "values (7, 100079, 12345, 'Фермер', 'Ф', '2010-01-01')"));
    open(0, -1, [&](PersonsSheet& s) {
        vb::ComboBox& history = s.Combo1(PersonsSheet::kHistory);
        // The list gathers persons of other kinds of the same document, here 100061 and 100079.
        // The count is fatal because both items are used below.
        ASSERT_EQ(history.ListCount(), 2);
        EXPECT_EQ(history.List(0), QStringLiteral("Кузнецов Кузьма К"));
        s.Text1(3).setText(QStringLiteral("Директор"));
        chooseRole(s, 2);
        const QString role = s.Text1(31).Text();
        history.setListIndex(0);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Кузнецов"));
        EXPECT_EQ(s.Text1(7).Text(), QStringLiteral("22"));
        EXPECT_EQ(s.Text1(30).Text(), QStringLiteral("Berlin"));
        // The row copied has 'Орган' and 5 in these two fields, so both must still be what the
        // user entered.
        EXPECT_EQ(s.Text1(3).Text(), QStringLiteral("Директор"));
        EXPECT_EQ(s.Text1(31).Text(), role);
        // A farm head's InAdr is the date of its OGRNIP: it is not copied.
        history.setListIndex(1);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Фермер"));
        // "Berlin" is left over from the first copy: the second one neither brings the date
        // 2010-01-01 into the box nor empties it.
        EXPECT_EQ(s.Text1(30).Text(), QStringLiteral("Berlin"));
    });
}

TEST_F(Persons, DuplicateOfThePersonInTheKind) {
    // The apostrophe is doubled for SQL, so the stored surname has one. The check for duplicates
    // must match it with the surname entered below.
    exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, Txt1) values (7, 100048, 1, 'Д''Артаньян', 'Ш', 'Д')"));
    open(0, -1, [&](PersonsSheet& s) {
        s.Command2->click();
        name(s, QStringLiteral("Д'Артаньян"), QStringLiteral("Ш"));
        s.Text1(3).setText(QStringLiteral("Д"));
        chooseRole(s, 1);
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Вы пытаетесь ввести дублирующееся физическое лицо!"));
        // The post belongs to the comparison: the same person with another post is accepted, which
        // makes two rows of the kind.
        s.Text1(3).setText(QStringLiteral("Другая должность"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(entered(100048), QStringLiteral("2"));
}

}  // namespace
