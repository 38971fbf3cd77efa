// The unload file: its bytes for a fixture document against a golden file, the
// edge cases of rows and values, the check string's fold and seed, and the save
// dialog's road (default name, the replace question, cancel, a failure part-way, the
// window it belongs to).
#include <QCryptographicHash>
#include <QDir>
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/Settings.h"
#include "export/ExportFile.h"
#include "platform/Cp1251.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;
using testdb::exec;

namespace {

// These texts are compared whole with the messages the scripted dialogs record, so a change of
// wording, even the closing full stop, has to be made here as well.
const QString kNotSaved = QStringLiteral("Файл не сохранен!");
const QString kCreated = QStringLiteral("Файл создан.");
const QString kReplace = QStringLiteral("Такой Файл существует! Заменить?");

// Builds a program folder, a scripted user and document 15 anew for every test. The members dir
// and ui stand at the end of the class but are constructed before the constructor's body, which is
// why that body may already set the clock and create the output folder through them.
class ExportFileTest : public ::testing::Test {
protected:
    ExportFileTest() {
        EXPECT_TRUE(EnsureSharedConnection());
        // The hour has one digit on purpose: the header is expected to show 9:05:07 without a
        // leading zero, while the date stays 21.12.2026. The same date forms the default file name
        // 21.12.2026_15.tvf.
        ui.clock = QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7));
        QDir().mkpath(out());
        addDocument();
    }
    static void addDocument() {
        testdb::addDocument({.idReg = 15, .idVidReg = 100001, .name = "Ромашка", .noErr = 1, .work = 1});
    }
    QString out() const { return dir.file(QStringLiteral("_out_")); }
    QString target() const { return out() + QStringLiteral("/doc.tvf"); }
    // Hidden files are listed too, so a temporary file left beside the target would be noticed
    // even if its name began with a dot.
    QStringList outFiles() const { return QDir(out()).entryList(QDir::Files | QDir::Hidden); }
    // The file as the program writes it: the header, the record lines, "}", the check.
    static QByteArray expectedFile(const QByteArray& kind, const std::vector<QString>& lines) {
        QByteArray file = "Program/Version {" + cp1251::encode(QStringLiteral("ТОЛВА")) + " / 3.0.20{}\r\n" +
                          "Date/Time{21.12.2026/9:05:07}\r\nIdVidReg{" + kind + "}\r\nDATA {}\r\n";
        // The check starts from the kind folded into the seed, then takes in the record lines in
        // file order, without their CR LF. The version, the date and the closing brace do not
        // enter it, so two unloads of the same rows at different times end in the same check.
        // Changing the order of the lines in a test does not alter a sum of bytes, but it does
        // alter the file around it.
        QByteArray check = MixCheckString(kind, {});
        for (const QString& line : lines) {
            const QByteArray bytes = cp1251::encode(line);
            check = MixCheckString(bytes, check);
            file += bytes + "\r\n";
        }
        return file + "}\r\n" + check + "\r\n";
    }
    // The document's golden rows, with rows of another document and of the branches
    // around them that the file must leave out.
    void insertFixtureDocument() {
        // Some rows go in against their numbers, for example Num 2 before Num 1 in VxodUL and
        // VxodProch. Sorting by number and following the insertion order therefore give different
        // files, and the golden comparison can tell them apart. Keep the order of these inserts.
        exec("INSERT INTO VxodUL (idReg, VidUl, Num, Name) VALUES (15, 100046, 1, 'Вишня')");
        exec("INSERT INTO VxodUL (idReg, VidUl, Num, idOpf, Name, VidUchr) VALUES (15, 100044, 2, 12300, 'ООО \"Лютик\"', 1)");
        // This row gathers values that are awkward for a one-line format of Name{value}: braces
        // and outer blanks in the name, an empty Dom, a null Korp, a Telefon of blanks and a line
        // break inside txt1.
        exec("INSERT INTO VxodUL (idReg, VidUl, Num, Name, Num1, DtReg, Indeks, idRegion, Dom, Korp, txt1, Telefon, INN) "
             "VALUES (15, 100044, 1, '  ООО «Ромашка» {дочерняя} ', 10000, '2003-05-17', '101000', 77, '', NULL, "
             "?, '   ', '7701234567')",
             {QStringLiteral("строка1\r\nстрока2")});
        exec("INSERT INTO VxodProch (idReg, Num, TextQ, Num1) VALUES (15, 2, '  abc ', 0)");
        exec("INSERT INTO VxodProch (idReg, Num, TextN, DtReg) VALUES (15, 1, 'x', '2026-01-31')");
        exec("INSERT INTO VxodPril (idReg, idVidReg, num2, num1) VALUES (15, 100044, 2, 2)");
        exec("INSERT INTO VxodPril (idReg, idVidReg) VALUES (15, 100042)");
        exec("INSERT INTO VxodName (idReg, NameN) VALUES (15, '   ')");
        exec("INSERT INTO VxodGDok (idReg, Num, NameDok, DtDok, KolList) VALUES (15, 1, 'Устав}{', '1899-12-30', 12)");
        exec("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (15, 5, '1')");
        // The two bound names hold characters that Windows-1251 lacks. The emoji takes two UTF-16
        // units in a QString and the check mark takes one, so both lengths of an unencodable
        // character pass through the encoder. The date 1899-12-30 is day zero of Visual Basic
        // dates.
        exec("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, DtDok, IdOKSM, Pstatus) "
             "VALUES (15, 100048, 1, 'Иванов', ?, ?, 'Генеральный директор', '1899-12-30', 643, 0)",
             {QStringLiteral("Пётр 😀"), QStringLiteral("Сергеевич✓")});
        exec("INSERT INTO VxodOKVED (idReg, Num, OKVED, Name, IdTYPE) "
             "VALUES (15, 1, '62.01', 'Разработка компьютерного программного обеспечения', 1)");
        exec("INSERT INTO VxodCapit (idReg, idVidKap, Summa) VALUES (15, 1, '10000.50')");
        // The three long texts have 255 + 255 + 200 = 710 letters, one byte each in Windows-1251.
        // That is more than the 615 bytes of the seed, so a record line holding them would make
        // the check longer than the seed.
        exec("INSERT INTO GSob (idReg, IdSostReg, IdOpf, NameP, NameP1, NameP2, NameP3, INN, DtZap) "
             "VALUES (15, 100201, 12300, 'Ромашка', ?, ?, ?, '7701234567', '2026-12-20')",
             {QString(255, QChar(u'Б')), QString(255, QChar(u'В')), QString(200, QChar(u'Г'))});
        exec("INSERT INTO VxodFil (idReg, VidPodr, Num1, AdresText) VALUES (15, 100080, 1, 'филиал')");
        exec("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (16, 1, '1')");
    }
    ProgramDir dir;
    ScriptedUi ui;
};

