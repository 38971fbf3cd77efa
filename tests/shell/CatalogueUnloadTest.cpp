// The unload file written from the catalogue: its menu command and Esc, past the gate.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "data/Database.h"
#include "shell/CatalogueWindow.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

using namespace tolva;

namespace {

// Writes the unload file of an error-free document twice, first by the menu command and then by
// Esc, and expects the same bytes both times. The document is added with noErr = 1 before the
// window is built, so it is the current row and passes the gate. File names and answers are queued
// before each trigger, because the boxes take them as they appear.
TEST(CatalogueUnloadTest, MenuCommandAndEscWriteTheCurrentDocumentsFile) {
    ProgramDir dir;
    ScriptedUi ui;
    ASSERT_TRUE(EnsureSharedConnection());
    testdb::addDocument({.idReg = 7, .idVidReg = 100001, .name = "Ромашка", .noErr = 1, .work = 1,
                         .dtStart = "2026-01-01 10:00:00", .dtZap = "2026-01-01 10:00:00"});
    // One row in a document table gives the file a section to show: Num 3 and TextQ 1 come out as
    // VxodForm{Num{3}TextQ{1}}.
    SharedConnection().execute(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ) VALUES (7, 3, '1')"));
    const QString path = dir.file(QStringLiteral("каталог.tvf"));
    CatalogueWindow w;
    w.show();

    ui.nextSaveFile(path);
    w.Command2(CatalogueWindow::kUnload).click();
    EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Файл создан.")}));
    const QByteArray first = readBytes(path);
    EXPECT_TRUE(first.startsWith("Program/Version {"));
    EXPECT_TRUE(first.contains("\r\nIdVidReg{100001}\r\nDATA {}\r\nVxodForm{Num{3}TextQ{1}}\r\n}\r\n"));

    // Esc runs the same command: the file is there, so the replace question comes first.
    ui.messages.clear();
    ui.nextSaveFile(path);
    ui.answer(seams::vbYes);
    w.DataGrid->setFocus();
    // The key goes to the widget that really holds the focus; the grid is the fallback when the
    // application has none.
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : w.DataGrid;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Такой Файл существует! Заменить?"),
                                                QStringLiteral("Файл создан.")}));
    EXPECT_EQ(readBytes(path), first);
    // Esc would close an ordinary QDialog; here the catalogue must stay open.
    EXPECT_TRUE(w.isVisible());
    w.Command2(CatalogueWindow::kExit).click();
}

}  // namespace
