// Printing documents of each family of forms from a fixture database: the sheets a
// document gets, the texts at the markers of each, the file and its opening, and
// the runs that stop.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "print/PrintRun.h"
#include "print/PrintSupport.h"
#include "support/FakeDesktop.h"

using namespace tolva;
using namespace printtest;

namespace {

// QVariant has no constructor for long, so ids and kinds are passed as qlonglong.
QVariant n(qlonglong v) { return QVariant(v); }
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test its own program folder, a scripted user interface and a shared database
// connection. A test inserts the rows of one document, prints it through print() or PrintToWord,
// then looks at the sheets, messages, captions and files that result.
class PrintRunTest : public ::testing::Test {
protected:
    PrintRunTest() {
        // Links the application's own template folder into the test's folder, so prints are made
        // from the real templates. Tests that need other templates remove the link first and put a
        // folder of their own in its place.
        QFile::link(QStringLiteral(TOLVA_APP_DIR "/_doc_"), dir.file(QStringLiteral("_doc_")));
        EXPECT_TRUE(EnsureSharedConnection());
    }

    // A document that passed its checks, with the header rows most sheets print.
    void document(long id, long kind) {
        insert(QStringLiteral("Katalog"), {{"idReg", n(id)}, {"idVidReg", n(kind)}, {"NoErr", 1}, {"Work", 1},
                                           {"Name", s("Ромашка")}});
        // The name is split over NameP and NameP1 and is expected joined, as "АБ". Dates are
        // stored as ISO texts and expected as dd.MM.yyyy, so this DtReg prints as 16.08.2002.
        insert(QStringLiteral("GSob"), {{"idReg", n(id)}, {"IdRegOrg", 1}, {"IdOpf", 12300}, {"NameP", s("А")},
                                        {"NameP1", s("Б")}, {"OsnRegNum", s("1027700132195")},
                                        {"INN", s("7707083893")}, {"KPP", s("123456789")},
                                        {"DtReg", s("2002-08-16")}});
    }
    // num1 differs by form because it goes with the option box that is marked: 22 with the third
    // of markers 57 to 59 on p11001, 10 with the second of 44 and 45 on p15002.
    void applicant(long id, long num1) {
        insert(QStringLiteral("VxodFl"),
               {{"idReg", n(id)}, {"VidFl", 100061}, {"Num", 1}, {"FamFl", s("Петров")}, {"NameFl", s("Пётр")},
                {"OtchFl", s("Петрович")}, {"Txt1", s("Ликвидатор")}, {"INN", s("7707083893")}, {"IdDokFl", 1},
                {"DtDok", s("2001-02-03")}, {"IdRegion", 1}, {"IdOKSM", 643}, {"Num1", n(num1)}});
    }
    // A text of "0" gives a row that is present but not set, which must count the same as no flag.
    void flag(long id, int num, const char* text = "1") {
        insert(QStringLiteral("VxodForm"), {{"idReg", n(id)}, {"Num", num}, {"TextQ", s(text)}});
    }
    // This is the number of attached sheets the document states, kept apart from the rows that
    // exist. Tests let the two differ to show which of them is printed.
    void declared(long id, long kind, int count) {
        insert(QStringLiteral("VxodPril"), {{"idReg", n(id)}, {"idVidReg", n(kind)}, {"num2", count}});
    }

    // Prints and reads the file back as the given sheets.
    // typed: how many marker texts the document's own values hold.
    std::vector<SheetValues> print(long id, const std::vector<QString>& sheets, int typed = 0) {
        // The number of opened files is compared before and after, so print() can be called more
        // than once in a test and still checks that this run opened exactly one file.
        const size_t before = ui.opened.size();
        EXPECT_TRUE(PrintToWord(id, [this](const QString& c) { captions.push_back(c); }));
        EXPECT_EQ(ui.opened.size(), before + 1);
        // ASSERT cannot be used in a function that returns a value, so the helper leaves by hand
        // before back() is called on a possibly empty list. Callers assert the number of sheets.
        if (ui.opened.size() != before + 1) return {};
        const QString path = ui.opened.back();
        const std::string xml = mainText(path);
        // Any %NNN% still in the text is a marker nobody filled, unless a value of the document
        // looks like one. Such values are counted in typed, so a forgotten marker shows up as one
        // too many.
        auto left = QRegularExpression(QStringLiteral("%\\d{3}%")).globalMatch(QString::fromStdString(xml));
        int found = 0;
        for (; left.hasNext(); left.next()) ++found;
        EXPECT_EQ(found, typed);
        return readPrint(path, sheets);
    }

