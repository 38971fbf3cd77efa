// The person search driven through the seams: the search conditions, paging, the
// matches kept from one showing to the next, deleted rows, and what the caller's
// boxes get.
#include "lookups/LookupFixture.h"
#include "lookups/PersonSearch.h"

using namespace tolva;

namespace {

// Exercises a window that searches VxodFl by surname, name, patronymic and INN, pages through the
// matches and copies the chosen person to a caller. The matches sit in PersonSearch::Matches(),
// which outlasts any window, so the constructor resets it before inserting people; otherwise one
// test could see what another left. The helper search fills the boxes and clicks the button, and
// found then walks the kept matches. Where the caller's boxes matter, the window is opened through
// SearchFL with a ui.onModal handler; elsewhere it is created directly.
class PersonSearchTest : public LookupTest {
protected:
    PersonSearchTest() {
        PersonSearch::Matches() = PersonMatches{};
        person(1, 100042, 1, "Иванов", "Иван", "Иванович", "770100000001", 1, 0, 643);
        person(2, 100042, 1, "Иванов", "Пётр", nullptr, "770100000002", 0, 0, 643);
        // Document 2 holds two people, so idReg alone does not identify a match; kind and number
        // are needed as well.
        person(2, 100045, 2, "Иванова", "Мария", "Петровна", "", 0, 12345, 0);
        person(3, 100042, 1, "О'Брайен", "Джон", "Джонович", "", 0, 0, 0);
    }
    void person(long doc, long kind, long num, const char* fam, const char* name, const char* otch, const char* inn,
                long dok, long raion, long oksm) {
        const auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        // Zero means "no code" and is stored as NULL. The district is bound without this helper,
        // so there a zero stays 0.
        const auto n = [](long x) { return x ? QVariant(qlonglong(x)) : QVariant(); };
        exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, INN, IdDokFl, SerDok,"
                            " DtDok, IdRegion, IdRaion, IdGorod, IdNasP, IdStreet, Dom, IdOKSM, InAdr)"
                            " VALUES (?,?,?,?,?,?,?,?,'45 01','2001-02-03',0,?,0,0,0,'7',?,'адрес')"),
             {qlonglong(doc), qlonglong(kind), qlonglong(num), v(fam), v(name), v(otch), v(inn), n(dok),
              qlonglong(raion), n(oksm)});
    }
    static void search(PersonSearch& w, const QStringList& boxes, bool contains) {
        w.Check1->setValue(contains ? 1 : 0);
        // value(i) gives an empty string past the end of the list, so searching for {"Иван"} also
        // clears whatever an earlier search left in the other three boxes.
        for (int i = 0; i < 4; ++i) w.Text2(i).setText(boxes.value(i));
        w.CommandSearch->click();
    }
    // The surname and name of every match, in order.
    static QStringList found(PersonSearch& w) {
        QStringList out;
        const long n = PersonSearch::Matches().count;
        for (long k = 1; k <= n; ++k) {
            // Sets the position directly instead of using the arrows. Positions run from 1 to
            // count, and after the loop the last match is the current one, not the first.
            PersonSearch::Matches().position = k;
            w.ShowVariant();
            out << w.Text1(1).Text() + QLatin1Char(' ') + w.Text1(2).Text();
        }
        return out;
    }
};

