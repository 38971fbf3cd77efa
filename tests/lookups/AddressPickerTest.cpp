// The address picker driven through the seams: the cascade, the preselection by
// the caller's ids, a typed street, the postal index, and what the caller's boxes
// get on "OK", "Отмена" and the close box.
#include "lookups/AddressNameSearch.h"
#include "lookups/AddressPicker.h"
#include "lookups/LookupFixture.h"
#include "platform/VbString.h"

using namespace tolva;

namespace {

// The persons sheet's boxes: index 12, ids 13..17, names 18..22.
const QString kNums = QStringLiteral("13|-|22");
constexpr int kIndex = 12;

// Each test that opens the window registers a script with ui.onModal and then calls pick(), which
// shows the picker on the caller's boxes. The window's controls are checked inside the script, the
// caller's boxes only after pick() has returned.
class AddressPickerTest : public LookupTest {
protected:
    AddressPickerTest() {
        // One region with two branches. The first runs through the unnamed district 99901, the
        // city 999001 with index 123456 and the unnamed settlement 9990001; the second through
        // 99902, 999002 and 9990003, where no level has an index. An empty name is still a row
        // with an id, and its item reads "----------".
        exec(QStringLiteral("INSERT INTO rg (IDR, NAME, IDX, code1) VALUES (9990, 'Яблоневая обл', NULL, 990)"));
        exec(QStringLiteral("INSERT INTO ds (IDD, IDR, NAME, IDX) VALUES (99901, 9990, '', NULL),"
                            " (99902, 9990, 'Алый р-н', NULL)"));
        exec(QStringLiteral("INSERT INTO ct (IDC, IDD, NAME, IDX) VALUES (999001, 99901, 'Вишнёвый г', '123456'),"
                            " (999002, 99902, 'Грушевый г', NULL)"));
        exec(QStringLiteral("INSERT INTO cn (IDN, IDC, NAME, IDX) VALUES (9990001, 999001, '', NULL),"
                            " (9990002, 999001, 'Дубки с', NULL), (9990003, 999002, 'Ели д', NULL)"));
        // Лесная has an index of its own with a blank after it, Садовая has none, and Полевая has
        // only a blank. Type 1 is shown as "улица" and 3 as "переулок"; 9999 has no type row,
        // which keeps Безтипная off the list.
        exec(QStringLiteral("INSERT INTO st (IDS, IDN, NAME, IDX, IDA) VALUES"
                            " (99900001, 9990001, 'Лесная', '654321 ', 1), (99900002, 9990001, 'Садовая', NULL, 3),"
                            " (99900003, 9990001, 'Безтипная', NULL, 9999), (99900004, 9990003, 'Полевая', ' ', 1)"));
        // None of the inserts sets NAME_UP or NAME_KEY, so both are derived from NAME once the
        // rows are in. A street inserted later needs its own update, as the test of street names
        // does for NAME_KEY.
        for (const char* t : {"rg", "ds", "ct", "cn", "st"})
            exec(QStringLiteral("UPDATE %1 SET NAME_UP = UPPER_RU(NAME)").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("UPDATE st SET NAME_KEY = RU_KEY(NAME)"));
        // A known index to start from, so that a test can tell whether it was replaced, emptied or
        // left alone.
        boxes.Txt(kIndex).setText(QStringLiteral("101000"));
    }
    static QStringList items(vb::ComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
        return out;
    }
    static void choose(vb::ComboBox& c, const QString& text) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i) == text) return c.setListIndex(i);
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    static QStringList shown(AddressPicker& p) {
        QStringList out;
        // A level counts as empty unless an item of its list is chosen, so text merely typed into
        // the box does not show up here.
        for (int k = 0; k < 5; ++k) out << (p.Combo1(k).ListIndex() >= 0 ? p.Combo1(k).Text() : QString());
        return out;
    }
    void handIn(const QStringList& ids) { boxes.set(13, ids); }
    QStringList ids() const { return boxes.texts(13, 17); }
    QStringList names() const { return boxes.texts(18, 22); }
    QString index() const { return boxes.Txt(kIndex).Text(); }
    // With needAll false "OK" also accepts an address with levels left open, which the tests with
    // partial addresses rely on.
    void pick(bool needAll = true) { AddressPicker::GetAdres(boxes.Txt, kNums, needAll, &boxes.Txt(kIndex)); }

    CallerBoxes boxes{30};
};

