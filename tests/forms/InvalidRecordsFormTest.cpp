// The invalid records form driven as a user would: the entity's register records
// found and listed, the choice stored and read back, the pre-save checks with what
// the catalogue row keeps, a failed save rolled back, the ticks by mouse and
// keyboard, the read-only state and the documents button.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include "FormFixture.h"
#include "data/FieldValues.h"
#include "forms/InvalidRecordsForm.h"

using namespace formtest;

namespace {

using F = InvalidRecordsForm;

// Thirteen digits, the last a check digit: 102770013219 leaves 5 when divided by 11, and the
// number ends in 5. The creation record seeded below carries the same number, which ties an OGRN
// typed into the form to entity 77 of the register.
const QString kOgrn = QStringLiteral("1027700132195");
const QString kName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"РОМАШКА\"");
// The bar in this kind name, like the one in record number 20377|00011, is deliberate. A bar also
// separates the box positions handed to a look-up, so a list kept as bar-joined text would cut
// these values apart; the tests expect both back whole.
const QString kOddKind = QStringLiteral("Изменение | вид");
// The limit is the largest signed 16-bit number. The test that declares 40000 expects this text
// from the documents button and from the save alike, compared letter for letter, line break
// included.
const QString kTooMany = QStringLiteral("Указано слишком большое количество (не более 32767): \r\nКоличество документов");

// Built on FormFixture directly, so its tests name the form in each call, as open<F>(...). The
// parameterised pre-save tests derive from it and start from the same seeded register.
class InvalidRecordsFormTest : public FormFixture {
protected:
    InvalidRecordsFormTest() {
        // The register: the entity 77, its creation record under its OGRN and four
        // later ones; a record of a kind nobody names; a record of another entity.
        exec(QStringLiteral("INSERT INTO SpVidReg (IdVidReg, NameReg, NameRegP, DoIt) VALUES (999998, 'x', ?, 0)"),
             {kOddKind});
        // Inserted out of key order on purpose. A search for entity 77 is expected to list 11, 13
        // and 15 and to leave out 10, 12, 14 and 16. Neither the dates (13 has none) nor the
        // record numbers (2047… sorts before 2067…) would give the order 11, 13, 15, so the
        // expected lists prove the sort by IdReg. A row added here changes the expected lists and
        // the row counts of 3 further down.
        const char* rows[] = {
            "(15, 77, '2047700000015', '2005-02-03', 999998)", "(10, 77, '1027700132195', '2002-08-16', 100001)",
            "(11, 77, '20377|00011', '2004-05-06', 100007)",   "(13, 77, '2067700000013', NULL, 100012)",
            "(14, 77, '2077700000014', '2007-01-01', 999999)", "(16, 78, '2087700000016', '2008-01-01', 100007)",
            "(12, 77, '2057700000012', '2005-01-01', 100022)"};
        for (const char* r : rows)
            exec(QStringLiteral("INSERT INTO GosReg (IdReg, IdUl, RegNum, DtReg, IdVidReg) VALUES ") +
                 QString::fromLatin1(r));
        // Stands in for the search among the documents already entered. The call is recorded
        // before the outcome is decided, so a failed search is counted too. Only box 1, the name,
        // is written, because that is the one box the form offers in its positions. The base
        // fixture's destructor takes this target out again, so the captured pointer does not serve
        // a later test.
        SetLookupTarget(LookupTarget::SearchUL, [this](LookupCall& c) {
            searches.push_back(c);
            if (!entityKnown) return false;
            (*c.Txt)(1).setText(kName);
            return true;
        });
    }
    // Reads the name from the same reference table the test database holds, so expectations follow
    // that table and not a copied text. A kind without a row gives an empty string.
    QString kindName(long kind) {
        return value(QStringLiteral("SELECT NameRegP FROM SpVidReg WHERE IdVidReg = ?"), {qlonglong(kind)}).toString();
    }
    // Items count from 1. Column 0 is the item's own text and the other columns are its sub-items,
    // hence the two calls. A record without a date yields an empty string in the date column and
    // still takes its place in the vector.
    static std::vector<QString> listed(F& f, int column = 0) {
        std::vector<QString> out;
        for (int i = 1; i <= f.List().Count(); ++i)
            out.push_back(column == 0 ? f.List().ItemText(i) : f.List().SubItem(i, column));
        return out;
    }
    // The text has to be set before the click, since the search button is disabled while the OGRN
    // is incomplete.
    static void search(F& f, const QString& ogrn = kOgrn) {
        f.Text1(0).setText(ogrn);
        f.Command(F::kSearch).click();
    }
    // Finds the entity, chooses its first two records and saves, the boxes shown so
    // far forgotten.
    void saveTheFirstTwo(F& f) {
        search(f);
        // One document is declared to agree with the single one that documents() enters. Otherwise
        // the check of the documents would speak before the choice of records is looked at.
        f.Text1(2).setText(QStringLiteral("1"));
        f.List().setChecked(1, true);
        f.List().setChecked(2, true);
        // Whatever the search has shown is dropped here, so ui.texts() afterwards holds just the
        // boxes of the save and can be compared as a whole.
        ui.messages.clear();
        f.SaveMenu(0).click();
    }
    // The documents entered and declared, so that only the choice is left to check.
    void documents(long id) {
        // Adds one appendix row and a VxodPril row with num1 = 1 entered and num2 = 0 declared.
        // The save later writes the declared number into num2 of that row; the test of a failed
        // save relies on this being an UPDATE of an existing row.
        enter(id, 100055);
        entered(id, 100055, 1);
    }

