#pragma once
// Windows-1251, the 8-bit code page of the configuration file and the unload file.
// encode writes a character outside the code page as "?"; a text that must not
// change on the way (a setting) is checked with unencodable first.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace tolva {

namespace cp1251 {
QByteArray encode(const QString& text);
// The same for a text in UTF-8, written at out, which has room for as many bytes as
// the UTF-8 text (never more are written); returns the end.
char* encodeUtf8(std::string_view utf8, char* out);
QString decode(const QByteArray& bytes);
// The characters of text that the code page cannot hold, each once, in the order
// of their first occurrence; empty when the whole text can be encoded.
QString unencodable(const QString& text);
}

}  // namespace tolva
