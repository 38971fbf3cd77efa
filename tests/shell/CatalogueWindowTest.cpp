// The document catalogue driven as a user would: creating, listing in the four
// orders, opening through the dispatcher, deleting, and the gate of printing and
// unloading.
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/FieldValues.h"
#include "formkit/RecordMapping.h"
#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "shell/FormDispatcher.h"
#include "shell/CatalogueWindow.h"
#include "support/ProgramDir.h"
#include "support/RealBoxes.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;
using testdb::exec;

namespace {

const QString kNoErrText = QStringLiteral(
    "При вводе данных были допущены ошибки, либо данные не были введены полностью.\r\n"
    "Вернитесь к вводу заявления и исправьте все ошибки, сообщения о которых появляются во время "
    "сохранения в базу.");

// The tables besides Katalog that hold a document's rows. The deletion test walks this list, so a
// table missing from it is not checked for leftovers.
const char* const kDocumentTables[] = {"GSob",     "VxodUL",    "VxodFl",    "VxodFil",   "VxodGDok",
                                       "VxodOKVED", "VxodName", "VxodSved", "VxodCapit", "VxodProch",
                                       "VxodPril", "VxodForm"};

class KatalogTest : public ::testing::Test {
protected:
    // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor does
    // not allow. The members below are complete by now, so the program directory exists before the
    // connection is opened.
    KatalogTest() { EXPECT_TRUE(EnsureSharedConnection()); }
    ~KatalogTest() override {
        for (long k : formKinds) SetKindForm(k, nullptr);
    }
    // A stand-in input form for a kind: records the document it was opened with.
    void fakeForm(long kind, std::function<void()> also = {}) {
        formKinds.push_back(kind);
        // The number is read at the moment of opening, which proves that the current document was
        // set before the form was called. The extra action is captured by value because it runs
        // long after fakeForm has returned; it plays the part of the form's own save.
        SetKindForm(kind, [this, also] {
            opened.push_back(CurrentDocument().idReg);
            if (also) also();
        });
    }
    static void chooseKind(CatalogueWindow& w, long code) {
        for (int i = 0; i < w.Combo1(0).ListCount(); ++i)
            if (w.Combo1(0).ItemData(i) == code) {
                w.Combo1(0).setListIndex(i);
                return;
            }
        // An unknown kind marks the test as failed but lets it go on, with the earlier choice left
        // in place.
        ADD_FAILURE() << "no kind " << code;
    }
    // The documents of the list in its order.
    static std::vector<long> listed(CatalogueWindow& w) {
        std::vector<long> ids;
        db::Recordset* rs = w.Adodc->Recordset();
        for (int r = 0; r < w.Adodc->rowCount(); ++r) {
            // Recordset positions count from 1 and the model's rows from 0. The loop leaves the
            // recordset on the last row, so the current document is to be asked of currentId,
            // which positions it anew from the grid's row.
            rs->setAbsolutePosition(r + 1);
            ids.push_back(FieldLong(*rs, QStringLiteral("idReg"), 0));
        }
        return ids;
    }
    static long currentId(CatalogueWindow& w) {
        db::Recordset* rs = w.Adodc->Recordset();
        rs->setAbsolutePosition(w.DataGrid->Row() + 1);
        return FieldLong(*rs, QStringLiteral("idReg"), 0);
    }
    long count(const QString& sql, const QVariantList& params = {}) {
        RsHandle rs;
        EXPECT_TRUE(OpenRs(rs, sql, params));
        // Reads the first column of the first row, so the statement must be one that yields a row
        // even when nothing matches, as count(*) does.
        const long n = rs->field(0).Value().toLongLong();
        CloseRs(rs);
        return n;
    }
    // A row of a document: idReg given, the other required columns 1.
    void insertRow(const QString& table, long doc) {
        QStringList names{QStringLiteral("idReg")}, marks{QStringLiteral("?")};
        QVariantList values{qlonglong(doc)};
        RsHandle rs;
        // The required columns are taken from the table's own schema, so the helper works for any
        // document table without knowing its columns. Nullable columns are left out of the insert.
        ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT name, \"notnull\" AS nn FROM pragma_table_info('%1')").arg(table)));
        for (; !rs->atEOF(); rs->MoveNext()) {
            const QString name = rs->field(0).Value().toString();
            // SQLite ignores the case of column names, so a column spelled IDREG is the key
            // already in the list; adding it again would name one column twice.
            if (rs->field(1).Value().toInt() == 0 || name.compare(QLatin1String("idReg"), Qt::CaseInsensitive) == 0)
                continue;
            names << name;
            marks << QStringLiteral("?");
            // The number 1 also satisfies a required text column: SQLite converts it to the
            // column's type affinity.
            values << 1;
        }
        CloseRs(rs);
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')), values);
    }
    ProgramDir dir;
    ScriptedUi ui;
    std::vector<long> formKinds;
    std::vector<long> opened;
};

