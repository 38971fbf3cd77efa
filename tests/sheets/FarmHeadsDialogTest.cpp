// The farm household heads dialog: the citizenship layouts whose hidden boxes keep
// their texts, the row of its own kind, the clear command, the incomplete marks.
#include <gtest/gtest.h>

#include "formkit/CheckRun.h"
#include "sheets/FarmHeadsDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

using F = FarmHeadsDialog;

// The scripts run while the dialog is modal, and the stored row is read by SQL after it has
// closed. Heads of farm households share VxodFl with other persons, so kind 100079 is what keeps
// their row apart.
class FarmHeads : public DocumentFixture {
protected:
    void open(const std::function<void(F&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& f = static_cast<F&>(*d);
            script(f);
            if (f.isVisible()) {
                // An unsaved dialog asks before it closes. The answer is queued only when that
                // question will come.
                if (CurrentDocument().DocEditable && !f.Saved) ui.answer(seams::vbYes);
                f.close();
            }
        });
        F::Start(button);
    }
    QString stored(const QString& cols) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodFl where idReg = 7 and VidFl = 100079"));
    }
    // The citizenship is left alone, so each test chooses the layout itself. The code 770001 is
    // entered as two boxes of three digits.
    static void fill(F& d) {
        d.Text1(F::kSurname).setText(QStringLiteral("Фермеров"));
        d.Text1(F::kName).setText(QStringLiteral("Пётр"));
        d.Combo1(0).setText(QStringLiteral("Паспорт гражданина Российской Федерации"));
        d.Text1(F::kSeries).setText(QStringLiteral("45 01"));
        d.Text1(F::kNumber).setText(QStringLiteral("123456"));
        d.Text1(F::kCode1).setText(QStringLiteral("770"));
        d.Text1(F::kCode2).setText(QStringLiteral("001"));
    }
};

TEST_F(FarmHeads, CitizenshipLayoutsKeepHiddenTexts) {
    struct Case {
        int option;              // the citizenship chosen last
        bool seriesShown;
        int numberLeft;          // the series box's place or the number box's own
        const char* seriesLabel;
        const char* storedNum1;
    };
    // The two layouts in numbers: the second option hides the series, moves the number box to 120
    // and is stored as 2. The first shows the series, keeps the number at 2700 and is stored as 1.
    const Case cases[] = {
        {1, false, 120, "4.2. Номер документа", "2"},
        {0, true, 2700, "3.2. Серия", "1"},
    };
    for (const Case& c : cases) {
        // The row saved by the first case would otherwise be opened in the second.
        exec(QStringLiteral("delete from VxodFl"));
        open([&](F& d) {
            fill(d);
            // Both cases pass through the layout without a series. The second then goes back,
            // which tests that the hidden boxes return to view with their texts and places.
            d.Option1(1).setValue(true);
            if (c.option == 0) d.Option1(0).setValue(true);
            EXPECT_EQ(d.Text1(F::kSeries).Visible(), c.seriesShown);
            EXPECT_EQ(d.Label1(10).Visible(), c.seriesShown);
            // The controls are of different types, and a braced list needs a single one, hence the
            // casts to the common base.
            for (vb::Control* code : {static_cast<vb::Control*>(&d.Text1(F::kCode1)), static_cast<vb::Control*>(&d.Text1(F::kCode2)),
                                      static_cast<vb::Control*>(&d.Label1(13)), static_cast<vb::Control*>(&d.Line1(0))})
                EXPECT_EQ(code->Visible(), c.seriesShown);
            EXPECT_EQ(d.Text1(F::kNumber).Left(), c.numberLeft);
            EXPECT_EQ(d.Label1(9).Caption(), QString::fromUtf8(c.seriesLabel));
            // Checked in both layouts: hiding the box must not empty it, or a switch there and
            // back would lose the typed series.
            EXPECT_EQ(d.Text1(F::kSeries).Text(), QStringLiteral("45 01"));
            d.Command2(F::kSave).click();
            EXPECT_FALSE(d.isVisible());
        });
        // The hidden series and code are stored with the row.
        EXPECT_EQ(stored(QStringLiteral("Num || '|' || Num1 || '|' || SerDok || '|' || NumDok || '|' || KodOrg")),
                  QStringLiteral("0|") + QString::fromUtf8(c.storedNum1) + QStringLiteral("|45 01|123456|770001"));
        // Reopened in the stored layout, the code split over its two boxes again.
        open([&](F& d) {
            EXPECT_TRUE(d.Saved);
            EXPECT_EQ(d.Option1(1).Value(), c.option == 1);
            EXPECT_EQ(d.Text1(F::kSeries).Visible(), c.seriesShown);
            EXPECT_EQ(d.Text1(F::kCode1).Text(), QStringLiteral("770"));
            EXPECT_EQ(d.Text1(F::kCode2).Text(), QStringLiteral("001"));
        });
        EXPECT_TRUE(marked());
    }
}

