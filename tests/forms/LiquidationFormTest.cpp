// The liquidation form driven as a user would: its layout and way of liquidation for
// each kind, a save and a reopening, the pre-save checks with their messages and
// what the catalogue row keeps, a failed save, the read-only state, the searches and
// the entry buttons.
#include <gtest/gtest.h>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "formkit/CheckRun.h"
#include "formkit/SheetBookkeeping.h"
#include "forms/LiquidationForm.h"

using namespace tolva;
using namespace formtest;

namespace {

using Form = LiquidationForm;
// This number and the INN below carry correct check digits, which the input check needs to report
// no errors. For the OGRN, 102770013219 leaves 5 when divided by 11, the last digit.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kInn = QStringLiteral("7707083893");
const QString kKpp = QStringLiteral("773601001");
const QString kName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\"");

// FormTest supplies open() for this form, so the tests call it without naming the form type. Each
// test starts with a fresh fixture, and so with its own program folder and scripted user.
class LiquidationFormTest : public FormTest<Form> {
protected:
    // The applicant and one document entered, as the sheets leave them.
    long documentReadyToSave(long kind) {
        // Besides the appendix rows, each kind gets a VxodPril row with its entered count of 1.
        // fillClean declares one document to match; a case that declares 2 provokes the box about
        // differing counts.
        const long id = newDocument(kind);
        enterCounted(id, 100061);
        enterCounted(id, 100055);
        return id;
    }
    // A filling that passes every pre-save check of a document ready to save.
    static void fillClean(Form& f) {
        // The legal form comes first, as the full name box depends on it: without one the name is
        // disabled. choose() fails the test if the reference data lack the code.
        choose(f.Combo1(0), 12300);
        f.Text1(4).setText(kName);
        // Boxes 1 and 8 hold the keys of the two registering authorities; 0 there counts as none
        // chosen. The boxes with their names stay empty here, which the pre-save checks do not
        // mind but the input check does.
        f.Text1(1).setText(QStringLiteral("1"));
        f.Text1(8).setText(QStringLiteral("1"));
        f.DTPicker1(0).setValue(QDate(2003, 5, 14));
        f.Text1(13).setText(QStringLiteral("1"));
    }
};

// ---- the layout of each kind ----

struct LayoutCase {
    // One case for each layout rule. A kind belongs here when its removed rows or its way of
    // liquidation differ from those already listed.
    long kind;
    std::set<int> hiddenRows;  // the caption labels of the removed rows
    int fixedOption;           // the option selected, the other disabled; -1 no options
    // The caption expected on the first option, in UTF-8. It is not looked at when fixedOption is
    // -1.
    const char* firstOption;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.kind; }

// The labels that stand for rows. Each is checked both ways, visible unless listed as hidden, so a
// row removed by mistake fails as surely as one left standing.
const int kRowLabels[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};
// The first option's wording depends on the sort of entity, while the second reads the same for
// all. Kinds 100018 and 100019 share this text and differ in which option is fixed.
const char* kCompanies =
    "По решению учредителей (участников) или органа юридического лица, уполномоченного на то учредительными "
    "документами";
const char* kAssociations =
    "По решению съезда (конференции или органа юридического лица, уполномоченного на это уставом объединения)";
const char* kReligious =
    "По решению учредителей (органа юридического лица, уполномоченного на то уставом религиозной организации)";

// Gives the layout cases the liquidation fixture, so the test body can use open() and
// newDocument() along with GetParam().
class LiquidationLayout : public LiquidationFormTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LiquidationLayout, RowsAndWayOfLiquidationOfTheKind) {
    const LayoutCase c = GetParam();
    newDocument(c.kind);
    open([&](Form& f) {
        // A copy of the case's set, to which the labels common to all cases are added. Kind
        // 100013, for example, ends up with 5, 8, 10, 11, 12 and 13 hidden.
        std::set<int> hidden = c.hiddenRows;
        // The federal-law row is removed for every kind.
        hidden.insert({11, 12, 13});
        for (int l : kRowLabels) EXPECT_EQ(f.Label1(l).Visible(), !hidden.count(l)) << "row label " << l;
        // The box of the declared officials has to go together with its label 17; a box left alone
        // would still be checked and saved.
        EXPECT_EQ(f.Text1(15).Visible(), !hidden.count(17));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(f.Option1(i).Visible(), c.fixedOption >= 0);
            if (c.fixedOption < 0) continue;
            // The kind decides the way of liquidation and the user cannot change it. For 100019
            // option 1, the court's decision, is selected and enabled, while option 0 is visible
            // but cleared and disabled.
            EXPECT_EQ(f.Option1(i).Value(), i == c.fixedOption);
            EXPECT_EQ(f.Option1(i).Enabled(), i == c.fixedOption);
        }
        if (c.fixedOption >= 0) {
            EXPECT_EQ(f.Option1(0).Caption(), QString::fromUtf8(c.firstOption));
            EXPECT_EQ(f.Option1(1).Caption(), QStringLiteral("По решению суда"));
        }
        ExpectTidyLayout(f);
    });
}

