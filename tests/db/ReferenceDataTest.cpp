// The reference data of the built ULMbase.db: what the forms, sheets,
// look-ups, checks and print runs need of it.
#include "DbTestSupport.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

using tolva::dbtest::Db;
using tolva::dbtest::join;

namespace {

// The kinds that the program opens in an input form.
const std::vector<int> kFormKinds = {100001, 100002, 100003, 100004, 100005, 100006, 100007, 100008, 100009, 100054,
                                     100010, 100013, 100018, 100019, 100026, 200010, 200018, 200019, 200026, 210010,
                                     210018, 210019, 210026, 100011, 100012, 100021, 100027, 100062, 100063, 100064,
                                     100065, 101010, 101019, 101026, 102010, 102019, 200062, 201063, 701001, 200001,
                                     210001, 200007, 210007, 701101};

// Kinds that are printed or listed in register records but have no input form.
const std::vector<int> kOtherKinds = {100022, 100023, 100024, 100025, 100028};

// Kinds without an input form that the catalogue still offers (and refuses to open).
const std::vector<int> kOfferedWithoutForm = {100028};

std::set<std::string> applicantKinds(const Db& db, int kind)
{
    auto v = db.column("SELECT idvidotpr FROM SvRegOtpr WHERE idVidReg = " + std::to_string(kind));
    return {v.begin(), v.end()};
}

}  // namespace

TEST(RegistrationKinds, EveryKindHasItsNamesAndTheCatalogueOffersTheKindsWithAForm)
{
    Db db = Db::openBuilt();
    std::vector<int> all = kFormKinds;
    all.insert(all.end(), kOtherKinds.begin(), kOtherKinds.end());
    for (int kind : all) {
        auto r = db.rows("SELECT NameReg, NameRegP, DoIt FROM SpVidReg WHERE IdVidReg = " + std::to_string(kind));
        ASSERT_EQ(r.size(), 1u) << "no SpVidReg row for " << kind;
        EXPECT_TRUE(r[0][0] && r[0][0]->size() > 10) << kind;
        EXPECT_TRUE(r[0][1] && r[0][1]->size() > 10) << kind;
        bool offered = std::find(kFormKinds.begin(), kFormKinds.end(), kind) != kFormKinds.end()
                       || std::find(kOfferedWithoutForm.begin(), kOfferedWithoutForm.end(), kind)
                              != kOfferedWithoutForm.end();
        EXPECT_EQ(r[0][2].value_or("<null>"), offered ? "1" : "0") << kind;
    }
    // The catalogue's list: names distinct, so the kind list can be told apart.
    EXPECT_EQ(db.count("SELECT count(*) FROM SpVidReg WHERE DoIt = 1"),
              db.count("SELECT count(DISTINCT NameReg) FROM SpVidReg WHERE DoIt = 1"));
    EXPECT_EQ(db.count("SELECT count(*) FROM SpVidReg WHERE DoIt = 1"),
              static_cast<long long>(kFormKinds.size() + kOfferedWithoutForm.size()));
}

TEST(RegistrationKinds, EveryFormKindHasApplicantKindsAndDocuments)
{
    Db db = Db::openBuilt();
    for (int kind : kFormKinds) {
        const std::string k = std::to_string(kind);
        // The statements the applicant sheet and the documents sheet run.
        EXPECT_GE(db.count("SELECT count(*) FROM SvRegOtpr, SpVidOtpr WHERE SvRegOtpr.idVidReg = " + k
                           + " AND SpVidOtpr.idvidOtpr = SvRegOtpr.idvidotpr AND trim(SpVidOtpr.Name) <> ''"),
                  1)
            << "no applicant kinds for " << kind;
        EXPECT_GE(db.count("SELECT count(*) FROM SvRegDok, SpDokReg1 WHERE SvRegDok.idVidReg = " + k
                           + " AND SpDokReg1.idVidDok = SvRegDok.idVidDok AND trim(SpDokReg1.NameK) <> ''"),
                  2)
            << "no documents for " << kind;
    }
    // No relation row points at a missing kind, applicant kind or document kind.
    EXPECT_EQ(db.count("SELECT count(*) FROM SvRegOtpr WHERE idvidotpr NOT IN (SELECT idvidOtpr FROM SpVidOtpr)"
                       " OR idVidReg NOT IN (SELECT IdVidReg FROM SpVidReg)"),
              0);
    EXPECT_EQ(db.count("SELECT count(*) FROM SvRegDok WHERE idVidDok NOT IN (SELECT idVidDok FROM SpDokReg1)"
                       " OR idVidReg NOT IN (SELECT IdVidReg FROM SpVidReg)"),
              0);
}

