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

namespace detail {

// The UTF-16 units of a UTF-8 text, read one at a time without copying it: a
// character above U+FFFF gives its two surrogates, so a UTF-8 text compares as
// its UTF-16 form does. A byte that does not begin a well-formed sequence (a
// stray continuation byte, a cut or overlong sequence, an encoded surrogate,
// anything above U+10FFFF) stands alone for U+FFFD, the replacement character.
class Utf8Units {
public:
    Utf8Units(const unsigned char* s, size_t n, size_t from = 0) : s_(s), n_(n), i_(from) {}

    bool atEnd() const { return i_ >= n_ && low_ == 0; }
    // The next unit; only when !atEnd().
    char16_t next() {
        if (low_ != 0) {
            const char16_t l = low_;
            low_ = 0;
            return l;
        }
        const unsigned char b = s_[i_];
        if (b < 0x80) {
            ++i_;
            return b;
        }
        const char32_t c = sequence(b);
        if (c < 0x10000) return static_cast<char16_t>(c);
        low_ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    }
    // Skips the bytes both texts share while they are ASCII (equal units).
    static void skipSameAscii(Utf8Units& a, Utf8Units& b) {
        if (a.low_ != 0 || b.low_ != 0) return;
        while (a.i_ < a.n_ && b.i_ < b.n_ && a.s_[a.i_] == b.s_[b.i_] && a.s_[a.i_] < 0x80) {
            ++a.i_;
            ++b.i_;
        }
    }

private:
    char32_t sequence(unsigned char b) {
        size_t len;
        char32_t c;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            c = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;        // no overlong form
            else if (b == 0xED) hi = 0x9F;   // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            c = b & 0x07;
            if (b == 0xF0) lo = 0x90;        // no overlong form
            else if (b == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
        } else {
            ++i_;
            return 0xFFFD;
        }
        if (i_ + len > n_) {
            ++i_;
            return 0xFFFD;
        }
        for (size_t k = 1; k < len; ++k) {
            const unsigned char n = s_[i_ + k];
            if (n < (k == 1 ? lo : 0x80) || n > (k == 1 ? hi : 0xBF)) {
                ++i_;
                return 0xFFFD;
            }
            c = (c << 6) | (n & 0x3F);
        }
        i_ += len;
        return c;
    }

    const unsigned char* s_;
    size_t n_;
    size_t i_;
    char16_t low_ = 0;  // the second surrogate still to come
};

// collationKey without Qt's tables for ASCII and the Russian alphabet.
inline uint unitWeight(char16_t u) {
    if (u < 0x80) {
        if (u >= 'A' && u <= 'Z') return 0x10000u + (u - 'A');
        if (u >= 'a' && u <= 'z') return 0x10000u + (u - 'a');
        return u;
    }
    if (u >= 0x0410 && u <= 0x044F) {
        uint idx = (u - 0x0410) & 0x1F;  // а = 0 … е = 5, ж = 6 …
        if (idx > 5) ++idx;              // room for ё after е
        return 0x20000u + idx;
    }
    if (u == 0x0401 || u == 0x0451) return 0x20000u + 6;  // Ё, ё
    if (u >= 0xD800 && u <= 0xDFFF) return u;            // a surrogate is a sign
    return collationKey(QChar(u));
}

}  // namespace detail

// The collation on UTF-8 texts, as SQLite hands them to "RU": the same order as
// compare() on their UTF-16 form, read in place. -1, 0 or 1.
inline int compareUtf8(const void* a, int na, const void* b, int nb) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // The bytes both texts begin with compare equal; reading starts again at the
    // last character that begins inside them. A byte that is no continuation byte
    // always begins a character, in valid and invalid UTF-8 alike.
    const size_t n = static_cast<size_t>(na < nb ? na : nb);
    size_t same = 0;
    while (same < n && pa[same] == pb[same]) ++same;
    size_t from = same;
    while (from > 0) {
        --from;
        if ((pa[from] & 0xC0) != 0x80) break;
    }
    detail::Utf8Units ua(pa, static_cast<size_t>(na), from);
    detail::Utf8Units ub(pb, static_cast<size_t>(nb), from);
    for (;;) {
        detail::Utf8Units::skipSameAscii(ua, ub);
        if (ua.atEnd()) return ub.atEnd() ? 0 : -1;
        if (ub.atEnd()) return 1;
        const char16_t x = ua.next(), y = ub.next();
        if (x == y) continue;
        const uint kx = detail::unitWeight(x), ky = detail::unitWeight(y);
        if (kx != ky) return kx < ky ? -1 : 1;
    }
}

// A UTF-8 text as the collation reads it (invalid bytes as U+FFFD).
inline QString collationText(std::string_view utf8) {
    QString out;
    out.reserve(static_cast<qsizetype>(utf8.size()));
    detail::Utf8Units u(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
    while (!u.atEnd()) out += QChar(u.next());
    return out;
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
    const QByteArray k = sortKey(collationText(utf8)).toUtf8();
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
