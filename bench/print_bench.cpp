// Timing of a full print: the application of kind 100003 (the p12001 title and every
// appendix sheet: 20 founding entities, 20 founding persons, 20 officials, 57
// activities, 10 branches, and the register holder, managing and reorganised
// entities) written as one .docx, against the floor of writing the same package
// bytes with libzip alone.
//
//   tolva_print_bench [runs]
//
// The database is a copy of the built one in a temporary folder, the templates those
// the build put in the program folder's "_doc_".
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "data/Database.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/DocxDocument.h"
#include "platform/Seams.h"
#include "print/PrintRun.h"

using namespace tolva;

namespace {

constexpr qlonglong kDoc = 1;

void exec(const QString& sql, const QVariantList& params = {}) { SharedConnection().execute(sql, params); }

void fixture() {
    exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work) VALUES (?, 100003, 'Бенч', 1, 1)"),
         {kDoc});
    exec(QStringLiteral("INSERT INTO GSob (idReg, IdRegOrg, IdOpf, NameP, OsnRegNum, INN, KPP) "
                        "VALUES (?, 1, 12300, 'Общество с ограниченной ответственностью «Образец»', "
                        "'1027700132195', '7707083893', '770701001')"),
         {kDoc});
    exec(QStringLiteral("INSERT INTO VxodName (idReg, idOpf, NameC, idLangN) VALUES (?, 12300, 'ООО «Образец»', "
                        "100136)"),
         {kDoc});
    const QString person = QStringLiteral(
        "INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, INN, IdDokFl, SerDok, NumDok, DtDok, "
        "NameOrg, KodOrg, Indeks, IdRegion, Dom, KodGorod, Telefon, IdOKSM, IdVidDolg, Num1) VALUES "
        "(?, ?, ?, 'Иванов', 'Иван', 'Иванович', '500100732259', 1, '4500', '123456', '2001-02-03', "
        "'ОВД района', '770001', '385000', 1, '12', '495', '1234567', 643, 1, 1)");
    exec(person, {kDoc, 100042, 1});
    exec(person, {kDoc, 100061, 1});
    for (int k = 1; k <= 20; ++k) {
        exec(person, {kDoc, 100045, k});
        exec(person, {kDoc, 100048, k});
        exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num, VidUchr, idOpf, Name, OsnRegNum, DtReg, RegNum, "
                            "IdRegOrg, Indeks, idRegion, INN, KPP, KodGorod, Telefon) VALUES (?, 100044, ?, ?, 12300, "
                            "'Учредитель', '1027700132195', '2002-08-16', '123', 1, '385000', 1, '7707083893', "
                            "'770701001', '495', '1234567')"),
             {kDoc, k, k % 4 == 0 ? 2 : 1});
    }
    for (int vid : {100046, 100077, 100078})
        exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num, Name, OsnRegNum, INN) VALUES "
                            "(?, ?, 1, 'Организация', '1027700132195', '7707083893')"),
             {kDoc, vid});
    for (int k = 1; k <= 57; ++k)
        exec(QStringLiteral("INSERT INTO VxodOKVED (idReg, Num, OKVED, Name, IdTYPE) VALUES (?, ?, '62.01', "
                            "'Разработка компьютерного программного обеспечения', ?)"),
             {kDoc, k, k == 1 ? 1 : 0});
    for (int k = 1; k <= 10; ++k)
        exec(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1, indeks, idRegion, Dom, KodGorod, Telefon) "
                            "VALUES (?, 100080, ?, '190000', 1, '5', '812', '7654321')"),
             {kDoc, k});
    for (auto [kind, n] : std::vector<std::pair<int, int>>{{100044, 20}, {100045, 20}, {100048, 20}, {100090, 6},
                                                           {100080, 10}, {100046, 1}})
        exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num2, num1) VALUES (?, ?, ?, ?)"),
             {kDoc, kind, n, n});
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    app::setDir(dir.path());
    ProgramSettings().BasePath = dir.path();
    ProgramSettings().SavePath = dir.filePath(QStringLiteral("_out_"));
    if (!QFile::copy(QStringLiteral(TOLVA_BUILT_DB), dir.filePath(ProgramSettings().BaseName)) ||
        !QFile::link(QStringLiteral(TOLVA_APP_DIR "/_doc_"), dir.filePath(QStringLiteral("_doc_")))) {
        std::fprintf(stderr, "cannot lay out the program folder\n");
        return 1;
    }
    QFile::setPermissions(dir.filePath(ProgramSettings().BaseName), QFile::ReadOwner | QFile::WriteOwner);
    EnsureSharedConnection();
    fixture();
    seams::setOpenHandler([](const QString&) { return true; });
    seams::setMessageHandler([](const seams::MessageRequest& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
        return seams::vbOK;
    });

    std::vector<double> print, floor;
    size_t bytes = 0;
    int sheets = 0;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        if (!PrintToWord(kDoc)) return 1;
        print.push_back(ms(std::chrono::steady_clock::now() - t0));

        // The floor: the same parts, written by libzip alone.
        DocxDocument doc;
        QString title;
        BuildPrint(kDoc, doc, title);
        sheets = doc.sheetCount();
        const auto parts = doc.packageParts();
        bytes = parts.at(DocxDocument::kMainPart).size();
        t0 = std::chrono::steady_clock::now();
        WriteZipPackage(dir.filePath(QStringLiteral("floor.docx")), parts);
        floor.push_back(ms(std::chrono::steady_clock::now() - t0));
    }
    std::sort(print.begin(), print.end());
    std::sort(floor.begin(), floor.end());
    const double p = print[print.size() / 2], f = floor[floor.size() / 2];
    std::printf("sheets %d, main text %zu bytes, %d runs\n", sheets, bytes, runs);
    std::printf("whole print (median): %.1f ms\n", p);
    std::printf("libzip floor (median): %.1f ms\n", f);
    std::printf("ratio: %.2f\n", p / f);
    return 0;
}
