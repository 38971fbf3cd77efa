#pragma once
// The controls the sheets' and dialogs' designs are made of, and the blocks of rows
// that several of them show alike: a person's names, the identity document, the
// address in the Russian Federation and the telephone. Boxes are 300 twips high,
// labels 255, dropped 45 so that their text stands on the box's line. A window passes
// what differs (its indices, tops, captions and, where it lays a block out in other
// columns, those columns).
#include <array>
#include <vector>

#include "platform/Form.h"

namespace tolva::sheetrows {

constexpr int kH = 300;       // a box's height
constexpr int kLH = 255;      // a label's height
constexpr int kDrop = 45;     // a label's top below its row's top
constexpr int kPitch = 330;   // rows of a block, top to top

inline vb::ControlDef label(int index, int left, int top, int width, const char* caption, bool bold = false) {
    return {.kind = vb::Kind::Label, .name = "Label1", .index = index, .left = left, .top = top + kDrop,
            .width = width, .height = kLH, .caption = caption, .bold = bold};
}
inline vb::ControlDef box(int index, int left, int top, int width, int maxLength, int tabIndex,
                          const char* tag = "") {
    return {.kind = vb::Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = top, .width = width,
            .height = kH, .tag = tag, .maxLength = maxLength, .tabIndex = tabIndex};
}
// A box that holds a code behind the row and is never shown.
inline vb::ControlDef hidden(int index, int left, int top, int maxLength = 0) {
    return {.kind = vb::Kind::TextBox, .name = "Text1", .index = index, .left = left, .top = top, .width = 300,
            .height = kH, .maxLength = maxLength, .visible = false};
}
// A button of Command1 on a box row, as high as the row's pitch.
inline vb::ControlDef rowButton(int index, int left, int top, int width, const char* caption, int tabIndex) {
    return {.kind = vb::Kind::CommandButton, .name = "Command1", .index = index, .left = left, .top = top - 15,
            .width = width, .height = 330, .caption = caption, .tabIndex = tabIndex};
}
// The control on a page of the window's tab control SSTab1.
inline vb::ControlDef onPage(vb::ControlDef d, int page) {
    d.container = "SSTab1";
    d.containerIndex = 0;
    d.containerPage = page;
    return d;
}

// The surname, name, patronymic and INN side by side, their labels above the boxes.
struct NameRow {
    std::array<int, 4> labels, boxes;
    int top, tabIndex;  // tabIndex: the surname's, the others follow
    std::array<const char*, 4> captions;
    bool bold = false;
};
inline void nameRow(std::vector<vb::ControlDef>& d, const NameRow& r) {
    const int lefts[] = {120, 3440, 6760, 10080};
    const int widths[] = {3200, 3200, 3200, 2400};
    const int lengths[] = {59, 59, 59, 12};
    for (int k = 0; k < 4; ++k) {
        d.push_back(label(r.labels[k], lefts[k], r.top - 300, widths[k], r.captions[k], r.bold));
        d.push_back(box(r.boxes[k], lefts[k], r.top, widths[k], lengths[k], r.tabIndex + k));
    }
}

// The identity document: its kind (a combo, the code in the hidden box before the
// series), series, number, date of issue (a picker, the date in a hidden box), issuer
// and the two parts of the subdivision code. Labels and boxes are numbered on from the
// first ones; the tab order from the kind's.
struct DocumentRows {
    int firstLabel, firstBox, combo, tabIndex;
    int kindTop, docTop, issuerTop;
    std::array<const char*, 6> captions;  // kind, series, number, date, issuer, code
    int hiddenLeft = 12000;
    int issuerWidth = 5900, codeLabelLeft = 7900, codeLabelWidth = 2650;
};
inline void documentRows(std::vector<vb::ControlDef>& d, const DocumentRows& r) {
    const int l = r.firstLabel, b = r.firstBox, t = r.tabIndex;
    d.push_back(label(l, 120, r.kindTop, 5000, r.captions[0]));
    d.push_back({.kind = vb::Kind::ComboBox, .name = "Combo1", .index = r.combo, .left = 5240, .top = r.kindTop,
                 .width = 7240, .height = kH, .tabIndex = t, .style = 0});
    d.push_back(hidden(b, r.hiddenLeft, r.kindTop));
    d.push_back(label(l + 1, 120, r.docTop, 1200, r.captions[1]));
    d.push_back(box(b + 1, 1380, r.docTop, 2200, 25, t + 1));
    d.push_back(label(l + 2, 3720, r.docTop, 1200, r.captions[2]));
    d.push_back(box(b + 2, 4980, r.docTop, 2600, 25, t + 2));
    d.push_back(label(l + 3, 7740, r.docTop, 1900, r.captions[3]));
    d.push_back({.kind = vb::Kind::DatePicker, .name = "DTPicker1", .index = 0, .left = 9780, .top = r.docTop,
                 .width = 2700, .height = kH, .tabIndex = t + 3});
    d.push_back(hidden(b + 3, r.hiddenLeft, r.docTop));
    d.push_back(label(l + 4, 120, r.issuerTop, 1700, r.captions[4]));
    d.push_back(box(b + 4, 1880, r.issuerTop, r.issuerWidth, 253, t + 4));
    d.push_back(label(l + 5, r.codeLabelLeft, r.issuerTop, r.codeLabelWidth, r.captions[5]));
    d.push_back(box(b + 5, 10680, r.issuerTop, 700, 3, t + 5));
    d.push_back({.kind = vb::Kind::Line, .name = "Line1", .index = 0, .left = 11460, .top = r.issuerTop + kH / 2,
                 .width = 150});
    d.push_back(box(b + 6, 11700, r.issuerTop, 700, 3, t + 6));
}

// The address in the Russian Federation: the postal index with the address button,
// then one row a level (region, district, town, settlement, street), each with the
// level's id in a hidden box and its name in a box the user does not type into. The
// address picker fills the ids and the names. Columns are the person windows' unless
// the window lays the block out otherwise.
struct AddressRows {
    int indexLabel, indexBox, button, tabIndex;  // tabIndex: the index box's; the button's follows
    int idBox, nameLabel, nameBox;               // the first of five each
    int indexTop, namesTop;
    const char* indexCaption;
    std::array<const char*, 5> names;
    int indexLabelWidth = 2400, indexBoxLeft = 2580, buttonLeft = 3720;
    int nameLabelWidth = 4300, nameBoxLeft = 4500, nameBoxWidth = 7980, hiddenLeft = 12000;
    int page = -1;  // the page of SSTab1 the block stands on; -1 the window
};
inline void addressRows(std::vector<vb::ControlDef>& d, const AddressRows& a) {
    const auto put = [&](vb::ControlDef c) { d.push_back(a.page >= 0 ? onPage(c, a.page) : c); };
    put(label(a.indexLabel, 120, a.indexTop, a.indexLabelWidth, a.indexCaption));
    put(box(a.indexBox, a.indexBoxLeft, a.indexTop, 1000, 6, a.tabIndex));
    put(rowButton(a.button, a.buttonLeft, a.indexTop, 1700, "Ввод адреса", a.tabIndex + 1));
    for (int k = 0; k < 5; ++k) {
        const int top = a.namesTop + k * kPitch;
        put(hidden(a.idBox + k, a.hiddenLeft, top));
        put(label(a.nameLabel + k, 120, top, a.nameLabelWidth, a.names[k]));
        put(box(a.nameBox + k, a.nameBoxLeft, top, a.nameBoxWidth, 0, -1, "!!!"));
    }
}

// The house, building and flat of a person window's address.
inline void houseRow(std::vector<vb::ControlDef>& d, int firstLabel, int firstBox, int top, int tabIndex,
                     const std::array<const char*, 3>& captions) {
    d.push_back(label(firstLabel, 120, top, 3100, captions[0]));
    d.push_back(box(firstBox, 3240, top, 1200, 49, tabIndex));
    d.push_back(label(firstLabel + 1, 4600, top, 2500, captions[1]));
    d.push_back(box(firstBox + 1, 7200, top, 1200, 49, tabIndex + 1));
    d.push_back(label(firstLabel + 2, 8560, top, 2300, captions[2]));
    d.push_back(box(firstBox + 2, 10980, top, 1500, 49, tabIndex + 2));
}

// A person window's telephone row: its heading, then code, telephone and fax.
inline void phoneRow(std::vector<vb::ControlDef>& d, int headLabel, int firstLabel, int firstBox, int top,
                     int tabIndex, const std::array<const char*, 4>& captions) {
    d.push_back(label(headLabel, 120, top, 2800, captions[0], true));
    d.push_back(label(firstLabel, 3000, top, 1000, captions[1]));
    d.push_back(box(firstBox, 4020, top, 800, 5, tabIndex));
    d.push_back(label(firstLabel + 1, 5000, top, 1450, captions[2]));
    d.push_back(box(firstBox + 1, 6480, top, 1300, 7, tabIndex + 1));
    d.push_back(label(firstLabel + 2, 7940, top, 1150, captions[3]));
    d.push_back(box(firstBox + 2, 9120, top, 1300, 7, tabIndex + 2));
}

}  // namespace tolva::sheetrows
