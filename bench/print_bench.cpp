// Timing of a print: the application of kind 100003 (the p12001 title and its
// appendix sheets: founding entities, founding persons, officials, activities,
// branches, and the register holder, managing and reorganised entities) written as
// one .docx, against the floor of writing the same package parts with libzip alone
// (WriteZipPackage, at the compression level the program writes with), for
// documents of 1 to 80 sheets; and the same print of the 80-sheet document from the
// catalogue's "  &Вывести в Word  " to the request to open the file, against the
// print alone.
//
//   tolva_print_bench [benchmark flags]
//
// The database is a copy of the built one in a temporary folder, the templates those
// the build put in the program folder's "_doc_". The file is "opened" by the seam,
// and a message box, which no print here should show, is reported and answered.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/RealSeams.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/DocxDocument.h"
#include "platform/Seams.h"
#include "print/PrintRun.h"
#include "shell/CatalogueWindow.h"
#include "RunTable.h"

using namespace tolva;

namespace {

// The documents: idReg -> rows of each repeated kind (0: the title alone).
const std::pair<qlonglong, int> kDocs[] = {{1, 20}, {2, 5}, {3, 1}, {4, 0}};
constexpr qlonglong kBig = 1;  // 80 sheets

std::map<qlonglong, int> g_sheets;  // sheets of each document

void exec(const QString& sql, const QVariantList& params = {}) { SharedConnection().execute(sql, params); }

void fixture(qlonglong kDoc, int n) {
    exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work) VALUES (?, 100003, 'Бенч', 1, 1)"),
         {kDoc});
    exec(QStringLiteral("UPDATE Katalog SET DtZap = ? WHERE idReg = ?"),
         {QStringLiteral("2026-01-0%1 10:00:00").arg(kDoc == kBig ? 9 : static_cast<int>(kDoc)), kDoc});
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
    if (n == 0) return;
    exec(person, {kDoc, 100042, 1});
    exec(person, {kDoc, 100061, 1});
    for (int k = 1; k <= n; ++k) {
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
    for (int k = 1; k <= (57 * n + 19) / 20; ++k)
        exec(QStringLiteral("INSERT INTO VxodOKVED (idReg, Num, OKVED, Name, IdTYPE) VALUES (?, ?, '62.01', "
                            "'Разработка компьютерного программного обеспечения', ?)"),
             {kDoc, k, k == 1 ? 1 : 0});
    for (int k = 1; k <= (n + 1) / 2; ++k)
        exec(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1, indeks, idRegion, Dom, KodGorod, Telefon) "
                            "VALUES (?, 100080, ?, '190000', 1, '5', '812', '7654321')"),
             {kDoc, k});
    for (auto [kind, n] : std::vector<std::pair<int, int>>{{100044, n}, {100045, n}, {100048, n}, {100090, (57 * n + 199) / 200},
                                                           {100080, (n + 1) / 2}, {100046, 1}})
        exec(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num2, num1) VALUES (?, ?, ?, ?)"),
             {kDoc, kind, n, n});
}

QString g_dir;

void BM_Print(benchmark::State& state) {
    const qlonglong id = state.range(0);
    for (auto _ : state)
        if (!PrintToWord(static_cast<long>(id))) state.SkipWithError("the print failed");
    state.counters["sheets"] = g_sheets[id];
}

// The floor: the same parts, written by libzip alone.
void BM_ZipFloor(benchmark::State& state) {
    const qlonglong id = state.range(0);
    DocxDocument doc;
    QString title;
    BuildPrint(static_cast<long>(id), doc, title);
    const auto parts = doc.packageParts();
    const QString path = QDir(g_dir).filePath(QStringLiteral("floor.docx"));
    for (auto _ : state) WriteZipPackage(path, parts);
    state.counters["sheets"] = doc.sheetCount();
    state.counters["main KB"] = static_cast<double>(parts.at(DocxDocument::kMainPart).size()) / 1024.0;
}

// The catalogue, shown, with the 80-sheet document as its current row (the latest
// change): "  &Вывести в Word  " to the request to open the file.
void BM_PrintFromCatalogue(benchmark::State& state) {
    CatalogueWindow w;
    w.show();
    QApplication::processEvents();
    int opened = 0;
    seams::setOpenHandler([&opened](const QString&) {
        ++opened;
        return true;
    });
    for (auto _ : state) {
        w.Command2(CatalogueWindow::kPrint).click();
        QApplication::processEvents();
    }
    seams::setOpenHandler([](const QString&) { return true; });
    if (opened != static_cast<int>(state.iterations())) state.SkipWithError("no print was opened");
    state.counters["sheets"] = g_sheets[kBig];
}

BENCHMARK(BM_Print)->Arg(4)->Arg(3)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipFloor)->Arg(4)->Arg(3)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFromCatalogue)->Unit(benchmark::kMillisecond);

// The table printed at the end.
class Summary : public bench::RunTable {
public:
    void print() const {
        std::printf("\n%-34s %7s %12s %12s %7s\n", "print", "sheets", "program ms", "floor ms", "ratio");
        for (const auto& [id, rows] : kDocs) {
            const std::string arg = "/" + std::to_string(id);
            row("print / WriteZipPackage", g_sheets.at(id), "BM_Print" + arg, "BM_ZipFloor" + arg);
        }
        row("from the catalogue / print", g_sheets.at(kBig), "BM_PrintFromCatalogue",
            "BM_Print/" + std::to_string(kBig));
    }

private:
    void row(const char* what, int sheets, const std::string& program, const std::string& floor) const {
        const auto *p = find(program), *f = find(floor);
        if (!p || !f) return;
        std::printf("%-34s %7d %12.2f %12.2f %7.2f\n", what, sheets, p->real, f->real, p->real / f->real);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    tolva::seams::installRealSeams();  // the busy cursor and boxes, as in the program
    QTemporaryDir dir;
    g_dir = dir.path();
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
    for (const auto& [id, rows] : kDocs) fixture(id, rows);
    seams::setOpenHandler([](const QString&) { return true; });
    seams::setMessageHandler([](const seams::MessageRequest& m) {
        std::fprintf(stderr, "message: %s\n", m.text.toUtf8().constData());
        return seams::vbOK;
    });
    for (const auto& [id, rows] : kDocs) {
        DocxDocument doc;
        QString title;
        if (!BuildPrint(static_cast<long>(id), doc, title)) return 1;
        g_sheets[id] = doc.sheetCount();
    }
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    return 0;
}