TEST_F(FarmHeads, NewRowRefusalsAndChecks) {
    // A founder in the same table and document. The dialog must not take this row for its own,
    // which is why Saved is false and the surname is empty below.
    exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl) values (7, 100045, 1, 'Учредитель', 'У')"));
    open([&](F& d) {
        EXPECT_FALSE(d.Saved);
        EXPECT_TRUE(d.Text1(F::kSurname).Text().isEmpty());
        EXPECT_TRUE(d.Option1(0).Value());
        EXPECT_EQ(d.Combo1(0).ListIndex(), 0);
        // A new row starts with the current date of the test environment, which the check run
        // below then reports as equal to today.
        EXPECT_EQ(d.DTPicker1(0).Value(), QDate(2026, 12, 21));
        // The heading keeps its opening caption until the options are used.
        EXPECT_EQ(d.Label1(7).Caption(), QStringLiteral("3. Данные основного документа, удостоверяющего личность "));
        ui.onModal([](QDialog* errors) { errors->close(); });
        d.CheckButton->click();
        for (const char* line : {"введенная дата 21.12.2026 равна сегодняшней дате", "1.1. Фамилия", "3.5. Кем выдан",
                                 "3.6. Код подразделения", "3.1. Вид документа, удостоверяющего личность"})
            EXPECT_TRUE(GetErrors().contains(QString::fromUtf8(line))) << line;
        // A surname alone is not enough, so the save is refused until the name is there too.
        d.Text1(F::kSurname).setText(QStringLiteral("Фермеров"));
        d.Command2(F::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Введите Фамилию и имя!"));
        d.Text1(F::kName).setText(QStringLiteral("Пётр"));
        // Two digits and four make six in total, so only a test of each part by itself refuses
        // this code.
        d.Text1(F::kCode1).setText(QStringLiteral("77"));
        d.Text1(F::kCode2).setText(QStringLiteral("0001"));
        d.Command2(F::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Код подразделения: в каждой части три цифры."));
        EXPECT_TRUE(d.isVisible());
        // No to the question on leaving keeps the dialog open. open() then closes it with Yes.
        ui.answer(seams::vbNo);
        d.ExitButton->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
    // None of the refused saves has written a row, and the count below shows that the founder is
    // still the only one.
    EXPECT_EQ(stored(QStringLiteral("FamFl")), QStringLiteral("<none>"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from VxodFl")), QStringLiteral("1"));
}

TEST_F(FarmHeads, ClearLeavesTheStoredRow) {
    open([&](F& d) {
        fill(d);
        d.Command2(F::kSave).click();
    });
    open([&](F& d) {
        // Clearing empties the form only. The row is not touched until a save, and this script
        // does not save.
        d.Command2(F::kClear).click();
        EXPECT_TRUE(d.Text1(F::kSurname).Text().isEmpty());
        // The citizenship goes back to its first option and is not left blank.
        EXPECT_EQ(d.Text1(F::kCitizenship).Text(), QStringLiteral("1"));
        d.ExitButton->click();  // still saved: no question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(stored(QStringLiteral("FamFl")), QStringLiteral("Фермеров"));
}

TEST_F(FarmHeads, OgrnipMarkedOnTheTextBeforeTheKey) {
    open([&](F& d) {
        vb::TextBox& ogrnip = d.Text1(F::kOgrnip);
        // The colour is set on each key from the text as it was before that key. On the fifteenth
        // digit the test still sees fourteen, so the box stays red although the number is now
        // complete.
        ogrnip.typeText(QStringLiteral("304500116000157"));
        EXPECT_EQ(ogrnip.Text(), QStringLiteral("304500116000157"));
        EXPECT_EQ(ogrnip.ForeColor(), vb::kRed);
        // A refused key changes no text but runs the test once more, this time on all fifteen
        // digits.
        ogrnip.typeText(QStringLiteral("x"));  // dropped, but the full text is seen now
        EXPECT_EQ(ogrnip.Text(), QStringLiteral("304500116000157"));
        EXPECT_NE(ogrnip.ForeColor(), vb::kRed);
    });
}

}  // namespace
