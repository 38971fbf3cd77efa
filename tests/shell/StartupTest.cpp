#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "platform/Cp1251.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsDialog.h"
#include "shell/CatalogueWindow.h"
#include "shell/MainWindow.h"
#include "support/ProgramDir.h"
#include "support/FakeDesktop.h"
#include "support/ScriptedUi.h"

using namespace tolva;

namespace {

SettingsDialog* config(QDialog* d) {
    auto* f = dynamic_cast<SettingsDialog*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

const QString kAskSetup = QStringLiteral("Не удалось прочитать файл конфигурации\r\nПровести настройку программы?");

}  // namespace

TEST(Startup, FirstStartWritesDefaultsAndTheDialogRefusesAFolderWithoutTheDatabase) {
    ProgramDir dir;
    ScriptedUi ui;
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    QFile::copy(dir.dbPath(), dir.file(QStringLiteral("empty/other.db")));
    const QString save = dir.file(QStringLiteral("сохранение"));

    ui.answer(seams::vbYes);  // set the program up
    ui.onModal([&](QDialog* d) {
        SettingsDialog* f = config(d);
        EXPECT_EQ(f->Caption(), QStringLiteral("Настройка конфигурации программы"));
        EXPECT_EQ(f->Text1(0).Text(), dir.path());
        EXPECT_EQ(f->Text1(1).Text(), dir.path() + QStringLiteral("/_out_"));
        f->Text1(0).setText(dir.file(QStringLiteral("empty")));
        f->CommandSave->click();
        EXPECT_TRUE(f->isVisible());
        f->Text1(0).setText(dir.path());
        f->Text1(1).setText(save);
        ui.answer(seams::vbYes);  // create the save folder
        f->CommandSave->click();
    });
    MainWindow main;
    EXPECT_TRUE(main.InitConfig(false));

    ASSERT_GE(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Внимание!"));
    EXPECT_EQ(ui.messages[0].text, kAskSetup);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("База в указанном каталоге не найдена"));
    EXPECT_EQ(ui.messages[2].title, QStringLiteral("Внимаение!"));
    EXPECT_TRUE(QDir(save).exists());
    EXPECT_EQ(readBytes(dir.file(kConfigFileName)),
              cp1251::encode(dir.path() + "\r\n" + save + "\r\n"));
    EXPECT_EQ(ProgramSettings().SavePath, save);
}

TEST(Startup, AnswersThatEndTheStart) {
    {
        ProgramDir dir;
        ScriptedUi ui;
        ui.answer(seams::vbNo);
        MainWindow main;
        EXPECT_FALSE(main.InitConfig(false));
        EXPECT_FALSE(QFile::exists(dir.file(kConfigFileName)));
    }
    {
        // "Да", then "Отмена": the start fails, but the defaults stay for the next start.
        ProgramDir dir;
        ScriptedUi ui;
        ui.answer(seams::vbYes);
        ui.onModal([](QDialog* d) { config(d)->CommandCancel->click(); });
        MainWindow main;
        EXPECT_FALSE(main.InitConfig(false));
        EXPECT_EQ(readBytes(dir.file(kConfigFileName)),
                  cp1251::encode(dir.path() + "\r\n" + dir.path() + "/_out_\r\n"));
        const size_t before = ui.messages.size();
        EXPECT_TRUE(main.InitConfig(false));
        EXPECT_EQ(ui.messages.size(), before);  // no question the second time
    }
}

TEST(Startup, ConfigurationFileCases) {
    ProgramDir dir;
    ScriptedUi ui;
    // A Cyrillic path travels through Windows-1251 both ways.
    const QString cyr = QStringLiteral("/мои документы/база");
    writeBytes(dir.file(kConfigFileName), cp1251::encode(cyr + "\r\n" + cyr + "/выгрузка\r\n"));
    EXPECT_TRUE(ReadConfig());
    EXPECT_EQ(ProgramSettings().BasePath, cyr);
    EXPECT_EQ(ProgramSettings().SavePath, cyr + "/выгрузка");
    EXPECT_TRUE(ui.messages.empty());

    // Lines after the second are ignored; lines are taken as they stand.
    writeBytes(dir.file(kConfigFileName), QByteArray(" a \r\nb\r\nc\r\n"));
    EXPECT_TRUE(ReadConfig());
    EXPECT_EQ(ProgramSettings().BasePath, QStringLiteral(" a "));

    // One line: the read error with its code in the title, then the question.
    writeBytes(dir.file(kConfigFileName), QByteArray("only\r\n"));
    ui.answer(seams::vbOK);
    ui.answer(seams::vbOK);
    ui.answer(seams::vbNo);
    MainWindow main;
    EXPECT_FALSE(main.InitConfig(false));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА - ошибка 1"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Ошибка чтения файла настройки ") + dir.path() + "/k_conf.ini");
    EXPECT_EQ(ui.messages[0].buttons, seams::Buttons::OkCancel);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Подробнее об ошибке : "));
    EXPECT_EQ(ui.messages[2].text, kAskSetup);
    EXPECT_EQ(ProgramSettings().BasePath, QStringLiteral("only"));
}

