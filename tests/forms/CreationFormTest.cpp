// The creation and reorganisation form driven as a user would: its layout for each
// kind, a save and a reopening, the pre-save checks and what the catalogue row keeps,
// the read-only state, the entry buttons and the acting persons' two buttons.
#include <QApplication>
#include <set>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "forms/CreationForm.h"
#include "lookups/AuthorityPicker.h"
#include "sheets/DocumentsSheet.h"

using namespace tolva;
using namespace formtest;

namespace {

// Base of the creation form's tests. A test makes a document with newDocument, puts rows behind
// its sections straight into the tables, then works the form in a lambda handed to open() and
// reads the database afterwards. The first opening follows newDocument directly; reopening a
// document needs LoadContext(id) first, or the form would not be shown the rows changed since.
class CreationFormTest : public FormTest<CreationForm> {
protected:
    // Rows behind the sections the pre-save check asks for: address, capital,
    // applicant, documents.
    void enterSections(long id) {
        const auto q = static_cast<qlonglong>(id);
        // 100042 is the address and 100061 the applicant, both kept in VxodFl and told apart by
        // VidFl. A test that skips this method gets all four sections listed as missing.
        exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (?, 100042, 1)"), {q});
        exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (?, 100061, 1)"), {q});
        exec(QStringLiteral("INSERT INTO VxodCapit (idReg) VALUES (?)"), {q});
        exec(QStringLiteral("INSERT INTO VxodGDok (idReg, Num) VALUES (?, 1)"), {q});
    }
    // A form that passes every pre-save check (its sections entered beforehand).
    static void fillClean(CreationForm& f) {
        // Filling these boxes is enough for kind 100001 once enterSections has run. Kinds 100003,
        // 100005 and 100006 still report their reorganised entities or earlier registration, which
        // the pre-save cases rely on.
        choose(f.Combo1(0), 12300);
        f.Text1(4).setText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\""));
        choose(f.Combo1(1), 100101);
        choose(f.Combo1(2), 100203);
    }
};

// ---- the layout of each kind ----

struct LayoutCase {
    // Handed to newDocument and also used as the name of the test instance, so each kind may
    // appear in one case only.
    long kind;
    std::set<int> hiddenRows;  // the caption labels of the removed rows
    int selectedOption;        // -1: none chosen, all enabled
};

// The caption label of each row.
const int kRowLabels[] = {10, 11, 12, 17, 18, 35, 19, 21, 22, 23, 25, 27, 29, 30, 32, 33};

// Joins the form fixture with the parameter interface, so that one test body runs once for each
// LayoutCase.
class CreationLayout : public CreationFormTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CreationLayout, RowsOfTheKindOnlyNothingOverlapsAndTheWindowFits) {
    const LayoutCase c = GetParam();
    newDocument(c.kind);
    open([&](CreationForm& f) {
        // Checks both directions: a row missing from hiddenRows must be visible. Kind 100004 hides
        // labels 11 and 29, so the other 14 of the 16 must show.
        for (int l : kRowLabels)
            EXPECT_EQ(f.Label1(l).Visible(), !c.hiddenRows.count(l)) << "row label " << l;
        for (int i = 0; i < 4; ++i) {
            // With -1 a button may be hidden or may be visible without being chosen; both pass.
            if (c.selectedOption < 0) {
                EXPECT_FALSE(f.Option1(i).Visible() && f.Option1(i).Value());
                continue;
            }
            // The kind fixes the choice: for 100004 option 2 is set and enabled, while 0, 1 and 3
            // are clear and disabled, so the user cannot switch to another kind here.
            EXPECT_EQ(f.Option1(i).Value(), i == c.selectedOption);
            EXPECT_EQ(f.Option1(i).Enabled(), i == c.selectedOption);
        }
        // This kind keeps the declared box 15 of the reorganised entities but loses the entered
        // count 16 and the button 6 that belong to it. A check of row labels alone would not
        // notice that.
        if (c.kind == 100006) {
            EXPECT_TRUE(f.Text1(15).Visible());
            EXPECT_FALSE(f.Text1(16).Visible());
            EXPECT_FALSE(f.Command1(6).Visible());
            EXPECT_FALSE(f.Label1(20).Visible());
        }
        ExpectTidyLayout(f);
    });
}

