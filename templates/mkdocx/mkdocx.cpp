// Builds the program's word-processor documents (.docx) from readable text sources,
// all with one shared style set:
//   tolva-mkdocx help <source.txt> <out.docx>   a guide: "# " title, "## " heading, else a paragraph
//   tolva-mkdocx form <source.form> <out.docx>  a form sheet (the directives below)
//
// A form source is read line by line; "#" starts a comment, "include <file>" reads a
// file beside the source (or in its "shared" folder). Fields of a line are separated
// by " | "; a marker is a number, a run of box markers "first-last".
//   code <text>             the form's code, top right of every page with its number
//   sheet <text>            the sheet's letter under it, bold
//   title <text>            a centred bold title line
//   subtitle <text>         a centred line under the title
//   section <text>          a section caption on a shaded band
//   text <text>             a paragraph; note <text> a small one
//   field <caption> | <m> [| <caption> | <m> ...]        captions with lines to write on
//   cells <caption> | <a-b> [| <caption> | <a-b> ...]    captions with one box a character
//   choice <caption> | <m>=<label> | <m>=<label> ...     option boxes, one to be marked
//   flag <m> | <label> [| <count caption> | <m>]         a box to be marked, and a count
//   address <first>         the eight lines of an address (region ... flat)
//   person <first>          surname, name, patronymic at first .. first + 2
//   document <first>        an identity document's kind, series, number, date, issuer
//   sign <text>             a signature block under the text
//   activity <m> | <m> | <a-b>  a numbered line of an activity: number, name, code boxes
//   applicant <base> <shift> [| <label> ...]   the applicant: option boxes from base, its
//                           data from base + shift (61 markers)
//   applicantshort <base> <shift> [| <label> ...]  the applicant in short: its position
//                           or name and the person (4 markers)
// Every marker is a run of its own and every box a table cell of its own.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kTextWidth = 10205;  // A4 less the margins, in twips
constexpr int kBox = 284;           // one character box
constexpr int kCellMargins = 56;    // left and right margin of a table cell
constexpr int kRowBorders = 20;     // what a row's borders add to its height
constexpr int kSpacer = 80;         // the height of the line between two tables

// A form sheet runs over as many pages as its content needs; every page begins with
// the form's code, its page number and the sheet's letter, so a loose page can be put
// back. The generator lays the pages out itself: it estimates the height of every
// paragraph and table row from the fonts' advance widths (Times New Roman at the
// sizes of the style set below, with a margin) and breaks the page before a block that
// would not fit. A page is filled only to kPageFill, which leaves room for values
// longer than one line and for the renderers' differences.
constexpr int kPageHeight = 16838 - 851 - 851;  // A4 less the top and bottom margins
constexpr int kPageFill = kPageHeight - 1700;
// Rows of activities, and the fields of names, issuers and addresses abroad, are laid
// out for values of up to three lines.
constexpr int kActivityNameLines = 3;
constexpr int kLongValueLines = 3;