// The hidden labels matter to the pre-save cases too: 200010 loses the authority's row (0), 100013
// that of the first record's authority (8) and 100018 that of the officials (17), and what is
// hidden must not be asked for there. The kind's number serves as the test's name, so a kind may
// appear once only.
INSTANTIATE_TEST_SUITE_P(EachRule, LiquidationLayout,
                         ::testing::Values(LayoutCase{100010, {10}, -1, ""}, LayoutCase{100026, {10}, -1, ""},
                                           LayoutCase{100013, {10, 8, 5}, -1, ""},
                                           LayoutCase{100018, {8, 5, 17}, 0, kCompanies},
                                           LayoutCase{100019, {8, 5, 17}, 1, kCompanies},
                                           LayoutCase{200010, {0, 10}, -1, ""},
                                           LayoutCase{200018, {0, 17}, 0, kAssociations},
                                           LayoutCase{210019, {0, 17}, 1, kReligious}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

// ---- saving and reopening ----

TEST_F(LiquidationFormTest, EveryMappedBoxIsSavedAndComesBack) {
    const long id = documentReadyToSave(100010);
    enterCounted(id, 100048, 2);
    // Exactly as long as the box allows, 1020 = 4 × 255, so a column that is left out or cut short
    // is bound to show.
    const QString longName = QString(1020, QChar(0x0416));  // spread over the four name columns
    open([&](Form& f) {
        fillClean(f);
        f.Text1(4).setText(longName);
        // The second authority differs from the first on purpose: IdRegOrg must become 1 and
        // IdRegOrg1 must become 2, which catches two swapped columns.
        f.Text1(8).setText(QStringLiteral("2"));
        f.Text1(5).setText(kOgrn);
        f.Text1(9).setText(kInn);
        f.Text1(10).setText(kKpp);
        f.Text1(15).setText(QStringLiteral("2"));
        EXPECT_EQ(f.Text1(4).MaxLength(), 1020);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(gsob("IdSostReg", id).toInt(), 100201);
    EXPECT_EQ(gsob("IdRegOrg", id).toInt(), 1);
    EXPECT_EQ(gsob("IdRegOrg1", id).toInt(), 2);
    EXPECT_EQ(gsob("IdOpf", id).toInt(), 12300);
    // In SQL a NULL in any of the four columns makes the whole concatenation NULL, so this also
    // requires that each of them was written.
    EXPECT_EQ(gsob("NameP || NameP1 || NameP2 || NameP3", id).toString(), longName);
    EXPECT_EQ(gsob("DtReg", id).toString(), QStringLiteral("2003-05-14"));
    // num2 is the declared number from box 15. The entered count in num1 was put there by
    // enterCounted before the form was opened.
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100048"), {qlonglong(id)}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VxodForm WHERE idReg = ? AND Num = 4"), {qlonglong(id)}).toInt(), 1);

    ASSERT_TRUE(LoadContext(id));
    open([&](Form& f) {
        EXPECT_EQ(f.Text1(4).Text(), longName);
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_EQ(f.Text1(1).Text(), QStringLiteral("1"));
        // Boxes 0, 2 and 7 were never filled before the save. Their texts must therefore be looked
        // up again from the stored keys, 1 and 2.
        EXPECT_EQ(f.Text1(0).Text(), QStringLiteral("МИФНС России № 46 по г. Москве"));
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("7746"));
        EXPECT_EQ(f.Text1(8).Text(), QStringLiteral("2"));
        EXPECT_EQ(f.Text1(7).Text(), QStringLiteral("Московская регистрационная палата"));
        EXPECT_EQ(f.Text1(5).Text(), kOgrn);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 5, 14));
        EXPECT_EQ(f.Text1(9).Text(), kInn);
        EXPECT_EQ(f.Text1(10).Text(), kKpp);
        // Boxes 13 and 15 show the declared numbers, boxes 14 and 16 the entered ones, here 1 and
        // 1 for the documents and 2 and 2 for the officials.
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(14).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(15).Text(), QStringLiteral("2"));
        EXPECT_EQ(f.Text1(16).Text(), QStringLiteral("2"));
        for (int b : {Form::kApplicant, Form::kDocuments, Form::kOfficials})
            EXPECT_EQ(f.Command(b).Caption(), QStringLiteral("--=Введено=--")) << b;
        // The full name follows the editable flag on opening.
        EXPECT_TRUE(f.Text1(4).Enabled());
    });
}

