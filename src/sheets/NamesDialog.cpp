/*
 * Edits the single row of an entity's names: a legal form, four names and two languages. Start
 * creates the dialog and leaves the loading and saving to the base class, which follows
 * Description. Each combo has a hidden code box, and kCodeBox ties the two together in both
 * directions: a choice writes the code, and RefreshForm selects the item from it. What is stored
 * comes from the Text1 boxes, not from the combos.
 */
#include "sheets/NamesDialog.h"

#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "sheets/SheetRows.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kClientWidth = 13200;
constexpr int kH = sheetrows::kH;
constexpr int kBoxLeft = 4200;
// 13200 - 4200 - 120 = 8880, which leaves a margin of 120 at the right edge.
constexpr int kBoxWidth = kClientWidth - kBoxLeft - 120;

// A caption at the left of its box; a bold one, a heading across the window.
vb::ControlDef label(int index, int top, const char* caption, bool bold = false, int mousePointer = 0) {
    // A heading gets 13200 - 240 = 12960, the whole window less its margins. A plain caption gets
    // 4200 - 180 = 4020 and so ends 60 before its box.
    vb::ControlDef d = sheetrows::label(index, 120, top, bold ? kClientWidth - 240 : kBoxLeft - 180, caption, bold);
    d.mousePointer = mousePointer;
    return d;
}
// A box higher than one row becomes multi-line with a scroll bar. In this design that applies to
// the full name, which is 900 high.
vb::ControlDef box(int index, int top, int maxLength, int tabIndex, int height = kH) {
    return {.kind = Kind::TextBox, .name = "Text1", .index = index, .left = kBoxLeft, .top = top, .width = kBoxWidth,
            .height = height, .maxLength = maxLength, .tabIndex = tabIndex, .multiLine = height > kH,
            .scrollBars = height > kH ? 2 : 0};
}
vb::ControlDef combo(int index, int top, int tabIndex) {
    return {.kind = Kind::ComboBox, .name = "Combo1", .index = index, .left = kBoxLeft, .top = top, .width = kBoxWidth,
            .height = kH, .tabIndex = tabIndex, .style = 0};
}
vb::ControlDef hidden(int index, int top) { return sheetrows::hidden(index, kClientWidth - 420, top); }

using N = NamesDialog;

const std::vector<vb::ControlDef> kDesign = DialogDesign({.clientWidth = kClientWidth}, {
    label(N::kOpfLabel, 540, "Организационно-правовая форма"),
    combo(N::kOpf, 540, 0),
    hidden(N::kOpfCode, 540),
    label(N::kHeading, 960, "1. Наименование юридического лица", true),
    // A click on the full name's label puts the legal form in front of the name.
    label(N::kFullNameLabel, 1260, "1.1  Полное наименование c ОПФ", false, vb::kPointerCustom),
    // The four name columns hold 4 x 255 characters.
    box(N::kFullName, 1260, 1020, 1, 900),
    label(N::kAbbreviatedLabel, 2280, "1.2  Сокращенное"),
    box(N::kAbbreviatedName, 2280, 253, 2),
    label(N::kShortLabel, 2640, "1.3  Краткое"),
    box(N::kShortName, 2640, 253, 3),
    label(N::kPeoplesLabel, 3000, "1.4  На языке народов РФ"),
    box(N::kPeoplesName, 3000, 253, 4),
    label(N::kPeoplesLangLabel, 3360, "        Указать на каком"),
    combo(N::kLangPeoples, 3360, 5),
    hidden(N::kPeoplesCode, 3360),
    label(N::kForeignLabel, 3720, "1.5  На иностранном языке"),
    box(N::kForeignName, 3720, 253, 6),
    label(N::kForeignLangLabel, 4080, "       Указать на каком"),
    combo(N::kLangForeign, 4080, 7),
    hidden(N::kForeignCode, 4080),
});

