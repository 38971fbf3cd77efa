// The association charter change form driven as a user would: its caption and the
// sections that follow their check boxes, a save and a reopening of every box and
// flag, the pre-save checks with what the catalogue row keeps, the read-only state
// and the searches.
#include <optional>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "forms/AssociationChangeForm.h"

using namespace formtest;

namespace {

using F = AssociationChangeForm;

// Thirteen digits; the case with a wrong OGRN uses the same number without the last one.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kName = QStringLiteral("ОБЩЕСТВЕННАЯ ОРГАНИЗАЦИЯ \"РОДНИК\"");

class AssociationChangeFormTest : public FormFixture {
protected:
    // One applicant and one document entered beforehand.
    void enterSections(long id, bool applicant = true) {
        // The single applicant matches the 1 that fillClean declares in box 12. Without it the
        // declared number has to be cleared as well, or the two would differ.
        if (applicant) {
            enter(id, 100061);
            entered(id, 100061, 1);
        }
        enter(id, 100055);
        entered(id, 100055, 1);
    }
    // Fills the form so that, together with enterSections, the pre-save check has nothing to say.
    // Cases then spoil one or two values. No section box is ticked, so none of the optional
    // sections has to be entered.
    void fillClean(F& f) {
        choose(f.Combo1(0), 12300);
        f.Text1(1).setText(kName);
        f.Text1(2).setText(kOgrn);
        f.DTPicker1(0).setValue(QDate(2003, 1, 10));
        // Only the authority's number is typed, into box 5; its text in box 4 is there when the
        // saved document is opened again.
        f.Text1(5).setText(QString::number(someAuthority()));
        f.Text1(6).setText(QStringLiteral("7707083893"));
        f.Text1(7).setText(QStringLiteral("773601001"));
        // The congress date. It must not be today's, which the input check reports as an error.
        f.DTPicker1(1).setValue(QDate(2026, 11, 2));
        f.Text1(11).setText(QStringLiteral("Охрана родников"));
        // Boxes 12 and 14 hold the declared numbers of applicants and documents; the box after
        // each shows the number entered.
        f.Text1(12).setText(QStringLiteral("1"));
        f.Text1(14).setText(QStringLiteral("1"));
    }
    // The controls of the section rows besides their check boxes and captions.
    static std::vector<vb::Control*> sectionRow(F& f, int button) {
        std::vector<vb::Control*> row{&f.Command(button)};
        // For the sections with counts: the box with the declared number and the first of two
        // labels. The second box and label have the next index, so kBranches gives boxes 16 and 17
        // and labels 17 and 18. Names and location have no entry here, and their row is the button
        // alone.
        const std::map<int, std::pair<int, int>> counts = {
            {F::kManager, {8, 9}}, {F::kBranches, {16, 17}}, {F::kOffices, {18, 19}}, {F::kActivities, {20, 21}}};
        if (counts.count(button)) {
            const auto [declared, label] = counts.at(button);
            for (vb::Control* c : std::initializer_list<vb::Control*>{&f.Text1(declared), &f.Text1(declared + 1),
                                                                       &f.Label1(label), &f.Label1(label + 1)})
                row.push_back(c);
        }
        return row;
    }
};

// Pairs each section's check box with its button. The order matters: the position in this array
// gives the index of the section's caption label, counted from 23.
const std::pair<int, int> kSections[] = {{F::kNameFlag, F::kNames},           {F::kAddressFlag, F::kLocation},
                                         {F::kOfficialsFlag, F::kManager},    {F::kBranchesFlag, F::kBranches},
                                         {F::kOfficesFlag, F::kOffices},      {F::kActivitiesFlag, F::kActivities}};

// ---- caption and sections ----

TEST_F(AssociationChangeFormTest, TheCaptionNamesTheKindsFormAndEachSectionFollowsItsCheckBox) {
    for (long kind : {200007L, 210007L}) {
        SCOPED_TRACE(kind);
        newDocument(kind);
        open<F>([&](F& f) {
            // The letter after the first one is the Latin P for kind 210007. It looks like its
            // Cyrillic twin, so it is written as a Latin1 character to keep the two apart.
            EXPECT_TRUE(f.Caption().startsWith(kind == 210007 ? QStringLiteral("Р") + QLatin1Char('P') + QStringLiteral("-2     ")
                                                              : QStringLiteral("РО-2     ")));
            EXPECT_TRUE(f.Caption().endsWith(QStringLiteral("Заявление о государственной регистрации изменений и "
                                                            "дополнений в уставе")));
            EXPECT_EQ(f.Check1.Count(), 16);
            for (int i = 0; i < 16; ++i) {
                // True for boxes 0, 1, 4, 13, 14 and 15, one for each pair in kSections. The other
                // ten exist but stay hidden.
                const bool designed = i <= 1 || i == 4 || i >= 13;
                EXPECT_EQ(f.Check1(i).Visible(), designed) << "check box " << i;
            }
            // A new document: no section is ticked, only the applicants and documents show their rows.
            for (const auto& [check, button] : kSections)
                for (vb::Control* c : sectionRow(f, button)) EXPECT_FALSE(c->Visible()) << button;
            EXPECT_TRUE(f.Command(F::kApplicants).Visible());
            EXPECT_TRUE(f.Command(F::kDocuments).Visible());
            for (const auto& [check, button] : kSections) {
                // The row has to appear on the change itself, with no save or reopening in
                // between.
                f.Check1(check).setValue(1);
                for (vb::Control* c : sectionRow(f, button)) EXPECT_TRUE(c->Visible()) << button;
                // The distance between two neighbouring check members is two ints, so half the
                // distance from the first is the position in kSections. The branches are at
                // position 3 and have label 26.
                EXPECT_TRUE(f.Label1(23 + (&check - &kSections[0].first) / 2).Visible());
            }
            // Every section is ticked at this point, so the layout is checked at its fullest.
            ExpectTidyLayout(f, WindowCaption::Own);
            f.Check1(F::kBranchesFlag).setValue(0);
            for (vb::Control* c : sectionRow(f, F::kBranches)) EXPECT_FALSE(c->Visible());
            // Unticking hides the row but not the section's caption, which stays beside its check
            // box.
            EXPECT_TRUE(f.Label1(26).Visible());
        });
    }
}

// ---- saving and reopening ----

TEST_F(AssociationChangeFormTest, EveryMappedBoxAndAllSixteenFlagsComeBack) {
    const long id = newDocument(200007);
    enterSections(id);
    // Gives the names section its content. It is ticked below, and a ticked section with nothing
    // entered would be reported before the save.
    enter(id, 300001);
    enter(id, 100080);
    // The two branches entered match the 2 declared in box 16 below, so no question about
    // differing numbers comes up.
    entered(id, 100080, 2);
    // Cyrillic letters take two bytes each in UTF-8, so the text would come back short if a limit
    // of this size were counted in bytes.
    const QString aims = QString(1023, QChar(0x0426));
    const long authority = someAuthority();
    // An old value to overwrite. The check inside the form, made before the save, shows that
    // filling box 2 updates the shared document at once.
    CurrentDocument().Ogrn = QStringLiteral("прежний");
    open<F>([&](F& f) {
        fillClean(f);
        f.Text1(11).setText(aims);
        f.Check1(F::kNameFlag).setValue(1);
        f.Check1(F::kBranchesFlag).setValue(1);
        f.Text1(16).setText(QStringLiteral("2"));
        EXPECT_EQ(CurrentDocument().Ogrn, kOgrn);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(docValue(QStringLiteral("OsnRegNum"), QStringLiteral("GSob"), id).toString(), kOgrn);
    EXPECT_EQ(docValue(QStringLiteral("IdRegOrg"), QStringLiteral("GSob"), id).toInt(), authority);
    EXPECT_EQ(docValue(QStringLiteral("DtReg"), QStringLiteral("GSob"), id).toString(), QStringLiteral("2003-01-10"));
    EXPECT_EQ(docValue(QStringLiteral("KPP"), QStringLiteral("GSob"), id).toString(), QStringLiteral("773601001"));
    EXPECT_EQ(docValue(QStringLiteral("RegNum"), QStringLiteral("VxodSved"), id).toString(), aims);
    EXPECT_EQ(docValue(QStringLiteral("DtReg"), QStringLiteral("VxodSved"), id).toString(), QStringLiteral("2026-11-02"));
    // One row for each of the 16 check boxes, hidden and unticked ones included.
    EXPECT_EQ(count(QStringLiteral("VxodForm"), id), 16);
    // Picks the ticked flags and joins them in order of number: kNameFlag is 0 and kBranchesFlag
    // is 13. The inner query sorts them, so that the text can be compared.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Num) FROM (SELECT Num FROM VxodForm WHERE idReg = ? AND "
                                   "TextQ = '1' ORDER BY Num)"),
                    {qlonglong(id)})
                  .toString(),
              QStringLiteral("0,13"));
    // num2 is the declared number, here from box 16; num1 is the entered one.
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100080"), {qlonglong(id)})
                  .toInt(),
              2);

    // Emptied so that the OGRN seen after reopening can only come from the database.
    CurrentDocument().Ogrn.clear();
    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) {
        EXPECT_EQ(CurrentDocument().Ogrn, kOgrn);
        EXPECT_EQ(chosen(f.Combo1(0)), 12300);
        EXPECT_EQ(f.Text1(1).Text(), kName);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 1, 10));
        EXPECT_EQ(f.Text1(5).Text(), QString::number(authority));
        EXPECT_FALSE(f.Text1(4).Text().isEmpty());
        EXPECT_EQ(f.Text1(6).Text(), QStringLiteral("7707083893"));
        EXPECT_EQ(f.Text1(7).Text(), QStringLiteral("773601001"));
        EXPECT_EQ(f.DTPicker1(1).Value(), QDate(2026, 11, 2));
        EXPECT_EQ(f.Text1(11).Text(), aims);
        EXPECT_EQ(f.Check1(F::kNameFlag).Value(), 1);
        EXPECT_EQ(f.Check1(F::kAddressFlag).Value(), 0);
        EXPECT_TRUE(f.Command(F::kNames).Visible());
        // Bold because names were entered, whereas the location button below is hidden because its
        // box is not ticked.
        EXPECT_TRUE(f.Command(F::kNames).FontBold());
        EXPECT_FALSE(f.Command(F::kLocation).Visible());
        EXPECT_EQ(f.Text1(16).Text(), QStringLiteral("2"));
        // The entered number, shown beside the declared one in box 16.
        EXPECT_EQ(f.Text1(17).Text(), QStringLiteral("2"));
        EXPECT_EQ(f.Text1(12).Text(), QStringLiteral("1"));
    });
}

