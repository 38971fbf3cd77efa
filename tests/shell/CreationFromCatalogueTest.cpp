// A document's whole road through the creation form: created in the catalogue,
// filled and saved, closed, and opened again with "Изменить".
#include <gtest/gtest.h>

#include "CatalogueRoad.h"
#include "forms/CreationForm.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;
using namespace shelltest;

namespace {

TEST(CreationFromCatalogue, CreateFillSaveCloseAndReopen) {
    ProgramDir dir;
    ScriptedUi ui;
    CatalogueWindow w;
    ChooseKind(w, 100002);

    const QString name = QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО \"ЛУЧ\"");
    ui.onModal([&](QDialog* d) {
        auto* f = dynamic_cast<CreationForm*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Option1(0).Value());
        EXPECT_EQ(f->Text1(4).Text(), QString());
        f->Text1(4).setText(name);
        f->Text1(5).setText(QStringLiteral("АО \"ЛУЧ\""));
        ui.answer(seams::vbYes);  // no legal form chosen: save anyway
        ui.onModal([](QDialog* errors) { errors->close(); });
        f->SaveMenu(0).click();
        f->ExitMenu->click();
    });
    w.Command2(CatalogueWindow::kCreate).click();
    EXPECT_TRUE(ui.shown(QStringLiteral("Информация сохранена.")));

    // The catalogue shows the saved name, and the document is refused for printing.
    ExpectSavedWithErrors(name);

    ui.onModal([&](QDialog* d) {
        auto* f = dynamic_cast<CreationForm*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Text1(4).Text(), name);
        EXPECT_EQ(f->Text1(5).Text(), QStringLiteral("АО \"ЛУЧ\""));
        f->Unload();
    });
    w.Command2(CatalogueWindow::kEdit).click();
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace
