// The joined-entity cessation and liquidation commission form driven as a user would:
// the rows of each kind with the commission's rows exchanged, a save and a reopening,
// the pre-save checks in the error list, a failed save, the read-only state, the
// searches and the entry buttons.
#include <gtest/gtest.h>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "formkit/CheckRun.h"
#include "forms/CessationForm.h"

using namespace tolva;
using namespace formtest;

namespace {

using Form = CessationForm;
// The thirteenth digit is a check digit: 102770013219 divided by 11 leaves 5. The search test also
// cuts the value into 12 digits and 1, so a replacement has to keep both the length and the check
// digit.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kInn = QStringLiteral("7707083893");
const QString kKpp = QStringLiteral("773601001");
const QString kName = QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО \"ЛУЧ\"");

class CessationFormTest : public FormTest<Form> {
protected:
    // The applicant, the entity joined to and one document entered.
    long documentReadyToSave(long kind) {
        const long id = newDocument(kind);
        enterCounted(id, 100061);
        enterCounted(id, 100069);
        // This one counted document is what the 1 declared by fillClean is compared with. The
        // mismatch cases declare 2 against it, and the expected box quotes both numbers.
        enterCounted(id, 100055);
        return id;
    }
    // The OGRN, INN and KPP boxes stay empty: the clean case below is still saved with noErr 1, so
    // the pre-save check does not ask for them. Static, because it touches the form alone and no
    // fixture state.
    static void fillClean(Form& f) {
        choose(f.Combo1(0), 12267);
        f.Text1(4).setText(kName);
        f.DTPicker1(0).setValue(QDate(2003, 5, 14));
        f.Text1(9).setText(QStringLiteral("1"));
    }
};

// ---- the layout of each kind ----

struct LayoutCase {
    long kind;
    std::vector<int> rowsInOrder;  // the caption labels of the entry rows shown, top to bottom
    std::set<int> hiddenRows;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the kind in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.kind; }

class CessationLayout : public CessationFormTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CessationLayout, RowsOfTheKindInTheirOrder) {
    const LayoutCase c = GetParam();
    newDocument(c.kind);
    open([&](Form& f) {
        for (int l : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
            EXPECT_EQ(f.Label1(l).Visible(), !c.hiddenRows.count(l)) << "row label " << l;
        for (size_t i = 1; i < c.rowsInOrder.size(); ++i)
            EXPECT_LT(f.Label1(c.rowsInOrder[i - 1]).Top(), f.Label1(c.rowsInOrder[i]).Top()) << i;
        // The count boxes stand on the documents row.
        const int documents = f.Command(Form::kDocuments).Top();
        EXPECT_EQ(f.Label1(11).Top(), documents);
        for (int b : {9, 10}) EXPECT_EQ(f.Text1(b).Top(), documents);
        for (int l : {12, 13}) EXPECT_EQ(f.Label1(l).Top(), documents);
        ExpectTidyLayout(f);
    });
}

// Between rows 9 and 11 kind 100011 has row 14, the other two kinds row 10; labels 8 and 15 are
// hidden for all three. The kind number also becomes the test's name, so a kind can be listed
// once.
INSTANTIATE_TEST_SUITE_P(EachKind, CessationLayout,
                         ::testing::Values(LayoutCase{100011, {9, 14, 11}, {8, 10, 15}},
                                           LayoutCase{100012, {9, 10, 11}, {8, 14, 15}},
                                           LayoutCase{100027, {9, 10, 11}, {8, 14, 15}}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

// ---- saving and reopening ----

TEST_F(CessationFormTest, EveryMappedBoxIsSavedAndComesBack) {
    const long id = documentReadyToSave(100011);
    enterCounted(id, 100048);
    open([&](Form& f) {
        fillClean(f);
        // The number typed here is stored as IdRegOrg. At the reopening Text1(0) and Text1(2) must
        // show a name and a code that the test did not type, so the form finds both from this 1.
        f.Text1(1).setText(QStringLiteral("1"));
        f.Text1(5).setText(kOgrn);
        f.Text1(7).setText(kInn);
        f.Text1(8).setText(kKpp);
        EXPECT_EQ(f.Text1(4).MaxLength(), 1020);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(katalogName(id), kName);
    EXPECT_EQ(gsob("IdRegOrg", id).toInt(), 1);
    EXPECT_EQ(gsob("IdOpf", id).toInt(), 12267);
    EXPECT_EQ(gsob("NameP", id).toString(), kName);
    EXPECT_EQ(gsob("OsnRegNum", id).toString(), kOgrn);
    EXPECT_EQ(gsob("DtReg", id).toString(), QStringLiteral("2003-05-14"));
    EXPECT_EQ(gsob("INN", id).toString(), kInn);
    EXPECT_EQ(gsob("KPP", id).toString(), kKpp);
    // num2 holds the declared number, from Text1(9). The number of rows entered is shown apart
    // from it, in Text1(10).
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)}).toInt(), 1);

    ASSERT_TRUE(LoadContext(id));
    open([&](Form& f) {
        EXPECT_EQ(f.Text1(0).Text(), QStringLiteral("МИФНС России № 46 по г. Москве"));
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("7746"));
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12267);
        EXPECT_EQ(f.Text1(4).Text(), kName);
        EXPECT_EQ(f.Text1(5).Text(), kOgrn);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 5, 14));
        EXPECT_EQ(f.Text1(7).Text(), kInn);
        EXPECT_EQ(f.Text1(8).Text(), kKpp);
        EXPECT_EQ(f.Text1(9).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(10).Text(), QStringLiteral("1"));
        // The commission head entered earlier shows its mark.
        EXPECT_TRUE(f.Command(Form::kCommissionHead).FontBold());
        EXPECT_TRUE(f.Command(Form::kApplicant).FontBold());
    });
}

// ---- the pre-save check ----

struct PreSaveCase {
    // More than a label: a name containing "joined" makes the test delete the entity's row before
    // the form opens, so renaming a case can change what it tests.
    const char* name;
    long kind;
    std::function<void(Form&)> change;
    std::vector<int> answers;
    std::vector<QString> boxes;  // before "Информация сохранена."
    std::vector<QString> errors;  // the error window's lines; none: no window
    // The flag stored after the save: 1 when nothing was found or the mismatch was accepted with
    // Yes, otherwise 0.
    long noErr;
};
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\n6.  Представлены документы, "
    "заявлено: 2, введено приложений: 1\r\nСохранять данные ?");

class CessationPreSave : public CessationFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

// Runs one save per case. The findings do not stop it: in each case the last box is that of a
// finished save, and the difference shows in noErr, the question boxes and the error window.
TEST_P(CessationPreSave, ErrorsAreListedAndTheSaveGoesOn) {
    const PreSaveCase& c = GetParam();
    const long id = documentReadyToSave(c.kind);
    if (QString::fromUtf8(c.name).contains(QStringLiteral("joined")))
        exec(QStringLiteral("DELETE FROM VxodUL WHERE idReg = ?"), {qlonglong(id)});
    // Queued before the form opens, because the question comes up in the middle of the click on
    // Save and is answered from this queue.
    for (int a : c.answers) ui.answer(a);
    open([&](Form& f) {
        fillClean(f);
        if (c.change) c.change(f);
        if (!c.errors.empty()) expectErrorWindow();
        f.SaveMenu(0).click();
    });
    std::vector<QString> expected = c.boxes;
    expected.push_back(kSaved);
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(noErr(id), c.noErr);
    EXPECT_EQ(errorWindowCaption, c.errors.empty() ? QString() : kErrorCaption);
    QString lines;
    for (const QString& e : c.errors) lines += e + QStringLiteral("\r\n");
    if (!c.errors.empty()) {
        EXPECT_EQ(GetErrors(), lines);
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Answering No to the mismatch still ends in the saved box but leaves noErr 0; Yes to the same
// question gives 1. The case with the missing name and the date expects both lines, so the check
// goes on after its first finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, CessationPreSave,
    ::testing::Values(
        PreSaveCase{"clean", 100012, nullptr, {}, {}, {}, 1},
        // The head of the commission is not asked for.
        PreSaveCase{"commission without its head", 100011, nullptr, {}, {}, {}, 1},
        PreSaveCase{"name missing and date today", 100021,
                    [](Form& f) {
                        f.Text1(4).clear();
                        // The expected line calls this same day today's date, so the case holds
                        // only while the tests run with a clock standing at 21.12.2026.
                        f.DTPicker1(0).setValue(QDate(2026, 12, 21));
                    },
                    {}, {}, {QStringLiteral("1.2.  Полное наименование c ОПФ"),
                     QStringLiteral("1.4.  Дата регистрации: введенная дата 21.12.2026 равна сегодняшней дате "
                                    "21.12.2026")},
                    0},
        PreSaveCase{"joined entity not entered", 100027, nullptr, {}, {},
                    {QStringLiteral("4. Сведения о юридическом лице, к которому осуществляется присоединение ")}, 0},
        PreSaveCase{"count mismatch not wanted", 100012, [](Form& f) { f.Text1(9).setText(QStringLiteral("2")); },
                    {seams::vbNo}, {kMismatch}, {}, 0},
        PreSaveCase{"count mismatch saved anyway", 100012, [](Form& f) { f.Text1(9).setText(QStringLiteral("2")); },
                    {seams::vbYes}, {kMismatch}, {}, 1}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CessationFormTest, ARolledBackSaveLeavesNoErrFalseAndLogsTheStep) {
    const long id = documentReadyToSave(100012);
    // SQLite raises the error at the first insert into GSob, in the middle of the save, so the
    // failure path is reached with boxes that are all filled correctly.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON GSob BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open([&](Form& f) {
        fillClean(f);
        f.SaveMenu(0).click();
    });
    EXPECT_FALSE(ui.shown(kSaved));
    EXPECT_EQ(noErr(id), 0);
    EXPECT_EQ(katalogName(id), QStringLiteral("прежнее"));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[vx_P16003.WriteToBase]: WriteToTable")));
}

