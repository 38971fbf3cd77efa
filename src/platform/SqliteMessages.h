#pragma once
// SQLite reports its failures in English. The program shows them in Russian, as the
// database engine it was first written for did: a Russian description for each of
// SQLite's result codes, followed, where SQLite's text names what failed (a table, a
// column, a constraint), by those names in a Russian sentence. SQLite's own text is
// kept for the log only (VbError::detail).
#include <QString>

namespace tolva {

namespace db {

// The Russian description of a failure with SQLite's result code (primary or
// extended) and SQLite's own message (may be empty).
QString SqliteDescription(long code, const QString& sqliteText);

}  // namespace db

}  // namespace tolva
