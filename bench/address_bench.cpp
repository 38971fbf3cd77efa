// Timing of the address look-ups on a full-size classifier.
//
//   tolva_address_bench [benchmark flags] <database>
//
// The database is a copy made by scripts/gen_address_bench.py (about 85
// regions, 2,500 districts, 20,000 cities, 150,000 settlements and 1,500,000
// streets). Each benchmark runs the statement of one look-up of the address
// picker or the address name search, with ids and names drawn from the
// database, and reads every row as the combo boxes and grids do. Ordering
// uses SQLite's own comparison; the program adds its Russian collation.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Times prepared SELECT statements against a read-only SQLite database and reports the average
// rows read per iteration beside each time. The main function opens the shared connection, fills
// one shared set of sample ids and names, and only then lets the registered benchmarks run. A
// benchmark prepares its statements before its timed loop, so the loop measures picking a sample,
// binding it and reading the result, not parsing SQL. The connection must be open before samples
// are drawn or statements prepared, and is closed after the benchmarks have finalized theirs.
sqlite3* g_db = nullptr;

// Key values for the benchmarks to bind, filled once by loadSamples and only read afterwards. The
// fragments are cut from settlement names but serve the city substring search as well, so a city
// look-up may well match nothing.
struct Samples {
    std::vector<long long> regions, districts, cities, settlements, streets;
    std::vector<std::string> cityNames, settlementNames, fragments;
};
Samples g_samples;

// Collects the first column of every row. An empty result ends the program, because pick needs at
// least one element to choose from.
std::vector<long long> sampleIds(const char* sql)
{
    std::vector<long long> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(g_db));
        std::exit(1);
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (out.empty()) {
        std::fprintf(stderr, "no rows for: %s\n", sql);
        std::exit(1);
    }
    return out;
}

