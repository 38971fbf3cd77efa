#include "data/Database.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "data/CurrentDocument.h"
#include "data/ProgramLog.h"
#include "data/ProgramSchema.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"

namespace tolva {

namespace {

bool g_connected = false;
DbResult g_lastResult = DB_OK;

VbError& lastErrorStore() {
    static VbError e(0, QString(), QString());
    return e;
}

// How many times an open that keeps meeting a locked file is tried again at once,
// after the wait for the file has run out (each retry shows the box again).
constexpr int kOpenLockRetries = 1;
// The number of the refusal of a file that is not the program's database (SQLite's
// "not a database"), raised by the program itself.
constexpr long kNotProgramDatabase = 26;
// How many clock changes an open waits for a file held by another program.
constexpr int kOpenBusyWaits = 101;
// The longest a wait for the next second polls the clock (a clock that stands still
// must not hang the program).
constexpr int kPollMs = 50;
constexpr int kMaxPolls = 40;

const QString kLockedText = QStringLiteral("База заблокирована слишком долго.");

// Waits until the clock's time of day, to the second, differs from its value now.
void waitForNextSecond() {
    const qint64 start = seams::now().toSecsSinceEpoch();
    for (int i = 0; i < kMaxPolls; ++i) {
        seams::pause(kPollMs);
        if (seams::now().toSecsSinceEpoch() != start) return;
    }
}

enum class ErrorClass { Lock, DuplicateKey, Other };

ErrorClass classify(const VbError& e) {
    if (db::isLockError(e.number)) return ErrorClass::Lock;
    if (db::isDuplicateKeyError(e.number)) return ErrorClass::DuplicateKey;
    return ErrorClass::Other;
}

void plainBox(const QString& title, const QString& text) {
    seams::messageBox({title, text, seams::Buttons::Ok, seams::Icon::None});
}

// Opens conn on the file and makes sure it is the program's database: a file without
// the program's tables and columns (an empty file, another program's database) is
// closed again and refused, naming the file and what it lacks.
void openProgramDatabase(db::Connection& conn, const QString& path) {
    conn.open(path);
    QString missing;
    try {
        missing = MissingProgramTables(conn);
    } catch (...) {
        conn.close();
        throw;
    }
    if (missing.isEmpty()) return;
    conn.close();
    throw VbError(kNotProgramDatabase, app::kTitle,
                  QStringLiteral("Файл ") + path + QStringLiteral(" не является базой данных программы: в нём нет ") +
                      missing + QLatin1Char('.'));
}

// Opens conn on the database file name in the database folder, with the waits and
// boxes of a failed open. No box is shown when quiet.
bool openInto(db::Connection& conn, const QString& fileName) {
    const QString path = PathJoin(ProgramSettings().BasePath, fileName);
    int busyWaits = 0;
    int lockRetries = 0;
    std::optional<seams::BusyCursor> busy;  // while the file is waited for
    for (;;) {
        try {
            openProgramDatabase(conn, path);
            return true;
        } catch (const VbError& e) {
            const bool lock = db::isLockError(e.number);
            if (lock && busyWaits < kOpenBusyWaits) {
                if (!busy) busy.emplace();
                waitForNextSecond();
                ++busyWaits;
                continue;
            }
            busy.reset();
            plainBox(QStringLiteral("Ошибка !"), QStringLiteral("Сбой при создании соединения  ") + path);
            if (lock && lockRetries < kOpenLockRetries) {
                ++lockRetries;
                continue;
            }
            plainBox(QStringLiteral("Подробнее об ошибке : "),
                     QStringLiteral(" Ошибка # ") + QString::number(e.number) +
                         QStringLiteral(" сгенерирована ") + e.source + QLatin1Char('\r') + e.description);
            // The log keeps the reason, with the database engine's own text.
            LogError(QStringLiteral("[OpenConnection]"), e, LogMode::Write);
            return false;
        }
    }
}

struct RunnerTexts {
    QString lockTag;      // tag of the error report after the last lock try
    bool lockTagMode1;    // that report in mode 1 (when the call's mode is non-zero)
    QString lockMessage;  // the box of a lock that outlasted the tries
    QString errorTag;     // tag of the error report of every other failure
};

// The error ladder shared by the statement runners: lock waits, duplicate keys, the
// rest. step runs the statement; afterDuplicate / afterOther write the runner's own
// extra lines.
DbResult runWithLadder(const std::function<void()>& step, LogMode logMode, const RunnerTexts& t,
                       const std::function<void()>& afterDuplicate,
                       const std::function<void()>& afterOther) {
    g_lastResult = DB_OK;
    int lockCount = 0;
    std::optional<seams::BusyCursor> busy;  // from the first lock to the end of the wait
    for (;;) {
        try {
            step();
            return g_lastResult;
        } catch (const VbError& e) {
            switch (classify(e)) {
            case ErrorClass::Lock:
                ++lockCount;
                if (!busy) busy.emplace();
                waitForNextSecond();
                if (lockCount < kLockTries) continue;
                busy.reset();
                MsgLog(t.lockMessage, LogMode::WriteAndShow);
                SaveErr(e);
                if (t.lockTagMode1) {
                    if (logMode != LogMode::None) LogError(t.lockTag, e, LogMode::Write);
                } else {
                    LogError(t.lockTag, e, logMode);
                }
                g_lastResult = DB_LOCKED;
                return g_lastResult;
            case ErrorClass::DuplicateKey:
                SaveErr(e);
                LogError(t.errorTag, e, logMode);
                if (afterDuplicate) afterDuplicate();
                g_lastResult = DB_DUPLICATE_KEY;
                return g_lastResult;
            case ErrorClass::Other:
                SaveErr(e);
                LogError(t.errorTag, e, logMode);
                if (logMode != LogMode::None && afterOther) afterOther();
                return g_lastResult;
            }
        }
    }
}

// A typed date: "d.M.yyyy", "yyyy-MM-dd" or "d.M.yy" (00-29 this century, else the last).
bool parseUserDate(const QString& text, QDate& out) { return vb::readDate(text, out, true); }

}  // namespace

db::Connection& SharedConnection() {
    // Never destroyed: it may be open until the program ends.
    static db::Connection* conn = new db::Connection();
    return *conn;
}

bool SharedConnected() { return g_connected && SharedConnection().isOpen(); }

DbResult LastDbResult() { return g_lastResult; }

const VbError& LastError() { return lastErrorStore(); }

void SaveErr(const VbError& err) {
    lastErrorStore() = err;
    g_lastResult = err.number;
}

bool OpenConnection(ConnHandle& conn, const QString& fileName) {
    conn = std::make_unique<db::Connection>();
    return openInto(*conn, fileName);
}

bool EnsureSharedConnection() {
    if (g_connected) return true;
    if (!openInto(SharedConnection(), ProgramSettings().BaseName)) return false;
    g_connected = true;
    return true;
}

void OpenSharedSilently(const QString& fileName) {
    if (SharedConnected()) return;
    openProgramDatabase(SharedConnection(), PathJoin(ProgramSettings().BasePath, fileName));
    g_connected = true;
}

void CloseRs(RsHandle& rs) {
    if (!rs) return;
    if (rs->isOpen()) rs->Close();
    rs.reset();
}

bool IsEmptyRs(RsHandle& rs) {
    if (!rs || !rs->isOpen()) return true;
    if (rs->atEOF()) {
        CloseRs(rs);
        return true;
    }
    return false;
}

bool OpenRs(RsHandle& rs, const QString& sql, const QVariantList& params, db::ReadMode mode) {
    if (!rs) rs = std::make_unique<db::Recordset>();
    if (rs->State() == 1) return false;
    if (!EnsureSharedConnection()) {
        CloseRs(rs);
        return false;
    }
    DbResult r = RS_Open(rs, sql, SharedConnection(), db::adOpenForwardOnly, db::adLockReadOnly, LogMode::WriteAndShow, -1, params, mode);
    if (r == DB_OK) return true;
    CloseRs(rs);
    return false;
}

bool ReadRows(const QString& sql, const QVariantList& params, const std::function<void(const db::RowValues&)>& row) {
    if (!EnsureSharedConnection()) return false;
    const auto query = [&] { MsgLog(QStringLiteral("\t\t[RS_Open Q]") + sql, LogMode::Write); };
    return runWithLadder([&] { SharedConnection().readRows(sql, params, row); }, LogMode::WriteAndShow,
                         {QStringLiteral("[Rs_Open]"), true, QStringLiteral("[Rs_Open]\t") + kLockedText,
                          QStringLiteral("[RS_Open]")},
                         query, query) == DB_OK;
}

bool OpenByIdReg(RsHandle& rs, const QString& table) {
    return OpenRs(rs, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE idreg = ?"),
                  {QVariant(qlonglong(CurrentDocument().idReg))});
}

void CloseConnection(ConnectionKind kind, ConnHandle* conn) {
    if (kind == ConnectionKind::Shared) {
        SharedConnection().close();
        g_connected = false;
        return;
    }
    if (conn && *conn) {
        (*conn)->close();
        conn->reset();
    }
}

DbResult RS_Open(RsHandle& rs, const QString& sql, db::Connection& conn, int cursorType,
                 int lockType, LogMode logMode, int /*options*/, const QVariantList& params,
                 db::ReadMode mode) {
    if (!rs) rs = std::make_unique<db::Recordset>();
    db::Recordset& r = *rs;
    const auto query = [&] { MsgLog(QStringLiteral("\t\t[RS_Open Q]") + sql, LogMode::Write); };
    return runWithLadder([&] { r.Open(sql, conn, cursorType, lockType, params, mode); }, logMode,
                         {QStringLiteral("[Rs_Open]"), true,
                          QStringLiteral("[Rs_Open]\t") + kLockedText, QStringLiteral("[RS_Open]")},
                         [&] {
                             if (logMode != LogMode::None) query();
                         },
                         query);
}

DbResult RS_Update(db::Recordset& rs, LogMode logMode) {
    const auto dump = [&] { Add_Log_Fl(QStringLiteral("Tbl"), rs, logMode); };
    return runWithLadder(
        [&] {
            if (rs.LockType() == db::adLockBatchOptimistic) rs.UpdateBatch();
            else rs.Update();
        },
        logMode, {QStringLiteral("[Rs_Update]"), true, kLockedText, QStringLiteral("[RS_Update]")}, dump,
        dump);
}

DbResult EXEC_SQL(const QString& sql, db::Connection* conn, LogMode logMode, const QVariantList& params) {
    g_lastResult = DB_OK;
    ConnHandle own;
    db::Connection* c = conn;
    if (!c || !c->isOpen()) {
        if (!OpenConnection(own, ProgramSettings().BaseName)) {
            MsgLog(QStringLiteral("[EXEC_SQL]   Error: Empty path and connection (") + sql + QLatin1Char(')'),
                   logMode);
            g_lastResult = DB_NO_CONNECTION;
            return g_lastResult;
        }
        c = own.get();
    }
    DbResult r = runWithLadder(
        [&] { c->execute(sql, params); }, logMode,
        {QStringLiteral("[EXEC_SQL]"), false, kLockedText, QStringLiteral("[EXEC_SQL]")},
        [&] { MsgLog(QStringLiteral("[EXEC_SQL.Quary]         ") + sql, logMode); },
        [&] { LogRaw(QStringLiteral("\t\t\t") + sql + QStringLiteral("\r\n"), LogMode::WriteAndShow); });
    if (own) CloseConnection(ConnectionKind::Own, &own);
    return r;
}

namespace {
DbResult transactionStep(db::Connection& conn, LogMode logMode, const QString& tag,
                         const std::function<void()>& step) {
    if (!conn.isOpen()) {
        VbError e(vberr::kNotOpen, QStringLiteral("Recordset"),
                  QStringLiteral("Операция недопустима: соединение с базой данных закрыто"));
        g_lastResult = DB_OK;
        SaveErr(e);
        LogError(tag, e, logMode);
        return g_lastResult;
    }
    return runWithLadder(step, logMode, {tag, false, kLockedText, tag}, {}, {});
}
}  // namespace

DbResult BeginTrans(db::Connection& conn, LogMode logMode) {
    return transactionStep(conn, logMode, QStringLiteral("[BeginTrans]"), [&] { conn.beginTrans(); });
}

DbResult CommitTrans(db::Connection& conn, LogMode logMode) {
    return transactionStep(conn, logMode, QStringLiteral("[CommitTrans]"), [&] { conn.commitTrans(); });
}

DbResult RollbackTrans(db::Connection& conn, LogMode logMode) {
    return transactionStep(conn, logMode, QStringLiteral("[RollbackTrans]"), [&] { conn.rollbackTrans(); });
}

QString SQL_Date(const QDate& d) {
    if (!d.isValid()) {
        VbError e(vberr::kTypeMismatch, QStringLiteral("SQL_Date"), QStringLiteral("Недопустимая дата"));
        LogError(QStringLiteral("[SQL_Date]"), e, LogMode::WriteAndShow);
        LogRaw(QStringLiteral("\t\t\t") + d.toString() + QStringLiteral("\r\n"), LogMode::WriteAndShow);
        return QString();
    }
    return QStringLiteral("#%1/%2/%3#").arg(d.month()).arg(d.day()).arg(d.year());
}

QString SqlDateOrNull(const QString& text) {
    QDate d;
    if (!parseUserDate(text, d)) return QStringLiteral("NULL");
    return SQL_Date(d);
}

QVariant DateParam(const QString& text) {
    QDate d;
    if (!parseUserDate(text, d)) return QVariant();
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

bool FileExists(const QString& path) {
    const QDir::Filters ordinary = QDir::Files | QDir::NoDotAndDotDot;  // hidden files are left out
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) {
        QDir dir(path.isEmpty() ? QStringLiteral(".") : path);
        return !dir.entryList(ordinary).isEmpty();
    }
    QFileInfo fi(path);
    const QString name = fi.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        QDir dir(fi.path());
        return !dir.entryList({name}, ordinary).isEmpty();
    }
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

QString PathJoin(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

}  // namespace tolva
