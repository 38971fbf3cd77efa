// The sort key of the Russian order: its plain order is the collation's order,
// for every single character and for texts that differ in case, in "ё", in
// length and in the rare characters that take three key characters; and RU_KEY
// gives the same key in SQL.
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

}  // namespace
