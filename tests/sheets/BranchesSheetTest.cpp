// The branches sheet: its two modes, the main path, the reasons as lists, the
// duplicate question, the stored one-line address, and the register's units of the
// entity offered for a closing.
#include <gtest/gtest.h>

#include "platform/VbString.h"
#include "sheets/BranchesSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// A kind that allows closings. Without it the second option is disabled, as the test of the modes
// expects.
constexpr long kChange = 120001;

class Branches : public DocumentFixture {
protected:
    // The handler is registered before Start, which shows the sheet modally. One close is enough
    // here, as no script leaves the sheet in a state where closing is refused.
    void open(long mode, long maxPr, const std::function<void(BranchesSheet&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<BranchesSheet&>(*d);
            script(s);
            if (s.isVisible()) s.close();
        });
        BranchesSheet::Start(mode, count, button, maxPr);
    }
    // An address of the classifier: Адыгея, Майкоп; the house as given.
    static void address(BranchesSheet& s, const QString& house) {
        // Text1(2) and Text1(4) take classifier codes, not names. The sheet looks the name up
        // itself: the city code 100000 appears as "Майкоп г" in Text1(9).
        s.Text1(1).setText(QStringLiteral("385000"));
        s.Text1(2).setText(QStringLiteral("1"));
        s.Text1(4).setText(QStringLiteral("100000"));
        s.Text1(12).setText(house);
    }
    // The column goes into the statement as text, so a whole expression such as Prich || '|' ||
    // Num1 may be passed; only the kind is bound. The rows come in Num1 order, joined by commas.
    QString rows(const QString& col, long kind = 100080) {
        return column(QStringLiteral("select ") + col + QStringLiteral(" from VxodFil where idReg = 7 and VidPodr = ? order by Num1"),
                      {qlonglong(kind)})
            .join(QLatin1Char(','));
    }
    // Entity 501 is reached from its number in GosReg. Of the six units only the first and the
    // last may be offered to the branches mode; each of the others fails a single condition, so a
    // filter that is lost shows up as an extra item.
    void registered() {
        exec(QStringLiteral("insert into GosReg (IdReg, IdUl, RegNum) values (1, 501, '1027700132195')"));
        const char* units[] = {
            // the valid unit, without a house number
            "(501, 100080, 1, 0, '2010-01-01', '2100-01-01', '385000', 1, 1000, 100000, 0, 0, null, '2', null, '8772', '111', null)",
            "(501, 100080, 2, 0, '2010-01-01', '2020-01-01', '1', 1, 0, 0, 0, 0, '9', null, null, null, null, null)",  // ended
            "(501, 100081, 3, 0, '2010-01-01', null, '1', 1, 0, 0, 0, 0, '8', null, null, null, null, null)",  // an office
            "(501, 100080, 4, 1, '2010-01-01', null, '1', 1, 0, 0, 0, 0, '7', null, null, null, null, null)",  // a correction
            "(777, 100080, 5, 0, '2010-01-01', null, '1', 1, 0, 0, 0, 0, '6', null, null, null, null, null)",  // another entity
            "(501, 100080, 6, 0, '2010-01-01', null, '1', 1, 0, 0, 0, 0, '10', 'А', '3', null, null, null)",  // no end date
        };
        for (const char* u : units)
            exec(QStringLiteral("insert into UL_FIL (IdUL, IdVidFIL, Num, IdKorr, DtStart, DtEnd, indeks, IdRegion, "
                                "IdRaion, IdGorod, IdNasP, IdStreet, Dom, Korp, Kvart, KodGorod, Telefon, Fax) values ") +
                 QString::fromUtf8(u));
    }
};