TEST_F(KatalogTest, LoadsWithKindsByNameAndTheLatestChangeFirst) {
    CatalogueWindow w;
    EXPECT_EQ(w.Caption(), QStringLiteral("Каталог документов"));
    const QStringList captions{"  &Создать  ", "  &Изменить  ", "  &Удалить  ", "  Скрыть  ",
                               "  &Вывести в Word  ", "  Сохранить в &файл  ", "          В&ыход          "};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.Command2(i).Caption(), captions[i]);
    // The button at index 3 exists but is hidden, so the loops over the commands in other tests
    // pass it by.
    EXPECT_FALSE(w.Command2(3).Visible());
    EXPECT_FALSE(w.Command2(0).Enabled());
    EXPECT_EQ(w.Label1(0).Caption(), QStringLiteral("Вид документа:"));
    EXPECT_EQ(w.Label1(1).Caption(), QStringLiteral("Сортировка"));
    EXPECT_EQ(w.Combo1(1).ListIndex(), 1);
    EXPECT_EQ(w.Combo1(1).Text(), QStringLiteral("Дата изменения"));
    EXPECT_EQ(w.Combo1(0).ListIndex(), 0);
    EXPECT_EQ(w.Combo1(0).List(0), QStringLiteral("[Не выбрано]"));
    // The expected number comes from the database, so a change in the table of kinds does not
    // break the test. The extra entry is "[Не выбрано]" at index 0, which is also why the
    // comparison below starts at 1.
    const long offered = count(QStringLiteral("SELECT count(*) FROM SpVidReg WHERE DoIt = 1"));
    EXPECT_EQ(w.Combo1(0).ListCount(), offered + 1);
    RsHandle rs;
    // RU is not a collation built into SQLite, so this query has to run on the program's own
    // connection, where the collation is known.
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT IdVidReg FROM SpVidReg WHERE DoIt = 1 ORDER BY NameReg COLLATE RU")));
    for (int i = 1; !rs->atEOF(); ++i, rs->MoveNext())
        EXPECT_EQ(w.Combo1(0).ItemData(i), rs->field(0).Value().toLongLong());
    CloseRs(rs);
    // The grid shows the four columns under their captions.
    QStringList shown;
    QHeaderView* h = w.DataGrid->horizontalHeader();
    // Walks the header by visual position and translates to the logical index, so the captions are
    // compared in the order a person sees them; hidden columns are skipped.
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical)) shown << w.Adodc->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{"Создан", "Изменён", "Вид заявления", "Название организации"}));
    EXPECT_TRUE(ui.messages.empty());
}

