// The farm household and unitary enterprise form driven as a user would: its layout
// for each kind, a save and a reopening of every box, the pre-save checks with what
// the catalogue row keeps, the read-only state, the input check and the buttons.
#include <optional>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "forms/FarmHouseholdForm.h"

using namespace formtest;

namespace {

using F = FarmHouseholdForm;

// Thirteen digits, a full OGRN. Tests cut it with left(12) and right(1) to get a number one digit
// short and the digit that completes it.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kName = QStringLiteral("КРЕСТЬЯНСКОЕ (ФЕРМЕРСКОЕ) ХОЗЯЙСТВО \"ЗАРЯ\"");

// The fixture prepares a document in two halves: enterSections puts the sheets' data in before the
// form opens, and fillClean fills the open form. A test that changes one thing after both sees the
// effect of that change alone.
class FarmHouseholdFormTest : public FormFixture {
protected:
    // The applicant and one document entered beforehand, one declared.
    void enterSections(long id, bool applicant = true, bool documents = true) {
        if (applicant) enter(id, 100061);
        if (documents) {
            // Kind 100055 is the document sheet. The count of 1 recorded for it must agree with
            // the declared number that fillClean sets in box 13.
            enter(id, 100055);
            entered(id, 100055, 1);
        }
    }
    // A form that passes every pre-save check.
    void fillClean(F& f) {
        // Boxes 1 and 8 get the same authority. Box 1 is the one read back from IdRegOrg1, while a
        // 0 in box 8 brings up the warning that no registering authority is chosen.
        const QString authority = QString::number(someAuthority());
        f.Text1(1).setText(authority);
        f.Text1(8).setText(authority);
        choose(f.Combo1(0), 12300);
        f.Text1(4).setText(kName);
        f.Text1(5).setText(kOgrn);
        f.DTPicker1(0).setValue(QDate(2003, 1, 10));
        f.Text1(9).setText(QStringLiteral("7707083893"));
        f.Text1(10).setText(QStringLiteral("773601001"));
        // One declared matches the one entered by enterSections, so the save asks nothing about a
        // difference.
        f.Text1(13).setText(QStringLiteral("1"));
    }
};

// ---- the layout of each kind ----

TEST_F(FarmHouseholdFormTest, SectionFourIsThereForTheFarmHouseholdOnlyAndTheRowsBelowMoveUp) {
    // Measured on the first pass and compared with on the later ones, so 100062 has to stay first
    // in the list of kinds.
    int applicantTop = 0;
    for (long kind : {100062L, 100063L, 100065L}) {
        SCOPED_TRACE(kind);
        newDocument(kind);
        open<F>([&](F& f) {
            const bool farm = kind == 100062;
            for (int l : {10, 11, 12}) EXPECT_EQ(f.Label1(l).Visible(), farm) << "label " << l;
            EXPECT_EQ(f.Text1(11).Visible(), farm);
            EXPECT_EQ(f.DTPicker1(1).Visible(), farm);
            EXPECT_TRUE(f.Command(F::kApplicant).Visible());
            // With section 4 hidden the button must stand 3 * 375 = 1125 higher than on the farm
            // household's form; label 14 below has to move with it.
            if (farm) applicantTop = f.Command(F::kApplicant).Top();
            else EXPECT_EQ(f.Command(F::kApplicant).Top(), applicantTop - 3 * 375);  // the three rows of section 4
            EXPECT_EQ(f.Label1(14).Top(), f.Command(F::kApplicant).Top());
            EXPECT_EQ(f.Caption(), CurrentDocument().Caption);
            EXPECT_EQ(f.CheckMenu->text(), QStringLiteral("   Контроль ввода   "));
            EXPECT_EQ(f.Text1(4).MaxLength(), 1020);
            EXPECT_EQ(f.Text1(11).MaxLength(), 1023);
            ExpectTidyLayout(f);
        });
    }
}

// ---- saving and reopening ----

TEST_F(FarmHouseholdFormTest, EveryMappedBoxComesBackWhenTheDocumentIsOpenedAgain) {
    const long id = newDocument(100062);
    enterSections(id);
    // A Cyrillic letter takes two bytes in UTF-8, so a length counted in bytes (2040) instead of
    // characters (1020) would cut the name and fail the comparison.
    const QString longName = QString(1020, QChar(0x0416));  // all four name columns
    const QString number = QString(300, QLatin1Char('7'));
    const long authority = someAuthority();
    open<F>([&](F& f) {
        fillClean(f);
        f.Text1(4).setText(longName);
        f.Text1(11).setText(number);
        f.DTPicker1(1).setValue(QDate(2010, 5, 4));
        f.SaveMenu(0).click();
    });
    // Comparing the whole list also proves that no warning or question came up before the message
    // that the document is saved.
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(docValue(QStringLiteral("IdSostReg"), QStringLiteral("GSob"), id).toInt(), 100201);
    // Joining the columns in order shows that the split loses, repeats or swaps nothing, whichever
    // column a character landed in.
    EXPECT_EQ(docValue(QStringLiteral("NameP || NameP1 || NameP2 || NameP3"), QStringLiteral("GSob"), id).toString(),
              longName);
    EXPECT_EQ(docValue(QStringLiteral("DtReg"), QStringLiteral("GSob"), id).toString(), QStringLiteral("2003-01-10"));
    EXPECT_EQ(docValue(QStringLiteral("IdRegOrg1"), QStringLiteral("GSob"), id).toInt(), authority);
    EXPECT_EQ(docValue(QStringLiteral("RegNum"), QStringLiteral("VxodSved"), id).toString(), number);
    // The declared number is kept in the row of its sheet's kind, so the query has to name 100055
    // as well as the document.
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)})
                  .toInt(),
              1);

    // An assertion that ends the test: if the context does not load, the checks of the reopened
    // form would mean nothing.
    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) {
        EXPECT_EQ(f.Text1(1).Text(), QString::number(authority));
        // The test does not set boxes 0, 2 and 7, so their text comes from the form itself. Boxes
        // 0 and 7 agree because fillClean gave boxes 1 and 8 the same authority.
        EXPECT_FALSE(f.Text1(0).Text().isEmpty());
        EXPECT_FALSE(f.Text1(2).Text().isEmpty());
        EXPECT_EQ(f.Text1(7).Text(), f.Text1(0).Text());
        EXPECT_EQ(chosen(f.Combo1(0)), 12300);
        EXPECT_EQ(f.Text1(4).Text(), longName);
        EXPECT_EQ(f.Text1(5).Text(), kOgrn);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 1, 10));
        EXPECT_EQ(f.Text1(9).Text(), QStringLiteral("7707083893"));
        EXPECT_EQ(f.Text1(10).Text(), QStringLiteral("773601001"));
        EXPECT_EQ(f.Text1(11).Text(), number);
        EXPECT_EQ(f.DTPicker1(1).Value(), QDate(2010, 5, 4));
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("1"));
        // Box 14 shows the number entered, recorded by enterSections, beside the declared number
        // in box 13.
        EXPECT_EQ(f.Text1(14).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Command(F::kApplicant).Caption(), QStringLiteral("--=Введено=--"));
        EXPECT_TRUE(f.Command(F::kDocuments).FontBold());
    });
    // The form keeps no section flags.
    EXPECT_EQ(count(QStringLiteral("VxodForm"), id), 0);
}

// Writing section 4 depends on the kind, but reading it does not. The save must leave no VxodSved
// row, and a row put there directly must still show in box 11 on the next opening.
TEST_F(FarmHouseholdFormTest, AUnitaryEnterpriseWritesNoSectionFourButReadsIt) {
    const long id = newDocument(100064);
    enterSections(id);
    open<F>([&](F& f) {
        fillClean(f);
        f.Text1(13).setText(QString());  // stored as 0
        // The answer is queued before the click because the question is asked, and answered,
        // inside it.
        ui.answer(seams::vbYes);         // 0 declared, 1 entered: save anyway
        f.SaveMenu(0).click();
    });
    EXPECT_TRUE(ui.shown(kSaved));
    EXPECT_EQ(count(QStringLiteral("VxodSved"), id), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)})
                  .toInt(),
              0);
    exec(QStringLiteral("INSERT INTO VxodSved (idReg, RegNum) VALUES (?, '304')"), {qlonglong(id)});
    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) { EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("304")); });
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    const char* name;
    std::function<void(F&)> change;  // after a clean filling
    // Replies to the questions in the order they are asked. The test fails if one is left over, so
    // a question that no longer appears is noticed.
    std::vector<int> answers;
    // An empty list means that no box may appear before the outcome; nullopt means that the texts
    // are not compared at all.
    std::optional<std::vector<QString>> boxes;  // before the outcome of the save
    // Independent of `saved`: a document saved with a failed check has 0, while a declared number
    // refused before writing has 1 although nothing was saved.
    long noErr;
    bool saved = true;
    bool applicant = true, documents = true;
    bool refuseHeader = false;  // the header's table refuses the write
};
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

