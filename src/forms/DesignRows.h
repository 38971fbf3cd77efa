#pragma once
// The rows the input forms' designs are laid out in, and the controls that stand in
// them: every design places its labels, boxes and buttons on the same row grid, so the
// grid and the controls' common settings live here once. A form passes what differs
// (its arrays' names, lefts and widths); a form's own defaults stay in its design.
#include <vector>

#include "formkit/Editability.h"
#include "platform/Form.h"

namespace tolva::designrows {

// Rows 375 twips apart under the menu strip; every control of a row shares its top,
// so that a band from one row's top to another's takes exactly the rows between.
constexpr int kRowTop = 450;
constexpr int kRowPitch = 375;
constexpr int kH = 315;  // a one-row control's height
constexpr int Row(int n) { return kRowTop + n * kRowPitch; }
// A rule above a row, in the gap between it and the row before.
constexpr int LineAt(int n) { return Row(n) - 30; }
// The height of a control that takes `rows` rows.
constexpr int RowsHigh(int rows) { return kH + (rows - 1) * kRowPitch; }

constexpr const char* kEnter = "Ввести";

// An entry button at the window's left edge, before its row's caption at 1740: wide
// enough for the bold entered mark it shows ("--=Введено=--").
constexpr int kLeftEntryLeft = 60;
constexpr int kEntryWidth = 1620;

inline vb::ControlDef label(int index, int row, const char* caption, int left, int width, bool bold = false,
                            int rows = 1) {
    return {.kind = vb::Kind::Label, .name = "Label1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = RowsHigh(rows), .caption = caption, .bold = bold};
}

// A label the user clicks (the full name's caption, a section's caption).
inline vb::ControlDef clickable(vb::ControlDef d) {
    d.mousePointer = vb::kPointerCustom;
    return d;
}

// An input box; one of more than one row wraps its text and scrolls it.
inline vb::ControlDef box(int index, int row, int left, int width, int tab, int maxLength = 0, int rows = 1) {
    vb::ControlDef d{.kind = vb::Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = Row(row),
                     .width = width, .height = RowsHigh(rows), .maxLength = maxLength, .tabIndex = tab};
    if (rows > 1) {
        d.multiLine = true;
        d.scrollBars = 2;
    }
    return d;
}

// A box the user does not type into: an authority's name and code, an entered count.
inline vb::ControlDef shown(int index, int row, int left, int width) {
    return {.kind = vb::Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .tag = kDisplayOnlyTag, .enabled = false};
}

// A box that holds a code behind the row and is never shown.
inline vb::ControlDef hidden(int index, int row, int maxLength = 0) {
    return {.kind = vb::Kind::TextBox, .name = "Text1", .index = index, .left = 0, .top = Row(row), .width = 300,
            .height = kH, .maxLength = maxLength, .visible = false};
}

inline vb::ControlDef combo(int index, int row, int left, int width, int tab) {
    return {.kind = vb::Kind::ComboBox, .name = "Combo1", .index = index, .left = left, .top = Row(row),
            .width = width, .height = kH, .tabIndex = tab};
}

inline vb::ControlDef picker(int index, int row, int left, int tab, int width = 1800) {
    return {.kind = vb::Kind::DatePicker, .name = "DTPicker1", .index = index, .left = left, .top = Row(row),
            .width = width, .height = kH, .tabIndex = tab};
}

inline vb::ControlDef check(const char* array, int index, int row, int left, int width, int tab,
                            const char* caption = "") {
    return {.kind = vb::Kind::CheckBox, .name = array, .index = index, .left = left, .top = Row(row), .width = width,
            .height = kH, .caption = caption, .tabIndex = tab};
}

// A button of the array: a look-up ("Выбор >>", "Поиск  ЮЛ >>").
inline vb::ControlDef button(const char* array, int index, int row, int left, int width, const char* caption,
                             int tab) {
    return {.kind = vb::Kind::CommandButton, .name = array, .index = index, .left = left, .top = Row(row),
            .width = width, .height = kH, .caption = caption, .tabIndex = tab};
}

// An entry button: its tag keeps the caption it shows while nothing is entered.
inline vb::ControlDef entry(const char* array, int index, int row, int left, int width, int tab,
                            const char* caption = kEnter) {
    vb::ControlDef d = button(array, index, row, left, width, caption, tab);
    d.tag = caption;
    return d;
}

// A rule across the window above the row.
inline vb::ControlDef rule(int index, int row, int windowWidth) {
    return {.kind = vb::Kind::Line, .name = "Line1", .index = index, .left = 60, .top = LineAt(row),
            .width = windowWidth - 120, .height = 0};
}

// The rule along the menu strip's lower edge.
inline vb::ControlDef menuRule(int index, int windowWidth) {
    return {.kind = vb::Kind::Line, .name = "Line1", .index = index, .left = 60, .top = kRowTop - 60,
            .width = windowWidth - 120};
}

// The registering authority's row at the top of a window 12600 twips wide: its name
// and code shown in boxes 0 and 2, its key kept in the hidden box 1, the choice button
// between them.
inline void authorityRow(std::vector<vb::ControlDef>& d, const char* buttons, int index) {
    d.push_back(label(0, 0, "Наименование регистрирующего органа", 120, 3960));
    d.push_back(shown(0, 0, 4140, 4900));
    d.push_back(hidden(1, 0));
    d.push_back(button(buttons, index, 0, 9100, 1100, "Выбор >>", 0));
    d.push_back(label(1, 0, "Код", 10260, 420));
    d.push_back(shown(2, 0, 10740, 1740));
}

// Where a form's count rows put the declared box, the "entered" caption and the
// entered box.
struct CountColumns {
    int declaredLeft, countWidth;
    int enteredLabelLeft, enteredLabelWidth;
    int enteredLeft;
    const char* entered;  // ",       введено"
};

// The count pair that follows a row's caption: the declared box, the "entered"
// caption and the box that shows what the sheet entered (the box after the declared).
inline void countPair(std::vector<vb::ControlDef>& d, const CountColumns& c, int row, int declared,
                      int enteredLabel, int tab, int maxLength) {
    d.push_back(box(declared, row, c.declaredLeft, c.countWidth, tab, maxLength));
    d.push_back(label(enteredLabel, row, c.entered, c.enteredLabelLeft, c.enteredLabelWidth));
    d.push_back(shown(declared + 1, row, c.enteredLeft, c.countWidth));
}

}  // namespace tolva::designrows
