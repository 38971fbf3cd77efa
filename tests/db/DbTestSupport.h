// Small helpers for the database tests: a connection to the built
// ULMbase.db (read only, or an in-memory copy that a test may change) and
// query shortcuts over the sqlite3 C API.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace tolva::dbtest {

using Row = std::vector<std::optional<std::string>>;

class Db {
public:
    Db() = default;
    explicit Db(sqlite3* db) : db_(db) {}
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    Db(Db&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    ~Db() { sqlite3_close(db_); }

    // The built database, opened read only.
    static Db openBuilt()
    {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(TOLVA_BUILT_DB, &db, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(rc, SQLITE_OK) << "cannot open " << TOLVA_BUILT_DB;
        return Db(db);
    }

    // An in-memory copy of the built database.
    static Db copyOfBuilt()
    {
        Db src = openBuilt();
        sqlite3* mem = nullptr;
        sqlite3_open(":memory:", &mem);
        sqlite3_backup* b = sqlite3_backup_init(mem, "main", src.get(), "main");
        EXPECT_NE(b, nullptr);
        if (b) {
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
        }
        return Db(mem);
    }

    sqlite3* get() const { return db_; }

    std::vector<Row> rows(const std::string& sql) const
    {
        std::vector<Row> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row r;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL)
                    r.emplace_back(std::nullopt);
                else
                    r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            }
            out.push_back(std::move(r));
        }
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return out;
    }

    // First column of every row, NULL as "<null>".
    std::vector<std::string> column(const std::string& sql) const
    {
        std::vector<std::string> out;
        for (const Row& r : rows(sql))
            out.push_back(r.empty() || !r[0] ? "<null>" : *r[0]);
        return out;
    }

    long long count(const std::string& sql) const
    {
        auto r = rows(sql);
        return (r.empty() || r[0].empty() || !r[0][0]) ? -1 : std::stoll(*r[0][0]);
    }

    bool exec(const std::string& sql) const
    {
        char* msg = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
        if (rc != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (msg ? msg : "");
        sqlite3_free(msg);
        return rc == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string join(const std::vector<std::string>& v, const char* sep = ",")
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? sep : "") + v[i];
    return s;
}

}  // namespace tolva::dbtest
