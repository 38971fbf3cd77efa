#include "platform/RecordSet.h"
#include "platform/RussianText.h"
#include "platform/RussianCollation.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <deque>
#include <atomic>
#include <cmath>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/VbDate.h"
#include "platform/VbString.h"

#include "platform/SqliteMessages.h"

namespace tolva {

namespace db {

namespace {

const QString kSqliteSource = QStringLiteral("SQLite");
const QString kRsSource = QStringLiteral("Recordset");
// Data value too large for the field (a text longer than the column's width).
constexpr long kDataTooLong = 3721;
// A number outside the range of its column.
constexpr long kOverflow = 6;
// The record set is open already.
constexpr long kAlreadyOpen = 3705;
constexpr long kSqliteCantOpen = 14;
constexpr long kSqliteNotADb = 26;
const QString kRowidAlias = QStringLiteral("tolva_rowid_");

sqlite3* handleOf(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3**>(v.data());
}

// The error of a failed statement as the program reports it: SQLite's extended
// result code, "SQLite", the description in Russian, SQLite's own message for the log.
VbError sqliteError(long n, const QString& sqliteText) {
    return VbError(n, kSqliteSource, SqliteDescription(n, sqliteText), sqliteText.trimmed());
}

VbError sqlError(const QSqlError& e, sqlite3* h) {
    bool ok = false;
    long n = e.nativeErrorCode().toLong(&ok);
    if (!ok) n = 0;
    if (h) {
        long ext = sqlite3_extended_errcode(h);
        if (n == 0 || (n < 256 && ext != 0 && (ext & 0xff) == n)) n = ext;
    }
    if (n == 0) n = SQLITE_ERROR;
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    return sqliteError(n, text);
}

// The collation "RU" (platform/RussianCollation.h), on the UTF-8 texts as stored.
int ruCompare(void*, int lenA, const void* a, int lenB, const void* b) { return ru::compareUtf8(a, lenA, b, lenB); }

bool isIntegerKind(int t) {
    return t == adInteger || t == adSmallInt || t == adUnsignedTinyInt || t == adBigInt;
}
bool isRealKind(int t) { return t == adDouble || t == adSingle || t == adNumeric || t == adCurrency; }
bool isTextKind(int t) {
    return t == adChar || t == adWChar || t == adVarChar || t == adVarWChar || t == adLongVarWChar;
}

QVariant toStorage(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool: return QVariant(qlonglong(v.toBool() ? 1 : 0));
    default: return v;
    }
}

bool parseNumberText(const QString& text, double& out) {
    QString s = text.trimmed();
    if (s.isEmpty()) return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = s.toDouble(&ok);
    return ok && std::isfinite(out);
}

// A record holds a date and time as a QDateTime in UTC that stands for the time
// of day as stored, whatever the local zone: building a local time costs a look at
// the zone for every value. Values leave the record set in local time.
QVariant storedDateTime(const QDate& d, const QTime& t) { return QVariant(QDateTime(d, t, Qt::UTC)); }

// A date as a record holds it for a column of a date kind. A DATE column holds the
// date alone, or the date and its time when the value has one (written so by another
// tool or an earlier version), so that nothing of it is lost; a DATETIME column
// always holds the date and time.
QVariant dateCell(const QDate& d, const QTime& t, int type) {
    const QTime time = t.isValid() ? t : QTime(0, 0);
    if (type == adDate && time == QTime(0, 0)) return QVariant(d);
    return storedDateTime(d, time);
}

QVariant valueOfCell(const QVariant& cell) {
    if (cell.metaType().id() != QMetaType::QDateTime) return cell;
    const QDateTime dt = cell.toDateTime();
    return QVariant(QDateTime(dt.date(), dt.time()));
}

bool isNumberVariant(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default: return false;
    }
}

// A stored value in the kind of its column.
QVariant fromStorage(const QVariant& v, int type) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.metaType().id();
    if (isIntegerKind(type)) {
        if (id == QMetaType::Double) {
            double d = v.toDouble();
            if (d == std::floor(d) && std::fabs(d) < 9e15) return QVariant(qlonglong(d));
            return v;
        }
        if (isNumberVariant(v)) return QVariant(v.toLongLong());
        bool ok = false;
        qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    if (isRealKind(type)) {
        if (isNumberVariant(v)) return QVariant(v.toDouble());
        double d;
        return parseNumberText(v.toString(), d) ? QVariant(d) : v;
    }
    if (type == adBoolean) {
        if (isNumberVariant(v)) return QVariant(v.toLongLong() != 0);
        QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        bool ok = false;
        qlonglong n = s.toLongLong(&ok);
        return ok ? QVariant(n != 0) : v;
    }
    if (type == adDate || type == adDBTimeStamp) {
        if (id == QMetaType::QDate) return dateCell(v.toDate(), QTime(0, 0), type);
        if (id == QMetaType::QDateTime) return dateCell(v.toDateTime().date(), v.toDateTime().time(), type);
        if (id != QMetaType::QString) return v;
        QDate d;
        QTime t;
        if (!vb::readDateTime(v.toString(), d, t)) return v;
        return dateCell(d, t, type);
    }
    if (isTextKind(type)) {
        if (id == QMetaType::QString) return v;
        if (id == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        if (isNumberVariant(v)) return valueText(v);
        return v.toString();
    }
    return v;
}

[[noreturn]] void typeMismatch(const QString& field, const QVariant& v) {
    throw VbError(vberr::kTypeMismatch, kRsSource,
                  QStringLiteral("Несоответствие типа: поле %1 не принимает значение \"%2\"")
                      .arg(field, valueText(v)));
}

// A whole number for a column of the given integer kind: 64-bit, 32-bit, 16-bit or a byte.
bool fitsInteger(double d, int type) {
    double lo = -2147483648.0, hi = 2147483647.0;
    if (type == adBigInt) lo = -9223372036854775808.0, hi = 9223372036854774784.0;
    else if (type == adSmallInt) lo = -32768.0, hi = 32767.0;
    else if (type == adUnsignedTinyInt) lo = 0.0, hi = 255.0;
    return d >= lo && d <= hi;
}

[[noreturn]] void overflow(const QString& field, const QVariant& v) {
    throw VbError(kOverflow, kRsSource,
                  QStringLiteral("Переполнение: поле %1 не принимает значение \"%2\"").arg(field, valueText(v)));
}

// A value for a column, converted as the database provider converted it; a date and
// time as a record holds it.
QVariant convertForColumn(const QVariant& v, int type, int size, const QString& name) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.metaType().id();
    if (isTextKind(type)) {
        QString s = (id == QMetaType::QString) ? v.toString() : valueText(v);
        // The width counts characters: a surrogate pair is one.
        if (type != adLongVarWChar && size > 0 && size < kMemoSize && s.size() > size && CharCount(s) > size) {
            throw VbError(kDataTooLong, kRsSource,
                          QStringLiteral("Значение длиннее допустимого для поля %1 (%2 симв.)")
                              .arg(name)
                              .arg(size));
        }
        return s;
    }
    if (isIntegerKind(type) || isRealKind(type)) {
        double d = 0;
        if (id == QMetaType::Bool) {
            d = v.toBool() ? 1 : 0;
        } else if (isNumberVariant(v)) {
            if (isIntegerKind(type) && id != QMetaType::Double && id != QMetaType::Float) {
                const qlonglong n = v.toLongLong();
                if (!fitsInteger(static_cast<double>(n), type)) overflow(name, v);
                return QVariant(n);
            }
            d = v.toDouble();
        } else if (id == QMetaType::QString) {
            // A 64-bit column takes a whole number of digits exactly, beyond what a
            // double holds.
            if (type == adBigInt) {
                bool whole = false;
                const qlonglong n = v.toString().trimmed().toLongLong(&whole);
                if (whole) return QVariant(n);
            }
            if (!parseNumberText(v.toString(), d)) typeMismatch(name, v);
        } else {
            typeMismatch(name, v);
        }
        if (isIntegerKind(type)) {
            d = std::nearbyint(d);
            if (!fitsInteger(d, type)) overflow(name, v);
            return QVariant(qlonglong(d));
        }
        return QVariant(d);
    }
    if (type == adBoolean) {
        if (id == QMetaType::Bool) return v;
        if (isNumberVariant(v)) return QVariant(v.toDouble() != 0.0);
        if (id == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                s.compare(QStringLiteral("Истина"), Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
                s.compare(QStringLiteral("Ложь"), Qt::CaseInsensitive) == 0)
                return QVariant(false);
            double d;
            if (parseNumberText(s, d)) return QVariant(d != 0.0);
        }
        typeMismatch(name, v);
    }
    if (type == adDate || type == adDBTimeStamp) {
        QDate d;
        QTime t(0, 0);
        if (id == QMetaType::QDate) {
            d = v.toDate();
        } else if (id == QMetaType::QDateTime) {
            d = v.toDateTime().date();
            t = v.toDateTime().time();
        } else if (id == QMetaType::QString) {
            if (!vb::readDateTime(v.toString(), d, t)) typeMismatch(name, v);
        } else {
            typeMismatch(name, v);
        }
        if (!d.isValid()) typeMismatch(name, v);
        // The program writes a DATE column's date alone.
        if (type == adDate) return QVariant(d);
        return storedDateTime(d, t);
    }
    return v;
}

void bindAll(QSqlQuery& q, const QVariantList& params) {
    for (const QVariant& p : params) q.addBindValue(toStorage(p));
}

// Runs a statement; raises VbError on failure. The query is left positioned before
// its first row (for a statement that returns rows).
void runQuery(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw sqlError(q.lastError(), handleOf(db));
    bindAll(q, params);
    if (!q.exec()) throw sqlError(q.lastError(), handleOf(db));
}

void execOn(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db);
    runQuery(q, db, sql, params);
    q.finish();
}

