// The address name search driven through the seams: exact and substring searches
// without regard to case, the orders, the lists ticked, and what a pick hands back.
#include "lookups/AddressNameSearch.h"
#include "lookups/LookupFixture.h"

using namespace tolva;

namespace {

const QString kNoCriterion = QStringLiteral("Не задан критерий поиска!");

// Each test here draws on one small address tree, built below from region down to settlement. The
// expected orders and ids are read off that tree, so a changed or added row can upset several
// tests at once.
class AddressNameSearchTest : public LookupTest {
protected:
    AddressNameSearchTest() {
        // Takes two ids and then the name. The name, values[2], is appended again for the fourth
        // placeholder, so NAME_UP is made from the very NAME stored beside it; a column list with
        // the name elsewhere would fill it from the wrong value.
        const auto add = [this](const char* table, const char* cols, QVariantList values) {
            exec(QStringLiteral("INSERT INTO %1 (%2, NAME_UP) VALUES (?, ?, ?, UPPER_RU(?))")
                     .arg(QString::fromLatin1(table), QString::fromLatin1(cols)),
                 values << values[2]);
        };
        // The ids run against the alphabet: 9990 is Яблоневая and 9991 Абрикосовая, so an order by
        // name cannot be mistaken for one by id.
        add("rg", "IDR, code1, NAME", {9990, 990, "Яблоневая обл"});
        add("rg", "IDR, code1, NAME", {9991, 991, "Абрикосовая обл"});
        add("ds", "IDD, IDR, NAME", {99901, 9990, "Бурый р-н"});
        add("ds", "IDD, IDR, NAME", {99902, 9990, "Алый р-н"});
        add("ds", "IDD, IDR, NAME", {99903, 9991, "Цветной р-н"});
        // One city name in two districts of one region: only the district tells the rows apart,
        // which is why the city list is checked by its district column.
        add("ct", "IDC, IDD, NAME", {999001, 99901, "Вишнёвый г"});
        add("ct", "IDC, IDD, NAME", {999002, 99902, "Вишнёвый г"});
        add("ct", "IDC, IDD, NAME", {999003, 99903, "О'Киф г"});
        add("ct", "IDC, IDD, NAME", {999004, 99903, "Стопроцентный г"});
        add("cn", "IDN, IDC, NAME", {9990001, 999001, "Ананасово-Ялик с"});
        add("cn", "IDN, IDC, NAME", {9990002, 999003, "Щукино-Ялик д"});
        add("cn", "IDN, IDC, NAME", {9990003, 999004, "100%-ный п"});
    }
    // The names of a grid's rows in its order: one column of the record set.
    static QStringList column(vb::DataControl& dc, int col) {
        QStringList out;
        // No record set and a record set without rows both give an empty list here; the grid's
        // caption is what separates a cleared list from a search that found nothing.
        if (db::Recordset* rs = dc.Recordset())
            for (int r = 0; r < rs->RecordCount(); ++r) out << rs->textAt(r, col);
        return out;
    }
    static void type(AddressNameSearch& s, const QString& text) { s.Text1->setText(text); }
};

// The two "-Ялик" settlements tell the orders apart. By region Щукино leads, since its city 999003
// lies in Абрикосовая; by city Вишнёвый precedes О'Киф, so Ананасово leads. Ordered by region, the
// two Вишнёвый cities tie, and the expected order is that of their ids: Бурый (999001), then Алый
// (999002).
TEST_F(AddressNameSearchTest, FindsCitiesAndSettlementsByName) {
    struct Case {
        const char* text;
        bool substring;
        int order;
        QStringList cities;       // CT_NAME/DS_NAME of the rows, in order
        QStringList settlements;  // CN_NAME of the rows, in order
    } cases[] = {
        {"вишнёвый г", false, AddressNameSearch::kByDistrict, {"Алый р-н", "Бурый р-н"}, {}},
        {"вишнёвый г", false, AddressNameSearch::kByRegion, {"Бурый р-н", "Алый р-н"}, {}},
        {" Вишнёвый г", false, 0, {}, {}},  // blanks are part of the text
        {"ВИШН", false, 0, {}, {}},          // exact: the whole name
        {"ВИШН", true, 0, {"Бурый р-н", "Алый р-н"}, {}},
        {"о'киф г", false, 0, {"Цветной р-н"}, {}},
        {"%", true, 0, {}, {"100%-ный п"}},  // "%" is a character of the text
        {"_", true, 0, {}, {}},
        {"-ялик", true, AddressNameSearch::kBySettlement, {}, {"Ананасово-Ялик с", "Щукино-Ялик д"}},
        {"-ялик", true, AddressNameSearch::kByRegion, {}, {"Щукино-Ялик д", "Ананасово-Ялик с"}},
        {"-ялик", true, AddressNameSearch::kByCity, {}, {"Ананасово-Ялик с", "Щукино-Ялик д"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AddressNameSearch s;
        type(s, QString::fromUtf8(c.text));
        s.Option1(c.substring ? 1 : 0).setValue(true);
        s.Option2(c.order).setValue(true);
        EXPECT_EQ(s.Text2->Text(), QString::number(c.order));
        s.Command2->click();
        EXPECT_TRUE(ui.messages.empty());
        // One click fills both lists, with neither Check1 nor Check2 touched. Column 2 is the
        // district's name in the city list, column 6 the settlement's own name in the other.
        EXPECT_EQ(column(*s.Adodc1, 2), c.cities);
        EXPECT_EQ(column(*s.Adodc2, 6), c.settlements);
        EXPECT_EQ(s.DataGrid1->Caption(), QStringLiteral("Результат поиска: найдено %1 городов.").arg(c.cities.size()));
        EXPECT_EQ(s.DataGrid2->Caption(),
                  QStringLiteral("Результат поиска: найдено %1 населённых пунктов.").arg(c.settlements.size()));
        EXPECT_TRUE(s.Command2->isEnabled());
    }
}

TEST_F(AddressNameSearchTest, TheListsTickedAndTheOrderOfSettlements) {
    AddressNameSearch s;
    type(s, QStringLiteral("Ялик"));
    s.Option1(1).setValue(true);
    s.Option2(AddressNameSearch::kBySettlement).setValue(true);
    s.Command2->click();
    // Rows must be there first, or the emptied list below would prove nothing.
    ASSERT_EQ(column(*s.Adodc2, 6).size(), 2);

    // Without the settlements the order by settlement cannot be had.
    s.Check2->setValue(0);
    EXPECT_EQ(column(*s.Adodc2, 6), QStringList());
    EXPECT_EQ(s.DataGrid2->Caption(), QString());
    EXPECT_FALSE(s.Option2(3).isEnabled());
    // The choice falls back from option 3 to option 2, and Text2 follows it. Ticking Check2 again
    // only frees option 3, without choosing it.
    EXPECT_TRUE(s.Option2(2).Value());
    EXPECT_EQ(s.Text2->Text(), QStringLiteral("2"));
    s.Check2->setValue(1);
    EXPECT_TRUE(s.Option2(3).isEnabled());
    EXPECT_FALSE(s.Option2(3).Value());

    // No list ticked, or a blank text: the message, and the rows stay.
    s.Check1->setValue(0);
    s.Check2->setValue(0);
    s.Command2->click();
    // Both lists are ticked again so that the blank text alone causes the second message.
    s.Check1->setValue(1);
    s.Check2->setValue(1);
    type(s, QStringLiteral("   "));
    s.Command2->click();
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kNoCriterion, kNoCriterion}));
}

