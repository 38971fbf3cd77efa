#pragma once
// The configuration file "k_conf.ini" in the program's folder: two Windows-1251
// lines ended by CR LF, the database folder and the folder for saved files.
#include <QString>
#include <optional>

#include "platform/VbError.h"

namespace tolva {

inline const QString kConfigFileName = QStringLiteral("k_conf.ini");

QString ConfigPath();
// The longest line read as a setting: no folder has a longer path. A file with a
// longer first or second line cannot be read (ShowConfigError 1).
constexpr qsizetype kMaxConfigLine = 4096;
// Why such a file is not read: "Строка " + the line's number + " файла настройки
// длиннее 4096 знаков".
QString LongLineText(int line);
bool ReadConfig();
bool SetDefaultConfig();
// Writes both settings; a setting with a character that Windows-1251 cannot hold
// is refused (ShowConfigError 2), never written as "?".
bool WriteConfig();
// Why a setting cannot be written: what + " содержит знаки, которые нельзя записать
// в файл настройки (кодировка Windows-1251): " + the characters.
QString UnencodableText(const QString& what, const QString& characters);
// Shows the error box of the code (1 read, 2 write, 3 folder creation) and, when
// an error is pending, its details; returns the button pressed in the first box.
int ShowConfigError(int code, const std::optional<VbError>& pending = std::nullopt);
// Creates the folder (its parent must exist); on failure the error boxes and false.
bool CreateDir(const QString& path);

}  // namespace tolva
