// The location dialog: the holder and its address stored in one row, the copy into
// the document's header in the same transaction, clearing, the history copy.
#include <gtest/gtest.h>

#include "sheets/LocationDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// Each script works the modal dialog, and the tests then compare two places: the holder's row in
// VxodFl under kind 100042 and the address in the document's header row in GSob. Whether the
// second is written depends on the flag given to Start.
class Location : public DocumentFixture {
protected:
    // With gsob true a save also copies the address into GSob. With false it writes the holder's
    // row alone.
    void open(bool gsob, const std::function<void(LocationDialog&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& l = static_cast<LocationDialog&>(*d);
            script(l);
            if (l.isVisible()) {
                // Queued only for an unsaved dialog of an editable document, the case in which
                // closing asks.
                if (CurrentDocument().DocEditable && !l.Saved) ui.answer(seams::vbYes);
                l.close();
            }
        });
        short vidForm = 1;
        LocationDialog::Start(vidForm, button, gsob);
    }
    // An address as the picker leaves it: ids, then house, building and flat.
    static void address(LocationDialog& l, const QStringList& ids, const QString& house) {
        // The five ids go to boxes 14 to 18 in order, region first. The texts follow in boxes 24
        // to 26.
        for (int k = 0; k < 5; ++k) l.Text1(14 + k).setText(ids[k]);
        l.Text1(24).setText(house);
        l.Text1(25).setText(QStringLiteral("2"));
        l.Text1(26).setText(QStringLiteral("10"));
    }
    QString stored(const QString& cols) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodFl where idReg = 7 and VidFl = 100042"));
    }
    QString header(const QString& cols) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from GSob where idReg = 7"));
    }
    // Only the region has an id. The zeros stand for the levels not chosen and are stored as 0,
    // not as NULL.
    const QStringList ids{QStringLiteral("77"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                          QStringLiteral("0")};
};