QString quoteIdent(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A statement on the connection's own SQLite handle, for reading rows without a
// variant per value on the way: prepared and bound at construction, finalised by the
// destructor, so that no statement stays open after its operation.
class Statement {
public:
    Statement(const QSqlDatabase& db, const QString& sql, const QVariantList& params) : h_(handleOf(db)) {
        if (!h_)
            throw VbError(vberr::kNotOpen, kRsSource,
                          QStringLiteral("Операция недопустима: соединение с базой данных закрыто"));
        const int rc = sqlite3_prepare16_v2(h_, sql.utf16(), static_cast<int>(sql.size() * 2), &st_, nullptr);
        if (rc != SQLITE_OK) throw error(rc);
        if (!st_) throw VbError(SQLITE_ERROR, kSqliteSource, QStringLiteral("Пустой запрос"));
        if (sqlite3_bind_parameter_count(st_) != params.size())
            throw VbError(SQLITE_RANGE, kSqliteSource,
                          QStringLiteral("Число значений не совпадает с числом параметров запроса"));
        for (int i = 0; i < params.size(); ++i) bind(i + 1, toStorage(params[i]));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True on a row, false after the last one; raises VbError on a failure.
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw error(rc);
    }
    sqlite3_stmt* get() const { return st_; }
    int columnCount() const { return sqlite3_column_count(st_); }
    // The column's name as Qt's driver gives it: without quotes and table prefix.
    QString columnName(int i) const {
        QString name = QString::fromUtf8(sqlite3_column_name(st_, i));
        name.remove(QLatin1Char('"'));
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? name : name.mid(dot + 1);
    }
    const char* declaredType(int i) const { return sqlite3_column_decltype(st_, i); }
    bool isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    // The value as Qt's driver gives it: qlonglong, double, QString, QByteArray, Null.
    QVariant value(int i) const {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL: return QVariant();
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, i));
        case SQLITE_BLOB: {
            const void* b = sqlite3_column_blob(st_, i);
            return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st_, i)));
        }
        default: return QVariant(text(i));
        }
    }
    std::string_view utf8(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return t ? std::string_view(t, static_cast<size_t>(sqlite3_column_bytes(st_, i))) : std::string_view();
    }
    QString text(int i) const {
        const std::string_view t = utf8(i);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

private:
    VbError error(int rc) const {
        long n = sqlite3_extended_errcode(h_);
        if (n == 0 || (n & 0xff) != (rc & 0xff)) n = rc;
        return sqliteError(n, QString::fromUtf8(sqlite3_errmsg(h_)));
    }
    void bind(int i, const QVariant& v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st_, i);
        } else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
            rc = sqlite3_bind_double(st_, i, v.toDouble());
        } else if (isNumberVariant(v)) {
            rc = sqlite3_bind_int64(st_, i, v.toLongLong());
        } else if (v.metaType().id() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st_, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        } else {
            const QString t = v.toString();
            rc = sqlite3_bind_text16(st_, i, t.utf16(), static_cast<int>(t.size() * 2), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw error(rc);
    }

    sqlite3* h_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// A date and time as a record holds it: milliseconds from the start of the Julian
// day 0, the time of day as stored.
qint64 stampOf(const QDate& d, const QTime& t) {
    return d.toJulianDay() * Cell::kDayMs + (t.isValid() ? t.msecsSinceStartOfDay() : 0);
}

Cell wholeCell(Cell::Kind kind, qint64 n) {
    Cell c;
    c.kind = kind;
    c.whole = n;
    return c;
}

// A value in the kinds a record holds; texts and the kinds no column has stay variants.
Cell cellOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::LongLong: return wholeCell(Cell::Whole, v.toLongLong());
    case QMetaType::Bool: return wholeCell(Cell::YesNo, v.toBool() ? 1 : 0);
    case QMetaType::Double: {
        Cell c;
        c.kind = Cell::Real;
        c.real = v.toDouble();
        return c;
    }
    case QMetaType::QDate: return wholeCell(Cell::Day, v.toDate().toJulianDay());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return wholeCell(Cell::Stamp, stampOf(dt.date(), dt.time()));
    }
    default: {
        Cell c;
        c.kind = Cell::Other;
        c.other = v;
        return c;
    }
    }
}

