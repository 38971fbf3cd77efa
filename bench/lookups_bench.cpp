// Timing of the address look-ups as the windows run them: each step of the address
// picker's cascade with the filling of its list, the street list of a settlement of
// 5,000 streets, the postal index recomputed on a key press, and the address name
// search with its two grids, on a full-size classifier.
//
//   tolva_lookups_bench [benchmark flags] <database made by gen_address_bench.py>
//
// At the end the mean time of each look-up is printed beside its target.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/RealSeams.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "lookups/AddressNameSearch.h"
#include "lookups/AddressPicker.h"

using namespace tolva;

namespace {

// Full addresses: region, district, city, settlement, street.
std::vector<std::array<long, 5>> g_paths;
// Id of the settlement with the most rows in st, found by loadSamples. It stays 0 when there is
// none, and main then stops before any benchmark runs.
long g_bigSettlement = 0;
// loadSamples fills it for the counts 100, 1,000 and 5,000 alone; where several settlements share
// a count, the last row read wins.
std::map<int, long> g_streetLists;  // number of streets -> a settlement with that many
// One whole address inside g_bigSettlement, for the settlement step with range 1; all zeros if the
// joined query gave no row.
std::array<long, 5> g_bigPath{};
std::vector<QString> g_cityNames, g_settlementNames, g_fragments;

// Joins each street upwards through settlement, city and district, so an address with a missing
// link drops out. The columns come in the order region, district, city, settlement, street, which
// makes index k of an array the id that belongs to Combo1(k). The text of where is pasted into the
// statement unquoted, so pass only conditions built in the code. A query that does not open gives
// an empty vector.
std::vector<std::array<long, 5>> samplePaths(const QString& where, int limit) {
    std::vector<std::array<long, 5>> out;
    RsHandle rs;
    if (!OpenRs(rs, QStringLiteral("SELECT ds.IDR, ct.IDD, cn.IDC, st.IDN, st.IDS FROM st, cn, ct, ds"
                                   " WHERE cn.IDN = st.IDN AND ct.IDC = cn.IDC AND ds.IDD = ct.IDD AND ") +
                        where + QStringLiteral(" LIMIT %1").arg(limit)))
        return out;
    for (; !rs->atEOF(); rs->MoveNext()) {
        std::array<long, 5> p{};
        for (int k = 0; k < 5; ++k) p[k] = static_cast<long>(rs->field(k).Value().toLongLong());
        out.push_back(p);
    }
    CloseRs(rs);
    return out;
}

std::vector<QString> sampleTexts(const QString& sql) {
    std::vector<QString> out;
    RsHandle rs;
    if (!OpenRs(rs, sql)) return out;
    for (; !rs->atEOF(); rs->MoveNext()) out.push_back(rs->field(0).Value().toString());
    CloseRs(rs);
    return out;
}

// Needs the shared connection open and must run before the benchmarks, which only read these
// samples. The draws use SQLite's random(), so two runs of the program work on different addresses
// and names, even though the generators further down have fixed seeds.
void loadSamples() {
    // Streets drawn at random over the whole classifier.
    g_paths = samplePaths(QStringLiteral("st.IDS IN (SELECT IDS FROM st WHERE IDS <> 0 ORDER BY random() LIMIT 400)"
                                         " AND st.IDN <> 0"),
                          400);
    RsHandle rs;
    if (OpenRs(rs, QStringLiteral("SELECT IDN FROM st GROUP BY IDN ORDER BY count(*) DESC LIMIT 1")) && !rs->atEOF())
        g_bigSettlement = static_cast<long>(rs->field(0).Value().toLongLong());
    CloseRs(rs);
    // The three counts are the arguments that BM_StreetList and BM_StreetListFloor are registered
    // with; a new size has to be added in both places.
    if (OpenRs(rs, QStringLiteral("SELECT count(*), IDN FROM st GROUP BY IDN HAVING count(*) IN (100, 1000, 5000)")))
        for (; !rs->atEOF(); rs->MoveNext())
            g_streetLists[static_cast<int>(rs->field(0).Value().toLongLong())] =
                static_cast<long>(rs->field(1).Value().toLongLong());
    CloseRs(rs);
    const auto big = samplePaths(QStringLiteral("st.IDN = %1").arg(g_bigSettlement), 1);
    if (!big.empty()) g_bigPath = big.front();
    g_cityNames = sampleTexts(QStringLiteral("SELECT NAME FROM ct WHERE NAME <> '' ORDER BY random() LIMIT 200"));
    g_settlementNames = sampleTexts(QStringLiteral("SELECT NAME FROM cn WHERE NAME <> '' ORDER BY random() LIMIT 200"));
    // Search terms for the substring search: "Москва" gives "Мос", and a name shorter than three
    // characters is taken whole.
    for (const QString& n : g_settlementNames) g_fragments.push_back(n.left(3));
}

// v must hold at least one element: the upper bound is inclusive, and size() - 1 would wrap round
// to a huge index for an empty vector.
template <class T>
const T& pick(const std::vector<T>& v, std::mt19937& rng) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
}

