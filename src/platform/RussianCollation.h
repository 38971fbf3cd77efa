#pragma once
// The Russian order of names: the collation "RU" registered on the program's
// connection, and a sort key, a text whose plain (binary) order is the order of
// the collation, so that a stored key column and its index give a list in that
// order without sorting it. RU_KEY(x) computes the key in SQL.
//
// Header-only, so that the database builder fills the key columns with exactly
// the rule the collation compares by.
#include <QChar>
#include <QString>
#include <QStringView>
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tolva::ru {

// The weight of one UTF-16 unit: case folded, Cyrillic in alphabet order with "ё"
// right after "е", Latin before Cyrillic, other signs by their code before the
// letters. Two texts compare unit by unit, and a text that is the beginning of
// another comes first.
inline uint collationKey(QChar c) {
    const QChar l = c.toLower();
    const ushort u = l.unicode();
    if (u >= 'a' && u <= 'z') return 0x10000u + (u - 'a');
    if (u >= 0x0430 && u <= 0x044F) {
        uint idx = u - 0x0430;  // а = 0 … е = 5, ж = 6 …
        if (idx > 5) ++idx;     // room for ё after е
        return 0x20000u + idx;
    }
    if (u == 0x0451) return 0x20000u + 6;  // ё
    if (l.isLetter()) return 0x30000u + u;
    return u;
}

// The collation: -1, 0 or 1.
inline int compare(const char16_t* a, int na, const char16_t* b, int nb) {
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        const uint ka = collationKey(QChar(a[i]));
        const uint kb = collationKey(QChar(b[i]));
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The sort key of a text. Each unit's weight becomes one character, or three for
// the rare weights: signs of ASCII U+0001..U+007F; other signs U+0100 and two
// characters U+0200 + high byte, U+0200 + low byte; Latin letters
// U+0101..U+011A; Cyrillic U+011B..U+013B; other letters U+013C and two such
// characters. The first characters of the groups rise with the weights and no
// group is the beginning of another, so keys compare as their texts do under
// the collation, equal exactly when the texts are, and a key is valid UTF-8 of
// at most two bytes a character.
inline QString sortKey(QStringView text) {
    QString key;
    key.reserve(text.size());
    const auto escaped = [&key](char16_t lead, uint code) {
        key += QChar(lead);
        key += QChar(char16_t(0x200 + (code >> 8)));
        key += QChar(char16_t(0x200 + (code & 0xFF)));
    };
    for (const QChar c : text) {
        const uint w = collationKey(c);
        if (w < 0x7F) key += QChar(char16_t(w + 1));
        else if (w < 0x10000u) escaped(0x100, w);
        else if (w < 0x20000u) key += QChar(char16_t(0x101 + (w - 0x10000u)));
        else if (w < 0x30000u) key += QChar(char16_t(0x11B + (w - 0x20000u)));
        else escaped(0x13C, w - 0x30000u);
    }
    return key;
}

inline std::string sortKeyUtf8(std::string_view utf8) {
    const QByteArray k = sortKey(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))).toUtf8();
    return std::string(k.constData(), static_cast<size_t>(k.size()));
}

namespace detail {

inline void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string k = sortKeyUtf8(s ? std::string_view(s, static_cast<size_t>(sqlite3_value_bytes(argv[0])))
                                        : std::string_view());
    sqlite3_result_text(ctx, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
}

}  // namespace detail

// Registers RU_KEY(x), the sort key of a text (Null for Null). SQLITE_OK or
// SQLite's error code.
inline int registerSortKeyFunction(sqlite3* db) {
    return sqlite3_create_function_v2(db, "RU_KEY", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      &detail::sortKeyFunction, nullptr, nullptr, nullptr);
}

}  // namespace tolva::ru
