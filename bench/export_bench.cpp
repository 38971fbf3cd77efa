// Timing of the unload file of documents of 100, 1,000 and 10,000 rows over all their
// tables, each beside its floor.
//
//   tolva_export_bench [benchmark flags] [database]
//
// The database is a copy of the one the build makes (TOLVA_BUILT_DB, or the file
// named), into which three documents are written. The one of 1,000 rows: its header,
// names, earlier registration, capital, 200 legal entities, 300 persons, 150
// documents handed in, 200 kinds of activity, 126 other values, 10 counts and 10
// section flags (1,000 rows with the four single ones), and 50 branches that the file
// leaves out; the others have a tenth and ten times as many rows in each of the
// tables of many rows. Each iteration writes the whole file (temporary file, renamed
// over the last one).
//
// Each iteration also writes the floor (the counter floor_ms): the same rows, table
// by table in the same order, read through the SQLite C API and written as text
// (each column's name and its value as SQLite gives it) into a temporary file that
// is synced and renamed over the last one. The closing table gives program / floor /
// ratio for each size.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "data/Database.h"
#include "data/Settings.h"
#include "export/ExportFile.h"
#include "platform/AppInfo.h"
#include "RunTable.h"

using namespace tolva;

namespace {

QString g_outPath;
QString g_dbPath;

// The documents by their rows: idReg and how many of each table's many rows they have.
struct Document {
    long idReg;
    int rows;
    double scale;
};
const Document kDocuments[] = {{2, 100, 0.1}, {1, 1000, 1.0}, {3, 10000, 10.0}};
long documentOf(int rows) {
    for (const Document& d : kDocuments)
        if (d.rows == rows) return d.idReg;
    return 0;
}

void exec(const QString& sql, const QVariantList& params = {}) {
    if (EXEC_SQL(sql, &SharedConnection(), LogMode::Write, params) != DB_OK) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
        std::exit(1);
    }
}

void insertMany(const QString& sql, int count, const std::function<QVariantList(int)>& row) {
    for (int i = 1; i <= count; ++i) exec(sql, row(i));
}

void makeDocument(const Document& doc) {
    const qlonglong d = doc.idReg;
    const auto n = [&](int count) { return static_cast<int>(std::lround(count * doc.scale)); };
    exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work) VALUES (?, 100001, 'ООО «Ромашка»', 1, 1)"), {d});
    exec(QStringLiteral("INSERT INTO GSob (idReg, IdSostReg, IdRegOrg, IdOpf, NameP, NameC, NameF, OsnRegNum, DtReg, "
                        "INN, KPP, IdRegion, IdGorod, IdStreet, Dom, Korp, Kvart, DtZap) VALUES (?, 100201, 12, 12300, "
                        "'Общество с ограниченной ответственностью «Ромашка»', 'ООО «Ромашка»', 'Ромашка', "
                        "'1027700132195', '2002-08-14', '7701234567', '770101001', 77, 1, 55, '12', '3', '45', '2026-12-20')"),
         {d});
    exec(QStringLiteral("INSERT INTO VxodName (idReg, idOpf, NameP, NameC, NameI, IdLangI, DtZap) VALUES "
                        "(?, 12300, 'Общество «Ромашка»', 'ООО «Ромашка»', 'Romashka LLC', 100045, '2026-12-20')"), {d});
    exec(QStringLiteral("INSERT INTO VxodSved (idReg, Num1, RegNum, DtReg, idRegOrg, INN, KPP, DtZap) VALUES "
                        "(?, 1, '12345', '1999-03-04', 7, '7701234567', '770101001', '2026-12-20')"), {d});
    exec(QStringLiteral("INSERT INTO VxodCapit (idReg, idVidKap, idVidIzm, Summa, DtZap) VALUES (?, 1, 1, '10000.00', '2026-12-20')"), {d});
    insertMany(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num, idOpf, Name, Num1, OsnRegNum, DtReg, Indeks, idRegion, "
                              "idGorod, idStreet, Dom, Kvart, KodGorod, Telefon, INN, KPP, VidUchr, DtZap) VALUES "
                              "(?, 100044, ?, 12300, ?, 5000, '1027700132195', '2002-08-14', '101000', 77, 1, 55, "
                              "'7', '1', '495', '123-45-67', '7701234567', '770101001', 1, '2026-12-20')"),
               n(200), [&](int i) { return QVariantList{d, i, QStringLiteral("ООО «Учредитель %1»").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, INN, IdDokFl, SerDok, "
                              "NumDok, DtDok, NameOrg, KodOrg, Indeks, IdRegion, IdGorod, IdStreet, Dom, Kvart, nasp, "
                              "street, IdOKSM, Num1, Pstatus, DtZap) VALUES (?, 100045, ?, 'Иванов', 'Пётр', 'Сергеевич', "
                              "'Генеральный директор', '770123456789', 21, '45 06', ?, '2005-06-07', "
                              "'ОВД района Хамовники города Москвы', '772-001', '119021', 77, 1, 55, '3', '17', "
                              "'Москва', 'Льва Толстого', 643, 5000, 0, '2026-12-20')"),
               n(300), [&](int i) { return QVariantList{d, i, QString::number(100000 + i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodGDok (idReg, Num, IdVidDok, VidDokText, NumDok, DtDok, NameDok, NameOrg, "
                              "KolList, VidPost, DtZap) VALUES (?, ?, 5, 'Устав юридического лица', ?, '1899-12-30', "
                              "'Устав', 'Общее собрание участников', 12, 1, '2026-12-20')"),
               n(150), [&](int i) { return QVariantList{d, i, QStringLiteral("№ %1").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodOKVED (idReg, Num, OKVED, Name, IdTYPE, DtZap) VALUES (?, ?, ?, "
                              "'Разработка компьютерного программного обеспечения', 0, '2026-12-20')"),
               n(200), [&](int i) { return QVariantList{d, i, QStringLiteral("62.%1").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ, TextN, Num1, Num2, DtReg, DtZap) VALUES "
                              "(?, ?, 'Сведения', 'Текст значения', 1, 2, '2026-01-31', '2026-12-20')"),
               n(126), [&](int i) { return QVariantList{d, i}; });
    insertMany(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num2, num1, DtZap) VALUES (?, ?, 1, 1, '2026-12-20')"),
               n(10), [&](int i) { return QVariantList{d, 100040 + i}; });
    insertMany(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ, DtZap) VALUES (?, ?, '1', '2026-12-20')"),
               n(10), [&](int i) { return QVariantList{d, i}; });
    insertMany(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1, Prich, AdresText) VALUES (?, 100080, ?, 1, 'филиал')"),
               n(50), [&](int i) { return QVariantList{d, i}; });
}

// --- The floor: the same rows through the C API, written as text, synced, renamed.

void check(int rc, sqlite3* h, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(h));
    std::exit(1);
}