// The mode decides the captions and the kind the rows are stored under. Each pass saves one unit
// and looks it up under its own kind, where it must be number 1 with reason 1.
TEST_F(Branches, ModesHaveTheirCaptionsAndKinds) {
    struct Case {
        long mode, kind;
        const char *caption, *opening, *closing;
    };
    const Case cases[] = {
        {0, 100080, "Сведения о филиалах юридического лица", "открытие филиала", "закрытие филиала"},
        {1, 100081, "Сведения о представительствах  юридического лица", "открытие представительства",
         "закрытие представительства"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode, -1, [&](BranchesSheet& s) {
            EXPECT_EQ(s.Caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(s.Option1(0).Caption(), QString::fromUtf8(c.opening));
            EXPECT_EQ(s.Option1(1).Caption(), QString::fromUtf8(c.closing));
            // An empty sheet waits in the view state; only openings for a creation.
            EXPECT_FALSE(s.Editing());
            EXPECT_FALSE(s.Option1(1).isEnabled());
            EXPECT_FALSE(s.Combo_(0).Visible());
            EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("1"));
            EXPECT_EQ(s.Text1(3).Text(), QStringLiteral("0"));
            EXPECT_EQ(s.NextNum, 1);
            s.Command2->click();
            address(s, QStringLiteral("1"));
            s.Command5->click();
        });
        EXPECT_EQ(rows(QStringLiteral("Prich || '|' || Num1"), c.kind), QStringLiteral("1|1"));
        EXPECT_EQ(entered(c.kind), QStringLiteral("1"));
    }
}