    // The calls in the order they came, found or not, copied so that they can be examined after
    // the look-up has returned.
    std::vector<LookupCall> searches;
    // Set to false to make the next search fail: the look-up then returns false and writes no box.
    bool entityKnown = true;
};

// ---- the window ----

TEST_F(InvalidRecordsFormTest, TheListHasItsFourColumnsAndTheThreeButtonsUnderItStayHidden) {
    newDocument(701101);
    open<F>([&](F& f) {
        QTreeWidget& list = f.List();
        ASSERT_EQ(list.columnCount(), 4);
        EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("ГРН"));
        EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Дата рег."));
        EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Вид регистрации"));
        EXPECT_EQ(list.headerItem()->text(3), QString());
        // The kind column takes 67 hundredths of the list's width in pixels. The tolerance of one
        // pixel allows for integer division.
        EXPECT_NEAR(list.columnWidth(2), vb::toPixels(f.List().Width()) * 67 / 100, 1);
        // The fourth column has no heading and no width because it is not meant for the user: it
        // carries the register key of each record, which the save stores and the other tests read
        // through F::kRecordId.
        EXPECT_EQ(list.columnWidth(3), 0);
        for (int b : {F::kTickAll, F::kUntickAll, F::kInvert}) EXPECT_FALSE(f.Command(b).Visible());
        EXPECT_EQ(f.Command(F::kSearch).Caption(), QStringLiteral("Поиск  ЮЛ >>"));
        EXPECT_EQ(f.Caption(), CurrentDocument().Caption);
        ExpectTidyLayout(f);
        // The OGRN is red and its search disabled while it is incomplete.
        f.Text1(0).typeText(kOgrn.left(12));
        EXPECT_EQ(f.Text1(0).ForeColor(), vb::kRed);
        EXPECT_FALSE(f.Command(F::kSearch).Enabled());
        // typeText adds to what the box holds, so the last digit completes the twelve typed before
        // and the colour and the button change on that one keystroke.
        f.Text1(0).typeText(kOgrn.right(1));
        EXPECT_NE(f.Text1(0).ForeColor(), vb::kRed);
        EXPECT_TRUE(f.Command(F::kSearch).Enabled());
    });
}

// ---- the search ----