TEST_F(PersonSearchTest, FindsByTheBeginningOrAPartOfEachBox) {
    struct Case {
        QStringList boxes;
        bool contains;
        // An empty box sets no condition, and case is ignored. For {"иванов", "", "Ив"} the
        // surname fits three people, but "Петровна" does not begin with "Ив" and a NULL patronymic
        // cannot match, so one remains.
        QStringList found;
    } cases[] = {
        {{"Иван"}, false, {"Иванов Иван", "Иванов Пётр", "Иванова Мария"}},  // a Null patronymic too
        {{"ван"}, true, {"Иванов Иван", "Иванов Пётр", "Иванова Мария"}},
        {{"ван"}, false, {}},
        {{"иванов", "", "Ив"}, false, {"Иванов Иван"}},
        {{"о'брайен"}, false, {"О'Брайен Джон"}},                         // an apostrophe is a character
        {{"Ив_н"}, true, {"Иванов Иван", "Иванов Пётр", "Иванова Мария"}},  // "_" stays a wildcard
        {{"", "", "", "7701"}, false, {"Иванов Иван", "Иванов Пётр"}},
        {{"", "", "", "0002"}, true, {"Иванов Пётр"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.join('|').toStdString());
        // The window is new but the matches are shared, so each search has to replace the last
        // one: "ван" as a part gives three, and as a beginning it must then give none.
        PersonSearch w;
        search(w, c.boxes, c.contains);
        // The counters are read before found is called, because found moves the position.
        EXPECT_EQ(w.Text3(0).Text(), QString::number(c.found.size()));
        EXPECT_EQ(w.Text3(1).Text(), c.found.isEmpty() ? QString() : QStringLiteral("1"));
        EXPECT_EQ(found(w), c.found);
    }
}

TEST_F(PersonSearchTest, ShowsAMatchWithTheNamesOfItsCodes) {
    PersonSearch w;
    search(w, {"Иванов", "Иван"}, false);
    // "Иванов" is also the beginning of "Иванова"; the name "Иван" narrows the search to one
    // person, whom the checks below describe.
    ASSERT_EQ(PersonSearch::Matches().count, 1);
    EXPECT_EQ(w.Text1(3).Text(), QStringLiteral("Иванович"));
    EXPECT_EQ(w.Text1(5).Text(), QStringLiteral("Паспорт гражданина СССР"));
    EXPECT_EQ(w.Text1(8).Text(), QStringLiteral("03.02.2001"));
    EXPECT_EQ(w.Text1(20).Text(), QStringLiteral("Россия"));
    EXPECT_EQ(w.Text1(17).Text(), QStringLiteral("7"));
    // No document kind: its box stays empty; a district that is not there: no address names.
    search(w, {"Иванова"}, false);
    EXPECT_EQ(w.Text1(5).Text(), QString());
    for (int i = 12; i <= 16; ++i) EXPECT_EQ(w.Text1(i).Text(), QString()) << i;
    EXPECT_EQ(w.Text1(21).Text(), QStringLiteral("адрес"));
}

TEST_F(PersonSearchTest, TheMatchesOutliveTheWindowAndADeletedRowIsReported) {
    CallerBoxes boxes(5);
    ui.onModal([&](QDialog* d) {
        auto& w = *static_cast<PersonSearch*>(d);
        EXPECT_EQ(w.Caption(), QStringLiteral("Поиск физических лиц"));
        w.CommandChoise->click();  // no match yet: nothing happens
        EXPECT_TRUE(w.isVisible());
        search(w, {"Иван"}, false);
        // The search leaves the position at 1 of 3. Two clicks reach 3, the third changes nothing,
        // and one step down then gives 2.
        emit w.UpDown1->UpClick();
        emit w.UpDown1->UpClick();
        emit w.UpDown1->UpClick();  // at the last match the arrow does nothing
        EXPECT_EQ(w.Text3(1).Text(), QStringLiteral("3"));
        emit w.UpDown1->DownClick();
        EXPECT_EQ(w.Text1(2).Text(), QStringLiteral("Пётр"));
        w.close();
    });
    // "0|-|2" means boxes 0, 1 and 2, paired in order with the three field names. They stay empty
    // because the window was closed without a choice, although a match was on show.
    PersonSearch::SearchFL(boxes.Txt, QStringLiteral("0|-|2"), QStringLiteral("FamFl|NameFl|OtchFl"));
    EXPECT_EQ(boxes.texts(0, 2), QStringList(3, QString()));

    // Deletes the third match while the kept list still refers to it. The kind is needed in the
    // condition, as "Пётр" belongs to the same document.
    exec(QStringLiteral("DELETE FROM VxodFl WHERE idReg = 2 AND VidFl = 100045"));
    ui.onModal([&](QDialog* d) {
        auto& w = *static_cast<PersonSearch*>(d);
        EXPECT_EQ(w.Text3(0).Text(), QString());  // a new window shows nothing yet
        EXPECT_EQ(w.Text1(1).Text(), QString());
        w.CommandChoise->click();  // a match kept but not shown here is not taken
        EXPECT_TRUE(w.isVisible());
        // The first window left the position at 2, so one click lands on the deleted row. The
        // position still advances to 3, which lets the next step down return to a row that exists.
        emit w.UpDown1->UpClick();
        EXPECT_EQ(w.Text3(1).Text(), QStringLiteral("3"));
        EXPECT_EQ(ui.texts(), std::vector<QString>{QStringLiteral("Физ. лицо 3 в таблице VxodFL не найдено")});
        EXPECT_EQ(w.Text1(1).Text(), QString());
        emit w.UpDown1->DownClick();
        EXPECT_EQ(w.Text1(1).Text() + w.Text1(2).Text(), QStringLiteral("ИвановПётр"));
        w.CommandChoise->click();
        EXPECT_FALSE(w.isVisible());
    });
    // The four positions are boxes 0, 1, 2 and 4, so the INN goes to box 4 and box 3 is not
    // touched. Box 2 is empty because this person's patronymic is NULL.
    PersonSearch::SearchFL(boxes.Txt, QStringLiteral("0|-|2|4"), QStringLiteral("FamFl|NameFl|OtchFl|INN"));
    EXPECT_EQ(boxes.texts(0, 4), (QStringList{"Иванов", "Пётр", "", "", "770100000002"}));

    // The close box copies nothing, even after an earlier choice.
    boxes.set(0, {"", "", "", "", ""});
    ui.onModal([](QDialog* d) { d->close(); });
    PersonSearch::SearchFL(boxes.Txt, QStringLiteral("0|-|2"), QStringLiteral("FamFl|NameFl|OtchFl"));
    EXPECT_EQ(boxes.texts(0, 2), QStringList(3, QString()));
}

TEST_F(PersonSearchTest, ManyMatchesStayReachable) {
    QStringList values;
    // Num counts from 1 but the name suffix from 0, so the last row is "Имя1000". Padding to four
    // digits makes the text order agree with the numeric one.
    for (int i = 0; i < 1001; ++i) values << QStringLiteral("(100, 100042, %1, 'Петров', 'Имя%2', 'О')").arg(i + 1).arg(i, 4, 10, QLatin1Char('0'));
    exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl) VALUES ") + values.join(','));
    PersonSearch w;
    search(w, {"Петров"}, false);
    const PersonMatches& m = PersonSearch::Matches();
    EXPECT_EQ(m.count, 1001);
    // The list is larger than the number of matches, 1501 entries for 1001 people, so loops must
    // be bounded by count and not by its size.
    EXPECT_EQ(m.list.size(), 1501u);
    PersonSearch::Matches().position = 1000;
    emit w.UpDown1->UpClick();
    EXPECT_EQ(w.Text1(2).Text(), QStringLiteral("Имя1000"));
    EXPECT_EQ(w.Text3(1).Text(), QStringLiteral("1001"));
}