TEST_F(Location, BodyAsHolderWithTheHeaderCopy) {
    open(true, [&](LocationDialog& l) {
        EXPECT_EQ(l.Text1(0).Text(), QStringLiteral("1"));
        // The second holder kind is stored as Num1 = 2. A body with no document kind is saved
        // without a surname or name.
        l.Option1(1).setValue(true);
        l.Text1(1).setText(QStringLiteral("Совет директоров"));
        address(l, ids, QStringLiteral("5"));
        l.Command2(LocationDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        EXPECT_FALSE(l.isVisible());
    });
    EXPECT_TRUE(marked());
    // No document kind: no issue date is stored.
    EXPECT_EQ(stored(QStringLiteral("Num || '|' || Num1 || '|' || Txt1 || '|' || IdRegion || '|' || Dom || '|' || "
                                    "coalesce(DtDok, 'none')")),
              QStringLiteral("0|2|Совет директоров|77|5|none"));
    // The 2 and the 10 are the building and the flat set by address(), so the copy takes the texts
    // as well as the ids.
    EXPECT_EQ(header(QStringLiteral("IdRegion || '|' || IdRaion || '|' || Dom || '|' || Korp || '|' || Kvart")),
              QStringLiteral("77|0|5|2|10"));

    // Without the header copy GSob stays as it is.
    open(false, [&](LocationDialog& l) {
        EXPECT_TRUE(l.Saved);
        EXPECT_EQ(l.Text1(1).Text(), QStringLiteral("Совет директоров"));
        EXPECT_TRUE(l.Option1(1).Value());
        // Only the house is changed, from 5 to 7, so the two queries below show which of the
        // tables this save has reached.
        l.Text1(24).setText(QStringLiteral("7"));
        l.Command2(LocationDialog::kSave).click();
    });
    EXPECT_EQ(stored(QStringLiteral("Dom")), QStringLiteral("7"));
    // The header still has the house from the first save.
    EXPECT_EQ(header(QStringLiteral("Dom")), QStringLiteral("5"));
}

TEST_F(Location, ClearThenSaveStoresTheClearedAddress) {
    open(true, [&](LocationDialog& l) {
        l.Option1(2).setValue(true);
        address(l, ids, QStringLiteral("5"));
        l.Command2(LocationDialog::kSave).click();
    });
    open(true, [&](LocationDialog& l) {
        // Clearing changes the form alone. It is the save further down that carries the empty
        // address into both tables.
        l.Command2(LocationDialog::kClear).click();
        EXPECT_TRUE(l.Option1(0).Value());
        // A cleared id box shows 0 and not an empty text, so the save stores a number.
        EXPECT_EQ(l.Text1(14).Text(), QStringLiteral("0"));
        EXPECT_EQ(l.Combo1(LocationDialog::kDocKind).ListIndex(), 0);
        l.Command2(LocationDialog::kSave).click();
        EXPECT_FALSE(l.isVisible());
    });
    // The first holder kind, region and street 0, and no house: the old 77 and 5 are gone from the
    // row.
    EXPECT_EQ(stored(QStringLiteral("Num1 || '|' || IdRegion || '|' || IdStreet || '|' || coalesce(Dom, '')")),
              QStringLiteral("1|0|0|"));
    // The cleared address is copied like any other, so the header does not keep the old one.
    EXPECT_EQ(header(QStringLiteral("IdRegion || '|' || coalesce(Dom, '')")), QStringLiteral("0|"));
}

TEST_F(Location, FailedHeaderCopyWritesNeither) {
    // Renaming a column makes the header statement fail while the holder's row could still be
    // written, which is the case the shared transaction is for.
    exec(QStringLiteral("alter table GSob rename column Kvart to Kvart_"));
    open(true, [&](LocationDialog& l) {
        address(l, ids, QStringLiteral("5"));
        l.Command2(LocationDialog::kSave).click();
        // After the failure the dialog stays open and unsaved, so nothing typed is lost.
        EXPECT_TRUE(l.isVisible());
        EXPECT_FALSE(l.Saved);
    });
    // No holder's row exists. Had it been committed by itself, the house 5 would be found here.
    EXPECT_EQ(stored(QStringLiteral("Dom")), QStringLiteral("<none>"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
}

TEST_F(Location, RefusalsAndTheHistory) {
    // An applicant, stored under another kind, is what the history list offers here. The row has
    // no issue date.
    exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, IdDokFl, SerDok, NumDok, Dom) "
                        "values (7, 100061, 1, 'Заявитель', 'З', 21, '45 01', '123456', '9')"));
    open(false, [&](LocationDialog& l) {
        l.Option1(1).setValue(true);
        l.Text1(1).setText(QStringLiteral("Правление"));
        // With a document kind and a series given, a person's surname and name are required even
        // though the holder is a body.
        l.Combo1(LocationDialog::kDocKind).setListIndex(2);
        l.Text1(8).setText(QStringLiteral("1"));
        l.Command2(LocationDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Введите Фамилию и имя!"));
        // The applicant copied from the history; the holder kind and the body stay.
        l.Combo1(LocationDialog::kHistory).setListIndex(0);
        EXPECT_EQ(l.Text1(2).Text(), QStringLiteral("Заявитель"));
        EXPECT_EQ(l.Text1(24).Text(), QStringLiteral("9"));
        // The row holds only the id 21. The copy has to find its entry in the list for this text
        // to appear.
        EXPECT_EQ(l.Combo1(LocationDialog::kDocKind).Text(), QStringLiteral("Паспорт гражданина Российской Федерации"));
        EXPECT_TRUE(l.Option1(1).Value());
        EXPECT_EQ(l.Text1(1).Text(), QStringLiteral("Правление"));
        // The first part has two digits and the second three, so the code is refused until 12
        // becomes 123.
        l.Text1(11).setText(QStringLiteral("12"));
        l.Text1(12).setText(QStringLiteral("345"));
        l.Command2(LocationDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Код подразделения: в каждой части три цифры."));
        l.Text1(11).setText(QStringLiteral("123"));
        l.Command2(LocationDialog::kSave).click();
        EXPECT_FALSE(l.isVisible());
    });
    // The parts join into 123345. The copied person had no issue date, so the date stored is the
    // picker's current day. It is stored at all because a document kind is chosen, unlike in the
    // first test.
    EXPECT_EQ(stored(QStringLiteral("Num1 || '|' || FamFl || '|' || SerDok || '|' || KodOrg || '|' || DtDok")),
              QStringLiteral("2|Заявитель|45 01|123345|2026-12-21"));
}

TEST_F(Location, NotEditableDocument) {
    // Set before the dialog opens, since the controls are enabled or disabled for the document it
    // finds. It also keeps open() from queuing an answer.
    CurrentDocument().DocEditable = false;
    open(true, [&](LocationDialog& l) {
        EXPECT_FALSE(l.Command2(LocationDialog::kSave).isEnabled());
        EXPECT_FALSE(l.Command2(LocationDialog::kClear).isEnabled());
        EXPECT_FALSE(l.Text1(1).isEnabled());
        // The options and the check stay usable, while the texts, saving and clearing are closed.
        EXPECT_TRUE(l.Option1(1).isEnabled());
        EXPECT_TRUE(l.CheckButton->isEnabled());
        l.ExitButton->click();
        EXPECT_FALSE(l.isVisible());
    });
    // Leaving asked nothing, as there can be no changes to save.
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