// The value a record holds as a variant (a date and time as a QDateTime in UTC that
// stands for the time of day as stored).
QVariant variantOf(const Cell& c) {
    switch (c.kind) {
    case Cell::Null: return QVariant();
    case Cell::Whole: return QVariant(qlonglong(c.whole));
    case Cell::Real: return QVariant(c.real);
    case Cell::YesNo: return QVariant(c.whole != 0);
    case Cell::Day: return QVariant(QDate::fromJulianDay(c.whole));
    case Cell::Stamp: return storedDateTime(c.date(), c.time());
    case Cell::Text: return QVariant(QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
    default: return c.other;
    }
}

// The one conversion of a stored value to the kind of its declared column, for the
// rows a record set holds and for the current row of a forward-only one: the common
// cases straight from SQLite's own values, the rest as fromStorage converts them. A
// text is handed out as SQLite holds it, valid until the statement moves on. The
// value is written into c (its variant left as it was unless the kind is Other).
void readCell(const Statement& st, int i, int type, Cell& c) {
    switch (sqlite3_column_type(st.get(), i)) {
    case SQLITE_NULL: c.kind = Cell::Null; return;
    case SQLITE_INTEGER: {
        const qlonglong n = sqlite3_column_int64(st.get(), i);
        if (isIntegerKind(type)) {
            c.kind = Cell::Whole;
            c.whole = n;
            return;
        }
        if (type == adBoolean) {
            c.kind = Cell::YesNo;
            c.whole = n != 0;
            return;
        }
        if (isRealKind(type)) {
            c.kind = Cell::Real;
            c.real = double(n);
            return;
        }
        break;
    }
    case SQLITE_TEXT:
        if (isTextKind(type) || type == adDate || type == adDBTimeStamp) {
            c.kind = Cell::Text;
            c.text = st.utf8(i);
            if (isTextKind(type)) return;
            QDate d;
            QTime t;
            if (!vb::readDateTime(c.text, d, t)) return;
            // A DATE column keeps a stored time too (written so by another tool or an
            // earlier version), as dateCell does.
            if (const QTime time = t.isValid() ? t : QTime(0, 0); type == adDate && time == QTime(0, 0)) {
                c.kind = Cell::Day;
                c.whole = d.toJulianDay();
            } else {
                c.kind = Cell::Stamp;
                c.whole = stampOf(d, time);
            }
            return;
        }
        break;
    default: break;
    }
    c = cellOf(fromStorage(st.value(i), type));
}

Cell readCell(const Statement& st, int i, int type) {
    Cell c;
    readCell(st, i, type, c);
    return c;
}

// The same as a variant.
QVariant readValue(const Statement& st, int i, int type) { return variantOf(readCell(st, i, type)); }

std::atomic<int> g_connectionSerial{0};

}  // namespace

QVariant valueOf(const Cell& c) { return valueOfCell(variantOf(c)); }

bool isLockError(long number) {
    long primary = number & 0xff;
    return number > 0 && (primary == kSqliteBusy || primary == kSqliteLocked);
}

bool isDuplicateKeyError(long number) {
    return number == kSqliteConstraintPrimaryKey || number == kSqliteConstraintUnique;
}

TypeInfo typeFromDeclared(const QString& declared) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    TypeInfo t;
    auto m = re.match(declared);
    QString base = m.hasMatch() ? m.captured(1).toUpper() : declared.trimmed().toUpper();
    int n = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* s : names)
            if (base == QLatin1String(s)) return true;
        return false;
    };
    if (base.isEmpty()) return t;
    if (is({"INTEGER", "INT", "LONG", "COUNTER", "AUTOINCREMENT"})) {
        t = {adInteger, 4};
    } else if (is({"BIGINT"})) {
        t = {adBigInt, 8};
    } else if (is({"SMALLINT", "SHORT"})) {
        t = {adSmallInt, 2};
    } else if (is({"TINYINT", "BYTE"})) {
        t = {adUnsignedTinyInt, 1};
    } else if (is({"REAL", "DOUBLE", "FLOAT", "DOUBLE PRECISION"})) {
        t = {adDouble, 8};
    } else if (is({"SINGLE"})) {
        t = {adSingle, 4};
    } else if (is({"NUMERIC", "DECIMAL"})) {
        t = {adNumeric, 19};
    } else if (is({"CURRENCY", "MONEY"})) {
        t = {adCurrency, 8};
    } else if (is({"BOOLEAN", "BOOL", "BIT", "YESNO"})) {
        t = {adBoolean, 2};
    } else if (is({"DATE"})) {
        t = {adDate, 8};
    } else if (is({"DATETIME", "TIMESTAMP"})) {
        t = {adDBTimeStamp, 16};
    } else if (is({"VARCHAR", "NVARCHAR", "CHARACTER VARYING", "VARYING CHARACTER", "TEXT"})) {
        if (n > 0) t = {adVarWChar, n};
        else if (base == QLatin1String("TEXT")) t = {adLongVarWChar, kMemoSize};
        else t = {adVarWChar, 255};
    } else if (is({"CHAR", "NCHAR", "CHARACTER"})) {
        t = {adWChar, n > 0 ? n : 1};
    } else if (is({"MEMO", "CLOB", "LONGTEXT", "NTEXT"})) {
        t = {adLongVarWChar, kMemoSize};
    }
    return t;
}

QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return vb::formatDate(v.toDate());
    case QMetaType::QDateTime: {
        // By arithmetic, as a list shows it row after row.
        const QDateTime dt = v.toDateTime();
        char text[32];
        char* end = vb::writeDate(text, dt.date());
        if (end == text || !dt.time().isValid()) return dt.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
        *end++ = ' ';
        end = vb::writeTime(end, dt.time());
        return QString::fromLatin1(text, end - text);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        // The shortest text that reads back as the same number: "1,5", "0,1".
        QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
        return s;
    }
    default:
        if (isNumberVariant(v)) return QString::number(v.toLongLong());
        return v.toString();
    }
}

// ---------------------------------------------------------------- Connection

Connection::Connection() : name_(QStringLiteral("tolva_db_%1").arg(++g_connectionSerial)) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& path) {
    close();
    QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile()) {
        throw VbError(kSqliteCantOpen, kSqliteSource,
                      QStringLiteral("Файл базы данных не найден: %1").arg(path));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            VbError e = sqlError(db.lastError(), nullptr);
            if (e.number == SQLITE_ERROR) e.number = kSqliteCantOpen;
            e.description = QStringLiteral("Не удалось открыть базу данных %1: %2").arg(path, e.description);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw e;
        }
        try {
            sqlite3* h = handleOf(db);
            if (!h) throw VbError(kSqliteCantOpen, kSqliteSource,
                                  QStringLiteral("Соединение не является соединением SQLite"));
            sqlite3_extended_result_codes(h, 1);
            int rc = sqlite3_create_collation_v2(h, "RU", SQLITE_UTF8, nullptr, &ruCompare, nullptr);
            // UPPER_RU and a LIKE that folds Cyrillic as the collation does, and
            // RU_KEY, the collation's sort key.
            if (rc == SQLITE_OK) rc = ru::registerSqlFunctions(h);
            if (rc == SQLITE_OK) rc = ru::registerSortKeyFunction(h);
            if (rc != SQLITE_OK)
                throw sqliteError(rc, QString::fromUtf8(sqlite3_errmsg(h)));
            {
                QSqlQuery q(db);
                runQuery(q, db, QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
                q.next();
                if (q.lastError().isValid()) throw sqlError(q.lastError(), h);
                q.finish();
            }
            {
                QSqlQuery q(db);
                runQuery(q, db, QStringLiteral("PRAGMA journal_mode=DELETE"), {});
                q.next();
                q.finish();
            }
        } catch (VbError& e) {
            if ((e.number & 0xff) == kSqliteNotADb)
                e.description = QStringLiteral("Файл %1 не является базой данных SQLite").arg(path);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw;
        }
    }
    path_ = path;
    inTransaction_ = false;
}

void Connection::close() {
    if (QSqlDatabase::contains(name_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    inTransaction_ = false;
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

static void requireConnectionOpen(const Connection& c) {
    if (!c.isOpen())
        throw VbError(vberr::kNotOpen, kRsSource,
                      QStringLiteral("Операция недопустима: соединение с базой данных закрыто"));
}

int RowValues::count() const { return sqlite3_column_count(st_); }
bool RowValues::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
qlonglong RowValues::integer(int col) const { return sqlite3_column_int64(st_, col); }
QString RowValues::text(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, col)) : QString();
}
QByteArrayView RowValues::utf8(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st_, col)) : QByteArrayView();
}

