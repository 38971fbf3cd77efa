// Builds ULMbase.db from the schema and the reference data in db/.
//
// Header-only so that the tool (mkdb.cpp) and the database tests share one
// implementation. Uses the sqlite3 C API directly, and Qt Core only for the
// program's collation (the sort keys).
//
// Data files: every <Table>.csv or <Table>.<part>.csv in the data folder is
// imported into <Table> (the name before the first dot, matched without regard
// to case). CSV is UTF-8, RFC 4180: the first record names the columns (any
// subset of the table's columns, in any order); an unquoted empty field is
// NULL, a quoted "" is the empty text. After all CSV files, every *.sql file
// of the folder is run as it stands, in name order. Then every column named
// <column>_UP is filled with its table's <column> folded to capitals, as the
// program folds a searched name (UPPER_RU), and every column named
// <column>_KEY with the sort key of <column> in the program's Russian order
// (RU_KEY); data files never give these columns. Everything is imported in one transaction; the result is written to
// <out>.tmp and renamed over <out> only when the build and its checks
// succeeded.
#pragma once

#include <sqlite3.h>

#include "platform/RussianCollation.h"
#include "platform/RussianText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace tolva::mkdb {

namespace fs = std::filesystem;

// One field of a CSV record: its text and whether it was quoted.
struct CsvField {
    std::string text;
    // Keeps NULL and the empty text apart: both arrive with an empty text, and bindField tells
    // them by this flag alone.
    bool quoted = false;
};

struct CsvRecord {
    std::vector<CsvField> fields;
    // Blank lines are skipped and quoted fields may span lines, so the record's index can't give
    // this; importCsv puts it into its messages.
    int line = 0;  // line on which the record starts, from 1
};

// Used to compare table columns, declared types and file extensions without regard to case. It
// works byte by byte, so it is meant for Latin names and not for data.
inline std::string lowerAscii(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold for bytes from 0x80 up.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Parses a whole CSV text. Returns false with a message on malformed quoting.
inline bool parseCsv(const std::string& input, std::vector<CsvRecord>& records, std::string& error)
{
    // A copy, because a leading byte order mark has to be cut off. Left in, it would become part
    // of the first header name, and importCsv would refuse that column as unknown.
    std::string text = input;
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB
        && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);

    records.clear();
    size_t i = 0;
    const size_t n = text.size();
    int line = 1;
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            CsvField field;
            // A quote opens a quoted field only as its very first character. A space before it
            // makes the field unquoted, and the quote is then an error.
            if (i < n && text[i] == '"') {
                field.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i];
                    if (c == '"') {
                        // A doubled quote stands for one quote, so this looks one character ahead
                        // before it takes a quote as the closing one: "a""b" gives a"b.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field.text += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // A line break inside quotes belongs to the text and does not end the record,
                    // but it still counts as a line, so that later messages point to the right
                    // place.
                    if (c == '\n')
                        ++line;
                    field.text += c;
                    ++i;
                }
                if (!closed) {
                    // Names the line the record starts on: by now the scan has run to the end of
                    // the text and the current line no longer helps to find the quote.
                    error = "line " + std::to_string(rec.line) + ": unterminated quoted field";
                    return false;
                }
                // After the closing quote only a comma, a line end or the end of the text may
                // follow, so "a"b is refused rather than read as ab.
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = "line " + std::to_string(line) + ": unexpected character after a closing quote";
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        error = "line " + std::to_string(line) + ": quote inside an unquoted field";
                        return false;
                    }
                    field.text += text[i];
                    ++i;
                }
            }
            // Also reached with nothing read, which is how empty fields arise: a,,b gives three
            // fields, the middle one empty and unquoted.
            rec.fields.push_back(std::move(field));
            // The last record needs no line end. When the text does end with one, the outer loop
            // stops there and adds no empty record.
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                // A comma promises another field, so the inner loop runs once more even at the end
                // of the text: "a," gives two fields, the second empty.
                ++i;
            } else {
                // CR LF, LF or a lone CR ends the record.
                if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
                    ++i;
                ++i;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank line (one unquoted empty field) is skipped.
        if (rec.fields.size() == 1 && !rec.fields[0].quoted && rec.fields[0].text.empty())
            continue;
        records.push_back(std::move(rec));
    }
    return true;
}

