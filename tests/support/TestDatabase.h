#pragma once
// The tests' way into the program's database on the shared connection: a statement
// that must succeed, and the catalogue row of a document.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

#include "data/Database.h"

namespace testdb {

// Runs a statement that must succeed; a failure fails the test and names the statement.
inline void exec(const QString& sql, const QVariantList& params = {}) {
    ASSERT_EQ(tolva::EXEC_SQL(sql, &tolva::SharedConnection(), tolva::LogMode::Write, params), tolva::DB_OK)
        << sql.toStdString();
}

// A document's row of the catalogue. A column left out is not written and keeps the
// table's default; QVariant() writes Null.
struct Document {
    qlonglong idReg = 0;
    std::optional<QVariant> idVidReg = {}, idSostReg = {}, name = {}, noErr = {}, work = {}, dtStart = {},
                            dtZap = {};
};

inline void addDocument(const Document& d) {
    QStringList columns{QStringLiteral("idReg")};
    QVariantList values{d.idReg};
    const std::pair<const char*, const std::optional<QVariant>*> given[] = {
        {"idVidReg", &d.idVidReg}, {"idSostReg", &d.idSostReg}, {"Name", &d.name},     {"NoErr", &d.noErr},
        {"Work", &d.work},         {"DtStart", &d.dtStart},     {"DtZap", &d.dtZap}};
    for (const auto& [column, value] : given)
        if (value->has_value()) {
            columns << QLatin1String(column);
            values << **value;
        }
    exec(QStringLiteral("INSERT INTO Katalog (%1) VALUES (%2)")
             .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
         values);
}

}  // namespace testdb
