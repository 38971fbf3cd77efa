// The charter capital dialog: the amount split into roubles and kopecks and joined
// again, "Отсутствует " with its amount of nought, the kind of change removed for
// the creation kinds, the refusal of an empty amount.
#include <gtest/gtest.h>

#include "sheets/CapitalDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// Drives the capital dialog from open to close and checks its boxes against the VxodCapit row of
// registration 7. A test seeds or deletes that row and sets the registration kind first, because
// the dialog takes both in as it opens. The script given to open() then works the controls while
// the dialog is up. Once open() has returned, stored() or row() reads back what the save left in
// the table.
class Capital : public DocumentFixture {
protected:
    void open(const std::function<void(CapitalDialog&)>& script) {
        // The hook has to be in place before Start, which brings the dialog up and so runs the
        // script. It holds the script by reference, so it is good only for the length of this
        // call.
        ui.onModal([&](QDialog* d) {
            auto& c = static_cast<CapitalDialog&>(*d);
            script(c);
            if (c.isVisible()) {
                // An unsaved change in an editable document makes closing ask a question, so its
                // answer is set before close(). After a successful save the dialog is already
                // hidden and this whole branch is passed over.
                if (CurrentDocument().DocEditable && !c.Saved) ui.answer(seams::vbYes);
                c.close();
            }
        });
        CapitalDialog::Start(button);
    }
    QString stored() {
        // In SQLite joining with NULL gives NULL, so a missing column blanks the whole string
        // instead of leaving a gap between the bars.
        return value(QStringLiteral("select idVidKap || '|' || idVidIzm || '|' || Summa from VxodCapit where idReg = 7"));
    }
    // The whole row, every column as SQLite holds it.
    QString row() {
        // quote() keeps the storage class visible: the text '1500' comes back with its quotes, the
        // number 1500 without, and a null as the word NULL.
        return value(QStringLiteral("select quote(idVidKap) || '|' || quote(idVidIzm) || '|' || quote(Summa) || '|' || "
                                    "quote(DtZap) from VxodCapit where idReg = 7"));
    }
    // Clearing goes through setText, but the new text goes in as keystrokes, so the box's key
    // filter acts on it. Without the clearing, digits would join what the box already shows, such
    // as the "0" of an absent capital.
    static void type(vb::TextBox& box, const QString& text) {
        box.setText(QString());
        box.typeText(text);
    }
};

TEST_F(Capital, StoredAmountShownInRoublesAndKopecks) {
    struct Case {
        const char* summa;
        const char* roubles;
        const char* kopecks;
    };
    // A single digit after the separator counts as tens of kopecks, so "1500.5" shows 50. A comma
    // separates as well as a point, a missing rouble part shows as 0, and a bare trailing point
    // gives "0" where no separator at all gives "00".
    const Case cases[] = {
        {"1500.5", "1500", "50"}, {"1500", "1500", "00"}, {".75", "0", "75"}, {"1500,25", "1500", "25"},
        {"1500.", "1500", "0"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("delete from VxodCapit"));
        exec(QStringLiteral("insert into VxodCapit (idReg, idVidKap, idVidIzm, Summa) values (7, 2, 0, ?)"),
             {QString::fromUtf8(c.summa)});
        open([&](CapitalDialog& d) {
            // Filling the boxes from the row must not count as a change by the user.
            EXPECT_TRUE(d.Saved);
            // Option indices run from 0 and stored kinds from 1, so idVidKap 2 is Option1(1).
            EXPECT_TRUE(d.Option1(1).Value()) << c.summa;
            EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).Text(), QString::fromUtf8(c.roubles)) << c.summa;
            EXPECT_EQ(d.Text1(CapitalDialog::kKopecks).Text(), QString::fromUtf8(c.kopecks)) << c.summa;
        });
    }
}

TEST_F(Capital, TypedAmountJoinedWithDigitsOnly) {
    struct Case {
        const char* roubles;
        const char* kopecks;
        const char* shownKopecks;
        const char* summa;
    };
    // Typed kopecks are a count, padded on the left: "5" is saved as .05, although a stored
    // "1500.5" is shown as 50. Empty kopecks stay empty in the box and are saved as 00. Letters,
    // commas and apostrophes are dropped as they are typed, so "2,5" becomes 25.
    const Case cases[] = {
        {"1500", "5", "5", "1500.05"},   {"1500", "25", "25", "1500.25"}, {"1500", "", "", "1500.00"},
        {"15x00", "2,5", "25", "1500.25"}, {"1'500", "a'7", "7", "1500.07"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("delete from VxodCapit"));
        open([&](CapitalDialog& d) {
            type(d.Text1(CapitalDialog::kRoubles), QString::fromUtf8(c.roubles));
            type(d.Text1(CapitalDialog::kKopecks), QString::fromUtf8(c.kopecks));
            EXPECT_EQ(d.Text1(CapitalDialog::kKopecks).Text(), QString::fromUtf8(c.shownKopecks)) << c.kopecks;
            d.Command2(CapitalDialog::kSave).click();
            EXPECT_FALSE(d.isVisible());
        });
        // With no row to load and no option touched, the save stores the first kind, 1, and 0 for
        // the kind of change.
        EXPECT_EQ(stored(), QStringLiteral("1|0|") + QString::fromUtf8(c.summa)) << c.roubles << " " << c.kopecks;
    }
}

