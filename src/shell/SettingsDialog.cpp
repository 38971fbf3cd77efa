#include "shell/SettingsDialog.h"

#include <QDir>
#include <QFileInfo>

#include "data/Database.h"
#include "data/Settings.h"
#include "formkit/MessageBoxes.h"
#include "platform/Cp1251.h"
#include "platform/Seams.h"
#include "shell/SettingsFile.h"

namespace tolva {

namespace {
using vb::Kind;
const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::Label, .name = "Label1", .index = SettingsDialog::kBasePathCaption, .left = 120, .top = 120, .width = 5400, .height = 255,
     .caption = "Путь к базе"},
    {.kind = Kind::TextBox, .name = "Text1", .index = SettingsDialog::kBasePath, .left = 120, .top = 390, .width = 5460, .height = 315,
     .tabIndex = 0},
    {.kind = Kind::CommandButton, .name = "CommandGetBasePath", .left = 5640, .top = 390, .width = 435, .height = 315,
     .caption = "...", .tabIndex = 1},
    {.kind = Kind::Label, .name = "Label1", .index = SettingsDialog::kSavePathCaption, .left = 120, .top = 840, .width = 5400, .height = 255,
     .caption = "Каталог сохранения файлов"},
    {.kind = Kind::TextBox, .name = "Text1", .index = SettingsDialog::kSavePath, .left = 120, .top = 1110, .width = 5460, .height = 315,
     .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "CommandGetSavePath", .left = 5640, .top = 1110, .width = 435, .height = 315,
     .caption = "...", .tabIndex = 3},
    {.kind = Kind::CommandButton, .name = "CommandSave", .left = 1560, .top = 1620, .width = 1395, .height = 405,
     .caption = "Сохранить", .tabIndex = 4},
    {.kind = Kind::CommandButton, .name = "CommandCancel", .left = 3240, .top = 1620, .width = 1395, .height = 405,
     .caption = "Отмена", .tabIndex = 5},
};
constexpr long kBackColor = 0xFFFFC0;
}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("W_ConfigForm"));
    setCaption(QStringLiteral("Настройка конфигурации программы"));
    setClientSize(6240, 2190);
    setBackColor(kBackColor);
    registerArray(Label1);
    registerArray(Text1);
    registerSingle("CommandGetBasePath", CommandGetBasePath);
    registerSingle("CommandGetSavePath", CommandGetSavePath);
    registerSingle("CommandSave", CommandSave);
    registerSingle("CommandCancel", CommandCancel);
    build(kDesign);
    setCancelButton(CommandCancel);

    Text1(kBasePath).setText(ProgramSettings().BasePath);
    Text1(kSavePath).setText(ProgramSettings().SavePath);
    SavedFlag = false;

    vb::guardConnect(CommandGetBasePath, &vb::CommandButton::Click, this, QStringLiteral("CommandGetBasePath_Click"),
                     [this] {
        const QString p = seams::browseFolder(this, QStringLiteral("Выберите путь к базе"), Text1(kBasePath).Text());
        if (!p.isEmpty()) Text1(kBasePath).setText(QDir::toNativeSeparators(p));
    });
    vb::guardConnect(CommandGetSavePath, &vb::CommandButton::Click, this, QStringLiteral("CommandGetSavePath_Click"),
                     [this] {
        const QString p =
            seams::browseFolder(this, QStringLiteral("Выберите путь для сохранения данных"), Text1(kSavePath).Text());
        if (!p.isEmpty()) Text1(kSavePath).setText(QDir::toNativeSeparators(p));
    });
    vb::guardConnect(CommandSave, &vb::CommandButton::Click, this, QStringLiteral("CommandSave_Click"),
                     [this] { save(); });
    vb::guardConnect(CommandCancel, &vb::CommandButton::Click, this, QStringLiteral("CommandCancel_Click"),
                     [this] { Unload(); });
}

bool SettingsDialog::FolderExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.exists() && info.isDir() && QDir(path).isReadable();
}

void SettingsDialog::save() {
    // The file holds Windows-1251 only: a path it cannot hold is refused before
    // anything is checked or created on disk.
    for (FolderBox box : {kBasePath, kSavePath}) {
        const QString refused = cp1251::unencodable(Text1(box).Text());
        if (refused.isEmpty()) continue;
        ShowInfo(QStringLiteral("Ошибка!"), UnencodableText(Label1(box).Caption(), refused) +
                                               QStringLiteral("\r\nКонфигурация не сохранена"));
        Text1(box).setFocus();
        return;
    }
    if (!FileExists(PathJoin(Text1(kBasePath).Text(), ProgramSettings().BaseName))) {
        ShowInfo(QStringLiteral("Ошибка!"), QStringLiteral("База в указанном каталоге не найдена"));
        return;
    }
    if (!FolderExists(Text1(kSavePath).Text())) {
        if (AskYesNo(QStringLiteral("Внимаение!"),
                     QStringLiteral("Указанный каталог для сохранения данных не существует\r\nСоздать?")) ==
            seams::vbNo)
            return;
        if (!CreateDir(Text1(kSavePath).Text())) {
            if (AskYesNo(QStringLiteral("Ошибка!"),
                         QStringLiteral("Невозможно создать указанный каталог!\r\nКонфигурация не "
                                        "сохранена\r\nВыбрать другой?")) == seams::vbNo)
                Unload();
            return;
        }
    }
    const ProgramSettingsData before = ProgramSettings();
    ProgramSettings().BasePath = Text1(kBasePath).Text();
    ProgramSettings().SavePath = Text1(kSavePath).Text();
    if (!WriteConfig()) {
        // Nothing was stored: the dialog stays open with the settings as they were.
        ProgramSettings() = before;
        return;
    }
    SavedFlag = true;
    Unload();
}

bool SettingsDialog::ShowConfig(QWidget* parent) {
    SettingsDialog dlg(parent);
    seams::runModal(&dlg);
    return dlg.SavedFlag;
}

}  // namespace tolva