// Position of the entry whose ItemData is id, or -1 when the list does not hold it. A linear scan,
// so callers keep it out of the timed part.
int itemOf(vb::ComboBox& c, long id) {
    for (int i = 0; i < c.ListCount(); ++i)
        if (c.ItemData(i) == id) return i;
    return -1;
}

// The picker with the lists above a level filled for an address, as after the
// user's choices; the timed part is the choice at the level and its cascade.
void prepare(AddressPicker& p, const std::array<long, 5>& path, int level) {
    // Each list is loaded by the id one level up. For level 2 that is the districts of path[0] and
    // then the cities of path[1]; for level 0 the loop loads nothing.
    for (int k = 1; k <= level; ++k) AddressPicker::LoadLevel(p.Combo1(k), k, path[k - 1]);
    for (int k = 0; k < 5; ++k) p.Combo1(k).setEnabled(true);
}

std::map<std::string, double> g_targetsMs;

// Times one choice at a level, 0 for the region to 4 for the street. One picker serves all
// iterations, and the fixed seed repeats the same sequence of positions in g_paths whenever the
// function is entered again.
void cascade(benchmark::State& state, int level) {
    AddressPicker p;
    std::mt19937 rng(level + 1);
    long long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The level is tested first because only BM_ChooseSettlement is registered with an
        // argument; range(0) must not be read for the other steps.
        const auto& path = level == 3 && state.range(0) == 1 ? g_bigPath : pick(g_paths, rng);
        prepare(p, path, level);
        const int item = itemOf(p.Combo1(level), path[level]);
        state.ResumeTiming();
        p.Combo1(level).setListIndex(item);  // the user's choice: the cascade, the list below, the index
        // Counts the entries the cascade put into the next list. The street is the last level and
        // has no list below, so its rows/step is 0.
        rows += level < 4 ? p.Combo1(level + 1).ListCount() : 0;
    }
    state.counters["rows/step"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}

void BM_ChooseRegion(benchmark::State& s) { cascade(s, 0); }
void BM_ChooseDistrict(benchmark::State& s) { cascade(s, 1); }
void BM_ChooseCity(benchmark::State& s) { cascade(s, 2); }
void BM_ChooseSettlement(benchmark::State& s) { cascade(s, 3); }  // range 1: the settlement of 5,000 streets
void BM_ChooseStreet(benchmark::State& s) { cascade(s, 4); }

// The street list of a settlement of 100, 1,000 or 5,000 streets as the picker
// loads it into its list, against its floor: the same statement stepped through
// the C API on the same connection, every column read.
void BM_StreetList(benchmark::State& state) {
    AddressPicker p;
    // at() throws when the classifier has no settlement with exactly this many streets, so the
    // database must contain one of each registered size.
    const long settlement = g_streetLists.at(static_cast<int>(state.range(0)));
    for (auto _ : state) AddressPicker::LoadLevel(p.Combo1(AddressPicker::kStreet), AddressPicker::kStreet, settlement);
    state.counters["items"] = p.Combo1(AddressPicker::kStreet).ListCount();
}

// The driver's QVariant holds the sqlite3* itself, so data() points to that pointer and one
// dereference gives the handle. It belongs to the Qt connection: don't close it, and use it only
// while the shared connection is open. Null if there is no driver or no handle.
sqlite3* sharedHandle() {
    const QSqlDatabase db = SharedConnection().database();
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    return v.isValid() ? *static_cast<sqlite3* const*>(v.data()) : nullptr;
}