TEST_F(ExportFileTest, CheckSeedIsTheFixedText) {
    const QByteArray& seed = CheckSeed();
    ASSERT_EQ(seed.size(), 615);
    // The hash pins the seed without repeating it here. A fold over an empty check starts from
    // these bytes, so one altered byte would change the check of the files written.
    EXPECT_EQ(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex(),
              QByteArrayLiteral("b9b965ce203f1ca638a5db35708bc0da54917a3866e4c91d112d88f460ddc594"));
}

TEST_F(ExportFileTest, MixCheckStringAddsByteByByte) {
    struct Case {
        QByteArray text, check, result;
    };
    // Bytes are added modulo 256 and no carry passes to the next one: 0xff + 0x61 gives 0x60, then
    // 0x01 + 0x62 gives 0x63, not 0x64. Where one side is longer its tail is copied, here the "c".
    // That letter is a separate literal because "\x63c" would be read as one longer hex escape.
    const Case cases[] = {
        {"abc", QByteArray("\xff\x01", 2), QByteArray("\x60\x63" "c", 3)},
        {QByteArray("\xff\x01", 2), "abc", QByteArray("\x60\x63" "c", 3)},  // the check the longer
        {"ab", "\x01\x02", "bd"},                                            // equal lengths
        {"", "xyz", "xyz"},
    };
    for (const Case& c : cases) EXPECT_EQ(MixCheckString(c.text, c.check).toHex(), c.result.toHex()) << c.text.toHex().constData();
    // An empty check starts from the seed.
    QByteArray seeded = CheckSeed();
    // A text of one byte may alter just the first position; the other 614 bytes must come back as
    // they are in the seed.
    seeded[0] = static_cast<char>(static_cast<unsigned char>(seeded[0]) + '7');
    EXPECT_EQ(MixCheckString("7", {}), seeded);
    EXPECT_EQ(MixCheckString("", {}), CheckSeed());
}

TEST_F(ExportFileTest, FixtureDocumentMatchesTheGoldenFile) {
    insertFixtureDocument();
    ui.nextSaveFile(target());
    FileUnload(15);
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kCreated}));
    const QByteArray golden = readBytes(QStringLiteral(TOLVA_SOURCE_DIR "/tests/export/golden/document15.tvf"));
    // Stops here when no golden bytes were read, since an empty result would otherwise match an
    // empty golden file.
    ASSERT_FALSE(golden.isEmpty());
    const QByteArray written = readBytes(target());
    EXPECT_EQ(written.size(), golden.size());
    EXPECT_TRUE(written == golden) << "written:\n" << written.toStdString();
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("doc.tvf")});
}

