// Band removal on windows that were never shown, and switching controls with the
// editable flag.
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "formkit/BandRemoval.h"
#include "formkit/Editability.h"
#include "platform/Form.h"

using namespace tolva;

namespace {
using vb::Kind;

// Five rows of a label and a box, 480 twips apart, and a frame with two rows below them.
const std::vector<vb::ControlDef> kRows = {
    {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 120, .width = 1500, .height = 255,
     .caption = "Строка 0"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 1800, .top = 120, .width = 3000, .height = 315},
    {.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 600, .width = 1500, .height = 255,
     .caption = "Строка 1"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 1800, .top = 600, .width = 3000, .height = 315},
    {.kind = Kind::Label, .name = "Label1", .index = 2, .left = 120, .top = 1080, .width = 1500, .height = 255,
     .caption = "Строка 2"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 1800, .top = 1080, .width = 3000, .height = 315},
    {.kind = Kind::Label, .name = "Label1", .index = 3, .left = 120, .top = 1560, .width = 1500, .height = 255,
     .caption = "Строка 3"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 1800, .top = 1560, .width = 3000, .height = 315},
    {.kind = Kind::Label, .name = "Label1", .index = 4, .left = 120, .top = 2040, .width = 1500, .height = 255,
     .caption = "Строка 4"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = 1800, .top = 2040, .width = 3000, .height = 315},
    {.kind = Kind::Frame, .name = "Frame1", .index = 0, .left = 120, .top = 2520, .width = 6000, .height = 1200,
     .caption = "Рамка"},
    {.kind = Kind::Label, .name = "Label1", .index = 5, .left = 120, .top = 240, .width = 1500, .height = 255,
     .caption = "В рамке 1", .container = "Frame1", .containerIndex = 0},
    {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 1800, .top = 240, .width = 3000, .height = 315,
     .container = "Frame1", .containerIndex = 0},
    {.kind = Kind::Label, .name = "Label1", .index = 6, .left = 120, .top = 720, .width = 1500, .height = 255,
     .caption = "В рамке 2", .container = "Frame1", .containerIndex = 0},
    {.kind = Kind::TextBox, .name = "Text1", .index = 6, .left = 1800, .top = 720, .width = 3000, .height = 315,
     .container = "Frame1", .containerIndex = 0},
    {.kind = Kind::Line, .name = "Line1", .index = 0, .left = 0, .top = 1000, .width = 6000, .height = 0},  // inside the band of row 2
    {.kind = Kind::Line, .name = "Line1", .index = 1, .left = 0, .top = 1500, .width = 6000, .height = 0},  // below it
};

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        form.registerArray(Label1);
        form.registerArray(Text1);
        form.registerArray(Frame1);
        form.registerArray(Line1);
        form.build(kRows);
        form.setClientSize(6240, 3900);
    }
    vb::Form form;
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::Frame> Frame1{"Frame1"};
    vb::ControlArray<vb::Line> Line1{"Line1"};
    EditableControls all{&Label1, &Text1, &Frame1};
};

TEST_F(LayoutTest, BandMovesRowsBelowUpAndFitsTheWindow) {
    HideItems(Label1(1), Label1(2), all, 0, false, nullptr, 90);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(Label1(1).Visible());
    EXPECT_FALSE(Text1(1).Visible());
    EXPECT_TRUE(Label1(0).Visible());
    EXPECT_TRUE(Label1(2).Visible());
    // The first kept row stands where the removed row stood; all below moved the same.
    EXPECT_EQ(Label1(0).Top(), 120);
    EXPECT_EQ(Label1(2).Top(), 600);
    EXPECT_EQ(Text1(2).Top(), 600);
    EXPECT_EQ(Label1(4).Top(), 1560);
    EXPECT_EQ(Frame1(0).Top(), 2040);
    // Controls inside the frame are of another container: untouched.
    EXPECT_EQ(Label1(5).Top(), 240);
    // The window fits its lowest visible control (the frame) plus the margin.
    EXPECT_EQ(form.ScaleHeight(), 2040 + 1200 + 90);
}

TEST_F(LayoutTest, TwoBandsComposeAndIncludeBottomRemovesIt) {
    HideItems(Label1(1), Label1(2), all, 0, false, nullptr, 90);
    HideItems(Label1(3), Label1(4), all, 0, false, nullptr, 90);
    EXPECT_FALSE(Label1(3).Visible());
    EXPECT_EQ(Label1(4).Top(), 2040 - 480 - 480);
    // With the bottom included, the bottom row goes with the band.
    HideItems(Label1(2), Label1(4), all, 0, true, nullptr, 90);
    EXPECT_FALSE(Label1(2).Visible());
    EXPECT_FALSE(Label1(4).Visible());
    EXPECT_TRUE(Label1(0).Visible());
    EXPECT_EQ(Frame1(0).Top(), 1560 - (1080 + 255 + 1 - 600));
    // Fitted to within one step of the lowest control plus the margin.
    const int target = Frame1(0).Top() + Frame1(0).Height() + 90;
    EXPECT_GE(form.ScaleHeight(), target);
    EXPECT_LT(form.ScaleHeight(), target + 15);
}