void BM_StreetListFloor(benchmark::State& state) {
    sqlite3* h = sharedHandle();
    const long settlement = g_streetLists.at(static_cast<int>(state.range(0)));
    // Taken from the picker itself, so the floor follows any change to the street statement; the
    // settlement's id is bound as its first parameter.
    const QByteArray sql = AddressPicker::LevelQuery(AddressPicker::kStreet).toUtf8();
    long long rows = 0;
    for (auto _ : state) {
        // Preparing and finalizing are inside the timed loop, so the floor bears the full cost of
        // a statement used once.
        sqlite3_stmt* st = nullptr;
        if (!h || sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError("no statement");
            return;
        }
        sqlite3_bind_int64(st, 1, settlement);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Asking for text makes SQLite convert numeric columns too, and DoNotOptimize keeps
            // the unused results from being optimized away.
            for (int c = 0; c < n; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}

// The five ids of an address are put into the OutId boxes with the clock stopped; the timed part
// is the street box's key handler, called directly without a Qt key event.
void BM_IndexOnKeyPress(benchmark::State& state) {
    AddressPicker p;
    std::mt19937 rng(7);
    for (auto _ : state) {
        state.PauseTiming();
        const auto& path = pick(g_paths, rng);
        for (int k = 0; k < 5; ++k) p.OutId(k).setText(QString::number(path[k]));
        state.ResumeTiming();
        int key = 'a';
        p.Combo1(4).onKeyPress(key);
    }
}

// The option is set once before the loop. Drawing a term and setting the text box are timed along
// with the search, and rows/search adds up the rows of both grids.
void nameSearch(benchmark::State& state, const std::vector<QString>& terms, bool substring) {
    AddressNameSearch s;
    s.Option1(substring ? AddressNameSearch::kSubstring : AddressNameSearch::kExact).setValue(true);
    std::mt19937 rng(substring ? 9 : 8);
    long long rows = 0;
    for (auto _ : state) {
        s.Text1->setText(pick(terms, rng));
        s.Search();
        rows += s.Adodc1->rowCount() + s.Adodc2->rowCount();
    }
    state.counters["rows/search"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}

void BM_NameSearchExact(benchmark::State& s) { nameSearch(s, g_settlementNames, false); }
void BM_NameSearchSubstring(benchmark::State& s) { nameSearch(s, g_fragments, true); }

// Collects the mean time of each run for the table printed at the end.
class Summary : public benchmark::ConsoleReporter {
public:
    // The base class prints the usual console lines first. Aggregates such as medians and runs
    // with an error are left out; with repetitions each run overwrites the one before, so the last
    // one is kept. Times are stored in milliseconds: 2,500 us times 1e-3 is 2.5.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                means_[r.benchmark_name()] = r.GetAdjustedRealTime() * unitMs(r.time_unit);
    }
    void print() const {
        std::printf("\n%-32s %8s %12s %12s %7s\n", "street list", "streets", "program ms", "floor ms", "ratio");
        for (const auto& [n, settlement] : g_streetLists) {
            const auto p = means_.find("BM_StreetList/" + std::to_string(n));
            const auto f = means_.find("BM_StreetListFloor/" + std::to_string(n));
            // A size appears only if both the list and its floor ran, so a benchmark filter that
            // drops one of them just shortens the table.
            if (p == means_.end() || f == means_.end()) continue;
            std::printf("%-32s %8d %12.3f %12.3f %7.2f\n", "picker list / C API statement", n, p->second, f->second,
                        p->second / f->second);
        }
        std::printf("\nLook-up                                   mean ms   target ms\n");
        for (const auto& [name, ms] : means_) {
            // The default of 5 ms holds for every name that matches neither search, the street
            // lists and their floors included. A mean equal to its target is already marked SLOW.
            double target = 5;
            if (name.find("NameSearchExact") != std::string::npos) target = 20;
            if (name.find("NameSearchSubstring") != std::string::npos) target = 100;
            std::printf("%-40s %9.3f %9.0f  %s\n", name.c_str(), ms, target, ms < target ? "ok" : "SLOW");
        }
    }

private:
    static double unitMs(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1;
        // The unit left over is the second.
        default: return 1000;
        }
    }
    std::map<std::string, double> means_;
};

}  // namespace

BENCHMARK(BM_ChooseRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseDistrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseCity)->Unit(benchmark::kMillisecond);
// Argument 0 draws a settlement from the samples, 1 takes the largest one.
BENCHMARK(BM_ChooseSettlement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseStreet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexOnKeyPress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetList)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetListFloor)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearchExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearchSubstring)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Removes the benchmark flags it knows from argv, so that the count tested next covers just
    // the program name and the database.
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolva_lookups_bench [benchmark flags] <database made by gen_address_bench.py>\n");
        return 2;
    }
    // Has to be set before QApplication is constructed, which picks the platform plugin then. A
    // value already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    // Qt gets the program name alone, not the database path. QApplication keeps a reference to
    // this variable, so it must live as long as app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tolva::seams::installRealSeams();  // the busy cursor and boxes, as in the program
    const QFileInfo db(QString::fromLocal8Bit(argv[1]));
    // The connection is opened from these two settings, so they come before
    // EnsureSharedConnection.
    ProgramSettings().BasePath = db.absolutePath();
    ProgramSettings().BaseName = db.fileName();
    if (!EnsureSharedConnection()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    loadSamples();
    // pick needs a filled g_paths, and a largest settlement of 0 means that st gave no usable id.
    if (g_paths.empty() || g_bigSettlement == 0) {
        std::fprintf(stderr, "no addresses in %s\n", argv[1]);
        return 1;
    }
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    // Comes after the last benchmark, since the pickers, the searches and the floor's raw handle
    // all work on this connection.
    CloseConnection(ConnectionKind::Shared);
    return 0;
}
