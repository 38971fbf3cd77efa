// A change document's road: created in the catalogue, filled and saved on the change
// form, closed, and opened again with "Изменить".
#include <gtest/gtest.h>

#include "CatalogueRoad.h"
#include "forms/ChangeForm.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;
using namespace shelltest;

namespace {

TEST(ChangeFromCatalogue, CreateFillSaveCloseAndReopen) {
    ProgramDir dir;
    ScriptedUi ui;
    CatalogueWindow w;
    ASSERT_TRUE(ChooseKind(w, 100009));

    const QString name = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ \"ЗАРЯ\"");
    ui.onModal([&](QDialog* d) {
        auto* f = dynamic_cast<ChangeForm*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Text1(26).Visible());
        EXPECT_FALSE(f->Label1(11).Visible());
        f->Text1(4).setText(name);
        f->Text1(26).setText(QStringLiteral("17"));
        f->Text1(27).setText(QStringLiteral("закон о регистрации"));
        f->SaveMenu(0).click();
        f->ExitMenu->click();
    });
    w.Command2(CatalogueWindow::kCreate).click();
    // Today's date only warns; the missing applicant stops the check; the save goes on.
    EXPECT_EQ(ui.texts(), (std::vector<QString>{QStringLiteral("Дата регистрации больше (равна) сегодняшняшнего дня!"),
                                                QStringLiteral("Заполните следующий раздел: \r\n5.  Сведения о заявителе"),
                                                QStringLiteral("Информация сохранена.")}));

    ExpectSavedWithErrors(name);

    ui.onModal([&](QDialog* d) {
        auto* f = dynamic_cast<ChangeForm*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Text1(4).Text(), name);
        EXPECT_EQ(f->Text1(26).Text(), QStringLiteral("17"));
        EXPECT_EQ(f->Text1(27).Text(), QStringLiteral("закон о регистрации"));
        f->Unload();
    });
    w.Command2(CatalogueWindow::kEdit).click();
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace
