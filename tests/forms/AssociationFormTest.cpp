// The public association form driven as a user would: its layout for each kind, a
// save and a reopening of every box, the pre-save checks with what the catalogue row
// keeps, the read-only state, the language rule, the input check and the buttons.
#include <optional>
#include <set>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "forms/AssociationForm.h"

using namespace formtest;

namespace {

using F = AssociationForm;

const QString kName = QStringLiteral("ОБЩЕСТВЕННАЯ ОРГАНИЗАЦИЯ \"РОДНИК\"");

class AssociationFormTest : public FormFixture {
protected:
    // The address and one document entered beforehand.
    void enterSections(long id, bool address = true, bool documents = true) {
        // The address and the documents can be left out separately, since the pre-save check has a
        // message for each.
        if (address) enter(id, 100042);
        if (documents) {
            enter(id, 100055);
            entered(id, 100055, 1);
        }
    }
    // Fills a form that the pre-save check accepts when enterSections has run. The declared
    // numbers of founders, applicants and officials stay empty, which is no fault for that check.
    static void fillClean(F& f) {
        choose(f.Combo1(0), 12300);
        f.Text1(1).setText(kName);
        f.Text1(2).setText(QStringLiteral("ОО \"РОДНИК\""));
        f.Text1(3).setText(QStringLiteral("РОДНИК"));
        // The language goes first, as for a user: box 4 is disabled until one is chosen.
        choose(f.Combo1(1), 100101);
        f.Text1(4).setText(QStringLiteral("Родник на родном"));
        choose(f.Combo1(2), 100203);
        f.Text1(6).setText(QStringLiteral("Rodnik"));
        f.Text1(8).setText(QStringLiteral("Охрана родников"));
        // The founding date has to lie before today; today's date brings up a question at the
        // save.
        f.DTPicker1(0).setValue(QDate(2026, 11, 2));
        // Declares the one document that enterSections enters.
        f.Text1(18).setText(QStringLiteral("1"));
    }
};

// ---- the layout of each kind ----

TEST_F(AssociationFormTest, TheReligiousOrganisationHasNoRowsOneTwoToOneFiveAndItsOwnCaptions) {
    for (long kind : {200001L, 210001L}) {
        SCOPED_TRACE(kind);
        newDocument(kind);
        open<F>([&](F& f) {
            // Kind 210001 is the religious organisation; it lacks the rows for the short names and
            // the names in other languages.
            const bool religious = kind == 210001;
            for (int l : {3, 4, 5, 6, 7, 8}) EXPECT_EQ(f.Label1(l).Visible(), !religious) << "label " << l;
            for (int b : {2, 3, 4, 6}) EXPECT_EQ(f.Text1(b).Visible(), !religious) << "box " << b;
            EXPECT_EQ(f.Combo1(1).Visible(), !religious);
            EXPECT_EQ(f.Combo1(2).Visible(), !religious);
            // The address row stands right under the full name.
            EXPECT_EQ(f.Label1(9).Top(), religious ? f.Text1(1).Top() + 750 : f.Text1(1).Top() + 3 * 375 + 375 * 5);
            // The button has to move with its label. Their row lies 750 below box 1 for the
            // religious kind and 3 * 375 + 375 * 5 = 3000 below it for the other, where the name
            // rows stand between.
            EXPECT_EQ(f.Command1(F::kAddress).Top(), f.Label1(9).Top());
            EXPECT_EQ(f.Label1(10).Caption(), religious ? QStringLiteral("2.3 Вероисповедание")
                                                        : QStringLiteral("2.3  Цели объединения"));
            EXPECT_EQ(f.Label1(23).Caption().startsWith(QStringLiteral(
                          "Территориальная сфера деятельности объединения, принадлежность")),
                      religious);
            EXPECT_EQ(f.Caption(), CurrentDocument().Caption);
            EXPECT_EQ(f.Text1(1).MaxLength(), 1020);
            // The same length as the text in the save test, which therefore fills the box to its
            // limit.
            EXPECT_EQ(f.Text1(8).MaxLength(), 1023);
            // A new document: today's date, nothing chosen, nothing entered.
            EXPECT_EQ(f.DTPicker1(0).Value(), seams::today());
            // Entry 0 of a list stands for nothing chosen; the tests below use it to clear a
            // choice.
            EXPECT_EQ(f.Combo1(0).ListIndex(), 0);
            EXPECT_EQ(f.Command1(F::kFounderEntities).Caption(), QStringLiteral("Ввести"));
            // An undeclared number is empty text, not 0.
            EXPECT_EQ(f.Text1(10).Text(), QString());
            ExpectTidyLayout(f);
        });
    }
}

// ---- saving and reopening ----

TEST_F(AssociationFormTest, EveryMappedBoxComesBackAndTheHeaderGetsTheFullNameOnly) {
    const long id = newDocument(200001);
    enterSections(id);
    // One founder that is a legal entity, matching the 1 declared in box 10 below.
    enter(id, 100044);
    entered(id, 100044, 1);
    const QString aims = QString(1023, QChar(0x0426));  // stored whole
    open<F>([&](F& f) {
        fillClean(f);
        f.Text1(8).setText(aims);
        f.Text1(10).setText(QStringLiteral("1"));
        f.Text1(20).setText(QStringLiteral("Российская Федерация"));
        f.Text1(21).setText(QStringLiteral(""));
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(docValue(QStringLiteral("RegNum"), QStringLiteral("VxodSved"), id).toString(), aims);
    EXPECT_EQ(docValue(QStringLiteral("DtReg"), QStringLiteral("VxodSved"), id).toString(), QStringLiteral("2026-11-02"));
    // Box 20 is kept as a row of VxodProch with number 0.
    EXPECT_EQ(value(QStringLiteral("SELECT TextQ FROM VxodProch WHERE idReg = ? AND Num = 0"), {qlonglong(id)}).toString(),
              QStringLiteral("Российская Федерация"));
    EXPECT_EQ(docValue(QStringLiteral("NameP"), QStringLiteral("GSob"), id).toString(), kName);
    // Empty although a legal form was chosen: it is stored elsewhere, and only the full name is
    // copied to the header.
    EXPECT_TRUE(docValue(QStringLiteral("IdOpf"), QStringLiteral("GSob"), id).isNull());
    EXPECT_EQ(docValue(QStringLiteral("IdSostReg"), QStringLiteral("GSob"), id).toInt(), 100201);
    EXPECT_EQ(docValue(QStringLiteral("idLangI"), QStringLiteral("VxodName"), id).toInt(), 100203);
    // The flags of the entered address (1) and founders that are legal entities (5).
    std::set<int> flags;
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT Num FROM VxodForm WHERE idReg = ?"), {qlonglong(id)}));
    for (; !rs->atEOF(); rs->MoveNext()) flags.insert(rs->field(0).Value().toInt());
    CloseRs(rs);
    // Only entered sections get a row, and the documents, though entered too, have no flag of
    // their own. The set also hides the order of the rows, which the query leaves open.
    EXPECT_EQ(flags, (std::set<int>{1, 5}));

    // The header is not read: the names come from their own table.
    exec(QStringLiteral("UPDATE GSob SET NameP = 'другое' WHERE idReg = ?"), {qlonglong(id)});
    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) {
        EXPECT_EQ(chosen(f.Combo1(0)), 12300);
        EXPECT_EQ(f.Text1(1).Text(), kName);
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("ОО \"РОДНИК\""));
        EXPECT_EQ(f.Text1(3).Text(), QStringLiteral("РОДНИК"));
        EXPECT_EQ(f.Text1(4).Text(), QStringLiteral("Родник на родном"));
        // Enabled because the stored language was chosen again on loading, not just because the
        // box has text.
        EXPECT_TRUE(f.Text1(4).Enabled());
        EXPECT_EQ(chosen(f.Combo1(1)), 100101);
        EXPECT_EQ(f.Text1(6).Text(), QStringLiteral("Rodnik"));
        EXPECT_EQ(chosen(f.Combo1(2)), 100203);
        EXPECT_EQ(f.Text1(8).Text(), aims);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2026, 11, 2));
        EXPECT_EQ(f.Text1(20).Text(), QStringLiteral("Российская Федерация"));
        EXPECT_EQ(f.Text1(10).Text(), QStringLiteral("1"));
        // The number entered, beside the declared one in box 10.
        EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(18).Text(), QStringLiteral("1"));
        // An empty declared number comes back empty and does not turn into 0.
        EXPECT_EQ(f.Text1(21).Text(), QString());
        EXPECT_TRUE(f.Command1(F::kAddress).FontBold());
        EXPECT_TRUE(f.Command1(F::kFounderEntities).FontBold());
        // Nothing was entered for the officials, so their button stays unmarked.
        EXPECT_FALSE(f.Command1(F::kOfficials).FontBold());
    });
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    const char* name;
    // Applied to the form after fillClean; null leaves it clean.
    std::function<void(F&)> change;
    std::vector<int> answers;
    // What the user sees before the final saved message, in order. Not compared when the write is
    // refused.
    std::vector<QString> boxes;
    long noErr;
    // When false, the section is left without entries in the database.
    bool address = true, documents = true;
    // Makes inserts into VxodProch fail, so the save has to roll back.
    bool refuseWrite = false;
};
// Lets gtest name the case in its output; it would otherwise dump the raw bytes of the struct.
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