TEST_F(InvalidRecordsFormTest, TheSearchListsTheEntitysLaterRecordsInKeyOrderNoneTicked) {
    newDocument(701101);
    open<F>([&](F& f) {
        search(f);
        ASSERT_EQ(searches.size(), 1u);
        // Seven positions, of which the fourth alone names a box: the entity's name goes to box 1
        // and every \"*\" is a value the form does not want. The OGRN is not asked back, as the
        // user has just typed it.
        EXPECT_EQ(searches[0].positions, QStringLiteral("*|*|*|1|*|*|*"));
        EXPECT_EQ(searches[0].ogrn, kOgrn);
        EXPECT_EQ(f.Text1(1).Text(), kName);
        EXPECT_EQ(listed(f), (std::vector<QString>{QStringLiteral("20377|00011"), QStringLiteral("2067700000013"),
                                                  QStringLiteral("2047700000015")}));
        EXPECT_EQ(listed(f, F::kDate),
                  (std::vector<QString>{QStringLiteral("06.05.2004"), QString(), QStringLiteral("03.02.2005")}));
        EXPECT_EQ(listed(f, F::kKindName), (std::vector<QString>{kindName(100007), kindName(100012), kOddKind}));
        EXPECT_EQ(listed(f, F::kRecordId),
                  (std::vector<QString>{QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15")}));
        for (int i = 1; i <= f.List().Count(); ++i) EXPECT_FALSE(f.List().Checked(i));

        // An entity the documents lack: the search reports it, the list stays.
        entityKnown = false;
        // The list still holds three rows from the first search, which is what makes this step and
        // the next one telling: a failed look-up must leave them, while a successful one with no
        // register record must clear them.
        search(f, QStringLiteral("1037700000000"));
        EXPECT_EQ(f.List().Count(), 3);
        // An entity the register lacks: said so, and the list is empty.
        entityKnown = true;
        // The count is taken first so that exactly one new box can be required, and not merely
        // that the text has appeared at some time.
        const size_t before = ui.messages.size();
        search(f, QStringLiteral("1037700000000"));
        EXPECT_EQ(f.List().Count(), 0);
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_EQ(ui.messages.back().text, QStringLiteral("В реестре нет записей для этого ОГРН."));
    });
}

// ---- saving and reopening ----

TEST_F(InvalidRecordsFormTest, TheChoiceIsStoredAsBoundValuesAndReadBackInItsOrder) {
    const long id = newDocument(701101);
    documents(id);
    open<F>([&](F& f) {
        search(f);
        f.Text1(2).setText(QStringLiteral("1"));
        // Rows 1 and 3 are ticked for the first save and row 3 is unticked before the second. If
        // the second save added rows to those of the first, six would be read back below; if it
        // left the old ones, row 3 would still be marked as chosen.
        f.List().setChecked(1, true);
        f.List().setChecked(3, true);
        f.SaveMenu(0).click();
        // A second save writes the same rows afresh.
        f.List().setChecked(3, false);
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(noErr(id), 1);
    EXPECT_EQ(docValue(QStringLiteral("OsnRegNum"), QStringLiteral("GSob"), id).toString(), kOgrn);
    EXPECT_EQ(docValue(QStringLiteral("NameP"), QStringLiteral("GSob"), id).toString(), kName);
    EXPECT_EQ(value(QStringLiteral("SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = 100055"), {qlonglong(id)})
                  .toInt(),
              1);
    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM VxodProch WHERE idReg = ? ORDER BY Num"), {qlonglong(id)}));
    std::vector<QString> rows;
    // Each row is flattened to Num;TextQ;DtReg;TextN;Num2;Num1, where Num2 is the register key and
    // Num1 the tick. Records that were not ticked are stored as well, with Num1 = 0, so the list
    // can be shown again without a search. A missing date is spelled NULL to tell it from an empty
    // or unreadable one.
    for (; !rs->atEOF(); rs->MoveNext())
        rows.push_back(rs->field(QStringLiteral("Num")).text() + QLatin1Char(';') +
                       rs->field(QStringLiteral("TextQ")).text() + QLatin1Char(';') +
                       (rs->field(QStringLiteral("DtReg")).isNull() ? QStringLiteral("NULL")
                                                                    : FieldDate(rs, QStringLiteral("DtReg")).toString(Qt::ISODate)) +
                       QLatin1Char(';') + rs->field(QStringLiteral("TextN")).text() + QLatin1Char(';') +
                       rs->field(QStringLiteral("Num2")).text() + QLatin1Char(';') +
                       rs->field(QStringLiteral("Num1")).text());
    CloseRs(rs);
    EXPECT_EQ(rows, (std::vector<QString>{QStringLiteral("1;20377|00011;2004-05-06;") + kindName(100007) +
                                             QStringLiteral(";11;1"),
                                         QStringLiteral("2;2067700000013;NULL;") + kindName(100012) +
                                             QStringLiteral(";13;0"),
                                         QStringLiteral("3;2047700000015;2005-02-03;") + kOddKind + QStringLiteral(";15;0")}));

    // The document is loaded again and no search is clicked in this second run, so everything the
    // form shows, the ticks and register keys included, has to come from the stored rows.
    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) {
        EXPECT_EQ(f.Text1(0).Text(), kOgrn);
        EXPECT_EQ(f.Text1(1).Text(), kName);
        EXPECT_EQ(f.Text1(2).Text(), QStringLiteral("1"));
        EXPECT_EQ(f.Text1(3).Text(), QStringLiteral("1"));
        EXPECT_EQ(listed(f), (std::vector<QString>{QStringLiteral("20377|00011"), QStringLiteral("2067700000013"),
                                                  QStringLiteral("2047700000015")}));
        EXPECT_EQ(listed(f, F::kDate),
                  (std::vector<QString>{QStringLiteral("06.05.2004"), QString(), QStringLiteral("03.02.2005")}));
        EXPECT_EQ(listed(f, F::kRecordId),
                  (std::vector<QString>{QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15")}));
        EXPECT_TRUE(f.List().Checked(1));
        EXPECT_FALSE(f.List().Checked(2));
        EXPECT_FALSE(f.List().Checked(3));
        // The documents button is never marked.
        EXPECT_EQ(f.Command1(0).Caption(), QStringLiteral("Ввести"));
        EXPECT_FALSE(f.Command1(0).FontBold());
    });
}

// ---- the pre-save check and what the catalogue row keeps ----

struct PreSaveCase {
    // A case changes one thing in an otherwise good entry. The defaults give a valid OGRN, a found
    // entity and one declared document but tick no record, so an untouched case gets as far as the
    // last check, that of the choice.
    const char* name;
    QString ogrn = kOgrn;
    QString declared = QStringLiteral("1");
    std::vector<int> ticked;
    // False leaves the name box and the list empty, since both are filled by the search.
    bool search = true;
    // The boxes expected before the one that says the data are saved, in the order shown.
    std::vector<QString> boxes;
    long noErr = 0;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure instead of the bytes of the structure.
void PrintTo(const PreSaveCase& c, std::ostream* os) { *os << c.name; }

class InvalidRecordsPreSave : public InvalidRecordsFormTest, public ::testing::WithParamInterface<PreSaveCase> {};

TEST_P(InvalidRecordsPreSave, ChecksInOrderTheDataAreSavedAllTheSame) {
    const PreSaveCase& c = GetParam();
    const long id = newDocument(701101);
    documents(id);
    open<F>([&](F& f) {
        if (c.search) search(f);
        // Written after the search, because the search itself puts a full OGRN into the box. The
        // case without an OGRN thus still has a name and three listed records, and the empty box
        // is the only thing that differs.
        f.Text1(0).setText(c.ogrn);
        f.Text1(2).setText(c.declared);
        for (int i : c.ticked) f.List().setChecked(i, true);
        ui.messages.clear();
        f.SaveMenu(0).click();
    });
    std::vector<QString> expected = c.boxes;
    // The closing box is expected in every case: a failed check does not stop the save, it only
    // leaves NoErr at 0 in the catalogue row. The list is written too, three rows after a search
    // and none without one.
    expected.push_back(kSaved);
    EXPECT_EQ(ui.texts(), expected);
    EXPECT_EQ(noErr(id), c.noErr);
    EXPECT_EQ(count(QStringLiteral("VxodProch"), id), c.search ? 3 : 0);
}

// The text for records 1 and 2 of the list, with %1 and %2 taking their kind names. The second
// record has no date, so nothing stands between its two colons.
const QString kConfirmTwo =
    QStringLiteral("Внимание! \r\nВы собираетесь признать недействительными следующие записи:\r\n\r\n") +
    QStringLiteral("20377|00011: 06.05.2004: %1\r\n\r\n2067700000013: : %2\r\n\r\n\r\n") +
    QStringLiteral("Проверьте точность выбора записи(ей)!");

// The cases follow the order of the checks: OGRN, name, documents, choice. No case ticks a record,
// so the choice would fail in each of them; that just one box is expected shows that the first
// failure ends the checking.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidRecordsPreSave,
    ::testing::Values(
        PreSaveCase{.name = "no OGRN", .ogrn = "", .boxes = {QStringLiteral("Не введён ОГРН!")}},
        PreSaveCase{.name = "no name", .search = false, .boxes = {QStringLiteral("Не введёно наименование!")}},
        PreSaveCase{.name = "no documents declared",
                    .declared = "0",
                    .boxes = {QStringLiteral("Сведения об представленных документах не введены!")}},
        PreSaveCase{.name = "nothing chosen", .boxes = {QStringLiteral("Не выбрана ни одна запись!")}}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in the name of a case, so \"no name\" becomes
        // \"no_name\". The cast is needed because isalnum is undefined for negative char values.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(InvalidRecordsFormTest, TheConfirmationNamesEachChosenRecord) {
    const long id = newDocument(701101);
    documents(id);
    open<F>([&](F& f) { saveTheFirstTwo(f); });
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kConfirmTwo.arg(kindName(100007), kindName(100012)), kSaved}));
    EXPECT_EQ(noErr(id), 1);
}

// A register date that carries a time (written by another tool or an earlier version):
// the list and the confirmation show its date alone, and a save, and the next one
// after the stored list is read again, store it with its time.
TEST_F(InvalidRecordsFormTest, AStoredTimeOfARecordsDateIsKeptThroughSaves) {
    // Changed before the form is opened, so that the search reads the date with its time.
    exec(QStringLiteral("UPDATE GosReg SET DtReg = '2004-05-06 14:30:05' WHERE IdReg = 11"));
    const long id = newDocument(701101);
    documents(id);
    // Puts the stored list into one string, such as 1=…;2=NULL;3=…. Without coalesce the missing
    // date of row 2 would turn its whole piece into NULL and group_concat would skip it unnoticed.
    // The raw column is read, not a converted date, so a lost time shows.
    const QString stored = QStringLiteral("SELECT group_concat(Num || '=' || coalesce(DtReg, 'NULL'), ';') "
                                          "FROM (SELECT Num, DtReg FROM VxodProch WHERE idReg = ? ORDER BY Num)");
    const QString kept = QStringLiteral("1=2004-05-06 14:30:05;2=NULL;3=2005-02-03");
    open<F>([&](F& f) { saveTheFirstTwo(f); });
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kConfirmTwo.arg(kindName(100007), kindName(100012)), kSaved}));
    EXPECT_EQ(value(stored, {qlonglong(id)}).toString(), kept);

    ASSERT_TRUE(LoadContext(id));
    open<F>([&](F& f) {
        EXPECT_EQ(listed(f, F::kDate),
                  (std::vector<QString>{QStringLiteral("06.05.2004"), QString(), QStringLiteral("03.02.2005")}));
        ui.messages.clear();
        // Saved straight from the stored list, without a search. The same confirmation is
        // expected, which also proves that the two ticks came back.
        f.SaveMenu(0).click();
    });
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kConfirmTwo.arg(kindName(100007), kindName(100012)), kSaved}));
    EXPECT_EQ(value(stored, {qlonglong(id)}).toString(), kept);
}