void Connection::readRows(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowValues&)>& row) {
    requireConnectionOpen(*this);
    Statement q(database(), sql, params);
    const RowValues values(q.get());
    while (q.step()) row(values);
}

void Connection::prepare(const QString& sql, const QVariantList& params) {
    requireConnectionOpen(*this);
    Statement q(database(), sql, params);
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    requireConnectionOpen(*this);
    QSqlDatabase db = database();
    QSqlQuery q(db);
    runQuery(q, db, sql, params);
    int n = q.numRowsAffected();
    q.finish();
    return n < 0 ? 0 : n;
}

void Connection::beginTrans() {
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
}

void Connection::commitTrans() {
    // A commit refused by a lock leaves the transaction open, so it can be tried again.
    execute(QStringLiteral("COMMIT"));
    inTransaction_ = false;
}

void Connection::rollbackTrans() {
    requireConnectionOpen(*this);
    sqlite3* h = handleOf(database());
    if (h && sqlite3_get_autocommit(h)) {
        inTransaction_ = false;
        return;
    }
    inTransaction_ = false;
    execute(QStringLiteral("ROLLBACK"));
}

// ---------------------------------------------------------------- Recordset

// A record's state. Its values lie in the record set's cells; only once a field is
// set does the record keep the values as read and which fields were set, so a record
// set that is only read holds one copy of them.
struct Recordset::Row {
    struct Edit {
        std::vector<QVariant> original;
        std::vector<bool> changed;
    };
    std::unique_ptr<Edit> edit;  // none until a field is set
    qint64 rowid = 0;
    bool isNew = false;
    bool deleted = false;
    bool deletePending = false;  // deleted in a batch, not yet in the database
    Row() = default;
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;
    Row(const Row& o)
        : edit(o.edit ? std::make_unique<Edit>(*o.edit) : nullptr), rowid(o.rowid), isNew(o.isNew),
          deleted(o.deleted), deletePending(o.deletePending) {}
    Row& operator=(const Row& o) {
        if (this != &o) *this = Row(o);
        return *this;
    }
    bool dirty() const { return edit && std::find(edit->changed.begin(), edit->changed.end(), true) != edit->changed.end(); }
    bool changedAt(size_t c) const { return edit && c < edit->changed.size() && edit->changed[c]; }
    // The values as they are now count as read from the database.
    void settle() { edit.reset(); }
};

namespace {
// The texts of one column of a record set being read: one that repeats down the
// column (a kind's name in every document of that kind) is held once and shared.
class ColumnTexts {
public:
    // The held text's place, when the text was seen before.
    const qint64* find(std::string_view utf8) {
        if (utf8.size() > kLongest || off_) return nullptr;
        const auto it = seen_.find(utf8);
        if (it == seen_.end()) return nullptr;
        ++hits_;
        return &it->second;
    }
    void remember(std::string_view utf8, qint64 place) {
        if (utf8.size() > kLongest || off_) return;
        if (seen_.size() < kMostKept) seen_.emplace(std::string(utf8), place);
        // A column of texts that hardly repeat (names) is not looked up any more.
        off_ = ++misses_ >= kMostKept && hits_ < misses_;
    }

private:
    static constexpr size_t kLongest = 512;
    static constexpr size_t kMostKept = 256;
    size_t hits_ = 0;
    size_t misses_ = 0;
    bool off_ = false;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, qint64, Hash, std::equal_to<>> seen_;
};
}  // namespace

// The values of a record set's rows, compactly: a kind and eight bytes for each value
// (a whole number, the bits of a number, a day, a date and time, the place of a text),
// texts as UTF-8 in large shared chunks, other values in a list of their own. Rows lie
// in blocks of a fixed number of rows, so reading a long list moves no value it has
// read already.
class Recordset::Cells {
public:
    void setWidth(size_t width) { width_ = width; }
    size_t width() const { return width_; }
    // A row of Null values after the last one.
    void appendRow() {
        if (rows_ % kBlockRows == 0) {
            blocks_.emplace_back();
            // The first block grows as it fills: a record set of a few rows stays small.
            if (blocks_.size() > 1) {
                blocks_.back().kinds.reserve(kBlockRows * width_);
                blocks_.back().words.reserve(kBlockRows * width_);
            }
        }
        Block& b = blocks_.back();
        b.kinds.resize(b.kinds.size() + width_, Cell::Null);
        b.words.resize(b.words.size() + width_, 0);
        ++rows_;
    }
    void eraseRow(size_t i) {
        for (size_t j = i; j + 1 < rows_; ++j) {
            for (size_t c = 0; c < width_; ++c) {
                kindAt(j, c) = kindAt(j + 1, c);
                slotAt(j, c) = slotAt(j + 1, c);
            }
        }
        Block& b = blocks_.back();
        b.kinds.resize(b.kinds.size() - width_);
        b.words.resize(b.words.size() - width_);
        if (--rows_ % kBlockRows == 0) blocks_.pop_back();
    }
    Cell cell(size_t r, size_t c) const {
        Cell v;
        v.kind = static_cast<Cell::Kind>(kindAt(r, c));
        const qint64 slot = slotAt(r, c);
        switch (v.kind) {
        case Cell::Null: break;
        case Cell::Real: std::memcpy(&v.real, &slot, sizeof v.real); break;
        case Cell::Text: v.text = textAt(slot); break;
        case Cell::Other: v.other = others_[static_cast<size_t>(slot)]; break;
        default: v.whole = slot; break;
        }
        return v;
    }
    QVariant get(size_t r, size_t c) const { return variantOf(cell(r, c)); }
    // A value as readCell gives it; a text is copied into the chunks (or shared with
    // the same text read before in the column).
    void put(size_t r, size_t c, const Cell& v, ColumnTexts* texts = nullptr) {
        qint64 slot = 0;
        Cell::Kind kind = v.kind;
        switch (v.kind) {
        case Cell::Null: break;
        case Cell::Real: std::memcpy(&slot, &v.real, sizeof slot); break;
        case Cell::Text: {
            const qint64* seen = texts ? texts->find(v.text) : nullptr;
            if (seen) {
                slot = *seen;
            } else if (v.text.size() < kLongestText) {
                slot = addText(v.text);
                if (texts) texts->remember(v.text, slot);
            } else {
                kind = Cell::Other;
                slot = addOther(QVariant(QString::fromUtf8(v.text.data(), static_cast<qsizetype>(v.text.size()))));
            }
            break;
        }
        case Cell::Other: slot = addOther(v.other); break;
        default: slot = v.whole; break;
        }
        kindAt(r, c) = kind;
        slotAt(r, c) = slot;
    }
    void set(size_t r, size_t c, const QVariant& v) {
        // An empty text is kept as it was given (an empty text, never Null).
        if (v.metaType().id() == QMetaType::QString && !v.toString().isEmpty()) {
            const QByteArray utf8 = v.toString().toUtf8();
            Cell t;
            t.kind = Cell::Text;
            t.text = std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()));
            put(r, c, t);
            return;
        }
        put(r, c, cellOf(v));
    }