// Like sampleIds, but for text, and an empty result is returned to the caller. The queries passed
// in filter on NAME <> '', which also drops NULL names, so column_text has a string to hand over.
std::vector<std::string> sampleTexts(const char* sql)
{
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// The random() ordering draws a different sample in each run of the program; the fixed seeds in
// the benchmarks repeat only the sequence of positions picked within it. Regions are few enough to
// be taken whole.
void loadSamples()
{
    // Random parents spread over the whole classifier; the id-0 rows are never chosen.
    g_samples.regions = sampleIds("SELECT IDR FROM rg WHERE IDR <> 0");
    g_samples.districts = sampleIds("SELECT IDD FROM ds WHERE IDD <> 0 ORDER BY random() LIMIT 1000");
    g_samples.cities = sampleIds("SELECT IDC FROM ct WHERE IDC <> 0 ORDER BY random() LIMIT 1000");
    g_samples.settlements = sampleIds("SELECT IDN FROM cn WHERE IDN <> 0 ORDER BY random() LIMIT 1000");
    g_samples.streets = sampleIds("SELECT IDS FROM st WHERE IDS <> 0 ORDER BY random() LIMIT 1000");
    g_samples.cityNames = sampleTexts("SELECT NAME FROM ct WHERE NAME <> '' ORDER BY random() LIMIT 200");
    g_samples.settlementNames = sampleTexts("SELECT NAME FROM cn WHERE NAME <> '' ORDER BY random() LIMIT 200");
    for (const std::string& n : g_samples.settlementNames)
        g_samples.fragments.push_back(n.substr(0, std::min<size_t>(n.size(), 6)));  // three Cyrillic letters
}

// Owns one prepared statement on the shared connection from construction to destruction. Copying
// is disabled because two owners would finalize the same handle. The bind calls return the object,
// so binding and running chain in one expression.
class Statement {
public:
    explicit Statement(const char* sql)
    {
        if (sqlite3_prepare_v2(g_db, sql, -1, &st_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(g_db));
            std::exit(1);
        }
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, long long v)
    {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite keep its own copy, so the string need not outlive this
        // call.
        sqlite3_bind_text(st_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps through all rows, touching every column as a list fill does.
    long long run()
    {
        long long rows = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            // Reading id columns as text makes SQLite convert the integers, so that conversion is
            // part of the measured time. DoNotOptimize keeps the compiler from discarding the
            // otherwise unused results.
            for (int c = 0; c < sqlite3_column_count(st_); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
            ++rows;
        }
        // The reset must come before the next bind, since SQLite refuses to bind on a statement
        // still being stepped. Clearing turns the parameters to NULL, and a comparison with NULL
        // matches no row, so every run needs its values bound afresh.
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        return rows;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

template <typename T>
const T& pick(const std::vector<T>& v, std::mt19937& rng)
{
    // Both bounds of the distribution are inclusive, hence size minus one. The vector must not be
    // empty: the subtraction would wrap round to a huge index.
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
}

void report(benchmark::State& state, long long rows)
{
    // Averages over the whole loop: 1,200 rows in 400 iterations show as 3. Call it after the
    // loop, when both totals are final.
    state.counters["rows/lookup"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}

// --- Address picker: the five lists, the postal index, the names of an address.

void BM_LoadRegions(benchmark::State& state)
{
    Statement q("SELECT NAME AS name, IDR AS id FROM rg WHERE IDR <> 0 ORDER BY NAME");
    long long rows = 0;
    for (auto _ : state)
        rows += q.run();
    report(state, rows);
}

void BM_LoadRaions(benchmark::State& state)
{
    Statement q("SELECT NAME AS name, IDD AS id FROM ds WHERE IDR = ?1 ORDER BY NAME");
    // Seeded anew on every call, so when the library calls the function again with more
    // iterations, the picks start over with the same sequence.
    std::mt19937 rng(1);
    long long rows = 0;
    for (auto _ : state)
        rows += q.bind(1, pick(g_samples.regions, rng)).run();
    report(state, rows);
}

void BM_LoadGorods(benchmark::State& state)
{
    // IDD is fixed by the WHERE clause, so the rows come out simply by name.
    Statement q("SELECT NAME AS name, IDC AS id FROM ct WHERE IDD = ?1 ORDER BY IDD, NAME");
    std::mt19937 rng(2);
    long long rows = 0;
    for (auto _ : state)
        rows += q.bind(1, pick(g_samples.districts, rng)).run();
    report(state, rows);
}

void BM_LoadNasPs(benchmark::State& state)
{
    Statement q("SELECT NAME AS name, IDN AS id FROM cn WHERE IDC = ?1 ORDER BY IDC, NAME");
    std::mt19937 rng(3);
    long long rows = 0;
    for (auto _ : state)
        rows += q.bind(1, pick(g_samples.cities, rng)).run();
    report(state, rows);
}

void BM_LoadStreets(benchmark::State& state)
{
    // The join leaves out a street whose IDA has no row in tabbr.
    Statement q("SELECT st.NAME || ' (' || tabbr.FNAME || ')' AS name, st.IDS AS id FROM st, tabbr"
                " WHERE st.IDN = ?1 AND tabbr.IDA = st.IDA ORDER BY st.IDN, st.NAME");
    std::mt19937 rng(4);
    long long rows = 0;
    for (auto _ : state)
        rows += q.bind(1, pick(g_samples.settlements, rng)).run();
    report(state, rows);
}

// The postal index: street, then settlement, city, district, region until one has an index.
void BM_GetIndeks(benchmark::State& state)
{
    Statement st("SELECT IDX FROM st WHERE IDS = ?1");
    Statement cn("SELECT IDX FROM cn WHERE IDN = (SELECT IDN FROM st WHERE IDS = ?1)");
    Statement ct("SELECT IDX FROM ct WHERE IDC = (SELECT IDC FROM cn WHERE IDN = (SELECT IDN FROM st WHERE IDS = ?1))");
    std::mt19937 rng(5);
    long long rows = 0;
    // All three statements run in each iteration, whatever the earlier ones returned, and each
    // starts from the same street id, the later two climbing through subselects. A street that
    // resolves at every level adds 3 to the row count.
    for (auto _ : state) {
        long long id = pick(g_samples.streets, rng);
        rows += st.bind(1, id).run();
        rows += cn.bind(1, id).run();
        rows += ct.bind(1, id).run();
    }
    report(state, rows);
}

// The names of a stored address: one join over the five levels by their ids.
void BM_AddressNames(benchmark::State& state)
{
    // The five ids of sampled streets, found once before timing.
    std::vector<std::array<long long, 5>> addresses;
    sqlite3_stmt* path = nullptr;
    sqlite3_prepare_v2(g_db,
                       "SELECT ds.IDR, ct.IDD, cn.IDC, st.IDN, st.IDS FROM st, cn, ct, ds WHERE st.IDS = ?1"
                       " AND cn.IDN = st.IDN AND ct.IDC = cn.IDC AND ds.IDD = ct.IDD",
                       -1, &path, nullptr);
    for (long long s : g_samples.streets) {
        sqlite3_bind_int64(path, 1, s);
        // A street whose chain of parents is broken yields no row and is left out, so the list may
        // be shorter than the sample.
        if (sqlite3_step(path) == SQLITE_ROW)
            addresses.push_back({sqlite3_column_int64(path, 0), sqlite3_column_int64(path, 1),
                                 sqlite3_column_int64(path, 2), sqlite3_column_int64(path, 3),
                                 sqlite3_column_int64(path, 4)});
        sqlite3_reset(path);
    }
    sqlite3_finalize(path);
    if (addresses.empty()) {
        state.SkipWithError("no complete addresses in the database");
        return;
    }
    // Each table is pinned by its own id with no condition linking the levels, so the five ids
    // must belong to one address, in the order region, district, city, settlement, street, as the
    // path query returned them.
    Statement q("SELECT rg.IDR as rg_idr, rg.NAME AS rg_NAME, ds.NAME AS ds_NAME, ct.NAME AS ct_NAME,"
                " cn.NAME AS cn_NAME, st.NAME AS st_NAME FROM rg, ds, ct, cn, st"
                " WHERE (rg.IDR=?1 And ds.IDD=?2 And ct.IDC=?3 And cn.IDN=?4 And st.IDS=?5)");
    std::mt19937 rng(6);
    long long rows = 0;
    for (auto _ : state) {
        const auto& a = pick(addresses, rng);
        rows += q.bind(1, a[0]).bind(2, a[1]).bind(3, a[2]).bind(4, a[3]).bind(5, a[4]).run();
    }
    report(state, rows);
}

// --- Address name search: cities and settlements by name, exact or as a substring.

const char* kCitySearch = "SELECT RG.NAME AS RG_NAME, RG.IDR AS RG_IDR, DS.NAME AS DS_NAME, DS.IDD AS DS_IDD,"
                          " CT.NAME AS CT_NAME, CT.IDC AS CT_IDC FROM RG, DS, CT"
                          " WHERE DS.IDD = CT.IDD AND RG.IDR = DS.IDR AND CT.NAME %s ORDER BY RG.NAME";
const char* kSettlementSearch = "SELECT RG.NAME AS RG_NAME, RG.IDR AS RG_IDR, DS.NAME AS DS_NAME, DS.IDD AS DS_IDD,"
                                " CT.NAME AS CT_NAME, CT.IDC AS CT_IDC, CN.NAME AS CN_NAME, CN.IDN AS CN_IDN"
                                " FROM RG, DS, CT, CN WHERE CT.IDC = CN.IDC AND DS.IDD = CT.IDD AND RG.IDR = DS.IDR"
                                " AND CN.NAME %s ORDER BY RG.NAME";

// Puts the comparison in place of the template's single %s. The percent signs of a LIKE condition
// are copied unchanged, since they arrive as an argument and not as part of the format. The
// finished statement must fit in 1,024 bytes with its terminator, or it is cut short.
std::string withCondition(const char* sql, const char* condition)
{
    char buf[1024];
    std::snprintf(buf, sizeof buf, sql, condition);
    return buf;
}

// Shared body of the four name searches. The condition becomes part of the SQL, while the term is
// bound as ?1, so one prepared statement serves all terms. The terms must not be empty.
void search(benchmark::State& state, const char* sql, const char* condition, const std::vector<std::string>& terms,
            unsigned seed)
{
    std::string text = withCondition(sql, condition);
    Statement q(text.c_str());
    std::mt19937 rng(seed);
    long long rows = 0;
    for (auto _ : state)
        rows += q.bind(1, pick(terms, rng)).run();
    report(state, rows);
}

void BM_SearchCityExact(benchmark::State& state) { search(state, kCitySearch, "= ?1", g_samples.cityNames, 7); }
void BM_SearchCitySubstring(benchmark::State& state)
{
    // The leading wildcard rules out an index search on NAME, so the names have to be scanned.
    search(state, kCitySearch, "LIKE '%' || ?1 || '%'", g_samples.fragments, 8);
}
void BM_SearchSettlementExact(benchmark::State& state)
{
    search(state, kSettlementSearch, "= ?1", g_samples.settlementNames, 9);
}
void BM_SearchSettlementSubstring(benchmark::State& state)
{
    search(state, kSettlementSearch, "LIKE '%' || ?1 || '%'", g_samples.fragments, 10);
}

}  // namespace

// Registration happens before main starts and touches no database; the functions run only from
// RunSpecifiedBenchmarks.
BENCHMARK(BM_LoadRegions);
BENCHMARK(BM_LoadRaions);
BENCHMARK(BM_LoadGorods);
BENCHMARK(BM_LoadNasPs);
BENCHMARK(BM_LoadStreets);
BENCHMARK(BM_GetIndeks);
BENCHMARK(BM_AddressNames);
BENCHMARK(BM_SearchCityExact);
BENCHMARK(BM_SearchCitySubstring)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSettlementExact);
BENCHMARK(BM_SearchSettlementSubstring)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Removes the flags it recognises from argv and lowers argc, so it must precede the count
    // check. An unrecognised flag stays: with a path beside it argc is 3, and the usage text is
    // shown.
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolva_address_bench [benchmark flags] <database made by gen_address_bench.py>\n");
        return 2;
    }
    // Read-only mode also means that a missing file is an error, where the default mode would
    // create an empty database.
    if (sqlite3_open_v2(argv[1], &g_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], sqlite3_errmsg(g_db));
        return 1;
    }
    loadSamples();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close(g_db);
    return 0;
}
