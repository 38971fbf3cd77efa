// A document of each liquidation form's kinds created in the catalogue, filled and
// saved on its form, closed, and opened again with "Изменить".
#include <gtest/gtest.h>

#include "CatalogueRoad.h"
#include "forms/CessationForm.h"
#include "forms/CourtLiquidationForm.h"
#include "forms/LiquidationForm.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;
using namespace shelltest;

namespace {

struct RoadCase {
    long kind;
    int nameBox;
    bool errorWindow;  // the pre-save check lists its errors in the error window
    std::function<InputForm*(QDialog*)> cast;
};

class LiquidationFromCatalogue : public ::testing::TestWithParam<RoadCase> {};

TEST_P(LiquidationFromCatalogue, CreateFillSaveCloseAndReopen) {
    const RoadCase c = GetParam();
    ProgramDir dir;
    ScriptedUi ui;
    CatalogueWindow w;
    ChooseKind(w, c.kind);

    const QString name = QStringLiteral("ОБЩЕСТВО \"ВОСХОД\"");
    ui.onModal([&](QDialog* d) {
        InputForm* f = c.cast(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Text1(c.nameBox).Text(), QString());
        f->Text1(c.nameBox).setText(name);
        // Nothing else entered: the pre-save check refuses, the save goes on.
        if (c.errorWindow) ui.onModal([](QDialog* errors) { errors->close(); });
        f->SaveMenu(0).click();
        f->ExitMenu->click();
    });
    w.Command2(CatalogueWindow::kCreate).click();
    EXPECT_TRUE(ui.shown(QStringLiteral("Информация сохранена.")));

    ExpectSavedWithErrors(name);

    ui.onModal([&](QDialog* d) {
        InputForm* f = c.cast(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Text1(c.nameBox).Text(), name);
        f->Unload();
    });
    w.Command2(CatalogueWindow::kEdit).click();
    EXPECT_TRUE(ui.allAnswersUsed());
}

template <class F>
InputForm* As(QDialog* d) {
    return dynamic_cast<F*>(d);
}

INSTANTIATE_TEST_SUITE_P(EachForm, LiquidationFromCatalogue,
                         ::testing::Values(RoadCase{100010, 4, false, As<LiquidationForm>},
                                           RoadCase{100012, 4, true, As<CessationForm>},
                                           RoadCase{102010, 1, false, As<CourtLiquidationForm>}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

}  // namespace