private:
    struct Block {
        std::vector<quint8> kinds;
        std::vector<qint64> words;
    };
    static constexpr size_t kBlockRows = 1024;
    static constexpr size_t kChunk = 65536;
    static constexpr size_t kOwnChunk = 4096;            // a text this long has a chunk of its own
    static constexpr size_t kLongestText = size_t(1) << 24;  // longer: held as a variant
    // A text's place: its chunk, its offset in it and its length.
    static qint64 place(size_t chunk, size_t offset, size_t length) {
        return static_cast<qint64>((quint64(chunk) << 40) | (quint64(offset) << 24) | quint64(length));
    }
    std::string_view textAt(qint64 slot) const {
        const auto p = static_cast<quint64>(slot);
        const std::vector<char>& chunk = chunks_[p >> 40];
        return std::string_view(chunk.data() + ((p >> 24) & 0xffff), p & 0xffffff);
    }
    qint64 addText(std::string_view t) {
        if (t.size() >= kOwnChunk) {
            chunks_.emplace_back(t.begin(), t.end());
            return place(chunks_.size() - 1, 0, t.size());
        }
        if (open_ < 0 || chunks_[static_cast<size_t>(open_)].size() + t.size() > kChunk) {
            chunks_.emplace_back();
            // The first chunk grows as it fills, the later ones are taken whole.
            if (open_ >= 0) chunks_.back().reserve(kChunk);
            open_ = static_cast<qint64>(chunks_.size()) - 1;
        }
        std::vector<char>& chunk = chunks_[static_cast<size_t>(open_)];
        const size_t at = chunk.size();
        chunk.insert(chunk.end(), t.begin(), t.end());
        return place(static_cast<size_t>(open_), at, t.size());
    }
    qint64 addOther(const QVariant& v) {
        others_.push_back(v);
        return static_cast<qint64>(others_.size()) - 1;
    }
    quint8& kindAt(size_t r, size_t c) { return blocks_[r / kBlockRows].kinds[(r % kBlockRows) * width_ + c]; }
    quint8 kindAt(size_t r, size_t c) const { return blocks_[r / kBlockRows].kinds[(r % kBlockRows) * width_ + c]; }
    qint64& slotAt(size_t r, size_t c) { return blocks_[r / kBlockRows].words[(r % kBlockRows) * width_ + c]; }
    qint64 slotAt(size_t r, size_t c) const { return blocks_[r / kBlockRows].words[(r % kBlockRows) * width_ + c]; }

    size_t width_ = 0;
    size_t rows_ = 0;
    std::vector<Block> blocks_;
    std::vector<std::vector<char>> chunks_;
    qint64 open_ = -1;  // the chunk that takes short texts
    std::vector<QVariant> others_;
};

// Keys of a set of fields, each with the first record that holds it: open addressing
// over the rows' numbers, the keys read from the rows themselves.
struct Recordset::KeyIndex {
    struct Bucket {
        quint32 tag = 0;  // the key's hash, its upper half
        qint32 row = -1;  // row index, or -1 for an empty bucket
    };
    std::vector<int> cols;
    std::vector<Bucket> buckets;
    size_t mask = 0;
};

struct Recordset::Impl {
    struct Col {
        QString name;
        int type = adVarWChar;
        int size = 255;
    };
    std::vector<Col> cols;
    std::vector<std::unique_ptr<Field>> fields;
    std::deque<Row> rows;
    size_t width = 0;  // fields in a row
    Cells cells;
    int deletedCount = 0;
    int pos = 0;
    int posBeforeAdd = -1;
    bool updatable = false;
    QString table;
    std::unique_ptr<KeyIndex> index;
    // A forward-only record set: its statement and its current row, if any.
    std::unique_ptr<Statement> stream;
    std::vector<bool> computed;
    std::vector<Cell> row;
    bool onRow = false;
    mutable Cell scratch;  // the value cell() hands out from the held rows

    int n() const { return static_cast<int>(rows.size()); }
    bool current() const { return stream ? onRow : pos >= 0 && pos < n() && !rows[pos].deleted; }
    QVariant get(int i, size_t c) const { return cells.get(static_cast<size_t>(i), c); }
    void set(int i, size_t c, const QVariant& v) { cells.set(static_cast<size_t>(i), c, v); }
    // Before a field of row i is set: keeps the values as read on the first change.
    void markChanged(int i, size_t c) {
        Row& r = rows[i];
        if (!r.edit) {
            r.edit = std::make_unique<Row::Edit>();
            r.edit->original.reserve(width);
            for (size_t k = 0; k < width; ++k) r.edit->original.push_back(get(i, k));
            r.edit->changed.assign(width, false);
        }
        r.edit->changed[c] = true;
    }
    void markDeleted(Row& r) {
        if (!r.deleted) ++deletedCount;
        r.deleted = true;
        index.reset();
    }
    void recountDeleted() {
        deletedCount = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.deleted; }));
        index.reset();
    }
    // The forward-only record set's next row, each value converted once.
    void stepStream() {
        onRow = stream->step();
        if (!onRow) return;
        for (size_t c = 0; c < width; ++c) {
            const int i = static_cast<int>(c);
            if (computed[c]) row[c] = cellOf(stream->value(i));
            else readCell(*stream, i, cols[c].type, row[c]);
        }
    }
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

namespace {
// "SELECT * FROM <table> [WHERE …|ORDER BY …|LIMIT …]": a record set of one table.
struct SingleTable {
    bool ok = false;
    QString table;
    QString withRowid;
};

SingleTable parseSingleTable(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral("^(\\s*SELECT\\s+)\\*(\\s+FROM\\s+)(\"[^\"]+\"|\\[[^\\]]+\\]|[A-Za-z_][A-Za-z0-9_]*)(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rest(QStringLiteral("^\\s*($|;\\s*$|(WHERE|ORDER|LIMIT)\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    SingleTable r;
    auto m = re.match(sql);
    if (!m.hasMatch()) return r;
    if (!rest.match(m.captured(4)).hasMatch()) return r;
    QString t = m.captured(3);
    if (t.startsWith(QLatin1Char('"')) || t.startsWith(QLatin1Char('['))) t = t.mid(1, t.size() - 2);
    r.ok = true;
    r.table = t;
    r.withRowid = m.captured(1) + QStringLiteral("rowid AS ") + kRowidAlias + QStringLiteral(", *") +
                  m.captured(2) + m.captured(3) + m.captured(4);
    return r;
}

// A key value in one form for hashing and comparing: whole numbers of every kind as
// one, other numbers, texts, dates, dates with times by their fields.
struct KeyAtom {
    enum Kind { Null, Whole, Real, Text, Day, Stamp, Other } kind = Null;
    qint64 whole = 0;
    double real = 0;
    QString text;
};

KeyAtom keyAtom(const QVariant& v) {
    KeyAtom a;
    if (!v.isValid() || v.isNull()) return a;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 9e15) {
            a.kind = KeyAtom::Whole;
            a.whole = static_cast<qint64>(d);
        } else {
            a.kind = KeyAtom::Real;
            a.real = d;
        }
        return a;
    }
    case QMetaType::Bool:
        a.kind = KeyAtom::Whole;
        a.whole = v.toBool() ? 1 : 0;
        return a;
    case QMetaType::QString:
        a.kind = KeyAtom::Text;
        a.text = v.toString();
        return a;
    case QMetaType::QDate:
        a.kind = KeyAtom::Day;
        a.whole = v.toDate().toJulianDay();
        return a;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        a.kind = KeyAtom::Stamp;
        a.whole = dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
        return a;
    }
    default:
        if (isNumberVariant(v)) {
            a.kind = KeyAtom::Whole;
            a.whole = v.toLongLong();
        } else {
            a.kind = KeyAtom::Other;
            a.text = v.toString();
        }
        return a;
    }
}

