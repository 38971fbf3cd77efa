// The earlier registration dialog: a row without a date stores none, the authority's
// name looked up from its id, the INN and KPP row removed for three kinds, the
// authority picker opened on the registration date.
#include <gtest/gtest.h>

#include "formkit/CheckRun.h"
#include "lookups/AuthorityPicker.h"
#include "sheets/EarlierRegistrationDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

using E = EarlierRegistrationDialog;

// Each test scripts the dialog from inside its modal handler, then reads the saved row back by SQL
// once the dialog is gone. Checks inside the script see the controls. Those after open() see only
// what reached the table.
class EarlierRegistration : public DocumentFixture {
protected:
    // The handler has to be registered before Start, because the script runs while the dialog is
    // up and open() goes on only after it has closed.
    void open(const std::function<void(E&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& e = static_cast<E&>(*d);
            script(e);
            if (e.isVisible()) {
                // Closing an unsaved dialog of an editable document asks a question, so the answer
                // is queued before close(). A dialog that the script has already saved or left
                // skips this whole block.
                if (CurrentDocument().DocEditable && !e.Saved) ui.answer(seams::vbYes);
                e.close();
            }
        });
        E::Start(button);
    }
    // The row is found by idReg alone, so a test that needs a fresh one empties the table first.
    QString stored(const QString& cols) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodSved where idReg = 7"));
    }
};

TEST_F(EarlierRegistration, MissingDateStaysMissing) {
    struct Case {
        const char* storedBefore;  // DtReg of an existing row; nullptr: no row
        const char* picked;        // a date the user picks; nullptr: none
        const char* storedAfter;
    };
    // The third case differs from the first: its empty string passes through nullif and gives a
    // row whose DtReg is NULL, while the first has no row at all. Both must end as NULL.
    const Case cases[] = {
        {nullptr, nullptr, "null"},
        {nullptr, "15.03.2001", "2001-03-15"},
        {"", nullptr, "null"},
        {"1999-06-30", nullptr, "1999-06-30"},
        {"1999-06-30", "01.02.2000", "2000-02-01"},
    };
    for (const Case& c : cases) {
        // The case before has saved its own row, which would otherwise be loaded here.
        exec(QStringLiteral("delete from VxodSved"));
        if (c.storedBefore)
            exec(QStringLiteral("insert into VxodSved (idReg, Num1, RegNum, DtReg) values (7, 1, '12', nullif(?, ''))"),
                 {QString::fromUtf8(c.storedBefore)});
        open([&](E& d) {
            // The pointer is tested before it is read. Both nullptr and "" count as no date.
            const bool hadDate = c.storedBefore && *c.storedBefore;
            EXPECT_EQ(d.DTPicker1(0).HasDate(), hadDate) << c.storedBefore;
            EXPECT_EQ(d.Text1(E::kDate).Text().isEmpty(), !hadDate);
            if (c.picked) d.DTPicker1(0).setValue(QDate::fromString(QString::fromUtf8(c.picked), "dd.MM.yyyy"));
            d.Text1(E::kRegNum).setText(QStringLiteral("1234"));
            d.Command2(E::kSave).click();
            EXPECT_FALSE(d.isVisible());
        });
        // coalesce turns NULL into the word 'null', so a missing date can be told from an empty
        // string stored by mistake.
        EXPECT_EQ(stored(QStringLiteral("coalesce(DtReg, 'null')")), QString::fromUtf8(c.storedAfter))
            << (c.storedBefore ? c.storedBefore : "-") << " " << (c.picked ? c.picked : "-");
    }
}