TEST_F(AddressNameSearchTest, APickHandsTheIdsBack) {
    struct Case {
        bool settlement;
        QStringList in, out;
    } cases[] = {
        {false, {"9991", "99903", "999003", "-1", "-1"}, {"9991", "99903", "999003", "0", "0"}},
        {true, {"9991", "99903", "999003", "9990002", "-1"}, {"9991", "99903", "999003", "9990002", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settlement);
        CallerBoxes in(5), out(5);
        // The filler 1 to 5 makes every overwritten box visible. Levels below the place picked
        // come back as -1 in the first set and as 0 in the second.
        in.set(0, {"1", "2", "3", "4", "5"});
        out.set(0, {"1", "2", "3", "4", "5"});
        ui.onModal([&](QDialog* d) {
            auto& s = *static_cast<AddressNameSearch*>(d);
            EXPECT_EQ(s.Caption(), QStringLiteral("Поиск наименований"));
            s.PickCity();  // nothing to pick before a search
            EXPECT_TRUE(s.isVisible());
            type(s, c.settlement ? QStringLiteral("щукино-ялик д") : QStringLiteral("О'КИФ Г"));
            s.Command2->click();
            vb::DataGrid& grid = c.settlement ? *s.DataGrid2 : *s.DataGrid1;
            // The double click carries no row of its own, so the current row has to be set before
            // it.
            grid.setRow(0);
            emit grid.DblClick();
        });
        EXPECT_TRUE(AddressNameSearch::StartSearch(in.Txt, QStringLiteral("0|-|4"), out.Txt, QStringLiteral("0|-|4")));
        EXPECT_EQ(in.texts(0, 4), c.in);
        EXPECT_EQ(out.texts(0, 4), c.out);
    }
    // "Выход" with rows shown writes nothing.
    CallerBoxes in(5), out(5);
    ui.onModal([&](QDialog* d) {
        auto& s = *static_cast<AddressNameSearch*>(d);
        type(s, QStringLiteral("Вишнёвый г"));
        s.Command2->click();
        s.Command1->click();
    });
    // These boxes are new and unfilled, so five empty texts in each set, along with the false
    // result, show that nothing was written.
    EXPECT_FALSE(AddressNameSearch::StartSearch(in.Txt, QStringLiteral("0|-|4"), out.Txt, QStringLiteral("0|-|4")));
    EXPECT_EQ(in.texts(0, 4), QStringList(5, QString()));
    EXPECT_EQ(out.texts(0, 4), QStringList(5, QString()));
}

}  // namespace
