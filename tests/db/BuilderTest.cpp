// The database builder (tolva-mkdb): CSV rules, split files, SQL files, and
// the refusal of bad data without touching an earlier database.
#include "../../db/mkdb/Builder.h"
#include "DbTestSupport.h"

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;
using tolva::dbtest::Db;

namespace {

const char* kSchema = R"(
CREATE TABLE Kind (Id INTEGER NOT NULL, Name VARCHAR(10), Note TEXT, Flag BOOLEAN, Sum REAL,
                   Day DATE, Stamp DATETIME, PRIMARY KEY (Id));
CREATE TABLE Child (Id INTEGER NOT NULL, KindId INTEGER REFERENCES Kind (Id), PRIMARY KEY (Id));
)";

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() / ("tolva-mkdb-test-" + std::to_string(stamp));
        fs::create_directories(dir_ / "data");
        write("schema.sql", kSchema);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& rel, const std::string& content)
    {
        std::ofstream(dir_ / rel, std::ios::binary) << content;
    }
    bool build(std::string& error)
    {
        tolva::mkdb::Builder b;
        return b.build(dir_ / "schema.sql", dir_ / "data", out(), error);
    }
    fs::path out() const { return dir_ / "out.db"; }

    Db open() const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(out().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        return Db(db);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(BuilderTest, ImportsQuotedNullAndEmptyFieldsBySplitFilesAndRunsSqlAfterCsv)
{
    write("data/Kind.a.csv",
          "\xEF\xBB\xBFid,NAME,Note,Flag,Sum,Day,Stamp\r\n"
          "1,Один,,1,12.5,2002-07-01,2004-03-09 14:05:00\r\n"
          "2,\"\",\"с запятой, \"\"кавычками\"\"\nи строкой\",0,,,\r\n");
    write("data/kind.b.csv", "Id,Name\n3,Десятьбукв\n\n");
    write("data/Child.csv", "Id,KindId\n1,3\n");
    write("data/zz_after.sql", "UPDATE Kind SET Note = 'sql' WHERE Id = (SELECT max(Id) FROM Kind);");
    std::string error;
    ASSERT_TRUE(build(error)) << error;
    EXPECT_FALSE(fs::exists(dir_ / "out.db.tmp"));

    Db db = open();
    auto rows = db.rows("SELECT Id, Name, Note, Flag, Sum, Day, Stamp, typeof(Id), typeof(Sum) FROM Kind ORDER BY Id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(*rows[0][1], "Один");
    EXPECT_FALSE(rows[0][2].has_value()) << "an unquoted empty field is NULL";
    EXPECT_EQ(*rows[0][4], "12.5");
    EXPECT_EQ(*rows[0][6], "2004-03-09 14:05:00");
    EXPECT_EQ(*rows[0][7], "integer");
    EXPECT_EQ(*rows[0][8], "real");
    ASSERT_TRUE(rows[1][1].has_value()) << "a quoted empty field is the empty text";
    EXPECT_EQ(*rows[1][1], "");
    EXPECT_EQ(*rows[1][2], "с запятой, \"кавычками\"\nи строкой");
    EXPECT_EQ(*rows[1][3], "0");
    EXPECT_FALSE(rows[1][4].has_value());
    EXPECT_EQ(*rows[2][1], "Десятьбукв") << "ten Cyrillic letters fit VARCHAR(10)";
    EXPECT_EQ(*rows[2][2], "sql");
}

TEST_F(BuilderTest, RefusesBadDataAndKeepsTheEarlierDatabase)
{
    struct Case {
        const char* name;
        const char* file;
        const char* content;
        const char* message;  // part of the error
    };
    const Case cases[] = {
        {"unknown column", "Kind.csv", "Id,Colour\n1,red\n", "unknown column \"Colour\""},
        {"unknown table", "Kinds.csv", "Id\n1\n", "no table named Kinds"},
        {"column twice", "Kind.csv", "Id,id\n1,1\n", "named twice"},
        {"short row", "Kind.csv", "Id,Name\n1,Один\n2\n", "Kind.csv:3: 1 fields, the header has 2"},
        {"long row", "Kind.csv", "Id,Name\n1,Один,лишнее\n", "Kind.csv:2: 3 fields"},
        {"text in a number", "Kind.csv", "Id\nодин\n", "not a whole number"},
        {"empty text in a number", "Kind.csv", "Id,Name\n\"\",x\n", "not a whole number"},
        {"fraction in a whole number", "Kind.csv", "Id\n1.5\n", "not a whole number"},
        {"yes/no other than 0 or 1", "Kind.csv", "Id,Flag\n1,2\n", "not 0 or 1"},
        {"bad number", "Kind.csv", "Id,Sum\n1,12.5.1\n", "not a number"},
        {"date in another format", "Kind.csv", "Id,Day\n1,01.07.2002\n", "not a date"},
        {"impossible date", "Kind.csv", "Id,Day\n1,2003-02-29\n", "not a date"},
        {"date without time", "Kind.csv", "Id,Stamp\n1,2004-03-09\n", "not a date and time"},
        {"text too long", "Kind.csv", "Id,Name\n1,Одиннадцать\n", "longer than 10 characters"},
        {"unterminated quote", "Kind.csv", "Id,Name\n1,\"Один\n", "unterminated quoted field"},
        {"text after a closing quote", "Kind.csv", "Id,Name\n1,\"Од\"ин\n", "after a closing quote"},
        {"quote inside a field", "Kind.csv", "Id,Name\n1,Од\"ин\n", "quote inside an unquoted field"},
        {"duplicate key", "Kind.csv", "Id\n1\n1\n", "UNIQUE constraint failed"},
        {"missing key column", "Kind.csv", "Name\nОдин\n", "key column Id of table Kind is missing"},
        {"empty key", "Kind.csv", "Id,Name\n,Один\n", "Kind.csv:2: key column Id is empty"},
        {"broken link", "Child.csv", "Id,KindId\n1,42\n", "broken links"},
        {"empty file", "Kind.csv", "", "no header row"},
        {"failing sql", "fix.sql", "UPDATE Nowhere SET x = 1;", "fix.sql: no such table"},
    };
    // An earlier database that a failed build must leave alone.
    std::string error;
    ASSERT_TRUE(build(error)) << error;
    const auto before = fs::file_size(out());
    const auto when = fs::last_write_time(out());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_ / "data"))
            fs::remove(e.path());
        write(std::string("data/") + c.file, c.content);
        error.clear();
        EXPECT_FALSE(build(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir_ / "out.db.tmp"));
        EXPECT_EQ(fs::file_size(out()), before);
        EXPECT_EQ(fs::last_write_time(out()), when);
    }
}

TEST_F(BuilderTest, RefusesABrokenSchemaAndAMissingDataFolder)
{
    std::string error;
    write("schema.sql", "CREATE TABLE Broken (Id INTEGER,);");
    EXPECT_FALSE(build(error));
    EXPECT_NE(error.find("schema.sql"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out()));

    write("schema.sql", kSchema);
    fs::remove_all(dir_ / "data");
    error.clear();
    EXPECT_FALSE(build(error));
    EXPECT_NE(error.find("no data folder"), std::string::npos) << error;
}

TEST_F(BuilderTest, FillsFoldedNameColumnsAndRefusesThemInTheData)
{
    const char* townSchema =
        "CREATE TABLE Town (Id INTEGER NOT NULL, NAME VARCHAR(10), NAME_UP VARCHAR(10), PRIMARY KEY (Id));";
    write("schema.sql", townSchema);
    write("data/Town.csv", "Id,NAME\n1,москва\n2,Ёлки\n3,Jürgen\n4,\n5,\"\"\n");
    write("data/more.sql", "INSERT INTO Town (Id, NAME) VALUES (6, 'łódź 5');");
    std::string error;
    ASSERT_TRUE(build(error)) << error;
    EXPECT_EQ(open().column("SELECT NAME_UP FROM Town ORDER BY Id"),
              (std::vector<std::string>{"МОСКВА", "ЁЛКИ", "JÜRGEN", "<null>", "", "ŁÓDŹ 5"}));

    struct Case {
        const char* name;
        const char* schema;
        const char* csv;  // Town.csv, or nullptr for none
        const char* message;
    };
    const Case cases[] = {
        {"a folded column in the data", townSchema, "Id,NAME,NAME_UP\n1,a,A\n",
         "column NAME_UP is filled by the build from NAME"},
        {"nothing to fold from", "CREATE TABLE Town (Id INTEGER NOT NULL, TITLE_UP VARCHAR(10), PRIMARY KEY (Id));",
         nullptr, "column TITLE_UP has no column TITLE to be folded from"},
        {"declared otherwise",
         "CREATE TABLE Town (Id INTEGER NOT NULL, NAME VARCHAR(10), NAME_UP VARCHAR(5), PRIMARY KEY (Id));", nullptr,
         "must be declared as NAME (VARCHAR(10))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_ / "data"))
            fs::remove(e.path());
        write("schema.sql", c.schema);
        if (c.csv)
            write("data/Town.csv", c.csv);
        error.clear();
        EXPECT_FALSE(build(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(BuilderTest, FillsSortKeyColumnsInTheProgramsRussianOrder)
{
    write("schema.sql", "CREATE TABLE Town (Id INTEGER NOT NULL, NAME VARCHAR(10), NAME_KEY VARCHAR(30), "
                        "PRIMARY KEY (Id));");
    write("data/Town.csv", "Id,NAME\n1,ель\n2,Ёж\n3,Zorro\n4,\n5,Ель\n6,жук\n7,\"\"\n8,1 Мая\n");
    std::string error;
    ASSERT_TRUE(build(error)) << error;
    // Digits and signs, Latin, then Cyrillic with "ё" after "е"; case does not count.
    EXPECT_EQ(open().column("SELECT coalesce(NAME, '<null>') FROM Town ORDER BY NAME_KEY, Id"),
              (std::vector<std::string>{"<null>", "", "1 Мая", "Zorro", "ель", "Ель", "Ёж", "жук"}));

    write("schema.sql", "CREATE TABLE Town (Id INTEGER NOT NULL, TITLE_KEY VARCHAR(10), PRIMARY KEY (Id));");
    fs::remove(dir_ / "data/Town.csv");
    EXPECT_FALSE(build(error));
    EXPECT_NE(error.find("column TITLE_KEY has no column TITLE to take the sort key of"), std::string::npos) << error;
}

TEST(BuiltDatabase, TheRepositorySourcesBuildAndMatchTheBuiltDatabase)
{
    const fs::path src = TOLVA_SOURCE_DIR;
    const fs::path out = fs::temp_directory_path()
                         / ("tolva-mkdb-repo-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())
                            + ".db");
    tolva::mkdb::Builder b;
    std::string error;
    ASSERT_TRUE(b.build(src / "db" / "schema.sql", src / "db" / "data", out, error)) << error;
    {
        sqlite3* fresh = nullptr;
        sqlite3_open_v2(out.string().c_str(), &fresh, SQLITE_OPEN_READONLY, nullptr);
        Db freshDb(fresh);
        Db built = Db::openBuilt();
        for (const std::string& t :
             built.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))
            EXPECT_EQ(freshDb.count("SELECT count(*) FROM \"" + t + "\""), built.count("SELECT count(*) FROM \"" + t + "\""))
                << t;
    }
    fs::remove(out);
}
