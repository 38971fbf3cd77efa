// The sort key of the Russian order: its plain order is the collation's order,
// for every single character and for texts that differ in case, in "ё", in
// length and in the rare characters that take three key characters; and RU_KEY
// gives the same key in SQL. The collation read on UTF-8 in place orders as the
// UTF-16 comparison does, characters above U+FFFF included; a byte of invalid
// UTF-8 reads as U+FFFD, in the collation and in the key alike.
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "platform/RecordSet.h"
#include "platform/RussianCollation.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

int collation(const QString& a, const QString& b) {
    return ru::compare(reinterpret_cast<const char16_t*>(a.utf16()), static_cast<int>(a.size()),
                       reinterpret_cast<const char16_t*>(b.utf16()), static_cast<int>(b.size()));
}
// The keys' order as SQLite's binary order sees it: the bytes of their UTF-8.
int keyOrder(const QString& a, const QString& b) {
    const QByteArray ka = ru::sortKey(a).toUtf8(), kb = ru::sortKey(b).toUtf8();
    const int c = std::memcmp(ka.constData(), kb.constData(), static_cast<size_t>(std::min(ka.size(), kb.size())));
    if (c != 0) return c < 0 ? -1 : 1;
    return ka.size() == kb.size() ? 0 : (ka.size() < kb.size() ? -1 : 1);
}

TEST(RussianCollation, KeysOfSingleCharactersFollowTheCollation) {
    struct One {
        QByteArray key;
        QString text;
    };
    std::vector<One> all;
    for (int u = 1; u <= 0xFFFF; ++u) {
        const QString text = QString(QChar(char16_t(u)));
        all.push_back({ru::sortKey(text).toUtf8(), text});
    }
    std::stable_sort(all.begin(), all.end(), [](const One& a, const One& b) { return a.key < b.key; });
    for (size_t i = 1; i < all.size(); ++i) {
        const int c = collation(all[i - 1].text, all[i].text);
        ASSERT_LE(c, 0) << std::hex << int(all[i - 1].text[0].unicode()) << " " << int(all[i].text[0].unicode());
        ASSERT_EQ(c == 0, all[i - 1].key == all[i].key) << std::hex << int(all[i].text[0].unicode());
    }
}

TEST(RussianCollation, KeysOfTextsFollowTheCollation) {
    const QStringList texts = {
        "", "а", "А", "аб", "Аб", "абв", "е", "ё", "Ё", "ж", "Ель", "Ёлка", "елка", "я", "Ян", "z", "Z", "zz", "a", "ab",
        "1-я Линия", "1 Мая", "10 лет Октября", "2-я", " ", "-", "№ 5", "№5", "«Дом»", "Α", "ω", "Ω", "ωα", "ß", "Ǆ",
        "Éclair", "eclair", "ÿ", "Ÿ", "中", "\u007F", "\u0080", "a\u0100", "a\u00AD", "Jürgen", "Łódź", "ёё", "ее",
        "Лесная", "лесная", "Лесная ул", "Лесной", "Ленина", "Ленинский", "Садовая", "Садовая-Кудринская",
    };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            SCOPED_TRACE((a + " | " + b).toStdString());
            EXPECT_EQ(keyOrder(a, b), collation(a, b));
        }
}

int utf8Collation(const QByteArray& a, const QByteArray& b) {
    return ru::compareUtf8(a.constData(), static_cast<int>(a.size()), b.constData(), static_cast<int>(b.size()));
}

TEST(RussianCollation, Utf8OrderIsTheUtf16OrderForEveryCharacter) {
    // Every character alone and behind a shared prefix: sorted by the UTF-8
    // collation, the UTF-16 comparison finds the same order and the same ties.
    std::vector<char32_t> codes;
    for (char32_t c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) codes.push_back(c);
    for (char32_t c : {0x10000, 0x1000F, 0x10400, 0x10428, 0x1D538, 0x1F600, 0x20000, 0x2001F, 0x2A6D6, 0x30000,
                       0xE0001, 0x10FFFF})
        codes.push_back(c);
    for (const QString& prefix : {QString(), QStringLiteral("Ёлк")}) {
        std::vector<std::pair<QByteArray, QString>> all;
        for (char32_t c : codes) {
            const QString text = prefix + QString::fromUcs4(&c, 1);
            all.push_back({text.toUtf8(), text});
        }
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return utf8Collation(a.first, b.first) < 0; });
        for (size_t i = 1; i < all.size(); ++i) {
            const int c = collation(all[i - 1].second, all[i].second);
            ASSERT_LE(c, 0) << all[i - 1].second.toStdString() << " " << all[i].second.toStdString();
            ASSERT_EQ(c == 0, utf8Collation(all[i - 1].first, all[i].first) == 0) << all[i].second.toStdString();
        }
    }
}