TEST_F(AddressPickerTest, TheCascadeFillsEveryLevelAndOkWritesIdsNamesAndIndex) {
    ui.onModal([&](QDialog* d) {
        auto& p = *static_cast<AddressPicker*>(d);
        EXPECT_EQ(p.Caption(), QStringLiteral("Выбор адреса"));
        EXPECT_EQ(shown(p), QStringList(5, QString()));
        EXPECT_EQ(p.indeks->Text(), QString());
        choose(p.Combo1(0), QStringLiteral("Яблоневая обл"));
        EXPECT_EQ(items(p.Combo1(1)), (QStringList{"----------", "Алый р-н"}));
        // The district list is filled but nothing is chosen in it yet, so the city level stays
        // closed.
        EXPECT_FALSE(p.Combo1(2).isEnabled());
        // The dashes stand for the unnamed district 99901, a real choice with an id, and it is
        // this choice that opens the cities.
        choose(p.Combo1(1), QStringLiteral("----------"));
        choose(p.Combo1(2), QStringLiteral("Вишнёвый г"));
        EXPECT_EQ(p.indeks->Text(), QStringLiteral("123456"));
        EXPECT_EQ(items(p.Combo1(3)), (QStringList{"----------", "Дубки с"}));
        choose(p.Combo1(3), QStringLiteral("----------"));
        // Streets with their type; one without a type row is not listed.
        EXPECT_EQ(items(p.Combo1(4)), (QStringList{"Лесная (улица)", "Садовая (переулок)"}));
        choose(p.Combo1(4), QStringLiteral("Лесная (улица)"));
        // The street's own index replaces the city's 123456, and the blank stored after it is
        // gone.
        EXPECT_EQ(p.indeks->Text(), QStringLiteral("654321"));
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(p.Combo1(k).isEnabled());
        p.Command1->click();
    });
    pick();
    EXPECT_EQ(ids(), (QStringList{"9990", "99901", "999001", "9990001", "99900001"}));
    EXPECT_EQ(names(), (QStringList{"Яблоневая обл", "----------", "Вишнёвый г", "----------", "Лесная (улица)"}));
    EXPECT_EQ(index(), QStringLiteral("654321"));
}

// A street's name is read as its UTF-8 bytes are, whatever they hold: letters of
// two and three bytes and above, a byte-order mark, bytes that are no UTF-8, blanks
// at its ends, an empty and a missing name.
TEST_F(AddressPickerTest, StreetNamesAreReadAsTheirBytesAre) {
    const std::vector<QByteArray> names = {
        "Ёлочная",  "Проезд №5",      "Zeppelin",     "\xD0",          "\xEF\xBB\xBFЛес", "\xF0\x9F\x98\x80 Смайл",
        "\xC0\xAF", "Край\xE2\x82", "\xD0\xD0\x90", " Пробел ",     "",
    };
    QStringList expected = {QString()};  // the missing name
    for (size_t i = 0; i < names.size(); ++i) {
        // The bytes go in as a hex literal cast to text, so the database holds them exactly, even
        // where they are not valid UTF-8; a QString parameter could not carry those.
        exec(QStringLiteral("INSERT INTO st (IDS, IDN, NAME, IDX, IDA) VALUES (%1, 9990002, CAST(X'%2' AS TEXT), NULL, 1)")
                 .arg(99910000 + static_cast<int>(i))
                 .arg(QString::fromLatin1(names[i].toHex())));
        // Name and type are trimmed as one text, so the blank after "Пробел" stays inside it,
        // ahead of the type. An empty name still gets its type, whereas the missing one is
        // expected as an empty item.
        expected << trimBlanks(QString::fromUtf8(names[i]) + QStringLiteral(" (улица)"));
    }
    exec(QStringLiteral("INSERT INTO st (IDS, IDN, NAME, IDX, IDA) VALUES (99919999, 9990002, NULL, NULL, 1)"));
    exec(QStringLiteral("UPDATE st SET NAME_KEY = RU_KEY(NAME) WHERE IDN = 9990002"));
    // LoadLevel fills any combo box with the children of the id it is given, so no picker window
    // is opened here.
    vb::ComboBox combo(nullptr, 0);
    AddressPicker::LoadLevel(combo, AddressPicker::kStreet, 9990002);
    QStringList listed = items(combo);
    // Both lists are sorted because the order of the items is not under test; a lost or doubled
    // street still shows.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
}