    // Declared first, so the folder exists before the other members are made and outlives them.
    ProgramDir dir;
    ScriptedUi ui;
    std::vector<QString> captions;
};

}  // namespace

TEST_F(PrintRunTest, CreationPrintsTheTitleFoundersAndActivitiesIntoTheSaveFolder) {
    document(5, 100001);
    // A NULL part of the name must not spoil the joined result, which is still expected as "АБ" at
    // marker 4.
    SharedConnection().execute(QStringLiteral("UPDATE GSob SET NameP3 = NULL WHERE idReg = 5"));
    // The value is itself shaped like a marker. It has to reach the sheet as typed, which is why
    // print() is told below to expect one leftover.
    insert(QStringLiteral("VxodName"), {{"idReg", 5}, {"idOpf", 12300}, {"NameC", s("%012%")}, {"idLangN", 100136}});
    // The line break in Dom is stored as CR LF and is expected back as a single LF at marker 26.
    insert(QStringLiteral("VxodFl"), {{"idReg", 5}, {"VidFl", 100042}, {"Num", 1}, {"Num1", 2},
                                      {"Indeks", s("385000")}, {"IdRegion", 1}, {"Dom", s("1\r\n2")}});
    insert(QStringLiteral("VxodCapit"), {{"idReg", 5}, {"idVidKap", 1}, {"Summa", s("1500.50")}});
    declared(5, 100044, 2);
    applicant(5, 22);
    // A Russian founder numbered 2 and a foreign one numbered 1, and a founding person.
    insert(QStringLiteral("VxodUL"), {{"idReg", 5}, {"VidUl", 100044}, {"Num", 2}, {"VidUchr", 1},
                                      {"Name", s(" ООО ")}, {"NameP1", s("Лютик")}, {"OsnRegNum", s("1027700132195")},
                                      {"DtReg", s("1899-12-30")}, {"idOpf", 12300}});
    // Inserted second but numbered 1: the sheets follow Num and not the order of insertion, so
    // this founder is expected on the first p11001_A sheet.
    insert(QStringLiteral("VxodUL"), {{"idReg", 5}, {"VidUl", 100044}, {"Num", 1}, {"VidUchr", 2},
                                      {"Name", s("GmbH")}, {"idRegion", 276}, {"DtReg", s("1999-05-04")},
                                      {"RegNum", s("HRB 1")}, {"txt1", s("Berlin")}, {"txt2", s("Amtsgericht")}});
    insert(QStringLiteral("VxodFl"), {{"idReg", 5}, {"VidFl", 100045}, {"Num", 1}, {"FamFl", s("Сидоров")}});
    // 23 activities, the main one numbered 7: three sheets of 10, 10 and 3.
    for (int k = 1; k <= 23; ++k)
        insert(QStringLiteral("VxodOKVED"), {{"idReg", 5}, {"Num", k}, {"OKVED", QStringLiteral("62.%1").arg(k)},
                                             {"Name", QStringLiteral("Вид %1").arg(k)}, {"IdTYPE", k == 7 ? 1 : 0}});

    // One title, a sheet for each of the two founding entities, one for the founding person and
    // three for the 23 activities make seven.
    const auto p = print(5, {"p11001.docx", "p11001_A.docx", "p11001_A.docx", "p11001_B.docx", "P11001_J.docx",
                             "P11001_J.docx", "P11001_J.docx"},
                     1);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(ui.opened.back(), PrintFilePath(QStringLiteral("p11001.docx"), 5));
    EXPECT_EQ(ui.opened.back(), ProgramSettings().SavePath + QStringLiteral("/p11001_5.docx"));
    const SheetValues& t = p[0];
    EXPECT_EQ(at(t, 1), "Межрайонная инспекция Федеральной налоговой службы № 46 по г. Москве");
    EXPECT_EQ(at(t, 2), "7746");
    EXPECT_EQ(at(t, 3), "Общества с ограниченной ответственностью");
    EXPECT_EQ(at(t, 4), "АБ");
    EXPECT_EQ(at(t, 5), "%012%");  // as typed, and not taken by marker 12
    EXPECT_EQ(at(t, 8), "Русский");
    EXPECT_EQ(run(t, 11, 13), " V ");
    // run() joins the texts of neighbouring markers, here six boxes holding one digit each.
    EXPECT_EQ(run(t, 15, 20), "385000");
    EXPECT_EQ(at(t, 21), "Адыгея Респ");
    EXPECT_EQ(at(t, 26), "1\n2");
    EXPECT_EQ(at(t, 48), "2");
    EXPECT_EQ(run(t, 50, 53), "V   ");
    EXPECT_EQ(at(t, 54), "1500.50");
    EXPECT_EQ(run(t, 57, 59), "  V");
    EXPECT_EQ(at(t, 60), "Петров");
    // Ten digits in twelve boxes: the two left over are filled with blanks, so no marker stays in
    // the print.
    EXPECT_EQ(run(t, 63, 74), "7707083893  ");
    EXPECT_EQ(at(t, 75), "Паспорт гражданина СССР");
    EXPECT_EQ(at(t, 78), "03.02.2001");
    EXPECT_EQ(at(t, 100), "Россия");

    const SheetValues& foreign = p[1];
    EXPECT_EQ(at(foreign, 1), "АБ");
    EXPECT_EQ(at(foreign, 3), "GmbH");
    EXPECT_EQ(at(foreign, 55), "Германия");
    // The address in txt1 comes after the registering body in txt2 on this sheet, so the order
    // here is not that of the columns.
    EXPECT_EQ(run(foreign, 56, 59), "04.05.1999HRB 1AmtsgerichtBerlin");
    // The thirteen number boxes for a Russian founder are blanked and not skipped; otherwise their
    // markers would stay visible on a foreign founder's sheet.
    EXPECT_EQ(run(foreign, 5, 17), std::string(13, ' '));
    const SheetValues& russian = p[2];
    // The parts " ООО " and "Лютик" are joined as they stand and only the ends are trimmed, so the
    // blank between them survives.
    EXPECT_EQ(at(russian, 3), "ООО Лютик");
    EXPECT_EQ(run(russian, 5, 17), "1027700132195");
    EXPECT_EQ(at(russian, 18), "");  // the zero date is no date
    EXPECT_EQ(run(russian, 55, 59), "     ");
    EXPECT_EQ(at(p[3], 2), "Сидоров");

    EXPECT_EQ(at(p[4], 3), "Вид 7");  // the main activity first
    EXPECT_EQ(run(p[4], 4, 11), "62.7    ");
    // An activity takes ten markers, its number at 2, 12, 22 and so on up to 92, followed by the
    // name and eight boxes for the code. The numbering starts again at 1 on the next sheet.
    EXPECT_EQ(at(p[4], 12), "2");
    EXPECT_EQ(at(p[4], 92), "10");
    EXPECT_EQ(at(p[5], 2), "1");
    // The first sheet holds activity 7 and then 1 to 6 and 8 to 10, so the second begins with 11.
    EXPECT_EQ(at(p[5], 3), "Вид 11");
    EXPECT_EQ(at(p[6], 22), "3");
    // The third sheet has three activities, so the fourth place, number at 32 and name at 33, must
    // be emptied.
    EXPECT_EQ(at(p[6], 32), "");
    EXPECT_EQ(at(p[6], 33), "");

    // The first two captions and the last two are read by position; the number of counts between
    // them depends on the clock.
    ASSERT_GE(captions.size(), 4u);
    EXPECT_EQ(captions.front(), "Подготовка документа...");
    EXPECT_EQ(captions[1], "Формируется документ... [1]");
    EXPECT_EQ(captions[captions.size() - 2], "Очистка документа...");
    EXPECT_EQ(captions.back(), "Документ сформирован...");
    EXPECT_EQ(ui.busy, 0);
    EXPECT_TRUE(ui.messages.empty());

    // A second print replaces the first, through a temporary file that does not stay.
    SharedConnection().execute(QStringLiteral("DELETE FROM VxodOKVED WHERE idReg = 5"));
    // With the activities deleted the three P11001_J sheets must be gone, which proves the file
    // holds the new print and not the earlier one.
    print(5, {"p11001.docx", "p11001_A.docx", "p11001_A.docx", "p11001_B.docx"}, 1);
    EXPECT_FALSE(QFile::exists(ui.opened.back() + QStringLiteral(".tmp")));
}