// ---- the pre-save check ----

struct PreSaveCase {
    // Not just a label: the words \"applicant\" and \"documents\" in it change how the test
    // prepares the database.
    const char* name;
    long kind;
    std::function<void(Form&)> change;  // after a clean filling
    // The replies to the questions, in the order they are asked. The test fails if one is left
    // over, so a question that no longer appears is noticed.
    std::vector<int> answers;
    std::vector<QString> boxes;  // the boxes before "Информация сохранена.", in order
    // The value expected in the catalogue row: 1 after a clean entry, a mere warning or a mismatch
    // the user accepts, otherwise 0.
    long noErr;
};
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

// These texts are compared letter for letter with the boxes the form shows, so the form and these
// constants have to be changed together.
const QString kNoAuthority = QStringLiteral("Не выбран регистрирующий орган!");
const QString kNoName = QStringLiteral("ВНИМАНИЕ! Не задано полное наименование!");
const QString kLateDate = QStringLiteral("Дата регистрации больше (равна) сегодняшняшнего дня!");
const QString kNoApplicant = QStringLiteral("Не введены сведения о заявителе");
const QString kNoDocuments = QStringLiteral("Не введены сведения о представленных документах!");
// The numbers belong to one set-up: 2 declared by the case in box 13 against the 1 entered by
// documentReadyToSave.
const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\nКоличество документов, "
    "заявлено: 2, введено приложений: 1\r\nСохранять данные ?");
const QString kBadOfficials =
    QStringLiteral("Неправильно указано количество введёных приложений: \r\nКоличество должностных лиц");

// Joins the fixture with the case type; every case gets its own database, so the rows deleted for
// one case are there again for the next.
class LiquidationPreSave : public LiquidationFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