// Number of code points of a UTF-8 text, or -1 when it is not valid UTF-8.
inline long utf8Length(const std::string& s)
{
    // The result is compared with the width of a VARCHAR column, which counts characters and not
    // bytes: "ООО" is 6 bytes but counts as 3.
    long count = 0;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length of the sequence: 0xD0, the first byte of
        // many Cyrillic letters, shifted right by 5 is 6, so 2 bytes. A continuation byte (0x80 to
        // 0xBF) in this place matches none of the patterns and gives 0.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return -1;
        // The bytes after the first must have the form 10xxxxxx. The check above has made sure
        // they lie within the text.
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return -1;
        i += len;
        ++count;
    }
    return count;
}

// Declared column kinds that the program understands.
enum class Kind { Integer, Real, Varchar, Text, Date, DateTime, Boolean, Unknown };

// A table column as the schema declares it. SQLite itself does not hold values to a declared DATE
// or VARCHAR(n), so bindField checks each CSV value against this description.
struct Column {
    std::string name;
    std::string declared;
    Kind kind = Kind::Unknown;
    long width = 0;  // VARCHAR(n)
    bool key = false;  // part of the primary key
};

// Turns a declared type into a kind, without regard to case. A type that isn't recognised stays
// Unknown, which is no error here: importCsv refuses it only when a data file names the column.
inline Column describeColumn(const std::string& name, const std::string& declared)
{
    Column col{name, declared, Kind::Unknown, 0};
    std::string up = declared;
    std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (up == "INTEGER")
        col.kind = Kind::Integer;
    else if (up == "REAL")
        col.kind = Kind::Real;
    else if (up == "TEXT")
        col.kind = Kind::Text;
    else if (up == "DATE")
        col.kind = Kind::Date;
    else if (up == "DATETIME")
        col.kind = Kind::DateTime;
    else if (up == "BOOLEAN")
        col.kind = Kind::Boolean;
    else if (up.rfind("VARCHAR(", 0) == 0 && up.size() > 9 && up.back() == ')') {
        // Cuts out what stands between "VARCHAR(" (8 characters) and the last bracket: VARCHAR(20)
        // has 11 characters, so 11 - 9 = 2 are taken from position 8, giving 20. Anything but
        // digits there leaves the kind Unknown.
        std::string digits = up.substr(8, up.size() - 9);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            col.kind = Kind::Varchar;
            col.width = std::stol(digits);
        }
    }
    return col;
}