TEST_F(PersonSearchTest, TheNameCombosOfferWhatExistsForTheSurname) {
    PersonSearch w;
    w.Check1->setValue(0);
    EXPECT_TRUE(w.Combo1(0).Visible());
    QStringList surnames;
    for (int i = 0; i < w.Combo1(0).ListCount(); ++i) surnames << w.Combo1(0).List(i);
    // Two people are called "Иванов", but the combo offers each surname once.
    EXPECT_EQ(surnames, (QStringList{"Иванов", "Иванова", "О'Брайен"}));
    w.Combo1(0).setListIndex(0);
    EXPECT_EQ(w.Text2(0).Text(), QStringLiteral("Иванов"));
    w.Text2(1).setText(QStringLiteral("набранное"));
    w.Combo1(1).onGotFocus();
    EXPECT_EQ(w.Combo1(1).Height(), PersonSearch::kComboOpen);
    EXPECT_EQ(w.Text2(1).Text(), QString());
    QStringList names;
    for (int i = 0; i < w.Combo1(1).ListCount(); ++i) names << w.Combo1(1).List(i);
    // Only names held with exactly the surname "Иванов" are offered: "Мария" is absent because
    // hers is "Иванова", which the search by beginning would have included.
    EXPECT_EQ(names, (QStringList{"Иван", "Пётр"}));
    int esc = 27;
    w.Combo1(1).onKeyPress(esc);
    EXPECT_EQ(w.Combo1(1).Height(), PersonSearch::kComboClosed);
    // A second Escape must leave the combo closed; a handler that merely toggled the height would
    // open it again.
    w.Combo1(1).onKeyPress(esc);
    EXPECT_EQ(w.Combo1(1).Height(), PersonSearch::kComboClosed);
}

}  // namespace