class FarmPreSave : public FarmHouseholdFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

// Each case starts from a clean form, applies its change and saves once. The test then compares
// the boxes shown, the NoErr mark, the header row and the catalogue name, so a case states only
// how it departs from a clean save.
TEST_P(FarmPreSave, ChecksInOrderTheOutcomeGoesToTheCatalogue) {
    const PreSaveCase& c = GetParam();
    const long id = newDocument(100062);
    enterSections(id, c.applicant, c.documents);
    // The trigger makes SQLite fail the insert into VxodSved. Kind 100062 writes that table, so
    // the save breaks there, and the count of GSob rows below shows that no header stays behind.
    if (c.refuseHeader)
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodSved BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (int a : c.answers) ui.answer(a);
    open<F>([&](F& f) {
        fillClean(f);
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
    });
    std::vector<QString> boxes = ui.texts();
    if (c.boxes) {
        std::vector<QString> expected = *c.boxes;
        // The table lists only what comes before the outcome; the saved message is added here for
        // the cases that end in a save.
        if (c.saved) expected.push_back(kSaved);
        EXPECT_EQ(boxes, expected);
    }
    EXPECT_EQ(ui.shown(kSaved), c.saved);
    EXPECT_EQ(noErr(id), c.noErr);
    EXPECT_EQ(count(QStringLiteral("GSob"), id), c.saved ? 1 : 0);
    // A save copies the header's NameP, the first name column only, into the catalogue. Without a
    // save the name the catalogue row had before must still be there.
    EXPECT_EQ(docValue(QStringLiteral("Name"), QStringLiteral("Katalog"), id).toString(),
              c.saved ? docValue(QStringLiteral("NameP"), QStringLiteral("GSob"), id).toString()
                      : QStringLiteral("прежнее"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The numbers follow from the case that uses it: 3 set in box 13 against the 1 recorded by
// enterSections.
const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\nКоличество документов, "
    "заявлено: 3, введено приложений: 1\r\nСохранять данные ?");

INSTANTIATE_TEST_SUITE_P(
    Cases, FarmPreSave,
    ::testing::Values(
        PreSaveCase{"clean", nullptr, {}, std::vector<QString>{}, 1},
        PreSaveCase{"authority not chosen goes on", [](F& f) { f.Text1(8).setText(QStringLiteral("0")); }, {},
                    std::vector<QString>{QStringLiteral("Не выбран регистрирующий орган!")}, 1},
        PreSaveCase{"full name missing stops before the legal form",
                    [](F& f) {
                        // Two faults at once, with no answer queued: only the message about the
                        // name may appear, which shows that the checks end there and the legal
                        // form question is not reached.
                        f.Text1(4).clear();
                        f.Combo1(0).setListIndex(0);
                    },
                    {}, std::vector<QString>{QStringLiteral("ВНИМАНИЕ! Не задано полное наименование!")}, 0},
        PreSaveCase{"legal form missing, saved anyway", [](F& f) { f.Combo1(0).setListIndex(0); }, {seams::vbYes},
                    std::vector<QString>{kNoOpf}, 1},
        PreSaveCase{"legal form missing, No", [](F& f) { f.Combo1(0).setListIndex(0); }, {seams::vbNo},
                    std::vector<QString>{kNoOpf}, 0},
        PreSaveCase{"registration date today goes on", [](F& f) { f.DTPicker1(0).setValue(seams::today()); }, {},
                    std::vector<QString>{QStringLiteral("Дата регистрации больше (равна) сегодняшняшнего дня!")}, 1},
        PreSaveCase{"no applicant", nullptr, {},
                    std::vector<QString>{QStringLiteral("Не введены сведения о заявителе (ликвидаторе)")}, 0, true,
                    false},
        PreSaveCase{"no documents", nullptr, {},
                    std::vector<QString>{QStringLiteral("Не введены сведения о представленных документах!")}, 0, true,
                    true, false},
        PreSaveCase{"declared and entered differ, No", [](F& f) { f.Text1(13).setText(QStringLiteral("3")); },
                    {seams::vbNo}, std::vector<QString>{kMismatch}, 0},
        PreSaveCase{"declared number too large is refused before anything is written",
                    [](F& f) { f.Text1(13).setText(QStringLiteral("40000")); }, {},
                    std::vector<QString>{QStringLiteral(
                        "Указано слишком большое количество (не более 32767): \r\nКоличество документов")},
                    1, false},
        PreSaveCase{"a write that fails rolls back", nullptr, {}, std::nullopt, 0, false, true, true, true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "legal form missing, No"
        // becomes "legal_form_missing__No". Two case names must not differ in punctuation alone.
        // The cast is needed because isalnum is undefined for negative char values.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// The first save runs with neither applicant nor documents, so NoErr becomes 0; the second, in the
// same open form, must bring it back to 1.
TEST_F(FarmHouseholdFormTest, ALaterCleanSaveSetsNoErrAgain) {
    const long id = newDocument(100063);
    open<F>([&](F& f) {
        fillClean(f);
        f.SaveMenu(0).click();
        EXPECT_EQ(noErr(id), 0);
        enterSections(id);
        // The sheets' data arrives while the form is already open, so the test sets the marks by
        // hand: bold type on both buttons and the entered number in box 14, equal to the declared
        // 1.
        f.Command(F::kApplicant).setFontBold(true);
        f.Command(F::kDocuments).setFontBold(true);
        f.Text1(14).setText(QStringLiteral("1"));
        f.SaveMenu(0).click();
        EXPECT_EQ(noErr(id), 1);
    });
}

// ---- a document that cannot be edited ----

TEST_F(FarmHouseholdFormTest, ADocumentNotInWorkOpensReadOnlyButItsSheetsAndTheInputCheckWork) {
    // State 100202 instead of the 100201 of a document saved for further editing; this is what
    // makes the form read-only.
    const long id = newDocument(100062, 100202);
    bool opened = false;
    SetEntryTarget(EntryTarget::Pril4, [&](EntryCall&) { opened = true; });
    open<F>([&](F& f) {
        for (int b : {4, 5, 9, 10, 11, 13}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.DTPicker1(0).Enabled());
        EXPECT_FALSE(f.Command1(F::kRegOrg).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // The labels follow the flag at opening.
        EXPECT_FALSE(f.Label1(4).Enabled());
        // A full OGRN does not enable the search of a document that cannot be edited.
        f.Text1(5).setText(kOgrn);
        EXPECT_FALSE(f.Command1(F::kSearchByOgrn).Enabled());
        EXPECT_TRUE(f.Command(F::kApplicant).Enabled());
        f.Command(F::kApplicant).click();
        EXPECT_TRUE(opened);
        // The error window opens during the click, so it has to be expected beforehand. The
        // caption it leaves proves that the check ran.
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_FALSE(errorWindowCaption.isEmpty());
    });
    EXPECT_EQ(count(QStringLiteral("GSob"), id), 0);
}

// ---- the input check ----

TEST_F(FarmHouseholdFormTest, InputCheckNeedsSectionFourForTheFarmHouseholdOnly) {
    for (long kind : {100062L, 100063L}) {
        SCOPED_TRACE(kind);
        newDocument(kind);
        open<F>([&](F& f) {
            fillClean(f);
            // fillClean sets the authority's number in box 1 but not the text in box 0, which is
            // given here so that the check has nothing to report on that row.
            f.Text1(0).setText(QStringLiteral("ИФНС"));
            // With the date of section 4 given, its number is the only thing missing, so the error
            // text can be compared whole.
            f.DTPicker1(1).setValue(QDate(2010, 5, 4));
            if (kind == 100062) {
                expectErrorWindow();
                f.CheckMenu->click();
                EXPECT_EQ(GetErrors(), QStringLiteral("4.1 Регистрационный номер\r\n"));
                EXPECT_EQ(f.Label1(11).ForeColor(), vb::kRed);
                f.Text1(11).setText(QStringLiteral("304"));
            }
            // The farm household's second check, after its number is filled in, but the first for
            // kind 100063, which must pass with box 11 left empty.
            f.CheckMenu->click();
            EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
            // Twelve digits of an OGRN mark its row.
            f.Text1(5).setText(kOgrn.left(12));
            expectErrorWindow();
            f.CheckMenu->click();
            EXPECT_TRUE(GetErrors().startsWith(QStringLiteral("2.1 Основной государственный регистрационный номер (ОГРН)")))
                << GetErrors().toStdString();
        });
    }
}

// ---- the buttons ----

class FarmEntry : public EntryButtonTest<F> {};

// The applicant row declares nothing and expects MaxPr -1 and no box. The documents row sets 4 in
// box 13 and expects MaxPr 4 with box 14 handed over to take the entered number.
TEST_P(FarmEntry, EntryButtonsHandTheirSheetsTheirArguments) { clickAndExpect(&InputForm::Command); }

using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, FarmEntry,
    ::testing::Values(EntryButtonRow{"applicant", 100062, F::kApplicant, T::Pril4, -1, "", -1, -1, 2},
                      EntryButtonRow{"documents", 100062, F::kDocuments, T::PrilDoc, 13, "4", 4, 14, 0}),
    EntryButtonName);

TEST_F(FarmHouseholdFormTest, TheSearchesFollowTheirBoxesAndAFoundEntityIsShown) {
    newDocument(100063);
    std::vector<LookupCall> calls;
    // Stands in for the search: it keeps a copy of the call, writes a found entity into the form's
    // own boxes and returns true for found. The boxes it fills, 4, 3 and 6, are among the
    // positions the form passes.
    SetLookupTarget(LookupTarget::SearchUL, [&](LookupCall& c) {
        calls.push_back(c);
        (*c.Txt)(4).setText(kName);
        (*c.Txt)(3).setText(QStringLiteral("12300"));
        (*c.Txt)(6).setText(QStringLiteral("10.01.2003"));
        return true;
    });
    open<F>([&](F& f) {
        EXPECT_FALSE(f.Command1(F::kSearchByOgrn).Enabled());
        // Twelve digits and a letter must not enable the search. The one digit typed next
        // completes the number, and the call later receives exactly kOgrn, so the letter was not
        // kept.
        f.Text1(5).typeText(kOgrn.left(12) + QStringLiteral("x"));
        EXPECT_FALSE(f.Command1(F::kSearchByOgrn).Enabled());
        f.Text1(5).typeText(kOgrn.right(1));
        EXPECT_TRUE(f.Command1(F::kSearchByOgrn).Enabled());
        f.Command1(F::kSearchByOgrn).click();
        f.Text1(9).setText(QStringLiteral("7707083893"));
        f.Text1(10).setText(QStringLiteral("773601001"));
        EXPECT_TRUE(f.Command1(F::kSearchByInn).Enabled());
        f.Command1(F::kSearchByInn).click();
        // Ends the test on a wrong count, since the lines below index both calls.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].positions, QStringLiteral("5|9|10|4|3|6|8"));
        EXPECT_EQ(calls[0].ogrn, kOgrn);
        EXPECT_EQ(calls[1].inn, QStringLiteral("7707083893"));
        EXPECT_EQ(calls[1].kpp, QStringLiteral("773601001"));
        // Box 5 still holds the OGRN at the second search, yet the call must carry only the INN
        // and KPP.
        EXPECT_TRUE(calls[1].ogrn.isEmpty());
        // The form refreshed: the legal form and the date show the copied codes.
        EXPECT_EQ(chosen(f.Combo1(0)), 12300);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 1, 10));
        // Clicking the name's label puts the legal form's text and a space before the name. The
        // signal is emitted directly to act as that click.
        emit f.Label1(4).Click();
        EXPECT_EQ(f.Text1(4).Text(), f.Combo1(0).Text() + QLatin1Char(' ') + kName);
    });
}

}  // namespace