// ---- a document that cannot be edited ----

TEST_F(CessationFormTest, ADocumentNotInWorkOpensReadOnly) {
    newDocument(100012, 100202);
    int opened = 0;
    SetEntryTarget(EntryTarget::Pril1, [&](EntryCall&) { ++opened; });
    open([&](Form& f) {
        for (int b : {4, 5, 7, 8, 9}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.DTPicker1(0).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // Goes through the indices of the whole Command1 array, so a button added to it is checked
        // too. The Command array is separate: its kJoinedTo button still opens a sheet further
        // down.
        for (int b : f.Command1.indices()) EXPECT_FALSE(f.Command1(b).Enabled()) << b;
        // The search buttons stay as they are while the OGRN box is disabled.
        f.Text1(5).setText(kOgrn);
        EXPECT_FALSE(f.Command1(Form::kSearchByOgrn).Enabled());
        // The full-name caption does nothing.
        choose(f.Combo1(0), 12267);
        emit f.Label1(4).Click();
        EXPECT_EQ(f.Text1(4).Text(), QString());
        f.Command(Form::kJoinedTo).click();
        EXPECT_EQ(opened, 1);
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_EQ(errorWindowCaption, kErrorCaption);
    });
}

// ---- the input check ----

TEST_F(CessationFormTest, InputCheckOfACompleteEntryAndAnEmptyDocumentsCount) {
    // No applicant, entity or document row is entered, and yet no error is found: the input check
    // looks at the boxes, while missing sections are left to the pre-save check.
    newDocument(100012);
    open([&](Form& f) {
        fillClean(f);
        f.Text1(5).setText(kOgrn);
        f.Text1(7).setText(kInn);
        f.Text1(8).setText(kKpp);
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
        f.Text1(9).clear();
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
        EXPECT_EQ(f.Label1(11).ForeColor(), vb::kGreen);
    });
}

// ---- the searches ----

TEST_F(CessationFormTest, SearchesFollowTheirBoxesAndCopyTheEntity) {
    newDocument(100012);
    std::vector<LookupCall> calls;
    // The fake's values stand in the order of the positions string checked below: OGRN for box 5,
    // INN for 7, KPP for 8, name for 4, legal form for 3, date for 6.
    SetLookupTarget(LookupTarget::SearchUL,
                    FindEntity({kOgrn, kInn, kKpp, kName, QStringLiteral("12267"), QStringLiteral("14.05.2003")}, &calls));
    open([&](Form& f) {
        f.Text1(5).typeText(kOgrn.left(12));
        EXPECT_FALSE(f.Command1(Form::kSearchByOgrn).Enabled());
        EXPECT_EQ(f.Text1(5).ForeColor(), vb::kRed);
        f.Text1(5).typeText(kOgrn.right(1));
        EXPECT_TRUE(f.Command1(Form::kSearchByOgrn).Enabled());
        EXPECT_NE(f.Text1(5).ForeColor(), vb::kRed);
        f.Text1(7).setText(kInn);
        // Eight of nine digits turn the KPP red but do not block the search by INN, which hands
        // the unfinished KPP over as it is.
        f.Text1(8).typeText(kKpp.left(8));
        EXPECT_EQ(f.Text1(8).ForeColor(), vb::kRed);
        EXPECT_TRUE(f.Command1(Form::kSearchByInn).Enabled());
        f.Command1(Form::kSearchByInn).click();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].inn, kInn);
        EXPECT_EQ(calls[0].kpp, kKpp.left(8));
        EXPECT_EQ(calls[0].positions, QStringLiteral("5|7|8|4|3|6|*"));
        EXPECT_EQ(calls[0].silent, 0);
        EXPECT_EQ(f.Text1(4).Text(), kName);
        EXPECT_EQ(f.Text1(8).Text(), kKpp);
        // The search fills box 3 with the code 12267 and box 6 with the date, both as text; the
        // list and the date picker have to follow those boxes.
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12267);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 5, 14));
    });
    // By OGRN the search is not silent: it says itself that nothing was found, and no
    // search of a common base is offered.
    SetLookupTarget(LookupTarget::SearchUL, [&](LookupCall& call) {
        calls.push_back(call);
        return false;
    });
    open([&](Form& f) {
        f.Text1(5).setText(kOgrn);
        f.Command1(Form::kSearchByOgrn).click();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].ogrn, kOgrn);
        EXPECT_EQ(calls[1].silent, 0);
        EXPECT_TRUE(ui.messages.empty());
    });
}

// ---- the entry buttons ----

// The applicant, the entity joined to, the documents and the head of the commission.
class CessationEntry : public EntryButtonTest<Form> {};

// The documents row of the table names no declared box but expects a maximum of 4: that number
// comes from the text typed here into Text1(9). It is typed for the other three buttons too, whose
// maximum stays 1.
TEST_P(CessationEntry, EachButtonHandsItsSheetItsRow) {
    // The documents' declared number, typed with a letter the box drops.
    clickAndExpect(&InputForm::Command, [](Form& f) { f.Text1(9).typeText(QStringLiteral("4x")); });
}

using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, CessationEntry,
    ::testing::Values(EntryButtonRow{"applicant", 100012, Form::kApplicant, T::Pril4, -1, "", 1, -1, 2},
                      EntryButtonRow{"joined_to", 100012, Form::kJoinedTo, T::Pril1, -1, "", 1, -1, 3, true},
                      EntryButtonRow{"documents", 100012, Form::kDocuments, T::PrilDoc, -1, "", 4, 10, 0},
                      EntryButtonRow{"commission_head", 100011, Form::kCommissionHead, T::Pril4, -1, "", 1, -1, 0}),
    EntryButtonName);

}  // namespace
