// Timing of the catalogue re-sorted by "Название организации" at 1,000, 10,000
// and 100,000 documents, against the same statement with SQLite's built-in
// COLLATE NOCASE in the same run.
//
//   tolva_sort_bench [benchmark flags] [database]
//
// For each size a copy of the built database (TOLVA_BUILT_DB, or the file named)
// gets that many documents in Katalog (made up names with Latin and Cyrillic
// letters, digits and quotes, kinds from SpVidReg); the copies live in a
// temporary folder and go with the run.
//
// BM_GridSortRu fills the catalogue's data control from the statement the window
// runs for the sort (every row into the record set, as the grid shows them);
// BM_GridSortNocase is its floor, the same statement with COLLATE NOCASE.
// BM_StepSortRu and BM_StepSortNocase step the two statements through the C API
// on the program's connection, every column read. The table at the end gives
// program / floor / ratio of each pair.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Grid.h"
#include "CatalogueFill.h"
#include "RunTable.h"
#include "platform/RecordSet.h"

using namespace tolva;

namespace {

using bench::check;

const int kSizes[] = {1000, 10000, 100000};

// The window's statement for the sort by name, and its floor.
const char* const kSortRu = "Select * from Katalog WHERE Work = 1 ORDER BY Name COLLATE RU";
const char* const kSortNocase = "Select * from Katalog WHERE Work = 1 ORDER BY Name COLLATE NOCASE";

std::map<int, QString> g_dbPaths;

const char* const kSyllables[] = {"ба", "во", "ге", "ди", "ка", "ле", "ми", "но", "пе", "ро", "са", "ти", "фу",
                                  "ха", "це", "ша", "ю", "я", "ар", "ен", "ёж", "ЁЛ", "Ал", "Бо", "Ве"};
const char* const kForms[] = {"ООО", "АО", "ПАО", "НКО", "ГУП", "МУП", "КФХ", "ЗАО", "ИП", "Ltd"};
const char* const kLatin[] = {"Alfa", "beta", "Gamma", "delta", "Omega", "Tech", "soft"};

std::string name(std::mt19937& rng) {
    const auto word = [&rng] {
        std::string w;
        const int n = 2 + static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) w += kSyllables[rng() % std::size(kSyllables)];
        return w;
    };
    std::string s = std::string(kForms[rng() % std::size(kForms)]) + " \"" + word() + " ";
    switch (rng() % 4) {
    case 0: s += kLatin[rng() % std::size(kLatin)]; break;
    case 1: s += std::to_string(rng() % 1000); break;
    default: s += word();
    }
    return s + "\"";
}

// Copies the built database and writes the documents into the copy.
void makeDatabase(const QString& source, const QString& target, int documents) {
    bench::makeCatalogue(source, target, documents, [](std::mt19937& rng) {
        bench::CatalogueRow r{name(rng), "2020-01-01 10:00:00", {}};
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "20%02d-%02d-%02d 12:00:00", 5 + static_cast<int>(rng() % 20),
                      1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28));
        r.dtZap = stamp;
        return r;
    });
}

void gridSort(benchmark::State& state, const char* sql) {
    db::Connection conn;
    conn.open(g_dbPaths.at(static_cast<int>(state.range(0))));
    vb::DataControl dc;
    dc.setConnection(&conn);
    dc.setRecordSource(QString::fromLatin1(sql));
    dc.setKeyFields({QStringLiteral("idReg")});
    long long rows = 0;
    for (auto _ : state) {
        dc.Refresh();
        rows += dc.rowCount();
    }
    if (rows / static_cast<long long>(state.iterations()) != state.range(0)) state.SkipWithError("rows missing");
}

sqlite3* handleOf(db::Connection& conn) {
    const QSqlDatabase db = conn.database();
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    return v.isValid() ? *static_cast<sqlite3* const*>(v.data()) : nullptr;
}

void stepSort(benchmark::State& state, const char* sql) {
    db::Connection conn;
    conn.open(g_dbPaths.at(static_cast<int>(state.range(0))));
    sqlite3* h = handleOf(conn);
    if (!h) {
        state.SkipWithError("no SQLite handle");
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, "prepare");
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
    }
}

void BM_GridSortRu(benchmark::State& s) { gridSort(s, kSortRu); }
void BM_GridSortNocase(benchmark::State& s) { gridSort(s, kSortNocase); }
void BM_StepSortRu(benchmark::State& s) { stepSort(s, kSortRu); }
void BM_StepSortNocase(benchmark::State& s) { stepSort(s, kSortNocase); }

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GridSortRu)->Apply(sizes);
BENCHMARK(BM_GridSortNocase)->Apply(sizes);
BENCHMARK(BM_StepSortRu)->Apply(sizes);
BENCHMARK(BM_StepSortNocase)->Apply(sizes);

// The table printed at the end.
class Summary : public bench::RunTable {
public:
    void print() const {
        std::printf("\n%-22s %9s %12s %12s %7s\n", "sort by name", "documents", "program ms", "floor ms", "ratio");
        for (const char* path : {"Grid", "Step"})
            for (int n : kSizes) {
                const std::string suffix = "/" + std::to_string(n);
                const auto* p = find(std::string("BM_") + path + "SortRu" + suffix);
                const auto* f = find(std::string("BM_") + path + "SortNocase" + suffix);
                if (!p || !f) continue;
                std::printf("%-22s %9d %12.2f %12.2f %7.2f\n",
                            std::string(path) == "Grid" ? "data control (window)" : "C API stepping", n,
                            p->real, f->real, p->real / f->real);
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TOLVA_BUILT_DB);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    for (int n : kSizes) {
        g_dbPaths[n] = dir.filePath(QStringLiteral("ULMbase-sort-%1.db").arg(n));
        makeDatabase(source, g_dbPaths[n], n);
    }
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    return 0;
}