// Loading reads the list once: the designed source is prepared, never stepped, and
// the list's own query runs once.
TEST_F(KatalogTest, LoadingReadsTheListOnce) {
    exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work, VidRegText, DtStart, DtZap) VALUES "
                        "(1, 100001, 'А', 0, 1, 'к', '2020-01-01 10:00:00', '2020-01-01 10:00:00')"));
    QVariant v = SharedConnection().database().driver()->handle();
    // The handle arrives as an untyped variant. The type name is checked before the cast, because
    // reading some other driver's handle as sqlite3* would be undefined.
    ASSERT_STREQ(v.typeName(), "sqlite3*");
    sqlite3* h = *static_cast<sqlite3**>(v.data());
    std::vector<std::string> run;
    // The statement trace fires when a statement starts to run, not when it is prepared. That
    // difference lets the test tell a source that was only prepared from one that was read.
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT,
                     [](unsigned, void* ctx, void* stmt, void*) {
                         const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
                         static_cast<std::vector<std::string>*>(ctx)->push_back(sql ? sql : "");
                         return 0;
                     },
                     &run);
    {
        // The window lives in its own block, so anything it runs while closing is recorded as
        // well.
        CatalogueWindow w;
        EXPECT_EQ(w.Adodc->rowCount(), 1);
    }
    // Tracing is switched off before the vector it writes to goes out of scope; the connection
    // outlives this test's local variables.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    int designed = 0, list = 0;
    for (const std::string& sql : run) {
        const QString s = QString::fromStdString(sql).toLower();
        // The prefixes have to follow the wording of the window's queries. Lower-casing the text
        // first makes only the letter case irrelevant.
        if (s.startsWith(QLatin1String("select * from katalog order by dtzap desc"))) ++designed;
        if (s.startsWith(QLatin1String("select * from katalog where work = 1"))) ++list;
    }
    EXPECT_EQ(designed, 0);
    EXPECT_EQ(list, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KatalogTest, CreateTwiceGivesNextKeysAndOpensTheForm) {
    fakeForm(100001);
    CatalogueWindow w;
    // Called directly, because without a chosen kind the button is disabled and a click would not
    // reach the method.
    w.MakeNewDok(0);
    EXPECT_TRUE(ui.shown(QStringLiteral("Не выбран вид заявления!")));
    ui.messages.clear();

    chooseKind(w, 100001);
    EXPECT_TRUE(w.Command2(0).Enabled());
    EXPECT_EQ(w.Caption(), QStringLiteral("Список документов по виду регистрации: 100001"));
    const QString kindText = w.Combo1(0).Text();
    // Creation takes its times from the scripted clock. The second document comes 60000 ms later,
    // so its DtZap is 09:09:07 against 09:08:07 for the first, and the order by latest change is
    // certain.
    ui.clock = QDateTime(QDate(2026, 5, 6), QTime(9, 8, 7));
    w.Command2(0).click();
    ui.advance(60000);
    w.Command2(0).click();
    EXPECT_EQ(opened, (std::vector<long>{1, 2}));
    EXPECT_TRUE(ui.messages.empty());

    RsHandle rs;
    ASSERT_TRUE(OpenRs(rs, QStringLiteral("SELECT * FROM Katalog ORDER BY idReg")));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(FieldLong(rs, QStringLiteral("idReg"), 0), 1);
    EXPECT_EQ(FieldLong(rs, QStringLiteral("idVidReg"), 0), 100001);
    EXPECT_EQ(FieldLong(rs, QStringLiteral("idSostReg"), 0), 100201);
    EXPECT_EQ(FieldText(rs, QStringLiteral("Name"), QString()), QStringLiteral("Новое заявление"));
    EXPECT_EQ(FieldText(rs, QStringLiteral("VidRegText"), QString()), kindText);
    // The flag must be a stored false and not a column that was never written, so null is ruled
    // out before the value is read.
    EXPECT_FALSE(rs->field(QStringLiteral("NoErr")).isNull());
    EXPECT_FALSE(FieldBool(rs, QStringLiteral("NoErr")));
    EXPECT_TRUE(FieldBool(rs, QStringLiteral("Work")));
    EXPECT_EQ(rs->value(QStringLiteral("DtStart")).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(9, 8, 7)));
    EXPECT_EQ(rs->value(QStringLiteral("DtZap")).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(9, 8, 7)));
    rs->MoveNext();
    EXPECT_EQ(FieldLong(rs, QStringLiteral("idReg"), 0), 2);
    EXPECT_EQ(rs->value(QStringLiteral("DtZap")).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(9, 9, 7)));
    CloseRs(rs);
    // The new document is the current row of the list, newest first.
    EXPECT_EQ(listed(w), (std::vector<long>{2, 1}));
    EXPECT_EQ(currentId(w), 2);
    // The context is that of the document opened last.
    EXPECT_EQ(CurrentDocument().idReg, 2);
    EXPECT_TRUE(CurrentDocument().DocEditable);
}