TEST_F(Capital, AbsentCapitalStoresNoEarlierAmount) {
    exec(QStringLiteral("insert into VxodCapit (idReg, idVidKap, idVidIzm, Summa) values (7, 1, 0, '250000.00')"));
    open([&](CapitalDialog& d) {
        EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).Text(), QStringLiteral("250000"));
        // Setting the option from code has to run the same handling as a click: the old 250000
        // gives way to 0 before the save can store it under the absent kind.
        d.Option1(CapitalDialog::kAbsent).setValue(true);
        EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).Text(), QStringLiteral("0"));
        EXPECT_FALSE(d.Text1(CapitalDialog::kRoubles).isEnabled());
        d.Command2(CapitalDialog::kSave).click();
    });
    EXPECT_EQ(stored(), QStringLiteral("5|0|0.00"));
    // Reopened: the absent capital with its box disabled; another kind enables it again.
    open([&](CapitalDialog& d) {
        EXPECT_TRUE(d.Option1(CapitalDialog::kAbsent).Value());
        EXPECT_FALSE(d.Text1(CapitalDialog::kRoubles).isEnabled());
        d.Option1(0).setValue(true);
        EXPECT_TRUE(d.Text1(CapitalDialog::kRoubles).isEnabled());
    });
}

TEST_F(Capital, EmptyAmountRefusedUnlessAbsent) {
    open([&](CapitalDialog& d) {
        // Nothing is stored or typed yet, so the save is refused and the dialog stays up, which
        // lets the same script go on to the absent kind.
        d.Command2(CapitalDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Не введён уставной капитал!"));
        EXPECT_TRUE(d.isVisible());
        d.Option1(CapitalDialog::kAbsent).setValue(true);
        d.Command2(CapitalDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(stored(), QStringLiteral("5|0|0.00"));
}

TEST_F(Capital, KindOfChangeOnlyOutsideTheCreationKinds) {
    struct Case {
        long kind;
        bool changeShown;
    };
    // 100005 and 100006 are neighbours and pin the border: the first still hides the kind of
    // change, the second shows it.
    for (const Case c : {Case{100001, false}, Case{100005, false}, Case{100006, true}, Case{100021, true}}) {
        CurrentDocument().RegistrationKind = c.kind;
        exec(QStringLiteral("delete from VxodCapit"));
        open([&](CapitalDialog& d) {
            EXPECT_EQ(d.Frame1->Visible(), c.changeShown) << c.kind;
            EXPECT_EQ(d.Label1(2).Visible(), c.changeShown) << c.kind;
            // Without the kind of change the amount row sits where that row was.
            EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).Top(), c.changeShown ? 1740 : 1320) << c.kind;
            // Option2 is stored by its plain index, without the shift by one that Option1 has, so
            // index 1 gives idVidIzm 1. With the frame hidden the column is 0.
            if (c.changeShown) d.Option2(1).setValue(true);
            type(d.Text1(CapitalDialog::kRoubles), QStringLiteral("10000"));
            d.Command2(CapitalDialog::kSave).click();
        });
        EXPECT_EQ(stored(), c.changeShown ? QStringLiteral("1|1|10000.00") : QStringLiteral("1|0|10000.00")) << c.kind;
    }
}

}  // namespace

namespace {

// One digit per option in index order, so a comparison catches two chosen options or none as well
// as the wrong one.
QString chosen(const vb::ControlArray<vb::OptionButton>& options) {
    QString s;
    for (int i : options.indices()) s += options(i).Value() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The string chosen() gives when a single option is on: only(5, 2) is "00100". The index must be
// below count.
QString only(int count, int index) {
    QString s(count, QLatin1Char('0'));
    s[index] = QLatin1Char('1');
    return s;
}

}  // namespace

// Saving without an edit must not put the amount into the joined form: "1500.5" may not turn into
// "1500.50", nor ".75" into "0.75", nor the comma into a point.
TEST_F(Capital, OpenedAndSavedUntouchedTheRowStaysAsItWas) {
    struct Amount {
        const char* summa;
        const char* roubles;
        const char* kopecks;
    };
    const Amount amounts[] = {{"0.25", "0", "25"},     {".75", "0", "75"},       {"1500", "1500", "00"},
                              {"1500.5", "1500", "50"}, {"1500,25", "1500", "25"}, {"0", "0", "00"}};
    for (long registration : {100001L, 100007L}) {
        CurrentDocument().RegistrationKind = registration;
        for (int kind = 1; kind <= 5; ++kind) {
            for (const Amount& a : amounts) {
                const QString what = QStringLiteral("%1, kind %2, %3").arg(registration).arg(kind).arg(a.summa);
                // The kind of change alternates 1, 0, 1, 0, 1 over the five kinds where the dialog
                // offers it, and is 0 where it does not.
                const int change = registration == 100007 ? kind % 2 : 0;
                exec(QStringLiteral("delete from VxodCapit"));
                // Stamped with the day of the save, so that the whole row can be compared.
                exec(QStringLiteral("insert into VxodCapit (idReg, idVidKap, idVidIzm, Summa, DtZap) "
                                    "values (7, ?, ?, ?, '2026-12-21')"),
                     {kind, change, QString::fromUtf8(a.summa)});
                // Read back from the table instead of built from the literals, so any conversion
                // SQLite makes on insert is in both sides of the comparison.
                const QString before = row();
                open([&](CapitalDialog& d) {
                    EXPECT_EQ(chosen(d.Option1), only(5, kind - 1)) << what.toStdString();
                    EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).Text(), QString::fromUtf8(a.roubles)) << what.toStdString();
                    EXPECT_EQ(d.Text1(CapitalDialog::kKopecks).Text(), QString::fromUtf8(a.kopecks)) << what.toStdString();
                    // A stored absent kind only disables the box; its amount is still shown as
                    // stored, even 1500. The amount goes to nought when the user chooses that
                    // kind, not on loading.
                    EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).isEnabled(), kind != 5) << what.toStdString();
                    d.Command2(CapitalDialog::kSave).click();
                    EXPECT_FALSE(d.isVisible()) << what.toStdString();
                });
                EXPECT_EQ(row(), before) << what.toStdString();
            }
        }
    }
}