// Kinds 100002 to 100005 take options 0 to 3 in order. Label 11 shows for 100006 alone, label 35
// for 100004 alone and label 29 for 100001 alone.
INSTANTIATE_TEST_SUITE_P(
    EachKind, CreationLayout,
    ::testing::Values(LayoutCase{100001, {11, 18, 35, 19, 22, 23, 25}, -1},
                      LayoutCase{100002, {11, 35, 29}, 0}, LayoutCase{100003, {11, 35, 29}, 1},
                      LayoutCase{100004, {11, 29}, 2}, LayoutCase{100005, {11, 35, 29}, 3},
                      LayoutCase{100006, {17, 18, 35, 21, 22, 23, 25, 29}, -1}),
    [](const auto& info) { return std::to_string(info.param.kind); });

// ---- saving and reopening ----

TEST_F(CreationFormTest, SavedBoxesComeBackWhenTheDocumentIsOpenedAgain) {
    const long id = newDocument(100004);
    enterSections(id);
    // 100046 marks a reorganised entity, so this kind has a row behind that section too and the
    // save can be expected to end with NoErr 1.
    exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num) VALUES (?, 100046, 1)"), {qlonglong(id)});
    // As long as the box takes: spread over the four name columns, nothing cut.
    const QString longName = QString(1020, QChar(0x0416));
    open([&](CreationForm& f) {
        choose(f.Combo1(0), 12300);
        // 1020 characters are four columns of 255, the limit the box itself reports as MaxLength.
        f.Text1(4).setText(longName);
        f.Text1(5).setText(QStringLiteral("ООО \"Р\""));
        f.Text1(6).setText(QStringLiteral("Ромашка"));
        choose(f.Combo1(1), 100101);
        f.Text1(7).setText(QStringLiteral("Ромашка на родном"));
        choose(f.Combo1(2), 100203);
        f.Text1(9).setText(QStringLiteral("Romashka"));
        f.Text1(27).setText(QStringLiteral("3"));
        f.Text1(17).setText(QStringLiteral("0"));
        f.SaveMenu(0).click();
    });
    // Comparing the whole list also proves that no question or warning came before the message of
    // the save.
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    EXPECT_EQ(noErr(id), 1);
    // The state is written to GSob with the rest. A document in 100202 opens read-only, as a later
    // test shows.
    EXPECT_EQ(value(QStringLiteral("SELECT IdSostReg FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 100201);
    EXPECT_EQ(value(QStringLiteral("SELECT KolP FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT idOpf FROM VxodName WHERE idReg = ?"), {qlonglong(id)}).toInt(), 12300);
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this holds only when all
    // four columns were filled, and in the right order.
    EXPECT_EQ(value(QStringLiteral("SELECT NameP || NameP1 || NameP2 || NameP3 FROM VxodName WHERE idReg = ?"),
                    {qlonglong(id)}).toString(), longName);

    // Reloads the document from the database, so that the second form shows what was stored and
    // not what the first one held.
    ASSERT_TRUE(LoadContext(id));
    open([&](CreationForm& f) {
        EXPECT_EQ(f.Text1(4).Text(), longName);
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("ООО \"Р\""));
        EXPECT_EQ(f.Text1(6).Text(), QStringLiteral("Ромашка"));
        EXPECT_EQ(f.Text1(7).Text(), QStringLiteral("Ромашка на родном"));
        EXPECT_EQ(f.Combo1(1).ItemData(f.Combo1(1).ListIndex()), 100101);
        // The box for this name is enabled only while a language is chosen in Combo1(1), so the
        // restored choice must enable it again.
        EXPECT_TRUE(f.Text1(7).Enabled());
        EXPECT_EQ(f.Text1(9).Text(), QStringLiteral("Romashka"));
        EXPECT_EQ(f.Combo1(2).ItemData(f.Combo1(2).ListIndex()), 100203);
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_EQ(f.Text1(27).Text(), QStringLiteral("3"));
        // No authority was picked in this test, so its number stays 0; picking one puts a number
        // above zero here.
        EXPECT_EQ(f.Text1(1).Text(), QStringLiteral("0"));
        // The entered sections come back marked, and with their flags stored.
        EXPECT_TRUE(f.Command1(1).FontBold());
        EXPECT_EQ(f.Command1(1).Caption(), QStringLiteral("--=Введено=--"));
        // Nothing was entered for the founding entities, so their button must stay plain although
        // the save went through.
        EXPECT_FALSE(f.Command1(3).FontBold());
    });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VxodForm WHERE idReg = ? AND Num IN (1, 2)"), {qlonglong(id)}).toInt(), 2);
}

// A name with a surrogate pair (an emoji) where the first name column ends: stored
// whole, the pair in one column, and shown whole when the document is opened again.
TEST_F(CreationFormTest, ANameWithAPairAtAColumnsEdgeComesBackWhole) {
    const QString smile = QString::fromUtf8("😀");
    // The pair takes UTF-16 units 255 and 256, so a cut after 255 units would leave one half in
    // each column. The whole name has 254 + 2 + 10 = 266 units.
    const QString name = QString(254, QChar(u'Ж')) + smile + QString(10, QChar(u'Ж'));
    const long id = newDocument(100001);
    enterSections(id);
    open([&](CreationForm& f) {
        fillClean(f);
        f.Text1(4).setText(name);
        // Rules out the box as the place where the name changes, before the columns are looked at.
        EXPECT_EQ(f.Text1(4).Text(), name);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), std::vector<QString>{kSaved});
    // The first column takes 255 characters, the pair counted as one, which makes 256 UTF-16
    // units; the ten letters left over go to NameP1.
    EXPECT_EQ(docValue(QStringLiteral("NameP"), QStringLiteral("VxodName"), id).toString(),
              QString(254, QChar(u'Ж')) + smile);
    EXPECT_EQ(docValue(QStringLiteral("NameP1"), QStringLiteral("VxodName"), id).toString(), QString(10, QChar(u'Ж')));
    // The catalogue keeps the part of the name that fits the first column, not the whole of it.
    EXPECT_EQ(katalogName(id), QString(254, QChar(u'Ж')) + smile);
    ASSERT_TRUE(LoadContext(id));
    open([&](CreationForm& f) { EXPECT_EQ(f.Text1(4).Text(), name); });
}

TEST_F(CreationFormTest, DeclaredCountsAreStoredAndShownWithTheEnteredOnes) {
    const long id = newDocument(100001);
    enterSections(id);
    exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (?, 100045, 1)"), {qlonglong(id)});
    exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, 100045, 1, 1)"), {qlonglong(id)});
    open([&](CreationForm& f) {
        // Read before anything is typed, so these values come from the stored rows: box 13 is the
        // declared number, box 14 the entered one, and a section without rows shows 0.
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(14).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(12).Text(), QStringLiteral("0"));
        fillClean(f);
        // An empty declared box and a box with 0 are both acceptable here: the check still ends
        // with NoErr 1.
        f.Text1(25).setText(QStringLiteral(""));
        f.Text1(11).setText(QStringLiteral("0"));
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100045"), {qlonglong(id)}).toInt(), 1);
    // The hidden pairs of the kind (reorganised entities, subdivisions) are not stored.
    EXPECT_FALSE(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100046"), {qlonglong(id)}).isValid());
    // isValid() tells a missing value from a stored 0; toInt() would give 0 for both.
    EXPECT_FALSE(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100080"), {qlonglong(id)}).isValid());
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    // Shown when a case fails and turned into the test's name, so it must remain unique after its
    // spaces and commas have become underscores.
    const char* name;
    long kind;
    // Spoils one thing in a form that would otherwise pass; nullptr leaves it as filled.
    std::function<void(CreationForm&)> change;  // after a clean filling
    // Queued before the form opens and used up one by one, so their order must be that of the
    // questions.
    std::vector<int> answers;                   // to the questions, in order
    bool errorWindow;
    // Expected in the catalogue after the save. Agreeing to a count mismatch leaves it 1, while
    // agreeing to save without a legal form still gives 0, because the check goes on and lists the
    // missing form.
    long noErr;
    // Without the final message of the save, which the test appends to every case.
    std::vector<QString> boxes;  // the plain and warning boxes, in order
    // Empty when the case has no line to look for.
    QString inErrors;            // a line of the error window
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the bytes of the struct.
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.kind; }

class PreSave : public CreationFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

TEST_P(PreSave, OutcomeGoesToTheCatalogueAndTheSaveGoesOn) {
    const PreSaveCase& c = GetParam();
    const long id = newDocument(c.kind);
    enterSections(id);
    // The answers must be waiting before the click, since the questions come up while the click is
    // still being handled.
    for (int a : c.answers) ui.answer(a);
    open([&](CreationForm& f) {
        fillClean(f);
        if (c.change) c.change(f);
        // Announced before the click because the error window is shown from inside it, and only
        // for the cases that expect it.
        if (c.errorWindow) expectErrorWindow();
        f.SaveMenu(0).click();
    });
    std::vector<QString> boxes;
    // Questions are recorded along with plain messages, so the mismatch and legal form texts are
    // compared here too.
    for (const auto& m : ui.messages) boxes.push_back(m.text);
    std::vector<QString> expected = c.boxes;
    expected.push_back(kSaved);
    // The order and number of boxes must match exactly, and the message of the save must be the
    // last: the outcome of the check does not stop the save.
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(noErr(id), c.noErr);
    // The caption is filled when the error window appears, so an empty one means that no window
    // was shown.
    EXPECT_EQ(!errorWindowCaption.isEmpty(), c.errorWindow);
    if (c.errorWindow) {
        EXPECT_EQ(errorWindowCaption, QStringLiteral("Не заполнены cледующие разделы:"));
    }
    if (!c.inErrors.isEmpty()) {
        EXPECT_TRUE(GetErrors().contains(c.inErrors)) << GetErrors().toStdString();
    }
    // The save went through whatever the check found.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 1);
    // The name is compared with a fixed text only for the case without a change, since some
    // changes clear the full name.
    EXPECT_EQ(katalogName(id), c.change ? katalogName(id) : QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\""));
}

// Fits the cases that declare 2 natural persons in box 13 while no such row has been entered.
const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\n3.2. Физических лиц, заявлено: "
    "2, введено приложений: 0\r\nСохранять данные ?");
// A declared text such as "12a" cannot be compared with a count. The check ends with this message,
// without a question or an error window, and NoErr becomes 0.
const QString kBadCount =
    QStringLiteral("Неправильно указано количество введёных приложений: \r\n3.2. Физических лиц");
const QString kNoOpf = QStringLiteral("Внимание! Не заполнена ОПФ. Данные не будут выгружены в фонды. Сохранять?");

INSTANTIATE_TEST_SUITE_P(
    Cases, PreSave,
    ::testing::Values(
        PreSaveCase{"clean", 100001, nullptr, {}, false, 1, {}, {}},
        PreSaveCase{"mismatch saved anyway", 100001,
                    [](CreationForm& f) { f.Text1(13).setText(QStringLiteral("2")); }, {seams::vbYes}, false, 1,
                    {kMismatch}, {}},
        PreSaveCase{"mismatch not wanted stops the check", 100001,
                    [](CreationForm& f) {
                        f.Text1(13).setText(QStringLiteral("2"));
                        // The name is cleared as well, to show that No ends the check at once: a
                        // check that went on would report the missing name in the error window,
                        // and none is expected.
                        f.Text1(4).clear();
                    },
                    {seams::vbNo}, false, 0, {kMismatch}, {}},
        PreSaveCase{"a declared count that is no number", 100001,
                    [](CreationForm& f) { f.Text1(13).setText(QStringLiteral("12a")); }, {}, false, 0, {kBadCount}, {}},
        PreSaveCase{"full name missing", 100001, [](CreationForm& f) { f.Text1(4).clear(); }, {}, true, 0, {},
                    QStringLiteral("1.1  Полное наименование c ОПФ")},
        PreSaveCase{"legal form missing, saved anyway", 100002,
                    [](CreationForm& f) { f.Combo1(0).setListIndex(0); }, {seams::vbYes}, true, 0, {kNoOpf},
                    QStringLiteral("1. Организационно-правовая форма")},
        PreSaveCase{"legal form missing, No ends the check", 100002,
                    [](CreationForm& f) { f.Combo1(0).setListIndex(0); }, {seams::vbNo}, false, 0, {kNoOpf}, {}},
        PreSaveCase{"merger of fewer than two", 100003, nullptr, {}, true, 0, {},
                    QStringLiteral("6. Количество реорганизованных юридических лиц : Количесвто реорганизованных юр. "
                                   "лиц должно быть не менее 2-х!")},
        PreSaveCase{"reorganised entities not entered", 100005, nullptr, {}, true, 0, {},
                    QStringLiteral("6. Количество реорганизованных юридических лиц ")},
        PreSaveCase{"earlier registration not entered", 100006, nullptr, {}, true, 0, {},
                    QStringLiteral("3. Способ образования, Сведения о регистрации до 1 июля 2002 года, ИНН")}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "merger of fewer
        // than two" becomes "merger_of_fewer_than_two".
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(CreationFormTest, MissingSectionsAreListedAndALaterCleanSaveSetsNoErr) {
    const long id = newDocument(100001);
    open([&](CreationForm& f) {
        fillClean(f);
        expectErrorWindow();
        f.SaveMenu(0).click();
        // Read while the form is still open, so the catalogue is updated by the save itself and
        // not by closing the form.
        EXPECT_EQ(noErr(id), 0);
        EXPECT_EQ(katalogName(id), f.Text1(4).Text());
        for (const char* row : {"2. Адрес (место нахождения)", "5.  Сведения об уставном капитале",
                                "9. Сведения о заявителе", "10. Количество документов"})
            EXPECT_TRUE(GetErrors().contains(QString::fromUtf8(row))) << row;
        // The check also marks the form: the caption of a missing section turns red.
        EXPECT_EQ(f.Label1(10).ForeColor(), vb::kRed);
    });
    enterSections(id);
    ASSERT_TRUE(LoadContext(id));
    // Nothing is filled in this time. The boxes stored by the first save, with the rows entered
    // since, are enough to bring NoErr from 0 to 1.
    open([&](CreationForm& f) { f.SaveMenu(0).click(); });
    EXPECT_EQ(noErr(id), 1);
}

// ---- a save that fails ----

TEST_F(CreationFormTest, ASaveThatRollsBackLeavesNoErrFalseAndTheStoredDataAsTheyWere) {
    const long id = newDocument(100001);
    // SQLite aborts the statement with an error at the first insert into VxodName, so the save
    // breaks off with the filled form already past its check.
    enterSections(id);
    // The names' table refuses every new row.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodName BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open([&](CreationForm& f) {
        fillClean(f);
        f.SaveMenu(0).click();
    });
    EXPECT_FALSE(ui.shown(kSaved));
    // The check itself was clean, yet the flag must end as 0: a document whose save failed may not
    // count as free of errors.
    EXPECT_EQ(noErr(id), 0);
    EXPECT_EQ(katalogName(id), QStringLiteral("прежнее"));
    // Counting rows in tables other than the refused one shows that the whole save is undone, not
    // just the failing statement.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VxodForm WHERE idReg = ?"), {qlonglong(id)}).toInt(), 0);
}

TEST_F(CreationFormTest, ADeclaredNumberTooLargeIsRefusedWithAMessage) {
    const long id = newDocument(100001);
    enterSections(id);
    // Replaces the documents sheet with a failure, so that opening it at all breaks the test.
    SetEntryTarget(EntryTarget::PrilDoc, [](EntryCall&) { ADD_FAILURE() << "the sheet must not open"; });
    const QString refused =
        QStringLiteral("Указано слишком большое количество (не более 32767): \r\n10. Количество документов");
    open([&](CreationForm& f) {
        fillClean(f);
        // The largest number allowed is 32767; the activities button elsewhere in these tests
        // hands over exactly that as its limit.
        f.Text1(25).setText(QStringLiteral("40000"));
        // The sheet cannot take the number as its limit...
        f.Command1(15).click();
        EXPECT_EQ(ui.texts().back(), refused);
        // ...and the save refuses it before anything is written.
        ui.messages.clear();
        // Cleared so that the next comparison sees the messages of the save alone and not the one
        // from the button.
        f.SaveMenu(0).click();
        EXPECT_EQ(ui.texts(), std::vector<QString>{refused});
    });
    // Unlike a save that rolls back, this refusal comes before the catalogue row is touched, so
    // the flag keeps its earlier 1.
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(katalogName(id), QStringLiteral("прежнее"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 0);
}

TEST_F(CreationFormTest, AFormWhoseLoadFailedRefusesToSaveOverTheStoredData) {
    const long id = newDocument(100001);
    exec(QStringLiteral("INSERT INTO VxodName (idReg, NameP) VALUES (?, 'сохранённое')"), {qlonglong(id)});
    // Loading the names now fails because a column is gone, while NameP stays readable for the
    // comparison at the end.
    exec(QStringLiteral("ALTER TABLE VxodName RENAME COLUMN NameF TO NameX"));
    open([&](CreationForm& f) {
        EXPECT_TRUE(f.LoadFailed());
        // Taken after the form has opened, since the failed load may have shown messages of its
        // own.
        const size_t before = ui.messages.size();
        f.Text1(4).setText(QStringLiteral("новое"));
        f.SaveMenu(0).click();
        // Exactly one more message, and a stop here if there is none, before the text of the last
        // one is read.
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("Сохранение отменено")));
    });
    EXPECT_EQ(value(QStringLiteral("SELECT NameP FROM VxodName WHERE idReg = ?"), {qlonglong(id)}).toString(),
              QStringLiteral("сохранённое"));
    EXPECT_EQ(katalogName(id), QStringLiteral("прежнее"));
}