TEST_P(LiquidationPreSave, MessagesInOrderAndTheSaveGoesOn) {
    const PreSaveCase& c = GetParam();
    const long id = documentReadyToSave(c.kind);
    // The case's name selects the set-up. A new case whose name contains \"applicant\" loses the
    // applicant's rows, one with \"documents\" the entered count of the documents, whether that is
    // meant or not; renaming the two present cases would leave them without their missing data.
    if (QString::fromUtf8(c.name).contains(QStringLiteral("applicant")))
        exec(QStringLiteral("DELETE FROM VxodFl WHERE idReg = ?"), {qlonglong(id)});
    if (QString::fromUtf8(c.name).contains(QStringLiteral("documents")))
        exec(QStringLiteral("DELETE FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)});
    // Queued before the form runs, because the question is asked inside the click on the save
    // item.
    for (int a : c.answers) ui.answer(a);
    open([&](Form& f) {
        fillClean(f);
        // Two cases pass nullptr for the change, and calling an empty std::function would throw.
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
    });
    std::vector<QString> expected = c.boxes;
    // Saved in every case, even when the user answers No to the mismatch or a check stops. What
    // stops is the checking; the data are written all the same and only NoErr tells the
    // difference.
    expected.push_back(kSaved);
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(noErr(id), c.noErr);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(gsob("COUNT(*)", id).toInt(), 1);
}

// The cases are of two sorts. A missing authority or a late date is reported and the checks go on,
// leaving NoErr at 1; a missing name, applicant or document ends them with 0. Two cases combine a
// warning with a stop to fix the order: the authority before the name, the date before the
// applicant.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiquidationPreSave,
    ::testing::Values(
        PreSaveCase{"clean", 100010, nullptr, {}, {}, 1},
        PreSaveCase{"authority missing goes on", 100010, [](Form& f) { f.Text1(1).setText(QStringLiteral("0")); },
                    {}, {kNoAuthority}, 1},
        PreSaveCase{"first record authority missing goes on", 100026,
                    [](Form& f) { f.Text1(8).setText(QStringLiteral("0")); }, {}, {kNoAuthority}, 1},
        // Only the authority rows the kind shows are asked for.
        PreSaveCase{"association without the hidden authority", 200010,
                    [](Form& f) { f.Text1(1).setText(QStringLiteral("0")); }, {}, {}, 1},
        PreSaveCase{"interim balance without the hidden first record authority", 100013,
                    [](Form& f) { f.Text1(8).setText(QStringLiteral("0")); }, {}, {}, 1},
        PreSaveCase{"full name missing stops", 100010,
                    [](Form& f) {
                        f.Text1(4).clear();
                        f.Text1(1).setText(QStringLiteral("0"));
                        // Five documents declared against one entered would raise the mismatch
                        // question, yet none is expected: the missing name has already ended the
                        // checks.
                        f.Text1(13).setText(QStringLiteral("5"));
                    },
                    {}, {kNoAuthority, kNoName}, 0},
        PreSaveCase{"registration date today goes on", 100010,
                    [](Form& f) { f.DTPicker1(0).setValue(QDate(2026, 12, 21)); }, {}, {kLateDate}, 1},
        PreSaveCase{"no applicant stops", 100010, [](Form& f) { f.DTPicker1(0).setValue(QDate(2027, 1, 1)); }, {},
                    {kLateDate, kNoApplicant}, 0},
        PreSaveCase{"no documents stops", 100010, nullptr, {}, {kNoDocuments}, 0},
        PreSaveCase{"count mismatch not wanted", 100010, [](Form& f) { f.Text1(13).setText(QStringLiteral("2")); },
                    {seams::vbNo}, {kMismatch}, 0},
        PreSaveCase{"count mismatch saved anyway", 100010,
                    [](Form& f) { f.Text1(13).setText(QStringLiteral("2")); }, {seams::vbYes}, {kMismatch}, 1},
        PreSaveCase{"a letter among the officials", 100010, [](Form& f) { f.Text1(15).setText(QStringLiteral("1a")); },
                    {}, {kBadOfficials}, 0},
        // The officials' row of the kind is removed: its pair is neither checked nor saved.
        PreSaveCase{"hidden officials", 100018, [](Form& f) { f.Text1(15).setText(QStringLiteral("1a")); }, {}, {},
                    1}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- a save that fails ----

TEST_F(LiquidationFormTest, ARolledBackSaveLeavesNoErrFalseAndLogsTheStep) {
    const long id = documentReadyToSave(100010);
    // Lets the save begin and then refuses its write to VxodForm, so that there is something to
    // roll back. The officials entered and declared below keep the entry free of other complaints.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodForm BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    enterCounted(id, 100048);
    open([&](Form& f) {
        fillClean(f);
        f.Text1(15).setText(QStringLiteral("1"));
        f.SaveMenu(0).click();
        EXPECT_FALSE(ui.shown(kSaved));
        // The form stays open with the entries.
        EXPECT_EQ(f.Text1(4).Text(), kName);
    });
    EXPECT_EQ(noErr(id), 0);
    EXPECT_EQ(katalogName(id), QStringLiteral("прежнее"));
    EXPECT_EQ(gsob("COUNT(*)", id).toInt(), 0);
    // The log names the form's save and the step that failed, which is how such a failure can be
    // traced, as the user gets no box with that tag.
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[P15001.WriteToBase]: CheckButtWrite")));
    // No box with the save tag: the failing step has reported itself.
    for (const QString& t : ui.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("[P15001"))) << t.toStdString();
}

// ---- a document that cannot be edited ----

TEST_F(LiquidationFormTest, ADocumentNotInWorkOpensReadOnly) {
    newDocument(100010, 100202);
    bool opened = false;
    SetEntryTarget(EntryTarget::PrilDoc, [&](EntryCall&) { opened = true; });
    open([&](Form& f) {
        for (int b : {4, 5, 9, 10, 13, 15}) EXPECT_FALSE(f.Text1(b).Enabled()) << b;
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.DTPicker1(0).Enabled());
        // Command1 holds the searches and the authority look-ups, which would change the entry, so
        // all are disabled. The entry buttons are in Command and still work, letting the user view
        // the documents of a closed entry.
        for (int b : f.Command1.indices()) EXPECT_FALSE(f.Command1(b).Enabled()) << b;
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // A disabled box only keeps the user out; the test can still set the declared number
        // before it presses the button.
        f.Text1(13).setText(QStringLiteral("1"));
        f.Command(Form::kDocuments).click();
        EXPECT_TRUE(opened);
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_EQ(errorWindowCaption, kErrorCaption);
    });
}

// No applicant or document has been entered for this one, and still no error is expected: the
// input check looks at the form's own boxes, whereas the sheets are a matter for the pre-save
// check.
TEST_F(LiquidationFormTest, InputCheckOfACompleteEntry) {
    newDocument(100010);
    open([&](Form& f) {
        fillClean(f);
        // The names of the two authorities, which fillClean leaves empty, are part of what the
        // input check wants filled.
        f.Text1(0).setText(QStringLiteral("МИФНС"));
        f.Text1(7).setText(QStringLiteral("МРП"));
        f.Text1(5).setText(kOgrn);
        f.Text1(9).setText(kInn);
        f.Text1(10).setText(kKpp);
        f.Text1(15).setText(QStringLiteral("1"));
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
        // Only the last digit changes, from 5 to 4, so the length is still right and the check
        // digit alone is wrong.
        f.Text1(5).setText(QStringLiteral("1027700132194"));
        // Item 0 stands for no legal form chosen.
        f.Combo1(0).setListIndex(0);
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_TRUE(GetErrors().contains(f.Label1(6).Caption()));
        EXPECT_TRUE(GetErrors().contains(f.Label1(3).Caption()));
        EXPECT_EQ(f.Label1(6).ForeColor(), vb::kRed);
    });
}

// ---- the searches and the legal form ----

TEST_F(LiquidationFormTest, SearchCopiesTheEntityAndTheFullNameFollowsTheLegalForm) {
    newDocument(100010);
    // Both searches below add to this one vector, so the second expects two calls. It is declared
    // ahead of the forms because the look-up keeps a pointer to it.
    std::vector<LookupCall> calls;
    // The legal form \"0\" matches no real choice, which leaves the list on its first item.
    SetLookupTarget(LookupTarget::SearchUL,
                    FindEntity({kOgrn, kInn, kKpp, kName, QStringLiteral("0"), QStringLiteral("14.05.2003")}, &calls));
    open([&](Form& f) {
        auto& byOgrn = f.Command1(Form::kSearchByOgrn);
        auto& byInn = f.Command1(Form::kSearchByInn);
        f.Text1(5).setText(kOgrn.left(12));
        EXPECT_FALSE(byOgrn.Enabled());
        f.Text1(5).setText(kOgrn);
        EXPECT_TRUE(byOgrn.Enabled());
        f.Text1(9).setText(kInn.left(9));
        EXPECT_FALSE(byInn.Enabled());
        f.Text1(9).setText(kInn);
        f.Text1(10).setText(kKpp);
        byInn.click();
        ASSERT_EQ(calls.size(), 1u);
        // Box 5 holds a full OGRN at this moment, but a search by INN must not pass it on.
        EXPECT_EQ(calls[0].ogrn, QString());
        EXPECT_EQ(calls[0].inn, kInn);
        EXPECT_EQ(calls[0].kpp, kKpp);
        // The order is OGRN, INN, KPP, name, legal form, date and one more. The fake fills the
        // first six, so the name lands in box 4 and the date in box 6, from where the form carries
        // it to the date picker. The last position, box 8, stays as it was.
        EXPECT_EQ(calls[0].positions, QStringLiteral("5|9|10|4|3|6|8"));
        EXPECT_EQ(calls[0].silent, 0);
        EXPECT_EQ(f.Text1(4).Text(), kName);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2003, 5, 14));
        // No legal form came with the entity: the full name waits for one...
        EXPECT_EQ(f.Combo1(0).ListIndex(), 0);
        EXPECT_FALSE(f.Text1(4).Enabled());
        // ...and choosing one enables it again.
        choose(f.Combo1(0), 12300);
        EXPECT_TRUE(f.Text1(4).Enabled());
        EXPECT_EQ(f.Text1(3).Text(), QStringLiteral("12300"));
        f.Combo1(0).setListIndex(0);
        EXPECT_FALSE(f.Text1(4).Enabled());
    });
    // A search by OGRN hands over the OGRN alone.
    SetLookupTarget(LookupTarget::SearchUL,
                    FindEntity({kOgrn, kInn, kKpp, kName, QStringLiteral("12300"), QStringLiteral("14.05.2003")}, &calls));
    // Nothing was saved in the first run, so the form opens empty again. This time the entity
    // brings code 12300, which has to select the matching item and so enable the full name.
    open([&](Form& f) {
        f.Text1(5).setText(kOgrn);
        f.Command1(Form::kSearchByOgrn).click();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].ogrn, kOgrn);
        EXPECT_EQ(calls[1].inn, QString());
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_TRUE(f.Text1(4).Enabled());
        EXPECT_EQ(f.Text1(9).Text(), kInn);
    });
}

