// Windows-1251: the table encoder of texts and of UTF-8 texts, which must give the
// same bytes, characters outside the code page and malformed UTF-8 included.
#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"

using namespace tolva;

namespace {

QByteArray fromUtf8(const std::string& utf8) {
    QByteArray out(static_cast<qsizetype>(utf8.size()), Qt::Uninitialized);
    const char* end = cp1251::encodeUtf8(utf8, out.data());
    out.resize(end - out.constData());
    return out;
}

TEST(Cp1251, EncodesEveryCharacterOfTheCodePageAndTheRestAsOneQuestionMark) {
    // Every byte decodes to its character and encodes back (0x98 has no character).
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    QByteArray expected = all;
    expected[0x98] = '?';
    const QString text = cp1251::decode(all);
    EXPECT_EQ(cp1251::encode(text).toHex(), expected.toHex());
    EXPECT_EQ(fromUtf8(text.toStdString()).toHex(), expected.toHex());
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Ёж ёлка №5"), QByteArray("\xa8\xe6 \xb8\xeb\xea\xe0 \xb9" "5")},
        {QStringLiteral("✓ 😀!"), "? ?!"},  // beyond the 16-bit range: one "?"
        {QString(QChar(0xD83D)) + QStringLiteral("x"), "?x"},  // a lone half
        {QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1251::encode(c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
        EXPECT_EQ(fromUtf8(c.text.toStdString()).toHex(), c.bytes.toHex()) << c.text.toStdString();
    }
}

TEST(Cp1251, MalformedUtf8GivesWhatTheTextReadByQtGives) {
    const std::string cases[] = {
        "\xff" "abc",          "ab\xc3",         "\xc0\x80",       "\xe0\x80\x80x", "\xed\xa0\x80",
        "\xf4\x90\x80\x80",    "\xf0\x9f\x98",   "\xef\xbb\xbf" "Ёж", "\x80\x80",   "Жук\xe2\x82",
    };
    for (const std::string& c : cases) {
        const QByteArray general = cp1251::encode(QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
        EXPECT_EQ(fromUtf8(c).toHex(), general.toHex()) << QByteArray::fromStdString(c).toHex().constData();
        EXPECT_LE(general.size(), static_cast<qsizetype>(c.size()));
    }
}

}  // namespace
