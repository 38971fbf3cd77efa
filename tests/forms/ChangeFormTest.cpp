// The change form driven as a user would: its layout for each kind, the change flags
// and what they show, a save and a reopening of every stored box, the pre-save
// checks with their boxes and what the catalogue row keeps, the read-only state, the
// entity search and the officials' two buttons.
#include <QApplication>
#include <set>

#include "EntryButtonHarness.h"
#include "FormFixture.h"
#include "formkit/Editability.h"
#include "forms/ChangeForm.h"

using namespace tolva;
using namespace formtest;

namespace {

const QString kFullName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ВОСХОД\"");
const QString kFill = QStringLiteral("Заполните следующий раздел: \r\n");

class ChangeFormTest : public FormTest<ChangeForm> {
protected:
    // The tests work on one document at a time: its key is bound to the statement's
    // one parameter.
    QVariant value(const QString& sql) { return FormFixture::value(sql, {static_cast<qlonglong>(id)}); }
    // Takes the table and its condition in one string, such as "VxodForm WHERE idReg = ?". The
    // placeholder has to be in it, since value binds the key.
    int count(const QString& tableAndWhere) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + tableAndWhere).toInt();
    }

    // A new document of the kind, opened as the dispatcher opens it.
    void newDocument(long kind, long state = 100201) { id = FormFixture::newDocument(kind, state); }
    // A row of an appendix kind in its table.
    void enter(const char* table, const char* kindColumn, long kind) {
        // Table and column names cannot be bound as parameters, so they are put into the text. The
        // first arg call fills %1 and %2 together, the next two fill the kind and the row number;
        // idReg alone is bound.
        exec(QStringLiteral("INSERT INTO %1 (idReg, %2, Num) VALUES (?, %3, %4)")
                 .arg(QLatin1String(table), QLatin1String(kindColumn))
                 .arg(kind)
                 .arg(++rowNo),
             {static_cast<qlonglong>(id)});
    }
    // The applicant and a document handed in: the two sections always needed.
    void enterRequired() {
        // If either row is missing, the save ends with noErr 0 and a box naming section 5 or 6, as
        // the cases without an applicant or documents show.
        enter("VxodFl", "VidFl", 100061);
        exec(QStringLiteral("INSERT INTO VxodGDok (idReg, Num) VALUES (?, 1)"), {static_cast<qlonglong>(id)});
    }

    // A form that passes every pre-save check (the required sections entered beforehand).
    static void fillClean(ChangeForm& f) {
        choose(f.Combo1(0), 12300);
        f.Text1(4).setText(kFullName);
        f.DTPicker1(0).setValue(QDate(2010, 5, 14));
    }
    long noErr() { return FormFixture::noErr(id); }
    QString katalogName() { return FormFixture::katalogName(id); }

    long id = 0;
    int rowNo = 0;
};

// ---- the layout of each kind ----

struct LayoutCase {
    long kind;
    std::set<int> shownRows;  // the captions of section 3's rows that the kind keeps
    bool reason;              // section 2
    int selected;             // the reason chosen, -1 none
    bool article;             // section 4
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.kind; }

// The captions of section 3's rows with their flags, top to bottom.
const std::map<int, int> kRowFlags = {{11, 1}, {13, 4},  {12, 0},  {16, 5},  {19, 6},  {22, 9},  {23, 2},
                                      {24, 10}, {25, 11}, {28, 12}, {31, 13}, {34, 14}, {37, 15}, {40, 3}};

class ChangeLayout : public ChangeFormTest, public ::testing::WithParamInterface<LayoutCase> {};