// Follows one sheet through a refused save, a duplicate accepted on a second try, a deletion, and
// a reopening that empties it.
TEST_F(Branches, EnterAskDeleteCloseReopen) {
    open(0, -1, [&](BranchesSheet& s) {
        s.Command2->click();
        // Saving without an address is refused but keeps the row in editing, so the address below
        // goes in without another Command2.
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Введите адрес!"));
        // The apostrophe would end a quoted SQL literal, so this house checks that the value
        // passes whole through both the save and the search for duplicates.
        address(s, QStringLiteral("д'Артаньяна 5"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.Text1(9).Text(), QStringLiteral("Майкоп г"));
        // The same unit again: a question; "Нет" keeps the edit, "Да" saves.
        s.Command2->click();
        address(s, QStringLiteral("д'Артаньяна 5"));
        // Each save asks its own question, so one answer is queued before each click.
        ui.answer(seams::vbNo);
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        ui.answer(seams::vbYes);
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        // Another house is no duplicate.
        s.Command2->click();
        address(s, QStringLiteral("6"));
        s.Command5->click();
        // The missing address gave one message and the duplicate two. A fourth would mean that
        // house 6 was taken for a duplicate.
        EXPECT_EQ(ui.messages.size(), 3u);
        ui.answer(seams::vbYes);
        s.Command9->click();
    });
    EXPECT_EQ(rows(QStringLiteral("Num1")), QStringLiteral("1,2"));
    EXPECT_EQ(count->Text(), QStringLiteral("2"));
    EXPECT_TRUE(marked());
    // The address holds no comma, so the first section is the whole first row. Empty parts keep
    // their blanks: three stand between the city and the house because the locality and the street
    // are missing, and two at the end for the building and the flat.
    EXPECT_EQ(rows(QStringLiteral("AdresText")).section(QLatin1Char(','), 0, 0),
              QStringLiteral("385000 Майкоп г   д'Артаньяна 5  "));
    open(0, -1, [&](BranchesSheet& s) {
        // Rows 1 and 2 are stored, so the next number is 3.
        EXPECT_EQ(s.NextNum, 3);
        for (int n = 0; n < 2; ++n) {
            ui.answer(seams::vbYes);
            s.Command9->click();
        }
        // With the last row deleted the boxes are emptied too, and the document's count and mark
        // must follow below.
        EXPECT_EQ(s.Text1(12).Text(), QString());
    });
    EXPECT_EQ(count->Text(), QStringLiteral("0"));
    EXPECT_FALSE(marked());
}

// Openings and closings are shown as separate lists, but the limit of 2 counts them together: one
// of each already uses it up.
TEST_F(Branches, ReasonsListTheirRowsAndShareTheLimit) {
    CurrentDocument().RegistrationKind = kChange;
    open(0, 2, [&](BranchesSheet& s) {
        EXPECT_TRUE(s.Option1(1).isEnabled());
        s.Command2->click();
        address(s, QStringLiteral("1"));
        s.Command5->click();
        s.Option1(1).setValue(true);
        EXPECT_TRUE(s.Combo_(0).Visible());
        EXPECT_EQ(s.DataGrid->model()->rowCount(), 0);
        s.Command2->click();
        address(s, QStringLiteral("2"));
        s.Command5->click();
        // Each list shows just its own row, yet Command2 is refused in both. The closings come
        // first because the sheet is already there, and then the switch back is tried.
        for (int reason : {1, 0}) {
            s.Option1(reason).setValue(true);
            EXPECT_EQ(s.DataGrid->model()->rowCount(), 1);
            s.Command2->click();
            EXPECT_EQ(ui.texts().back(), QStringLiteral("Сейчас нельзя вводить более 2 приложений"));
        }
    });
    // An opening is stored with reason 1 and a closing with 2.
    EXPECT_EQ(rows(QStringLiteral("Prich")), QStringLiteral("1,2"));
    EXPECT_EQ(entered(100080), QStringLiteral("2"));
}

// The entity is found by the document's number, so an empty or unknown one offers nothing. For the
// known one a chosen unit fills the boxes of the closing and is stored from them.
TEST_F(Branches, RegisteredUnitsAreOfferedForAClosing) {
    registered();
    CurrentDocument().RegistrationKind = kChange;
    struct Case {
        const char* ogrn;
        QStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"1234567890123", {}},
        {"1027700132195", {QStringLiteral("Адыгея Респ Майкоп г 2"), QStringLiteral("Адыгея Респ 10 А 3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ogrn);
        CurrentDocument().Ogrn = QString::fromUtf8(c.ogrn);
        open(0, -1, [&](BranchesSheet& s) {
            vb::ComboBox& units = s.Combo_(0);
            QStringList items;
            for (int i = 0; i < units.ListCount(); ++i) items << units.List(i);
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(units.ListIndex(), -1);
            // Leaves only the script, and open() still closes the sheet. So the first two cases
            // store no row, and the one found at the end comes from the third.
            if (items.isEmpty()) return;
            s.Option1(1).setValue(true);
            s.Command2->click();
            units.setText(QStringLiteral("Адыгея"));  // a typed text copies nothing
            EXPECT_EQ(s.Text1(1).Text(), QString());
            // Choosing an item copies the unit's address and telephone, unlike the text typed
            // above. Text1(0) holds the reason, which stays 2 for a closing.
            units.setListIndex(0);
            EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("385000"));
            EXPECT_EQ(s.Text1(9).Text(), QStringLiteral("Майкоп г"));
            EXPECT_EQ(s.Text1(13).Text(), QStringLiteral("2"));
            EXPECT_EQ(s.Text1(16).Text(), QStringLiteral("111"));
            EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("2"));
            s.Command5->click();
        });
    }
    // The unit has no house number, and in SQL joining a null makes the whole text null, hence the
    // coalesce. The result reads: reason 2, no house, building 2, city code 8772.
    EXPECT_EQ(rows(QStringLiteral("Prich || '|' || coalesce(Dom, '') || '|' || Korp || '|' || KodGorod")),
              QStringLiteral("2||2|8772"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The one-line address is cut to its column's 255 characters; a surrogate pair (an
// emoji) at the cut is one character, kept whole.
TEST_F(Branches, TheStoredAddressIsCutToItsWidthWithoutSplittingAPair) {
    // One character to a reader, but two QChar units in a QString.
    const QString smile = QString::fromUtf8("😀");
    // "385000 Майкоп г  " is 17 characters: the street's pair is the 255th.
    const QString street = QString(237, QChar(u'Ж')) + smile + QStringLiteral("ЖЖЖ");
    exec(QStringLiteral("insert into st (IDS, IDN, NAME) values (999001, 0, ?)"), {street});
    open(0, -1, [&](BranchesSheet& s) {
        s.Command2->click();
        address(s, QStringLiteral("5"));
        // The code brings the street's full name into Text1(11); only the joined address is cut,
        // not the box.
        s.Text1(6).setText(QStringLiteral("999001"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.Text1(11).Text(), street);
    });
    const QString stored = rows(QStringLiteral("AdresText"));
    // 17 characters and 237 letters make 254, so the emoji is the 255th, and the last three
    // letters and the house are dropped. Counted in QChar units it would end at 256, and a cut at
    // 255 would leave half of the pair.
    EXPECT_EQ(stored, QStringLiteral("385000 Майкоп г  ") + QString(237, QChar(u'Ж')) + smile);
    // CharCount takes the pair as one character, where size() would give 256.
    EXPECT_EQ(CharCount(stored), 255);
}

}  // namespace
