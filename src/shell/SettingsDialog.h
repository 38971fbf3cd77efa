#pragma once
// "Настройка конфигурации программы": the database folder and the folder for saved files.
#include "platform/Form.h"

namespace tolva {

class SettingsDialog : public vb::Form {
    Q_OBJECT
public:
    // The two folder boxes (Text1).
    enum FolderBox { kBasePath = 0, kSavePath = 1 };
    // Their captions (Label1): each stands at its box's index.
    enum FolderCaption { kBasePathCaption = kBasePath, kSavePathCaption = kSavePath };

    explicit SettingsDialog(QWidget* parent = nullptr);
    // Shows the dialog modally, then releases it; true when "Сохранить" stored the configuration.
    static bool ShowConfig(QWidget* parent = nullptr);
    static bool FolderExists(const QString& path);

    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::CommandButton* CommandGetBasePath = nullptr;
    vb::CommandButton* CommandGetSavePath = nullptr;
    vb::CommandButton* CommandSave = nullptr;
    vb::CommandButton* CommandCancel = nullptr;
    bool SavedFlag = false;

private:
    void save();
};

}  // namespace tolva