// In the first case Садовая has no index, so the box shows the city's 123456. In the second,
// district 12345 breaks the chain: 999002 and 9990003 exist, yet they are dropped with it, and
// "OK" writes 0 for every level below the region.
TEST_F(AddressPickerTest, PreselectsFromTheCallersIds) {
    struct Case {
        QStringList handed;
        QStringList shown;  // the choice of each level, "" none
        QString indeks;     // the index box
        QStringList ok;     // the ids "OK" writes back
    } cases[] = {
        {{"9990", "99901", "999001", "9990001", "99900002"},
         {"Яблоневая обл", "----------", "Вишнёвый г", "----------", "Садовая (переулок)"}, "123456",
         {"9990", "99901", "999001", "9990001", "99900002"}},
        // A district that is not the region's, a street that is not listed: unchosen, never the first item.
        // (The index box shows a blank for an address none of whose levels has an index.)
        {{"9990", "12345", "999002", "9990003", "99900003"}, {"Яблоневая обл", "", "", "", ""}, " ",
         {"9990", "0", "0", "0", "0"}},
        {{"9990", "99902", "999002", "", ""}, {"Яблоневая обл", "Алый р-н", "Грушевый г", "", ""}, " ",
         {"9990", "99902", "999002", "0", "0"}},
        {{"0", "99902", "999002", "9990003", ""}, {"", "", "", "", ""}, "", {"0", "0", "0", "0", "0"}},
        {{"", "", "", "", ""}, {"", "", "", "", ""}, "", {"0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handed.join('|').toStdString());
        handIn(c.handed);
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            EXPECT_EQ(shown(p), c.shown);
            EXPECT_EQ(p.indeks->Text(), c.indeks);
            p.Command1->click();
        });
        pick(false);
        EXPECT_EQ(ids(), c.ok);
        EXPECT_EQ(names(), c.shown);
    }
}

// Both cases start on Лесная with index 654321 and end with the city's 123456, since the street
// that carried the index is gone. Although pick() asks for all levels here, "OK" accepts an
// address without a street id, and in the second case without a street name too.
TEST_F(AddressPickerTest, ATypedStreetAndAChangeAboveItHaveNoStreetId) {
    struct Case {
        bool typeStreet;  // else choose another settlement
        QString id, name;
    } cases[] = {
        {true, "0", "Новая ул"},
        {false, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeStreet);
        handIn({"9990", "99901", "999001", "9990001", "99900001"});
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            ASSERT_EQ(p.Combo1(4).Text(), QStringLiteral("Лесная (улица)"));
            if (c.typeStreet) {
                p.Combo1(4).setText(QStringLiteral("Новая ул"));
            } else {
                choose(p.Combo1(3), QStringLiteral("Дубки с"));
                EXPECT_EQ(p.indeks->Text(), QStringLiteral("123456"));
            }
            p.Command1->click();
        });
        pick();
        EXPECT_EQ(boxes.Txt(17).Text(), c.id);
        EXPECT_EQ(boxes.Txt(22).Text(), c.name);
        EXPECT_EQ(index(), QStringLiteral("123456"));
    }
}

// Settlement and street are both open at first, yet a single message comes, for the settlement,
// and the window stays for another try. At the end the caller's 101000 must be emptied rather than
// kept, because no level of the chosen address has an index.
TEST_F(AddressPickerTest, OkRefusesAMissingLevelAndEmptiesAnIndexTheAddressLacks) {
    handIn({"9990", "99902", "999002", "", ""});
    ui.onModal([&](QDialog* d) {
        auto& p = *static_cast<AddressPicker*>(d);
        p.Command1->click();
        EXPECT_EQ(ui.texts(), std::vector<QString>{QStringLiteral("Внимание! Не заполнено поле 'Населенный пункт'")});
        EXPECT_TRUE(p.isVisible());
        choose(p.Combo1(3), QStringLiteral("Ели д"));
        choose(p.Combo1(4), QStringLiteral("Полевая (улица)"));
        EXPECT_EQ(p.indeks->Text(), QStringLiteral(" "));  // a blank index is no index
        p.Command1->click();
    });
    pick();
    EXPECT_EQ(ids(), (QStringList{"9990", "99902", "999002", "9990003", "99900004"}));
    EXPECT_EQ(index(), QString());
}