TEST_F(ExportFileTest, RowsAndValuesEdgeCases) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        std::vector<QString> lines;
        QByteArray kind = "100001";
    };
    const Case cases[] = {
        {"no rows", {}, {}},
        {"a row with only its idReg", {"INSERT INTO VxodName (idReg) VALUES (15)", "INSERT INTO VxodCapit (idReg, Summa) VALUES (15, '   ')"}, {}},
        {"blanks trimmed, only blanks left out",
         {"INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (15, 1, '  abc ')",
          "INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (15, 2, '   ')"},
         {"VxodForm{Num{1}TextQ{abc}}", "VxodForm{Num{2}}"}},
        {"branches never written", {"INSERT INTO VxodFil (idReg, VidPodr, Num1, Prich) VALUES (15, 100080, 1, 1)"}, {}},
        {"no catalogue row", {"DELETE FROM Katalog"}, {}, "0"},
        {"a date followed by its time when it has one",
         {"INSERT INTO VxodGDok (idReg, Num, DtDok) VALUES (15, 1, '2026-12-01 14:30:05')",
          "INSERT INTO VxodGDok (idReg, Num, DtDok) VALUES (15, 2, '2026-12-02 00:00:00')"},
         {"VxodGdok{Num{1}DtDok{01.12.2026 14:30:05}}", "VxodGdok{Num{2}DtDok{02.12.2026}}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These are the tables the cases below insert into. A new case that fills another table
        // must add it here, or its rows would run on into the next case.
        for (const char* t : {"Katalog", "VxodName", "VxodCapit", "VxodForm", "VxodFil", "VxodGDok"})
            SharedConnection().execute(QStringLiteral("DELETE FROM %1 WHERE idReg = 15").arg(QLatin1String(t)));
        // The catalogue row has to be back before the case's own statements run, because one of
        // them deletes it to get the kind "0".
        addDocument();
        for (const char* sql : c.rows) exec(sql);
        // Calls the writer directly, without the dialog and its messages, which is why the test
        // can demand at the end that no message was shown.
        ASSERT_TRUE(WriteUnloadFile(15, target()));
        const QByteArray written = readBytes(target());
        EXPECT_EQ(written, expectedFile(c.kind, c.lines)) << written.toStdString();
        if (c.lines.empty()) {
            // Six lines: the four of the header, "}" and a check of exactly 615 bytes,
            // which may itself hold CR and LF.
            const QByteArray check = MixCheckString(c.kind, {});
            EXPECT_EQ(check.size(), 615);
            // The tail is 3 bytes for the brace and its CR LF, 615 for the check and 2 for the
            // last CR LF, 620 together. Line ends are counted in front of it alone.
            EXPECT_EQ(written.right(620), "}\r\n" + check + "\r\n");
            EXPECT_EQ(written.left(written.size() - 620).count("\r\n"), 4);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportFileTest, SaveDialogOffersTheDateAndIdAndAddsTheExtension) {
    QString dirAsked, nameAsked;
    seams::setSaveFileHandler([&](const QString&, const QString& d, const QString& name, const QString&) {
        dirAsked = d;
        nameAsked = name;
        return out() + QStringLiteral("/выгрузка");
    });
    FileUnload(15);
    EXPECT_EQ(dirAsked, ProgramSettings().SavePath);
    EXPECT_EQ(nameAsked, QStringLiteral("21.12.2026_15.tvf"));
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("выгрузка.tvf")});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kCreated);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("ТОЛВА"));
    EXPECT_EQ(ui.messages[0].buttons, seams::Buttons::Ok);
    EXPECT_EQ(ui.messages[0].icon, seams::Icon::None);
}

TEST_F(ExportFileTest, TheSaveDialogBelongsToTheCallingWindowAndAsksNothingOfItsOwn) {
    QObject window;  // the window, to the unload only a handle
    QObject* parent = nullptr;
    bool askToReplace = true;
    // Takes away the scripted handler so that the request goes on to the implementation set next,
    // where the parent window and the replace flag can be seen. Both variables start with the
    // opposite of the expected value, so a call that never came fails the test.
    seams::setSaveFileHandler({});  // the real dialog's part decides
    seams::setImplementation({.saveFile = [&](QObject* p, const QString&, const QString&, const QString&,
                                              const QString&, bool ask) {
        parent = p;
        askToReplace = ask;
        return target();
    }});
    FileUnload(15, &window);
    // The lambda refers to local variables of this test, so it is taken out before they go out of
    // scope.
    seams::setImplementation({});
    EXPECT_EQ(parent, &window);
    EXPECT_FALSE(askToReplace);  // the unload asks its own question
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kCreated}));
    EXPECT_TRUE(QFile::exists(target()));
}

