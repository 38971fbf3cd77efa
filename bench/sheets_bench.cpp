// Timing of the activity classifier browser and of the branches sheet's registered
// units.
//
//   tolva_sheets_bench [benchmark flags] [database]
//
// The database is a copy of the one the build makes (TOLVA_BUILT_DB, or the file
// named) in a temporary folder, with the whole activity classifier as the build
// ships it, into which a register of 500 entities with 1,000 units each (500,000 rows
// of UL_FIL; the other entities' units partly ended or corrected) is written at the start.
//
// BM_BrowserOpen reads the classifier and fills its first level, as the sheet does
// when it opens. BM_BrowserTypeCode positions the six levels after each key of a
// typed code (one step per key); BM_BrowserCompleteName completes a typed name;
// BM_BrowserChooseLevel is a choice in the first level with its cascade.
// BM_BranchesExistingUnits lists an entity's valid units (1,000) for a closing;
// BM_BranchesCopyUnit copies one of them into the boxes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "platform/RealSeams.h"
#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "sheets/ActivitiesSheet.h"
#include "sheets/BranchesSheet.h"

using namespace tolva;

namespace {

constexpr int kEntities = 500;
constexpr int kUnitsEach = 1000;
const char* const kOgrn = "1027700132195";

void check(int rc, sqlite3* h, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(h));
    std::exit(1);
}

// The register: 500 entities with 1,000 units each; entity 250 carries the OGRN
// the sheet looks for.
void writeRegister(const std::string& path) {
    sqlite3* h = nullptr;
    check(sqlite3_open(path.c_str(), &h), h, "open");
    check(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h, "begin");
    sqlite3_stmt* reg = nullptr;
    check(sqlite3_prepare_v2(h, "insert into GosReg (IdReg, IdUl, RegNum) values (?, ?, ?)", -1, &reg, nullptr), h, "reg");
    sqlite3_stmt* fil = nullptr;
    check(sqlite3_prepare_v2(h,
                             "insert into UL_FIL (IdUL, IdVidFIL, Num, IdKorr, DtStart, DtEnd, indeks, IdRegion, IdRaion, "
                             "IdGorod, IdNasP, IdStreet, Dom, Korp, Kvart, KodGorod, Telefon, Fax) values "
                             "(?, ?, ?, ?, '2005-01-01', ?, '385000', 1, 1000, 100000, 0, 0, ?, '1', null, '8772', '5', null)",
                             -1, &fil, nullptr),
          h, "fil");
    for (int e = 1; e <= kEntities; ++e) {
        const std::string regNum = e == 250 ? std::string(kOgrn) : std::to_string(1000000000000LL + e);
        sqlite3_bind_int(reg, 1, e);
        sqlite3_bind_int(reg, 2, 10000 + e);
        sqlite3_bind_text(reg, 3, regNum.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(reg), h, "reg step");
        sqlite3_reset(reg);
        const bool ours = e == 250;
        for (int n = 1; n <= kUnitsEach; ++n) {
            // The other entities: branches and offices, some ended, some corrected;
            // the entity looked for: 1,000 valid branches.
            sqlite3_bind_int(fil, 1, 10000 + e);
            sqlite3_bind_int(fil, 2, ours || n % 2 ? 100080 : 100081);
            sqlite3_bind_int(fil, 3, n);
            sqlite3_bind_int(fil, 4, !ours && n % 4 == 0 ? 1 : 0);
            if (!ours && n % 3 == 0) sqlite3_bind_text(fil, 5, "2010-01-01", -1, SQLITE_STATIC);
            else sqlite3_bind_null(fil, 5);
            const std::string dom = std::to_string(n);
            sqlite3_bind_text(fil, 6, dom.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(fil), h, "fil step");
            sqlite3_reset(fil);
        }
    }
    sqlite3_finalize(reg);
    sqlite3_finalize(fil);
    check(sqlite3_exec(h, "insert into Katalog (idReg, idVidReg, Name, NoErr, Work) values (1, 120001, 'b', 0, 1)",
                       nullptr, nullptr, nullptr),
          h, "katalog");
    check(sqlite3_exec(h, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), h, "commit");
    sqlite3_close(h);
}

ActivitiesSheet* g_activities = nullptr;
BranchesSheet* g_branches = nullptr;

void BM_BrowserOpen(benchmark::State& state) {
    for (auto _ : state) {
        g_activities->Browser.LoadOkved();
        g_activities->Browser.FillOkvedLevel(1, false);
    }
    state.counters["entries"] = double(g_activities->Browser.OkvedList().size());
}

void BM_BrowserTypeCode(benchmark::State& state) {
    // Each step is the positioning after one key of a level-6 code typed in full.
    const QString code = QStringLiteral("01.11.11");
    int k = 1;
    for (auto _ : state) {
        g_activities->Text1(0).setText(code.left(k));
        g_activities->Browser.SyncOkvedTree(g_activities->Text1(0).Text());
        k = k % code.size() + 1;
    }
}

void BM_BrowserCompleteName(benchmark::State& state) {
    for (auto _ : state) {
        g_activities->Text1(1).setText(QStringLiteral("разработка компь"));
        g_activities->Browser.CompleteOkvedName();
    }
}

void BM_BrowserChooseLevel(benchmark::State& state) {
    vb::ComboBox& first = g_activities->Combo(1);
    int i = 0;
    for (auto _ : state) {
        first.setListIndex(i);
        i = (i + 1) % first.ListCount();
    }
}

void BM_BranchesExistingUnits(benchmark::State& state) {
    for (auto _ : state) g_branches->LoadExistingUnits();
    state.counters["units"] = double(g_branches->Combo_(0).ListCount());
}

void BM_BranchesCopyUnit(benchmark::State& state) {
    vb::ComboBox& units = g_branches->Combo_(0);
    g_branches->LoadExistingUnits();
    int i = 0;
    for (auto _ : state) {
        units.setListIndex(i);
        i = (i + 97) % units.ListCount();
    }
}

BENCHMARK(BM_BrowserOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserTypeCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserCompleteName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserChooseLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BranchesExistingUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BranchesCopyUnit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    tolva::seams::installRealSeams();  // the busy cursor and boxes, as in the program
    benchmark::Initialize(&argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TOLVA_BUILT_DB);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("ULMbase.db"));
    if (!QFile::copy(source, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    writeRegister(db.toStdString());
    app::setDir(dir.path());
    ProgramSettings().BasePath = dir.path();
    CurrentDocument().idReg = 1;
    CurrentDocument().RegistrationKind = 120001;
    CurrentDocument().DocEditable = true;
    CurrentDocument().Ogrn = QString::fromLatin1(kOgrn);
    if (!EnsureSharedConnection()) return 1;
    ActivitiesSheet activities;
    BranchesSheet branches(0, -1);
    g_activities = &activities;
    g_branches = &branches;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseConnection(ConnectionKind::Shared);
    return 0;
}