// ---- a save that fails ----

TEST_F(InvalidRecordsFormTest, AFailedCountWriteRollsTheSaveBackAndTheOldListStays) {
    const long id = newDocument(701101);
    documents(id);
    exec(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ, Num1) VALUES (?, 1, 'прежняя', 1)"), {qlonglong(id)});
    // Makes the write of the declared number fail. It is set up after documents(), whose row turns
    // that write into an UPDATE. ABORT fails the statement alone, so undoing what the save had
    // written before it is left to the form's own rollback.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON VxodPril BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open<F>([&](F& f) {
        // The row of an earlier save is on show first; the search then replaces it on the screen
        // only. The test ends by finding this old row, and no other, in the table.
        EXPECT_EQ(listed(f), std::vector<QString>{QStringLiteral("прежняя")});
        search(f);
        f.Text1(2).setText(QStringLiteral("1"));
        f.List().setChecked(2, true);
        f.SaveMenu(0).click();
    });
    EXPECT_FALSE(ui.shown(kSaved));
    EXPECT_EQ(noErr(id), 0);
    EXPECT_EQ(docValue(QStringLiteral("Name"), QStringLiteral("Katalog"), id).toString(), QStringLiteral("прежнее"));
    // newDocument writes no GSob row, so any row here would be a remnant of the failed save.
    EXPECT_EQ(count(QStringLiteral("GSob"), id), 0);
    EXPECT_EQ(docValue(QStringLiteral("group_concat(TextQ)"), QStringLiteral("VxodProch"), id).toString(),
              QStringLiteral("прежняя"));
}