// A character box holds one character: a surrogate pair (an emoji) is one, whole.
TEST_F(PrintRunTest, ACharacterBoxTakesASurrogatePairWhole) {
    document(5, 100001);
    applicant(5, 22);
    SharedConnection().execute(QStringLiteral("UPDATE VxodFl SET INN = ? WHERE idReg = 5"),
                               {QString::fromUtf8("77😀0708")});
    const auto p = print(5, {"p11001.docx"});
    ASSERT_EQ(p.size(), 1u);
    // The text is 7 characters in 8 units. Counted by characters it leaves 5 of the 12 boxes
    // blank; counted by units the pair would be split over two boxes.
    EXPECT_EQ(run(p[0], 63, 74), "77😀0708     ");
}

// Runs the same print under two simulated clocks. The slow run shows every count and so gives the
// true number of fills, against which the thinned-out fast run is measured.
TEST_F(PrintRunTest, TheCountInTheCaptionIsRedrawnAtMostEvery50msAndAlwaysAtTheEnd) {
    document(5, 100001);
    // The activities are here for volume: they bring the number of fills above 200, enough for
    // several steps of 50.
    for (int k = 1; k <= 23; ++k)
        insert(QStringLiteral("VxodOKVED"), {{"idReg", 5}, {"Num", k}, {"OKVED", QStringLiteral("62.%1").arg(k)},
                                             {"Name", QStringLiteral("Вид %1").arg(k)}, {"IdTYPE", k == 7 ? 1 : 0}});
    // Each look at the clock moves it on by step ms: the counts shown by one run.
    const auto counts = [this](int step) {
        // Each run starts from the scripted clock's time and moves its own copy, so the second run
        // does not depend on how far the first one got.
        QDateTime t = ui.clock;
        seams::setClock([&t, step] { return t = t.addMSecs(step); }, [](int) {});
        captions.clear();
        EXPECT_TRUE(PrintToWord(5, [this](const QString& c) { captions.push_back(c); }));
        std::vector<long> shown;
        const QRegularExpression count(QStringLiteral("^Формируется документ\\.\\.\\. \\[(\\d+)\\]$"));
        for (size_t i = 0; i < captions.size(); ++i) {
            const auto m = count.match(captions[i]);
            if (!m.hasMatch()) continue;
            shown.push_back(m.captured(1).toLong());
            // A count followed by some other caption must be the last one, and that other caption
            // must be the clearing.
            if (i + 1 < captions.size() && !count.match(captions[i + 1]).hasMatch())
                EXPECT_EQ(captions[i + 1], "Очистка документа...");  // the last count, then the clearing
        }
        return shown;
    };
    // A slow clock: every fill is 50 ms after the one before, and every count is shown.
    const std::vector<long> every = counts(50);
    // Fewer fills would leave the fast run too few intervals to check.
    ASSERT_GT(every.size(), 200u);
    for (size_t i = 0; i < every.size(); ++i) ASSERT_EQ(every[i], static_cast<long>(i + 1));
    // A fast clock, 1 ms a fill: the first count, one every 50 ms after it, and the
    // last one whatever the clock says.
    const std::vector<long> few = counts(1);
    // The checks below read the first, the last and the last but one, and need a step between
    // them.
    ASSERT_GE(few.size(), 3u);
    EXPECT_EQ(few.front(), 1);
    EXPECT_EQ(few.back(), every.back());
    // The loop stops short of the final count, which is shown off the beat. With one look at the
    // clock per fill, 50 ms are exactly 50 fills: 1, 51, 101 and so on.
    for (size_t i = 1; i + 1 < few.size(); ++i) EXPECT_EQ(few[i] - few[i - 1], 50) << i;
    EXPECT_LE(few.back() - few[few.size() - 2], 50);
    // With 230 fills, for example, the shown counts are 1, 51, 101, 151, 201 and 230: six, which
    // is 230 / 50 + 2.
    EXPECT_LE(few.size(), every.size() / 50 + 2);
}