// ---- a document that cannot be edited ----

TEST_F(CreationFormTest, ADocumentNotInWorkOpensReadOnlyButItsSheetsAndTheInputCheckWork) {
    // 100202 is a state outside work; everything else about the document is as in the editable
    // tests.
    const long id = newDocument(100001, 100202);
    bool opened = false;
    SetEntryTarget(EntryTarget::Mesto, [&](EntryCall&) { opened = true; });
    open([&](CreationForm& f) {
        EXPECT_FALSE(f.Text1(4).Enabled());
        EXPECT_FALSE(f.Text1(11).Enabled());
        EXPECT_FALSE(f.Combo1(0).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        // The entry and look-up buttons stay enabled, so the sheets of a closed document can still
        // be viewed.
        EXPECT_TRUE(f.Command1(1).Enabled());
        EXPECT_TRUE(f.Command1(0).Enabled());
        f.Command1(1).click();
        EXPECT_TRUE(opened);
        expectErrorWindow();
        // The form is empty, so the check must find something to report; running it writes
        // nothing, as the count of GSob rows confirms.
        f.CheckMenu->click();
        EXPECT_FALSE(errorWindowCaption.isEmpty());
    });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM GSob WHERE idReg = ?"), {qlonglong(id)}).toInt(), 0);
}

TEST_F(CreationFormTest, InputCheckNeedsTheLanguagesAndEveryVisibleDeclaredBox) {
    newDocument(100001);
    open([&](CreationForm& f) {
        fillClean(f);
        // These are the declared boxes visible for kind 100001. No rows are entered behind them,
        // and the second check still finds no errors, so this check does not compare declared with
        // entered numbers.
        for (int b : {11, 13, 21, 23, 25}) f.Text1(b).setText(QStringLiteral("1"));
        // Index 0 is the entry without a language, which leaves a single fault in the form.
        f.Combo1(2).setListIndex(0);
        expectErrorWindow();
        f.CheckMenu->click();
        // The replacement shortens the indent of the expected line by one space. Comparing the
        // whole text proves that this is the only fault listed.
        EXPECT_EQ(GetErrors(), QStringLiteral("        Указать на каком\r\n").replace(QStringLiteral("        "), QStringLiteral("       ")));
        // The name in a language of the peoples follows its language.
        f.Combo1(1).setListIndex(0);
        EXPECT_FALSE(f.Text1(7).Enabled());
        choose(f.Combo1(1), 100101);
        EXPECT_TRUE(f.Text1(7).Enabled());
        choose(f.Combo1(2), 100203);
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
    });
}

// ---- the buttons ----

class EntryArguments : public EntryButtonTest<CreationForm> {};

// Each row clicks one button and compares what its sheet is handed. The declared text becomes the
// limit, "2" giving 2 and an empty box 0, while the applicant has no box (-1) and a fixed limit of
// 1.
TEST_P(EntryArguments, EachButtonHandsItsSheetTheBoxesAndNumbersOfItsRow) { clickAndExpect(&InputForm::Command1); }

// The reorganised entities of any kind but 100003 are one, whatever is declared.
using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, EntryArguments,
    ::testing::Values(EntryButtonRow{"founders_entities", 100001, 3, T::Pril1, 11, "2", 2, 12, 0, true},
                      EntryButtonRow{"founders_persons_none_declared", 100001, 4, T::Pril4, 13, "", 0, 14, 3},
                      EntryButtonRow{"reorganised_100003", 100003, 6, T::Pril1, 15, "3", 3, 16, 1},
                      EntryButtonRow{"reorganised_100002", 100002, 6, T::Pril1, 15, "3", 1, 16, 1},
                      EntryButtonRow{"representative_offices", 100004, 9, T::PrilFil, 19, "1", 1, 20, 1},
                      EntryButtonRow{"activities", 100001, 13, T::PrilOKVED, 23, "32767", 32767, 24, 0},
                      EntryButtonRow{"applicant", 100001, 14, T::Pril4, -1, "", 1, -1, 2},
                      EntryButtonRow{"address", 100001, 1, T::Mesto, -1, "", 0, -1, 1, false, true}),
    EntryButtonName);