TEST_F(AddressPickerTest, CancelWritesOnlyTheIndexOfTheAddressHandedInAndTheCloseBoxNothing) {
    struct Case {
        int way;  // 0 Отмена at once, 1 Отмена after a change, 2 the close box
        QString index;
    } cases[] = {{0, "654321"}, {1, "101000"}, {2, "101000"}};
    const QStringList handed{"9990", "99901", "999001", "9990001", "99900001"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        handIn(handed);
        // Single letters that differ from the real names, so that names written on cancel would be
        // noticed.
        boxes.set(18, {"р", "д", "г", "н", "у"});
        // The first case leaves 654321 in this box, so the start value has to be set again for
        // each case.
        boxes.Txt(kIndex).setText(QStringLiteral("101000"));
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            // Once another street is chosen, the window no longer shows the address handed in, so
            // "Отмена" must leave the caller's index alone.
            if (c.way == 1) choose(p.Combo1(4), QStringLiteral("Садовая (переулок)"));
            if (c.way == 2) {
                p.close();
            } else {
                p.Command2->click();
            }
        });
        pick();
        EXPECT_EQ(ids(), handed);
        EXPECT_EQ(names(), (QStringList{"р", "д", "г", "н", "у"}));
        EXPECT_EQ(index(), c.index);
    }
}

TEST_F(AddressPickerTest, ClearChoosesTheFirstRegion) {
    handIn({"9990", "99901", "999001", "9990001", "99900001"});
    ui.onModal([&](QDialog* d) {
        auto& p = *static_cast<AddressPicker*>(d);
        p.Refresh->click();
        EXPECT_EQ(p.Combo1(0).ListIndex(), 0);
        EXPECT_EQ(shown(p).mid(1), QStringList(4, QString()));
        EXPECT_GT(p.Combo1(1).ListCount(), 0);
        // InId goes blank at every level, while OutId follows the new choice: the region's id,
        // then 0 for the four levels below.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(p.InId(k).Text(), QString());
        // The id is compared with that of the first item itself, so the test does not depend on
        // which region heads the list.
        EXPECT_EQ(p.OutId(0).Text(), QString::number(p.Combo1(0).ItemData(0)));
        for (int k = 1; k < 5; ++k) EXPECT_EQ(p.OutId(k).Text(), QStringLiteral("0"));
        p.Command2->click();
    });
    pick();
}

// Picking the city fills the settlement list with "Ели д" but chooses nothing in it. Picking Дубки
// also chooses the unnamed district above it, shown as dashes. The street list is empty both
// times: first no settlement is chosen, then the chosen one has no streets among the fixture's
// rows.
TEST_F(AddressPickerTest, TheNameSearchChoosesTheLevelsAboveThePlacePicked) {
    struct Case {
        const char* text;
        bool settlement;
        QStringList shown;
        int streets;
    } cases[] = {
        {"грушевый г", false, {"Яблоневая обл", "Алый р-н", "Грушевый г", "", ""}, 0},
        {"Дубки с", true, {"Яблоневая обл", "----------", "Вишнёвый г", "Дубки с", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        handIn({"", "", "", "", ""});
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            // This script is for the second window, which Command3 opens from within the picker.
            // It must be in place before the click, because the checks after the click need the
            // search finished.
            ui.onModal([&](QDialog* s) {
                auto& search = *static_cast<AddressNameSearch*>(s);
                search.Text1->setText(QString::fromUtf8(c.text));
                search.Command2->click();
                vb::DataGrid& grid = c.settlement ? *search.DataGrid2 : *search.DataGrid1;
                grid.setRow(0);
                emit grid.DblClick();
            });
            p.Command3->click();
            EXPECT_EQ(shown(p), c.shown);
            EXPECT_EQ(p.Combo1(4).ListCount(), c.streets);
            if (!c.settlement) {
                EXPECT_EQ(items(p.Combo1(3)), QStringList{"Ели д"});
            }
            // The search hands back -1 for a level below the place picked, which the street is in
            // both cases.
            EXPECT_EQ(p.InId(4).Text(), QStringLiteral("-1"));
            p.Command1->click();
        });
        // The city case ends without a settlement, which "OK" would refuse if all levels were
        // asked for.
        pick(false);
        EXPECT_EQ(names(), c.shown);
    }
}

}  // namespace