TEST_F(KatalogTest, FourOrdersAndTheKindFilter) {
    // 1: created first, changed last; 2: created last; 3: of another kind; 4: not in work.
    testdb::addDocument({.idReg = 1, .idVidReg = 100007, .name = "Яблоко", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-03-01 10:00:00"});
    testdb::addDocument({.idReg = 2, .idVidReg = 100007, .name = "арбуз", .noErr = 0, .work = 1,
                         .dtStart = "2026-02-01 10:00:00", .dtZap = "2026-02-01 10:00:00"});
    testdb::addDocument({.idReg = 3, .idVidReg = 100001, .name = "Вишня", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-15 10:00:00", .dtZap = "2026-01-15 10:00:00"});
    // Document 4 is the newest by both dates and would head either list; its Work = 0 keeps it out
    // of all of them.
    testdb::addDocument({.idReg = 4, .idVidReg = 100001, .name = "Груша", .noErr = 0, .work = 0,
                         .dtStart = "2026-04-01 10:00:00", .dtZap = "2026-04-01 10:00:00"});
    CatalogueWindow w;
    EXPECT_EQ(listed(w), (std::vector<long>{1, 2, 3}));  // "Дата изменения"
    w.Combo1(1).setListIndex(0);                          // "Дата создания"
    EXPECT_EQ(listed(w), (std::vector<long>{2, 3, 1}));
    w.Combo1(1).setListIndex(2);  // "Вид документа"
    // Only the first place is certain here: documents 1 and 2 are of the same kind, so their order
    // between themselves is left open.
    EXPECT_EQ(listed(w).front(), 3);
    w.Combo1(1).setListIndex(3);  // "Название организации", in Russian order whatever the case
    // Comparing by character code would put capitals first and give 3, 1, 2. The Russian order
    // ignores case: "арбуз", "Вишня", "Яблоко", that is 2, 3, 1.
    EXPECT_EQ(listed(w), (std::vector<long>{2, 3, 1}));

    chooseKind(w, 100007);
    // The filter drops document 3 and keeps the order by name chosen before, so "арбуз" still
    // precedes "Яблоко".
    EXPECT_EQ(listed(w), (std::vector<long>{2, 1}));
    EXPECT_EQ(w.Caption(), QStringLiteral("Список документов по виду регистрации: 100007"));
    // Back to "[Не выбрано]": all kinds again, the caption kept, creation off.
    w.Combo1(0).setListIndex(0);
    EXPECT_EQ(listed(w), (std::vector<long>{2, 3, 1}));
    EXPECT_EQ(w.Caption(), QStringLiteral("Список документов по виду регистрации: 100007"));
    EXPECT_FALSE(w.Command2(0).Enabled());

    // Typing a text that is no kind leaves no kind chosen: creation is off again.
    chooseKind(w, 100007);
    EXPECT_TRUE(w.Command2(0).isEnabled());
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("щ"));
    QCoreApplication::sendEvent(w.Combo1(0).lineEdit(), &press);
    // -1 means that the text matches no entry, unlike 0, which is the entry "[Не выбрано]".
    // Creation has to be off for both.
    EXPECT_EQ(w.Combo1(0).ListIndex(), -1);
    EXPECT_FALSE(w.Command2(0).isEnabled());
}

TEST_F(KatalogTest, DeleteRemovesEveryRowOfTheDocument) {
    fakeForm(100001);
    CatalogueWindow w;
    chooseKind(w, 100001);
    w.Command2(0).click();
    ui.advance(1000);
    w.Command2(0).click();
    ASSERT_EQ(currentId(w), 2);
    // Rows of both documents in every document table.
    for (long doc : {1L, 2L}) {
        // WriteToTable works on the current document, so the number is switched by hand for each
        // pass.
        CurrentDocument().idReg = doc;
        ASSERT_TRUE(WriteToTable(QStringLiteral("GSob"), CurrentDocId, nullptr, QString(), QString(),
                                 QStringLiteral("INN"), QStringLiteral("7701234567"), QStringLiteral("idReg"),
                                 QStringLiteral("DtZap"), 0, QString(), QStringLiteral("|")));
        for (const char* t : kDocumentTables) {
            // GSob already has its row from the call above. A second one would break the later
            // check that document 1 keeps exactly one row in every table.
            if (QLatin1String(t) == QLatin1String("GSob")) continue;
            insertRow(QString::fromLatin1(t), doc);
        }
    }
    // Fixes the name and date the question will quote: 2026-12-21 appears there as 21.12.2026. The
    // update bypasses the window, so the list must be refreshed before the delete command can see
    // it.
    exec(QStringLiteral("UPDATE Katalog SET Name = 'ООО Ромашка', DtZap = '2026-12-21 10:00:01' WHERE idReg = 2"));
    w.RefreshList();
    ASSERT_EQ(currentId(w), 2);

    ui.answer(seams::vbNo);
    w.Command2(2).click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Katalog")), 2);

    ui.answer(seams::vbYes);
    w.Command2(2).click();
    // Two questions in all, one for each click: a completed deletion adds no box of its own.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("ТОЛВА"));
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("Вы действительно хотите удалить документ об организации 'ООО Ромашка' от '21.12.2026'?"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Katalog WHERE idReg = 2")), 0);
    for (const char* t : kDocumentTables) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE idReg = 2").arg(QLatin1String(t))), 0);
        // The other document's row must survive, which shows that the deletion goes by key and
        // does not empty the table.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE idReg = 1").arg(QLatin1String(t))), 1);
    }
    EXPECT_EQ(listed(w), (std::vector<long>{1}));

    // The key comes back, but nothing of the deleted document with it.
    w.Command2(0).click();
    // With document 2 gone, the next key after 1 is 2 again. Any row left under that key would now
    // belong to the new document, which is why the tables are checked once more.
    EXPECT_EQ(opened.back(), 2);
    for (const char* t : kDocumentTables) {
        SCOPED_TRACE(t);
        EXPECT_EQ(GetNumRecs(QString::fromLatin1(t), 2), 0);
    }
    // Creating made document 2 the current one, so this reads under the reused key; the old INN
    // 7701234567 must not come back.
    EXPECT_EQ(ReadFieldsText(QStringLiteral("GSob"), QStringLiteral("INN")), QString());
}

TEST_F(KatalogTest, PrintingAndUnloadingNeedAnErrorFreeSave) {
    // The form's save stores the name and the check's outcome; the list shows them on return.
    fakeForm(100001, [] {
        SharedConnection().execute(QStringLiteral("UPDATE Katalog SET Name = 'Сохранено', NoErr = 1, "
                                                  "DtZap = '2026-12-21 09:00:00' WHERE idReg = ?"),
                                   {qlonglong(CurrentDocument().idReg)});
    });
    testdb::addDocument({.idReg = 1, .idVidReg = 100001, .name = "Первый", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-01-01 10:00:00"});
    // A null NoErr stands for a document with no outcome of the checks. It is the current row for
    // the next three commands, and the gate must refuse it just as it refuses a false.
    testdb::addDocument({.idReg = 2, .idVidReg = 100001, .name = "Второй", .noErr = QVariant(), .work = 1,
                         .dtStart = "2026-01-02 10:00:00", .dtZap = "2026-01-02 10:00:00"});
    CatalogueWindow w;
    ASSERT_EQ(currentId(w), 2);
    w.Command2(4).click();
    w.Command2(5).click();
    w.Command3->click();  // Esc
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kNoErrText, kNoErrText, kNoErrText}));
    ui.messages.clear();

    // The newest change is on top, so row 1 is document 1.
    w.DataGrid->setRow(1);
    ASSERT_EQ(currentId(w), 1);
    emit w.DataGrid->DblClick();
    EXPECT_EQ(opened, (std::vector<long>{1}));
    // The row is read again in its place: the list keeps its order and position.
    EXPECT_EQ(listed(w), (std::vector<long>{2, 1}));
    EXPECT_EQ(currentId(w), 1);
    db::Recordset* rs = w.Adodc->Recordset();
    EXPECT_EQ(FieldText(*rs, QStringLiteral("Name"), QString()), QStringLiteral("Сохранено"));
    // The recordset and the grid's model are checked separately, since a new value in the first
    // does not prove that the second shows it. The column is searched for, so the test does not
    // depend on its index.
    bool shown = false;
    for (int c = 0; c < w.Adodc->columnCount(); ++c)
        shown = shown || w.Adodc->data(w.Adodc->index(1, c)).toString() == QStringLiteral("Сохранено");
    EXPECT_TRUE(shown);
    // The print goes into the save folder and opens; the caption shows how it went.
    QFile::link(QStringLiteral(TOLVA_APP_DIR "/_doc_"), dir.file(QStringLiteral("_doc_")));
    w.Command2(4).click();
    EXPECT_EQ(ui.opened, (std::vector<QString>{ProgramSettings().SavePath + QStringLiteral("/p11001_1.docx")}));
    EXPECT_EQ(w.Caption(), QStringLiteral("Документ сформирован..."));
    w.Command2(5).click();
    // Past the gate the unload asks where to save; the dialog cancelled, nothing is saved.
    EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Файл не сохранен!")}));
}

TEST_F(KatalogTest, EscPressedInTheGridOrAListRunsTheUnloadGate) {
    testdb::addDocument({.idReg = 1, .idVidReg = 100001, .name = "Первый", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-01-01 10:00:00"});
    CatalogueWindow w;
    w.show();
    // Esc is tried from each place that can hold the focus. A list may pass the focus on to its
    // inner edit box, so the key is sent to the widget that has it, as a real key would be.
    for (QWidget* target : {static_cast<QWidget*>(w.DataGrid), static_cast<QWidget*>(&w.Combo1(0)),
                            static_cast<QWidget*>(&w.Combo1(1))}) {
        ui.messages.clear();
        target->setFocus();
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(receiver, &press);
        // Exactly one refusal for each press: a key that travels up through the parent widgets
        // must not run the command twice.
        EXPECT_EQ(ui.texts(), (std::vector<QString>{kNoErrText})) << receiver->metaObject()->className();
        EXPECT_TRUE(w.isVisible());
    }
    w.Command2(6).click();
}

TEST_F(KatalogTest, KindWithoutAFormIsRefused) {
    testdb::addDocument({.idReg = 1, .idVidReg = 100028, .name = "Без формы", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-01-01 10:00:00"});
    CatalogueWindow w;
    w.Command2(1).click();
    EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Для данного вида регистрации нет входной формы. (100028)")}));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("ТОЛВА"));
    // The current document is set before the form is looked up, so it stays set after the refusal.
    EXPECT_EQ(CurrentDocument().idReg, 1);
}

TEST_F(KatalogTest, EmptyListCommandsDoNothing) {
    CatalogueWindow w;
    ASSERT_EQ(w.Adodc->rowCount(), 0);
    // These are the commands that work on the current row. An empty list has none, so they end
    // before any question, and the unload gate stays silent too.
    for (int i : {1, 2, 4, 5}) w.Command2(i).click();
    w.Command3->click();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KatalogTest, ClosingAfterOpeningADocumentClosesTheConnection) {
    fakeForm(100001);
    testdb::addDocument({.idReg = 1, .idVidReg = 100001, .name = "Первый", .noErr = 0, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-01-01 10:00:00"});
    // Shown and closed without opening a document: the connection stays.
    ui.onModal([](QDialog* d) {
        auto* w = dynamic_cast<CatalogueWindow*>(d);
        ASSERT_NE(w, nullptr);
        w->Command2(6).click();
    });
    // The call shows the window modally, so the script has to be registered before it; the
    // script's last click ends the call.
    EXPECT_TRUE(ShowKatalog());
    EXPECT_TRUE(SharedConnected());
    // Opening a document, then Esc on the way out is the unload gate; the exit closes.
    ui.onModal([](QDialog* d) {
        auto* w = static_cast<CatalogueWindow*>(d);
        w->Command2(1).click();
        w->Command2(6).click();
    });
    EXPECT_TRUE(ShowKatalog());
    EXPECT_EQ(opened, (std::vector<long>{1}));
    // The connection is closed on the way out only when a document was opened; the first showing,
    // which opened none, left it connected.
    EXPECT_FALSE(SharedConnected());
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST(KatalogWithoutDatabase, TheFailureIsShownOnceThenTheCatalogueWithAnEmptyList) {
    struct Case {
        const char* name;
        bool garbage;  // a file that is no database; else no file at all
        QString reason;
        bool empty = false;  // an empty file: a database without the program's tables
        const char* change = nullptr;  // applied to the program's database instead
        const char* missing = "таблиц Katalog, GSob";
    };
    const Case cases[] = {
        {"missing", false, QStringLiteral(" Ошибка # 14 сгенерирована SQLite\rФайл базы данных не найден: ")},
        {"no database", true, QStringLiteral(" Ошибка # 26 сгенерирована SQLite\rФайл ")},
        {"empty file", true, QStringLiteral(" Ошибка # 26 сгенерирована ТОЛВА\rФайл "), true},
        {"no Katalog.Name", true, QStringLiteral(" Ошибка # 26 сгенерирована ТОЛВА\rФайл "), false,
         "ALTER TABLE Katalog DROP COLUMN Name", "поля Katalog.Name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case with a change needs the program's real database in place; the others start
        // without it and write their own file or none.
        ProgramDir dir(c.change != nullptr);
        if (c.change) {
            sqlite3* h = nullptr;
            // The change goes through a separate SQLite handle, closed before the window is built,
            // so the program meets the altered file on its very first connection.
            sqlite3_open(dir.dbPath().toUtf8().constData(), &h);
            ASSERT_EQ(sqlite3_exec(h, c.change, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        } else if (c.garbage) {
            QFile f(dir.dbPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // 4096 letters x carry no SQLite header, so SQLite itself reports error 26. An empty
            // file is a valid empty database to SQLite; there the program finds its tables absent
            // and reports 26 under its own name.
            if (!c.empty) f.write(QByteArray(4096, 'x'));
        }
        ScriptedUi ui;
        CatalogueWindow w;
        // Building the window needs the database for both the kinds and the list, yet the failure
        // is reported once: four boxes, not a set for each query.
        ASSERT_EQ(ui.messages.size(), 4u) << ui.texts().back().toStdString();
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Ошибка !"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Сбой при создании соединения  ") + dir.dbPath());
        EXPECT_EQ(ui.messages[1].title, QStringLiteral("Подробнее об ошибке : "));
        EXPECT_TRUE(ui.messages[1].text.startsWith(c.reason)) << ui.messages[1].text.toStdString();
        EXPECT_TRUE(ui.messages[1].text.contains(dir.dbPath()));
        if (c.empty || c.change)
            EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral(" не является базой данных программы: в нём нет ") +
                                                     QString::fromUtf8(c.missing)))
                << ui.messages[1].text.toStdString();
        EXPECT_EQ(ui.messages[2].text, QStringLiteral("Ошибка подключения к базе!"));
        EXPECT_EQ(ui.messages[3].text, QStringLiteral("Ошибка при подключении к базе!"));
        EXPECT_EQ(ui.messages[3].title, QStringLiteral("ТОЛВА"));
        // The catalogue itself: an empty list, no kinds but "[Не выбрано]", nothing to create.
        EXPECT_EQ(w.Adodc->rowCount(), 0);
        EXPECT_EQ(w.Combo1(0).ListCount(), 1);
        EXPECT_EQ(w.Combo1(0).Text(), QStringLiteral("[Не выбрано]"));
        EXPECT_EQ(w.Combo1(1).Text(), QStringLiteral("Дата изменения"));
        EXPECT_FALSE(w.Command2(0).Enabled());
        for (int i : {1, 2, 4, 5}) w.Command2(i).click();
        EXPECT_EQ(ui.messages.size(), 4u);
        // A later choice asks for the list again, and reports its failure as designed.
        ui.messages.clear();
        w.Combo1(1).setListIndex(0);
        // Two boxes this time: the connection's own report and its details belong to the first
        // failure only.
        EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Ошибка подключения к базе!"),
                                                    QStringLiteral("Ошибка при подключении к базе!")}));
        // This condition bites only in the case without a file. SQLite by default creates a
        // missing file when opening it, and the program must not leave an empty database behind.
        EXPECT_FALSE(QFile::exists(dir.dbPath()) && !c.garbage) << "no database is created";
    }
}

// The list's query fails (its table is gone) while the focus is in the kind list; the
// boxes are closed from the keyboard. Real boxes, in a running event loop.
TEST_F(KatalogTest, AKeyThatClosesABoxNeverReachesTheKindList) {
    // Removes the scripted answers installed by the fixture's ScriptedUi, so the boxes below are
    // real windows that take keys.
    seams::resetAll();  // the real boxes
    struct Case {
        int key;
        const char* name;
    };
    for (const Case c : {Case{Qt::Key_Return, "Enter"}, Case{Qt::Key_Escape, "Esc"}}) {
        SCOPED_TRACE(c.name);
        // Captured by reference and still null while the window is being built; the callback sends
        // the key release only once there is a list to receive it.
        vb::ComboBox* combo = nullptr;
        RealBoxes boxes([&](QMessageBox* box) {
            RealBoxes::press(box, c.key);
            // The key goes up after the box has closed, where the focus is again.
            if (combo) QCoreApplication::postEvent(combo, new QKeyEvent(QEvent::KeyRelease, c.key, Qt::NoModifier));
        });
        CatalogueWindow w;
        w.show();
        combo = &w.Combo1(0);
        combo->setFocus();
        chooseKind(w, 100001);
        const int chosen = combo->ListIndex();
        ASSERT_TRUE(boxes.seen.empty());
        // The kind was chosen while the table still existed, so the boxes can come only from the
        // next choice. The table gets its name back at the end of the pass, because the second key
        // needs a working list to start from.
        exec(QStringLiteral("ALTER TABLE Katalog RENAME TO KatalogAway"));
        combo->setListIndex(chosen);  // the person chooses the kind again
        // Lets the event loop deliver the posted key release. Checking earlier would pass even if
        // the release changed the choice.
        RealBoxes::settle();
        EXPECT_EQ(boxes.texts(), (std::vector<QString>{QStringLiteral("Ошибка подключения к базе!"),
                                                       QStringLiteral("Ошибка при подключении к базе!")}));
        EXPECT_EQ(combo->ListIndex(), chosen) << "the kind stays chosen";
        exec(QStringLiteral("ALTER TABLE KatalogAway RENAME TO Katalog"));
        w.Command2(6).click();
    }
}

TEST_F(KatalogTest, EscThatClosesTheKindsListOrAMenuChangesNothing) {
    CatalogueWindow w;
    w.show();
    vb::ComboBox& kinds = w.Combo1(0);
    kinds.setFocus();
    chooseKind(w, 100001);
    const int chosen = kinds.ListIndex();
    auto send = [](QWidget* to, QEvent::Type type, int key) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    // The open list.
    send(&kinds, QEvent::KeyPress, Qt::Key_F4);
    ASSERT_TRUE(kinds.view()->isVisible());
    // The press goes to the open list and the release to the box underneath, as happens when the
    // popup closes between the two. A release without its own press must not reset the kind.
    send(kinds.view(), QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(kinds.view()->isVisible());
    send(&kinds, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(kinds.ListIndex(), chosen);
    // A context menu.
    QMenu menu;
    menu.addAction(QStringLiteral("Копировать"));
    menu.popup(kinds.mapToGlobal(QPoint(5, 5)));
    // The same split as with the list: the menu takes the press and the kind box gets only the
    // release.
    send(&menu, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    send(&kinds, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(kinds.ListIndex(), chosen);
    EXPECT_TRUE(w.Command2(0).isEnabled());
    EXPECT_TRUE(ui.messages.empty());
    // Esc pressed in the closed list still chooses "[Не выбрано]" (the list is empty, so
    // the unload gate that Esc also runs says nothing).
    send(&kinds, QEvent::KeyPress, Qt::Key_Escape);
    send(&kinds, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(kinds.ListIndex(), 0);
    EXPECT_FALSE(w.Command2(0).isEnabled());
    EXPECT_TRUE(ui.messages.empty());
    w.Command2(6).click();
}

}  // namespace