bool holdsLongValue(const std::string& caption) {
    for (const char* word : {"аименование", "Адрес", "Кем выдан"})
        if (caption.find(word) != std::string::npos) return true;
    return false;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> splitFields(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        const size_t bar = s.find(" | ", at);
        out.push_back(trim(s.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 3;
    }
    return out;
}

std::string marker(int m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%%%03d%%", m);
    return buf;
}

std::string run(const std::string& text) {
    return "<w:r><w:t xml:space=\"preserve\">" + escape(text) + "</w:t></w:r>";
}

std::string markerRun(int m) { return "<w:r><w:t>" + marker(m) + "</w:t></w:r>"; }

std::string para(const char* style, const std::string& runs) {
    return std::string("<w:p><w:pPr><w:pStyle w:val=\"") + style + "\"/></w:pPr>" + runs + "</w:p>";
}

enum class Border { None, Box, Line };

std::string cell(int width, Border border, const std::string& paragraphs, int span = 1) {
    std::string c = "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
    if (span > 1) c += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
    const char* nil = "w:val=\"nil\"";
    const char* single = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"";
    const bool all = border == Border::Box;
    const bool bottom = border != Border::None;
    c += std::string("<w:tcBorders><w:top ") + (all ? single : nil) + "/><w:left " + (all ? single : nil) +
         "/><w:bottom " + (bottom ? single : nil) + "/><w:right " + (all ? single : nil) + "/></w:tcBorders>";
    c += "<w:vAlign w:val=\"bottom\"/></w:tcPr>" + paragraphs + "</w:tc>";
    return c;
}

std::string table(const std::vector<int>& widths, const std::string& cells) {
    std::string t = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(kTextWidth) +
                    "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"28\" "
                    "w:type=\"dxa\"/><w:right w:w=\"28\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
    for (int w : widths) t += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    t += "</w:tblGrid><w:tr><w:trPr><w:cantSplit/></w:trPr>" + cells + "</w:tr></w:tbl>";
    // A table is never followed directly by another one.
    t += para("Spacer", "");
    return t;
}

struct Range {
    int first = 0, last = -1;
};

Range parseRange(const std::string& s) {
    Range r;
    const size_t dash = s.find('-');
    r.first = std::atoi(s.c_str());
    r.last = dash == std::string::npos ? r.first : std::atoi(s.c_str() + dash + 1);
    return r;
}


// Advance widths of Times New Roman in thousandths of an em: ASCII from the blank,
// then the Cyrillic capitals and small letters.
const short kAsciiWidth[95] = {
    250, 333, 408, 500, 500, 833, 777, 180, 333, 333, 500, 563, 250, 333, 250, 277, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 277, 277, 563, 563, 563, 443, 920, 722, 666, 666, 722, 610, 556, 722,
    722, 333, 389, 722, 610, 889, 722, 722, 556, 722, 666, 556, 610, 722, 722, 943, 722, 722, 610, 333,
    277, 333, 469, 500, 333, 443, 500, 443, 500, 443, 333, 500, 500, 277, 277, 500, 277, 777, 500, 500,
    500, 500, 333, 389, 277, 500, 500, 722, 500, 500, 443, 479, 200, 479, 541};
const short kCyrillicWidth[64] = {
    722, 574, 666, 578, 682, 610, 895, 500, 722, 722, 666, 678, 889, 722, 722, 722, 556, 666, 610, 708, 790, 722,
    722, 649, 1008, 1008, 706, 872, 574, 660, 1027, 666, 443, 508, 472, 410, 508, 443, 690, 395, 535, 535, 485, 499,
    632, 535, 500, 535, 500, 443, 437, 500, 647, 500, 535, 502, 770, 770, 517, 671, 456, 429, 747, 459};

enum class Font { Serif, Sans, Mono };

struct StyleMetrics {
    const char* id;
    int size;  // half-points
    bool bold;
    Font font;
    int before, after;  // twips
};

const StyleMetrics kStyles[] = {
    {"Normal", 20, false, Font::Serif, 40, 40},      {"FormCode", 16, false, Font::Serif, 0, 0},
    {"SheetLetter", 22, true, Font::Serif, 0, 60},   {"FormTitle", 24, true, Font::Serif, 60, 0},
    {"FormSubtitle", 20, false, Font::Serif, 60, 120}, {"Section", 19, true, Font::Serif, 160, 60},
    {"Caption", 17, false, Font::Serif, 20, 0},      {"Option", 17, false, Font::Serif, 20, 0},
    {"Note", 14, false, Font::Serif, 0, 0},          {"Value", 19, false, Font::Sans, 20, 0},
    {"Box", 20, true, Font::Mono, 20, 0}};

const StyleMetrics& metricsOf(const char* style) {
    for (const StyleMetrics& m : kStyles)
        if (std::strcmp(m.id, style) == 0) return m;
    return kStyles[0];
}

// The code points of a UTF-8 text.
std::vector<unsigned> codePoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Width of one character in thousandths of an em, a little on the wide side.
int charWidth(unsigned cp, const StyleMetrics& m) {
    if (m.font == Font::Mono) return 600;
    int w = 1000;
    if (cp >= 0x20 && cp < 0x7F) w = kAsciiWidth[cp - 0x20];
    else if (cp >= 0x410 && cp <= 0x44F) w = kCyrillicWidth[cp - 0x410];
    else if (cp == 0x401 || cp == 0x451) w = cp == 0x401 ? 610 : 443;
    if (m.bold) w = w * 110 / 100;
    if (m.font == Font::Sans) w = w * 112 / 100;
    return w * 105 / 100;
}

// Twips of a line of the style: 1.15 of the font size for single spacing.
int lineHeight(const StyleMetrics& m) { return (m.size * 10 * 115 + 99) / 100; }

// How many lines the text takes in a width of twips, wrapped at blanks.
int lineCount(const std::string& text, int width, const StyleMetrics& m) {
    if (width <= 0) return 1;
    const std::vector<unsigned> cps = codePoints(text);
    const long unit = m.size * 10;  // twips of an em, per thousand
    int lines = 1;
    long used = 0, word = 0;
    const long space = charWidth(' ', m) * unit / 1000;
    auto placeWord = [&]() {
        if (word == 0) return;
        if (used > 0 && used + space + word > width) {
            ++lines;
            used = 0;
        }
        if (used > 0) used += space;
        while (word > width) {  // a word wider than the line is broken
            ++lines;
            word -= width;
        }
        used += word;
        word = 0;
    };
    for (unsigned cp : cps) {
        if (cp == ' ') placeWord();
        else word += charWidth(cp, m) * unit / 1000;
    }
    placeWord();
    return lines;
}

// Height of a paragraph of the style holding the text over width twips.
int paraHeight(const char* style, const std::string& text, int width, int minLines = 1) {
    const StyleMetrics& m = metricsOf(style);
    return m.before + m.after + std::max(minLines, lineCount(text, width, m)) * lineHeight(m);
}

// Height of a cell's paragraph, the cell being width twips wide.
int cellHeight(const char* style, const std::string& text, int width, int minLines = 1) {
    return paraHeight(style, text, width - kCellMargins, minLines);
}

std::string captionPara(const std::string& text) { return para("Caption", run(text)); }

// A piece of the sheet that stays on one page: a paragraph, or a table with the small
// paragraph that follows it. One that keeps with the next goes to a new page with it.
struct Block {
    std::string xml;
    int height = 0;
    bool keepNext = false;
};

// The paragraph of a page break, the same as the one between two joined sheets: a page
// break in a line too small to show.
const char* const kPageBreak =
    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
    "<w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr></w:pPr>"
    "<w:r><w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr><w:br w:type=\"page\"/></w:r></w:p>";

std::string pageNumber(int page) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Стр. %03d", page);
    return buf;
}

class Form {
public:
    std::string code;   // the form's code, top right of every page
    std::string sheet;  // the sheet's letter under it
    std::vector<Block> blocks;
    bool failed = false;

    void line(const std::string& raw, const std::string& dir, int depth);
    // The main text: the pages, each after a page break but the first, each beginning
    // with the code line and its number.
    std::string paginate() const;

private:
    void addPara(const char* style, const std::string& text, bool keepNext = false) {
        blocks.push_back({para(style, run(text)), paraHeight(style, text, kTextWidth), keepNext});
    }
    void addTable(const std::vector<int>& widths, const std::string& cells, int rowHeight, bool keepNext = false) {
        blocks.push_back({table(widths, cells), rowHeight + kRowBorders + kSpacer, keepNext});
    }
    void fieldRow(const std::vector<std::string>& f);
    void cellsRow(const std::vector<std::string>& f);
    void choiceRow(const std::vector<std::string>& f);
    void flagRow(const std::vector<std::string>& f);
    void include(const std::string& name, const std::string& dir, int depth);
    void fail(const std::string& why) {
        std::cerr << why << "\n";
        failed = true;
    }
};

std::string Form::paginate() const {
    auto pageHead = [&](int page) {
        std::string h = para("FormCode", run(code + "   " + pageNumber(page)));
        if (!sheet.empty()) h += para("SheetLetter", run(sheet));
        return h;
    };
    int headHeight = paraHeight("FormCode", code + "   " + pageNumber(1), kTextWidth);
    if (!sheet.empty()) headHeight += paraHeight("SheetLetter", sheet, kTextWidth);
    std::string out = pageHead(1);
    int page = 1, used = headHeight;
    bool empty = true;  // nothing but the code line on the page yet
    for (size_t i = 0; i < blocks.size();) {
        // The block with those that keep with it.
        size_t end = i;
        int height = blocks[i].height;
        while (blocks[end].keepNext && end + 1 < blocks.size()) height += blocks[++end].height;
        if (!empty && used + height > kPageFill) {
            out += kPageBreak;
            out += pageHead(++page);
            used = headHeight;
        }
        for (; i <= end; ++i) out += blocks[i].xml;
        used += height;
        empty = false;
    }
    return out;
}

void Form::fieldRow(const std::vector<std::string>& f) {
    const int pairs = static_cast<int>(f.size()) / 2;
    if (pairs == 0 || f.size() % 2 != 0) return fail("field: caption | marker pairs expected");
    std::vector<int> widths;
    std::string cells;
    int height = 0;
    const int each = kTextWidth / pairs;
    for (int p = 0; p < pairs; ++p) {
        const int cap = pairs == 1 ? 3600 : each * 2 / 5;
        const int val = (p == pairs - 1 ? kTextWidth - each * (pairs - 1) : each) - cap;
        widths.push_back(cap);
        widths.push_back(val);
        cells += cell(cap, Border::None, captionPara(f[2 * p]));
        cells += cell(val, Border::Line, para("Value", markerRun(std::atoi(f[2 * p + 1].c_str()))));
        const int valueLines = holdsLongValue(f[2 * p]) ? kLongValueLines : 1;
        height = std::max({height, cellHeight("Caption", f[2 * p], cap), cellHeight("Value", "", val, valueLines)});
    }
    addTable(widths, cells, height);
}

void Form::cellsRow(const std::vector<std::string>& f) {
    const int pairs = static_cast<int>(f.size()) / 2;
    if (pairs == 0 || f.size() % 2 != 0) return fail("cells: caption | range pairs expected");
    int boxes = 0;
    for (int p = 0; p < pairs; ++p) {
        const Range r = parseRange(f[2 * p + 1]);
        boxes += r.last - r.first + 1;
    }
    const int rest = kTextWidth - boxes * kBox;
    const int cap = pairs == 1 ? 3600 : rest / pairs;
    std::vector<int> widths;
    std::string cells;
    int height = cellHeight("Box", "", kBox);
    for (int p = 0; p < pairs; ++p) {
        widths.push_back(cap);
        cells += cell(cap, Border::None, captionPara(f[2 * p]));
        height = std::max(height, cellHeight("Caption", f[2 * p], cap));
        const Range r = parseRange(f[2 * p + 1]);
        for (int m = r.first; m <= r.last; ++m) {
            widths.push_back(kBox);
            cells += cell(kBox, Border::Box, para("Box", markerRun(m)));
        }
    }
    const int used = cap * pairs + boxes * kBox;
    if (used < kTextWidth) {
        widths.push_back(kTextWidth - used);
        cells += cell(kTextWidth - used, Border::None, para("Caption", ""));
    }
    addTable(widths, cells, height);
}

void Form::choiceRow(const std::vector<std::string>& f) {
    if (f.size() < 2) return fail("choice: options expected");
    const int options = static_cast<int>(f.size()) - 1;
    const bool captionAbove = f[0].size() > 60 || options > 2;
    if (captionAbove) addPara("Caption", f[0], true);
    const int cap = captionAbove ? 0 : 3600;
    const int label = (kTextWidth - cap) / options - kBox;
    std::vector<int> widths;
    std::string cells;
    int height = cellHeight("Box", "", kBox);
    if (cap) {
        widths.push_back(cap);
        cells += cell(cap, Border::None, captionPara(f[0]));
        height = std::max(height, cellHeight("Caption", f[0], cap));
    }
    for (int k = 1; k <= options; ++k) {
        const size_t eq = f[k].find('=');
        const int m = std::atoi(f[k].c_str());
        const std::string text = eq == std::string::npos ? "" : trim(f[k].substr(eq + 1));
        widths.push_back(kBox);
        cells += cell(kBox, Border::Box, para("Box", markerRun(m)));
        widths.push_back(label);
        cells += cell(label, Border::None, para("Option", run(text)));
        height = std::max(height, cellHeight("Option", text, label));
    }
    const int used = cap + options * (label + kBox);
    if (used < kTextWidth) {
        widths.back() += kTextWidth - used;
        // keep the last label cell as wide as its grid column
        const std::string from = "<w:tcW w:w=\"" + std::to_string(label) + "\"";
        const size_t at = cells.rfind(from);
        if (at != std::string::npos)
            cells.replace(at, from.size(), "<w:tcW w:w=\"" + std::to_string(label + kTextWidth - used) + "\"");
    }
    addTable(widths, cells, height);
}

void Form::flagRow(const std::vector<std::string>& f) {
    if (f.size() != 2 && f.size() != 4) return fail("flag: marker | label [| caption | marker] expected");
    std::vector<int> widths{kBox};
    std::string cells = cell(kBox, Border::Box, para("Box", markerRun(std::atoi(f[0].c_str()))));
    int height = cellHeight("Box", "", kBox);
    if (f.size() == 2) {
        widths.push_back(kTextWidth - kBox);
        cells += cell(kTextWidth - kBox, Border::None, para("Option", run(f[1])));
        height = std::max(height, cellHeight("Option", f[1], kTextWidth - kBox));
    } else {
        const int count = 900, cap = 2400, label = kTextWidth - kBox - cap - count;
        widths.insert(widths.end(), {label, cap, count});
        cells += cell(label, Border::None, para("Option", run(f[1])));
        cells += cell(cap, Border::None, captionPara(f[2]));
        cells += cell(count, Border::Box, para("Box", markerRun(std::atoi(f[3].c_str()))));
        height = std::max({height, cellHeight("Option", f[1], label), cellHeight("Caption", f[2], cap)});
    }
    addTable(widths, cells, height);
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Form::include(const std::string& name, const std::string& dir, int depth) {
    if (depth > 8) return fail("include nested too deeply: " + name);
    bool ok = false;
    std::string text = readFile(dir + "/" + name, ok);
    if (!ok) text = readFile(dir + "/../shared/" + name, ok);
    if (!ok) return fail("cannot read include " + name);
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) line(l, dir, depth + 1);
}

void Form::line(const std::string& raw, const std::string& dir, int depth) {
    std::string l = raw;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    l = trim(l);
    if (l.empty() || l[0] == '#') return;
    const size_t sp = l.find(' ');
    const std::string word = l.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : trim(l.substr(sp + 1));
    if (word == "include") include(rest, dir, depth);
    else if (word == "code") code = rest;
    else if (word == "sheet") sheet = rest;
    else if (word == "title") addPara("FormTitle", rest, true);
    else if (word == "subtitle") addPara("FormSubtitle", rest, true);
    else if (word == "section") addPara("Section", rest, true);
    else if (word == "text") addPara("Normal", rest);
    else if (word == "note") addPara("Note", rest, true);
    else if (word == "field") fieldRow(splitFields(rest));
    else if (word == "cells") cellsRow(splitFields(rest));
    else if (word == "choice") choiceRow(splitFields(rest));
    else if (word == "flag") flagRow(splitFields(rest));
    else if (word == "person") {
        const int m = std::atoi(rest.c_str());
        fieldRow({"Фамилия", std::to_string(m)});
        fieldRow({"Имя", std::to_string(m + 1)});
        fieldRow({"Отчество", std::to_string(m + 2)});
    } else if (word == "document") {
        const int m = std::atoi(rest.c_str());
        fieldRow({"Вид документа, удостоверяющего личность", std::to_string(m)});
        fieldRow({"Серия", std::to_string(m + 1), "Номер", std::to_string(m + 2), "Дата выдачи",
                  std::to_string(m + 3)});
        fieldRow({"Кем выдан", std::to_string(m + 4)});
    } else if (word == "address") {
        const int m = std::atoi(rest.c_str());
        fieldRow({"Субъект Российской Федерации", std::to_string(m)});
        fieldRow({"Район (улус и т.п.)", std::to_string(m + 1)});
        fieldRow({"Город (волость и т.п.)", std::to_string(m + 2)});
        fieldRow({"Населенный пункт (село и т.п.)", std::to_string(m + 3)});
        fieldRow({"Улица (проспект, переулок и т.д.)", std::to_string(m + 4)});
        fieldRow({"Дом (владение и т.п.)", std::to_string(m + 5), "Корпус (строение)", std::to_string(m + 6),
                  "Квартира (офис)", std::to_string(m + 7)});
    } else if (word == "applicant" || word == "applicantshort") {
        std::vector<std::string> f = splitFields(rest);
        int base = 0, shift = 0;
        std::sscanf(f[0].c_str(), "%d %d", &base, &shift);
        const int s = base + shift;
        auto n = [](int m) { return std::to_string(m); };
        addPara("Section", "Сведения о заявителе", true);
        if (f.size() > 1) {
            std::vector<std::string> c{"Заявителем является"};
            for (size_t k = 1; k < f.size(); ++k) c.push_back(n(base + static_cast<int>(k) - 1) + "=" + f[k]);
            choiceRow(c);
        }
        if (word == "applicantshort") {
            fieldRow({"Должность или наименование", n(s)});
            line("person " + n(s + 1), dir, depth);
        } else {
            line("person " + n(s), dir, depth);
            cellsRow({"ИНН", n(s + 3) + "-" + n(s + 14)});
            line("document " + n(s + 15), dir, depth);
            cellsRow({"Код подразделения", n(s + 20) + "-" + n(s + 25)});
            addPara("Caption", "Адрес места жительства:", true);
            cellsRow({"Почтовый индекс", n(s + 26) + "-" + n(s + 31)});
            line("address " + n(s + 32), dir, depth);
            fieldRow({"Государство", n(s + 40), "Адрес за пределами Российской Федерации", n(s + 41)});
            cellsRow({"Код города", n(s + 42) + "-" + n(s + 46), "Телефон", n(s + 47) + "-" + n(s + 53), "Факс",
                      n(s + 54) + "-" + n(s + 60)});
        }
        line("sign Подлинность подписи заявителя удостоверяю (заявитель подтверждает, что сведения достоверны):",
             dir, depth);
    } else if (word == "activity") {
        const std::vector<std::string> f = splitFields(rest);
        if (f.size() != 3) return fail("activity: number | name | code boxes expected");
        const Range code = parseRange(f[2]);
        const int boxes = code.last - code.first + 1;
        const int number = 567, name = kTextWidth - number - boxes * kBox;
        std::vector<int> widths{number, name};
        std::string cells = cell(number, Border::Box, para("Box", markerRun(std::atoi(f[0].c_str())))) +
                            cell(name, Border::Line, para("Value", markerRun(std::atoi(f[1].c_str()))));
        for (int m = code.first; m <= code.last; ++m) {
            widths.push_back(kBox);
            cells += cell(kBox, Border::Box, para("Box", markerRun(m)));
        }
        // The number and the code are short; the name may run over several lines.
        addTable(widths, cells, cellHeight("Value", "", name, kActivityNameLines));
    } else if (word == "sign") {
        addPara("Normal", rest, true);
        addTable({3400, 400, 6405},
                 cell(3400, Border::Line, para("Value", "")) + cell(400, Border::None, para("Value", "")) +
                     cell(6405, Border::Line, para("Value", "")),
                 cellHeight("Value", "", 3400), true);
        addTable({3400, 400, 6405},
                 cell(3400, Border::None, para("Note", run("(подпись)"))) + cell(400, Border::None, para("Note", "")) +
                     cell(6405, Border::None, para("Note", run("(фамилия, инициалы)"))),
                 cellHeight("Note", "(подпись)", 3400));
    } else {
        fail("unknown directive: " + word);
    }
}

const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/settings.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
    "</Types>";

const char* kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

const char* kDocRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
    "Target=\"settings.xml\"/></Relationships>";

const char* kSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:defaultTabStop w:val=\"708\"/><w:characterSpacingControl w:val=\"doNotCompress\"/>"
    "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
    "w:val=\"15\"/></w:compat></w:settings>";

// The one style set of every document the program writes.
std::string styleXml(const char* id, const char* name, const char* ppr, const char* rpr) {
    return std::string("<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"") + id + "\"><w:name w:val=\"" +
           name + "\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/><w:pPr>" + ppr + "</w:pPr><w:rPr>" + rpr +
           "</w:rPr></w:style>";
}

std::string styles() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
        "w:eastAsia=\"Times New Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
        "<w:lang w:val=\"ru-RU\" w:eastAsia=\"ru-RU\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
        "</w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/>"
        "<w:pPr><w:spacing w:before=\"40\" w:after=\"40\"/><w:jc w:val=\"both\"/></w:pPr></w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
        "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
        "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" "
        "w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>";
    s += styleXml("Title", "Title", "<w:jc w:val=\"center\"/><w:spacing w:before=\"0\" w:after=\"240\"/>",
                  "<w:b/><w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/>");
    s += styleXml("Heading1", "heading 1",
                  "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:jc w:val=\"left\"/>"
                  "<w:outlineLvl w:val=\"0\"/>",
                  "<w:b/><w:sz w:val=\"26\"/><w:szCs w:val=\"26\"/>");
    s += styleXml("FormCode", "Form code", "<w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"right\"/>",
                  "<w:sz w:val=\"16\"/><w:szCs w:val=\"16\"/>");
    s += styleXml("SheetLetter", "Sheet letter", "<w:spacing w:before=\"0\" w:after=\"60\"/><w:jc w:val=\"right\"/>",
                  "<w:b/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>");
    s += styleXml("FormTitle", "Form title",
                  "<w:keepNext/><w:spacing w:before=\"60\" w:after=\"0\"/><w:jc w:val=\"center\"/>",
                  "<w:b/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>");
    s += styleXml("FormSubtitle", "Form subtitle",
                  "<w:keepNext/><w:spacing w:before=\"60\" w:after=\"120\"/><w:jc w:val=\"center\"/>",
                  "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>");
    s += styleXml("Section", "Form section",
                  "<w:keepNext/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9D9D9\"/>"
                  "<w:spacing w:before=\"160\" w:after=\"60\"/><w:jc w:val=\"left\"/>",
                  "<w:b/><w:sz w:val=\"19\"/><w:szCs w:val=\"19\"/>");
    s += styleXml("Caption", "Form caption", "<w:spacing w:before=\"20\" w:after=\"0\"/><w:jc w:val=\"left\"/>",
                  "<w:sz w:val=\"17\"/><w:szCs w:val=\"17\"/>");
    s += styleXml("Option", "Form option", "<w:spacing w:before=\"20\" w:after=\"0\"/><w:jc w:val=\"left\"/>",
                  "<w:sz w:val=\"17\"/><w:szCs w:val=\"17\"/>");
    s += styleXml("Note", "Form note", "<w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"center\"/>",
                  "<w:i/><w:sz w:val=\"14\"/><w:szCs w:val=\"14\"/>");
    s += styleXml("Value", "Form value", "<w:spacing w:before=\"20\" w:after=\"0\"/><w:jc w:val=\"left\"/>",
                  "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:sz w:val=\"19\"/>"
                  "<w:szCs w:val=\"19\"/>");
    // A box's paragraph reaches past the box on both sides, so that the marker it holds in
    // the template stays on one line and the box is as high as when it holds its character.
    s += styleXml("Box", "Form box",
                  "<w:spacing w:before=\"20\" w:after=\"0\"/><w:ind w:left=\"-220\" w:right=\"-220\"/>"
                  "<w:jc w:val=\"left\"/>",
                  "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/><w:b/>"
                  "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>");
    const std::string spacer = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" + std::to_string(kSpacer) +
                               "\" w:lineRule=\"exact\"/>";
    s += styleXml("Spacer", "Form spacer", spacer.c_str(), "<w:sz w:val=\"4\"/><w:szCs w:val=\"4\"/>");
    s += "</w:styles>";
    return s;
}

std::string document(const std::string& body, bool formMargins) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
           body + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>" +
           (formMargins ? "<w:pgMar w:top=\"851\" w:right=\"567\" w:bottom=\"851\" w:left=\"1134\" w:header=\"425\" "
                          "w:footer=\"425\" w:gutter=\"0\"/>"
                        : "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" w:left=\"1701\" w:header=\"708\" "
                          "w:footer=\"708\" w:gutter=\"0\"/>") +
           "</w:sectPr></w:body></w:document>";
}