TEST_F(PrintRunTest, ReorganisationMarksItsKindAndPrintsBranchesWithoutReason) {
    document(6, 100004);
    declared(6, 100048, 3);
    // No reason is given here, and on P12001_D the postal code starts at marker 2. On P13002_A two
    // reason boxes come first and the code starts at 4.
    insert(QStringLiteral("VxodFil"), {{"idReg", 6}, {"VidPodr", 100080}, {"Num1", 1}, {"indeks", s("190000")}});
    const auto p = print(6, {"p12001.docx", "P12001_D.docx"});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(run(p[0], 50, 53), "  V ");
    // No row of kind 100048 is inserted, so the 3 can come only from the declared count.
    EXPECT_EQ(at(p[0], 60), "3");
    EXPECT_EQ(run(p[0], 64, 65), "");  // no applicant: the option boxes are emptied
    EXPECT_EQ(run(p[1], 2, 7), "190000");
}

TEST_F(PrintRunTest, EarlierRegistrationPrintsAForeignFounderInItsOwnBlock) {
    document(7, 100006);
    // Two countries are given: idRegion 276 is expected as Германия at marker 20, and idRaion 643
    // as Россия at 39, next to the address.
    insert(QStringLiteral("VxodUL"), {{"idReg", 7}, {"VidUl", 100044}, {"Num", 1}, {"VidUchr", 2}, {"Name", s("AG")},
                                      {"idRegion", 276}, {"idRaion", 643}, {"DtReg", s("1999-05-04")},
                                      {"RegNum", s("HRB 2")}, {"txt1", s("Адрес")}, {"txt2", s("Суд")}});
    insert(QStringLiteral("VxodSved"), {{"idReg", 7}, {"Num1", 2}, {"RegNum", s("123")}, {"idRegOrg", 1}});
    applicant(7, 0);
    const auto p = print(7, {"p17001.docx", "P17001_A.docx"});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(run(p[0], 75, 76), " V");
    EXPECT_EQ(at(p[0], 79), "Межрайонная инспекция Федеральной налоговой службы № 46 по г. Москве");
    EXPECT_EQ(at(p[0], 103), "Петров");
    EXPECT_EQ(at(p[1], 20), "Германия");
    EXPECT_EQ(at(p[1], 39), "Россия");
    EXPECT_EQ(run(p[1], 21, 23), "04.05.1999HRB 2Суд");
    EXPECT_EQ(at(p[1], 40), "Адрес");
    // The block for a Russian founder on the same sheet, all sixteen boxes blanked.
    EXPECT_EQ(run(p[1], 4, 19), std::string(16, ' '));
}