TEST_F(InvalidRecordsFormTest, ADeclaredNumberTooLargeIsRefusedAndNothingIsWritten) {
    const long id = newDocument(701101);
    documents(id);
    // The button must refuse 40000 before it opens the sheet, so an opened sheet is itself a
    // failure.
    SetEntryTarget(EntryTarget::PrilDoc, [](EntryCall&) { ADD_FAILURE() << "the sheet must not open"; });
    open<F>([&](F& f) {
        search(f);
        f.List().setChecked(1, true);
        f.Text1(2).setText(QStringLiteral("40000"));
        f.Command1(0).click();
        EXPECT_EQ(ui.texts().back(), kTooMany);
        f.SaveMenu(0).click();
        EXPECT_EQ(ui.texts().back(), kTooMany);
    });
    EXPECT_FALSE(ui.shown(kSaved));
    // Record 1 was ticked, so an empty table means the save stopped before writing. This differs
    // from the failed pre-save checks, after which the data are still saved.
    EXPECT_EQ(count(QStringLiteral("VxodProch"), id), 0);
}

// ---- ticks ----

TEST_F(InvalidRecordsFormTest, AMousePressUnticksEveryRecordTheKeyboardTogglesOne) {
    newDocument(701101);
    open<F>([&](F& f) {
        search(f);
        QTreeWidget& list = f.List();
        f.List().setChecked(1, true);
        f.List().setChecked(3, true);
        // Below the last item.
        const QPoint below(20, list.viewport()->height() - 5);
        QMouseEvent press(QEvent::MouseButtonPress, below, list.viewport()->mapToGlobal(below), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &press);
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.List().Checked(i)) << i;
        // The keyboard toggles the current item and leaves the others.
        f.List().setChecked(1, true);
        // The widget counts its items from 0 and List() from 1, so topLevelItem(1) is the record
        // that Checked(2) reports.
        list.setCurrentItem(list.topLevelItem(1));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(list.viewport(), &space);
        QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(list.viewport(), &spaceUp);
        EXPECT_TRUE(f.List().Checked(1));
        EXPECT_TRUE(f.List().Checked(2));
    });
}

