#pragma once
// The record-set layer over Qt SQL (SQLite): what the forms were designed against —
// a connection with transactions, and record sets with fields by name, their kind
// and defined size, EOF, add, update, batch update and delete. Column kinds and text
// widths come from the declared schema. Every failure raises VbError; its number is
// SQLite's extended result code for database errors (5/6 and their extended forms
// for a locked database, 1555/2067 for a primary-key or unique violation), or one
// of vberr's numbers.
#include <QDateTime>
#include <QStringList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/VbError.h"

struct sqlite3_stmt;

namespace tolva {

namespace db {

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum AdoType {
    adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
    adBoolean = 11, adUnsignedTinyInt = 17, adBigInt = 20, adNumeric = 131, adChar = 129, adWChar = 130,
    adDBTimeStamp = 135, adVarChar = 200, adVarWChar = 202, adLongVarWChar = 203
};
constexpr int kMemoSize = 536870910;

// SQLite result codes the callers classify.
constexpr long kSqliteBusy = 5;
constexpr long kSqliteLocked = 6;
constexpr long kSqliteConstraintPrimaryKey = 1555;
constexpr long kSqliteConstraintUnique = 2067;
bool isLockError(long number);
bool isDuplicateKeyError(long number);

// The kind of a declared column type: INTEGER, REAL, NUMERIC, VARCHAR(n), TEXT,
// DATE, DATETIME, BOOLEAN, SMALLINT, and BIGINT for a 64-bit whole number (an amount
// of up to 18 digits, kept exactly).
struct TypeInfo {
    int type = adVarWChar;
    int definedSize = 255;
};
TypeInfo typeFromDeclared(const QString& declared);

// A value as text in the program's formats: dates "dd.MM.yyyy", date and time
// "dd.MM.yyyy H:mm:ss", decimal comma, yes/no "True"/"False"; Null gives "". A number
// is written with as many digits as it takes to be read back as the same number.
QString valueText(const QVariant& v);

// How a record set reads its rows: all of them at Open (no statement stays open), or
// one at a time, forward only, for a list read once from start to end: the statement
// stays open until Close, and only the current row is held.
enum class ReadMode { AllRows, Forward };

// A value of a record in the kind of its declared column, as the record set holds it:
// a whole number, a number, yes/no (whole 0 or 1), a date (whole: its Julian day), a
// date and time (whole: milliseconds from the start of the Julian day 0, the time of
// day as stored), a text (UTF-8; in a forward-only record set valid until the next
// move), or any other value as a variant.
struct Cell {
    enum Kind : quint8 { Null, Whole, Real, YesNo, Day, Stamp, Text, Other };
    Kind kind = Null;
    qint64 whole = 0;
    double real = 0;
    std::string_view text;
    QVariant other;
    // A day's date, or a date and time's date and time of day.
    QDate date() const {
        if (kind != Stamp) return QDate::fromJulianDay(whole);
        return QDate::fromJulianDay(whole >= 0 ? whole / kDayMs : (whole - kDayMs + 1) / kDayMs);
    }
    QTime time() const {
        const qint64 ms = kind == Stamp ? whole % kDayMs : 0;
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms < 0 ? ms + kDayMs : ms));
    }
    static constexpr qint64 kDayMs = 86400000;
};
// The value as Field::Value gives it.
QVariant valueOf(const Cell& c);


// The row being read by Connection::readRows: its values by column, as SQLite
// holds them, without a record set in between.
class RowValues {
public:
    int count() const;
    bool isNull(int col) const;
    qlonglong integer(int col) const;  // 0 for Null
    QString text(int col) const;       // "" for Null
    // The text's UTF-8 bytes as SQLite holds them, valid until the next row; a null
    // view for Null.
    QByteArrayView utf8(int col) const;

private:
    friend class Connection;
    explicit RowValues(sqlite3_stmt* st) : st_(st) {}
    sqlite3_stmt* st_;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing SQLite file. A missing file, or one that is no SQLite
    // database, raises VbError (never creates a new empty database). Busy timeout 0,
    // rollback journal; the Russian collation "RU", UPPER_RU and a LIKE that folds
    // Cyrillic as well as Latin letters registered.
    void open(const QString& path);
    void close();
    bool isOpen() const;
    QString path() const { return path_; }
    QSqlDatabase database() const;