TEST_F(PrintRunTest, ChangeOfCharterPrintsTheSectionsWhoseFlagsAreSet) {
    document(8, 100007);
    for (int f : {0, 1, 2}) flag(8, f);
    flag(8, 3, "0");
    // The blank between the two words is in the stored second part; joining adds none of its own.
    insert(QStringLiteral("VxodName"), {{"idReg", 8}, {"NameP", s("Новое")}, {"NameP1", s(" имя")}});
    insert(QStringLiteral("VxodFl"), {{"idReg", 8}, {"VidFl", 100042}, {"Num", 1}, {"Num1", 3}});
    insert(QStringLiteral("VxodCapit"), {{"idReg", 8}, {"idVidKap", 2}, {"idVidIzm", 1}, {"Summa", s("1500.50")}});
    // Flags 0, 1 and 2 bring one sheet each after the title. Flag 3 is stored as "0" and brings
    // none.
    const auto p = print(8, {"p13001.docx", "p13001_A.docx", "p13001_B.docx", "p13001_V.docx"});
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(run(p[0], 38, 40), "VVV");
    // A section that is not chosen gets a blank in its mark box, while the markers between those
    // boxes get an empty text; the two lines check the two cases apart.
    EXPECT_EQ(at(p[0], 41) + at(p[0], 43) + at(p[0], 45) + at(p[0], 47), "    ");
    EXPECT_EQ(at(p[0], 42) + at(p[0], 44) + at(p[0], 46), "");
    EXPECT_EQ(at(p[0], 18), "16.08.2002");
    EXPECT_EQ(run(p[0], 29, 37), "123456789");
    EXPECT_EQ(at(p[1], 3), "Новое имя");
    EXPECT_EQ(run(p[2], 2, 4), "  V");
    EXPECT_EQ(run(p[3], 2, 7), " V   V");
    EXPECT_EQ(at(p[3], 8), "1500.50");
}