// ---- a document that cannot be edited, and the documents button ----

TEST_F(InvalidRecordsFormTest, ADocumentNotInWorkOpensReadOnlyButItsDocumentsOpen) {
    const long id = newDocument(701101, 100202);
    // Two documents entered and three declared. The differing numbers show below that MaxPr is
    // taken from the declared one.
    exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, 100055, 2, 3)"), {qlonglong(id)});
    std::vector<EntryCall> calls;
    SetEntryTarget(EntryTarget::PrilDoc, [&](EntryCall& c) { calls.push_back(c); });
    open<F>([&](F& f) {
        EXPECT_FALSE(f.Text1(0).Enabled());
        EXPECT_FALSE(f.Text1(2).Enabled());
        EXPECT_FALSE(f.List().Enabled());
        EXPECT_FALSE(f.Command(F::kSearch).Enabled());
        EXPECT_FALSE(f.SaveMenu(0).Enabled());
        EXPECT_TRUE(f.Command1(0).Enabled());
        f.Command1(0).click();
        ASSERT_EQ(calls.size(), 1u);
        // The sheet gets no button to mark, only the box for its count, which is why the caption
        // stays as it was after documents have been entered.
        EXPECT_EQ(calls[0].Butt, nullptr);
        EXPECT_EQ(calls[0].Txt, &f.Text1(3));
        EXPECT_EQ(calls[0].MaxPr, 3);
        // Has to be queued before the click: the error window is modal and opens while click() is
        // still running.
        expectErrorWindow();
        f.CheckMenu->click();
        EXPECT_FALSE(errorWindowCaption.isEmpty());
    });
}

}  // namespace