// True when the characters from position from are all digits. A range that runs past the end gives
// false, so callers need not check the length first.
inline bool isDigits(const std::string& s, size_t from, size_t count)
{
    if (from + count > s.size())
        return false;
    for (size_t k = from; k < from + count; ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    return true;
}

// Accepts only YYYY-MM-DD with leading zeros and a day that exists in the calendar. The fixed form
// also makes stored dates sort correctly as text.
inline bool isValidDate(const std::string& s)
{
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !isDigits(s, 0, 4) || !isDigits(s, 5, 2) || !isDigits(s, 8, 2))
        return false;
    // The digits were checked above, so std::stoi can't throw here.
    int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into the table of days.
    if (m < 1 || m > 12 || d < 1)
        return false;
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not. February 29 therefore passes for
    // 2000 (28 + 1) and fails for 1900.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

// Accepts only the 19 characters YYYY-MM-DD HH:MM:SS with a blank in the middle; the date part
// goes through isValidDate. Hours end at 23 and seconds at 59, so neither 24:00:00 nor a leap
// second passes.
inline bool isValidDateTime(const std::string& s)
{
    if (s.size() != 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':' || !isValidDate(s.substr(0, 10)))
        return false;
    if (!isDigits(s, 11, 2) || !isDigits(s, 14, 2) || !isDigits(s, 17, 2))
        return false;
    return std::stoi(s.substr(11, 2)) < 24 && std::stoi(s.substr(14, 2)) < 60 && std::stoi(s.substr(17, 2)) < 60;
}

// Whole decimal numbers that fit 64 bits, with an optional sign. The value is written only on
// success.
inline bool parseInteger(const std::string& s, sqlite3_int64& value)
{
    if (s.empty())
        return false;
    size_t start = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // Checked before the conversion because strtoll would skip leading blanks and stop quietly at
    // the first character that is not a digit.
    if (start == s.size() || !isDigits(s, start, s.size() - start))
        return false;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0')
        return false;
    value = v;
    return true;
}

inline bool parseReal(const std::string& s, double& value)
{
    // strtod skips leading blanks, and on an empty text it stops at the terminator, which the test
    // at the end would take for success. Both are therefore refused first.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    // The whole text must have been used, so "1.5x" fails, and a value out of range fails through
    // errno.
    return errno == 0 && *end == '\0';
}

// Runs one build at a time on its own connection. build looks after the temporary file and the
// connection, and run does the work in between, returning at the first error without cleaning up,
// since build closes and deletes whatever is left.
class Builder {
public:
    // Builds <out> from the schema and the data folder. On failure returns
    // false, leaves any earlier <out> untouched and puts the reason into error.
    bool build(const fs::path& schema, const fs::path& dataDir, const fs::path& out, std::string& error)
    {
        // The temporary file stands beside the result, so the rename at the end stays within one
        // folder and need not copy between file systems.
        fs::path tmp = out;
        tmp += ".tmp";
        std::error_code ec;
        fs::remove(tmp, ec);
        // SQLite keeps its rollback journal under this name. A journal left by an interrupted
        // build could be taken for that of the new file and rolled back into it, so it goes
        // together with the old temporary file.
        fs::path journal = tmp;
        journal += "-journal";
        fs::remove(journal, ec);

        bool ok = run(schema, dataDir, tmp, error);
        // Closed before the file is deleted or renamed, which some systems refuse for an open
        // file. SQLite may hand out a handle even when opening fails, so this does not depend on
        // ok. An open transaction is rolled back by the close, but a statement left unfinalised
        // would keep the connection open, which is why importCsv finalises on each way out.
        if (db_) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        if (!ok) {
            fs::remove(tmp, ec);
            fs::remove(journal, ec);
            return false;
        }
        // Replaces an earlier result in one step, so the old database stays in place until the new
        // one is complete.
        fs::rename(tmp, out, ec);
        if (ec) {
            error = "cannot rename " + tmp.string() + " to " + out.string() + ": " + ec.message();
            fs::remove(tmp, ec);
            return false;
        }
        return true;
    }

    // Rows per table of the built database, for the tool's summary.
    const std::map<std::string, long>& rowCounts() const { return rowCounts_; }

private:
    // Set by run and open only while build is working; the other methods that use it must be
    // called from within run.
    sqlite3* db_ = nullptr;
    // Filled at the end of a successful run. A failed build leaves the counts of the previous one.
    std::map<std::string, long> rowCounts_;

    static bool readFile(const fs::path& path, std::string& content, std::string& error)
    {
        // Binary mode keeps the line ends as they are in the file; parseCsv deals with CR LF
        // itself.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path.string();
            return false;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        content = ss.str();
        return true;
    }

    // Runs all statements of the text and stops at the first that fails. The where argument, such
    // as a file name or a table and column, goes before SQLite's message.
    bool exec(const std::string& sql, const std::string& where, std::string& error)
    {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            error = where + ": " + (msg ? msg : sqlite3_errmsg(db_));
            // The message was allocated by SQLite and must go back to it; a null pointer is
            // allowed.
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    // Real table name for a file's table part, matched without regard to case.
    bool findTable(const std::string& wanted, std::string& real)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?1)", -1,
                           &st, nullptr);
        sqlite3_bind_text(st, 1, wanted.c_str(), -1, SQLITE_TRANSIENT);
        bool found = false;
        if (sqlite3_step(st) == SQLITE_ROW) {
            real = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            found = true;
        }
        sqlite3_finalize(st);
        return found;
    }

    std::vector<Column> tableColumns(const std::string& table)
    {
        std::vector<Column> cols;
        sqlite3_stmt* st = nullptr;
        std::string sql = "PRAGMA table_info(\"" + table + "\")";
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const unsigned char* type = sqlite3_column_text(st, 2);
            cols.push_back(describeColumn(name, type ? reinterpret_cast<const char*>(type) : ""));
            // Field 5 is the column's place in the primary key, from 1, or 0 outside it. Each
            // column of a composite key is therefore marked.
            cols.back().key = sqlite3_column_int(st, 5) > 0;
        }
        sqlite3_finalize(st);
        return cols;
    }

    bool importCsv(const fs::path& file, std::string& error)
    {
        const std::string fname = file.filename().string();
        // Several files can feed one table: Okved.1.csv and Okved.2.csv both go to Okved.
        const std::string wanted = fname.substr(0, fname.find('.'));
        std::string table;
        if (!findTable(wanted, table)) {
            error = fname + ": no table named " + wanted + " in the schema";
            return false;
        }
        std::string content;
        if (!readFile(file, content, error))
            return false;
        std::vector<CsvRecord> records;
        std::string csvError;
        if (!parseCsv(content, records, csvError)) {
            error = fname + ": " + csvError;
            return false;
        }
        if (records.empty()) {
            error = fname + ": no header row";
            return false;
        }

        std::vector<Column> all = tableColumns(table);
        // The columns in the order of the header, not of the table. Field k of every record
        // belongs to cols[k] and to parameter k + 1 of the statement.
        std::vector<Column> cols;
        for (const CsvField& h : records[0].fields) {
            auto it = std::find_if(all.begin(), all.end(),
                                   [&](const Column& c) { return lowerAscii(c.name) == lowerAscii(h.text); });
            if (it == all.end()) {
                error = fname + ": unknown column \"" + h.text + "\" for table " + table;
                return false;
            }
            // Compares the table's own spelling, so "Name" and "NAME" in one header count as the
            // same column.
            if (std::any_of(cols.begin(), cols.end(), [&](const Column& c) { return c.name == it->name; })) {
                error = fname + ": column \"" + h.text + "\" named twice";
                return false;
            }
            if (it->kind == Kind::Unknown) {
                error = fname + ": column " + it->name + " has an unsupported declared type \"" + it->declared + "\"";
                return false;
            }
            // Refused because fillDerivedColumns would overwrite the values later without a word.
            // A name with such a suffix but no source column passes here and stops the build
            // there.
            if (const Column* src = derivedSource(all, *it)) {
                error = fname + ": column " + it->name + " is filled by the build from " + src->name;
                return false;
            }
            cols.push_back(*it);
        }
        // A key column left out would be filled in by SQLite (an INTEGER
        // PRIMARY KEY takes the next rowid): every row must name its key.
        for (const Column& c : all) {
            if (c.key && std::none_of(cols.begin(), cols.end(), [&](const Column& h) { return h.name == c.name; })) {
                error = fname + ": key column " + c.name + " of table " + table + " is missing";
                return false;
            }
        }

        // For a header idReg,Name this gives INSERT INTO "Katalog" ("idReg", "Name") VALUES (?,
        // ?). Columns the header leaves out get their default from the schema, or NULL.
        std::string sql = "INSERT INTO \"" + table + "\" (";
        for (size_t k = 0; k < cols.size(); ++k)
            sql += (k ? ", \"" : "\"") + cols[k].name + "\"";
        sql += ") VALUES (";
        for (size_t k = 0; k < cols.size(); ++k)
            sql += k ? ", ?" : "?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            error = fname + ": " + sqlite3_errmsg(db_);
            return false;
        }

        // Record 0 is the header, so a file with nothing else is valid and adds no rows.
        for (size_t r = 1; r < records.size(); ++r) {
            const CsvRecord& rec = records[r];
            const std::string where = fname + ":" + std::to_string(rec.line);
            // Checked before binding, because the loop below reads rec.fields by the index of
            // cols.
            if (rec.fields.size() != cols.size()) {
                error = where + ": " + std::to_string(rec.fields.size()) + " fields, the header has "
                        + std::to_string(cols.size());
                sqlite3_finalize(st);
                return false;
            }
            // The statement is prepared once and reused for each row; SQLite refuses new bindings
            // until it has been reset after a step. The reset keeps the old values, so these are
            // cleared separately.
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            for (size_t k = 0; k < cols.size(); ++k) {
                if (!bindField(st, static_cast<int>(k + 1), cols[k], rec.fields[k], where, error)) {
                    sqlite3_finalize(st);
                    return false;
                }
            }
            // Constraints of the schema, such as a duplicate key or NOT NULL, show up here and are
            // reported with the file and line of the row.
            if (sqlite3_step(st) != SQLITE_DONE) {
                error = where + ": " + sqlite3_errmsg(db_);
                sqlite3_finalize(st);
                return false;
            }
        }
        sqlite3_finalize(st);
        return true;
    }

    // A column the build fills from another: <column>_UP, the name folded to
    // capitals, or <column>_KEY, its sort key.
    struct Derivation {
        const char* suffix;    // lower case
        const char* function;  // the SQL function that makes it
        // Completes the sentence in fillDerivedColumns: "column Name_UP has no column Name to be
        // folded from".
        const char* what;      // for the messages
        // Folded text is still text of the source's kind, so its declaration has to match; a sort
        // key is a different value and may be declared otherwise.
        bool sameDeclaration;  // declared as its source
    };
    // Goes by the name's ending alone, so any column of the schema that ends in _UP or _KEY is
    // taken as derived, whatever it was meant for. Returns null for the others.
    static const Derivation* derivationOf(const Column& col)
    {
        static const Derivation kDerivations[] = {{"_up", "UPPER_RU", "to be folded from", true},
                                                  {"_key", "RU_KEY", "to take the sort key of", false}};
        const std::string name = lowerAscii(col.name);
        for (const Derivation& d : kDerivations) {
            const size_t n = std::char_traits<char>::length(d.suffix);
            // The name must be longer than the suffix: a column called just "_key" has no source
            // name left and is an ordinary one.
            if (name.size() > n && name.compare(name.size() - n, n, d.suffix) == 0)
                return &d;
        }
        return nullptr;
    }
    static std::string sourceName(const Column& col, const Derivation& d)
    {
        // Keeps the spelling for messages: Name_UP has 7 characters and the suffix 3, which leaves
        // Name. The column must have matched d.
        return col.name.substr(0, col.name.size() - std::char_traits<char>::length(d.suffix));
    }

    // The column a derived column is made from, or null when there is none or
    // the column is not a derived one.
    static const Column* derivedSource(const std::vector<Column>& all, const Column& col)
    {
        const Derivation* d = derivationOf(col);
        if (!d)
            return nullptr;
        const std::string source = lowerAscii(sourceName(col, *d));
        auto it = std::find_if(all.begin(), all.end(), [&](const Column& c) { return lowerAscii(c.name) == source; });
        // Points into all, so the result is good only as long as that vector lives unchanged.
        return it == all.end() ? nullptr : &*it;
    }

    // Fills every derived column of every table from its source column.
    bool fillDerivedColumns(std::string& error)
    {
        // Runs after the CSV and SQL files so that rows from both are covered; values an SQL file
        // gave to a derived column are replaced.
        for (const std::string& t : tableNames()) {
            const std::vector<Column> all = tableColumns(t);
            // Columns are filled in the order of their declaration. One derived from another
            // derived column, as Name_UP_KEY from Name_UP, must therefore be declared after it to
            // see its values.
            for (const Column& c : all) {
                const Derivation* d = derivationOf(c);
                if (!d)
                    continue;
                const Column* src = derivedSource(all, c);
                if (!src) {
                    error = "table " + t + ": column " + c.name + " has no column " + sourceName(c, *d) + " "
                            + d->what;
                    return false;
                }
                // Compares the declarations as text, so VARCHAR(50) and VARCHAR(60) differ: a
                // narrower column would no longer be described by its declaration.
                if (d->sameDeclaration && lowerAscii(src->declared) != lowerAscii(c.declared)) {
                    error = "table " + t + ": column " + c.name + " (" + c.declared + ") must be declared as "
                            + src->name + " (" + src->declared + ")";
                    return false;
                }
                if (!exec("UPDATE \"" + t + "\" SET \"" + c.name + "\" = " + d->function + "(\"" + src->name + "\")",
                          "table " + t + ", column " + c.name, error))
                    return false;
            }
        }
        return true;
    }

    static bool bindField(sqlite3_stmt* st, int index, const Column& col, const CsvField& f, const std::string& where,
                          std::string& error)
    {
        // Only the unquoted empty field is NULL. A quoted one goes on to the checks below: it is
        // stored as empty text in a VARCHAR or TEXT column, and is an error for numbers and dates.
        if (!f.quoted && f.text.empty()) {
            // SQLite would give a NULL in an INTEGER PRIMARY KEY the next free number, so an empty
            // key is stopped here instead of becoming an invented one.
            if (col.key) {
                error = where + ": key column " + col.name + " is empty";
                return false;
            }
            sqlite3_bind_null(st, index);
            return true;
        }
        // Returns false so that a failed check can both set the message and leave with a single
        // return statement.
        auto bad = [&](const std::string& what) {
            error = where + ": column " + col.name + " (" + col.declared + "): " + what + " \"" + f.text + "\"";
            return false;
        };
        switch (col.kind) {
        case Kind::Integer:
        case Kind::Boolean: {
            sqlite3_int64 v = 0;
            if (!parseInteger(f.text, v))
                return bad("not a whole number");
            if (col.kind == Kind::Boolean && v != 0 && v != 1)
                return bad("not 0 or 1");
            sqlite3_bind_int64(st, index, v);
            return true;
        }
        case Kind::Real: {
            double v = 0;
            if (!parseReal(f.text, v))
                return bad("not a number");
            sqlite3_bind_double(st, index, v);
            return true;
        }
        // Dates, like the text kinds below, leave the switch with break and are bound as text at
        // the end; the numeric kinds bind their converted value and return.
        case Kind::Date:
            if (!isValidDate(f.text))
                return bad("not a date YYYY-MM-DD");
            break;
        case Kind::DateTime:
            if (!isValidDateTime(f.text))
                return bad("not a date and time YYYY-MM-DD HH:MM:SS");
            break;
        case Kind::Varchar: {
            long len = utf8Length(f.text);
            if (len < 0)
                return bad("not valid UTF-8");
            if (len > col.width)
                return bad("longer than " + std::to_string(col.width) + " characters (" + std::to_string(len) + "):");
            break;
        }
        case Kind::Text:
            if (utf8Length(f.text) < 0)
                return bad("not valid UTF-8");
            break;
        // importCsv has already refused such columns; this keeps the switch complete for a new
        // caller.
        case Kind::Unknown:
            return bad("unsupported column type");
        }
        // The length is given in bytes, unlike the width check above. SQLITE_TRANSIENT makes
        // SQLite take its own copy, so the record need not outlive the call.
        sqlite3_bind_text(st, index, f.text.c_str(), static_cast<int>(f.text.size()), SQLITE_TRANSIENT);
        return true;
    }

    // Looks for broken links over the whole database at the end, whether or not SQLite enforces
    // them during the inserts. It does not by default, so a file may refer to rows of a table that
    // is imported later.
    bool checkForeignKeys(std::string& error)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA foreign_key_check", -1, &st, nullptr);
        std::string found;
        int count = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Spells out the first five broken links and only counts the rest: with 40 of them the
            // message says 40 and names 5.
            if (count < 5) {
                found += std::string(count ? "; " : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                         + " row " + std::to_string(sqlite3_column_int64(st, 1)) + " refers to a missing "
                         + reinterpret_cast<const char*>(sqlite3_column_text(st, 2)) + " row";
            }
            ++count;
        }
        sqlite3_finalize(st);
        if (count) {
            error = "broken links (" + std::to_string(count) + "): " + found;
            return false;
        }
        return true;
    }

    bool checkIntegrity(std::string& error)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
        std::string result;
        // Only the first row is read: a sound database gives the single row "ok", and otherwise
        // the first row describes a problem. No row at all leaves the result empty, which counts
        // as a failure.
        if (sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (result != "ok") {
            error = "integrity check failed: " + result;
            return false;
        }
        return true;
    }

    bool run(const fs::path& schema, const fs::path& dataDir, const fs::path& tmp, std::string& error)
    {
        std::string schemaSql;
        if (!readFile(schema, schemaSql, error))
            return false;
        std::error_code ec;
        if (!fs::is_directory(dataDir, ec)) {
            error = "no data folder " + dataDir.string();
            return false;
        }
        if (sqlite3_open_v2(tmp.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK) {
            error = "cannot create " + tmp.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
            return false;
        }
        // Has to come before the statements that use UPPER_RU and RU_KEY: functions registered
        // from C belong to this connection and are not stored in the file.
        if (ru::registerSqlFunctions(db_) != SQLITE_OK || ru::registerSortKeyFunction(db_) != SQLITE_OK) {
            error = std::string("cannot register the text functions: ") + sqlite3_errmsg(db_);
            return false;
        }
        // Runs before the transaction of the import, so the tables are there when findTable and
        // tableColumns look for them.
        if (!exec(schemaSql, schema.filename().string(), error))
            return false;

        std::vector<fs::path> csvFiles, sqlFiles;
        for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
            if (!entry.is_regular_file())
                continue;
            std::string ext = lowerAscii(entry.path().extension().string());
            if (ext == ".csv")
                csvFiles.push_back(entry.path());
            else if (ext == ".sql")
                sqlFiles.push_back(entry.path());
        }
        if (ec) {
            error = "cannot list " + dataDir.string() + ": " + ec.message();
            return false;
        }
        // A folder is listed in no fixed order, so sorting makes the build repeatable. The order
        // is that of the text, not of numbers: Okved.10.csv comes before Okved.2.csv.
        std::sort(csvFiles.begin(), csvFiles.end());
        std::sort(sqlFiles.begin(), sqlFiles.end());

        // One transaction for all rows saves a disk sync for each insert. The SQL files run inside
        // it, so they must not contain BEGIN or COMMIT: the first fails at once, and the second
        // would end the import early and make the COMMIT below fail.
        if (!exec("BEGIN", "begin", error))
            return false;
        for (const fs::path& f : csvFiles)
            if (!importCsv(f, error))
                return false;
        for (const fs::path& f : sqlFiles) {
            std::string sql;
            if (!readFile(f, sql, error) || !exec(sql, f.filename().string(), error))
                return false;
        }
        if (!fillDerivedColumns(error))
            return false;
        if (!exec("COMMIT", "commit", error))
            return false;
        // Although the import is committed by now, nothing is published yet: a failed check makes
        // build delete the temporary file.
        if (!checkForeignKeys(error) || !checkIntegrity(error))
            return false;
        countRows();
        return true;
    }

    std::vector<std::string> tableNames()
    {
        sqlite3_stmt* st = nullptr;
        // Leaves out the tables SQLite keeps for itself, such as sqlite_sequence and sqlite_stat1.
        sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &st,
                           nullptr);
        // The names are collected and the statement finalised before returning, so callers can
        // change the tables while they go through the list.
        std::vector<std::string> tables;
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return tables;
    }

    void countRows()
    {
        rowCounts_.clear();
        sqlite3_stmt* st = nullptr;
        for (const std::string& t : tableNames()) {
            std::string sql = "SELECT count(*) FROM \"" + t + "\"";
            sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW)
                rowCounts_[t] = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
    }
};

}  // namespace tolva::mkdb