TEST_F(AssociationChangeFormTest, AHiddenSectionKeepsItsStoredDeclaredNumberAndItsRows) {
    const long id = newDocument(210007);
    enterSections(id);
    enter(id, 100080);
    exec(QStringLiteral("INSERT OR REPLACE INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, 100080, 1, 3)"),
         {qlonglong(id)});
    ui.answer(seams::vbYes);  // 3 declared, 1 entered: save anyway
    open<F>([&](F& f) {
        fillClean(f);
        f.Check1(F::kBranchesFlag).setValue(1);
        // Ticking the box reveals the stored number and does not start from an empty box.
        EXPECT_EQ(f.Text1(16).Text(), QStringLiteral("3"));
        f.Text1(16).setText(QStringLiteral("5"));
        // Hides the section again with 5 still typed in it. The save must ignore that value and
        // keep the stored 3.
        f.Check1(F::kBranchesFlag).setValue(0);
        f.SaveMenu(0).click();
    });
    EXPECT_TRUE(ui.shown(kSaved));
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100080"), {qlonglong(id)})
                  .toInt(),
              3);
    // The branch row itself survives too; an unticked section is hidden, not deleted.
    EXPECT_EQ(count(QStringLiteral("VxodFil"), id), 1);
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    const char* name;
    // Runs after fillClean, so a case states only how it departs from a clean form. Null means no
    // change.
    std::function<void(F&)> change;
    // Replies to the questions, in the order they are asked.
    std::vector<int> answers;
    // The messages expected before the final one that the document was saved.
    std::vector<QString> boxes;
    // NoErr expected in the catalogue row afterwards.
    long noErr;
    bool applicant = true;
    // Makes the insert of the section flags fail inside the save. The boxes are then not compared,
    // and the document must stay unsaved.
    bool refuseWrite = false;
};
// gtest finds this by the argument's type and prints the case name in a failure message in place
// of the bytes of the struct.
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

