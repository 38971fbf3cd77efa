#pragma once
// A copy of the built database with a made-up catalogue, for the benchmarks that run
// on many documents: kinds from SpVidReg, each row's name and dates from the
// benchmark's own generator.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tolva::bench {

// Ends the run with SQLite's message unless rc reports success.
inline void check(int rc, sqlite3* h, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(h));
    std::exit(1);
}

struct CatalogueRow {
    std::string name, dtStart, dtZap;
};

// Copies the built database and writes the documents into the copy's Katalog: for
// each, a kind drawn from the generator, then the row, then the error flag.
inline void makeCatalogue(const QString& source, const QString& target, int documents,
                          const std::function<CatalogueRow(std::mt19937&)>& row) {
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(source), qPrintable(target));
        std::exit(1);
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* h = nullptr;
    check(sqlite3_open(target.toUtf8().constData(), &h), h, "open");
    std::vector<std::pair<long long, std::string>> kinds;
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, "SELECT idVidReg, NameReg FROM SpVidReg WHERE DoIt = 1", -1, &st, nullptr), h,
          "kinds");
    while (sqlite3_step(st) == SQLITE_ROW)
        kinds.emplace_back(sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    if (kinds.empty()) kinds.emplace_back(100001, "Регистрация юридического лица");

    check(sqlite3_exec(h, "BEGIN; DELETE FROM Katalog;", nullptr, nullptr, nullptr), h, "begin");
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO Katalog (idReg, idVidReg, idSostReg, Name, NoErr, Work, VidRegText, "
                             "DtStart, DtZap) VALUES (?, ?, 100201, ?, ?, 1, ?, ?, ?)",
                             -1, &st, nullptr),
          h, "insert");
    std::mt19937 rng(20040301);
    for (int id = 1; id <= documents; ++id) {
        const auto& k = kinds[rng() % kinds.size()];
        const CatalogueRow r = row(rng);
        sqlite3_bind_int64(st, 1, id);
        sqlite3_bind_int64(st, 2, k.first);
        sqlite3_bind_text(st, 3, r.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, static_cast<int>(rng() % 2));
        sqlite3_bind_text(st, 5, k.second.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, r.dtStart.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, r.dtZap.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), h, "insert row");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(h, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr), h, "commit");
    sqlite3_close(h);
}

}  // namespace tolva::bench
