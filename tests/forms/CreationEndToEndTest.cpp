// A whole application for the creation of a legal entity entered from the creation
// form through the real sheets, dialogs and look-ups, as a clerk enters it: the
// authority, the location with an address of the classifier, the founders, the
// capital, the acting person, the activities with the main one, the documents and
// the applicant. Saved with a clean pre-save check, closed, opened again.
#include <functional>
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "forms/CreationForm.h"
#include "forms/EntryTargets.h"
#include "lookups/AddressPicker.h"
#include "lookups/AuthorityPicker.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/CapitalDialog.h"
#include "sheets/DocumentsSheet.h"
#include "sheets/EntitiesSheet.h"
#include "sheets/LocationDialog.h"
#include "sheets/PersonsSheet.h"

using namespace tolva;

namespace {

constexpr long kDoc = 1;
const QString kFullName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ВЕКТОР\"");
const QString kEntered = QStringLiteral("--=Введено=--");
const QString kWheat = QStringLiteral("Выращивание зерновых (кроме риса), зернобобовых культур и семян масличных культур");
const QString kSoftware = QStringLiteral("Разработка компьютерного программного обеспечения");

class CreationEndToEnd : public formtest::FormTest<CreationForm> {
protected:
    CreationEndToEnd() {
        testdb::addDocument({kDoc, 100001, 100201, "Новое заявление", 0, 1, "2026-12-01 10:00:00",
                             "2026-12-01 10:00:00"});
    }

    // The rows of a query of the document, each as its one column's text, joined by ",".
    QString rows(const QString& sql) {
        QStringList out;
        RsHandle rs;
        EXPECT_TRUE(OpenRs(rs, sql, {qlonglong(kDoc)})) << sql.toStdString();
        for (; rs && !rs->atEOF(); rs->MoveNext()) out << rs->field(0).text();
        CloseRs(rs);
        return out.join(QLatin1Char(','));
    }

    // Opens the form on the document, runs the script while it is shown, closes it.
    void openForm(const std::function<void(CreationForm&)>& script) {
        ASSERT_TRUE(LoadContext(kDoc));
        open(script);
    }
    // The next window shown modally is a T, worked by the script.
    template <class T>
    void next(const std::function<void(T&)>& script) {
        ui.onModal([script](QDialog* d) {
            auto* w = dynamic_cast<T*>(d);
            ASSERT_NE(w, nullptr);
            script(*w);
        });
    }
    static void choose(vb::ComboBox& combo, const QString& text) {
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.List(i) == text) return combo.setListIndex(i);
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    // The address picker: Moscow, whose district, city and settlement have no name,
    // and the street Арбат.
    void pickArbat(vb::CommandButton& button) {
        next<AddressPicker>([](AddressPicker& p) {
            choose(p.Combo1(0), QStringLiteral("Москва г"));
            for (int k = 1; k <= 3; ++k) choose(p.Combo1(k), QStringLiteral("----------"));
            choose(p.Combo1(4), QStringLiteral("Арбат (улица)"));
            EXPECT_EQ(p.indeks->Text(), QStringLiteral("119002"));
            p.Command1->click();
        });
        button.click();
    }

};