class AssociationPreSave : public AssociationFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

TEST_P(AssociationPreSave, ChecksInOrderTheOutcomeGoesToTheCatalogue) {
    const PreSaveCase& c = GetParam();
    const long id = newDocument(200001);
    enterSections(id, c.address, c.documents);
    if (c.refuseWrite)
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodProch BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (int a : c.answers) ui.answer(a);
    open<F>([&](F& f) {
        fillClean(f);
        // Calling an empty std::function throws, so cases without a change have to be skipped.
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
    });
    std::vector<QString> boxes = ui.texts();
    if (!c.refuseWrite) {
        std::vector<QString> expected = c.boxes;
        // Added to each case because the document is saved even when a check found a fault.
        expected.push_back(kSaved);
        EXPECT_EQ(boxes, expected);
    }
    EXPECT_EQ(ui.shown(kSaved), !c.refuseWrite);
    // 1 when no fault was found or the user accepted it, 0 when a check failed or the write was
    // rolled back.
    EXPECT_EQ(noErr(id), c.noErr);
    // The refused table is VxodProch, so an empty VxodName shows that the names were undone, or
    // never written, along with it.
    EXPECT_EQ(count(QStringLiteral("VxodName"), id), c.refuseWrite ? 0 : 1);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// This asks whether to correct the date, so Yes leaves NoErr at 0 and No gives 1. The question
// about a missing legal form works the other way round: there Yes means save anyway and gives 1.
const QString kAskDate =
    QStringLiteral("Дата создания объединения не может быть более или равна текущей! Исправить?");

INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationPreSave,
    ::testing::Values(
        PreSaveCase{"clean", nullptr, {}, {}, 1},
        PreSaveCase{"the counts come first",
                    [](F& f) {
                        f.Text1(10).setText(QStringLiteral("2"));
                        // The empty name is a second fault. Its message is not expected, since No
                        // to the question about 2 declared and 0 entered ends the check.
                        f.Text1(1).clear();
                    },
                    {seams::vbNo},
                    {QStringLiteral("Количество приложений, указанное на форме не соответствует реально "
                                    "введенному:\r\n3.1. Юридических лиц, заявлено: 2, введено приложений: "
                                    "0\r\nСохранять данные ?")},
                    0},
        PreSaveCase{"full name missing", [](F& f) { f.Text1(1).clear(); }, {},
                    {QStringLiteral("ВНИМАНИЕ! Не задано полное наименование!")}, 0},
        PreSaveCase{"legal form missing, No", [](F& f) { f.Combo1(0).setListIndex(0); }, {seams::vbNo}, {kNoOpf}, 0},
        PreSaveCase{"legal form missing, saved anyway", [](F& f) { f.Combo1(0).setListIndex(0); }, {seams::vbYes},
                    {kNoOpf}, 1},
        PreSaveCase{"no address before no documents", [](F& f) { f.Text1(18).clear(); }, {}, {QStringLiteral("Не введены сведения об адресе!")}, 0,
                    false, false},
        PreSaveCase{"no documents", [](F& f) { f.Text1(18).clear(); }, {},
                    {QStringLiteral("Не введены сведения о представленных документах!")}, 0, true, false},
        PreSaveCase{"founded today, corrected", [](F& f) { f.DTPicker1(0).setValue(seams::today()); }, {seams::vbYes},
                    {kAskDate}, 0},
        PreSaveCase{"founded today, kept", [](F& f) { f.DTPicker1(0).setValue(seams::today()); }, {seams::vbNo},
                    {kAskDate}, 1},
        PreSaveCase{"a write that fails rolls back", nullptr, {}, {}, 0, true, true, true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: "founded today, kept" becomes
        // "founded_today__kept", the comma and the space giving one underscore each.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// ---- a document that cannot be edited, and the language rule ----

TEST_F(AssociationFormTest, ADocumentNotInWorkOpensReadOnlyButItsSheetsAndTheInputCheckWork) {
    // A religious organisation in state 100202, which opens read-only.
    const long id = newDocument(210001, 100202);
    // Stores a name with its language. By the language rule alone box 4 would be enabled, so
    // finding it disabled shows that the read-only state wins.
    exec(QStringLiteral("INSERT INTO VxodName (idReg, NameP, idLangN) VALUES (?, 'сохранённое', 100101)"),
         {qlonglong(id)});
    bool opened = false;
    // Takes the place of the address dialog and records only that it was opened.
    SetEntryTarget(EntryTarget::Mesto, [&](EntryCall&) { opened = true; });
    open<F>([&](F& f) {
        for (int b : {1, 4, 8, 10, 20}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.DTPicker1(0).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // Labels and entry buttons are left enabled, so that the stored sheets can still be looked
        // at.
        EXPECT_TRUE(f.Label1(2).Enabled());
        EXPECT_TRUE(f.Command1(F::kAddress).Enabled());
        f.Command1(F::kAddress).click();
        EXPECT_TRUE(opened);
        // Prepared before the click, since the window comes up while the click is handled.
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_FALSE(errorWindowCaption.isEmpty());
    });
}

TEST_F(AssociationFormTest, TheNameInALanguageOfThePeoplesFollowsItsLanguage) {
    newDocument(200001);
    open<F>([&](F& f) {
        // No language is chosen in a new document, so there is nothing yet that the name could
        // belong to.
        EXPECT_FALSE(f.Text1(4).Enabled());
        choose(f.Combo1(1), 100101);
        EXPECT_TRUE(f.Text1(4).Enabled());
        // Box 5 follows the id of the chosen language and goes back to "0" when the choice is
        // cleared.
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("100101"));
        f.Text1(4).setText(QStringLiteral("Родник"));
        f.Combo1(1).setListIndex(0);
        EXPECT_FALSE(f.Text1(4).Enabled());
        // Clearing the language only disables the box. The text stays, so choosing a language
        // again does not mean typing it again.
        EXPECT_EQ(f.Text1(4).Text(), QStringLiteral("Родник"));
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("0"));
        // Russian is offered for the peoples' language, not for the foreign one.
        bool russian = false;
        // Goes through the whole foreign list; a single entry with id 100136 is enough to set the
        // variable.
        for (int i = 0; i < f.Combo1(2).ListCount(); ++i) russian |= f.Combo1(2).ItemData(i) == 100136;
        EXPECT_FALSE(russian);
    });
}

// ---- the input check ----

TEST_F(AssociationFormTest, InputCheckNeedsTheOtherNamesOnlyWhereTheKindHasThem) {
    for (long kind : {200001L, 210001L}) {
        SCOPED_TRACE(kind);
        newDocument(kind);
        open<F>([&](F& f) {
            fillClean(f);
            // Fills the declared numbers of founders, applicants and officials, so that the error
            // text, compared as a whole, holds only the faults made below.
            for (int b : {10, 12, 14, 16}) f.Text1(b).setText(QStringLiteral("1"));
            // From here on both languages, the foreign name, the short name and the legal form are
            // emptied. The religious kind has no rows for the first four and must report only the
            // legal form.
            f.Combo1(1).setListIndex(0);
            f.Combo1(2).setListIndex(0);
            f.Text1(6).clear();
            f.Text1(3).clear();
            f.Combo1(0).setListIndex(0);
            expectErrorWindow();
            f.CheckMenu->click();
            // The errors come in a fixed order: legal form, the two missing languages, then the
            // short and the foreign name. A hidden row adds no line.
            if (kind == 200001)
                EXPECT_EQ(GetErrors(), QStringLiteral("Организационно-правовая форма\r\n        Указать на каком\r\n"
                                                      "       Указать на каком\r\n1.3  Краткое\r\n"
                                                      "1.5  На иностранном языке\r\n"));
            else
                EXPECT_EQ(GetErrors(), QStringLiteral("Организационно-правовая форма\r\n"));
            // A founding date of today is an error too.
            choose(f.Combo1(0), 12300);
            f.DTPicker1(0).setValue(seams::today());
            // With the legal form restored, the date is the first error left for the religious
            // kind. The other kind still has its emptied names in the list, so the start of its
            // text would differ.
            if (kind == 210001) {
                expectErrorWindow();
                f.CheckMenu->click();
                EXPECT_TRUE(GetErrors().startsWith(QStringLiteral("2.4 Дата создания")));
            }
        });
    }
}

// ---- the buttons ----

class AssociationEntry : public EntryButtonTest<F> {};

TEST_P(AssociationEntry, EachEntryButtonHandsItsSheetTheBoxesAndNumbersOfItsRow) {
    // Picks the array that holds this form's entry buttons; the table below supplies the index,
    // the declared number and the expected sheet. In its last row 40000 is above 32767, the
    // largest signed 16-bit number, so the sheet is refused with a message naming the documents
    // row.
    clickAndExpect(&InputForm::Command1);
}

// The documents' sheet takes its limit as a 16-bit number.
using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, AssociationEntry,
    ::testing::Values(EntryButtonRow{"address", 200001, F::kAddress, T::Mesto, -1, "", 0, -1, 1, false, true},
                      EntryButtonRow{"founders_entities", 200001, F::kFounderEntities, T::Pril1, 10, "2", 2, 11, 0,
                                     true},
                      EntryButtonRow{"founders_persons", 200001, F::kFounderPersons, T::Pril4, 12, "3", 3, 13, 3},
                      EntryButtonRow{"applicants", 200001, F::kApplicants, T::Pril4, 14, "4", 4, 15, 1},
                      EntryButtonRow{"officials", 200001, F::kOfficials, T::Pril4, 16, "5", 5, 17, 0},
                      EntryButtonRow{"documents", 200001, F::kDocuments, T::PrilDoc, 18, "6", 6, 19, 0},
                      EntryButtonRow{"activities", 200001, F::kActivities, T::PrilOKVED, 21, "7", 7, 22, 0},
                      EntryButtonRow{"documents_too_many", 200001, F::kDocuments, T::PrilDoc, 18, "40000", kRefused,
                                     19, 0, false, false, "6. Количество документов"}),
    EntryButtonName);

TEST_F(AssociationFormTest, TypingKeepsDigitsInTheDeclaredBoxesAndTheFullNameCaptionAddsTheLegalForm) {
    newDocument(200001);
    open<F>([&](F& f) {
        // typeText sends the text as typing, which setText does not, so the filter on the box
        // applies: the letter is dropped and "12" remains.
        f.Text1(21).typeText(QStringLiteral("1a2"));
        EXPECT_EQ(f.Text1(21).Text(), QStringLiteral("12"));
        f.Text1(2).typeText(QStringLiteral("O'K"));
        // A typed apostrophe is turned into a backtick and not dropped.
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("O`K"));
        choose(f.Combo1(0), 12300);
        f.Text1(1).setText(QStringLiteral("\"РОДНИК\""));
        // A click on the caption puts the text of the chosen legal form and a space before the
        // name. Both therefore have to be set first.
        emit f.Label1(2).Click();
        EXPECT_EQ(f.Text1(1).Text(), f.Combo1(0).Text() + QStringLiteral(" \"РОДНИК\""));
    });
}

}  // namespace