TEST_F(EarlierRegistration, EnterSaveAndReopen) {
    open([&](E& d) {
        EXPECT_FALSE(d.Saved);
        EXPECT_EQ(d.Text1(0).Text(), QStringLiteral("1"));
        // A new row's check run: the missing date is reported, not today's.
        ui.onModal([](QDialog* errors) { errors->close(); });
        // The handler queued above closes the error window. The report is read from GetErrors()
        // afterwards, not from the window.
        d.CheckButton->click();
        EXPECT_TRUE(GetErrors().contains(QStringLiteral("2.2  Дата регистрации"))) << GetErrors().toStdString();
        EXPECT_FALSE(GetErrors().contains(QStringLiteral("равна сегодняшней")));
        // The second option is stored as Num1 = 2, one more than its index, as the query after the
        // script shows.
        d.Option1(1).setValue(true);
        d.Text1(E::kRegNum).setText(QStringLiteral("П-1234"));
        d.DTPicker1(0).setValue(QDate(2001, 3, 15));
        d.Text1(E::kAuthorityId).setText(QStringLiteral("2"));
        // typeText sends the characters as keys, so the box can refuse some. The x is dropped and
        // 77x07049388 is stored as 7707049388.
        d.Text1(E::kInn).typeText(QStringLiteral("77x07049388"));
        // Eight digits are one short of a KPP. The box turns red, but the save still goes through
        // and stores 77070100 as typed.
        d.Text1(E::kKpp).typeText(QStringLiteral("77070100"));
        EXPECT_EQ(d.Text1(E::kKpp).ForeColor(), vb::kRed);
        d.Command2(E::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(stored(QStringLiteral("Num1 || '|' || RegNum || '|' || DtReg || '|' || idRegOrg || '|' || INN || '|' || KPP")),
              QStringLiteral("2|П-1234|2001-03-15|2|7707049388|77070100"));
    open([&](E& d) {
        // The row saved above is found on opening, so the dialog starts as saved, where the first
        // opening started unsaved.
        EXPECT_TRUE(d.Saved);
        EXPECT_TRUE(d.Option1(1).Value());
        EXPECT_EQ(d.DTPicker1(0).Value(), QDate(2001, 3, 15));
        EXPECT_EQ(d.Text1(E::kAuthorityName).Text(), QStringLiteral("Московская регистрационная палата"));
        // An authority id that exists nowhere shows no name after the next refresh.
        d.Text1(E::kAuthorityId).setText(QStringLiteral("999999"));
        d.RefreshForm();
        EXPECT_EQ(d.Text1(E::kAuthorityName).Text(), QString());
    });
}

TEST_F(EarlierRegistration, InnAndKppRowOnlyForKindsThatHaveIt) {
    // The first kind is the counterpart that keeps the row. The other three must lose it.
    for (const long kind : {100001L, 100008L, 100026L, 100054L}) {
        CurrentDocument().RegistrationKind = kind;
        const bool shown = kind == 100001;
        // Without this the second kind would open the row saved under the first and not a new one.
        exec(QStringLiteral("delete from VxodSved"));
        // Kept outside the script so the height can be compared after the dialog has closed.
        int height = 0;
        open([&](E& d) {
            EXPECT_EQ(d.Text1(E::kInn).Visible(), shown) << kind;
            EXPECT_EQ(d.Text1(E::kKpp).Visible(), shown) << kind;
            EXPECT_EQ(d.Label1(E::kInnKppLabel).Visible(), shown) << kind;
            EXPECT_EQ(d.Line1(0).Visible(), shown) << kind;
            height = d.ScaleHeight();
            d.Command2(E::kSave).click();
        });
        // Removing the row also shortens the form: 2700 with it, under 2400 without, so hiding the
        // controls and leaving a gap would fail.
        if (shown) EXPECT_EQ(height, 2700);
        else EXPECT_LT(height, 2400) << kind;
        // The result "1|" means that INN is an empty string. A NULL would give "1|null". It is the
        // same whether the row was shown or hidden.
        EXPECT_EQ(stored(QStringLiteral("Num1 || '|' || coalesce(INN, 'null')")), QStringLiteral("1|")) << kind;
    }
}

TEST_F(EarlierRegistration, AuthorityPickerOpensOnTheRegistrationDate) {
    open([&](E& d) {
        d.DTPicker1(0).setValue(QDate(2001, 3, 15));
        bool picker = false;
        // This second handler is for the window opened from within the dialog's own script. The
        // cast tells the picker from any other window, such as a message about a missing date.
        ui.onModal([&](QDialog* w) {
            picker = dynamic_cast<AuthorityPicker*>(w) != nullptr;
            w->close();
        });
        d.Command1(0).click();
        EXPECT_TRUE(picker);
        // The picker was closed without a choice, so the authority stays empty.
        EXPECT_EQ(d.Text1(E::kAuthorityName).Text(), QString());
    });
}

}  // namespace