// Only the first applicant row of a kind gives the sheet its NumOtpr and Org,
// and the query has no order: all rows of a kind must agree.
TEST(RegistrationKinds, ApplicantRowsOfAKindAgreeOnLimitAndOrganisationFlag)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(db.count("SELECT count(*) FROM (SELECT idVidReg FROM SvRegOtpr GROUP BY idVidReg"
                       " HAVING count(DISTINCT coalesce(NumOtpr, -1)) > 1 OR count(DISTINCT coalesce(Org, 0)) > 1)"),
              0);
    // Single-applicant forms keep a limit of one; the association forms let the declared number rule.
    for (int kind : {100001, 100007, 100010, 100011, 101010, 701001})
        EXPECT_EQ(db.count("SELECT max(NumOtpr) FROM SvRegOtpr WHERE idVidReg = " + std::to_string(kind)), 1) << kind;
    for (int kind : {200001, 200007, 210001, 210007})
        EXPECT_EQ(db.count("SELECT max(NumOtpr) FROM SvRegOtpr WHERE idVidReg = " + std::to_string(kind)), 0) << kind;
    // A founder that is a legal entity applies through its head: the body's name is asked for.
    EXPECT_EQ(db.count("SELECT max(Org) FROM SvRegOtpr WHERE idVidReg = 100001"), 1);
}

// The title sheets mark the applicant's kind among fixed option boxes: every
// applicant kind offered for a printed kind must have its box.
TEST(RegistrationKinds, ApplicantKindsOfPrintedKindsAreAmongTheTitleSheetOptions)
{
    Db db = Db::openBuilt();
    const std::vector<std::pair<std::vector<int>, std::set<std::string>>> options = {
        {{100001}, {"3", "4", "22"}},
        {{100002, 100003, 100004, 100005}, {"2", "22"}},
        {{100007, 100009, 100008, 100026, 100054, 100027, 100028}, {"2", "5", "22"}},
        {{100013}, {"9", "10"}},
    };
    for (const auto& [kinds, allowed] : options)
        for (int kind : kinds) {
            auto got = applicantKinds(db, kind);
            EXPECT_FALSE(got.empty()) << kind;
            for (const std::string& a : got)
                EXPECT_TRUE(allowed.count(a)) << "applicant kind " << a << " of " << kind << " has no box on its title sheet";
        }
}

TEST(RegistrationKinds, DocumentListsAreNumberedAndHoldTheDocumentsThePrintRunReads)
{
    Db db = Db::openBuilt();
    // Num orders the list: 1, 2, ... without gaps or repeats within a kind.
    EXPECT_EQ(db.count("SELECT count(*) FROM (SELECT idVidReg FROM SvRegDok GROUP BY idVidReg"
                       " HAVING min(Num) <> 1 OR max(Num) <> count(*) OR count(DISTINCT Num) <> count(*))"),
              0);
    // The decision on liquidation and the interim liquidation balance are read by the print run.
    EXPECT_EQ(db.count("SELECT count(*) FROM SpDokReg1 WHERE idVidDok IN (100147, 100148)"), 2);
    EXPECT_EQ(db.count("SELECT count(*) FROM SvRegDok WHERE idVidReg = 100010 AND idVidDok = 100147"), 1);
    EXPECT_EQ(db.count("SELECT count(*) FROM SvRegDok WHERE idVidReg = 100013 AND idVidDok = 100148"), 1);
    // The court kinds offer a court document, whose kind shows the case number.
    for (int kind : {101010, 101019, 101026, 102010, 200062, 201063, 701001})
        EXPECT_GE(db.count("SELECT count(*) FROM SvRegDok WHERE idVidDok > 200000 AND idVidReg = " + std::to_string(kind)), 1)
            << kind;
    // The application itself heads the list of the creation and change kinds.
    for (int kind : {100001, 100002, 100006, 100007, 100008, 100009, 200001})
        EXPECT_NE(db.column("SELECT NameK FROM SvRegDok JOIN SpDokReg1 USING (idVidDok) WHERE Num = 1 AND idVidReg = "
                            + std::to_string(kind))
                      .at(0)
                      .find("(форма "),
                  std::string::npos)
            << kind;
}