TEST_F(PrintRunTest, NoticeOfChangeFillsItsRepeatedMarkerInTurn) {
    document(9, 100009);
    flag(9, 13);
    declared(9, 100080, 2);
    insert(QStringLiteral("VxodFil"), {{"idReg", 9}, {"VidPodr", 100080}, {"Num1", 1}, {"Prich", 2},
                                       {"indeks", s("190000")}});
    const auto p = print(9, {"p13002.docx", "P13002_A.docx"});
    ASSERT_EQ(p.size(), 2u);
    // The last argument of at() picks the occurrence: marker 37 stands twice on the title sheet,
    // and the two places must receive different values in the order they appear.
    EXPECT_EQ(at(p[0], 37, 0), "9");  // the header's last KPP box
    EXPECT_EQ(at(p[0], 37, 1), "V");
    // Two are declared but only one branch row exists, so the sheet shows the declared number.
    EXPECT_EQ(at(p[0], 38), "2");
    EXPECT_EQ(run(p[1], 2, 3), " V");
    EXPECT_EQ(run(p[1], 4, 9), "190000");
}

TEST_F(PrintRunTest, ChangeOfRecordsTakesTheManagingEntitysCountWhenNoOfficialsAreDeclared) {
    document(10, 100054);
    flag(10, 4);
    // The row for officials exists with a count of 0, so the case is a zero count and not a
    // missing row.
    declared(10, 100048, 0);
    declared(10, 100078, 2);
    insert(QStringLiteral("VxodProch"), {{"idReg", 10}, {"Num", 1}, {"TextQ", s("1234567890")}});
    insert(QStringLiteral("VxodUL"), {{"idReg", 10}, {"VidUl", 100078}, {"Num", 1}, {"Name", s("УК")}});
    const auto p = print(10, {"p14001.docx", "p14001_V.docx"});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(run(p[0], 38, 40), "  V");
    EXPECT_EQ(run(p[0], 41, 53), "1234567890   ");
    // The first box stays blank, the second is marked, and the 2 is the managing entity's count.
    EXPECT_EQ(run(p[0], 54, 56), " V2");
    EXPECT_EQ(at(p[1], 2), "УК");
}

TEST_F(PrintRunTest, LiquidationNoticesReadTheirDocumentsRowByRow) {
    document(11, 100011);
    applicant(11, 10);
    insert(QStringLiteral("VxodGDok"), {{"idReg", 11}, {"Num", 10000}, {"KolList", 3}, {"DtDok", s("2024-01-02")}});
    // There is no row numbered 10001, and it must leave its own gap: 10000 fills markers 38 and
    // 39, 40 and 41 stay empty, and 10002 fills 42 and 43. The date 1899-12-30 is the zero date
    // and prints as nothing.
    insert(QStringLiteral("VxodGDok"), {{"idReg", 11}, {"Num", 10002}, {"KolList", 5}, {"DtDok", s("1899-12-30")}});
    insert(QStringLiteral("VxodFl"), {{"idReg", 11}, {"VidFl", 100048}, {"Num", 1}, {"IdVidDolg", 1}});
    const auto p = print(11, {"p15002.docx", "p15002_A.docx"});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[0], 38) + "|" + at(p[0], 39), "3|02.01.2024");
    EXPECT_EQ(at(p[0], 40) + at(p[0], 41), "");
    EXPECT_EQ(at(p[0], 42) + "|" + at(p[0], 43), "5|");
    EXPECT_EQ(run(p[0], 44, 45), " V");
    EXPECT_EQ(at(p[0], 46), "Ликвидатор");
    EXPECT_EQ(at(p[1], 17), "Генеральный директор");
}