TEST_F(CreationEndToEnd, AWholeApplicationIsEnteredSavedAndShownAgain) {
    openForm([&](CreationForm& f) {
        // The registering authority of Moscow in force today.
        next<AuthorityPicker>([](AuthorityPicker& p) {
            choose(*p.Combo1, QStringLiteral("Москва г"));
            choose(*p.Combo2, QStringLiteral("МИФНС России № 46 по г. Москве"));
            p.Command1->click();
        });
        f.Command1(CreationForm::kRegOrg).click();
        EXPECT_EQ(f.Text1(0).Text(), QStringLiteral("МИФНС России № 46 по г. Москве"));
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("7746"));

        FormFixture::choose(f.Combo1(0), 12300);
        f.Text1(4).setText(kFullName);
        f.Text1(5).setText(QStringLiteral("ООО \"ВЕКТОР\""));

        // The location: the permanent executive body at an address of the classifier.
        next<LocationDialog>([&](LocationDialog& l) {
            l.Option1(1).setValue(true);
            l.Text1(1).setText(QStringLiteral("Генеральный директор"));
            pickArbat(l.Command1(LocationDialog::kAddress));
            EXPECT_EQ(l.Text1(13).Text(), QStringLiteral("119002"));
            EXPECT_EQ(l.Text1(23).Text(), QStringLiteral("Арбат (улица)"));
            l.Text1(24).setText(QStringLiteral("10"));
            l.Command2(LocationDialog::kSave).click();
            EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        });
        f.Command1(CreationForm::kAddress).click();

        // The founders: one legal entity, one natural person.
        f.Text1(11).setText(QStringLiteral("1"));
        next<EntitiesSheet>([&](EntitiesSheet& s) {
            EXPECT_FALSE(s.Combo1(EntitiesSheet::kHistory).Visible());
            FormFixture::choose(s.Combo1(EntitiesSheet::kOpf), 12300);
            s.Text1(1).setText(QStringLiteral("ООО \"Альфа\""));
            s.Text1(2).setText(QStringLiteral("6000"));
            s.Text1(3).setText(QStringLiteral("1027700132195"));
            s.DTPicker1(0).setValue(QDate(2010, 2, 1));
            s.Text1(31).setText(QStringLiteral("7707083893"));
            s.Text1(32).setText(QStringLiteral("773601001"));
            pickArbat(s.Command1(EntitiesSheet::kAddress));
            s.Text1(20).setText(QStringLiteral("3"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            s.Command4->click();
        });
        f.Command1(3).click();
        f.Text1(13).setText(QStringLiteral("1"));
        next<PersonsSheet>([](PersonsSheet& s) {
            s.Text1(0).setText(QStringLiteral("Иванов"));
            s.Text1(1).setText(QStringLiteral("Иван"));
            s.Text1(2).setText(QStringLiteral("Иванович"));
            s.Text1(31).setText(QStringLiteral("4000"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            s.Command4->click();
        });
        f.Command1(4).click();

        // The charter capital.
        next<CapitalDialog>([](CapitalDialog& c) {
            c.Text1(CapitalDialog::kRoubles).typeText(QStringLiteral("10000"));
            c.Command2(CapitalDialog::kSave).click();
        });
        f.Command1(7).click();

        // The acting person, a natural person, after the question which kind.
        f.Text1(21).setText(QStringLiteral("1"));
        ui.answer(seams::vbYes);
        next<PersonsSheet>([](PersonsSheet& s) {
            s.Text1(0).setText(QStringLiteral("Петров"));
            s.Text1(1).setText(QStringLiteral("Пётр"));
            s.Text1(3).setText(QStringLiteral("Генеральный директор"));
            s.Combo1(PersonsSheet::kRole).setListIndex(1);
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            s.Command4->click();
        });
        f.Command1(CreationForm::kPersons).click();
        EXPECT_FALSE(f.Command1(CreationForm::kCompany).Enabled());

        // Two activities: one found level by level in the classifier, one by its
        // code; the second is made the main one.
        f.Text1(23).setText(QStringLiteral("2"));
        next<ActivitiesSheet>([](ActivitiesSheet& s) {
            s.Command2->click();
            choose(s.Combo(1), QStringLiteral("СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО"));
            choose(s.Combo(2), QStringLiteral("Растениеводство и животноводство, охота и предоставление "
                                              "соответствующих услуг в этих областях"));
            choose(s.Combo(3), QStringLiteral("Выращивание однолетних культур"));
            choose(s.Combo(4), kWheat);
            EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("01.11"));
            EXPECT_EQ(s.Text1(1).Text(), kWheat);
            s.Command5->click();
            s.Command2->click();
            s.Text1(0).typeText(QStringLiteral("62.01"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            choose(s.Combo_(0), kSoftware);
            s.Command4->click();
        });
        f.Command1(13).click();

        // The documents handed in, and the applicant, the founder himself.
        f.Text1(25).setText(QStringLiteral("1"));
        next<DocumentsSheet>([](DocumentsSheet& s) {
            s.Combo1(0).setText(QStringLiteral("Учредительный документ юридического лица (устав)"));
            s.Text1(1).setText(QStringLiteral("б/н"));
            s.Text1(5).setText(QStringLiteral("12"));
            s.Command5->click();
            EXPECT_FALSE(s.Editing());
            s.Command4->click();
        });
        f.Command1(15).click();
        next<PersonsSheet>([](PersonsSheet& s) {
            s.Text1(0).setText(QStringLiteral("Иванов"));
            s.Text1(1).setText(QStringLiteral("Иван"));
            FormFixture::choose(s.Combo1(PersonsSheet::kRole), 3);
            s.Command5->click();  // the single applicant closes with the save
        });
        f.Command1(14).click();

        for (int b : {12, 14, 22, 24, 26})
            EXPECT_EQ(f.Text1(b).Text(), f.Text1(b - 1).Text()) << "entered count " << b;
        ui.messages.clear();
        f.SaveMenu(0).click();
        EXPECT_EQ(ui.texts(), std::vector<QString>{QStringLiteral("Информация сохранена.")});
    });
    EXPECT_TRUE(ui.allAnswersUsed());

    // The catalogue: a clean check, the name; the header and the sections' rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT NoErr || '|' || Name FROM Katalog WHERE idReg = ?")),
              QStringLiteral("1|") + kFullName);
    EXPECT_EQ(rows(QStringLiteral("SELECT IdRegOrg || '|' || IdOpf || '|' || NameP || '|' || NameC || '|' || "
                                  "IdRegion || '|' || IdStreet || '|' || Dom FROM GSob WHERE idReg = ?")),
              QStringLiteral("1|12300|") + kFullName + QStringLiteral("|ООО \"ВЕКТОР\"|77|770000001|10"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VidFl || ':' || FamFl || ':' || coalesce(Txt1, '') || ':' || "
                                  "coalesce(Num1, '') || ':' || coalesce(Indeks, '') FROM VxodFl "
                                  "WHERE idReg = ? ORDER BY VidFl")),
              QStringLiteral("100042::Генеральный директор:2:119002,100045:Иванов::4000:,"
                             "100048:Петров:Генеральный директор::,100061:Иванов::3:"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VidUl || ':' || Name || ':' || Num1 || ':' || OsnRegNum || ':' || DtReg || "
                                  "':' || Indeks || ':' || idStreet || ':' || txt2 || ':' || VidUchr FROM VxodUL "
                                  "WHERE idReg = ?")),
              QStringLiteral("100044:ООО \"Альфа\":6000:1027700132195:2010-02-01:119002:770000001:"
                             "Арбат (улица):1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT idVidKap || '|' || Summa FROM VxodCapit WHERE idReg = ?")),
              QStringLiteral("1|10000.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT OKVED || '|' || IdTYPE FROM VxodOKVED WHERE idReg = ? ORDER BY Num")),
              QStringLiteral("01.11|0,62.01|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NumDok || '|' || KolList FROM VxodGDok WHERE idReg = ?")),
              QStringLiteral("б/н|12"));
    EXPECT_EQ(rows(QStringLiteral("SELECT idVidReg || ':' || num1 || ':' || num2 FROM VxodPril WHERE idReg = ? AND "
                                  "idVidReg IN (100044, 100045, 100048, 100090, 100055) ORDER BY idVidReg")),
              QStringLiteral("100044:1:1,100045:1:1,100048:1:1,100055:1:1,100090:2:2"));

    // Opened again: every box, count and mark as it was left.
    openForm([&](CreationForm& f) {
        EXPECT_EQ(f.Text1(0).Text(), QStringLiteral("МИФНС России № 46 по г. Москве"));
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("7746"));
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_EQ(f.Text1(4).Text(), kFullName);
        const std::pair<int, const char*> counts[] = {{11, "1"}, {12, "1"}, {13, "1"}, {14, "1"}, {21, "1"},
                                                      {22, "1"}, {23, "2"}, {24, "2"}, {25, "1"}, {26, "1"}};
        for (const auto& [box, text] : counts) EXPECT_EQ(f.Text1(box).Text(), QString::fromUtf8(text)) << box;
        for (int b : {1, 3, 4, 7, 13, 14, 15}) {
            EXPECT_TRUE(f.Command1(b).FontBold()) << b;
            EXPECT_EQ(f.Command1(b).Caption(), kEntered) << b;
        }
        EXPECT_TRUE(f.Command1(CreationForm::kPersons).FontBold());
        EXPECT_EQ(f.Command1(CreationForm::kPersons).Caption(), QStringLiteral("--=Ввести ФЛ=--"));
        for (int b : {5, 12}) EXPECT_FALSE(f.Command1(b).FontBold()) << b;
        EXPECT_FALSE(f.Command1(CreationForm::kCompany).Enabled());
        // The activities sheet shows the main activity chosen.
        next<ActivitiesSheet>([](ActivitiesSheet& s) {
            EXPECT_EQ(s.Combo_(0).Text(), kSoftware);
            s.Command4->click();
        });
        f.Command1(13).click();
    });
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace
