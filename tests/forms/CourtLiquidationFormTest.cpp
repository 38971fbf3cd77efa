// The court liquidation form driven as a user would: the managers' row of the kinds
// that have it, a save and a reopening, the pre-save refusals in their order, a
// failed save, the read-only state, the search and the entry buttons.
#include <gtest/gtest.h>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "formkit/CheckRun.h"
#include "forms/CourtLiquidationForm.h"

using namespace tolva;
using namespace formtest;

namespace {

using Form = CourtLiquidationForm;
const QString kOgrn = QStringLiteral("1027700132195");
const QString kName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ЗАКАТ\"");

class CourtLiquidationFormTest : public FormTest<Form> {
protected:
    // Enters one row for each of the three numbers. One row apiece agrees with the "1" that
    // fillClean types into the declared count boxes, so a save straight after both raises no count
    // question. The pre-save cases start from this state and delete one of the rows.
    long documentReadyToSave(long kind) {
        const long id = newDocument(kind);
        enterCounted(id, 100048);
        enterCounted(id, 100055);
        enterCounted(id, 100061);
        return id;
    }
    // Box 2 belongs to the managers' row and is filled only where that row is visible. Call this
    // after the form is open, as visibility depends on the kind. Boxes 3 and 5 are left alone on
    // purpose: the reopening test relies on their text not having been typed.
    static void fillClean(Form& f) {
        f.Text1(0).setText(kOgrn);
        f.Text1(1).setText(kName);
        if (f.Text1(2).Visible()) f.Text1(2).setText(QStringLiteral("1"));
        f.Text1(4).setText(QStringLiteral("1"));
    }
};

// ---- the layout of each kind ----

class CourtLayout : public CourtLiquidationFormTest, public ::testing::WithParamInterface<long> {};

TEST_P(CourtLayout, OnlyTheManagersKindsShowTheManagersRow) {
    const long kind = GetParam();
    const bool managers = kind == 101010 || kind == 102010;
    newDocument(kind);
    int managersRowTop = 0;
    open([&](Form& f) {
        for (vb::Control* c : std::initializer_list<vb::Control*>{&f.Command1(Form::kManagers), &f.Label1(2),
                                                                  &f.Text1(2), &f.Label1(3), &f.Text1(3)})
            EXPECT_EQ(c->Visible(), managers) << c->Name().toStdString() << c->Index();
        // Read for the hidden row too: the label keeps a position when invisible, and that is what
        // the documents row is compared with below.
        managersRowTop = f.Label1(2).Top();
        // The documents row takes the managers row's place.
        if (!managers) EXPECT_EQ(f.Command1(Form::kDocuments).Top(), managersRowTop);
        EXPECT_TRUE(f.Command1(Form::kApplicant).Visible());
        ExpectTidyLayout(f);
    });
}

INSTANTIATE_TEST_SUITE_P(EachKind, CourtLayout,
                         ::testing::Values(101010, 102010, 101019, 101026, 102019, 200062, 201063, 701001),
                         [](const auto& info) { return std::to_string(info.param); });

// ---- saving and reopening ----

TEST_F(CourtLiquidationFormTest, EveryMappedBoxIsSavedAndComesBack) {
    const long id = documentReadyToSave(101010);
    // The name fills the box to its full MaxLength of 1020. It is stored over four columns, so
    // joining them in order must give back the same string, with nothing lost or repeated where
    // one column ends and the next begins.
    const QString longName = QString(1020, QChar(0x0416));
    open([&](Form& f) {
        fillClean(f);
        f.Text1(1).setText(longName);
        EXPECT_EQ(f.Text1(1).MaxLength(), 1020);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(gsob("IdSostReg", id).toInt(), 100201);
    EXPECT_EQ(gsob("OsnRegNum", id).toString(), kOgrn);
    EXPECT_EQ(gsob("NameP || NameP1 || NameP2 || NameP3", id).toString(), longName);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VxodForm WHERE idReg = ? AND Num = 4"), {qlonglong(id)}).toInt(), 1);

    // The context is loaded afresh so that the second form shows what was stored. A failed load
    // ends the test here, as the checks below would then mean nothing.
    ASSERT_TRUE(LoadContext(id));
    open([&](Form& f) {
        EXPECT_EQ(f.Text1(0).Text(), kOgrn);
        EXPECT_EQ(f.Text1(1).Text(), longName);
        // fillClean typed only 2 and 4. The "1" in 3 and 5 agrees with the single managers' row
        // and the single documents row entered by documentReadyToSave.
        for (int b : {2, 3, 4, 5}) EXPECT_EQ(f.Text1(b).Text(), QStringLiteral("1")) << b;
        for (int b : {Form::kManagers, Form::kDocuments, Form::kApplicant})
            EXPECT_TRUE(f.Command1(b).FontBold()) << b;
    });
}

// ---- the pre-save check ----

struct PreSaveCase {
    // Not just a label: the test searches it for "manager", "applicant" and "documents" to decide
    // which entered row to delete, so rewording a case can change what it tests.
    const char* name;
    long kind;
    // Runs after fillClean, so it need only spoil what the case is about. Null leaves the clean
    // form as it is.
    std::function<void(Form&)> change;
    std::vector<int> answers;
    // The messages expected before the closing kSaved, which the test appends itself.
    std::vector<QString> boxes;
    long noErr;
};
// googletest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

const QString kNoManager = QStringLiteral("Сведения о конкурсном управляющем не введены!");
const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\nКоличество документов, "
    "заявлено: 3, введено приложений: 1\r\nСохранять данные ?");

class CourtPreSave : public CourtLiquidationFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

// A refusal does not stop the save. Every case expects kSaved as the last message and one stored
// record, and the refusal shows only in the flag, which is 0 instead of 1.
TEST_P(CourtPreSave, FirstRefusalEndsTheCheckAndTheSaveGoesOn) {
    const PreSaveCase& c = GetParam();
    const long id = documentReadyToSave(c.kind);
    const QString name = QString::fromUtf8(c.name);
    if (name.contains(QStringLiteral("manager")))
        exec(QStringLiteral("DELETE FROM VxodPril WHERE idReg = ? AND idVidReg = 100048"), {qlonglong(id)});
    // The applicant is kept in VxodFl and found by VidFl, unlike the managers and documents, which
    // are VxodPril rows told apart by idVidReg.
    if (name.contains(QStringLiteral("applicant")))
        exec(QStringLiteral("DELETE FROM VxodFl WHERE idReg = ? AND VidFl = 100061"), {qlonglong(id)});
    if (name.contains(QStringLiteral("documents")))
        exec(QStringLiteral("DELETE FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)});
    // Queued before the form opens, because the question comes up inside the click on save. The
    // last check makes sure that it was really asked.
    for (int a : c.answers) ui.answer(a);
    open([&](Form& f) {
        fillClean(f);
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
    });
    std::vector<QString> expected = c.boxes;
    expected.push_back(kSaved);
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(noErr(id), c.noErr);
    EXPECT_EQ(gsob("COUNT(*)", id).toInt(), 1);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The manager and documents cases clear the declared box as well as losing the row, so nothing is
// declared and nothing entered, and the message is about missing data. The mismatch case keeps its
// one row and declares 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourtPreSave,
    ::testing::Values(
        PreSaveCase{"clean", 101010, nullptr, {}, {}, 1},
        PreSaveCase{"both texts empty", 101010,
                    [](Form& f) {
                        // Both boxes are emptied but only the first message is expected, which
                        // shows that the check ends at its first refusal.
                        f.Text1(0).clear();
                        f.Text1(1).clear();
                    },
                    {}, {QStringLiteral("Не введён ОГРН!")}, 0},
        PreSaveCase{"name empty", 101019, [](Form& f) { f.Text1(1).clear(); }, {},
                    {QStringLiteral("Не введёно наименование!")}, 0},
        PreSaveCase{"bankruptcy without its manager", 101010, [](Form& f) { f.Text1(2).clear(); }, {}, {kNoManager},
                    0},
        // A court's liquidation decision does not need a manager.
        PreSaveCase{"court decision without a manager", 102010, [](Form& f) { f.Text1(2).clear(); }, {}, {}, 1},
        PreSaveCase{"count mismatch not wanted", 101019, [](Form& f) { f.Text1(4).setText(QStringLiteral("3")); },
                    {seams::vbNo}, {kMismatch}, 0},
        PreSaveCase{"no applicant", 101019, nullptr, {}, {QStringLiteral("Не введены сведения о заявителе!")}, 0},
        PreSaveCase{"no documents", 701001, [](Form& f) { f.Text1(4).clear(); }, {},
                    {QStringLiteral("Сведения об представленных документах не введены!")}, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

// The input check runs on the empty form first, to leave a red label and a filled error list. The
// form is then made valid and saved; both must remain, although the fields are now correct.
TEST_F(CourtLiquidationFormTest, ThePreSaveCheckLeavesTheInputChecksListAndColoursAlone) {
    const long id = documentReadyToSave(101019);
    open([&](Form& f) {
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_EQ(f.Label1(0).ForeColor(), vb::kRed);
        fillClean(f);
        // No error window: the errors of the input check are not shown again.
        f.SaveMenu(0).click();
        EXPECT_EQ(f.Label1(0).ForeColor(), vb::kRed);
        EXPECT_FALSE(GetErrors().isEmpty());
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
}

TEST_F(CourtLiquidationFormTest, ARolledBackSaveLeavesNoErrFalseAndLogsTheStep) {
    const long id = documentReadyToSave(101019);
    // The trigger makes SQLite abort any update of VxodPril, so the save fails at the step named
    // in the log, and no record may remain.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON VxodPril BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open([&](Form& f) {
        fillClean(f);
        f.SaveMenu(0).click();
    });
    EXPECT_FALSE(ui.shown(kSaved));
    EXPECT_EQ(noErr(id), 0);
    EXPECT_EQ(gsob("COUNT(*)", id).toInt(), 0);
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[vx_LikvSud.WriteToBase]: SavePrilCounts")));
}

// ---- a document that cannot be edited ----

TEST_F(CourtLiquidationFormTest, ADocumentNotInWorkOpensReadOnly) {
    newDocument(101010, 100202);
    bool opened = false;
    // The replacement target only notes the call, so the click below can prove that the
    // applicant's sheet still opens from a read-only form.
    SetEntryTarget(EntryTarget::Pril4, [&](EntryCall&) { opened = true; });
    open([&](Form& f) {
        for (int b : {0, 1, 2, 4}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // A full number would enable the search on an editable form; here the button must stay
        // disabled.
        f.Text1(0).setText(kOgrn);
        EXPECT_FALSE(f.Command(Form::kSearchByOgrn).Enabled());
        f.Command1(Form::kApplicant).click();
        EXPECT_TRUE(opened);
    });
}

// ---- the search and the buttons ----

TEST_F(CourtLiquidationFormTest, SearchCopiesTheFullNameAlone) {
    newDocument(101010);
    std::vector<LookupCall> calls;
    // The number found ends in 4 while the typed one ends in 5, so box 0 would show it if the
    // search copied more than the name.
    SetLookupTarget(LookupTarget::SearchUL, FindEntity({QStringLiteral("1027700132194"), QStringLiteral("7707083893"),
                                                        QString(), kName, QStringLiteral("12300"), QString()},
                                                       &calls));
    open([&](Form& f) {
        // The letter is dropped, leaving twelve digits and a disabled search; the thirteenth digit
        // enables it.
        f.Text1(0).typeText(QStringLiteral("102770013219a"));
        EXPECT_EQ(f.Text1(0).Text(), QStringLiteral("102770013219"));
        EXPECT_FALSE(f.Command(Form::kSearchByOgrn).Enabled());
        f.Text1(0).typeText(QStringLiteral("5"));
        EXPECT_TRUE(f.Command(Form::kSearchByOgrn).Enabled());
        f.Command(Form::kSearchByOgrn).click();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].ogrn, kOgrn);
        // The only place without a star is the fourth, and the name is also the fourth value given
        // to FindEntity.
        EXPECT_EQ(calls[0].positions, QStringLiteral("*|*|*|1|*|*|*"));
        EXPECT_EQ(calls[0].silent, 0);
        EXPECT_EQ(f.Text1(0).Text(), kOgrn);
        EXPECT_EQ(f.Text1(1).Text(), kName);
    });
    EXPECT_EQ(CurrentDocument().Ogrn, QString());
}

class CourtEntry : public EntryButtonTest<Form> {};

// The rows below include both sides of the limit: 32767 is handed on as it is, 40000 is refused
// with a message, and an empty declared box is handed on as 0.
TEST_P(CourtEntry, EachButtonHandsItsSheetItsRow) { clickAndExpect(&InputForm::Command1); }

using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, CourtEntry,
    ::testing::Values(EntryButtonRow{"managers_too_many", 101010, Form::kManagers, T::Pril4, 2, "40000", kRefused, 3,
                                     0, false, false, "Количество управляющих"},
                      EntryButtonRow{"managers", 101010, Form::kManagers, T::Pril4, 2, "32767", 32767, 3, 0},
                      EntryButtonRow{"documents_none_declared", 101010, Form::kDocuments, T::PrilDoc, 4, "", 0, 5, 0},
                      EntryButtonRow{"documents_too_many", 101010, Form::kDocuments, T::PrilDoc, 4, "40000", kRefused,
                                     5, 0, false, false, "Количество документов"},
                      EntryButtonRow{"applicant", 101010, Form::kApplicant, T::Pril4, -1, "", 1, -1, 2}),
    EntryButtonName);

}  // namespace
