#pragma once
// The shared connection and the database primitives every subsystem uses: read-only
// queries, the three statement runners with their lock waits and result codes,
// transactions, and two file-name helpers.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <memory>

#include "data/ProgramLog.h"
#include "platform/RecordSet.h"

namespace tolva {

using RsHandle = std::unique_ptr<db::Recordset>;
using ConnHandle = std::unique_ptr<db::Connection>;

// DbResult codes.
using DbResult = long;
constexpr DbResult DB_OK = 0;
constexpr DbResult DB_NO_CONNECTION = static_cast<DbResult>(0x8F000000L);
constexpr DbResult DB_DUPLICATE_KEY = static_cast<DbResult>(0x8F000001L);
constexpr DbResult DB_LOCKED = static_cast<DbResult>(0x8F000002L);
constexpr int kLockTries = 30;

// The program-wide connection; it is not opened by asking for it.
db::Connection& SharedConnection();
bool SharedConnected();
DbResult LastDbResult();
const VbError& LastError();

bool OpenConnection(ConnHandle& conn, const QString& fileName);
// Opens the shared connection when it is not open yet (as OpenRs does).
bool EnsureSharedConnection();
// Opens the shared connection on the named file in the database folder, showing
// nothing; raises VbError when it cannot be opened.
void OpenSharedSilently(const QString& fileName);
// mode Forward: the rows are read one at a time, forward only, until CloseRs.
bool OpenRs(RsHandle& rs, const QString& sql, const QVariantList& params = {},
            db::ReadMode mode = db::ReadMode::AllRows);
bool OpenByIdReg(RsHandle& rs, const QString& table);
// A read-only query on the shared connection whose rows go one by one to row(),
// with the lock waits and the reports of OpenRs; false when it failed. (A locked
// database stops a read at its first row, so a wait never hands a row twice.)
bool ReadRows(const QString& sql, const QVariantList& params, const std::function<void(const db::RowValues&)>& row);
void CloseRs(RsHandle& rs);
bool IsEmptyRs(RsHandle& rs);
// Which connection CloseConnection closes: the shared one, or the one it is given.
enum class ConnectionKind { Own = 0, Shared = 1 };
void CloseConnection(ConnectionKind kind, ConnHandle* conn = nullptr);

DbResult RS_Open(RsHandle& rs, const QString& sql, db::Connection& conn, int cursorType,
                 int lockType, LogMode logMode, int options = -1, const QVariantList& params = {},
                 db::ReadMode mode = db::ReadMode::AllRows);
DbResult RS_Update(db::Recordset& rs, LogMode logMode);
// conn may be null: a connection of its own is opened and closed around the statement.
DbResult EXEC_SQL(const QString& sql, db::Connection* conn, LogMode logMode,
                  const QVariantList& params = {});
// Transactions on a connection, through the same lock handling (BEGIN IMMEDIATE).
DbResult BeginTrans(db::Connection& conn, LogMode logMode);
DbResult CommitTrans(db::Connection& conn, LogMode logMode);
DbResult RollbackTrans(db::Connection& conn, LogMode logMode);
void SaveErr(const VbError& err);

// "#" month "/" day "/" year "#" without leading zeros (kept for log texts).
QString SQL_Date(const QDate& d);
QString SqlDateOrNull(const QString& text);
// A date as the database stores it ("YYYY-MM-DD"), or a null value.
QVariant DateParam(const QString& text);

bool FileExists(const QString& path);
QString PathJoin(const QString& folder, const QString& name);

}  // namespace tolva
