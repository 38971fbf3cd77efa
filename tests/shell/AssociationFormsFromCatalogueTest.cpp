// The road of a document of each kind of the farm household, association and invalid
// records forms: created in the catalogue, its name entered and saved, closed, and
// opened again with "Изменить" on the same form.
#include <gtest/gtest.h>

#include "CatalogueRoad.h"
#include "forms/AssociationChangeForm.h"
#include "forms/AssociationForm.h"
#include "forms/FarmHouseholdForm.h"
#include "forms/InvalidRecordsForm.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

using namespace tolva;
using namespace shelltest;

namespace {

struct RoadCase {
    long kind;
    std::function<bool(QDialog*)> isItsForm;
    std::vector<int> answers;  // to the pre-save boxes, in order
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.kind; }

template <class Form>
std::function<bool(QDialog*)> formOf() {
    return [](QDialog* d) { return dynamic_cast<Form*>(d) != nullptr; };
}

class FromCatalogue : public ::testing::TestWithParam<RoadCase> {};

TEST_P(FromCatalogue, CreateNameSaveCloseAndReopenOnTheSameForm) {
    const RoadCase& c = GetParam();
    ProgramDir dir;
    ScriptedUi ui;
    CatalogueWindow w;
    ChooseKind(w, c.kind);

    const QString name = QStringLiteral("ОБЩЕСТВЕННАЯ ОРГАНИЗАЦИЯ \"ЛУЧ\"");
    ui.onModal([&](QDialog* d) {
        ASSERT_TRUE(c.isItsForm(d));
        auto* f = dynamic_cast<InputForm*>(d);
        vb::TextBox& box = f->Text1(f->design().fullNameBox);
        EXPECT_EQ(box.Text(), QString());
        box.setText(name);
        for (int a : c.answers) ui.answer(a);
        f->SaveMenu(0).click();
        f->ExitMenu->click();
    });
    w.Command2(CatalogueWindow::kCreate).click();
    EXPECT_TRUE(ui.shown(QStringLiteral("Информация сохранена.")));

    // The catalogue keeps the name; the checks found the sections missing.
    ExpectSavedWithErrors(name, c.kind);

    ui.onModal([&](QDialog* d) {
        ASSERT_TRUE(c.isItsForm(d));
        auto* f = dynamic_cast<InputForm*>(d);
        EXPECT_EQ(f->Text1(f->design().fullNameBox).Text(), name);
        f->Unload();
    });
    w.Command2(CatalogueWindow::kEdit).click();
    EXPECT_TRUE(ui.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FromCatalogue,
                         ::testing::Values(  // no authority chosen; no legal form: save anyway
                                           RoadCase{100062, formOf<FarmHouseholdForm>(), {seams::vbOK, seams::vbYes}},
                                           RoadCase{100065, formOf<FarmHouseholdForm>(), {seams::vbOK, seams::vbYes}},
                                           RoadCase{210001, formOf<AssociationForm>(), {seams::vbYes}},
                                           RoadCase{200007, formOf<AssociationChangeForm>(), {}},
                                           RoadCase{701101, formOf<InvalidRecordsForm>(), {}}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

}  // namespace
