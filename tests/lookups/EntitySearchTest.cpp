// The search of an entered legal entity by its identifiers: which row it finds,
// what each caller's boxes get, and the refusals.
#include "lookups/EntitySearch.h"
#include "lookups/LookupFixture.h"

using namespace tolva;

namespace {

// Checks the searches that copy a stored legal entity into a caller's boxes, and GetIdUlByRegNum,
// which returns an id from GosReg as text. SearchUL and SearchULWithAdr are tried on the GSob
// headers inserted by the constructor, SearchUchrUL on founders in VxodUL. These three take OGRN,
// INN and KPP, then the boxes, a string of positions and a silence flag. Boxes are often filled
// beforehand, so that a value left alone can be told from one that was cleared or overwritten.
const QString kNoParameter = QStringLiteral("Корректно не задан ни один параметр для поиска!");
const QString kNotFound = QStringLiteral("Юридическое лицо не найдено!");
// A dash stands for the boxes between its neighbours: 9|-|14 means 9 to 14, which take the postal
// index and the five address codes. The highest position is 32, so a caller needs 33 boxes.
const QString kFounderBoxes = QStringLiteral("3|31|32|9|-|14|20|-|22|1|0|4|8|6|23|-|25");

class EntitySearchTest : public LookupTest {
protected:
    EntitySearchTest() {
        // Three headers of one entity and one of another; document 2 is the newest.
        header(1, "1027700000001", "7701000001", "770101001", "2020-03-01", {"Альфа ", "Бета", nullptr, nullptr},
               "2001-05-10", "Р-1");
        // The name is cut in odd places: joined as stored, the pieces give "Альфа Плюс", with the
        // one blank coming from the end of "фа ". Trimming each piece would lose it, and adding
        // separators would break the first word.
        header(2, "1027700000001", "7701000001", "770101001", "2021-06-01", {"Ал", "ь", "фа ", "Плюс"}, "2002-06-30",
               "Р-2");
        // Shares OGRN and INN with documents 1 and 2 but has its own KPP, so it is reachable by
        // KPP although document 2 is newer.
        header(3, "1027700000001", "7701000001", "770101002", "2019-01-01", {"Старая", nullptr, nullptr, nullptr},
               "2002-07-01", "Р-3");
        header(4, "1037800000002", "7801000002", "780101001", "2022-01-01", {"О'Нил", nullptr, nullptr, nullptr},
               nullptr, "Р-4");
    }
    // IdOpf is set to 12300 + id, so document 2 holds 12302 and a single box tells which header
    // was found. The address is the same literal in each row.
    void header(long id, const char* ogrn, const char* inn, const char* kpp, const char* dtZap,
                std::array<const char*, 4> name, const char* dtReg, const char* regNum) {
        // A null pointer becomes an invalid QVariant, which is bound as SQL NULL, while an empty
        // string would stay a text value.
        const auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        exec(QStringLiteral("INSERT INTO GSob (idReg, OsnRegNum, INN, KPP, DtZap, NameP, NameP1, NameP2, NameP3,"
                            " IdOpf, DtReg, RegNum, IdRegion, IdRaion, IdGorod, IdNasP, IdStreet, Dom, Korp, Kvart)"
                            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,77,7700,770000,0,5,'1','2','3')"),
             {qlonglong(id), v(ogrn), v(inn), v(kpp), v(dtZap), v(name[0]), v(name[1]), v(name[2]), v(name[3]),
              qlonglong(12300 + id), v(dtReg), v(regNum)});
    }
};

TEST_F(EntitySearchTest, SearchULFindsTheNewestHeaderByEachIdentifier) {
    struct Case {
        const char *ogrn, *inn, *kpp;
        bool found;
        const char* doc;  // the document whose header is copied (its IdOpf 1230N)
    } cases[] = {
        {"1027700000001", "", "", true, "12302"},
        {"  1027700000001 ", "", "", true, "12302"},  // blanks around do not matter
        {"", "7701000001", "", true, "12302"},
        {"", "", "770101002", true, "12303"},          // KPP alone, whatever the OGRN
        {"1027700000001", "77010", "", false, ""},     // an incomplete INN still applies
        {"1027700000001", "", "770101002", true, "12303"},
        {"", "", "780101001", true, "12304"},
        {"1037800000009", "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ogrn + std::string("/") + c.inn + "/" + c.kpp);
        CallerBoxes boxes(12);
        // Box 3 is the fifth position, which receives IdOpf; its old text must survive a search
        // that finds nothing.
        boxes.Txt(3).setText(QStringLiteral("прежний"));
        ui.messages.clear();
        // Identifiers given together narrow one search: the OGRN alone leads to document 2, the
        // same OGRN with KPP 770101002 to document 3.
        const bool found = SearchUL(QString::fromUtf8(c.ogrn), QString::fromUtf8(c.inn), QString::fromUtf8(c.kpp),
                                    boxes.Txt, QStringLiteral("5|9|10|4|3|6|8"), 0);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(boxes.Txt(3).Text(), c.found ? QString::fromUtf8(c.doc) : QStringLiteral("прежний"));
        EXPECT_EQ(ui.shown(kNotFound), !c.found);
    }
}

TEST_F(EntitySearchTest, SearchULWritesTheSixBoxesAndSkipsTheStars) {
    CallerBoxes boxes(12);
    boxes.Txt(8).setText(QStringLiteral("seventh"));
    ASSERT_TRUE(SearchUL(QStringLiteral("1027700000001"), {}, {}, boxes.Txt, QStringLiteral("5|9|10|4|3|6|8"), 0));
    EXPECT_EQ(boxes.Txt(5).Text(), QStringLiteral("1027700000001"));
    EXPECT_EQ(boxes.Txt(9).Text(), QStringLiteral("7701000001"));
    EXPECT_EQ(boxes.Txt(10).Text(), QStringLiteral("770101001"));
    // The name's pieces are joined as stored and trimmed as a whole.
    EXPECT_EQ(boxes.Txt(4).Text(), QStringLiteral("Альфа Плюс"));
    EXPECT_EQ(boxes.Txt(3).Text(), QStringLiteral("12302"));
    EXPECT_EQ(boxes.Txt(6).Text(), QStringLiteral("30.06.2002"));
    EXPECT_EQ(boxes.Txt(8).Text(), QStringLiteral("seventh"));  // a seventh element is not used

    CallerBoxes only(12);
    ASSERT_TRUE(SearchUL({}, QStringLiteral("7801000002"), {}, only.Txt, QStringLiteral("*|*|*|1|*|*|*"), 0));
    EXPECT_EQ(only.texts(0, 3), (QStringList{"", "О'Нил", "", ""}));
}

TEST_F(EntitySearchTest, RefusalsAndSilence) {
    CallerBoxes boxes(12);
    // No complete identifier: the message whatever the silence, and no search.
    EXPECT_FALSE(SearchUL(QStringLiteral("102770000000"), {}, {}, boxes.Txt, QStringLiteral("0|1|2|3|4|5"), 1));
    // Twelve digits are one short of a complete OGRN. Comparing the whole list also excludes
    // kNotFound, which would mean that a search was made after all.
    EXPECT_EQ(ui.texts(), std::vector<QString>{kNoParameter});
    ui.messages.clear();
    // Silent and nothing found: no message.
    EXPECT_FALSE(SearchUL(QStringLiteral("1000000000000"), {}, {}, boxes.Txt, QStringLiteral("0|1|2|3|4|5"), 1));
    EXPECT_TRUE(ui.messages.empty());
    // An apostrophe is a character of the value.
    EXPECT_FALSE(SearchUL(QStringLiteral("1' OR '1'='1"), QStringLiteral("7701000001' --"), {}, boxes.Txt,
                          QStringLiteral("0|1|2|3|4|5"), 0));
    // Were the apostrophe to end the value inside the query, the rest would change the condition
    // and a stored header could match. kNotFound shows that the values were accepted and searched
    // for.
    EXPECT_TRUE(ui.shown(kNotFound));
    EXPECT_EQ(boxes.texts(0, 5), QStringList(6, QString()));
    // SearchUL finds a header by this same OGRN; SearchULCommonBase returns false for it and
    // writes nothing.
    EXPECT_FALSE(SearchULCommonBase(QStringLiteral("1027700000001"), boxes.Txt, QStringLiteral("0|1|2"), 0));
    EXPECT_EQ(boxes.texts(0, 5), QStringList(6, QString()));
}

TEST_F(EntitySearchTest, SearchULWithAdrCopiesTheAddressAndTheOldRegistrationNumber) {
    struct Case {
        const char* kpp;
        // The number is copied only for a registration before 1 July 2002. Documents 2 and 3 lie
        // one day apart on the two sides of that limit.
        const char* regNum;  // what the RegNum box holds afterwards
    } cases[] = {
        {"770101001", "Р-2"},      // registered 30 June 2002
        {"770101002", "прежний"},  // registered 1 July 2002
        {"780101001", "прежний"},  // no registration date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kpp);
        CallerBoxes boxes(33);
        boxes.Txt(9).setText(QStringLiteral("101000"));
        boxes.Txt(6).setText(QStringLiteral("прежний"));
        boxes.Txt(24).setText(QStringLiteral("телефон"));
        // KPP 770101001 belongs to documents 1 and 2; the newer one wins, hence "Р-2" and not
        // "Р-1".
        ASSERT_TRUE(SearchULWithAdr({}, {}, QString::fromUtf8(c.kpp), boxes.Txt, kFounderBoxes, 0));
        EXPECT_EQ(boxes.Txt(9).Text(), QString());  // a header has no postal index
        EXPECT_EQ(boxes.texts(10, 14), (QStringList{"77", "7700", "770000", "0", "5"}));
        EXPECT_EQ(boxes.texts(20, 22), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(boxes.Txt(6).Text(), QString::fromUtf8(c.regNum));
        EXPECT_EQ(boxes.Txt(24).Text(), QStringLiteral("телефон"));
        EXPECT_EQ(boxes.Txt(10).BackColor(), vb::kSysWindow);  // the greying is undone
    }
}

TEST_F(EntitySearchTest, SearchUchrULReadsRussianFoundersOnly) {
    // Both rows carry the same identifiers and the foreign one, with VidUchr 2, is newer, so
    // choosing by DtZap alone would return the wrong founder.
    exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num, OsnRegNum, INN, KPP, Name, NameP1, Indeks, idRegion,"
                        " RegNum, KodGorod, Telefon, Fax, VidUchr, DtZap, DtReg) VALUES"
                        " (1, 100044, 1, '1057700000005', '7705000005', '770501001', 'Гамма', ' Плюс', NULL, 77,"
                        " 'Р-5', '495', '1234567', '7654321', 1, '2020-01-01', '2005-01-01'),"
                        " (2, 100044, 1, '1057700000005', '7705000005', '770501001', 'Иностранная', '', '123',"
                        " 840, '', '', '', '', 2, '2024-01-01', NULL)"));
    CallerBoxes boxes(33);
    boxes.Txt(9).setText(QStringLiteral("101000"));
    ASSERT_TRUE(SearchUchrUL(QStringLiteral("1057700000005"), {}, {}, boxes.Txt, kFounderBoxes, 0));
    EXPECT_EQ(boxes.Txt(1).Text(), QStringLiteral("Гамма Плюс"));
    EXPECT_EQ(boxes.Txt(9).Text(), QString());  // the found row has no index
    EXPECT_EQ(boxes.Txt(10).Text(), QStringLiteral("77"));
    EXPECT_EQ(boxes.texts(23, 25), (QStringList{"495", "1234567", "7654321"}));
    // The number is copied although the registration dates from 2005: the limit of July 2002 seen
    // in SearchULWithAdr does not hold for founders.
    EXPECT_EQ(boxes.Txt(6).Text(), QStringLiteral("Р-5"));
    EXPECT_EQ(boxes.Txt(4).Text(), QStringLiteral("01.01.2005"));
}

TEST_F(EntitySearchTest, GetIdUlByRegNum) {
    exec(QStringLiteral("INSERT INTO GosReg (IdReg, IdUl, RegNum) VALUES (1, 4242, '1027700000001'),"
                        " (2, NULL, '1027700000002')"));
    // The three outcomes stay distinct: the id as text, "0" for a row whose IdUl is NULL, and an
    // empty string when no row matches.
    EXPECT_EQ(GetIdUlByRegNum(QStringLiteral("1027700000001")), QStringLiteral("4242"));
    EXPECT_EQ(GetIdUlByRegNum(QStringLiteral("1027700000002")), QStringLiteral("0"));
    EXPECT_EQ(GetIdUlByRegNum(QStringLiteral("1027700000003")), QString());
    EXPECT_EQ(GetIdUlByRegNum(QStringLiteral("' OR 1=1 --")), QString());
}

}  // namespace