const char* const kFloorQueries[] = {
    "SELECT * FROM VxodUl WHERE IdReg = ? ORDER BY VidUl, Num", "SELECT * FROM VxodSved WHERE IdReg = ?",
    "SELECT * FROM VxodProch WHERE IdReg = ? ORDER BY Num",    "SELECT * FROM VxodPril WHERE IdReg = ? ORDER BY idVidReg",
    "SELECT * FROM VxodName WHERE IdReg = ?",                  "SELECT * FROM VxodGdok WHERE IdReg = ? ORDER BY Num",
    "SELECT * FROM VxodForm WHERE IdReg = ? ORDER BY Num",     "SELECT * FROM VxodFL WHERE IdReg = ? ORDER BY VidFl, Num",
    "SELECT * FROM VxodOKVED WHERE IdReg = ? ORDER BY Num",    "SELECT * FROM VxodCapit WHERE IdReg = ?",
    "SELECT * FROM GSOB WHERE IdReg = ?",
};

// The floor's file once: the rows read and written as text, synced and renamed.
bool writeFloor(sqlite3* h, long doc, const std::string& temp, const std::string& target, std::string& out) {
    out.clear();
    for (const char* sql : kFloorQueries) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), h, "prepare");
        sqlite3_bind_int64(st, 1, doc);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                if (!text) continue;
                out += sqlite3_column_name(st, c);
                out += '{';
                out.append(text, static_cast<size_t>(sqlite3_column_bytes(st, c)));
                out += '}';
            }
            out += "\r\n";
        }
        sqlite3_finalize(st);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && ::rename(temp.c_str(), target.c_str()) == 0;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The program's file (its time is the benchmark's), each time beside the floor in
// the same moment, so that a change of the machine's load falls on both alike.
void BM_WriteUnloadFile(benchmark::State& state) {
    const long doc = documentOf(static_cast<int>(state.range(0)));
    sqlite3* h = nullptr;
    check(sqlite3_open_v2(g_dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), h, "open");
    const std::string target = g_outPath.toStdString() + ".floor";
    const std::string temp = target + ".tmp";
    std::string out;
    double program = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!writeFloor(h, doc, temp, target, out)) {
            state.SkipWithError("the floor's file was not written");
            break;
        }
        floor += msSince(t0);
        t0 = std::chrono::steady_clock::now();
        if (!WriteUnloadFile(doc, g_outPath)) {
            state.SkipWithError("the file was not written");
            break;
        }
        const double ms = msSince(t0);
        program += ms;
        state.SetIterationTime(ms / 1000);
    }
    sqlite3_close(h);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["bytes"] = static_cast<double>(QFile(g_outPath).size());
    state.counters["floor_bytes"] = static_cast<double>(out.size());
    state.counters["floor_ms"] = floor / n;
    state.counters["ratio"] = floor > 0 ? program / floor : 0;
}

// The table printed at the end.
class Summary : public bench::RunTable {
public:
    void print() const {
        std::printf("\nUnload file        program ms   floor ms   ratio\n");
        for (const auto& [rows, run] : byArgument("BM_WriteUnloadFile")) {
            const double floor = run->counter("floor_ms");
            if (floor <= 0) continue;
            std::printf("%6d rows     %12.3f %10.3f %7.2f\n", rows, run->real, floor, run->real / floor);
        }
    }
};

BENCHMARK(BM_WriteUnloadFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TOLVA_BUILT_DB);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    app::setDir(dir.path());
    ProgramSettings().BasePath = dir.path();
    ProgramSettings().SavePath = dir.path();
    const QString db = dir.filePath(ProgramSettings().BaseName);
    if (!QFile::copy(source, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (!EnsureSharedConnection()) return 1;
    exec(QStringLiteral("BEGIN"));
    for (const Document& d : kDocuments) makeDocument(d);
    exec(QStringLiteral("COMMIT"));
    g_dbPath = db;
    g_outPath = dir.filePath(QStringLiteral("document.tvf"));
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    CloseConnection(ConnectionKind::Shared);
    return 0;
}