class AssociationChangePreSave : public AssociationChangeFormTest,
                                 public ::testing::WithParamInterface<PreSaveCase> {};

TEST_P(AssociationChangePreSave, ChecksInOrderTheOutcomeGoesToTheCatalogue) {
    const PreSaveCase& c = GetParam();
    const long id = newDocument(200007);
    enterSections(id, c.applicant);
    if (c.refuseWrite)
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodForm BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (int a : c.answers) ui.answer(a);
    open<F>([&](F& f) {
        fillClean(f);
        // With no applicant entered, a declared 1 would be a difference of its own and hide the
        // check this case is about.
        if (!c.applicant) f.Text1(12).clear();
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
    });
    // For a refused write the wording of the messages is left open; only the lack of the saved
    // message counts.
    if (!c.refuseWrite) {
        std::vector<QString> expected = c.boxes;
        expected.push_back(kSaved);
        EXPECT_EQ(ui.texts(), expected);
    }
    EXPECT_EQ(ui.shown(kSaved), !c.refuseWrite);
    // A fault found by the check does not stop the save. The document is stored and the saved
    // message shown, but NoErr stays 0.
    EXPECT_EQ(noErr(id), c.noErr);
    // The trigger sits on VxodForm, yet no GSob row may remain either, since both belong to one
    // transaction.
    EXPECT_EQ(count(QStringLiteral("GSob"), id), c.refuseWrite ? 0 : 1);
    // An answer left over would mean that an expected question was never asked.
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Start of the message about a section without content; the section's title follows it.
const QString kFill = QStringLiteral("Заполните следующий раздел: \r\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationChangePreSave,
    ::testing::Values(
        PreSaveCase{"clean", nullptr, {}, {}, 1},
        PreSaveCase{"names ticked, not entered",
                    [](F& f) {
                        f.Check1(F::kNameFlag).setValue(1);
                        // The legal form is emptied as well, but its question is not expected: the
                        // check ends at the missing section, which comes first.
                        f.Combo1(0).setListIndex(0);
                    },
                    {}, {kFill + QStringLiteral("4.1.1. Наименование")}, 0},
        PreSaveCase{"branches ticked, not entered", [](F& f) { f.Check1(F::kBranchesFlag).setValue(1); }, {},
                    {kFill + QStringLiteral("4.1.4. Филиалы")}, 0},
        PreSaveCase{"no applicant, no section ticked", nullptr, {}, {kFill + QStringLiteral("Количество заявителей")},
                    0, false},
        PreSaveCase{"legal form missing, No", [](F& f) { f.Combo1(0).setListIndex(0); }, {seams::vbNo}, {kNoOpf}, 0},
        PreSaveCase{"a wrong OGRN after the legal form",
                    [](F& f) {
                        f.Text1(2).setText(QStringLiteral("102770013219"));
                        // Both are wrong here. The legal form is asked about first, and only the
                        // answer Yes lets the check go on to the OGRN.
                        f.Combo1(0).setListIndex(0);
                    },
                    {seams::vbYes}, {kNoOpf, QStringLiteral("Не верный ОГРН!")}, 0},
        PreSaveCase{"declared and entered differ, No", [](F& f) { f.Text1(14).setText(QStringLiteral("2")); },
                    {seams::vbNo},
                    {QStringLiteral("Количество приложений, указанное на форме не соответствует реально "
                                    "введенному:\r\nКоличество документов , заявлено: 2, введено приложений: "
                                    "1\r\nСохранять данные ?")},
                    0},
        PreSaveCase{"a write that fails rolls back", nullptr, {}, {}, 0, true, true}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in a test name, so "clean" stays as it
        // is and "names ticked, not entered" becomes "names_ticked__not_entered". Two names must
        // not become equal this way.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// ---- the entry buttons ----

class AssociationChangeEntry : public EntryButtonTest<F> {};

TEST_P(AssociationChangeEntry, EachButtonHandsItsSheetOrDialogItsRow) {
    // Every section ticked, so that every button shows.
    clickAndExpect(&InputForm::Command, [](F& f) {
        // Runs on the open form before the click. Section buttons are hidden until their box is
        // ticked, and a hidden button could not be clicked by a user.
        for (const auto& [check, button] : kSections) f.Check1(check).setValue(1);
    });
}

// The location dialog is opened without the copy of the address into the header.
using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, AssociationChangeEntry,
    ::testing::Values(EntryButtonRow{"names", 200007, F::kNames, T::Name, -1, "", 0, -1, 2},
                      EntryButtonRow{"location", 200007, F::kLocation, T::Mesto, -1, "", 0, -1, 1, false, false},
                      EntryButtonRow{"manager", 200007, F::kManager, T::Pril4, 8, "3", 3, 9, 0},
                      EntryButtonRow{"applicants", 200007, F::kApplicants, T::Pril4, 12, "3", 3, 13, 1},
                      EntryButtonRow{"documents", 200007, F::kDocuments, T::PrilDoc, 14, "3", 3, 15, 0},
                      EntryButtonRow{"branches", 200007, F::kBranches, T::PrilFil, 16, "3", 3, 17, 0},
                      EntryButtonRow{"representative_offices", 200007, F::kOffices, T::PrilFil, 18, "3", 3, 19, 1},
                      EntryButtonRow{"activities", 200007, F::kActivities, T::PrilOKVED, 20, "3", 3, 21, 0}),
    EntryButtonName);

// ---- a document that cannot be edited ----

TEST_F(AssociationChangeFormTest, ADocumentNotInWorkOpensReadOnlyWithItsSectionsAsStored) {
    // State 100202 is what makes the form open read-only.
    const long id = newDocument(200007, 100202);
    // Flag 13 is the branches box, so a section is shown that can no longer be ticked by hand.
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (?, 13, '1')"), {qlonglong(id)});
    bool opened = false;
    // Replaces the branch sheet with a function that only notes the call, so no real window opens.
    SetEntryTarget(EntryTarget::PrilFil, [&](EntryCall&) { opened = true; });
    open<F>([&](F& f) {
        for (int b : {1, 2, 6, 11, 12, 16}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.DTPicker1(1).Enabled());
        EXPECT_FALSE(f.Check1(F::kBranchesFlag).Enabled());
        EXPECT_EQ(f.Check1(F::kBranchesFlag).Value(), 1);
        EXPECT_TRUE(f.Command(F::kBranches).Visible());
        EXPECT_FALSE(f.Command1(F::kRegOrg).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // The box is closed to the user, but code can still set it.
        f.Text1(16).setText(QStringLiteral("1"));
        f.Command(F::kBranches).click();
        EXPECT_TRUE(opened);
        // Has to come before the click, as the window opens during it.
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_FALSE(errorWindowCaption.isEmpty());
    });
}

// ---- the input check and the searches ----

TEST_F(AssociationChangeFormTest, InputCheckMarksTheCongressDateAndTheManagersNumberOnlyWhileShown) {
    newDocument(200007);
    open<F>([&](F& f) {
        fillClean(f);
        // fillClean leaves this box alone; it is filled so that the first check can end without
        // errors.
        f.Text1(4).setText(QStringLiteral("ИФНС"));
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
        // Shows the manager's row, whose declared number is empty. Box 8 was just as empty in the
        // check above but hidden, and so not reported.
        f.Check1(F::kOfficialsFlag).setValue(1);
        f.DTPicker1(1).setValue(seams::today());
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_TRUE(GetErrors().startsWith(QStringLiteral("4.2   Дата проведения съезда")));
        // The missing manager's number is the last line of the list, after the congress date.
        EXPECT_TRUE(GetErrors().endsWith(QStringLiteral("\r\nКоличество\r\n"))) << GetErrors().toStdString();
    });
}

TEST_F(AssociationChangeFormTest, ASearchByInnFillsTheEntityAndLeavesTheAuthority) {
    newDocument(200007);
    std::vector<LookupCall> calls;
    // Stands in for the search window. It writes the legal form and the date as text into boxes 0
    // and 3, and the form has to carry them over to its list and date picker.
    SetLookupTarget(LookupTarget::SearchUL, [&](LookupCall& c) {
        calls.push_back(c);
        (*c.Txt)(2).setText(kOgrn);
        (*c.Txt)(1).setText(kName);
        (*c.Txt)(0).setText(QStringLiteral("12300"));
        (*c.Txt)(3).setText(QStringLiteral("10.01.2003"));
        return true;
    });
    open<F>([&](F& f) {
        f.Text1(5).setText(QString::number(someAuthority()));
        EXPECT_FALSE(f.Command1(F::kSearchByInn).Enabled());
        f.Text1(6).setText(QStringLiteral("7707083893"));
        f.Text1(7).setText(QStringLiteral("773601001"));
        // The search by INN opens once boxes 6 and 7 are filled, while the one by OGRN stays
        // closed because box 2 is still empty.
        EXPECT_TRUE(f.Command1(F::kSearchByInn).Enabled());
        EXPECT_FALSE(f.Command1(F::kSearchByOgrn).Enabled());
        f.Command1(F::kSearchByInn).click();
        // ASSERT, because calls[0] below must not be read from an empty vector.
        ASSERT_EQ(calls.size(), 1u);
        // The box indexes the search may fill, in its own order: OGRN 2, INN 6, KPP 7, name 1,
        // legal form 0, date 3, authority 5.
        EXPECT_EQ(calls[0].positions, QStringLiteral("2|6|7|1|0|3|5"));
        EXPECT_EQ(calls[0].inn, QStringLiteral("7707083893"));
        EXPECT_EQ(chosen(f.Combo1(0)), 12300);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 1, 10));
        EXPECT_EQ(f.Text1(5).Text(), QString::number(someAuthority()));
        // The OGRN found has filled box 2, which opens the other search.
        EXPECT_TRUE(f.Command1(F::kSearchByOgrn).Enabled());
        // A number written by the search reaches the shared document just as a typed one does.
        EXPECT_EQ(CurrentDocument().Ogrn, kOgrn);
    });
}

}  // namespace