TEST_F(ExportFileTest, CancelReplaceAndFailureLeaveNoPartialFile) {
    // At more than 2000 bytes this is longer than the new file of this test, so a tail left over
    // from writing across it would show in the comparison.
    const QByteArray earlier = "earlier file, longer than nothing\r\n" + QByteArray(2000, 'x');
    struct Case {
        const char* name;
        bool choose;          // false: the dialog is cancelled
        bool existing;        // an earlier file at the path
        int answer;           // to the replace question (0: none asked)
        bool failPartWay;     // a table cannot be read once lines were written
        bool written;         // the new file stands at the path
        seams::DiskFault disk = {};  // a disk that fills up
    };
    const Case cases[] = {
        {"cancel", false, false, 0, false, false},
        {"cancel with a file there", false, true, 0, false, false},
        {"replace: no", true, true, seams::vbNo, false, false},
        {"replace: yes", true, true, seams::vbYes, false, true},
        {"failure part-way over an earlier file", true, true, seams::vbYes, true, false},
        {"failure part-way, no earlier file", true, false, 0, true, false},
        {"a full disk part-way over an earlier file", true, true, seams::vbYes, false, false, {40, false}},
        {"a full disk, no earlier file", true, false, 0, false, false, {0, false}},
        {"the flush to disk fails at the end", true, true, seams::vbYes, false, false, {-1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        QFile::remove(target());
        if (c.existing) writeBytes(target(), earlier);
        if (c.choose) ui.nextSaveFile(target());
        if (c.answer) ui.answer(c.answer);
        exec("INSERT INTO VxodUL (idReg, VidUl, Num, Name) VALUES (15, 100044, 1, 'Вишня')");
        // The row in VxodUL gives the unload something to write before it reaches the renamed
        // table and fails there.
        if (c.failPartWay) exec("ALTER TABLE VxodFl RENAME TO VxodFl_gone");
        seams::setDiskFault(c.disk);
        FileUnload(15);
        // The fault and the renamed table are undone before anything else happens, since the next
        // case writes its earlier file and needs VxodFl under its own name.
        seams::setDiskFault({});
        if (c.failPartWay) exec("ALTER TABLE VxodFl_gone RENAME TO VxodFl");
        exec("DELETE FROM VxodUL");

        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, c.written ? kCreated : kNotSaved);
        EXPECT_EQ(ui.messages.back().title, QStringLiteral("ТОЛВА"));
        if (c.answer) {
            EXPECT_EQ(ui.messages[0].text, kReplace);
            EXPECT_EQ(ui.messages[0].buttons, seams::Buttons::YesNo);
        }
        if (c.failPartWay) {
            // With an earlier file there are three messages: the replace question, the database's
            // box and the refusal. Without one the question falls away and two remain.
            EXPECT_EQ(ui.messages.size(), c.existing ? 3u : 2u);  // the database's own box first
        }
        if (!c.written) EXPECT_FALSE(ui.shown(kCreated));
        if (c.disk.room >= 0 || c.disk.syncFails) {
            EXPECT_EQ(ui.messages.size(), c.answer ? 2u : 1u);
            EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[K_FileUnload.FileUnload]: файл ") + target()));
        }
        // Catches a prepared path or answer that the unload did not ask for.
        EXPECT_TRUE(ui.allAnswersUsed());
        if (c.written) {
            EXPECT_EQ(readBytes(target()), expectedFile("100001", {QStringLiteral("VxodUl{VidUl{100044}Num{1}Name{Вишня}}")}));
        } else if (c.existing) {
            EXPECT_EQ(readBytes(target()), earlier);
        }
        EXPECT_EQ(outFiles(), (c.written || c.existing) ? QStringList{QStringLiteral("doc.tvf")} : QStringList{});
    }
}

TEST_F(ExportFileTest, FileThatCannotBeCreatedIsNotSaved) {
    // The folder in this path does not exist, so creating the file fails and the refusal is the
    // single message.
    ui.nextSaveFile(out() + QStringLiteral("/нет такой папки/doc.tvf"));
    FileUnload(15);
    EXPECT_EQ(ui.texts(), (std::vector<QString>{kNotSaved}));
    EXPECT_TRUE(outFiles().isEmpty());
}

}  // namespace