// Every button has what it opens: the sheets, dialogs and look-ups are all registered.
TEST_F(CreationFormTest, EveryEntryAndLookupTargetHasItsWindow) {
    RegisterEntryTargets();
    // Walks the enumeration by number, so it relies on the values from Pril1 to SvedDo having no
    // gaps; a target added after SvedDo would not be covered until the bound is moved.
    for (int t = static_cast<int>(EntryTarget::Pril1); t <= static_cast<int>(EntryTarget::SvedDo); ++t)
        EXPECT_TRUE(HasEntryTarget(static_cast<EntryTarget>(t))) << "entry target " << t;
    for (LookupTarget t : {LookupTarget::RegOrg, LookupTarget::SearchUL})
        EXPECT_TRUE(HasLookupTarget(t)) << "look-up target " << static_cast<int>(t);
}

// A target taken away (only a test does that) leaves its button without effect.
TEST_F(CreationFormTest, AButtonWhoseTargetIsTakenAwayDoesNothing) {
    newDocument(100001);
    SetEntryTarget(EntryTarget::Capital, nullptr);
    open([&](CreationForm& f) {
        // Counted after opening, so that only what the click causes is measured.
        const size_t boxes = ui.texts().size();
        const int windows = ui.modalCount;
        f.Command1(7).click();
        EXPECT_EQ(ui.texts().size(), boxes);
        EXPECT_EQ(ui.modalCount, windows);
        EXPECT_TRUE(f.Command1(7).Enabled());
        EXPECT_FALSE(f.Command1(7).FontBold());
    });
}

