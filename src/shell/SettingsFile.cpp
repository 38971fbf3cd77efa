#include "shell/SettingsFile.h"

#include <QDir>
#include <QFile>

#include "data/Database.h"
#include "data/Settings.h"
#include "formkit/MessageBoxes.h"
#include "platform/AppInfo.h"
#include "platform/Cp1251.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

namespace tolva {

namespace {
// "Invalid procedure call or argument".
constexpr long kInvalidArgument = 5;
}  // namespace

QString ConfigPath() { return PathJoin(app::dir(), kConfigFileName); }

QString UnencodableText(const QString& what, const QString& characters) {
    return what + QStringLiteral(" содержит знаки, которые нельзя записать в файл настройки (кодировка Windows-1251): ") +
           characters;
}

QString LongLineText(int line) {
    return QStringLiteral("Строка %1 файла настройки длиннее %2 знаков").arg(line).arg(kMaxConfigLine);
}

bool ReadConfig() {
    const QString path = ConfigPath();
    if (!QFile::exists(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowConfigError(1, VbError(53, app::exeName(), f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    // The first two lines; a terminator after the last line does not begin another
    // line. One byte is one character in the code page.
    QByteArrayView rest(bytes);
    QByteArrayView lines[2];
    int count = 0;
    bool ended = true;  // the line before ended in a terminator
    while (count < 2 && ended && !rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
        lines[count++] = rest.first(end);
        ended = end < rest.size();
        if (ended) end += (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1;
        rest = rest.sliced(end);
    }
    for (int i = 0; i < count; ++i) {
        // No folder has a path this long: the file is not a configuration.
        if (lines[i].size() > kMaxConfigLine) {
            ShowConfigError(1, VbError(kInvalidArgument, app::exeName(), LongLineText(i + 1)));
            return false;
        }
        (i == 0 ? ProgramSettings().BasePath : ProgramSettings().SavePath) =
            cp1251::decode(lines[i].toByteArray());
    }
    if (count < 2) {
        ShowConfigError(1, VbError(62, app::exeName(), QStringLiteral("Ввод после конца файла")));
        return false;
    }
    return true;
}

bool SetDefaultConfig() {
    ProgramSettings().BasePath = app::dir();
    ProgramSettings().SavePath = PathJoin(app::dir(), QStringLiteral("_out_"));
    return WriteConfig();
}

bool WriteConfig() {
    const QString text = ProgramSettings().BasePath + QStringLiteral("\r\n") + ProgramSettings().SavePath +
                         QStringLiteral("\r\n");
    // A path the code page cannot hold would come back as another path: it is not written.
    const QString refused = cp1251::unencodable(text);
    if (!refused.isEmpty()) {
        ShowConfigError(2, VbError(kInvalidArgument, app::exeName(), UnencodableText(QStringLiteral("Путь"), refused)));
        return false;
    }
    QString why;
    if (!WriteFileWhole(ConfigPath(), cp1251::encode(text), &why)) {
        ShowConfigError(2, VbError(75, app::exeName(), why));
        return false;
    }
    return true;
}

int ShowConfigError(int code, const std::optional<VbError>& pending) {
    const QString path = PathJoin(app::dir(), kConfigFileName);
    QString text;
    switch (code) {
        case 1: text = QStringLiteral("Ошибка чтения файла настройки ") + path; break;
        case 2: text = QStringLiteral("Ошибка записи файла настройки") + path; break;
        case 3: text = QStringLiteral("Ошибка создания директории"); break;
        default: break;
    }
    const int answer = ShowCritical(ErrorTitle + QString::number(code), text);
    if (pending) {
        seams::messageBox({QStringLiteral("Подробнее об ошибке : "),
                           QStringLiteral(" Ошибка # ") + QString::number(pending->number) +
                               QStringLiteral(" сгенерирована ") + pending->source + QStringLiteral("\r") +
                               pending->description,
                           seams::Buttons::Ok, seams::Icon::None});
    }
    return answer;
}

bool CreateDir(const QString& path) {
    if (!path.isEmpty() && QDir().mkdir(path)) return true;
    ShowConfigError(3, VbError(76, app::exeName(), QStringLiteral("Путь не найден")));
    return false;
}

}  // namespace tolva