// Each combo's code box.
constexpr int kCodeBox[] = {N::kOpfCode, N::kPeoplesCode, N::kForeignCode};

}  // namespace

DialogDescription NamesDialog::Description() {
    DialogDescription d;
    d.windowName = QStringLiteral("vxd_Name");
    d.table = QStringLiteral("VxodName");
    // Box 1 stands four times in positions because the full name is spread over four columns. The
    // list thus expands to 11 entries, one for each column named in the pairs.
    d.row = {.pairs = {{kOpfCode, {"IdOpf"}},
                       {kFullName, {"NameP", "NameP1", "NameP2", "NameP3"}},
                       {kAbbreviatedName, {"NameC"}},
                       {kShortName, {"NameF"}},
                       {kPeoplesName, {"NameN"}},
                       {kPeoplesCode, {"idLangN"}},
                       {kForeignName, {"NameI"}},
                       {kForeignCode, {"idLangI"}}},
             .positions = "0|1|1|1|1|2|-|7"};
    d.hidesAfterSave = true;
    return d;
}

NamesDialog::NamesDialog(short vidForm, QWidget* parent) : DetailDialog(Description(), parent), VidForm(vidForm) {
    setCaption(QStringLiteral("Сведения о наименовании"));
    setClientSize(kClientWidth, 4620);
    registerFrame();
    registerArray(Combo1);
    build(kDesign);
    connectFrame();
    editableControls() = {&Combo1, &Text1, &Command2};

    LoadOPF(Combo1(kOpf));
    LoadLang(Combo1(kLangPeoples), false);
    LoadLang(Combo1(kLangForeign), true);
    // The combo's index picks the box: combo 2 gives kCodeBox[2], which is box 7. A fourth combo
    // would need a fourth entry there, or this line and RefreshForm would read past the end of the
    // array.
    ConnectCombos(Combo1, this, [this](int i) { ComboToText(Combo1(i), Text1(kCodeBox[i])); });
    vb::guardConnect(&Label1(kFullNameLabel), &vb::Label::Click, this, QStringLiteral("Label1_Click(2)"),
                     [this] { PrefixWithCombo(Text1(kFullName), Combo1(kOpf)); });

    // The design carries the caption for the other forms, so it is replaced once the label has
    // been built.
    if (VidForm == 1) Label1(kShortLabel).setCaption(QStringLiteral("1.3  Фирменное"));
    ResetCodes();
}

void NamesDialog::Start(short& VidForm, vb::CommandButton* Butt) {
    NamesDialog dialog(VidForm);
    dialog.RunStart(Butt);
}

// Boxes 0, 5 and 7 are the three code boxes, so a language left unchosen is stored as "0" and not
// as a blank.
void NamesDialog::ResetCodes() { FillTexts(Text1, QStringLiteral("0|5|7"), QStringLiteral("0")); }

void NamesDialog::RefreshForm() {
    for (int i : Combo1.indices()) SelectByCode(Combo1(i), Text1(kCodeBox[i]).Text());
}

// The full name and the legal form are required; the remaining names and languages may stay empty.
// The name is tested first, so with both missing the user sees the message about the name.
bool NamesDialog::OwnRefusals() {
    if (Text1(kFullName).Text().isEmpty()) {
        ShowPlain(QStringLiteral("Не введено наименование!"));
        return false;
    }
    return CheckOpf(Combo1(kOpf), Label1(kOpfLabel));
}

void NamesDialog::RunChecks() {
    CheckCombos(true, Combo1, QStringLiteral("0|-|2"), Label1, QStringLiteral("0|6|8"));
    // Boxes 1 to 4 go with labels 2 to 5, and box 6 with label 7. Box 5 is left out because it
    // holds a language code; its combo is checked in the line above.
    CheckTexts(true, Text1, QStringLiteral("1|-|4|6"), Label1, QStringLiteral("2|-|5|7"));
}

}  // namespace tolva
