/*
 * Checks the parsing of position lists and the cutting of texts by characters and by UTF-16 units.
 * The list tests hand a "|"-separated text to ParsePosList and compare the resulting indices in
 * order, duplicates included, along with the error state for an entry out of range. The text test
 * builds one string with two surrogate pairs and cuts it at many places. The helpers at the top
 * only build expected vectors.
 */
#include <gtest/gtest.h>

#include "platform/VbString.h"

using namespace tolva;

namespace {

struct Case {
    const char* list;
    std::vector<int> expected;
};

// Both ends are included, and from greater than to gives an empty vector.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace

// "a|-|b" runs from a to b, and a negative entry cancels one equal positive entry, the first in
// the list: "4|5|4|-4" leaves 5, 4. It works from in front as well ("-4|4|4" leaves one 4) and
// does nothing without a match ("2|-5").
TEST(ParsePosList, ExpandsRangesAndCancelsEntries) {
    const std::vector<Case> cases = {
        {"", {}},
        {"0|1|2", {0, 1, 2}},
        {"0|-|17|21|-|31", concat({range(0, 17), range(21, 31)})},
        {"3|-|4", {3, 4}},
        {"3|-|3", {3, 3}},
        {"0|0", {0, 0}},
        {"4|4|-4", {4}},
        {"4|5|4|-4", {5, 4}},
        {"-4|4|4", {4}},
        {"4|-4|7", {7}},
        {"4|-4", {}},
        {"-3", {}},
        {"2|-5", {2}},
        {"5|-|29|-6|-26|-27", concat({{5}, range(7, 25), {28, 29}})},
        {"0|1|1|1|1|2|-|7", {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7}},
        {"5|-|9|-6", {5, 7, 8, 9}},
        {"0|1|1|1|1|-|7|-4", {0, 1, 1, 1, 1, 2, 3, 5, 6, 7}},
        {"1|3|4|4|4|4|-|10|-7", {1, 3, 4, 4, 4, 4, 5, 6, 8, 9, 10}},
        {"0|-|4", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const QVector<int> got = ParsePosList(QString::fromUtf8(c.list)).indices;
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.expected) << "list: " << c.list;
    }
    // The count is 3 singles, 6 from 9 to 14, 3 from 20 to 22, 5 singles and 3 from 23 to 25: 20
    // in all.
    EXPECT_EQ(ParsePosList(QStringLiteral("3|31|32|9|-|14|20|-|22|1|0|4|8|6|23|-|25")).size(), 20);
}

// One entry out of range empties the whole result, the valid 1 before it too, and badEntry keeps
// the offending text. 32767 is the largest value that still passes.
TEST(ParsePosList, EntryOutside16BitsGivesTexts) {
    const PositionList bad = ParsePosList(QStringLiteral("1|40000"));
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.isEmpty());
    EXPECT_EQ(bad.badEntry, QStringLiteral("40000"));
    EXPECT_TRUE(ParsePosList(QStringLiteral("1|32767")).ok());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(ParsePosListTexts(QStringLiteral("1|40000")), (QStringList{"1", "40000"}));
}

TEST(ParsePosList, StarIsNoBoxAndNeverBoxZero) {
    const struct {
        const char* list;
        QVector<int> indices;
    } cases[] = {
        {"*|*|*|1|*|*|*", {kNoBox, kNoBox, kNoBox, 1, kNoBox, kNoBox, kNoBox}},
        {"7|8|*", {7, 8, kNoBox}},
        {"0|*|0", {0, kNoBox, 0}},
        {"*|5|-5", {kNoBox}},  // a cancelled entry takes no "*" with it
    };
    for (const auto& c : cases) {
        const PositionList p = ParsePosList(QString::fromUtf8(c.list));
        EXPECT_TRUE(p.ok()) << c.list;
        EXPECT_EQ(p.indices, c.indices) << c.list;
    }
}

// A surrogate pair (here an emoji) is one character and is never cut in two.
TEST(TextWidths, ASurrogatePairIsOneCharacterAndIsNeverCut) {
    const QString smile = QString::fromUtf8("😀");
    // The positions below count on the emoji taking two units, so the test stops here if it does
    // not.
    ASSERT_EQ(smile.size(), 2);
    const QString zh = QString::fromUtf8("Ж");
    const QString text = QString(3, zh[0]) + smile + zh + smile;  // "ЖЖЖ😀Ж😀": 6 characters, 8 units
    EXPECT_EQ(CharCount(text), 6);
    EXPECT_EQ(CharCount(QString()), 0);
    EXPECT_EQ(CharCount(QString(smile[0])), 1);  // a lone half counts as one
    struct Case {
        // For MidChars both numbers count characters, and n = -1 means up to the end. The
        // LeftUnits table below reuses the struct with n in units and leaves start unused.
        qsizetype start, n;
        QString expected;
    };
    const Case mids[] = {
        {0, 3, QStringLiteral("ЖЖЖ")},      {0, 4, QStringLiteral("ЖЖЖ") + smile},
        {3, 1, smile},                      {3, 2, smile + zh},
        {4, -1, zh + smile},                {5, 1, smile},
        {5, 9, smile},                      {6, 1, QString()},
        {9, 2, QString()},                  {0, 0, QString()},
        {0, 100, text},
    };
    for (const Case& c : mids) {
        const QString piece = MidChars(text, c.start, c.n);
        EXPECT_EQ(piece, c.expected) << c.start << " " << c.n;
        EXPECT_FALSE(piece.isNull()) << "an empty piece is an empty text, never Null";
    }
    EXPECT_EQ(LeftChars(text, 4), QStringLiteral("ЖЖЖ") + smile);
    // What a box of MaxLength n holds: n units at most, the pair whole or not at all.
    const Case lefts[] = {
        {0, 3, QStringLiteral("ЖЖЖ")}, {0, 4, QStringLiteral("ЖЖЖ")}, {0, 5, QStringLiteral("ЖЖЖ") + smile},
        {0, 7, QStringLiteral("ЖЖЖ") + smile + zh}, {0, 8, text}, {0, 50, text}, {0, 0, QString()},
    };
    // With n = 4 the three letters take 3 units and the pair would need units 4 and 5, so it is
    // left out whole; n = 5 takes it in.
    for (const Case& c : lefts) EXPECT_EQ(LeftUnits(text, c.n), c.expected) << c.n;
    EXPECT_EQ(LeftUnits(smile, 1), QString());
    EXPECT_FALSE(LeftUnits(smile, 1).isNull());
}