TEST(Startup, ALineLongerThanAnyPathIsAnUnreadableConfiguration) {
    ProgramDir dir;
    ScriptedUi ui;
    const QByteArray path(kMaxConfigLine, 'p');
    struct Case {
        const char* name;
        QByteArray file;
        int longLine;       // 0: read as it stands
        QString basePath;   // afterwards
    };
    const Case cases[] = {
        {"both lines as long as the bound", path + "\r\n" + path + "\r\n", 0, QString::fromLatin1(path)},
        {"a first line of three million", QByteArray(3'000'000, 'a') + "\r\nb\r\n", 1, QStringLiteral("/до")},
        {"a first line one longer, no second", path + "p", 1, QStringLiteral("/до")},
        {"a second line one longer", "a\r\n" + path + "p\r\nc\r\n", 2, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ProgramSettings().BasePath = QStringLiteral("/до");
        writeBytes(dir.file(kConfigFileName), c.file);
        if (c.longLine) {
            ui.answer(seams::vbOK);  // the read error
            ui.answer(seams::vbOK);  // its details
            ui.answer(seams::vbNo);  // set the program up?
        }
        MainWindow main;
        EXPECT_EQ(main.InitConfig(false), c.longLine == 0);
        EXPECT_EQ(ProgramSettings().BasePath, c.basePath);
        if (c.longLine == 0) {
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 3u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА - ошибка 1"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Ошибка чтения файла настройки ") + dir.path() + "/k_conf.ini");
        EXPECT_TRUE(ui.messages[1].text.endsWith(
            QStringLiteral("Строка %1 файла настройки длиннее 4096 знаков").arg(c.longLine)));
        EXPECT_EQ(ui.messages[2].text, kAskSetup);
        EXPECT_TRUE(ui.allAnswersUsed());
    }
}

