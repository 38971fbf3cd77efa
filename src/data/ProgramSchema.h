#pragma once
// The tables and columns a database file must have to be this program's: those of the
// schema its database is built from (db/schema.sql, built into the program), so that
// the list stands in one place. A file without them is refused when it is opened,
// before any window reads from it.
#include <QString>
#include <QStringList>
#include <vector>

namespace tolva {

namespace db { class Connection; }

struct SchemaTable {
    QString name;
    QStringList columns;
};

// The schema's tables with their columns, in the schema's order.
const std::vector<SchemaTable>& ProgramTables();

// What the open connection's file lacks of the schema, in Russian ("таблиц Katalog,
// GSob и полей VxodUL.Name"); "" when it lacks nothing. Raises VbError when the file
// cannot be read (a locked file among them).
QString MissingProgramTables(db::Connection& conn);

}  // namespace tolva
