#include "data/ProgramSchema.h"

#include <QSet>
#include <sqlite3.h>

#include "platform/RecordSet.h"

namespace tolva {

extern const char* const kProgramSchemaSql;

namespace {

// How many names of each kind the text lists before it only counts the rest.
constexpr int kNamesListed = 10;

// The schema read by SQLite itself: run on a database in memory, then listed.
std::vector<SchemaTable> readSchema() {
    std::vector<SchemaTable> tables;
    sqlite3* h = nullptr;
    if (sqlite3_open(":memory:", &h) != SQLITE_OK || sqlite3_exec(h, kProgramSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return tables;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        tables.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), {}});
    sqlite3_finalize(st);
    for (SchemaTable& t : tables) {
        const QByteArray sql = "SELECT name FROM pragma_table_info(?) ORDER BY cid";
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        const QByteArray name = t.name.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            t.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return tables;
}

// "таблицы Katalog" or "таблиц Katalog, GSob", the names after the first ten counted.
QString listed(const QStringList& names, const QString& one, const QString& several) {
    if (names.size() == 1) return one + QLatin1Char(' ') + names.front();
    QString text = several + QLatin1Char(' ') + names.mid(0, kNamesListed).join(QStringLiteral(", "));
    if (names.size() > kNamesListed) text += QStringLiteral(" и ещё %1").arg(names.size() - kNamesListed);
    return text;
}

QSet<QString> lowered(const QStringList& names) {
    QSet<QString> set;
    for (const QString& n : names) set.insert(n.toLower());
    return set;
}

}  // namespace

const std::vector<SchemaTable>& ProgramTables() {
    static const std::vector<SchemaTable> tables = readSchema();
    return tables;
}

QString MissingProgramTables(db::Connection& conn) {
    QStringList present;
    conn.readRows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {},
                  [&](const db::RowValues& row) { present << row.text(0); });
    const QSet<QString> tables = lowered(present);
    QStringList missingTables, missingColumns;
    for (const SchemaTable& t : ProgramTables()) {
        if (!tables.contains(t.name.toLower())) {
            missingTables << t.name;
            continue;
        }
        QStringList columns;
        conn.readRows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t.name},
                      [&](const db::RowValues& row) { columns << row.text(0); });
        const QSet<QString> have = lowered(columns);
        for (const QString& c : t.columns)
            if (!have.contains(c.toLower())) missingColumns << t.name + QLatin1Char('.') + c;
    }
    QStringList parts;
    if (!missingTables.isEmpty()) parts << listed(missingTables, QStringLiteral("таблицы"), QStringLiteral("таблиц"));
    if (!missingColumns.isEmpty()) parts << listed(missingColumns, QStringLiteral("поля"), QStringLiteral("полей"));
    return parts.join(QStringLiteral(" и "));
}

}  // namespace tolva
