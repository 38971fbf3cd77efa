// The built ULMbase.db against its designed schema: the document tables'
// columns in their order and spelling (the unload file depends on both), their
// keys and defaults, the declared types the record-set layer understands, the
// reference columns the program reads, the folded names, and the indexes of its
// look-ups.
#include "DbTestSupport.h"
#include "platform/RussianText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

using tolva::dbtest::Db;
using tolva::dbtest::join;

namespace {

struct TableLayout {
    const char* table;
    std::vector<std::string> columns;
    std::vector<std::string> key;
};

const std::vector<TableLayout>& documentTables()
{
    static const std::vector<TableLayout> layouts = {
        {"Katalog", {"idReg", "idVidReg", "idSostReg", "Name", "NoErr", "Work", "VidRegText", "DtStart", "DtZap"}, {"idReg"}},
        {"GSob",
         {"idReg", "IdSostReg", "IdRegOrg", "IdRegOrg1", "IdOpf", "NameP", "NameP1", "NameP2", "NameP3", "NameC", "NameF",
          "KolP", "OsnRegNum", "DtReg", "INN", "KPP", "IdRegion", "IdRaion", "IdGorod", "IdNasP", "IdStreet", "Dom", "Korp",
          "Kvart", "RegNum", "DtZap"},
         {"idReg"}},
        {"VxodUL",
         {"idReg", "VidUl", "Num", "idOpf", "Name", "NameP1", "NameP2", "NameP3", "Num1", "OsnRegNum", "DtReg", "RegNum",
          "IdRegOrg", "Indeks", "idRegion", "idRaion", "idGorod", "idNasP", "idStreet", "Dom", "Korp", "Kvart", "txt1", "txt2",
          "KodGorod", "Telefon", "Fax", "INN", "KPP", "VidUchr", "DtZap"},
         {"idReg", "VidUl", "Num"}},
        {"VxodFl",
         {"idReg", "VidFl", "Num", "FamFl", "NameFl", "OtchFl", "Txt1", "INN", "IdDokFl", "SerDok", "NumDok", "DtDok",
          "NameOrg", "KodOrg", "Indeks", "IdRegion", "IdRaion", "IdGorod", "IdNasP", "IdStreet", "Dom", "Korp", "Kvart",
          "nasp", "street", "KodGorod", "Telefon", "Fax", "IdOKSM", "InAdr", "IdVidDolg", "Num1", "Pstatus", "DtZap"},
         {"idReg", "VidFl", "Num"}},
        {"VxodFil",
         {"idReg", "VidPodr", "Num1", "Prich", "indeks", "idRegion", "idRaion", "idGorod", "idNasP", "idStreet", "Dom", "Korp",
          "Kvart", "KodGorod", "Telefon", "Fax", "AdresText", "DtZap"},
         {"idReg", "VidPodr", "Num1"}},
        {"VxodGDok",
         {"idReg", "Num", "IdVidDok", "VidDokText", "NumDok", "DtDok", "NameDok", "NameOrg", "KolList", "NumDel", "Redak",
          "VidPost", "NameF", "DtZap"},
         {"idReg", "Num"}},
        {"VxodOKVED", {"idReg", "Num", "OKVED", "Name", "IdTYPE", "DtZap"}, {"idReg", "Num"}},
        {"VxodName",
         {"idReg", "idOpf", "NameP", "NameP1", "NameP2", "NameP3", "NameC", "NameF", "NameN", "idLangN", "NameI", "IdLangI",
          "DtZap"},
         {"idReg"}},
        {"VxodSved", {"idReg", "Num1", "RegNum", "DtReg", "idRegOrg", "INN", "KPP", "DtZap"}, {"idReg"}},
        {"VxodCapit", {"idReg", "idVidKap", "idVidIzm", "Summa", "DtZap"}, {"idReg"}},
        {"VxodProch", {"idReg", "Num", "TextQ", "TextN", "Num1", "Num2", "DtReg", "DtZap"}, {"idReg", "Num"}},
        {"VxodPril", {"idReg", "idVidReg", "num2", "num1", "DtZap"}, {"idReg", "idVidReg"}},
        {"VxodForm", {"idReg", "Num", "TextQ", "DtZap"}, {"idReg", "Num"}},
    };
    return layouts;
}

struct ColumnInfo {
    std::string name, type, dflt;
    int pk = 0;
};

std::vector<ColumnInfo> tableInfo(const Db& db, const std::string& table)
{
    std::vector<ColumnInfo> out;
    for (const auto& r : db.rows("PRAGMA table_info(\"" + table + "\")"))
        out.push_back({*r[1], r[2].value_or(""), r[4].value_or(""), std::stoi(*r[5])});
    return out;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

TEST(DatabaseSchema, DocumentTablesHaveTheDesignedColumnsInOrderAndTheirKeys)
{
    Db db = Db::openBuilt();
    for (const TableLayout& layout : documentTables()) {
        SCOPED_TRACE(layout.table);
        auto info = tableInfo(db, layout.table);
        std::vector<std::string> names;
        std::vector<std::pair<int, std::string>> key;
        for (const auto& c : info) {
            names.push_back(c.name);
            if (c.pk)
                key.emplace_back(c.pk, c.name);
        }
        EXPECT_EQ(join(names), join(layout.columns));
        std::sort(key.begin(), key.end());
        std::vector<std::string> keyNames;
        for (auto& [pos, name] : key)
            keyNames.push_back(name);
        EXPECT_EQ(join(keyNames), join(layout.key));
    }
}

TEST(DatabaseSchema, NewCatalogueRowAndCountRowTakeTheirDefaults)
{
    Db db = Db::openBuilt();
    auto defaultOf = [&](const std::string& table, const std::string& column) {
        for (const auto& c : tableInfo(db, table))
            if (c.name == column)
                return c.dflt;
        return std::string("<no column>");
    };
    EXPECT_EQ(defaultOf("Katalog", "idSostReg"), "100201");
    EXPECT_EQ(defaultOf("VxodPril", "num1"), "0");
    EXPECT_EQ(defaultOf("VxodPril", "num2"), "0");

    // The same through rows written without those columns, on a copy.
    Db copy = Db::copyOfBuilt();
    ASSERT_TRUE(copy.exec("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work) VALUES (1, 100001, 'Новое заявление', 0, 1)"));
    EXPECT_EQ(copy.count("SELECT idSostReg FROM Katalog WHERE idReg = 1"), 100201);
    ASSERT_TRUE(copy.exec("INSERT INTO VxodPril (idReg, idVidReg, num1) VALUES (1, 100044, 3)"));
    ASSERT_TRUE(copy.exec("INSERT INTO VxodPril (idReg, idVidReg, num2) VALUES (1, 100045, 2)"));
    EXPECT_EQ(copy.count("SELECT num2 FROM VxodPril WHERE idReg = 1 AND idVidReg = 100044"), 0);
    EXPECT_EQ(copy.count("SELECT num1 FROM VxodPril WHERE idReg = 1 AND idVidReg = 100045"), 0);
}

TEST(DatabaseSchema, KeysRefuseDuplicateRows)
{
    Db copy = Db::copyOfBuilt();
    ASSERT_TRUE(copy.exec("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl) VALUES (7, 100061, 1, 'Иванов')"));
    EXPECT_NE(sqlite3_exec(copy.get(), "INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (7, 100061, 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_extended_errcode(copy.get()), SQLITE_CONSTRAINT_PRIMARYKEY);
    // Another kind or number of the same document is a different row.
    EXPECT_TRUE(copy.exec("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (7, 100045, 1)"));
    EXPECT_TRUE(copy.exec("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (7, 100061, 2)"));
}

TEST(DatabaseSchema, EveryColumnHasADeclaredTypeTheRecordSetLayerKnows)
{
    Db db = Db::openBuilt();
    const std::regex allowed("INTEGER|BIGINT|REAL|TEXT|DATE|DATETIME|BOOLEAN|VARCHAR\\([1-9][0-9]*\\)");
    auto tables = db.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    EXPECT_EQ(tables.size(), 34u);
    for (const std::string& t : tables)
        for (const auto& c : tableInfo(db, t))
            EXPECT_TRUE(std::regex_match(c.type, allowed)) << t << "." << c.name << " is declared \"" << c.type << "\"";
}

TEST(DatabaseSchema, TheNamePiecesAre255Characters)
{
    Db db = Db::openBuilt();
    const std::vector<std::pair<std::string, std::vector<std::string>>> pieces = {
        {"GSob", {"NameP", "NameP1", "NameP2", "NameP3"}},
        {"VxodName", {"NameP", "NameP1", "NameP2", "NameP3"}},
        {"VxodUL", {"Name", "NameP1", "NameP2", "NameP3"}},
    };
    for (const auto& [table, cols] : pieces) {
        for (const auto& c : tableInfo(db, table)) {
            if (std::find(cols.begin(), cols.end(), c.name) != cols.end()) {
                EXPECT_EQ(c.type, "VARCHAR(255)") << table << "." << c.name;
            }
        }
    }
    for (const auto& c : tableInfo(db, "Katalog")) {
        if (c.name == "DtStart" || c.name == "DtZap") {
            EXPECT_EQ(c.type, "DATETIME") << c.name;
        }
        if (c.name == "NoErr" || c.name == "Work") {
            EXPECT_EQ(c.type, "BOOLEAN") << c.name;
        }
    }
}

TEST(DatabaseSchema, ReferenceTablesHoldTheColumnsTheProgramReads)
{
    Db db = Db::openBuilt();
    const std::map<std::string, std::vector<std::string>> read = {
        {"SpVidReg", {"IdVidReg", "NameReg", "NameRegP", "DoIt"}},
        {"SpOPF", {"IdOPF", "Name"}},
        {"SpLang", {"IdVidLang", "Name"}},
        {"SpDUL", {"id", "Name", "Mask"}},
        {"OKSM", {"Id", "Name", "NAME_UP"}},
        {"SPRO1", {"IdSPRO", "NAIMK", "NAIM", "KOD", "Reg", "DtStart", "DtEnd", "NAIM_UP"}},
        {"soun1", {"kod"}},
        {"SpVidDolg", {"idVidDolg", "Name"}},
        {"SvRegOtpr", {"idVidReg", "idvidotpr", "NumOtpr", "Org"}},
        {"SpVidOtpr", {"idvidOtpr", "Name"}},
        {"SvRegDok", {"idVidReg", "idVidDok", "Num"}},
        {"SpDokReg1", {"idVidDok", "NameK"}},
        {"SP_OKVED", {"id", "OKVED", "KOD", "Name", "GRUP", "NAME_UP"}},
        {"rg", {"IDR", "NAME", "IDX", "code1", "NAME_UP"}},
        {"ds", {"IDD", "IDR", "NAME", "IDX", "NAME_UP"}},
        {"ct", {"IDC", "IDD", "NAME", "IDX", "NAME_UP"}},
        {"cn", {"IDN", "IDC", "NAME", "IDX", "NAME_UP"}},
        {"st", {"IDS", "IDN", "NAME", "IDX", "IDA", "NAME_UP"}},
        {"tabbr", {"IDA", "FNAME"}},
        {"GosReg", {"IdUl", "RegNum", "IdReg", "DtReg", "IdVidReg"}},
        {"UL_FIL",
         {"IdUL", "IdVidFIL", "Num", "IdKorr", "DtStart", "DtEnd", "indeks", "IdRegion", "IdRaion", "IdGorod", "IdNasP",
          "IdStreet", "Dom", "Korp", "Kvart", "KodGorod", "Telefon", "Fax"}},
    };
    for (const auto& [table, columns] : read) {
        auto info = tableInfo(db, table);
        ASSERT_FALSE(info.empty()) << "no table " << table;
        for (const std::string& col : columns) {
            bool found = std::any_of(info.begin(), info.end(), [&](const ColumnInfo& c) { return lower(c.name) == lower(col); });
            EXPECT_TRUE(found) << table << " lacks " << col;
        }
    }
    // Ids of the reference tables are whole numbers: the program reads them as such.
    for (const auto& [table, col] : std::vector<std::pair<std::string, std::string>>{
             {"rg", "code1"}, {"SPRO1", "Reg"}, {"st", "IDA"}, {"SvRegOtpr", "NumOtpr"}, {"SP_OKVED", "GRUP"}})
        for (const auto& c : tableInfo(db, table)) {
            if (c.name == col) {
                EXPECT_EQ(c.type, "INTEGER") << table << "." << col;
            }
        }
}

TEST(DatabaseSchema, SchemaDeclaresNoCollation)
{
    Db db = Db::openBuilt();
    for (const std::string& sql : db.column("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"))
        EXPECT_EQ(lower(sql).find("collate"), std::string::npos) << sql;
}

// Each look-up of the program is served by an index: the plan of the
// statement must search the table by an index, never scan it.
TEST(DatabaseSchema, LookUpsUseIndexes)
{
    Db db = Db::openBuilt();
    const std::vector<std::pair<const char*, const char*>> lookUps = {
        {"ds", "SELECT IDD AS id, NAME AS name FROM ds WHERE IDR = 77 ORDER BY NAME"},
        {"ct", "SELECT IDC AS id, NAME AS name FROM ct WHERE IDD = 50000 ORDER BY IDD, NAME"},
        {"cn", "SELECT IDN AS id, NAME AS name FROM cn WHERE IDC = 5000000 ORDER BY IDC, NAME"},
        {"st", "SELECT st.IDS AS id, st.NAME || ' (' || tabbr.FNAME || ')' AS name FROM st, tabbr"
               " WHERE st.IDN = 77000000 AND tabbr.IDA = st.IDA ORDER BY st.IDN, st.NAME"},
        {"ct", "SELECT RG.NAME, RG.IDR, DS.NAME, DS.IDD, CT.NAME, CT.IDC FROM RG, DS, CT"
               " WHERE DS.IDD = CT.IDD AND RG.IDR = DS.IDR AND CT.NAME = 'Химки г' ORDER BY RG.NAME"},
        {"cn", "SELECT CN.NAME, CN.IDN FROM RG, DS, CT, CN WHERE CT.IDC = CN.IDC AND DS.IDD = CT.IDD"
               " AND RG.IDR = DS.IDR AND CN.NAME = 'Колтуши с'"},
        {"SP_OKVED", "SELECT id FROM SP_OKVED WHERE OKVED = '62.01'"},
        {"SPRO1", "SELECT IdSPRO, NAIMK, NAIM FROM SPRO1 WHERE Reg = 77 AND DtStart <= '2024-01-01'"
                  " AND DtEnd > '2024-01-01' ORDER BY NAIM"},
        {"SvRegDok", "SELECT SpDokReg1.NameK, SvRegDok.idVidDok FROM SvRegDok, SpDokReg1"
                     " WHERE SvRegDok.idVidReg = 100001 AND SpDokReg1.idVidDok = SvRegDok.idVidDok ORDER BY SvRegDok.Num"},
        {"SvRegOtpr", "SELECT SvRegOtpr.NumOtpr, SpVidOtpr.Name FROM SvRegOtpr, SpVidOtpr"
                      " WHERE SvRegOtpr.idVidReg = 100001 AND SpVidOtpr.idvidOtpr = SvRegOtpr.idvidotpr"},
        {"soun1", "SELECT count(*) FROM soun1 WHERE kod = '7707'"},
        {"GosReg", "SELECT IdUl FROM GosReg WHERE RegNum = '1027700132195'"},
    };
    for (const auto& [table, sql] : lookUps) {
        std::string plan;
        for (const auto& r : db.rows(std::string("EXPLAIN QUERY PLAN ") + sql))
            plan += *r.back() + " / ";
        // "SCAN t" (also "SCAN t USING INDEX") is a full pass; only an index
        // search ("SEARCH t USING ...") is accepted for the looked-up table.
        EXPECT_FALSE(std::regex_search(plan, std::regex("SCAN " + std::string(table) + "\\b", std::regex::icase)))
            << sql << "\n  plan: " << plan;
        EXPECT_TRUE(std::regex_search(plan, std::regex("SEARCH " + std::string(table) + "\\b", std::regex::icase)))
            << sql << "\n  plan: " << plan;
    }
}

// The reference tables searched by name carry the name folded as the program
// folds the searched text, and an equality search on it reads its index.
TEST(DatabaseSchema, FoldedNamesAreFilledAndSearchedByTheirIndex)
{
    Db db = Db::openBuilt();
    ASSERT_EQ(tolva::ru::registerSqlFunctions(db.get()), SQLITE_OK);
    const std::vector<std::pair<std::string, std::string>> folded = {
        {"rg", "NAME"}, {"ds", "NAME"}, {"ct", "NAME"}, {"cn", "NAME"}, {"st", "NAME"},
        {"OKSM", "Name"}, {"SPRO1", "NAIM"}, {"SP_OKVED", "Name"},
    };
    for (const auto& [table, column] : folded) {
        SCOPED_TRACE(table);
        const std::string up = column + "_UP";
        EXPECT_GT(db.count("SELECT count(*) FROM " + table + " WHERE " + column + " <> ''"), 0);
        EXPECT_EQ(db.count("SELECT count(*) FROM " + table + " WHERE " + up + " IS NOT UPPER_RU(" + column + ")"), 0);
        // The folding is the program's own: Cyrillic letters are capitals too.
        EXPECT_EQ(db.count("SELECT count(*) FROM " + table + " WHERE " + up + " GLOB '*[а-яё]*'"), 0);

        // The document tables stay as designed; the folded column comes last.
        auto info = tableInfo(db, table);
        ASSERT_FALSE(info.empty());
        EXPECT_EQ(lower(info.back().name), lower(up));

        std::string plan;
        for (const auto& r : db.rows("EXPLAIN QUERY PLAN SELECT * FROM " + table + " WHERE " + up + " = UPPER_RU('москва')"))
            plan += *r.back() + " / ";
        EXPECT_TRUE(std::regex_search(plan, std::regex("SEARCH " + table + " USING INDEX \\w+ \\(" + up + "=\\?\\)",
                                                       std::regex::icase)))
            << plan;
    }
    EXPECT_EQ(db.column("SELECT IDC FROM ct WHERE NAME_UP = UPPER_RU('майкоп Г')"), std::vector<std::string>{"100000"});
}