// Texts as bytes with the UTF-16 text they read as: ё and Ё, Latin, digits and
// signs, characters above U+FFFF beside the weights of Latin (U+10000) and
// Cyrillic (U+20000) letters, and invalid UTF-8, which reads as U+FFFD a byte.
struct Bytes {
    QByteArray utf8;
    QString reads;
};
std::vector<Bytes> mixedTexts() {
    std::vector<Bytes> out;
    const QStringList valid = {
        "", "а", "А", "аб", "Аб", "е", "ё", "Ё", "ЁЖ", "еж", "Ель", "Ёлка", "елка", "ж", "я", "Я", "z", "Z", "a", "ab",
        "1-я Линия", "1 Мая", "10 лет", "2-я", " ", "-", "№ 5", "«Дом»", "Ω", "ß", "Éclair", "eclair", "中", "\u00FF",
        "�", "�a", "￿", QString::fromUcs4(U"𐀀"), QString::fromUcs4(U"a𐀀"),
        QString::fromUcs4(U"𠀀"), QString::fromUcs4(U"𝔸x"), QString::fromUcs4(U"Я😀"),
        QString::fromUcs4(U"􏿿")};
    for (const QString& t : valid) out.push_back({t.toUtf8(), t});
    const QString r(QChar(0xFFFD));
    const std::pair<const char*, QString> invalid[] = {
        {"\x80", r},                              // a stray continuation byte
        {"a\xBF", QStringLiteral("a") + r},
        {"\xD0", r},                              // cut short at the end
        {"\xD0" "A", r + QStringLiteral("A")},      // a lead byte without its continuation
        {"\xC0\x80", r + r},                     // overlong
        {"\xE0\x80\x80", r + r + r},
        {"\xED\xA0\x80", r + r + r},            // an encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},   // above U+10FFFF
        {"\xF0\x9F\x98", r + r + r},            // a cut four-byte sequence
        {"\xFF\xFE", r + r},
        {"\xD0\xB5\xD1", QStringLiteral("е") + r},
        {"\xD1\x91\x80", QStringLiteral("ё") + r},
        // Texts that part inside a run of invalid bytes, or after a lone lead byte.
        {"a\x80\x80" "b", QStringLiteral("a") + r + r + QStringLiteral("b")},
        {"a\x80\x80" "c", QStringLiteral("a") + r + r + QStringLiteral("c")},
        {"\xE0\x80" "x", r + r + QStringLiteral("x")},
        {"\xE0\x80" "y", r + r + QStringLiteral("y")},
        {"\xD0\xB5\xD0", QStringLiteral("е") + r},
    };
    for (const auto& [bytes, reads] : invalid) out.push_back({QByteArray(bytes), reads});
    return out;
}

TEST(RussianCollation, Utf8OrderOfMixedAndInvalidTexts) {
    const std::vector<Bytes> texts = mixedTexts();
    for (const Bytes& a : texts) {
        EXPECT_EQ(ru::collationText(std::string_view(a.utf8.constData(), static_cast<size_t>(a.utf8.size()))),
                  a.reads)
            << a.utf8.toHex().toStdString();
        for (const Bytes& b : texts) {
            SCOPED_TRACE((a.utf8.toHex() + " | " + b.utf8.toHex()).toStdString());
            EXPECT_EQ(utf8Collation(a.utf8, b.utf8), collation(a.reads, b.reads));
        }
    }
}

TEST(RussianCollation, RuKeyInSqlIsTheKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    db::Connection conn;
    conn.open(path);
    conn.execute(QStringLiteral("CREATE TABLE t (NAME VARCHAR(50))"));
    const QStringList names = {"Ёлка", "ель", "Ель", "Ясная", "Zeta", "1 Мая", "Ω"};
    for (const QString& n : names) conn.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {n});
    conn.execute(QStringLiteral("INSERT INTO t VALUES (NULL)"));
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT NAME, RU_KEY(NAME) AS k, RU_KEY(NAME) IS NULL AS n FROM t ORDER BY RU_KEY(NAME), rowid"),
            conn);
    QStringList byKey;
    for (; !rs.atEOF(); rs.MoveNext()) {
        if (rs.field(2).Value().toInt()) {
            EXPECT_TRUE(rs.field(0).isNull());
            continue;
        }
        EXPECT_EQ(rs.field(1).Value().toString(), ru::sortKey(rs.field(0).Value().toString()));
        byKey << rs.field(0).Value().toString();
    }
    rs.Close();
    rs.Open(QStringLiteral("SELECT NAME FROM t WHERE NAME IS NOT NULL ORDER BY NAME COLLATE RU, rowid"), conn);
    QStringList byCollation;
    for (; !rs.atEOF(); rs.MoveNext()) byCollation << rs.field(0).Value().toString();
    rs.Close();
    EXPECT_EQ(byKey, byCollation);
    conn.close();
}

TEST(RussianCollation, SqlOrdersStoredBytesByTheCollationAndByTheKeyAlike) {
    // The texts stored as they are, invalid bytes included: ORDER BY ... COLLATE RU
    // and ORDER BY RU_KEY(...) both give the order of the UTF-16 comparison of what
    // they read as.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    db::Connection conn;
    conn.open(path);
    conn.execute(QStringLiteral("CREATE TABLE t (n INTEGER, s VARCHAR(50))"));
    const std::vector<Bytes> texts = mixedTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        conn.execute(QStringLiteral("INSERT INTO t VALUES (?, CAST(? AS TEXT))"),
                     {qlonglong(i), QVariant(texts[i].utf8)});
    std::vector<size_t> expected(texts.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](size_t a, size_t b) { return collation(texts[a].reads, texts[b].reads) < 0; });
    const auto order = [&](const QString& by) {
        std::vector<size_t> out;
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT n FROM t ORDER BY ") + by + QStringLiteral(", n"), conn);
        for (; !rs.atEOF(); rs.MoveNext()) out.push_back(static_cast<size_t>(rs.field(0).Value().toLongLong()));
        rs.Close();
        return out;
    };
    EXPECT_EQ(order(QStringLiteral("s COLLATE RU")), expected);
    EXPECT_EQ(order(QStringLiteral("RU_KEY(s)")), expected);
    conn.close();
}

}  // namespace