TEST(IdentityDocuments, EveryKindHasAMaskAndThePassportHasItsOwn)
{
    Db db = Db::openBuilt();
    EXPECT_GE(db.count("SELECT count(*) FROM SpDUL"), 20);
    EXPECT_EQ(db.count("SELECT count(*) FROM SpDUL WHERE Mask IS NULL OR trim(Mask) = '' OR trim(Name) = ''"), 0);
    auto passport = db.rows("SELECT Name, Mask FROM SpDUL WHERE id = 21");
    ASSERT_EQ(passport.size(), 1u);
    EXPECT_EQ(*passport[0][0], "Паспорт гражданина Российской Федерации");
    EXPECT_EQ(*passport[0][1], "99 99 999999");
    // A Roman-series mask is "R", the dash, then the rest of the series and the number.
    for (const std::string& m : db.column("SELECT Mask FROM SpDUL WHERE Mask LIKE 'R%'"))
        EXPECT_EQ(m.substr(0, 2), "R-") << m;
    EXPECT_EQ(db.column("SELECT Mask FROM SpDUL WHERE id = 1").at(0), "R-ББ 999999");
    // Masks are stored trimmed: the check reads them trimmed, and length counts.
    EXPECT_EQ(db.count("SELECT count(*) FROM SpDUL WHERE Mask <> trim(Mask)"), 0);
}

TEST(SmallClassifiers, CountriesLanguagesLegalFormsAndPosts)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(db.column("SELECT Name FROM OKSM WHERE Id = 643").at(0), "Россия");
    EXPECT_GE(db.count("SELECT count(*) FROM OKSM"), 249);
    EXPECT_EQ(db.count("SELECT count(*) FROM OKSM WHERE Id IN (895, 896, 804, 112, 398, 156, 276, 840)"), 8);
    // Names are Russian: no Latin letters (the iso-codes translation left none untranslated).
    const std::regex latin("[A-Za-z]");
    for (const std::string& n : db.column("SELECT Name FROM OKSM"))
        EXPECT_FALSE(std::regex_search(n, latin)) << n;

    EXPECT_EQ(db.column("SELECT Name FROM SpLang WHERE IdVidLang = 100136").at(0), "Русский");
    EXPECT_GE(db.count("SELECT count(*) FROM SpLang WHERE IdVidLang <> 100136"), 50);
    EXPECT_EQ(db.count("SELECT count(*) FROM SpLang"), db.count("SELECT count(DISTINCT Name) FROM SpLang"));
    EXPECT_EQ(db.count("SELECT count(*) FROM SpLang WHERE Name IN ('Татарский', 'Башкирский', 'Английский', 'Немецкий')"), 4);

    // The legal-form list skips the code 0 row; the forms a clerk needs most are there.
    EXPECT_EQ(db.count("SELECT count(*) FROM SpOPF WHERE IdOPF = 0"), 1);
    EXPECT_EQ(db.column("SELECT Name FROM SpOPF WHERE IdOPF = 12300").at(0), "Общества с ограниченной ответственностью");
    EXPECT_EQ(db.count("SELECT count(*) FROM SpOPF WHERE IdOPF IN (12247, 12267, 65242, 65243, 71500, 20200, 15300)"), 7);
    EXPECT_EQ(db.count("SELECT count(*) FROM SpOPF WHERE IdOPF <> 0 AND trim(Name) = ''"), 0);

    EXPECT_GE(db.count("SELECT count(*) FROM SpVidDolg"), 10);
    EXPECT_EQ(db.count("SELECT count(*) FROM SpVidDolg WHERE Name IN ('Генеральный директор', 'Ликвидатор',"
                       " 'Председатель ликвидационной комиссии', 'Конкурсный управляющий')"),
              4);
}