TEST(Startup, AFullDiskKeepsTheConfigurationAndTheDialogOpen) {
    ProgramDir dir;
    ScriptedUi ui;
    const QByteArray stored = cp1251::encode(dir.path() + "\r\n" + dir.path() + "\r\n");
    writeBytes(dir.file(kConfigFileName), stored);
    ASSERT_TRUE(ReadConfig());
    const QString other = dir.file(QStringLiteral("вывод"));
    ASSERT_TRUE(QDir().mkdir(other));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const seams::DiskFault fault : {seams::DiskFault{0, false}, seams::DiskFault{7, false},
                                         seams::DiskFault{-1, true}}) {
        SCOPED_TRACE(fault.room);
        ui.messages.clear();
        seams::setDiskFault(fault);
        ui.onModal([&](QDialog* d) {
            SettingsDialog* f = config(d);
            f->Text1(1).setText(other);
            f->CommandSave->click();
            EXPECT_TRUE(f->isVisible());
            EXPECT_FALSE(f->SavedFlag);
            f->CommandCancel->click();
        });
        EXPECT_FALSE(SettingsDialog::ShowConfig());
        seams::setDiskFault({});
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА - ошибка 2"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Ошибка записи файла настройки") + dir.path() + "/k_conf.ini");
        EXPECT_TRUE(ui.messages[1].text.endsWith(QStringLiteral("на диске нет места")));
        EXPECT_EQ(readBytes(dir.file(kConfigFileName)), stored);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_EQ(ProgramSettings().SavePath, dir.path());
    }
    // With room on the disk the same save is stored.
    ui.onModal([&](QDialog* d) {
        SettingsDialog* f = config(d);
        f->Text1(1).setText(other);
        f->CommandSave->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(SettingsDialog::ShowConfig());
    EXPECT_EQ(readBytes(dir.file(kConfigFileName)), cp1251::encode(dir.path() + "\r\n" + other + "\r\n"));
}

TEST(Startup, AConfigurationThatCannotBeWrittenIsNeverReportedAsSaved) {
    ProgramDir dir;
    ScriptedUi ui;
    // A folder in the file's place makes every write fail.
    QDir(dir.path()).mkdir(kConfigFileName);
    ui.answer(seams::vbOK);   // it cannot be read either
    ui.answer(seams::vbOK);   // the details
    ui.answer(seams::vbYes);  // set the program up
    MainWindow main;
    EXPECT_FALSE(main.InitConfig(false));
    ASSERT_GE(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА - ошибка 1"));
    EXPECT_EQ(ui.messages[3].title, QStringLiteral("Система ТОЛВА - ошибка 2"));
    EXPECT_EQ(ui.messages[3].text, QStringLiteral("Ошибка записи файла настройки") + dir.path() + "/k_conf.ini");

    // From the dialog: the error is shown and the dialog stays open.
    ProgramSettings().BasePath = QStringLiteral("/old");
    ProgramSettings().SavePath = dir.path();
    ui.messages.clear();
    ui.onModal([&](QDialog* d) {
        SettingsDialog* f = config(d);
        f->Text1(0).setText(dir.path());
        f->CommandSave->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->SavedFlag);
        f->CommandCancel->click();
    });
    EXPECT_FALSE(SettingsDialog::ShowConfig());
    EXPECT_EQ(ProgramSettings().BasePath, QStringLiteral("/old"));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Система ТОЛВА - ошибка 2"));
}

TEST(Startup, ASaveFolderThatCannotBeCreated) {
    ProgramDir dir;
    ScriptedUi ui;
    for (int keepOpen : {seams::vbYes, seams::vbNo}) {
        ui.messages.clear();
        ui.onModal([&](QDialog* d) {
            SettingsDialog* f = config(d);
            f->Text1(0).setText(dir.path());
            f->Text1(1).setText(dir.file(QStringLiteral("нет/и не будет")));
            ui.answer(seams::vbYes);     // create it
            ui.answer(seams::vbOK);      // the folder-creation error
            ui.answer(seams::vbOK);      // its details
            ui.answer(keepOpen);         // choose another?
            f->CommandSave->click();
            EXPECT_EQ(f->isVisible(), keepOpen == seams::vbYes);
            if (f->isVisible()) f->CommandCancel->click();
        });
        EXPECT_FALSE(SettingsDialog::ShowConfig());
        ASSERT_EQ(ui.messages.size(), 4u);
        EXPECT_EQ(ui.messages[1].title, QStringLiteral("Система ТОЛВА - ошибка 3"));
        EXPECT_EQ(ui.messages[1].text, QStringLiteral("Ошибка создания директории"));
        EXPECT_EQ(ui.messages[3].text,
                  QStringLiteral("Невозможно создать указанный каталог!\r\nКонфигурация не сохранена\r\nВыбрать другой?"));
        EXPECT_FALSE(QFile::exists(dir.file(kConfigFileName)));
    }
}

TEST(MainWindow, MenuHelpAndAbout) {
    ProgramDir dir;
    ScriptedUi ui;
    MainWindow main;
    EXPECT_EQ(main.mnuMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(main.mnuService->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(main.mnuhelp1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(main.minimumSize(), main.maximumSize());

    // Help missing: one box with the path, one log line, nothing opened.
    main.mnuhelp1->trigger();
    const QString text = QStringLiteral("Не удаётся найти либо открыть файл справки: ") + dir.path() + "/Help.docx";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_TRUE(ui.opened.empty());
    EXPECT_TRUE(dir.readLog().contains(text));

    writeBytes(dir.file(QStringLiteral("Help.docx")), QByteArray("PK"));
    main.mnuhelp1->trigger();
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], dir.path() + "/Help.docx");

    // Through the desktop: a desktop without an application for it gives the same box.
    {
        FakeDesktop desktop("");
        ui.messages.clear();
        main.mnuhelp1->trigger();
        EXPECT_EQ(ui.texts(), std::vector<QString>{text});
        EXPECT_EQ(dir.readLog().count(text), 2);
        EXPECT_TRUE(desktop.opened().isEmpty());
    }
    {
        FakeDesktop desktop("writer.desktop");
        ui.messages.clear();
        main.mnuhelp1->trigger();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(desktop.opened(1), QStringList{dir.path() + "/Help.docx"});
    }

    main.mnuAbout->trigger();
    ASSERT_EQ(ui.modeless.size(), 1u);
    ui.modeless[0]->close();

    // "Ввод документов" shows the catalogue modally.
    ui.onModal([](QDialog* d) {
        auto* k = dynamic_cast<CatalogueWindow*>(d);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Caption(), QStringLiteral("Каталог документов"));
        k->Command2(6).click();
    });
    main.mnuMenu->trigger();
    EXPECT_EQ(ui.modalCount, 1);
}

TEST(MainWindow, AnOpenAboutBoxOutlivesTheMainWindow) {
    ProgramDir dir;
    ScriptedUi ui;
    // The program's end is watched, not carried out: the run is ended by the test.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    int lastClosed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastClosed; });
    MainWindow main;
    QPointer<QWidget> about;
    int afterMain = -1, afterAbout = -1;
    QTimer::singleShot(0, [&] {
        main.show();
        main.mnuAbout->trigger();
        main.mnuAbout->trigger();  // the open box is shown again, not a second one
        if (!ui.modeless.empty()) about = ui.modeless[0];
        main.close();
        QTimer::singleShot(0, [&] {
            afterMain = lastClosed;
            if (about) about->close();
            QTimer::singleShot(0, [&] {
                afterAbout = lastClosed;
                QCoreApplication::quit();
            });
        });
    });
    QCoreApplication::exec();
    QObject::disconnect(counting);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);

    ASSERT_EQ(ui.modeless.size(), 2u);
    EXPECT_EQ(ui.modeless[0], ui.modeless[1]);
    // The program runs on while the about box is open, and ends when it closes.
    EXPECT_EQ(afterMain, 0);
    EXPECT_EQ(afterAbout, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

TEST(MainWindow, SettingsReadTheConfigurationAgain) {
    ProgramDir dir;
    ScriptedUi ui;
    writeBytes(dir.file(kConfigFileName), cp1251::encode(dir.path() + "\r\n" + dir.path() + "\r\n"));
    MainWindow main;
    ASSERT_TRUE(main.InitConfig(false));
    main.show();
    ui.onModal([&](QDialog* d) {
        SettingsDialog* f = config(d);
        f->Text1(1).setText(dir.file(QStringLiteral("новая")));
        ui.answer(seams::vbYes);
        f->CommandSave->click();
    });
    main.mnuService->trigger();
    EXPECT_EQ(ProgramSettings().SavePath, dir.file(QStringLiteral("новая")));
    EXPECT_TRUE(main.isVisible());
    main.close();
}