    // Runs a read-only query and hands each of its rows to row() as it is read, in
    // order: for a long list filled straight from the rows. Raises VbError as
    // Recordset::Open does; no statement stays open.
    void readRows(const QString& sql, const QVariantList& params, const std::function<void(const RowValues&)>& row);
    // Prepares a query and finalises it without reading a row: raises VbError as
    // Recordset::Open does for a query that cannot be had.
    void prepare(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    void beginTrans();   // BEGIN IMMEDIATE
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

private:
    QString name_;
    QString path_;
    bool inTransaction_ = false;
};

class Recordset;

class Field {
public:
    QString Name() const { return name_; }
    int Type() const { return type_; }
    int DefinedSize() const { return definedSize_; }
    // The value in its kind: qlonglong, double, QDate/QDateTime, bool, QString; a
    // null QVariant for Null.
    QVariant Value() const;
    bool isNull() const;
    // Converts the value to the column's kind as the database provider did (a
    // yes/no column takes "True"/"False", a date column a date text, a number
    // column a number or digits); a value it cannot take raises VbError.
    void setValue(const QVariant& v);
    QString text() const { return valueText(Value()); }

private:
    friend class Recordset;
    Field(Recordset* rs, int col, QString name, int type, int size)
        : rs_(rs), col_(col), name_(std::move(name)), type_(type), definedSize_(size) {}
    Recordset* rs_;
    int col_;
    QString name_;
    int type_;
    int definedSize_;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the query and fetches all its rows; no statement stays open. A query of
    // the form "SELECT * FROM <table> ..." opened with a lock type other than
    // read-only can be changed: AddNew, field values, Update/UpdateBatch, Delete.
    // ReadMode::Forward reads one row at a time instead: read-only, MoveNext only, and
    // its statement stays open until Close.
    void Open(const QString& sql, Connection& conn, int cursorType = adOpenForwardOnly,
              int lockType = adLockReadOnly, const QVariantList& params = {},
              ReadMode mode = ReadMode::AllRows);
    void Close();
    void Requery();
    int State() const { return open_ ? 1 : 0; }
    bool isOpen() const { return open_; }
    QString Source() const { return sql_; }
    int CursorType() const { return cursorType_; }
    int LockType() const { return lockType_; }
    Connection* ActiveConnection() const { return conn_; }

    bool atEOF() const;
    bool atBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    int AbsolutePosition() const;  // 1-based; 0 when there is no current record
    void setAbsolutePosition(int pos);

    int fieldCount() const;
    Field& field(int index);
    Field& field(const QString& name);  // names compare without regard to case
    bool hasField(const QString& name) const;
    QVariant value(const QString& name) { return field(name).Value(); }
    // A field's value in the current record, without a variant on the way; valid
    // until the next call or move.
    const Cell& cell(int col) const;
    void setValue(const QString& name, const QVariant& v) { field(name).setValue(v); }

    void AddNew();
    void CancelUpdate();
    // Writes the current record's changes (a batch-optimistic record set too).
    void Update();
    // Writes every pending change of every record.
    void UpdateBatch();
    // Deletes the current record (from the database at once unless batch-optimistic).
    void Delete();
    // Reads the current record of a one-table record set again from the database,
    // finding it by the value of its key field; the rows' order stays as it is.
    void ResyncBy(const QString& keyField);

    // A field's value in a record, by the record's number (0-based: AbsolutePosition()
    // less one), without moving to it; raises VbError for a record or field not there.
    QVariant valueAt(int record, int col) const;
    // valueText of that value, for a list that shows the records.
    QString textAt(int record, int col) const;
    // The number (0-based) of the first record whose key fields hold the values (as
    // compared by the key: 5 and 5.0 are one key; texts compare exactly), or -1. The
    // first search by a set of fields builds an index of its keys, kept until the
    // records change, so that a search takes constant time.
    int FindRecord(const QStringList& keyFields, const QVariantList& values);
    // Builds that index now (a list that will be searched by its key).
    void IndexBy(const QStringList& keyFields);

private:
    friend class Field;
    struct Row;
    class Cells;
    struct Impl;
    struct KeyIndex;
    void requireOpen() const;
    void requireCurrent() const;
    void requireUpdatable() const;
    void requireAllRows() const;
    QVariant rawValue(int col) const;
    void setRaw(int col, const QVariant& v);
    void flushRow(int at);
    int rowIndexOf(int record) const;

    std::unique_ptr<Impl> d_;
    Connection* conn_ = nullptr;
    QString sql_;
    QVariantList params_;
    int cursorType_ = adOpenForwardOnly;
    int lockType_ = adLockReadOnly;
    ReadMode mode_ = ReadMode::AllRows;
    bool open_ = false;
};

}  // namespace db

}  // namespace tolva