// Opens the form once per kind and compares it with the kind's entry in the table: first the fixed
// captions, then section 3, the reason, the article and the order of the last two sections.
TEST_P(ChangeLayout, RowsOfTheKindOnlyNothingOverlapsAndTheWindowFits) {
    const LayoutCase c = GetParam();
    newDocument(c.kind);
    open([&](ChangeForm& f) {
        EXPECT_EQ(f.Caption(), CurrentDocument().Caption);
        EXPECT_EQ(f.FormVersion(), c.kind == 100007 ? 2 : 0);
        EXPECT_EQ(f.SaveMenu(0).Caption(), QStringLiteral("   &Сохранить   "));
        EXPECT_FALSE(f.SaveMenu(1).Visible());
        EXPECT_FALSE(f.Label1(48).Visible());
        EXPECT_FALSE(f.Text1(30).Visible());
        // Walks through all rows of kRowFlags, not just the kept ones, so a row that is missing
        // from shownRows has to be hidden together with its flag.
        for (const auto& [caption, flag] : kRowFlags) {
            const bool kept = c.shownRows.count(caption) > 0;
            EXPECT_EQ(f.Label1(caption).Visible(), kept) << "row " << caption;
            EXPECT_EQ(f.check(flag).Visible(), kept) << "flag " << flag;
            // Every kept row is ticked, so that all its controls show.
            if (kept) emit f.Label1(caption).Click();
        }
        EXPECT_EQ(f.Label1(8).Visible(), c.reason);
        // With a reason given, its option is selected and the other two are disabled; with -1 none
        // is selected and all three stay enabled. Kind 100054 has reason 2, so option 2 is the one
        // left enabled there.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Option1(i).Value(), i == c.selected) << i;
            EXPECT_EQ(f.Option1(i).Enabled(), c.selected < 0 || i == c.selected) << i;
        }
        EXPECT_EQ(f.Combo1(1).Visible(), c.selected == 2);
        EXPECT_EQ(f.Label1(41).Visible(), c.article);
        EXPECT_EQ(f.Text1(26).Visible(), c.article);
        EXPECT_TRUE(f.Label1(44).Visible());
        EXPECT_TRUE(f.Text1(28).Visible());
        // The documents stand above the applicant only for changes of the constituent documents.
        EXPECT_EQ(f.Label1(45).Top() < f.Label1(44).Top(), c.kind == 100007);
        EXPECT_EQ(f.Text1(28).Top(), f.Label1(45).Top());
        EXPECT_EQ(f.Command(15).Top(), f.Label1(45).Top());

        ExpectTidyLayout(f);
    });
}

// Captions 24 and 25 appear in none of the four sets, so they and their flags 10 and 11 must be
// hidden for every kind tested here. Kind 100009, the one with the article, keeps the fewest rows:
// three.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ChangeLayout,
    ::testing::Values(LayoutCase{100007, {11, 12, 16, 19, 23, 28, 31, 34, 37, 40}, false, -1, false},
                      LayoutCase{100008, {11, 13, 16, 19, 22, 37, 40}, true, 0, false},
                      LayoutCase{100009, {31, 34, 40}, false, -1, true},
                      LayoutCase{100054, {11, 13, 12, 16, 19, 22, 23, 31, 34, 37, 40}, true, 2, false}),
    [](const auto& info) { return std::to_string(info.param.kind); });

// ---- the change flags ----

TEST_F(ChangeFormTest, FlagsShowTheirRowsAndTheirCaptionsToggleThem) {
    newDocument(100054);
    open([&](ChangeForm& f) {
        // Flags start unticked, so the row's controls are hidden at first. Flag 7 is no row of its
        // own: it comes and goes with the row of flag 5.
        EXPECT_FALSE(f.Command(4).Visible());
        EXPECT_FALSE(f.check(7).Visible());
        f.check(5).setValue(1);
        for (vb::Control* c : std::initializer_list<vb::Control*>{&f.Command(4), &f.Text1(12), &f.Text1(13),
                                                                  &f.Label1(17), &f.Label1(18), &f.check(7)})
            EXPECT_TRUE(c->Visible()) << c->Name().toStdString() << c->Index();
        // "Отсутствуют": the founders' button and declared box are disabled.
        f.check(7).setValue(1);
        EXPECT_FALSE(f.Command(4).Enabled());
        EXPECT_FALSE(f.Text1(12).Enabled());
        // The background has to change back to the window colour when the box is enabled again; a
        // box left in the menu colour would still look locked.
        EXPECT_EQ(f.Text1(12).BackColor(), vb::kSysMenu);
        f.check(7).setValue(0);
        EXPECT_TRUE(f.Command(4).Enabled());
        EXPECT_TRUE(f.Text1(12).Enabled());
        EXPECT_EQ(f.Text1(12).BackColor(), vb::kSysWindow);
        f.check(5).setValue(0);
        EXPECT_FALSE(f.Command(4).Visible());
        EXPECT_FALSE(f.check(7).Visible());

        // A caption ticks and unticks its flag; a greyed flag becomes clear.
        emit f.Label1(31).Click();
        EXPECT_EQ(f.check(13).Value(), 1);
        EXPECT_TRUE(f.Command(11).Visible());
        EXPECT_TRUE(f.Text1(20).Visible());
        emit f.Label1(31).Click();
        EXPECT_EQ(f.check(13).Value(), 0);
        EXPECT_FALSE(f.Command(11).Visible());
        // 2 is the third, greyed state of a check box. It shows the row's controls just as 1 does,
        // and the click on the caption takes it to 0, not to 1.
        f.check(13).setValue(2);
        EXPECT_TRUE(f.Command(11).Visible());
        emit f.Label1(31).Click();
        EXPECT_EQ(f.check(13).Value(), 0);
        // "2.10. Иное" is only stored.
        const size_t controlsShown = std::count_if(f.allControls().begin(), f.allControls().end(),
                                                   [](vb::Control* c) { return c->Visible(); });
        // Comparing the number of visible controls before and after the click catches anything
        // this flag might open, without naming the controls one by one.
        emit f.Label1(40).Click();
        EXPECT_EQ(f.check(3).Value(), 1);
        EXPECT_EQ(std::count_if(f.allControls().begin(), f.allControls().end(), [](vb::Control* c) { return c->Visible(); }),
                  static_cast<long>(controlsShown));
    });
}