TEST_F(PrintRunTest, AnEmptyOptionListMarksNothingAndTheApplicantStartsAtItsBase) {
    document(12, 100018);
    applicant(12, 2);
    const auto p = print(12, {"p16001.docx"});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(run(p[0], 38, 39), "V ");
    // The parts of the applicant's name begin right after the boxes at 38 and 39, the surname at
    // 40 and the patronymic at 42.
    EXPECT_EQ(at(p[0], 40), "Петров");
    EXPECT_EQ(at(p[0], 42), "Петрович");
}

TEST_F(PrintRunTest, CessationOfAJoinedEntityPrintsTheEntityJoinedTo) {
    document(13, 100027);
    insert(QStringLiteral("VxodUL"), {{"idReg", 13}, {"VidUl", 100069}, {"Num", 1}, {"Name", s("Головная")},
                                      {"INN", s("7707083893")}});
    const auto p = print(13, {"p16003.docx", "P16003_A.docx"});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(at(p[1], 3), "Головная");
    // This sheet has exactly ten boxes for the number, so no blanks follow, unlike the twelve
    // boxes for the applicant on p11001.
    EXPECT_EQ(run(p[1], 18, 27), "7707083893");
}

TEST_F(PrintRunTest, AKindWithoutASequenceIsRefusedAndNothingIsWritten) {
    document(14, 100012);
    EXPECT_FALSE(PrintToWord(14));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Для вида регистрации 100012 печатная форма не предусмотрена.");
    EXPECT_TRUE(ui.opened.empty());
    // The save folder may be absent or present but empty; a file in it is the failure.
    EXPECT_FALSE(QDir(ProgramSettings().SavePath).exists() &&
                 !QDir(ProgramSettings().SavePath).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintRunTest, AMissingTemplateStopsTheRunWithItsName) {
    document(15, 100054);
    // The flag calls for p14001_A after the title sheet, so the run gets past its first template
    // before it meets the missing one.
    flag(15, 1);
    insert(QStringLiteral("VxodFl"), {{"idReg", 15}, {"VidFl", 100042}, {"Num", 1}});
    // This removes the link and not the application's folder behind it. It has to go before the
    // copy below, which would otherwise be aimed at the real templates.
    QFile::remove(dir.file(QStringLiteral("_doc_")));
    QDir().mkpath(dir.file(QStringLiteral("_doc_")));
    QFile::copy(QStringLiteral(TOLVA_APP_DIR "/_doc_/p14001.docx"), dir.file(QStringLiteral("_doc_/p14001.docx")));
    EXPECT_FALSE(PrintToWord(15));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral(": ")));
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral(" Не найден документ p14001_A.docx")));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[kep_doc.DocAdd]: ")));
    EXPECT_TRUE(ui.opened.empty());
    // The title template was found, yet a run that stops later must leave no partial document
    // behind.
    EXPECT_FALSE(QFile::exists(PrintFilePath(QStringLiteral("p14001.docx"), 15)));
    EXPECT_EQ(ui.busy, 0);
}

TEST_F(PrintRunTest, ATemplateChangedOrRemovedBetweenTwoPrintsIsReadAgain) {
    // Templates are kept from one print to the next only while their files stay as
    // they were.
    document(17, 100010);
    QFile::remove(dir.file(QStringLiteral("_doc_")));
    QDir().mkpath(dir.file(QStringLiteral("_doc_")));
    const QString title = dir.file(QStringLiteral("_doc_/p15001.docx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVA_APP_DIR "/_doc_/p15001.docx"), title));
    const QString printed = PrintFilePath(QStringLiteral("p15001.docx"), 17);
    ASSERT_TRUE(PrintToWord(17));
    // Makes sure the phrase is not in the template to begin with; otherwise the check after the
    // change would prove nothing.
    EXPECT_EQ(mainText(printed).find("Изменённый шаблон"), std::string::npos);

    std::map<std::string, std::string> parts;
    ASSERT_TRUE(ReadZipPackage(title, parts));
    std::string& xml = parts[DocxDocument::kMainPart];
    const size_t at = xml.find("%001%");
    // std::string::insert throws when given npos, so the marker must be found first.
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, "Изменённый шаблон ");
    ASSERT_TRUE(WriteZipPackage(title, parts));
    ASSERT_TRUE(PrintToWord(17));
    EXPECT_NE(mainText(printed).find("Изменённый шаблон"), std::string::npos);

    // A template kept from the earlier prints must not stand in for a file that has since gone.
    ASSERT_TRUE(QFile::remove(title));
    EXPECT_FALSE(PrintToWord(17));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral(" Не найден документ p15001.docx")));
}

