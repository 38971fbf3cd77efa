// Timing of the document catalogue on 100,000 documents, and the catalogue window
// opened at 1,000, 10,000 and 100,000 documents beside its floor, with its memory.
//
//   tolva_catalogue_bench [benchmark flags] [database]
//
// The window: for each size (and for an empty catalogue) the program runs itself
// again in a fresh process (--window=N --db=FILE), which opens the catalogue window
// offscreen as the menu does (built, loaded, shown and drawn), reads its peak resident
// memory, then times BM_CatalogueWindow (the same, closed again each time), each
// time beside its floor: the list's statement stepped through the SQLite C API on a
// connection of its own, every column read in its kind (the counter floor_ms). Bytes
// a row are the peak over the empty catalogue's peak, divided by the documents. Each
// size ends with a line of program / floor / ratio.
//
// The database is a copy of the one the build makes (TOLVA_BUILT_DB, or the file
// named), into which 100,000 documents are written (table Katalog, made up names,
// kinds from SpVidReg, dates of creation and change over twenty years); the copy
// lives in a temporary folder and goes with the run.
//
// BM_PlainSqliteRows reads the catalogue's rows through the plain SQLite API, every
// column in its own kind: the floor for BM_RecordsetOpen, which opens the same query
// as a read-only record set. BM_CatalogueOpen fills the catalogue's data control and
// grid as the window does on opening (indexing the rows by idReg included).
// BM_RereadRowAfterForm finds a document's row by its key and reads it again, as the
// catalogue does when a form closes; BM_FirstFindUnindexed is a search by fields the
// fill did not index, which indexes them first; BM_RefreshKeepRow queries the list
// again and finds the current row by its key.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/RealSeams.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/Grid.h"
#include "platform/RecordSet.h"
#include "shell/CatalogueWindow.h"
#include "CatalogueFill.h"
#include "RunTable.h"

using namespace tolva;

namespace {

using bench::check;

constexpr int kDocuments = 100000;

const char* const kCatalogueQuery = "Select * from Katalog WHERE Work = 1 ORDER BY DtZap Desc, idReg Desc";

QString g_dbPath;

const char* const kSyllables[] = {"ба", "во", "ге", "ди", "ка", "ле", "ми", "но", "пе", "ро",
                                  "са", "ти", "фу", "ха", "це", "ша", "ю", "я", "ар", "ен"};
const char* const kForms[] = {"ООО", "АО", "ПАО", "НКО", "ГУП", "МУП", "КФХ"};

std::string word(std::mt19937& rng) {
    std::string w;
    const int n = 2 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) w += kSyllables[rng() % std::size(kSyllables)];
    return w;
}

std::string stamp(std::mt19937& rng) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", 2004 + static_cast<int>(rng() % 21),
                  1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28), static_cast<int>(rng() % 24),
                  static_cast<int>(rng() % 60), static_cast<int>(rng() % 60));
    return buf;
}

// Copies the built database and writes the documents into the copy.
void makeDatabase(const QString& source, const QString& target, int documents = kDocuments) {
    bench::makeCatalogue(source, target, documents, [](std::mt19937& rng) {
        const std::string name =
            std::string(kForms[rng() % std::size(kForms)]) + " \"" + word(rng) + " " + word(rng) + "\"";
        std::string start = stamp(rng), change = stamp(rng);
        if (change < start) std::swap(start, change);
        return bench::CatalogueRow{name, start, change};
    });
}

void rowsCounter(benchmark::State& state, long long rows) {
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}

// --- The floor: the catalogue's rows through the plain SQLite API.

// The floor: the list's own statement stepped through the C API, every column read
// in its kind; the number of rows.
long long stepList(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, kCatalogueQuery, -1, &st, nullptr), h, "prepare");
    const int n = sqlite3_column_count(st);
    long long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: break;
            default: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

void BM_PlainSqliteRows(benchmark::State& state) {
    sqlite3* h = nullptr;
    check(sqlite3_open_v2(g_dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), h, "open");
    long long rows = 0;
    for (auto _ : state) rows += stepList(h);
    sqlite3_close(h);
    rowsCounter(state, rows);
}