TEST_F(CreationFormTest, TheDocumentsButtonOpensTheDocumentsSheetWithTheDeclaredLimit) {
    const long id = newDocument(100001);
    open([&](CreationForm& f) {
        f.Text1(25).setText(QStringLiteral("1"));
        // Set before the click, because the click does not return until the sheet has closed.
        ui.onModal([&](QDialog* d) {
            // A cast to a reference throws if another window opens, so the script never works the
            // wrong sheet.
            auto& sheet = dynamic_cast<DocumentsSheet&>(*d);
            sheet.Combo1(0).setText(QStringLiteral("Учредительный документ юридического лица (устав)"));
            sheet.Text1(1).setText(QStringLiteral("б/н"));
            sheet.Text1(5).setText(QStringLiteral("12"));
            // Command5 saves the row and Command4 closes the sheet, in that order; the form then
            // takes over the count and the mark.
            sheet.Command5->click();
            sheet.Command4->click();
        });
        f.Command1(15).click();
        EXPECT_EQ(f.Text1(26).Text(), QStringLiteral("1"));
        EXPECT_TRUE(f.Command1(15).FontBold());
        EXPECT_EQ(f.Command1(15).Caption(), QStringLiteral("--=Введено=--"));
    });
    // The form itself was never saved: the sheet writes its rows on its own.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VxodGDok WHERE idReg = ?"), {qlonglong(id)}).toInt(), 1);
    // Declared 0: the sheet refuses to open.
    ASSERT_TRUE(LoadContext(id));
    open([&](CreationForm& f) {
        f.Text1(25).setText(QStringLiteral("0"));
        f.Command1(15).click();
        EXPECT_TRUE(ui.texts().back().startsWith(QStringLiteral("Не указано количество приложений")));
    });
}

TEST_F(CreationFormTest, TheChosenAuthorityIsSavedAndShownAgain) {
    const long id = newDocument(100001);
    enterSections(id);
    // Kept outside the lambdas to carry the choice from the first opening to the second.
    QString name, code;
    open([&](CreationForm& f) {
        fillClean(f);
        ui.onModal([&](QDialog* d) {
            auto& p = dynamic_cast<AuthorityPicker&>(*d);
            // Choosing a region fills the second list, so the order matters; the guard below stops
            // the script if that list is empty.
            p.Combo1->setListIndex(0);
            ASSERT_GT(p.Combo2->ListCount(), 0);
            p.Combo2->setListIndex(0);
            p.Command1->click();
        });
        f.Command1(CreationForm::kRegOrg).click();
        name = f.Text1(0).Text();
        code = f.Text1(2).Text();
        EXPECT_FALSE(name.isEmpty());
        // The number of the authority, which must be a real one and not the 0 of an empty choice.
        EXPECT_GT(f.Text1(1).Text().toLong(), 0);
        f.SaveMenu(0).click();
    });
    ASSERT_TRUE(LoadContext(id));
    open([&](CreationForm& f) {
        EXPECT_EQ(f.Text1(0).Text(), name);
        EXPECT_EQ(f.Text1(2).Text(), code);
    });
}

TEST_F(CreationFormTest, ActingPersonsAreEnteredEitherAsPersonsOrAsACompany) {
    const long id = newDocument(100001);
    int sheets = 0;
    // A sheet that enters one row and marks its button as the sheets do.
    const auto enterOne = [&](EntryCall& call) {
        // Works only on the button and count box it is handed and stores nothing, so the reloaded
        // document further down knows nothing of these clicks.
        ++sheets;
        MarkButton(call.Butt, true, QStringLiteral("Ввести"), QStringLiteral("Введено"));
        SetCountText(call.Txt, 1);
    };
    SetEntryTarget(EntryTarget::Pril4, enterOne);
    SetEntryTarget(EntryTarget::Pril1, enterOne);
    open([&](CreationForm& f) {
        // No to the question: nothing opens.
        ui.answer(seams::vbNo);
        f.Command1(CreationForm::kPersons).click();
        EXPECT_EQ(sheets, 0);
        EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("Вы выбрали: Ввести ФЛ")));
        ui.answer(seams::vbYes);
        f.Command1(CreationForm::kPersons).click();
        EXPECT_EQ(sheets, 1);
        // The two ways of entry exclude each other: once persons are entered the company's button
        // is locked, and both share the count in box 22.
        EXPECT_FALSE(f.Command1(CreationForm::kCompany).Enabled());
        EXPECT_EQ(f.Text1(22).Text(), QStringLiteral("1"));
        // An entered button opens again without a question.
        const size_t boxes = ui.messages.size();
        // No answer is queued here, and the message count below proves that none was asked for.
        f.Command1(CreationForm::kPersons).click();
        EXPECT_EQ(sheets, 2);
        EXPECT_EQ(ui.messages.size(), boxes);
    });
    // A managing company entered alone: its count shows, the persons' button is disabled.
    exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num) VALUES (?, 100078, 1)"), {qlonglong(id)});
    // num1 is 1 and num2 is 0, so box 22 must show the entered company although none was declared.
    exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, 100078, 1, 0)"), {qlonglong(id)});
    ASSERT_TRUE(LoadContext(id));
    open([&](CreationForm& f) {
        EXPECT_EQ(f.Text1(22).Text(), QStringLiteral("1"));
        EXPECT_TRUE(f.Command1(CreationForm::kCompany).FontBold());
        EXPECT_FALSE(f.Command1(CreationForm::kPersons).Enabled());
    });
}

TEST_F(CreationFormTest, TypingAndTheFullNameCaption) {
    newDocument(100001);
    open([&](CreationForm& f) {
        // typeText goes through the box's key handling, which drops the letter here. Box 13 lets
        // it through, which is how "12a" can reach the pre-save check.
        f.Text1(11).typeText(QStringLiteral("12a"));
        EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("12"));
        f.Text1(13).typeText(QStringLiteral("12a"));
        EXPECT_EQ(f.Text1(13).Text(), QStringLiteral("12a"));
        f.Text1(5).typeText(QStringLiteral("O'K"));
        // A typed apostrophe is turned into a backtick.
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("O`K"));
        choose(f.Combo1(0), 12300);
        f.Text1(4).setText(QStringLiteral("\"РОМАШКА\""));
        // A click on the caption puts the text of the chosen legal form and a space before the
        // name already in the box.
        emit f.Label1(3).Click();
        EXPECT_EQ(f.Text1(4).Text(), f.Combo1(0).Text() + QStringLiteral(" \"РОМАШКА\""));
        EXPECT_EQ(f.Text1(4).MaxLength(), 1020);
    });
}

}  // namespace