bool operator==(const KeyAtom& a, const KeyAtom& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case KeyAtom::Null: return true;
    case KeyAtom::Real: return a.real == b.real;
    case KeyAtom::Text:
    case KeyAtom::Other: return a.text == b.text;
    default: return a.whole == b.whole;
    }
}

size_t keyHash(const KeyAtom& a, size_t seed) {
    size_t h;
    switch (a.kind) {
    case KeyAtom::Null: h = 0x51ed27u; break;
    case KeyAtom::Real: h = qHash(a.real); break;
    case KeyAtom::Text:
    case KeyAtom::Other: h = qHash(a.text); break;
    default: h = qHash(a.whole); break;
    }
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The same for a value as a record holds it, without copying it on the way for the
// kinds keys have: whole numbers and texts.
size_t cellHash(const QVariant& v, size_t seed) {
    switch (v.userType()) {
    case QMetaType::LongLong: {
        const size_t h = qHash(*static_cast<const qlonglong*>(v.constData()));
        return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
    case QMetaType::QString: {
        const size_t h = qHash(*static_cast<const QString*>(v.constData()));
        return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
    default: return keyHash(keyAtom(v), seed);
    }
}

bool sameCell(const QVariant& a, const QVariant& b) {
    const int t = a.userType();
    if (t == b.userType()) {
        if (t == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
        if (t == QMetaType::QString)
            return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    }
    return keyAtom(a) == keyAtom(b);
}
}  // namespace

void Recordset::Open(const QString& sql, Connection& conn, int cursorType, int lockType,
                     const QVariantList& params, ReadMode mode) {
    if (open_)
        throw VbError(kAlreadyOpen, kRsSource,
                      QStringLiteral("Операция недопустима: набор записей уже открыт"));
    requireConnectionOpen(conn);
    auto impl = std::make_unique<Impl>();
    const bool forward = mode == ReadMode::Forward;
    SingleTable st;
    if (lockType != adLockReadOnly && !forward) st = parseSingleTable(sql);
    impl->updatable = st.ok;
    impl->table = st.table;
    const int skip = st.ok ? 1 : 0;

    {
        auto q = std::make_unique<Statement>(conn.database(), st.ok ? st.withRowid : sql, params);
        const int ncol = q->columnCount();
        std::vector<bool>& computed = impl->computed;
        for (int i = skip; i < ncol; ++i) {
            Impl::Col c;
            c.name = q->columnName(i);
            const char* decl = q->declaredType(i);
            if (decl && *decl) {
                TypeInfo t = typeFromDeclared(QString::fromUtf8(decl));
                c.type = t.type;
                c.size = t.definedSize;
                computed.push_back(false);
            } else {
                computed.push_back(true);
            }
            impl->cols.push_back(c);
        }
        const size_t width = impl->cols.size();
        impl->width = width;
        impl->cells.setWidth(width);
        // A computed column takes its kind from its first value.
        const auto kindOfComputed = [&](size_t c, const QVariant& v) {
            if (!v.isValid() || v.isNull()) return false;
            if (v.metaType().id() == QMetaType::Double) impl->cols[c] = {impl->cols[c].name, adDouble, 8};
            else if (isNumberVariant(v)) impl->cols[c] = {impl->cols[c].name, adInteger, 4};
            return true;
        };
        if (forward) {
            // The first row is read now, so that a locked database shows at Open.
            impl->row.resize(width);
            impl->stream = std::move(q);
            impl->stepStream();
            for (size_t c = 0; c < width && impl->onRow; ++c)
                if (computed[c]) kindOfComputed(c, variantOf(impl->row[c]));
        } else {
            std::vector<ColumnTexts> texts(width);
            size_t r = 0;
            while (q->step()) {
                Row row;
                if (skip) row.rowid = sqlite3_column_int64(q->get(), 0);
                impl->cells.appendRow();
                for (size_t c = 0; c < width; ++c) {
                    const int i = static_cast<int>(c) + skip;
                    if (computed[c]) impl->cells.set(r, c, q->value(i));
                    else impl->cells.put(r, c, readCell(*q, i, impl->cols[c].type), &texts[c]);
                }
                impl->rows.push_back(std::move(row));
                ++r;
            }
            for (size_t c = 0; c < width; ++c) {
                if (!computed[c]) continue;
                for (int k = 0; k < impl->n(); ++k)
                    if (kindOfComputed(c, impl->get(k, c))) break;
            }
        }
    }
    for (size_t c = 0; c < impl->cols.size(); ++c) {
        const auto& col = impl->cols[c];
        impl->fields.emplace_back(new Field(this, static_cast<int>(c), col.name, col.type, col.size));
    }
    impl->pos = 0;
    d_ = std::move(impl);
    conn_ = &conn;
    sql_ = sql;
    params_ = params;
    cursorType_ = cursorType;
    lockType_ = lockType;
    mode_ = mode;
    open_ = true;
}

void Recordset::Close() {
    d_.reset();
    open_ = false;
}

void Recordset::Requery() {
    requireOpen();
    Connection* c = conn_;
    QString sql = sql_;
    QVariantList params = params_;
    int ct = cursorType_, lt = lockType_;
    const ReadMode mode = mode_;
    Close();
    Open(sql, *c, ct, lt, params, mode);
}

void Recordset::ResyncBy(const QString& keyField) {
    requireAllRows();
    requireCurrent();
    const SingleTable st = parseSingleTable(sql_);
    if (!st.ok)
        throw VbError(vberr::kReadOnly, kRsSource,
                      QStringLiteral("Набор записей не позволяет перечитать запись"));
    Row& row = d_->rows[d_->pos];
    const QVariant key = field(keyField).Value();
    requireConnectionOpen(*conn_);
    Statement q(conn_->database(),
                QStringLiteral("SELECT * FROM ") + st.table + QStringLiteral(" WHERE ") + keyField +
                    QStringLiteral(" = ?"),
                {key});
    if (!q.step())
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Запись не найдена: она удалена или изменена другим пользователем"));
    std::vector<QVariant> values(d_->width);
    std::vector<bool> read(d_->width, false);
    for (size_t c = 0; c < d_->cols.size(); ++c) {
        int i = q.columnCount() - 1;
        while (i >= 0 && q.columnName(i).compare(d_->cols[c].name, Qt::CaseInsensitive) != 0) --i;
        if (i < 0) continue;
        values[c] = readValue(q, i, d_->cols[c].type);
        read[c] = true;
    }
    if (d_->index) {
        for (int c : d_->index->cols)
            if (read[c] && !sameCell(values[c], d_->get(d_->pos, c))) d_->index.reset();
    }
    for (size_t c = 0; c < d_->width; ++c)
        if (read[c]) d_->set(d_->pos, c, values[c]);
    row.settle();
}

void Recordset::requireOpen() const {
    if (!open_ || !d_)
        throw VbError(vberr::kNotOpen, kRsSource,
                      QStringLiteral("Операция недопустима: набор записей закрыт"));
}

void Recordset::requireCurrent() const {
    requireOpen();
    if (!d_->current())
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Текущая запись отсутствует (BOF или EOF)"));
}

void Recordset::requireAllRows() const {
    requireOpen();
    if (d_->stream)
        throw VbError(vberr::kReadOnly, kRsSource,
                      QStringLiteral("Операция недопустима: набор записей читается только вперёд"));
}

void Recordset::requireUpdatable() const {
    requireOpen();
    if (!d_->updatable || lockType_ == adLockReadOnly)
        throw VbError(vberr::kReadOnly, kRsSource,
                      QStringLiteral("Набор записей не допускает изменения"));
}

bool Recordset::atEOF() const {
    requireOpen();
    if (d_->stream) return !d_->onRow;
    return d_->n() == 0 || d_->pos >= d_->n();
}

bool Recordset::atBOF() const {
    requireOpen();
    if (d_->stream) return !d_->onRow;
    return d_->n() == 0 || d_->pos < 0;
}

void Recordset::MoveFirst() {
    requireAllRows();
    if (lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty()) Update();
    int i = 0;
    while (i < d_->n() && d_->rows[i].deleted) ++i;
    d_->pos = i;
}

void Recordset::MoveLast() {
    requireAllRows();
    if (lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty()) Update();
    int i = d_->n() - 1;
    while (i >= 0 && d_->rows[i].deleted) --i;
    d_->pos = i < 0 ? d_->n() : i;
}

void Recordset::MoveNext() {
    requireOpen();
    if (atEOF())
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Текущая запись отсутствует (EOF)"));
    if (d_->stream) return d_->stepStream();
    if (lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty()) Update();
    int i = d_->pos + 1;
    while (i < d_->n() && d_->rows[i].deleted) ++i;
    d_->pos = i;
}

void Recordset::MovePrevious() {
    requireAllRows();
    if (atBOF())
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Текущая запись отсутствует (BOF)"));
    if (lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty()) Update();
    int i = std::min(d_->pos, d_->n()) - 1;
    while (i >= 0 && d_->rows[i].deleted) --i;
    d_->pos = i;
}

int Recordset::RecordCount() const {
    requireAllRows();
    return d_->n() - d_->deletedCount;
}

int Recordset::AbsolutePosition() const {
    requireAllRows();
    if (!d_->current()) return 0;
    if (d_->deletedCount == 0) return d_->pos + 1;
    int n = 0;
    for (int i = 0; i <= d_->pos; ++i)
        if (!d_->rows[i].deleted) ++n;
    return n;
}

// The index in rows of a record by its number (0-based), or -1.
int Recordset::rowIndexOf(int record) const {
    if (record < 0) return -1;
    if (d_->deletedCount == 0) return record < d_->n() ? record : -1;
    int n = 0;
    for (int i = 0; i < d_->n(); ++i) {
        if (d_->rows[i].deleted) continue;
        if (n++ == record) return i;
    }
    return -1;
}

void Recordset::setAbsolutePosition(int pos) {
    requireAllRows();
    const int i = rowIndexOf(pos - 1);
    if (i < 0)
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Недопустимый номер записи: %1").arg(pos));
    if (i != d_->pos && lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty())
        Update();
    d_->pos = i;
}

QVariant Recordset::valueAt(int record, int col) const {
    requireAllRows();
    const int i = rowIndexOf(record);
    if (i < 0)
        throw VbError(vberr::kNoCurrentRecord, kRsSource,
                      QStringLiteral("Недопустимый номер записи: %1").arg(record + 1));
    if (col < 0 || col >= static_cast<int>(d_->cols.size()))
        throw VbError(vberr::kNoSuchField, kRsSource,
                      QStringLiteral("Элемент не найден в коллекции: %1").arg(col));
    return valueOfCell(d_->get(i, col));
}

QString Recordset::textAt(int record, int col) const {
    requireAllRows();
    const int i = rowIndexOf(record);
    if (i < 0 || col < 0 || col >= static_cast<int>(d_->cols.size())) return valueText(valueAt(record, col));
    return valueText(d_->get(i, col));  // a record's date and time shows as it is held
}

namespace {
// The hash of a key, its fields' values in turn.
template <typename F>
size_t hashOfKey(F&& value, size_t fields) {
    size_t h = 0;
    for (size_t k = 0; k < fields; ++k) h = cellHash(value(k), h);
    return h;
}

template <typename F, typename G>
bool sameKey(F&& a, G&& b, size_t fields) {
    for (size_t k = 0; k < fields; ++k)
        if (!sameCell(a(k), b(k))) return false;
    return true;
}
}  // namespace

void Recordset::IndexBy(const QStringList& keyFields) {
    requireAllRows();
    if (keyFields.isEmpty())
        throw VbError(vberr::kNoSuchField, kRsSource, QStringLiteral("Ключ записи не задан"));
    std::vector<int> cols;
    for (const QString& name : keyFields) cols.push_back(field(name).col_);
    if (d_->index && d_->index->cols == cols) return;
    d_->index.reset();
    auto index = std::make_unique<KeyIndex>();
    index->cols = cols;
    // At most four keys in five buckets.
    size_t cap = 16;
    while (cap * 4 < static_cast<size_t>(d_->n()) * 5) cap *= 2;
    index->buckets.assign(cap, KeyIndex::Bucket());
    index->mask = cap - 1;
    for (int i = 0; i < d_->n(); ++i) {
        if (d_->rows[i].deleted) continue;
        const auto r = [&](size_t k) { return d_->get(i, static_cast<size_t>(cols[k])); };
        const size_t h = hashOfKey(r, cols.size());
        const auto tag = static_cast<quint32>(h >> 32);
        size_t s = h & index->mask;
        bool seen = false;
        for (; index->buckets[s].row >= 0 && !seen; s = (s + 1) & index->mask) {
            const int o = index->buckets[s].row;
            seen = index->buckets[s].tag == tag &&
                   sameKey(r, [&](size_t k) { return d_->get(o, static_cast<size_t>(cols[k])); }, cols.size());
        }
        if (!seen) index->buckets[s] = {tag, i};
    }
    d_->index = std::move(index);
}

int Recordset::FindRecord(const QStringList& keyFields, const QVariantList& values) {
    requireAllRows();
    if (keyFields.isEmpty() || keyFields.size() != values.size())
        throw VbError(vberr::kNoSuchField, kRsSource,
                      QStringLiteral("Ключ записи не соответствует своим полям"));
    IndexBy(keyFields);
    const std::vector<int>& cols = d_->index->cols;
    // The key in the kinds the record set holds, so that it hashes as the rows' keys do.
    std::vector<QVariant> key(cols.size());
    for (size_t k = 0; k < cols.size(); ++k) {
        const KeyAtom a = keyAtom(values[static_cast<qsizetype>(k)]);
        QVariant& v = key[k];
        switch (a.kind) {
        case KeyAtom::Whole: v = QVariant(qlonglong(a.whole)); break;
        case KeyAtom::Text: v = QVariant(a.text); break;
        default: v = values[static_cast<qsizetype>(k)]; break;
        }
    }
    const KeyIndex& index = *d_->index;
    const auto k = [&](size_t f) { return key[f]; };
    const size_t h = hashOfKey(k, cols.size());
    const auto tag = static_cast<quint32>(h >> 32);
    for (size_t s = h & index.mask; index.buckets[s].row >= 0; s = (s + 1) & index.mask) {
        const KeyIndex::Bucket b = index.buckets[s];
        if (b.tag != tag ||
            !sameKey(k, [&](size_t f) { return d_->get(b.row, static_cast<size_t>(cols[f])); }, cols.size()))
            continue;
        // The record's number counts the records before it.
        if (d_->deletedCount == 0) return b.row;
        int n = 0;
        for (int i = 0; i < b.row; ++i)
            if (!d_->rows[i].deleted) ++n;
        return n;
    }
    return -1;
}

int Recordset::fieldCount() const {
    requireOpen();
    return static_cast<int>(d_->fields.size());
}

Field& Recordset::field(int index) {
    requireOpen();
    if (index < 0 || index >= fieldCount())
        throw VbError(vberr::kNoSuchField, kRsSource,
                      QStringLiteral("Элемент не найден в коллекции: %1").arg(index));
    return *d_->fields[index];
}

Field& Recordset::field(const QString& name) {
    requireOpen();
    for (auto& f : d_->fields)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return *f;
    throw VbError(vberr::kNoSuchField, kRsSource,
                  QStringLiteral("Элемент не найден в коллекции: %1").arg(name));
}

bool Recordset::hasField(const QString& name) const {
    if (!open_ || !d_) return false;
    for (const auto& f : d_->fields)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QVariant Recordset::rawValue(int col) const {
    requireCurrent();
    if (d_->stream) return valueOfCell(variantOf(d_->row[col]));
    return valueOfCell(d_->get(d_->pos, col));
}

const Cell& Recordset::cell(int col) const {
    requireCurrent();
    if (col < 0 || col >= static_cast<int>(d_->width))
        throw VbError(vberr::kNoSuchField, kRsSource,
                      QStringLiteral("Элемент не найден в коллекции: %1").arg(col));
    if (d_->stream) return d_->row[col];
    d_->scratch = d_->cells.cell(static_cast<size_t>(d_->pos), static_cast<size_t>(col));
    return d_->scratch;
}

void Recordset::setRaw(int col, const QVariant& v) {
    requireUpdatable();
    requireCurrent();
    const auto& c = d_->cols[col];
    QVariant converted = convertForColumn(v, c.type, c.size, c.name);
    d_->markChanged(d_->pos, col);
    d_->set(d_->pos, col, converted);
    d_->index.reset();
}

void Recordset::AddNew() {
    requireUpdatable();
    if (lockType_ != adLockBatchOptimistic && d_->current() && d_->rows[d_->pos].dirty()) Update();
    Row row;
    row.isNew = true;
    d_->cells.appendRow();
    d_->posBeforeAdd = d_->pos;
    d_->rows.push_back(std::move(row));
    d_->pos = d_->n() - 1;
    d_->index.reset();
}

void Recordset::CancelUpdate() {
    requireOpen();
    if (!d_->current()) return;
    Row& row = d_->rows[d_->pos];
    if (row.isNew) {
        d_->cells.eraseRow(static_cast<size_t>(d_->pos));
        d_->rows.erase(d_->rows.begin() + d_->pos);
        d_->index.reset();
        int p = d_->posBeforeAdd;
        d_->pos = (p >= 0 && p < d_->n()) ? p : d_->n();
        if (d_->n() > 0 && d_->pos >= d_->n()) d_->pos = d_->n();
        return;
    }
    if (row.edit) {
        for (size_t c = 0; c < d_->width; ++c) d_->set(d_->pos, c, row.edit->original[c]);
        d_->index.reset();
    }
    row.settle();
}

namespace {
// Runs work inside a savepoint: all of it is written, or none of it.
template <typename F>
void atomically(const QSqlDatabase& db, F&& work) {
    sqlite3* h = handleOf(db);
    const bool outer = h ? sqlite3_get_autocommit(h) != 0 : true;
    execOn(db, QStringLiteral("SAVEPOINT tolva_rs"));
    try {
        work();
        execOn(db, QStringLiteral("RELEASE tolva_rs"));
    } catch (...) {
        if (h && !sqlite3_get_autocommit(h)) {
            try {
                if (outer) {
                    execOn(db, QStringLiteral("ROLLBACK"));
                } else {
                    execOn(db, QStringLiteral("ROLLBACK TO tolva_rs"));
                    execOn(db, QStringLiteral("RELEASE tolva_rs"));
                }
            } catch (const VbError&) {
            }
        }
        throw;
    }
}
}  // namespace

void Recordset::flushRow(int at) {
    Row& row = d_->rows[at];
    QSqlDatabase db = conn_->database();
    const QString table = quoteIdent(d_->table);
    if (row.deletePending) {
        if (!row.isNew)
            execOn(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {row.rowid});
        row.deletePending = false;
        return;
    }
    if (row.deleted) return;
    if (row.isNew) {
        QStringList names, marks;
        QVariantList params;
        for (size_t c = 0; c < d_->cols.size(); ++c) {
            if (!row.changedAt(c)) continue;
            names << quoteIdent(d_->cols[c].name);
            marks << QStringLiteral("?");
            params << d_->get(at, c);
        }
        QString sql = names.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        qint64 rowid = 0;
        {
            QSqlQuery q(db);
            runQuery(q, db, sql, params);
            sqlite3* h = handleOf(db);
            rowid = h ? sqlite3_last_insert_rowid(h) : q.lastInsertId().toLongLong();
            q.finish();
        }
        // Read the row back, so that the column defaults show.
        {
            Statement q(db, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(table), {rowid});
            if (q.step()) {
                for (size_t c = 0; c < d_->cols.size(); ++c)
                    d_->cells.put(static_cast<size_t>(at), c, readCell(q, static_cast<int>(c) + 1, d_->cols[c].type));
            }
        }
        row.rowid = rowid;
        row.isNew = false;
    } else if (row.dirty()) {
        QStringList sets;
        QVariantList params;
        for (size_t c = 0; c < d_->cols.size(); ++c) {
            if (!row.changedAt(c)) continue;
            sets << quoteIdent(d_->cols[c].name) + QStringLiteral(" = ?");
            params << d_->get(at, c);
        }
        params << row.rowid;
        execOn(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))),
               params);
    }
    row.settle();
}

void Recordset::Update() {
    requireUpdatable();
    requireCurrent();
    requireConnectionOpen(*conn_);
    const int at = d_->pos;
    Row& row = d_->rows[at];
    if (!row.isNew && !row.dirty()) return;
    Row saved = row;
    std::vector<QVariant> savedValues;
    for (size_t c = 0; c < d_->width; ++c) savedValues.push_back(d_->get(at, c));
    try {
        atomically(conn_->database(), [&] { flushRow(at); });
    } catch (...) {
        row = std::move(saved);
        for (size_t c = 0; c < d_->width; ++c) d_->set(at, c, savedValues[c]);
        throw;
    }
}

void Recordset::UpdateBatch() {
    requireUpdatable();
    requireConnectionOpen(*conn_);
    bool pending = false;
    for (const Row& r : d_->rows)
        if (r.deletePending || (!r.deleted && (r.isNew || r.dirty()))) pending = true;
    if (!pending) return;
    std::deque<Row> saved = d_->rows;
    Cells savedCells = d_->cells;
    try {
        atomically(conn_->database(), [&] {
            for (int i = 0; i < d_->n(); ++i) flushRow(i);
        });
    } catch (...) {
        d_->rows = std::move(saved);
        d_->cells = std::move(savedCells);
        d_->recountDeleted();
        throw;
    }
}

void Recordset::Delete() {
    requireUpdatable();
    requireCurrent();
    Row& row = d_->rows[d_->pos];
    if (lockType_ == adLockBatchOptimistic) {
        d_->markDeleted(row);
        row.deletePending = !row.isNew;
        return;
    }
    if (!row.isNew) {
        requireConnectionOpen(*conn_);
        execOn(conn_->database(),
               QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(d_->table)), {row.rowid});
    }
    d_->markDeleted(row);
}

// ---------------------------------------------------------------- Field

QVariant Field::Value() const { return rs_->rawValue(col_); }

bool Field::isNull() const {
    QVariant v = Value();
    return !v.isValid() || v.isNull();
}

void Field::setValue(const QVariant& v) { rs_->setRaw(col_, v); }

}  // namespace db

}  // namespace tolva