TEST(TaxInspectorates, EveryRegionHasItsCodesAndRealCodesAreKnown)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(db.count("SELECT count(*) FROM soun1 WHERE length(kod) <> 4 OR kod GLOB '*[^0-9]*'"), 0);
    EXPECT_GE(db.count("SELECT count(*) FROM soun1"), 3000);
    // Every region of the address classifier issues INNs under its own code.
    EXPECT_EQ(join(db.column("SELECT code1 FROM rg WHERE IDR <> 0 AND NOT EXISTS"
                             " (SELECT 1 FROM soun1 WHERE substr(kod, 1, 2) = printf('%02d', rg.code1))")),
              "");
    // Current and former inspectorates, and regions merged since (80, 81, 82, 84, 85, 88).
    const std::vector<std::string> known = {"7701", "7707", "7710", "7730", "7743", "7746", "7751", "7801", "7802", "7810",
                                            "7838", "7842", "7847", "5001", "5003", "5029", "5047", "4703", "4705", "1655",
                                            "0274", "6658", "5406", "2310", "6164", "5190", "5751", "9102", "9201", "8001",
                                            "8101", "8201", "8401", "8501", "8801", "9909", "0105", "1435", "8602", "7453"};
    for (const std::string& k : known)
        EXPECT_EQ(db.count("SELECT count(*) FROM soun1 WHERE kod = '" + k + "'"), 1) << k;
    for (const char* k : {"0000", "7700", "7800", "0100"})
        EXPECT_EQ(db.count("SELECT count(*) FROM soun1 WHERE kod = '" + std::string(k) + "'"), 0) << k;
    // A registering authority's code is an inspectorate code.
    EXPECT_EQ(db.count("SELECT count(*) FROM SPRO1 WHERE KOD <> '' AND KOD NOT IN (SELECT kod FROM soun1)"), 0);
}

TEST(RegisteringAuthorities, EveryRegionCoveredInDetailHasAuthoritiesInForce)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(db.count("SELECT count(*) FROM SPRO1 WHERE Reg NOT IN (SELECT code1 FROM rg WHERE IDR <> 0)"), 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM SPRO1 WHERE DtStart IS NULL OR DtEnd IS NULL OR DtStart >= DtEnd"
                       " OR trim(NAIM) = ''"),
              0);
    auto inForce = [&](int reg, const char* date) {
        return db.count("SELECT count(*) FROM SPRO1 WHERE Reg = " + std::to_string(reg) + " AND DtStart <= '" + date
                        + "' AND DtEnd > '" + date + "'");
    };
    for (int reg : {77, 78, 50, 47})
        EXPECT_GE(inForce(reg, "2024-06-03"), 1) << reg;
    // Moscow and Saint Petersburg also list the authorities before 1 July 2002.
    for (int reg : {77, 78})
        EXPECT_GE(inForce(reg, "1999-03-15"), 1) << reg;
    EXPECT_EQ(db.column("SELECT KOD FROM SPRO1 WHERE Reg = 77 AND DtEnd > '2024-01-01'").at(0), "7746");
}

TEST(ActivityClassifier, SectionsClassesAndTheHierarchyOfCodes)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(join(db.column("SELECT OKVED FROM SP_OKVED WHERE GRUP = 1 ORDER BY OKVED"), ""), "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(db.count("SELECT count(*) FROM SP_OKVED WHERE GRUP = 2"), 88);
    EXPECT_EQ(db.count("SELECT count(*) FROM SP_OKVED WHERE trim(Name) = '' OR OKVED IS NULL OR KOD IS NULL"), 0);

    // The level follows from the code's shape.
    const std::vector<std::pair<int, std::string>> shapes = {
        {1, "[A-U]"}, {2, "[0-9]{2}"}, {3, "[0-9]{2}\\.[0-9]"}, {4, "[0-9]{2}\\.[0-9]{2}"},
        {5, "[0-9]{2}\\.[0-9]{2}\\.[0-9]"}, {6, "[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}"}};
    std::vector<std::regex> shapeOf;  // compiled once, by level
    for (const auto& [level, shape] : shapes) shapeOf.emplace_back(shape);
    for (const auto& r : db.rows("SELECT OKVED, GRUP, KOD FROM SP_OKVED")) {
        int grup = std::stoi(*r[1]);
        ASSERT_TRUE(grup >= 1 && grup <= 6) << *r[0];
        EXPECT_TRUE(std::regex_match(*r[0], shapeOf[grup - 1])) << *r[0] << " at level " << grup;
    }
    // Every entry below a section has its parent one level up, whose KOD begins its own.
    EXPECT_EQ(join(db.column("SELECT c.OKVED FROM SP_OKVED c WHERE c.GRUP > 1 AND NOT EXISTS (SELECT 1 FROM SP_OKVED p"
                             " WHERE p.GRUP = c.GRUP - 1 AND substr(c.KOD, 1, length(p.KOD)) = p.KOD)")),
              "");
    // Full detail down to kinds for several classes.
    EXPECT_GE(db.count("SELECT count(DISTINCT substr(OKVED, 1, 2)) FROM SP_OKVED WHERE GRUP >= 5"), 4);
    EXPECT_EQ(db.column("SELECT Name FROM SP_OKVED WHERE OKVED = '62.01'").at(0), "Разработка компьютерного программного обеспечения");
    EXPECT_EQ(db.column("SELECT KOD FROM SP_OKVED WHERE OKVED = '68.31.11'").at(0), "L683111");
}

TEST(AddressClassifier, EveryLevelHasItsEmptyRowAndEveryLinkResolves)
{
    Db db = Db::openBuilt();
    for (const auto& [table, id] : std::vector<std::pair<std::string, std::string>>{
             {"rg", "IDR"}, {"ds", "IDD"}, {"ct", "IDC"}, {"cn", "IDN"}, {"st", "IDS"}})
        EXPECT_EQ(db.count("SELECT count(*) FROM " + table + " WHERE " + id + " = 0"), 1) << table;
    // The names of an address without any level: one row of empty names.
    auto none = db.rows("SELECT rg.IDR, rg.NAME, ds.NAME, ct.NAME, cn.NAME, st.NAME FROM rg, ds, ct, cn, st"
                        " WHERE (rg.IDR=0 And ds.IDD=0 And ct.IDC=0 And cn.IDN=0 And st.IDS=0)");
    ASSERT_EQ(none.size(), 1u);

    const std::vector<std::array<const char*, 3>> links = {
        {"ds", "IDR", "SELECT IDR FROM rg"}, {"ct", "IDD", "SELECT IDD FROM ds"},
        {"cn", "IDC", "SELECT IDC FROM ct"}, {"st", "IDN", "SELECT IDN FROM cn"}};
    for (const auto& [table, parent, ids] : links)
        EXPECT_EQ(db.count(std::string("SELECT count(*) FROM ") + table + " WHERE " + parent + " NOT IN (" + ids + ")"), 0)
            << table;
    EXPECT_EQ(db.count("SELECT count(*) FROM st WHERE IDS <> 0 AND (IDA IS NULL OR IDA NOT IN (SELECT IDA FROM tabbr))"), 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM tabbr WHERE trim(FNAME) = ''"), 0);
    // Postal indexes are six digits wherever one is given.
    for (const char* t : {"rg", "ds", "ct", "cn", "st"})
        EXPECT_EQ(db.count(std::string("SELECT count(*) FROM ") + t + " WHERE IDX IS NOT NULL AND IDX <> ''"
                           " AND (length(IDX) <> 6 OR IDX GLOB '*[^0-9]*')"),
                  0)
            << t;
    // Ids are read as 32-bit integers.
    for (const auto& [t, id] : std::vector<std::pair<std::string, std::string>>{
             {"rg", "IDR"}, {"ds", "IDD"}, {"ct", "IDC"}, {"cn", "IDN"}, {"st", "IDS"}})
        EXPECT_LE(db.count("SELECT max(" + id + ") FROM " + t), 2147483647LL) << t;
}

TEST(AddressClassifier, EveryFederalSubjectIsListedWithItsCode)
{
    Db db = Db::openBuilt();
    EXPECT_GE(db.count("SELECT count(*) FROM rg WHERE IDR <> 0"), 89);
    EXPECT_EQ(db.count("SELECT count(*) FROM rg WHERE IDR <> 0"), db.count("SELECT count(DISTINCT code1) FROM rg WHERE IDR <> 0"));
    EXPECT_EQ(db.count("SELECT count(*) FROM rg WHERE IDR <> 0 AND (code1 < 1 OR code1 > 99 OR trim(NAME) = '')"), 0);
    const std::map<int, std::string> some = {{77, "Москва г"}, {78, "Санкт-Петербург г"}, {50, "Московская обл"},
                                             {47, "Ленинградская обл"}, {16, "Татарстан Респ"}, {92, "Севастополь г"},
                                             {91, "Крым Респ"}, {86, "Ханты-Мансийский Автономный округ - Югра АО"}};
    for (const auto& [code, name] : some)
        EXPECT_EQ(db.column("SELECT NAME FROM rg WHERE code1 = " + std::to_string(code)).at(0), name);
}

TEST(AddressClassifier, DetailedRegionsCanBeWalkedDownToStreets)
{
    Db db = Db::openBuilt();
    for (int reg : {77, 78, 50, 47}) {
        const std::string r = std::to_string(reg);
        SCOPED_TRACE(reg);
        // Every district offers a city and every city a settlement (the picker requires all four levels).
        EXPECT_EQ(db.count("SELECT count(*) FROM ds WHERE IDR = " + r + " AND IDD NOT IN (SELECT IDD FROM ct)"), 0);
        EXPECT_EQ(db.count("SELECT count(*) FROM ct JOIN ds USING (IDD) WHERE ds.IDR = " + r
                           + " AND ct.IDC NOT IN (SELECT IDC FROM cn)"),
                  0);
        EXPECT_GE(db.count("SELECT count(*) FROM st JOIN cn USING (IDN) JOIN ct USING (IDC) JOIN ds USING (IDD)"
                           " WHERE ds.IDR = " + r),
                  15);
        // Each address of the region ends with a postal index at some level.
        EXPECT_EQ(db.count("SELECT count(*) FROM st JOIN cn USING (IDN) JOIN ct USING (IDC) JOIN ds USING (IDD)"
                           " WHERE ds.IDR = " + r + " AND coalesce(st.IDX, cn.IDX, ct.IDX, ds.IDX, '') = ''"),
                  0);
    }
    EXPECT_GE(db.count("SELECT count(*) FROM ds WHERE IDR IN (50, 47) AND NAME <> ''"), 10);
    // The street list of the picker: name and type, ordered by name.
    auto streets = db.column("SELECT st.NAME || ' (' || tabbr.FNAME || ')' FROM st, tabbr, cn, ct, ds WHERE ds.IDR = 77"
                             " AND ct.IDD = ds.IDD AND cn.IDC = ct.IDC AND st.IDN = cn.IDN AND tabbr.IDA = st.IDA"
                             " AND st.NAME = 'Тверская'");
    ASSERT_EQ(streets.size(), 1u);
    EXPECT_EQ(streets[0], "Тверская (улица)");
    // The names of a full Moscow address through the program's join.
    auto names = db.rows("SELECT rg.NAME, ds.NAME, ct.NAME, cn.NAME, st.NAME, st.IDX FROM rg, ds, ct, cn, st"
                         " WHERE st.NAME = 'Тверская' AND cn.IDN = st.IDN AND ct.IDC = cn.IDC AND ds.IDD = ct.IDD"
                         " AND rg.IDR = ds.IDR");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(*names[0][0], "Москва г");
    EXPECT_EQ(*names[0][5], "125009");
    // The name search finds settlements of the regions.
    EXPECT_EQ(db.count("SELECT count(*) FROM cn WHERE NAME = 'Колтуши с'"), 1);
    EXPECT_EQ(db.count("SELECT count(*) FROM ct WHERE NAME LIKE '%Посад%'"), 1);
}

TEST(RegisterTables, ShipEmpty)
{
    Db db = Db::openBuilt();
    EXPECT_EQ(db.count("SELECT count(*) FROM GosReg"), 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM UL_FIL"), 0);
    for (const char* t : {"Katalog", "GSob", "VxodUL", "VxodFl", "VxodFil", "VxodGDok", "VxodOKVED", "VxodName", "VxodSved",
                          "VxodCapit", "VxodProch", "VxodPril", "VxodForm"})
        EXPECT_EQ(db.count(std::string("SELECT count(*) FROM ") + t), 0) << t;
}
