#include "platform/Cp1251.h"

#include <algorithm>
#include <array>

namespace tolva {

namespace cp1251 {
namespace {

// The characters of the bytes 0x80 to 0xFF (0x98 is unassigned).
constexpr std::array<char16_t, 128> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of every 16-bit character from 0x80 on; 0 for a character the code page
// has not (no character from 0x80 on has the byte 0).
const std::array<unsigned char, 65536>& bytes() {
    static const std::array<unsigned char, 65536> table = [] {
        std::array<unsigned char, 65536> t{};
        for (int i = 0; i < 128; ++i)
            if (kUpper[i] != 0xFFFD) t[kUpper[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return table;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

QByteArray encode(const QString& text) {
    const std::array<unsigned char, 65536>& table = bytes();
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* e = p + text.size();
    for (; p != e; ++p) {
        const char16_t u = *p;
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
            continue;
        }
        const unsigned char b = table[u];
        *o++ = b ? static_cast<char>(b) : '?';
        // A character beyond the 16-bit range is one "?", not one for each half.
        if (QChar::isHighSurrogate(u) && p + 1 != e && QChar::isLowSurrogate(p[1])) ++p;
    }
    out.resize(o - out.constData());
    return out;
}

char* encodeUtf8(std::string_view utf8, char* out) {
    const std::array<unsigned char, 65536>& table = bytes();
    char* o = out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* e = p + utf8.size();
    // A byte order mark is left to the general road.
    bool valid = !(utf8.size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF);
    while (valid && p != e) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++p;
            continue;
        }
        char32_t u = 0;
        if (c >= 0xC2 && c <= 0xDF && e - p >= 2 && isContinuation(p[1])) {
            u = (char32_t(c & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF && e - p >= 3 && isContinuation(p[1]) && isContinuation(p[2])) {
            u = (char32_t(c & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) valid = false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && e - p >= 4 && isContinuation(p[1]) && isContinuation(p[2]) &&
                   isContinuation(p[3])) {
            u = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
                (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF) valid = false;
            p += 4;
        } else {
            valid = false;
        }
        // A character beyond the 16-bit range is one "?".
        const unsigned char b = u < 0x10000 ? table[u] : 0;
        *o++ = b ? static_cast<char>(b) : '?';
    }
    if (valid) return o;
    // Malformed UTF-8 takes the general road, which replaces it as Qt reads it: a
    // character for every malformed byte at most, so never more bytes either.
    const QByteArray encoded = encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return std::copy(encoded.begin(), encoded.end(), out);
}

QString unencodable(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || bytes()[u] != 0) continue;
        // A character beyond the 16-bit range is listed whole, not as its halves.
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QString c = text.mid(i, len);
        if (!out.contains(c)) out += c;
        i += len - 1;
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(u < 0x80 ? QChar(static_cast<char16_t>(u)) : QChar(kUpper[u - 0x80]));
    }
    return out;
}

}  // namespace cp1251

}  // namespace tolva
