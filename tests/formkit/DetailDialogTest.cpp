// The dialog frame on a small dialog of one box (the charter capital's amount): the
// saved flag, the question on closing, the save, a failed write, a document that
// may not be edited.
#include <gtest/gtest.h>

#include "formkit/DetailDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

using vb::Kind;

const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::PictureBox, .name = "MenuBar", .width = 6000, .height = 345},
    {.kind = Kind::CommandButton, .name = "Command2", .index = 0, .width = 1500, .height = 345,
     .caption = "  Сохранить  ", .container = "MenuBar"},
    {.kind = Kind::CommandButton, .name = "Check", .left = 1500, .width = 2000, .height = 345,
     .caption = "  Контроль ввода  ", .container = "MenuBar"},
    {.kind = Kind::CommandButton, .name = "Exit", .left = 3500, .width = 2000, .height = 345,
     .caption = "  Выход  ", .container = "MenuBar"},
    {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 600, .width = 1500, .height = 255,
     .caption = "Сумма"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 1700, .top = 600, .width = 2000, .height = 300},
};

DialogDescription describe(const char* field) {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_Test");
    d.table = QStringLiteral("VxodCapit");
    d.row = {.pairs = {{0, {field}}}, .positions = "0"};
    d.digitsList = QStringLiteral("0");
    return d;
}

class TestDialog : public DetailDialog {
public:
    explicit TestDialog(const char* field = "Summa") : DetailDialog(describe(field)) {
        registerFrame();
        build(kDesign);
        connectFrame();
        editableControls() = {&Text1, &Command2};
    }
};

class DialogFrame : public DocumentFixture {
protected:
    void open(const std::function<void(TestDialog&)>& script, const char* field = "Summa") {
        ui.onModal([&](QDialog* d) { script(static_cast<TestDialog&>(*d)); });
        TestDialog dialog(field);
        dialog.RunStart(button);
    }
    QString stored() { return value(QStringLiteral("select Summa from VxodCapit where idReg = 7")); }
};

TEST_F(DialogFrame, UnsavedCloseAsksAndSaveMarks) {
    open([&](TestDialog& d) {
        EXPECT_FALSE(d.Saved);
        ui.answer(seams::vbNo);
        d.ExitButton->click();
        EXPECT_TRUE(d.isVisible());
        ui.answer(seams::vbYes);
        d.close();
    });
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
    EXPECT_EQ(stored(), QStringLiteral("<none>"));

    open([&](TestDialog& d) {
        d.Text1(0).setText(QStringLiteral("1500"));
        d.Command2(0).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(stored(), QStringLiteral("1500"));
    EXPECT_EQ(value(QStringLiteral("select DtZap from VxodCapit where idReg = 7")), QStringLiteral("21.12.2026"));

    // The row exists: the dialog reads it, and closing asks nothing (typed edits dropped).
    open([&](TestDialog& d) {
        EXPECT_TRUE(d.Saved);
        EXPECT_EQ(d.Text1(0).Text(), QStringLiteral("1500"));
        d.Text1(0).setText(QStringLiteral("9"));
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(stored(), QStringLiteral("1500"));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(DialogFrame, FailedWriteKeepsTheDialogOpen) {
    open([&](TestDialog& d) {
        d.Text1(0).setText(QStringLiteral("1"));
        d.Command2(0).click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Saved);
        EXPECT_FALSE(ui.shown(QStringLiteral("Данные сохранены.")));
        ui.answer(seams::vbYes);
        d.close();
    }, "NoSuchField");
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
    EXPECT_EQ(stored(), QStringLiteral("<none>"));
}

TEST_F(DialogFrame, NotEditableDocumentOffersNoSave) {
    CurrentDocument().DocEditable = false;
    open([&](TestDialog& d) {
        EXPECT_FALSE(d.Command2(0).isEnabled());
        EXPECT_FALSE(d.Text1(0).isEnabled());
        EXPECT_TRUE(d.CheckButton->isEnabled());
        d.ExitButton->click();  // no question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DialogFrame, KeysTurnApostrophesAndKeepDigits) {
    open([&](TestDialog& d) {
        d.Text1(0).typeText(QStringLiteral("1'2x3"));
        EXPECT_EQ(d.Text1(0).Text(), QStringLiteral("123"));
        ui.answer(seams::vbYes);
        d.close();
    });
}

}  // namespace