// --- The record set: the same query, every value in its column's kind.

void BM_RecordsetOpen(benchmark::State& state) {
    db::Connection conn;
    conn.open(g_dbPath);
    long long rows = 0;
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(QString::fromLatin1(kCatalogueQuery), conn, db::adOpenStatic, db::adLockReadOnly);
        rows += rs.RecordCount();
    }
    rowsCounter(state, rows);
}

// --- The catalogue: its data control and grid.

struct Catalogue {
    db::Connection conn;
    vb::DataControl dc;
    vb::DataGrid grid;
    Catalogue() {
        conn.open(g_dbPath);
        dc.setConnection(&conn);
        dc.setRecordSource(QString::fromLatin1(kCatalogueQuery));
        dc.setKeyFields({QStringLiteral("idReg")});
        grid.resize(760, 368);
        grid.setDataSource(&dc);
    }
};

void BM_CatalogueOpen(benchmark::State& state) {
    Catalogue cat;
    long long rows = 0;
    for (auto _ : state) {
        cat.dc.Refresh();
        rows += cat.dc.rowCount();
    }
    rowsCounter(state, rows);
}

// A form closed: its document's row is found by idReg and read again in place.
void BM_RereadRowAfterForm(benchmark::State& state) {
    Catalogue cat;
    cat.dc.Refresh();
    std::mt19937 rng(7);
    for (auto _ : state) {
        const qlonglong idReg = 1 + static_cast<qlonglong>(rng() % kDocuments);
        const int row = cat.dc.FindRow({QStringLiteral("idReg")}, {QVariant(idReg)});
        if (row < 0) {
            state.SkipWithError("document not found");
            break;
        }
        cat.dc.RefreshRow(row, QStringLiteral("idReg"));
        cat.grid.setRow(row);
    }
}

// A search by a key the fill did not index: the rows are indexed by it first.
void BM_FirstFindUnindexed(benchmark::State& state) {
    Catalogue cat;
    cat.dc.setKeyFields({});
    for (auto _ : state) {
        state.PauseTiming();
        cat.dc.Refresh();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cat.dc.FindRow({QStringLiteral("idReg")}, {QVariant(qlonglong(kDocuments / 2))}));
    }
}

// The list queried again, the current row found again by its key.
void BM_RefreshKeepRow(benchmark::State& state) {
    Catalogue cat;
    cat.dc.Refresh();
    cat.grid.setRow(kDocuments / 3);
    for (auto _ : state) benchmark::DoNotOptimize(cat.dc.RefreshKeepRow());
    if (cat.grid.Row() != kDocuments / 3) state.SkipWithError("the row was not kept");
}

// --- The window at one size, in a process of its own.

int g_windowDocuments = -1;

// The peak resident memory of this process so far, in bytes.
long long peakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// The catalogue window as the menu opens it: built and loaded, shown and drawn.
void openWindow(QApplication& app, bool close) {
    auto* w = new CatalogueWindow;
    w->show();
    app.processEvents();
    if (close) delete w;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The window (its time is the benchmark's), each time beside the floor in the same
// moment, so that a change of the machine's load falls on both alike.
void BM_CatalogueWindow(benchmark::State& state) {
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());
    sqlite3* h = nullptr;
    check(sqlite3_open_v2(g_dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), h, "open");
    long long rows = 0;
    double window = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stepList(h));
        floor += msSince(t0);
        t0 = std::chrono::steady_clock::now();
        auto* w = new CatalogueWindow;
        w->show();
        app->processEvents();
        rows += w->Adodc->rowCount();
        delete w;
        const double ms = msSince(t0);
        window += ms;
        state.SetIterationTime(ms / 1000);
    }
    sqlite3_close(h);
    rowsCounter(state, rows);
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? window / floor : 0;
}