TEST_F(LiquidationFormTest, TypingAndTheFullNameCaption) {
    newDocument(100010);
    open([&](Form& f) {
        // These boxes take digits only: of \"1a\" the letter is dropped as it is typed. Text set
        // by setText is a different matter, which is why other tests can put a letter into a
        // number box.
        for (int b : {5, 9, 10, 13}) {
            f.Text1(b).typeText(QStringLiteral("1a"));
            EXPECT_EQ(f.Text1(b).Text(), QStringLiteral("1")) << b;
        }
        // The declared number of officials takes any character.
        f.Text1(15).typeText(QStringLiteral("1a"));
        EXPECT_EQ(f.Text1(15).Text(), QStringLiteral("1a"));
        choose(f.Combo1(0), 12300);
        f.Text1(4).clear();
        f.Text1(4).typeText(QStringLiteral("\"РОМАШКА'"));
        // A typed apostrophe turns into a backtick while the double quote stays.
        EXPECT_EQ(f.Text1(4).Text(), QStringLiteral("\"РОМАШКА`"));
        // A click on the caption puts the text of the chosen legal form and a space in front of
        // the name already there.
        emit f.Label1(4).Click();
        EXPECT_EQ(f.Text1(4).Text(), f.Combo1(0).Text() + QStringLiteral(" \"РОМАШКА`"));
    });
}