TEST_F(PrintRunTest, AFileThatCannotBeWrittenOrOpenedIsNamedInTheMessage) {
    document(16, 100010);
    const QString path = PrintFilePath(QStringLiteral("p15001.docx"), 16);
    // Puts a folder, and one that is not empty, where the document should go, so no file can take
    // its place. This makes the write fail without touching permissions.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/taken")));
    EXPECT_FALSE(PrintToWord(16));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Не удалось записать документ в файл ") +
                                       QDir::toNativeSeparators(path) + QStringLiteral("."));
    EXPECT_TRUE(ui.opened.empty());

    QDir(path).removeRecursively();
    // From here the write succeeds and only the opening fails. The run still counts as done: it
    // returns true, keeps the file and names it in a message.
    ui.openResult = false;
    EXPECT_TRUE(PrintToWord(16));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(QFile::exists(path));
}

namespace {

TEST_F(PrintRunTest, AFullDiskKeepsTheEarlierPrintAndSaysSo) {
    document(16, 100010);
    const QString path = PrintFilePath(QStringLiteral("p15001.docx"), 16);
    ASSERT_TRUE(PrintToWord(16));
    const QByteArray earlier = readBytes(path);
    ASSERT_FALSE(earlier.isEmpty());
    // Hidden files are listed too, so a temporary file left by a failed write would change the
    // list.
    const QStringList folder = QDir(ProgramSettings().SavePath).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(ui.opened.size(), 1u);
    // The same outcome is required for every kind of fault: false returned, one message, the
    // earlier file unchanged byte for byte and nothing new in the folder.
    for (const seams::DiskFault fault : {seams::DiskFault{0, false}, seams::DiskFault{1000, false},
                                         seams::DiskFault{-1, true}}) {
        SCOPED_TRACE(fault.room);
        ui.messages.clear();
        seams::setDiskFault(fault);
        EXPECT_FALSE(PrintToWord(16));
        // The fault is lifted straight after the print, so the reading of the file, the folder and
        // the log below is not affected.
        seams::setDiskFault({});
        EXPECT_EQ(ui.texts(), std::vector<QString>{QStringLiteral("Не удалось записать документ в файл ") +
                                                   QDir::toNativeSeparators(path) + QStringLiteral(".")});
        EXPECT_EQ(readBytes(path), earlier);
        EXPECT_EQ(QDir(ProgramSettings().SavePath).entryList(QDir::Files | QDir::Hidden), folder);
        EXPECT_EQ(ui.opened.size(), 1u);  // nothing opened
        EXPECT_TRUE(dir.readLog().contains(QStringLiteral("на диске нет места")));
    }
}

// Here the opening goes through the fake desktop and not the scripted answer, so ui.opened stays
// empty and the full wording of the message can be checked. As the document was written,
// PrintToWord still returns true.
TEST_F(PrintRunTest, APrintTheDesktopCannotOpenNamesItsFile) {
    document(16, 100010);
    const QString path = PrintFilePath(QStringLiteral("p15001.docx"), 16);
    FakeDesktop desktop("");  // no application for .docx
    EXPECT_TRUE(PrintToWord(16));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ui.texts(), std::vector<QString>{QStringLiteral("Документ записан в файл ") +
                                               QDir::toNativeSeparators(path) +
                                               QStringLiteral(", но открыть его не удалось. Откройте файл в "
                                                              "текстовом редакторе.")});
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_TRUE(ui.opened.empty());  // the real seam decided
}

}  // namespace