// Runs this program again for the window at one size; returns its peak memory in
// bytes (-1 when it failed), its output passed on.
long long runWindowProcess(const char* self, int documents, const QString& db, long long emptyPeak) {
    const std::string command = std::string("'") + self + "' --window=" + std::to_string(documents) + " --db='" +
                                db.toStdString() + "' --empty-peak=" + std::to_string(emptyPeak);
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    long long peak = -1;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::fputs(line, stdout);
        if (std::strncmp(line, "peak bytes: ", 12) == 0) peak = std::atoll(line + 12);
    }
    return pclose(p) == 0 ? peak : -1;
}

int windowMain(QApplication& app, long long emptyPeak) {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    app::setDir(dir.path());
    const QFileInfo db(g_dbPath);
    ProgramSettings().BasePath = db.absolutePath();
    ProgramSettings().BaseName = db.fileName();
    ProgramSettings().SavePath = dir.path();
    if (!EnsureSharedConnection()) return 1;
    openWindow(app, false);
    const long long peak = peakResident();
    // SQLite's own share of it: its page cache and the sorter of the list's order.
    const long long sqlitePeak = sqlite3_memory_highwater(0);
    std::printf("peak bytes: %lld\n", peak);
    std::fflush(stdout);
    benchmark::RegisterBenchmark("BM_CatalogueWindow", BM_CatalogueWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(g_windowDocuments >= 100000 ? 4.0 : 1.0);
    bench::RunTable summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    // The one benchmark of this process ("BM_CatalogueWindow/manual_time").
    const bench::RunFigures* run = summary.runs().empty() ? nullptr : &summary.runs().begin()->second;
    const double program = run ? run->real : 0, floor = run ? run->counter("floor_ms") : 0;
    std::printf("catalogue window at %d documents: program %.2f ms / floor %.2f ms / ratio %.2f", g_windowDocuments,
                program, floor, floor > 0 ? program / floor : 0.0);
    if (g_windowDocuments > 0 && emptyPeak > 0)
        std::printf("; peak %.1f MB, %.0f bytes a row over the empty catalogue (%.1f MB); SQLite's own peak %.1f MB",
                    peak / 1e6, double(peak - emptyPeak) / g_windowDocuments, emptyPeak / 1e6, sqlitePeak / 1e6);
    std::printf("\n");
    std::fflush(stdout);
    CloseConnection(ConnectionKind::Shared);
    return 0;
}

BENCHMARK(BM_PlainSqliteRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RereadRowAfterForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFindUnindexed)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshKeepRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A process for the window at one size.
    long long emptyPeak = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--window=", 9) == 0) g_windowDocuments = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--db=", 5) == 0) g_dbPath = QString::fromLocal8Bit(argv[i] + 5);
        else if (std::strncmp(argv[i], "--empty-peak=", 13) == 0) emptyPeak = std::atoll(argv[i] + 13);
    }
    if (g_windowDocuments >= 0) {
        char filter[] = "--benchmark_filter=BM_CatalogueWindow";
        char* benchArgv[] = {argv[0], filter, nullptr};
        int benchArgc = 2;
        benchmark::Initialize(&benchArgc, benchArgv);
        QApplication app(benchArgc, benchArgv);
        tolva::seams::installRealSeams();  // the busy cursor and boxes, as in the program
        return windowMain(app, emptyPeak);
    }
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    tolva::seams::installRealSeams();  // the busy cursor and boxes, as in the program
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TOLVA_BUILT_DB);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // The window at each size, each in a fresh process, the empty catalogue first.
    emptyPeak = 0;
    for (int documents : {0, 1000, 10000, 100000}) {
        const QString db = dir.filePath(QStringLiteral("ULMbase-window-%1.db").arg(documents));
        makeDatabase(source, db, documents);
        const long long peak = runWindowProcess(argv[0], documents, db, emptyPeak);
        if (peak < 0) {
            std::fprintf(stderr, "the window at %d documents failed\n", documents);
            return 1;
        }
        if (documents == 0) emptyPeak = peak;
        QFile::remove(db);
    }
    g_dbPath = dir.filePath(QStringLiteral("ULMbase-catalogue.db"));
    makeDatabase(source, g_dbPath);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
