// The look-up buttons of the sheets and the location dialog: the address picker,
// the authority picker and the person search scripted as a user works them, the
// searches of legal entities by their identifiers, then what the window's boxes
// show and what a save stores.
#include <gtest/gtest.h>

#include "lookups/AddressPicker.h"
#include "lookups/AuthorityPicker.h"
#include "lookups/PersonSearch.h"
#include "sheets/BranchesSheet.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/LocationDialog.h"
#include "sheets/PersonsSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// The ids run region, district, city, settlement, street, the order of the address boxes. The last
// one is 99900002, "Садовая", the street of the person found by the search, while kNames below
// ends with "Лесная (улица)", which is street 99900001. The two lists are therefore not one
// address: a test that picks "Лесная" has to write its ids out.
const QStringList kIds{"9990", "99901", "999001", "9990001", "99900002"};
const QStringList kNames{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Лесная (улица)"};
// These three identifiers go into both entities of the search test, the header in GSob and the
// founder in VxodUL, so a hit can be told apart by its name, date and street but not by its
// numbers.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kInn = QStringLiteral("7707083893");
const QString kKpp = QStringLiteral("773601001");

// Seeds one small address and one person, then drives the dialogs through scripts. A script is
// handed to ui.onModal before the call that opens the window, because that call returns only after
// the window has closed. A picker opened from a sheet therefore needs its own script, set inside
// the sheet's script just before the click. What was stored is read from document 7 after Start
// returns.
class LookupButtons : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // The matches are reached through the class, not through a dialog, so they outlive the
        // window. Emptying them keeps one test's search result out of the next.
        PersonSearch::Matches() = PersonMatches{};
        // A small address: one region, district, city and settlement with two streets.
        exec(QStringLiteral("insert into rg (IDR, NAME, IDX, code1) values (9990, 'Яблоневая обл', null, 990)"));
        // Each row names its parent's id: district 99901 points to region 9990, city 999001 to the
        // district, and so on down to the streets. A changed id has to be changed in the child
        // rows, in kIds and in the person below as well.
        exec(QStringLiteral("insert into ds (IDD, IDR, NAME, IDX) values (99901, 9990, 'Алый р-н', null)"));
        exec(QStringLiteral("insert into ct (IDC, IDD, NAME, IDX) values (999001, 99901, 'Вишнёвый г', '123456')"));
        exec(QStringLiteral("insert into cn (IDN, IDC, NAME, IDX) values (9990001, 999001, 'Дубки с', null)"));
        // Only "Лесная" has an index of its own, 654321, while the city has 123456. Picking that
        // street must give 654321, so the street's index wins over the city's. IDA sets the kind
        // the picker adds in brackets: 1 reads "(улица)", 3 reads "(переулок)".
        exec(QStringLiteral("insert into st (IDS, IDN, NAME, IDX, IDA) values (99900001, 9990001, 'Лесная', '654321', 1),"
                            " (99900002, 9990001, 'Садовая', null, 3)"));
        // The insert above leaves these two columns out. They are derived from NAME with the
        // database functions, for the two streets of this settlement.
        exec(QStringLiteral("update st set NAME_KEY = RU_KEY(NAME), NAME_UP = UPPER_RU(NAME) where IDN = 9990001"));
        // A person of another document, to be found by the search.
        exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, INN, IdDokFl, SerDok,"
                            " NumDok, DtDok, NameOrg, KodOrg, Indeks, IdRegion, IdRaion, IdGorod, IdNasP, IdStreet,"
                            " Dom, Korp, Kvart, KodGorod, Telefon, Fax, IdOKSM, InAdr, IdVidDolg, Num1) values"
                            " (8, 100061, 1, 'Сидоров', 'Семён', 'Ильич', 'Чужой орган', '500100732259', 21, '45 01',"
                            " '123456', '2001-02-03', 'ОВД', '770001', '101000', 9990, 99901, 999001, 9990001,"
                            " 99900002, '7', '1', '15', '495', '1234567', '7654321', 276, 'Berlin', 5, 3)"));
    }
    // Picks by text, so a test doesn't depend on positions in the lists. A missing item is a
    // non-fatal failure: the script goes on and can still close its dialog.
    static void choose(vb::ComboBox& c, const QString& text) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.List(i) == text) return c.setListIndex(i);
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    // A level with nothing chosen gives an empty string, which keeps the list at five entries and
    // lets it be compared box by box with a sheet.
    static QStringList shown(AddressPicker& p) {
        QStringList out;
        for (int k = 0; k < 5; ++k) out << (p.Combo1(k).ListIndex() >= 0 ? p.Combo1(k).Text() : QString());
        return out;
    }
    // The user walks the picker down to the street and confirms.
    void pickAddress(vb::CommandButton& button, const QString& street) {
        // The lambda holds references to the street and to the fixture. That is sound because it
        // runs inside button.click() below, while both still exist. The cast isn't checked, so the
        // button passed in must be one that opens the address picker.
        ui.onModal([&](QDialog* d) {
            auto& p = *static_cast<AddressPicker*>(d);
            choose(p.Combo1(0), QStringLiteral("Яблоневая обл"));
            // With only the region chosen the confirmation is refused, and the message names the
            // next empty level, the district. The picker stays open, so the walk continues in the
            // same window.
            p.Command1->click();  // every level down to the settlement is required
            EXPECT_EQ(ui.texts().back(), QStringLiteral("Внимание! Не заполнено поле 'Район'"));
            choose(p.Combo1(1), QStringLiteral("Алый р-н"));
            choose(p.Combo1(2), QStringLiteral("Вишнёвый г"));
            choose(p.Combo1(3), QStringLiteral("Дубки с"));
            choose(p.Combo1(4), street);
            // All five levels are filled now, so the same button that refused before takes the
            // address.
            p.Command1->click();
        });
        button.click();
    }
    // The user finds the person by the surname and takes it.
    void findPerson(vb::CommandButton& button) {
        // The script must be set before the click that opens the search. It leaves the found
        // person in the sheet or dialog that owns the button, and the calling test checks the
        // boxes afterwards.
        ui.onModal([&](QDialog* d) {
            auto& w = *static_cast<PersonSearch*>(d);
            w.Check1->setValue(1);
            // The beginning of the surname is enough: "Сидор" finds "Сидоров", the one person
            // seeded in document 8.
            w.Text2(0).setText(QStringLiteral("Сидор"));
            w.CommandSearch->click();
            EXPECT_EQ(w.Text3(0).Text(), QStringLiteral("1"));
            w.CommandChoise->click();
        });
        button.click();
    }
    // Both ends are included: from 13 to 17 gives five texts, and from 3 to 3 gives a list of one.
    // Comparing whole lists shows all the boxes of a group in one failure message.
    static QStringList texts(vb::ControlArray<vb::TextBox>& t, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << t(i).Text();
        return out;
    }
};