// ---- saving and reopening ----

struct RoundTripCase {
    long kind;
    bool article;  // the article row is stored for the notice only
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.kind; }

class ChangeRoundTrip : public ChangeFormTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Saves twice from one open form, looks at the tables, then reopens the document. If the second
// save added to the rows of the first instead of replacing them, the counts below would be
// doubled.
TEST_P(ChangeRoundTrip, EverySavedBoxComesBackAndTwoSavesKeepOneRowEach) {
    const RoundTripCase c = GetParam();
    newDocument(c.kind);
    enterRequired();
    // Values the form carries through without showing them: the older layout's authority
    // and the register id of the erroneous record.
    exec(QStringLiteral("INSERT INTO GSob (idReg, IdRegOrg1) VALUES (?, 77)"), {qlonglong(id)});
    // Both seeded values must survive the two saves: 77 returns in Text1(31) and in its column,
    // 555 in Text1(32). A save that rewrote the rows without carrying them along would lose them.
    exec(QStringLiteral("INSERT INTO VxodProch (idReg, Num, Num2) VALUES (?, 1, 555)"), {qlonglong(id)});
    // 1020 Cyrillic letters, read back from four name columns. In UTF-8 they take 2040 bytes, so a
    // limit counted in bytes would cut the name.
    const QString longName = QString(1020, QChar(0x0416));
    open([&](ChangeForm& f) {
        fillClean(f);
        f.Text1(4).setText(longName);
        f.Text1(5).setText(QStringLiteral("1027700132195"));
        f.Text1(7).setText(QStringLiteral("7707083893"));
        f.Text1(8).setText(QStringLiteral("773601001"));
        if (f.Combo1(1).Visible()) f.Combo1(1).setText(QStringLiteral("2127700000011"));
        if (c.article) {
            f.Text1(26).setText(QStringLiteral("17"));
            f.Text1(27).setText(QStringLiteral("Федеральный закон от 08.08.2001 № 129-ФЗ"));
        }
        f.check(3).setValue(1);
        f.check(13).setValue(1);
        f.Text1(20).setText(QStringLiteral("2"));
        ui.answer(seams::vbYes);  // two branches declared, none entered: saved anyway
        f.SaveMenu(0).click();
        // The question comes again at the second save, because the declared 2 still meets no
        // entered branch, so each click needs an answer of its own.
        ui.answer(seams::vbYes);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts().back(), kSaved);
    EXPECT_EQ(value(QStringLiteral("SELECT IdSostReg FROM GSob WHERE idReg = ?")).toInt(), 100201);
    // In SQL a NULL in one of the four columns would make the whole concatenation NULL, so this
    // also requires that none of them is left NULL.
    EXPECT_EQ(value(QStringLiteral("SELECT NameP || NameP1 || NameP2 || NameP3 FROM GSob WHERE idReg = ?")).toString(),
              longName);
    EXPECT_EQ(value(QStringLiteral("SELECT Num1 FROM VxodProch WHERE idReg = ? AND Num = 1")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("VxodProch WHERE idReg = ? AND Num = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("VxodProch WHERE idReg = ? AND Num = 0")), c.article ? 1 : 0);
    // Num carries a flag's number and TextQ its value. Had the second save added its rows to those
    // of the first, there would be 32.
    EXPECT_EQ(count(QStringLiteral("VxodForm WHERE idReg = ?")), 16);
    EXPECT_EQ(value(QStringLiteral("SELECT TextQ FROM VxodForm WHERE idReg = ? AND Num = 13")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100080")).toInt(), 2);
    // Pairs of hidden rows are not stored.
    EXPECT_EQ(count(QStringLiteral("VxodPril WHERE idReg = ? AND idVidReg = 100044")), 0);

    ASSERT_TRUE(LoadContext(id));
    open([&](ChangeForm& f) {
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_EQ(f.Text1(4).Text(), longName);
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("1027700132195"));
        EXPECT_EQ(CurrentDocument().Ogrn, QStringLiteral("1027700132195"));  // for the sheets opened later
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2010, 5, 14));
        EXPECT_EQ(f.Text1(7).Text(), QStringLiteral("7707083893"));
        EXPECT_EQ(f.Text1(8).Text(), QStringLiteral("773601001"));
        EXPECT_EQ(f.Text1(1).Text(), QStringLiteral("0"));
        EXPECT_EQ(f.Text1(31).Text(), QStringLiteral("77"));
        EXPECT_EQ(f.Text1(32).Text(), QStringLiteral("555"));
        if (c.kind == 100054) {
            EXPECT_EQ(f.Text1(9).Text(), QStringLiteral("2127700000011"));
            EXPECT_EQ(f.Combo1(1).Text(), QStringLiteral("2127700000011"));
        }
        if (c.article) {
            EXPECT_EQ(f.Text1(26).Text(), QStringLiteral("17"));
            EXPECT_EQ(f.Text1(27).Text(), QStringLiteral("Федеральный закон от 08.08.2001 № 129-ФЗ"));
        }
        EXPECT_EQ(f.check(3).Value(), 1);
        EXPECT_EQ(f.check(13).Value(), 1);
        EXPECT_EQ(f.check(14).Value(), 0);
        EXPECT_TRUE(f.Command(11).Visible());
        EXPECT_EQ(f.Text1(20).Text(), QStringLiteral("2"));
        // The entered number beside the declared 2: no branch row exists, so it is 0, the same
        // difference that raised the question at the save.
        EXPECT_EQ(f.Text1(21).Text(), QStringLiteral("0"));
        EXPECT_TRUE(f.Command(ChangeForm::kApplicant).FontBold());
        EXPECT_EQ(f.Command(ChangeForm::kDocuments).Caption(), QStringLiteral("--=Введено=--"));
    });
    EXPECT_EQ(value(QStringLiteral("SELECT IdRegOrg1 FROM GSob WHERE idReg = ?")).toInt(), 77);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChangeRoundTrip,
                         ::testing::Values(RoundTripCase{100009, true}, RoundTripCase{100054, false},
                                           RoundTripCase{100007, false}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

TEST_F(ChangeFormTest, AStoredLegalFormTheListLacksIsKeptUntilAnotherIsChosen) {
    newDocument(100008);
    enterRequired();
    exec(QStringLiteral("INSERT INTO GSob (idReg, IdOpf, NameP) VALUES (?, 99999, 'ОАО')"), {qlonglong(id)});
    open([&](ChangeForm& f) {
        // The list has no item with code 99999, so it stands on entry 0 while Text1(3) goes on
        // holding the stored code. The input check reports the legal form, yet the save leaves
        // 99999 in IdOpf.
        EXPECT_EQ(f.Combo1(0).ListIndex(), 0);
        EXPECT_EQ(f.Text1(3).Text(), QStringLiteral("99999"));
        // Registered before the click: the error window is modal, and the click does not return
        // until something closes it.
        ui.onModal([](QDialog* d) { d->close(); });
        f.CheckMenu->click();
        EXPECT_TRUE(GetErrors().contains(QStringLiteral("1.1. Организационно-правовая форма")));
        f.SaveMenu(0).click();
        EXPECT_EQ(value(QStringLiteral("SELECT IdOpf FROM GSob WHERE idReg = ?")).toInt(), 99999);
        choose(f.Combo1(0), 12300);
        EXPECT_EQ(f.Text1(3).Text(), QStringLiteral("12300"));
    });
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    const char* name;
    std::function<void(ChangeForm&)> change;  // after a clean filling
    std::vector<int> answers;
    long noErr;
    std::vector<QString> boxes;  // shown before "Информация сохранена.", in order
    // Both default to true, so a case that leaves them out has the applicant and a document in the
    // base.
    bool applicant = true, documents = true;
};

class ChangePreSave : public ChangeFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

// Each case ends with the saved box and exactly one GSob row, whatever was found. The findings
// show in the boxes that come before it and in noErr.
TEST_P(ChangePreSave, EachFindingSpeaksInItsBoxAndTheSaveGoesOn) {
    const PreSaveCase& c = GetParam();
    newDocument(100054);
    if (c.applicant) enter("VxodFl", "VidFl", 100061);
    if (c.documents) exec(QStringLiteral("INSERT INTO VxodGDok (idReg, Num) VALUES (?, 1)"), {qlonglong(id)});
    exec(QStringLiteral("INSERT INTO VxodOKVED (idReg, Num) VALUES (?, 1)"), {qlonglong(id)});  // an activity
    for (int a : c.answers) ui.answer(a);
    // The activities sheet's check refuses one OGRN.
    SetActivitiesCheck([](QString& ogrn) { return ogrn != QStringLiteral("1111111111111"); });
    // The error list outlives a single form, so it is emptied first; lines left by an earlier
    // check would fail the comparison with an empty string below.
    ClearErrors();
    open([&](ChangeForm& f) {
        fillClean(f);
        if (c.change) c.change(f);
        f.SaveMenu(0).click();
        // No error window, no coloured caption: the boxes were all.
        EXPECT_EQ(GetErrors(), QString());
    });
    std::vector<QString> expected = c.boxes;
    expected.push_back(kSaved);
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(noErr(), c.noErr);
    EXPECT_EQ(count(QStringLiteral("GSob WHERE idReg = ?")), 1);
    EXPECT_TRUE(ui.allAnswersUsed());
}

const QString kNoName = QStringLiteral("ВНИМАНИЕ! Не задано полное наименование!");
const QString kLateDate = QStringLiteral("Дата регистрации больше (равна) сегодняшняшнего дня!");
const QString kMismatch = QStringLiteral(
    "Количество приложений, указанное на форме не соответствует реально введенному:\r\n6.  Представленные "
    "документы, заявлено: 2, введено приложений: 0\r\nСохранять данные ?");

// The cases expect kLateDate for this day, so it must not lie before the date the tests take as
// today.
void today(ChangeForm& f) { f.DTPicker1(0).setValue(QDate(2026, 12, 21)); }

// The checks run in a fixed order. A missing name ends them at once, so the date of today set in
// the same case gives no box. The date alone just warns: noErr stays 1 and the next check still
// speaks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangePreSave,
    ::testing::Values(
        PreSaveCase{"clean", nullptr, {}, 1, {}},
        PreSaveCase{"no full name stops at once", [](ChangeForm& f) { f.Text1(4).clear(); today(f); }, {}, 0,
                    {kNoName}},
        PreSaveCase{"a date of today only warns", today, {}, 1, {kLateDate}},
        PreSaveCase{"the warning and the next stop",
                    [](ChangeForm& f) {
                        today(f);
                        f.check(0).setValue(1);
                    },
                    {}, 0, {kLateDate, kFill + QStringLiteral("3.3. сведения о наименовании")}},
        PreSaveCase{"a mismatch not wanted", [](ChangeForm& f) { f.Text1(28).setText(QStringLiteral("2")); },
                    {seams::vbNo}, 0, {kMismatch}},
        PreSaveCase{"a mismatch saved anyway", [](ChangeForm& f) { f.Text1(28).setText(QStringLiteral("2")); },
                    {seams::vbYes}, 1, {kMismatch}},
        PreSaveCase{"the first flagged row without entries",
                    [](ChangeForm& f) {
                        // One box is expected for the two flagged rows, and it names 3.3, the row
                        // of flag 0, although the row table puts the row of flag 1 at the top.
                        f.check(1).setValue(1);
                        f.check(0).setValue(1);
                    },
                    {}, 0, {kFill + QStringLiteral("3.3. сведения о наименовании")}},
        PreSaveCase{"founders absent pass", [](ChangeForm& f) {
                        // Flag 5 announces a change of founders, flag 7 says there are none;
                        // together they pass without a founder row in the base.
                        f.check(5).setValue(1);
                        f.check(7).setValue(1);
                    }, {}, 1, {}},
        PreSaveCase{"no applicant", nullptr, {}, 0, {kFill + QStringLiteral("5.  Сведения о заявителе")}, false,
                    true},
        PreSaveCase{"no documents", nullptr, {}, 0, {kFill + QStringLiteral("6.  Представленные документы")}, true,
                    false},
        PreSaveCase{"activities refused", [](ChangeForm& f) {
                        // The form adds no box of its own to this refusal: the expected list stays
                        // empty and the result shows in noErr 0 alone.
                        f.check(15).setValue(1);
                        f.Text1(5).setText(QStringLiteral("1111111111111"));
                    }, {}, 0, {}},
        PreSaveCase{"activities unflagged are not checked",
                    [](ChangeForm& f) { f.Text1(5).setText(QStringLiteral("1111111111111")); }, {}, 1, {}}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores in these names, so "no documents"
        // becomes no_documents. Two case names that differ only in other characters would collide.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ChangeFormTest, ARolledBackSaveLeavesNoErrFalseAndALaterCleanSaveSetsIt) {
    newDocument(100054);
    enterRequired();
    // Makes the save fail at VxodProch. GSob and VxodForm are counted afterwards to show that
    // nothing of the save is left, whichever table was written first.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VxodProch BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open([&](ChangeForm& f) {
        fillClean(f);
        f.SaveMenu(0).click();
        EXPECT_FALSE(ui.shown(kSaved));
        // The failed step has shown its own box; the save's box follows it.
        EXPECT_EQ(ui.texts().back(), QStringLiteral(": "));
        EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[vx_P14001.WriteToBase]: \r\n")));
        EXPECT_EQ(noErr(), 0);
        EXPECT_EQ(katalogName(), QStringLiteral("прежнее"));
        EXPECT_EQ(count(QStringLiteral("GSob WHERE idReg = ?")), 0);
        EXPECT_EQ(count(QStringLiteral("VxodForm WHERE idReg = ?")), 0);
        // With the trigger gone, the same open form saves the same boxes, so the failed attempt
        // must not have spoiled its state; noErr goes from 0 to 1.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts().back(), kSaved);
    EXPECT_EQ(noErr(), 1);
    EXPECT_EQ(katalogName(), kFullName);
}

TEST_F(ChangeFormTest, ADeclaredNumberAbove32767IsRefusedBeforeASheetOpensAndBeforeTheSave) {
    newDocument(100054);
    enterRequired();
    SetEntryTarget(EntryTarget::PrilDoc, [](EntryCall&) { ADD_FAILURE() << "the sheet must not open"; });
    SetEntryTarget(EntryTarget::PrilFil, [](EntryCall&) { ADD_FAILURE() << "the sheet must not open"; });
    const QString tooMany = QStringLiteral("Указано слишком большое количество (не более 32767): \r\n");
    open([&](ChangeForm& f) {
        fillClean(f);
        f.Text1(28).setText(QStringLiteral("40000"));
        f.Command(ChangeForm::kDocuments).click();
        EXPECT_EQ(ui.texts().back(), tooMany + QStringLiteral("6.  Представленные документы"));
        // The save checks the limit as well and ends there: unlike the findings of the pre-save
        // cases, this one prevents the saved box and leaves no GSob row.
        f.SaveMenu(0).click();
        EXPECT_EQ(ui.texts().back(), tooMany + QStringLiteral("6.  Представленные документы"));
        // 32767 is the largest number allowed. With the documents back inside the limit, the next
        // refusal must name the branches, whose 32768 is one above it.
        f.Text1(28).setText(QStringLiteral("32767"));
        f.check(13).setValue(1);
        f.Text1(20).setText(QStringLiteral("32768"));
        f.Command(11).click();
        EXPECT_EQ(ui.texts().back(), tooMany + QStringLiteral("3.11. сведения о филиалах юридического лица"));
    });
    EXPECT_FALSE(ui.shown(kSaved));
    EXPECT_EQ(count(QStringLiteral("GSob WHERE idReg = ?")), 0);
    EXPECT_EQ(katalogName(), QStringLiteral("прежнее"));
}

// ---- a document that cannot be edited ----

TEST_F(ChangeFormTest, ADocumentNotInWorkOpensReadOnlyButItsSheetsAndTheInputCheckWork) {
    newDocument(100054, 100202);
    // Flags 5 and 7 are stored as set, so the founders' row is shown and the founders count as
    // absent. The key stands in both value lists and is therefore bound twice.
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (?, 5, '1'), (?, 7, '1')"),
         {qlonglong(id), qlonglong(id)});
    bool opened = false;
    SetEntryTarget(EntryTarget::Mesto, [&](EntryCall& call) {
        opened = true;
        // The address sheet gets GSobWrite as true in the read-only form too, the same value that
        // the button table below expects for an editable document.
        EXPECT_TRUE(call.GSobWrite);
    });
    open([&](ChangeForm& f) {
        for (vb::Control* c : std::initializer_list<vb::Control*>{&f.Text1(4), &f.Text1(5), &f.Combo1(0),
                                                                  &f.DTPicker1(0), &f.check(1), &f.SaveMenu(0),
                                                                  &f.Command1(0), &f.Command1(1)})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString() << c->Index();
        // The founders are absent: their button follows the flag, the declared box stays grey.
        EXPECT_TRUE(f.Command(4).Visible());
        EXPECT_FALSE(f.Command(4).Enabled());
        EXPECT_FALSE(f.Text1(12).Enabled());
        // In the read-only form this colour takes the place of the menu colour that flag 7 gives
        // the box in an editable one.
        EXPECT_EQ(f.Text1(12).BackColor(), kNotEditableBack);
        EXPECT_TRUE(f.Command(ChangeForm::kApplicant).Enabled());
        // A caption click changes no flag.
        emit f.Label1(11).Click();
        EXPECT_EQ(f.check(1).Value(), 0);
        // Set from code, since the disabled flag cannot be ticked by the user in this state; it
        // brings up the row whose address button is clicked next.
        f.check(1).setValue(1);
        f.Command(0).click();
        EXPECT_TRUE(opened);
        ui.onModal([](QDialog* d) { d->close(); });
        f.CheckMenu->click();
        EXPECT_FALSE(GetErrors().isEmpty());
    });
    EXPECT_EQ(count(QStringLiteral("GSob WHERE idReg = ?")), 0);
}

TEST_F(ChangeFormTest, InputCheckListsTheIdentifiersAndTheVisibleDeclaredBoxes) {
    newDocument(100009);
    open([&](ChangeForm& f) {
        fillClean(f);
        f.Text1(5).setText(QStringLiteral("1027700132195"));
        f.Text1(7).setText(QStringLiteral("7707083893"));
        f.Text1(8).setText(QStringLiteral("773601001"));
        f.Text1(28).setText(QStringLiteral("1"));
        f.Text1(26).setText(QStringLiteral("17"));
        f.check(13).setValue(1);
        ui.onModal([](QDialog* d) { d->close(); });
        f.CheckMenu->click();
        // The branches' declared box and the law are empty; the offices' row is not flagged.
        EXPECT_EQ(GetErrors(), QStringLiteral("Количество\r\n(наименование и реквизиты федерального закона)\r\n"));
        // The error line "Количество" does not tell which row is meant; the red caption beside the
        // branches' empty box does.
        EXPECT_EQ(f.Label1(32).ForeColor(), vb::kRed);
        f.Text1(20).setText(QStringLiteral("1"));
        f.Text1(27).setText(QStringLiteral("закон"));
        f.CheckMenu->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Ошибок не найдено."));
        // A wrong OGRN is found.
        f.Text1(5).setText(QStringLiteral("1027700132196"));
        ui.onModal([](QDialog* d) { d->close(); });
        f.CheckMenu->click();
        EXPECT_TRUE(GetErrors().startsWith(f.Label1(5).Caption())) << GetErrors().toStdString();
    });
}

// ---- the entity search ----

TEST_F(ChangeFormTest, SearchButtonsFollowTheIdentifiersAndTheFoundEntityFillsTheBoxes) {
    newDocument(100008);
    std::vector<LookupCall> calls;
    SetLookupTarget(LookupTarget::SearchUL, [&](LookupCall& call) {
        calls.push_back(call);
        // The positions string tells the fake where to write: "5|7|8|4|3|6|*" sends the OGRN to
        // box 5, the INN to 7 and the name to 4. A star means no box. Six values are handed out,
        // so the seventh position is not read.
        const QStringList at = call.positions.split(QLatin1Char('|'));
        const QStringList found = {QStringLiteral("1027700132195"), QStringLiteral("7707083893"),
                                   QStringLiteral("773601001"), kFullName, QStringLiteral("12300"),
                                   QStringLiteral("14.05.2010")};
        for (int i = 0; i < 6; ++i)
            if (at[i] != QLatin1String("*")) (*call.Txt)(at[i].toInt()).setText(found[i]);
        return true;
    });
    open([&](ChangeForm& f) {
        auto& byOgrn = f.Command1(ChangeForm::kSearchByOgrn);
        auto& byInn = f.Command1(ChangeForm::kSearchByInn);
        EXPECT_FALSE(byOgrn.Enabled());
        EXPECT_FALSE(byInn.Enabled());
        // Thirteen characters are typed, but the letter is dropped, which leaves twelve digits and
        // the button disabled.
        f.Text1(5).typeText(QStringLiteral("10277001321a9"));
        EXPECT_EQ(f.Text1(5).Text(), QStringLiteral("102770013219"));
        EXPECT_FALSE(byOgrn.Enabled());
        f.Text1(5).typeText(QStringLiteral("5"));
        EXPECT_TRUE(byOgrn.Enabled());
        EXPECT_EQ(CurrentDocument().Ogrn, QStringLiteral("1027700132195"));
        f.Text1(7).setText(QStringLiteral("7707083893"));
        EXPECT_TRUE(byInn.Enabled());
        // Nine digits disable the button again. The unfinished INN stays in its box, and the
        // search by OGRN below must not pass it on.
        f.Text1(7).setText(QStringLiteral("770708389"));
        EXPECT_FALSE(byInn.Enabled());

        byOgrn.click();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].ogrn, QStringLiteral("1027700132195"));
        EXPECT_EQ(calls[0].inn, QString());
        EXPECT_EQ(calls[0].positions, QStringLiteral("5|7|8|4|3|6|*"));
        EXPECT_EQ(f.Text1(4).Text(), kFullName);
        EXPECT_EQ(f.Text1(8).Text(), QStringLiteral("773601001"));
        EXPECT_EQ(f.Combo1(0).ItemData(f.Combo1(0).ListIndex()), 12300);
        EXPECT_EQ(f.DTPicker1(0).Value(), QDate(2010, 5, 14));
        EXPECT_TRUE(byInn.Enabled());
        byInn.click();
        ASSERT_EQ(calls.size(), 2u);
        // The OGRN box is full at this point, but the search by INN leaves it out and hands over
        // the KPP instead.
        EXPECT_EQ(calls[1].ogrn, QString());
        EXPECT_EQ(calls[1].inn, QStringLiteral("7707083893"));
        EXPECT_EQ(calls[1].kpp, QStringLiteral("773601001"));
    });
}

// ---- the buttons ----

class ChangeEntryArguments : public EntryButtonTest<ChangeForm> {};

// Buttons 2 and 3 share declared box 10 and entered box 11, but their maximum differs: with 3
// declared, the persons' sheet gets 3 and the company's sheet 1.
TEST_P(ChangeEntryArguments, EachButtonHandsItsTargetTheBoxesAndNumbersOfItsRow) {
    // The officials' question, where asked, is answered Yes.
    clickAndExpect(&InputForm::Command, [this](ChangeForm&) { ui.answer(seams::vbYes); });
}

// Every button of kind 100054, with "3" in its declared box where it has one.
using T = EntryTarget;
//  name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal
INSTANTIATE_TEST_SUITE_P(
    Buttons, ChangeEntryArguments,
    ::testing::Values(EntryButtonRow{"address", 100054, 0, T::Mesto, -1, "", 0, -1, 1, false, true},
                      EntryButtonRow{"names", 100054, 1, T::Name, -1, "", 0, -1, 1},
                      EntryButtonRow{"officials", 100054, 2, T::Pril4, 10, "3", 3, 11, 0},
                      EntryButtonRow{"managing_company", 100054, 3, T::Pril1, 10, "3", 1, 11, 2},
                      EntryButtonRow{"founders_entities", 100054, 4, T::Pril1, 12, "3", 3, 13, 0},
                      EntryButtonRow{"founders_persons", 100054, 5, T::Pril4, 14, "3", 3, 15, 3},
                      EntryButtonRow{"register_holder", 100054, 6, T::DerReest, -1, "", 0, -1, 0},
                      EntryButtonRow{"capital", 100054, 7, T::Capital, -1, "", 0, -1, 0},
                      EntryButtonRow{"earlier_registration", 100054, 8, T::SvedDo, -1, "", 0, -1, 0},
                      EntryButtonRow{"applicants_other_kinds", 100054, 9, T::Pril4, 16, "3", 3, 17, 4},
                      EntryButtonRow{"entities_ceasing", 100054, 10, T::Pril1, 18, "3", 3, 19, 1, true},
                      EntryButtonRow{"branches", 100054, 11, T::PrilFil, 20, "3", 3, 21, 0},
                      EntryButtonRow{"representative_offices", 100054, 12, T::PrilFil, 22, "3", 3, 23, 1},
                      EntryButtonRow{"activities", 100054, 13, T::PrilOKVED, 24, "3", 3, 25, 0},
                      EntryButtonRow{"applicant", 100054, 14, T::Pril4, -1, "", 1, -1, 2},
                      EntryButtonRow{"documents", 100054, 15, T::PrilDoc, 28, "3", 3, 29, 0}),
    EntryButtonName);

TEST_F(ChangeFormTest, OfficialsAreEnteredEitherAsPersonsOrAsACompanyAndTheButtonsKeepTheirWords) {
    newDocument(100054);
    int sheets = 0;
    bool enterRows = true;
    // A sheet marks its button with the plain "Ввести", as the sheets do.
    SetEntryTarget(EntryTarget::Pril4, [&](EntryCall& call) {
        ++sheets;
        MarkButton(call.Butt, enterRows, QStringLiteral("Ввести"), QStringLiteral("Введено"));
        SetCountText(call.Txt, enterRows ? 1 : 0);
    });
    open([&](ChangeForm& f) {
        f.check(4).setValue(1);
        f.Text1(10).setText(QStringLiteral("1"));
        ui.answer(seams::vbNo);
        f.Command(ChangeForm::kPersons).click();
        EXPECT_EQ(sheets, 0);
        EXPECT_TRUE(ui.texts().back().contains(QStringLiteral("Вы выбрали: Ввести ФЛ")));
        ui.answer(seams::vbYes);
        f.Command(ChangeForm::kPersons).click();
        EXPECT_EQ(sheets, 1);
        // The sheet wrote its plain word on the button; the form has to put its own wording back
        // and keep the marks of an entered row.
        EXPECT_EQ(f.Command(ChangeForm::kPersons).Caption(), QStringLiteral("--=Ввести ФЛ=--"));
        EXPECT_FALSE(f.Command(ChangeForm::kCompany).Enabled());
        EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("1"));
        // The persons deleted again: the company's button stays locked while the form is open.
        enterRows = false;
        f.Command(ChangeForm::kPersons).click();
        EXPECT_EQ(f.Command(ChangeForm::kPersons).Caption(), QStringLiteral("Ввести ФЛ"));
        // Hiding and showing the row again must not unlock the company's button, although no
        // person is entered any more.
        f.check(4).setValue(0);
        f.check(4).setValue(1);
        EXPECT_FALSE(f.Command(ChangeForm::kCompany).Enabled());
    });
    // A managing company entered alone: its count shows, the persons' button is locked.
    enter("VxodUL", "VidUl", 100078);
    // num1 is the number entered, num2 the number declared. Box 11 must show the 1 although
    // nothing is declared, and the persons' button must be locked from the stored rows, without a
    // sheet having been opened.
    exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, 100078, 1, 0)"), {qlonglong(id)});
    exec(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (?, 4, '1')"), {qlonglong(id)});
    ASSERT_TRUE(LoadContext(id));
    open([&](ChangeForm& f) {
        EXPECT_EQ(f.Text1(11).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Command(ChangeForm::kCompany).Caption(), QStringLiteral("--=Ввести ЮЛ=--"));
        EXPECT_FALSE(f.Command(ChangeForm::kPersons).Enabled());
    });
}

}  // namespace