// ---- the entry and look-up buttons ----

class LiquidationEntry : public EntryButtonTest<Form> {};

// The button numbers of the rows below index the Command array. In the documents row, 3 declared
// in box 13 must reach the sheet as MaxPr 3, with box 14 for the count. For the officials \"2a\"
// is handed on as 2, although the pre-save check rejects a number with a letter; 40000 is refused
// and names the field.
TEST_P(LiquidationEntry, EachButtonHandsItsSheetItsRow) { clickAndExpect(&InputForm::Command); }

using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, LiquidationEntry,
    ::testing::Values(EntryButtonRow{"applicant", 100010, Form::kApplicant, T::Pril4, -1, "", -1, -1, 2},
                      EntryButtonRow{"documents", 100010, Form::kDocuments, T::PrilDoc, 13, "3", 3, 14, 0},
                      EntryButtonRow{"documents_too_many", 100010, Form::kDocuments, T::PrilDoc, 13, "40000", kRefused,
                                     14, 0, false, false, "Количество документов"},
                      EntryButtonRow{"officials_too_many", 100010, Form::kOfficials, T::Pril4, 15, "40000", kRefused,
                                     16, 0, false, false, "Количество должностных лиц"},
                      EntryButtonRow{"officials_number_then_a_letter", 100010, Form::kOfficials, T::Pril4, 15, "2a", 2,
                                     16, 0}),
    EntryButtonName);

TEST_F(LiquidationFormTest, AuthorityButtonsHandOverTheirBoxes) {
    newDocument(100010);
    std::vector<QString> positions;
    // Only the positions are recorded and no box is filled, so the test is about what the form
    // asks for and not about what it does with the answer.
    SetLookupTarget(LookupTarget::RegOrg, [&](LookupCall& call) {
        positions.push_back(call.positions);
        return true;
    });
    open([&](Form& f) {
        f.Command1(Form::kRegOrg).click();
        f.Command1(Form::kFirstRecordRegOrg).click();
    });
    // The first authority has boxes for its name, key and code; the second has none for a code,
    // hence the \"*\". The order is that of the two clicks.
    EXPECT_EQ(positions, (std::vector<QString>{QStringLiteral("0|1|2"), QStringLiteral("7|8|*")}));
}

}  // namespace