TEST_F(LookupButtons, PersonsSheetAddressGoesIntoTheBoxesAndTheRow) {
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<PersonsSheet&>(*d);
        // A fatal assertion inside a script returns from the lambda, not from the test, so the
        // queries after Start would still run.
        ASSERT_TRUE(s.Editing());
        // A wrong index is put in first, so that 654321 further down proves the picker replaced it
        // and didn't merely fill an empty box.
        s.Text1(12).setText(QStringLiteral("999999"));
        pickAddress(s.Command1(PersonsSheet::kAddress), QStringLiteral("Лесная (улица)"));
        // Boxes 13 to 17 hold the ids and 18 to 22 the names, level by level: 13 goes with 18 for
        // the region, 17 with 22 for the street.
        EXPECT_EQ(texts(s.Text1, 13, 17), (QStringList{"9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(texts(s.Text1, 18, 22),
                  (QStringList{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Лесная (улица)"}));
        EXPECT_EQ(s.Text1(12).Text(), QStringLiteral("654321"));
        // Opened again, the picker shows the sheet's address; "Отмена" leaves it.
        ui.onModal([&](QDialog* d2) {
            // Another street is chosen before "Отмена". If the cancel let it through, box 17 would
            // change from 99900001 to 99900002.
            auto& p = *static_cast<AddressPicker*>(d2);
            EXPECT_EQ(shown(p), texts(s.Text1, 18, 22));
            choose(p.Combo1(4), QStringLiteral("Садовая (переулок)"));
            p.Command2->click();
        });
        s.Command1(PersonsSheet::kAddress).click();
        EXPECT_EQ(s.Text1(17).Text(), QStringLiteral("99900001"));
        s.Text1(0).setText(QStringLiteral("Петров"));
        s.Text1(1).setText(QStringLiteral("Пётр"));
        // The post and the role are set because the save in this mode refuses a person without
        // them.
        s.Text1(3).setText(QStringLiteral("Директор"));
        s.Combo1(PersonsSheet::kRole).setListIndex(1);
        s.Command5->click();
        // Editing turns off when the save is accepted and stays on when it is refused, so this is
        // the check that the row was written.
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    PersonsSheet::Start(PersonsSheet::kOfficials, count, button, -1);
    // In SQL a null operand makes the whole joined text null, so this one comparison also proves
    // that none of these columns was left empty. The settlement's and street's names are stored
    // beside their ids, in nasp and street.
    EXPECT_EQ(value(QStringLiteral("select Indeks || '|' || IdRegion || '|' || IdRaion || '|' || IdGorod || '|' || IdNasP"
                                   " || '|' || IdStreet || '|' || nasp || '|' || street from VxodFl"
                                   " where idReg = 7 and VidFl = 100048")),
              QStringLiteral("654321|9990|99901|999001|9990001|99900001|Дубки с|Лесная (улица)"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The person found has a post and a role of his own in document 8, 'Чужой орган' and 5. The sheet
// must take everything else from him and leave these two as the user entered them.
TEST_F(LookupButtons, PersonsSheetSearchCopiesThePersonAndKeepsThePostAndRole) {
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<PersonsSheet&>(*d);
        s.Text1(3).setText(QStringLiteral("Директор"));
        s.Combo1(PersonsSheet::kRole).setListIndex(2);
        // The role's code is read from its box instead of being written out, since it depends on
        // the list. It comes back as the last item of the boxes 23 to 31.
        const QString role = s.Text1(31).Text();
        findPerson(s.Command1(PersonsSheet::kPersonSearch));
        // Two values change form on the way to the boxes: the stored date 2001-02-03 reads
        // 03.02.2001, and the code 770001 is split into 770 and 001. The save below has to put
        // both back together.
        EXPECT_EQ(texts(s.Text1, 0, 12),
                  (QStringList{"Сидоров", "Семён", "Ильич", "Директор", "500100732259", "21", "45 01", "123456",
                               "03.02.2001", "ОВД", "770", "001", "101000"}));
        EXPECT_EQ(texts(s.Text1, 13, 17), kIds);
        // The names are looked up again from the ids.
        EXPECT_EQ(texts(s.Text1, 18, 22), (QStringList{"Яблоневая обл", "Алый р-н", "Вишнёвый г", "Дубки с", "Садовая"}));
        EXPECT_EQ(texts(s.Text1, 23, 31),
                  (QStringList{"7", "1", "15", "495", "1234567", "7654321", "276", "Berlin", role}));
        // The lists follow the copied codes: 21 selects the passport and 276 selects Germany. A
        // foreign country also opens the box of the foreign address, number 30.
        EXPECT_EQ(s.Combo1(PersonsSheet::kDocKind).Text(), QStringLiteral("Паспорт гражданина Российской Федерации"));
        EXPECT_EQ(s.Combo1(PersonsSheet::kCountry).Text(), QStringLiteral("Германия"));
        EXPECT_EQ(s.DTPicker1(0).Value(), QDate(2001, 2, 3));
        EXPECT_TRUE(s.Text1(30).isEnabled());
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    PersonsSheet::Start(PersonsSheet::kOfficials, count, button, -1);
    // The role is checked only for being set, as a comparison that yields 1, because its code
    // comes from the list. The post must be "Директор" and the code 770001 must be whole again.
    EXPECT_EQ(value(QStringLiteral("select FamFl || '|' || Txt1 || '|' || IdDokFl || '|' || DtDok || '|' || KodOrg || '|'"
                                   " || IdStreet || '|' || street || '|' || IdOKSM || '|' || InAdr || '|' || Fax || '|'"
                                   " || (IdVidDolg > 0) from VxodFl where idReg = 7 and VidFl = 100048")),
              QStringLiteral("Сидоров|Директор|21|2001-02-03|770001|99900002|Садовая|276|Berlin|7654321|1"));
}

// Here the search and the address picker work one after the other on the same boxes. The picker
// must replace the address of the person found but keep his house and flat, and the save must
// write the address to two tables.
TEST_F(LookupButtons, LocationDialogSearchAndAddressKeepTheHolderAndReachTheHeader) {
    ui.onModal([&](QDialog* d) {
        auto& l = static_cast<LocationDialog&>(*d);
        // The second option, index 1, stands for the value 2 in box 0. The person found has Num1
        // 3, so a 2 after the search proves that the choice was not overwritten.
        l.Option1(1).setValue(true);
        l.Text1(1).setText(QStringLiteral("Совет директоров"));
        findPerson(l.Command1(LocationDialog::kPersonSearch));
        // The boxes are numbered differently from the persons sheet: the surname is in box 2
        // instead of 0, and the INN in 5 instead of 4. Box 1 keeps the body typed above and not
        // the 'Чужой орган' of the row found.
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

        // The search left index 101000 and street 99900002, so the new values of both can come
        // only from the picker.
        pickAddress(l.Command1(LocationDialog::kAddress), QStringLiteral("Лесная (улица)"));
        EXPECT_EQ(texts(l.Text1, 13, 18), (QStringList{"654321", "9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(l.Text1(23).Text(), QStringLiteral("Лесная (улица)"));
        l.Command2(LocationDialog::kSave).click();
        // A successful save closes this dialog by itself, so the script has no close of its own.
        EXPECT_FALSE(l.isVisible());
    });
    short vidForm = 1;
    LocationDialog::Start(vidForm, button, true);
    // House 7 and the fax come from the person found, index 654321 and street 99900001 from the
    // picker: the row joins both sources.
    EXPECT_EQ(value(QStringLiteral("select Num1 || '|' || Txt1 || '|' || FamFl || '|' || DtDok || '|' || Indeks || '|'"
                                   " || IdStreet || '|' || Dom || '|' || Fax from VxodFl where idReg = 7 and VidFl = 100042")),
              QStringLiteral("2|Совет директоров|Сидоров|2001-02-03|654321|99900001|7|7654321"));
    // The same save carries the address into the document's header in GSob. Flat 15 was never
    // typed here, it came with the person.
    EXPECT_EQ(value(QStringLiteral("select IdRegion || '|' || IdNasP || '|' || IdStreet || '|' || Kvart from GSob"
                                   " where idReg = 7")),
              QStringLiteral("9990|9990001|99900001|15"));
}

// ---- the legal entities sheet ----

TEST_F(LookupButtons, EntitiesSheetAddressAndAuthorityGoIntoTheBoxesAndTheRow) {
    // Reg is 990, the region's code1, and not its id 9990. The validity from 2000 to 2100 spans
    // the fixture's day, 21.12.2026.
    exec(QStringLiteral("insert into SPRO1 (IdSPRO, NAIMK, NAIM, KOD, Reg, DtStart, DtEnd) values"
                        " (99901, 'МИФНС Яблоневая', 'Межрайонная инспекция по Яблоневой области', '9901', 990,"
                        " '2000-01-01', '2100-01-01')"));
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<EntitiesSheet&>(*d);
        ASSERT_TRUE(s.Editing());
        s.Combo1(EntitiesSheet::kOpf).setListIndex(1);
        s.Text1(1).setText(QStringLiteral("ТОО Старое"));
        s.Text1(2).setText(QStringLiteral("100"));
        s.Text1(6).setText(QStringLiteral("Р-77"));
        // The region is chosen before the authority, which is the order the two lists are used in.
        // This script belongs to the click on the registering authority's button that follows it.
        ui.onModal([&](QDialog* d2) {
            auto& p = *static_cast<AuthorityPicker*>(d2);
            choose(*p.Combo1, QStringLiteral("Яблоневая обл"));
            choose(*p.Combo2, QStringLiteral("МИФНС Яблоневая"));
            p.Command1->click();
        });
        s.Command1(EntitiesSheet::kRegOrg).click();
        // Box 7 shows the short name, NAIMK, and box 8 the id. The id is what the row must store,
        // as IdRegOrg.
        EXPECT_EQ(texts(s.Text1, 7, 8), (QStringList{"МИФНС Яблоневая", "99901"}));
        pickAddress(s.Command1(EntitiesSheet::kAddress), QStringLiteral("Лесная (улица)"));
        // The ids are written out because kIds ends with the other street. The names can use
        // kNames, which ends with "Лесная (улица)".
        EXPECT_EQ(texts(s.Text1, 10, 14), (QStringList{"9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(texts(s.Text1, 15, 19), kNames);
        EXPECT_EQ(s.Text1(9).Text(), QStringLiteral("654321"));
        s.Text1(20).setText(QStringLiteral("4"));
        // No OGRN: a registration before 1 July 2002, saved after "Нет".
        ui.answer(seams::vbNo);
        // The question takes the answer queued above. "Нет" doesn't stop this save: Editing goes
        // off and the row is stored.
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    short hideHist = 0;
    EntitiesSheet::Start(hideHist, count, button, -1, EntitiesSheet::kFounders);
    // This table keeps the settlement's name in txt1 and the street's in txt2, where the persons'
    // table has nasp and street.
    EXPECT_EQ(value(QStringLiteral("select IdRegOrg || '|' || RegNum || '|' || Indeks || '|' || idRegion || '|' ||"
                                   " idRaion || '|' || idGorod || '|' || idNasP || '|' || idStreet || '|' || txt1 ||"
                                   " '|' || txt2 || '|' || Dom from VxodUL where idReg = 7 and VidUl = 100044")),
              QStringLiteral("99901|Р-77|654321|9990|99901|999001|9990001|99900001|Дубки с|Лесная (улица)|4"));
    // Fails if the save stops asking its question, because the queued "Нет" would then be left
    // over.
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Runs four buttons over two sources, the headers and the founders, each searched by OGRN and by
// INN with KPP. The two buttons of one source must give the same result, and the sources differ in
// name, date, street and index, so a button wired to the wrong table is noticed.
TEST_F(LookupButtons, EntitiesSheetSearchesCopyTheEntityFoundAndTheSaveStoresIt) {
    exec(QStringLiteral("insert into SPRO1 (IdSPRO, NAIMK, NAIM, KOD, Reg, DtStart, DtEnd) values"
                        " (99901, 'МИФНС Яблоневая', 'Инспекция', '9901', 990, '2000-01-01', '2100-01-01')"));
    // The same entity as another document's header (registered before 1 July 2002)
    // and as a founder of a third one.
    exec(QStringLiteral("insert into GSob (idReg, IdOpf, NameP, OsnRegNum, DtReg, INN, KPP, IdRegion, IdRaion,"
                        " IdGorod, IdNasP, IdStreet, Dom, Korp, Kvart, IdRegOrg, RegNum, DtZap) values (8, 12300,"
                        " 'ООО Заголовок', ?, '2001-05-06', ?, ?, 9990, 99901, 999001, 9990001, 99900002, '3', '',"
                        " '12', 99901, 'Р-123', '2026-01-01')"),
         {kOgrn, kInn, kKpp});
    exec(QStringLiteral("insert into VxodUL (idReg, VidUl, Num, IdOpf, Name, OsnRegNum, DtReg, INN, KPP, Indeks,"
                        " IdRegion, IdRaion, IdGorod, IdNasP, IdStreet, Dom, Korp, Kvart, IdRegOrg, RegNum, KodGorod,"
                        " Telefon, fax, VidUchr, DtZap) values (9, 100044, 1, 12300, 'АО Учредитель', ?, '2011-03-04',"
                        " ?, ?, '654321', 9990, 99901, 999001, 9990001, 99900001, '9', '1', '', 99901, '', '495',"
                        " '1112233', '4445566', 1, '2026-01-01')"),
         {kOgrn, kInn, kKpp});
    struct Case {
        int button;
        // Decides which boxes the user fills before searching: the OGRN alone, or the INN and the
        // KPP.
        bool byOgrn;
        // what the boxes show: name, index, registration number, telephone, OGRN date
        QString name, index, regNum, phone;
        QDate date;
        // Joined with bars, so an empty column shows as two bars in a row: "ООО
        // Заголовок||99900002" has no index.
        QString stored;  // Name, Indeks, idStreet, Dom, DtReg, RegNum, telefon of the row saved
    };
    // The header row was seeded without an index or a telephone, and the two behave differently:
    // the typed index 111111 is cleared, but the typed telephone 7000000 stays. The founder brings
    // both, 654321 and 1112233, and an empty registration number.
    const Case cases[] = {
        {EntitiesSheet::kSearchOgrnBase, true, "ООО Заголовок", "", "Р-123", "7000000", QDate(2001, 5, 6),
         "ООО Заголовок||99900002|3|2001-05-06|Р-123|7000000"},
        {EntitiesSheet::kSearchInnBase, false, "ООО Заголовок", "", "Р-123", "7000000", QDate(2001, 5, 6),
         "ООО Заголовок||99900002|3|2001-05-06|Р-123|7000000"},
        {EntitiesSheet::kSearchOgrnFounders, true, "АО Учредитель", "654321", "", "1112233", QDate(2011, 3, 4),
         "АО Учредитель|654321|99900001|9|2011-03-04||1112233"},
        {EntitiesSheet::kSearchInnFounders, false, "АО Учредитель", "654321", "", "1112233", QDate(2011, 3, 4),
         "АО Учредитель|654321|99900001|9|2011-03-04||1112233"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each pass needs document 7 without founders, so that the sheet opens in editing and the
        // query below finds one row. The founder of document 9 must stay, as two of the searches
        // look for it.
        exec(QStringLiteral("delete from VxodUL where idReg = 7"));
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<EntitiesSheet&>(*d);
            ASSERT_TRUE(s.Editing());
            s.Text1(2).setText(QStringLiteral("500"));
            s.Text1(9).setText(QStringLiteral("111111"));
            s.Text1(24).setText(QStringLiteral("7000000"));
            if (c.byOgrn) {
                s.Text1(3).setText(kOgrn);
            } else {
                s.Text1(31).setText(kInn);
                s.Text1(32).setText(kKpp);
            }
            // Typing the identifier is what the button needs to be enabled. A disabled one ends
            // the script here, before the checks of the copied values.
            ASSERT_TRUE(s.Command1(c.button).isEnabled());
            s.Command1(c.button).click();
            EXPECT_EQ(texts(s.Text1, 1, 1), QStringList{c.name});
            // The identifiers not typed must arrive too: a search by OGRN fills the INN and KPP,
            // and a search by INN and KPP fills the OGRN.
            EXPECT_EQ(texts(s.Text1, 3, 3), QStringList{kOgrn});
            EXPECT_EQ(texts(s.Text1, 31, 32), (QStringList{kInn, kKpp}));
            EXPECT_EQ(s.Text1(9).Text(), c.index);
            EXPECT_EQ(s.Text1(6).Text(), c.regNum);
            EXPECT_EQ(s.Text1(24).Text(), c.phone);
            // The names, the authority, the legal form and the date follow the codes copied.
            EXPECT_EQ(s.Text1(15).Text(), QStringLiteral("Яблоневая обл"));
            EXPECT_EQ(s.Text1(18).Text(), QStringLiteral("Дубки с"));
            EXPECT_EQ(s.Text1(7).Text(), QStringLiteral("МИФНС Яблоневая"));
            // Compared by the item's code, 12300 as in both seeded rows, since its position in the
            // list isn't fixed.
            EXPECT_EQ(s.Combo1(EntitiesSheet::kOpf).ItemData(s.Combo1(EntitiesSheet::kOpf).ListIndex()), 12300);
            EXPECT_EQ(s.DTPicker1(0).Value(), c.date);
            EXPECT_TRUE(s.DTPicker1(0).isEnabled());
            EXPECT_EQ(s.SSTab1(0).Tab(), EntitiesSheet::kRussianTab);
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            s.close();
        });
        short hideHist = 0;
        EntitiesSheet::Start(hideHist, count, button, -1, EntitiesSheet::kFounders);
        // The index and the registration number may be empty, and coalesce keeps a null in them
        // from turning the whole text null. The other columns have no such cover and must be
        // filled.
        EXPECT_EQ(value(QStringLiteral("select Name || '|' || coalesce(Indeks, '') || '|' || idStreet || '|' || Dom ||"
                                       " '|' || DtReg || '|' || coalesce(RegNum, '') || '|' || telefon from VxodUL"
                                       " where idReg = 7")),
                  c.stored);
    }
    // Nothing found: the message, and the boxes as they were.
    ui.onModal([&](QDialog* d) {
        // The founder saved by the last pass is still in document 7, so this sheet opens on a
        // stored row. Command3 starts changing it, and its region is the text that must survive
        // the failed search.
        auto& s = static_cast<EntitiesSheet&>(*d);
        s.Command3->click();
        s.Text1(3).setText(QStringLiteral("1027700000001"));
        s.Command1(EntitiesSheet::kSearchOgrnFounders).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Юридическое лицо не найдено!"));
        EXPECT_EQ(s.Text1(15).Text(), QStringLiteral("Яблоневая обл"));
        ui.answer(seams::vbYes);
        // Leaving the change asks for confirmation, so the "Да" has to be queued before this
        // click.
        s.Command6->click();
        s.close();
    });
    short hideHist = 0;
    EntitiesSheet::Start(hideHist, count, button, -1, EntitiesSheet::kFounders);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// ---- the branches sheet ----

TEST_F(LookupButtons, BranchesSheetAddressGoesIntoTheBoxesAndTheRow) {
    ui.onModal([&](QDialog* d) {
        auto& s = static_cast<BranchesSheet&>(*d);
        // The new branch is started by hand, and only then is the address button used.
        s.Command2->click();
        pickAddress(s.command1(0), QStringLiteral("Лесная (улица)"));
        // The order is that of the other sheets at other numbers: ids in 2 to 6, names in 7 to 11,
        // the index in 1.
        EXPECT_EQ(texts(s.Text1, 2, 6), (QStringList{"9990", "99901", "999001", "9990001", "99900001"}));
        EXPECT_EQ(texts(s.Text1, 7, 11), kNames);
        EXPECT_EQ(s.Text1(1).Text(), QStringLiteral("654321"));
        s.Text1(12).setText(QStringLiteral("8"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        s.close();
    });
    BranchesSheet::Start(0, count, button, -1);
    // The one-line address takes the classifier's names of the ids stored.
    EXPECT_EQ(value(QStringLiteral("select Prich || '|' || indeks || '|' || idRegion || '|' || idNasP || '|' ||"
                                   " idStreet || '|' || AdresText from VxodFil where idReg = 7 and VidPodr = 100080")),
              QStringLiteral("1|654321|9990|9990001|99900001|654321 Вишнёвый г Дубки с Лесная 8  "));
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace
