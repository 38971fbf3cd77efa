// The address and person-search buttons of the persons sheet and the location
// dialog: the picker and the search window scripted as a user works them, then
// what the window's boxes show and what a save stores.
#include <gtest/gtest.h>

#include "lookups/AddressPicker.h"
#include "lookups/PersonSearch.h"
#include "sheets/LocationDialog.h"
#include "sheets/PersonsSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

const QStringList kIds{"9990", "99901", "999001", "9990001", "99900002"};

class LookupButtons : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        PersonSearch::Matches() = PersonMatches{};
        // A small address: one region, district, city and settlement with two streets.
        exec(QStringLiteral("insert into rg (IDR, NAME, IDX, code1) values (9990, 'Яблоневая обл', null, 990)"));
        exec(QStringLiteral("insert into ds (IDD, IDR, NAME, IDX) values (99901, 9990, 'Алый р-н', null)"));
        exec(QStringLiteral("insert into ct (IDC, IDD, NAME, IDX) values (999001, 99901, 'Вишнёвый г', '123456')"));
        exec(QStringLiteral("insert into cn (IDN, IDC, NAME, IDX) values (9990001, 999001, 'Дубки с', null)"));
        exec(QStringLiteral("insert into st (IDS, IDN, NAME, IDX, IDA) values (99900001, 9990001, 'Лесная', '654321', 1),"
                            " (99900002, 9990001, 'Садовая', null, 3)"));
        exec(QStringLiteral("update st set NAME_KEY = RU_KEY(NAME), NAME_UP = UPPER_RU(NAME) where IDN = 9990001"));
        // A person of another document, to be found by the search.
        exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, INN, IdDokFl, SerDok,"
                            " NumDok, DtDok, NameOrg, KodOrg, Indeks, IdRegion, IdRaion, IdGorod, IdNasP, IdStreet,"
                            " Dom, Korp, Kvart, KodGorod, Telefon, Fax, IdOKSM, InAdr, IdVidDolg, Num1) values"
                            " (8, 100061, 1, 'Сидоров', 'Семён', 'Ильич', 'Чужой орган', '500100732259', 21, '45 01',"
                            " '123456', '2001-02-03', 'ОВД', '770001', '101000', 9990, 99901, 999001, 9990001,"
                            " 99900002, '7', '1', '15', '495', '1234567', '7654321', 276, 'Berlin', 5, 3)"));
    }
    static void choose(vb::ComboBox& c, const QString& text) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i) == text) return c.setListIndex(i);
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    static QStringList shown(AddressPicker& p) {
        QStringList out;
        for (int k = 0; k < 5; ++k) out << (p.Combo1(k).ListIndex() >= 0 ? p.Combo1(k).Text() : QString());
        return out;
    }
    // The user walks the picker down to the street and confirms.
    void pickAddress(vb::CommandButton& button, const QString& street) {
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            choose(p.Combo1(0), QStringLiteral("Яблоневая обл"));
            p.Command1->click();  // every level down to the settlement is required
            EXPECT_EQ(ui.texts().back(), QStringLiteral("Внимание! Не заполнено поле 'Район'"));
            choose(p.Combo1(1), QStringLiteral("Алый р-н"));
            choose(p.Combo1(2), QStringLiteral("Вишнёвый г"));
            choose(p.Combo1(3), QStringLiteral("Дубки с"));
            choose(p.Combo1(4), street);
            p.Command1->click();
        });
        button.click();
    }
    // The user finds the person by the surname and takes it.
    void findPerson(vb::CommandButton& button) {
        ui.onModal([&](QDialog* d) {
            auto& w = *static_cast<PersonSearch*>(d);
            w.Check1->setValue(1);
            w.Text2(0).setText(QStringLiteral("Сидор"));
            w.CommandSearch->click();
            EXPECT_EQ(w.Text3(0).Text(), QStringLiteral("1"));
            w.CommandChoise->click();
        });
        button.click();
    }
    static QStringList texts(vb::ControlArray<vb::TextBox>& t, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << t(i).Text();
        return out;
    }
};

TEST_F(LookupButtons, PersonsSheetAddressGoesIntoTheBoxesAndTheRow) {
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<PersonsSheet&>(*d);
        ASSERT_TRUE(s.Editing());
        s.Text1(12).setText(QStringLiteral("999999"));
        pickAddress(s.Command1(PersonsSheet::kAddress), QStringLiteral("Лесная (улица)"));
        EXPECT_EQ(texts(s.Text1, 13, 17), (QStringList{"9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(texts(s.Text1, 18, 22),
                  (QStringList{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Лесная (улица)"}));
        EXPECT_EQ(s.Text1(12).Text(), QStringLiteral("654321"));
        // Opened again, the picker shows the sheet's address; "Отмена" leaves it.
        ui.onModal([&](QDialog* d2) {
            auto& p = *static_cast<AddressPicker*>(d2);
            EXPECT_EQ(shown(p), texts(s.Text1, 18, 22));
            choose(p.Combo1(4), QStringLiteral("Садовая (переулок)"));
            p.Command2->click();
        });
        s.Command1(PersonsSheet::kAddress).click();
        EXPECT_EQ(s.Text1(17).Text(), QStringLiteral("99900001"));
        s.Text1(0).setText(QStringLiteral("Петров"));
        s.Text1(1).setText(QStringLiteral("Пётр"));
        s.Text1(3).setText(QStringLiteral("Директор"));
        s.Combo1(PersonsSheet::kRole).setListIndex(1);
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    PersonsSheet::Start(PersonsSheet::kOfficials, count, button, -1);
    EXPECT_EQ(value(QStringLiteral("select Indeks || '|' || IdRegion || '|' || IdRaion || '|' || IdGorod || '|' || IdNasP"
                                   " || '|' || IdStreet || '|' || nasp || '|' || street from VxodFl"
                                   " where idReg = 7 and VidFl = 100048")),
              QStringLiteral("654321|9990|99901|999001|9990001|99900001|Дубки с|Лесная (улица)"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(LookupButtons, PersonsSheetSearchCopiesThePersonAndKeepsThePostAndRole) {
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<PersonsSheet&>(*d);
        s.Text1(3).setText(QStringLiteral("Директор"));
        s.Combo1(PersonsSheet::kRole).setListIndex(2);
        const QString role = s.Text1(31).Text();
        findPerson(s.Command1(PersonsSheet::kPersonSearch));
        EXPECT_EQ(texts(s.Text1, 0, 12),
                  (QStringList{"Сидоров", "Семён", "Ильич", "Директор", "500100732259", "21", "45 01", "123456",
                               "03.02.2001", "ОВД", "770", "001", "101000"}));
        EXPECT_EQ(texts(s.Text1, 13, 17), kIds);
        // The names are looked up again from the ids.
        EXPECT_EQ(texts(s.Text1, 18, 22), (QStringList{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Садовая"}));
        EXPECT_EQ(texts(s.Text1, 23, 31),
                  (QStringList{"7", "1", "15", "495", "1234567", "7654321", "276", "Berlin", role}));
        EXPECT_EQ(s.Combo1(PersonsSheet::kDocKind).Text(), QStringLiteral("Паспорт гражданина Российской Федерации"));
        EXPECT_EQ(s.Combo1(PersonsSheet::kCountry).Text(), QStringLiteral("Германия"));
        EXPECT_EQ(s.DTPicker1(0).Value(), QDate(2001, 2, 3));
        EXPECT_TRUE(s.Text1(30).isEnabled());
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    PersonsSheet::Start(PersonsSheet::kOfficials, count, button, -1);
    EXPECT_EQ(value(QStringLiteral("select FamFl || '|' || Txt1 || '|' || IdDokFl || '|' || DtDok || '|' || KodOrg || '|'"
                                   " || IdStreet || '|' || street || '|' || IdOKSM || '|' || InAdr || '|' || Fax || '|'"
                                   " || (IdVidDolg > 0) from VxodFl where idReg = 7 and VidFl = 100048")),
              QStringLiteral("Сидоров|Директор|21|2001-02-03|770001|99900002|Садовая|276|Berlin|7654321|1"));
}

TEST_F(LookupButtons, LocationDialogSearchAndAddressKeepTheHolderAndReachTheHeader) {
    ui.onModal([&](QDialog* d) {
        auto& l = static_cast<LocationDialog&>(*d);
        l.Option1(1).setValue(true);
        l.Text1(1).setText(QStringLiteral("Совет директоров"));
        findPerson(l.Command1(LocationDialog::kPersonSearch));
        EXPECT_EQ(texts(l.Text1, 0, 13),
                  (QStringList{"2", "Совет директоров", "Сидоров", "Семён", "Ильич", "500100732259", "21", "45 01",
                               "123456", "03.02.2001", "ОВД", "770", "001", "101000"}));
        EXPECT_EQ(texts(l.Text1, 14, 18), kIds);
        EXPECT_EQ(texts(l.Text1, 19, 29),
                  (QStringList{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Садовая", "7", "1", "15", "495",
                               "1234567", "7654321"}));
        EXPECT_TRUE(l.Option1(1).Value());
        EXPECT_EQ(l.Combo1(LocationDialog::kDocKind).Text(), QStringLiteral("Паспорт гражданина Российской Федерации"));
        EXPECT_TRUE(l.Text1(7).isEnabled());

        pickAddress(l.Command1(LocationDialog::kAddress), QStringLiteral("Лесная (улица)"));
        EXPECT_EQ(texts(l.Text1, 13, 18), (QStringList{"654321", "9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(l.Text1(23).Text(), QStringLiteral("Лесная (улица)"));
        l.Command2(LocationDialog::kSave).click();
        EXPECT_FALSE(l.isVisible());
    });
    short vidForm = 1;
    LocationDialog::Start(vidForm, button, true);
    EXPECT_EQ(value(QStringLiteral("select Num1 || '|' || Txt1 || '|' || FamFl || '|' || DtDok || '|' || Indeks || '|'"
                                   " || IdStreet || '|' || Dom || '|' || Fax from VxodFl where idReg = 7 and VidFl = 100042")),
              QStringLiteral("2|Совет директоров|Сидоров|2001-02-03|654321|99900001|7|7654321"));
    EXPECT_EQ(value(QStringLiteral("select IdRegion || '|' || IdNasP || '|' || IdStreet || '|' || Kvart from GSob"
                                   " where idReg = 7")),
              QStringLiteral("9990|9990001|99900001|15"));
}

}  // namespace