TEST_F(LayoutTest, StraddlingControlsAndTheOffset) {
    // Row 1's box is made to straddle the band's upper edge; row 2's box to start
    // inside the band and end below it.
    Text1(1).setTop(480);
    Text1(2).move(1800, 1300, 3000, 600);  // 1300..1900 against the band 1080..1560
    HideItems(Label1(2), Label1(3), all, 0, false, nullptr, 90);
    EXPECT_TRUE(Text1(1).Visible());
    EXPECT_EQ(Text1(1).Top(), 480);
    EXPECT_TRUE(Text1(2).Visible());
    EXPECT_EQ(Text1(2).Top(), 1300 - 480);
    EXPECT_FALSE(Label1(2).Visible());
    // An offset widens the band at both edges: the bottom row ends 2 * offset higher.
    HideItems(Label1(0), Label1(1), all, 30, false, nullptr, 90);
    EXPECT_EQ(Label1(1).Top(), 120 - 60);
}

TEST_F(LayoutTest, BandInsideAFrameShrinksOnlyTheFrame) {
    const int windowHeight = form.Height();
    HideItems(Label1(5), Label1(6), all, 0, false, nullptr, 90);
    EXPECT_FALSE(Label1(5).Visible());
    EXPECT_FALSE(Text1(5).Visible());
    EXPECT_EQ(Label1(6).Top(), 240);
    EXPECT_EQ(Frame1(0).Height(), 1200 - 480);
    EXPECT_EQ(Frame1(0).Top(), 2520);
    EXPECT_EQ(Label1(4).Top(), 2040);
    EXPECT_EQ(form.Height(), windowHeight);
}

TEST_F(LayoutTest, LinesInsideTheBandHideAndLinesBelowMove) {
    HideItems(Label1(2), Label1(3), all, 0, false, &Line1, 90);
    // Line 0 lies at 1000, above the band 1080..1560: stays. Line 1 at 1500 is inside.
    EXPECT_TRUE(Line1(0).Visible());
    EXPECT_EQ(Line1(0).Y1(), 1000);
    EXPECT_FALSE(Line1(1).Visible());
    HideItems(Label1(0), Label1(1), all, 0, false, &Line1, 90);
    EXPECT_EQ(Line1(0).Y1(), 1000 - 480);
    EXPECT_EQ(Line1(0).Y2(), 1000 - 480);
}

TEST_F(LayoutTest, WindowGrowsToTheMarginWhenTooSmall) {
    HideItems(Label1(1), Label1(2), all, 0, false, nullptr, 3000);
    EXPECT_EQ(form.ScaleHeight(), 2040 + 1200 + 3000);
}

TEST_F(LayoutTest, EnableControlsFollowsTagsAndNames) {
    Text1(0).setTag(QStringLiteral("!!!"));
    Label1(1).setTag(QStringLiteral("Ввести"));
    const long before = Text1(0).BackColor();
    EditableControls arrays{&Label1, &Text1};
    EnableControls(arrays, false);
    EXPECT_TRUE(Text1(0).Enabled());
    EXPECT_EQ(Text1(0).BackColor(), before);
    EXPECT_FALSE(Text1(1).Enabled());
    EXPECT_EQ(Text1(1).BackColor(), kNotEditableBack);
    EXPECT_FALSE(Label1(0).Enabled());
    EXPECT_NE(Label1(0).BackColor(), kNotEditableBack);
    EXPECT_TRUE(Label1(1).Enabled());
    EnableControls(arrays, true);
    EXPECT_TRUE(Text1(1).Enabled());
    EXPECT_EQ(Text1(1).BackColor(), EditableBack());
    EXPECT_TRUE(Label1(0).Enabled());
}

// What the editable switch reads: any tag keeps a control out of it, and a name
// holding "text" or "comb" in any case takes the background.
TEST(EditableSwitch, TagsAndBoxNames) {
    vb::Form form;
    vb::TextBox box(&form);
    for (const char* tag : {kDisplayOnlyTag, "!!!!", "Ввести ФЛ", "100042"}) {
        box.setTag(QString::fromUtf8(tag));
        EXPECT_FALSE(FollowsEditable(box)) << tag;
    }
    box.setTag(QString());
    EXPECT_TRUE(FollowsEditable(box));
    const struct {
        const char* name;
        bool box;
    } names[] = {{"Text1", true},   {"txtName", false}, {"TEXT2", true},      {"Combo1", true},
                 {"cmbComb", true}, {"Label1", false},  {"DTPicker1", false}, {"Command1", false},
                 {"cmbList", false}, {"Check1", false}};
    for (const auto& n : names) EXPECT_EQ(TakesBackground(QString::fromUtf8(n.name)), n.box) << n.name;
}