bool add(zip_t* z, const char* name, const std::string& data) {
    void* copy = std::malloc(data.size() ? data.size() : 1);
    std::memcpy(copy, data.data(), data.size());
    zip_source_t* src = zip_source_buffer(z, copy, data.size(), 1);
    if (!src) {
        std::free(copy);
        return false;
    }
    if (zip_file_add(z, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        return false;
    }
    return true;
}

int writePackage(const std::string& out, const std::string& documentXml) {
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());
    int err = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        std::cerr << "cannot create " << tmp << "\n";
        return 1;
    }
    const bool ok = add(z, "[Content_Types].xml", kContentTypes) && add(z, "_rels/.rels", kRels) &&
                    add(z, "word/_rels/document.xml.rels", kDocRels) && add(z, "word/styles.xml", styles()) &&
                    add(z, "word/settings.xml", kSettings) && add(z, "word/document.xml", documentXml);
    if (!ok || zip_close(z) < 0) {
        std::cerr << "cannot write " << tmp << "\n";
        if (ok) zip_discard(z);
        return 1;
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "cannot rename " << tmp << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "help") != 0 && std::strcmp(argv[1], "form") != 0)) {
        std::cerr << "usage: tolva-mkdocx help|form <source> <out.docx>\n";
        return 2;
    }
    bool ok = false;
    const std::string source = readFile(argv[2], ok);
    if (!ok) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 1;
    }
    std::istringstream in(source);
    std::string line;
    if (std::strcmp(argv[1], "help") == 0) {
        std::string body;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (line.rfind("## ", 0) == 0) body += para("Heading1", run(line.substr(3)));
            else if (line.rfind("# ", 0) == 0) body += para("Title", run(line.substr(2)));
            else body += para("Normal", run(line));
        }
        return writePackage(argv[3], document(body, false));
    }
    std::string dir = argv[2];
    const size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    Form form;
    while (std::getline(in, line)) form.line(line, dir, 0);
    if (form.failed) {
        std::cerr << argv[2] << ": not built\n";
        return 1;
    }
    return writePackage(argv[3], document(form.paginate(), true));
}