TEST_F(Capital, ClickedKindsLeaveOneChosenAndSaveStoresTheOneShown) {
    struct Case {
        long registration;
        bool storedAbsent;
    };
    // The third case starts from an absent capital of 0.25, whose kopecks are expected in the box
    // after all the clicks and in the saved amount.
    for (const Case c : {Case{100001, false}, Case{100007, false}, Case{100001, true}}) {
        CurrentDocument().RegistrationKind = c.registration;
        exec(QStringLiteral("delete from VxodCapit"));
        if (c.storedAbsent)
            exec(QStringLiteral("insert into VxodCapit (idReg, idVidKap, idVidIzm, Summa) values (7, 5, 0, '0.25')"));
        const QString what = QStringLiteral("%1%2").arg(c.registration).arg(c.storedAbsent ? " stored 5" : "");
        // Kept outside the script because the expected row is built after the dialog has closed.
        int last = 0;
        open([&](CapitalDialog& d) {
            // "Складочный капитал", "Отсутствует ", "Уставный капитал", ...
            for (int i : {1, 4, 0, 2, 4, 4, 3, 1}) {
                d.Option1(i).click();
                EXPECT_EQ(chosen(d.Option1), only(5, i)) << what.toStdString() << " after " << i;
                EXPECT_EQ(d.Text1(0).Text(), d.Option1(i).Tag()) << what.toStdString();
                EXPECT_EQ(d.Text1(CapitalDialog::kRoubles).isEnabled(), i != CapitalDialog::kAbsent);
                if (c.registration == 100007) {
                    d.Option2(i % 2).click();
                    EXPECT_EQ(chosen(d.Option2), only(2, i % 2)) << what.toStdString();
                    // The two option groups are independent: a click on a kind of change must
                    // leave the kind of capital as it was.
                    EXPECT_EQ(chosen(d.Option1), only(5, i)) << what.toStdString();
                }
                last = i;
            }
            // The click order ends on 1, not on the absent kind, so the rouble box is enabled
            // again and takes the typing.
            type(d.Text1(CapitalDialog::kRoubles), QStringLiteral("10000"));
            EXPECT_EQ(d.Text1(CapitalDialog::kKopecks).Text(), c.storedAbsent ? QStringLiteral("25") : QStringLiteral("00"));
            d.Command2(CapitalDialog::kSave).click();
            EXPECT_FALSE(d.isVisible()) << what.toStdString();
        });
        // The last click is 1, so the rows expected are 2|0|10000.00, then 2|1|10000.00 for
        // 100007, and 2|0|10000.25 for the stored absent capital.
        const QString change = c.registration == 100007 ? QString::number(last % 2) : QStringLiteral("0");
        EXPECT_EQ(stored(), QStringLiteral("%1|%2|10000.%3").arg(last + 1).arg(change).arg(c.storedAbsent ? "25" : "00"))
            << what.toStdString();
    }
}