TEST_F(LayoutTest, EnableByComboAndCheckButton) {
    auto* combo = new vb::ComboBox(&form);
    combo->setIdentity(QStringLiteral("Combo1"), 0);
    combo->AddItem(QStringLiteral("[Не выбрано]"), 0);
    combo->AddItem(QStringLiteral("Паспорт"), 21);
    combo->setListIndex(0);
    EnableByCombo(*combo, Text1, QStringLiteral("2|3"), &Label1(4));
    EXPECT_FALSE(Text1(2).Enabled());
    EXPECT_FALSE(Text1(3).Enabled());
    EXPECT_EQ(Text1(3).BackColor(), kNotEditableBack);
    EXPECT_FALSE(Label1(4).Enabled());
    EXPECT_TRUE(Text1(1).Enabled());
    combo->setListIndex(1);
    EnableByCombo(*combo, Text1, QStringLiteral("2|3"), nullptr);
    EXPECT_TRUE(Text1(2).Enabled());
    combo->setListIndex(0);
    combo->setEnabled(false);
    EnableByCombo(*combo, Text1(2));
    EXPECT_TRUE(Text1(2).Enabled());

    auto* check = new vb::CommandButton(&form);
    CurrentDocument().DocEditable = false;
    SetCheckButton(Text1(0), *check);
    EXPECT_TRUE(check->Visible());
    CurrentDocument().DocEditable = true;
    SetCheckButton(Text1(0), *check);
    EXPECT_FALSE(check->Visible());
    CurrentDocument() = CurrentDocumentData{};
}

}  // namespace

TEST(BandRemovalOnTabs, AroundAndInsideATabControl) {
    const std::vector<vb::ControlDef> design = {
        {.kind = vb::Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 120, .width = 1500, .height = 255},
        {.kind = vb::Kind::TextBox, .name = "Text1", .index = 0, .left = 1800, .top = 120, .width = 3000, .height = 315},
        {.kind = vb::Kind::TabControl, .name = "SSTab1", .index = 0, .left = 120, .top = 600, .width = 6000,
         .height = 2400, .caption = "Первая|Вторая"},
        {.kind = vb::Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 480, .width = 1500, .height = 255,
         .container = "SSTab1", .containerIndex = 0},
        {.kind = vb::Kind::TextBox, .name = "Text1", .index = 1, .left = 1800, .top = 480, .width = 3000, .height = 315,
         .container = "SSTab1", .containerIndex = 0},
        {.kind = vb::Kind::Label, .name = "Label1", .index = 2, .left = 120, .top = 960, .width = 1500, .height = 255,
         .container = "SSTab1", .containerIndex = 0},
        {.kind = vb::Kind::TextBox, .name = "Text1", .index = 2, .left = 1800, .top = 960, .width = 3000, .height = 315,
         .container = "SSTab1", .containerIndex = 0},
        {.kind = vb::Kind::TextBox, .name = "Text1", .index = 3, .left = 1800, .top = 1440, .width = 3000, .height = 315,
         .container = "SSTab1", .containerIndex = 0, .containerPage = 1},
    };
    vb::Form form;
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::TabControl> SSTab1{"SSTab1"};
    form.registerArray(Label1);
    form.registerArray(Text1);
    form.registerArray(SSTab1);
    form.build(design);
    form.setClientSize(6240, 3200);
    const EditableControls all{&Text1, &SSTab1, &Label1};

    // Inside: the row of Label1(1) goes; the rows below it on both pages move up.
    const int windowHeight = form.Height();
    HideItems(Label1(1), Label1(2), all, 0, false, nullptr, 90);
    EXPECT_FALSE(Label1(1).Visible());
    EXPECT_FALSE(Text1(1).Visible());
    EXPECT_TRUE(Text1(2).Visible());
    EXPECT_EQ(Text1(2).Top(), 480);
    EXPECT_EQ(Text1(3).Top(), 960);  // on the second page, below the band: moved with it
    EXPECT_EQ(SSTab1(0).Height(), 2400 - 480);
    EXPECT_EQ(SSTab1(0).page(1).Height(), 2400 - 480);
    EXPECT_EQ(form.Height(), windowHeight);  // a tab control is fitted, not the window

    // Above: the first row goes; the tab control moves up, its pages' controls with it.
    const int pageTextY = Text1(2).widget()->mapTo(&form, QPoint(0, 0)).y();
    HideItems(Label1(0), SSTab1(0), all, 0, false, nullptr, 90);
    EXPECT_FALSE(Text1(0).Visible());
    EXPECT_EQ(SSTab1(0).Top(), 120);
    EXPECT_EQ(Text1(2).Top(), 480);
    EXPECT_EQ(vb::toTwips(pageTextY - Text1(2).widget()->mapTo(&form, QPoint(0, 0)).y()), 480);
    EXPECT_EQ(form.ScaleHeight(), 120 + 1920 + 90);
}
