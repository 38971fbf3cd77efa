#include "platform/DocxDocument.h"

#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/SafeFile.h"

namespace tolva {

const char* const DocxDocument::kMainPart = "word/document.xml";

namespace {

// One marker in the main text: the text elements that hold exactly its characters
// (split from their neighbours on load) and the paragraph around them.
struct Position {
    int number = 0;
    std::vector<pugi::xml_node> pieces;
    pugi::xml_node paragraph;
    bool open = true;
};

struct Segment {
    pugi::xml_node t;  // a text element, or empty for something that breaks a marker
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The children of a run that a marker may not run across are everything but its
// properties and its text.
void collectRun(pugi::xml_node run, std::vector<Segment>& out) {
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char* n = c.name();
        if (std::strcmp(n, "w:t") == 0) out.push_back({c});
        else if (std::strcmp(n, "w:rPr") == 0) continue;
        else out.push_back({});
    }
}

// The runs of a paragraph, also those inside hyperlinks, smart tags, insertions and
// content controls; deleted text and text boxes are left out.
void collectParagraph(pugi::xml_node node, std::vector<Segment>& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        const char* n = c.name();
        if (std::strcmp(n, "w:r") == 0) collectRun(c, out);
        else if (std::strcmp(n, "w:pPr") == 0 || std::strcmp(n, "w:del") == 0 ||
                 std::strcmp(n, "w:moveFrom") == 0 || std::strcmp(n, "w:txbxContent") == 0)
            continue;
        else if (c.type() == pugi::node_element) collectParagraph(c, out);
    }
}

// Splits a text element at a byte offset: the element keeps the text before it, a new
// element after it gets the rest; returns the new element.
pugi::xml_node splitText(pugi::xml_node t, size_t at) {
    const std::string text = t.text().get();
    pugi::xml_node rest = t.parent().insert_child_after("w:t", t);
    rest.append_attribute("xml:space") = "preserve";
    rest.text().set(text.substr(at).c_str());
    t.text().set(text.substr(0, at).c_str());
    if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
    return rest;
}

void indexParagraph(pugi::xml_node p, std::vector<Position>& out) {
    std::vector<Segment> segs;
    collectParagraph(p, segs);
    if (segs.empty()) return;
    std::string all;
    std::vector<std::pair<int, size_t>> where;  // byte of all -> (segment, offset)
    for (int s = 0; s < static_cast<int>(segs.size()); ++s) {
        if (!segs[s].t) {
            all.push_back('\x01');
            where.emplace_back(s, 0);
            continue;
        }
        const char* text = segs[s].t.text().get();
        const size_t n = std::strlen(text);
        for (size_t i = 0; i < n; ++i) where.emplace_back(s, i);
        all.append(text, n);
    }
    struct Found {
        size_t start;
        int number;
    };
    std::vector<Found> found;
    for (size_t i = 0; i + 4 < all.size();) {
        if (all[i] == '%' && isDigit(all[i + 1]) && isDigit(all[i + 2]) && isDigit(all[i + 3]) && all[i + 4] == '%') {
            found.push_back({i, (all[i + 1] - '0') * 100 + (all[i + 2] - '0') * 10 + (all[i + 3] - '0')});
            i += 5;
        } else {
            ++i;
        }
    }
    if (found.empty()) return;
    // Each marker's ranges of segments, then split from the last marker backwards so
    // that the offsets of the earlier ones stay valid.
    struct Range {
        int seg;
        size_t from, to;
    };
    std::vector<std::vector<Range>> ranges(found.size());
    for (size_t f = 0; f < found.size(); ++f) {
        for (size_t i = found[f].start; i < found[f].start + 5; ++i) {
            const auto [s, off] = where[i];
            if (!ranges[f].empty() && ranges[f].back().seg == s) ranges[f].back().to = off + 1;
            else ranges[f].push_back({s, off, off + 1});
        }
    }
    std::vector<Position> made(found.size());
    for (size_t f = found.size(); f-- > 0;) {
        Position& pos = made[f];
        pos.number = found[f].number;
        pos.paragraph = p;
        for (size_t r = ranges[f].size(); r-- > 0;) {
            const Range& rg = ranges[f][r];
            pugi::xml_node t = segs[rg.seg].t;
            if (rg.to < std::strlen(t.text().get())) splitText(t, rg.to);
            pugi::xml_node piece = rg.from > 0 ? splitText(t, rg.from) : t;
            pos.pieces.insert(pos.pieces.begin(), piece);
        }
    }
    for (Position& pos : made) out.push_back(std::move(pos));
}

void indexTree(pugi::xml_node node, std::vector<Position>& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char* n = c.name();
        if (std::strcmp(n, "w:p") == 0) indexParagraph(c, out);
        else if (std::strcmp(n, "w:txbxContent") == 0 || std::strcmp(n, "w:del") == 0) continue;
        else indexTree(c, out);
    }
}

// The children of paragraph properties in the order the schema requires.
int pPrRank(const char* name) {
    static const char* const order[] = {
        "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
        "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
        "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN",
        "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing",
        "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection", "w:textAlignment",
        "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (std::strcmp(order[i], name) == 0) return i;
    return static_cast<int>(std::size(order));
}

void centreParagraph(pugi::xml_node p) {
    pugi::xml_node pPr = p.child("w:pPr");
    if (!pPr) pPr = p.prepend_child("w:pPr");
    pugi::xml_node jc = pPr.child("w:jc");
    if (!jc) {
        const int rank = pPrRank("w:jc");
        pugi::xml_node before;
        for (pugi::xml_node c = pPr.first_child(); c; c = c.next_sibling())
            if (pPrRank(c.name()) > rank) {
                before = c;
                break;
            }
        jc = before ? pPr.insert_child_before("w:jc", before) : pPr.append_child("w:jc");
    }
    if (pugi::xml_attribute v = jc.attribute("w:val")) v = "center";
    else jc.append_attribute("w:val") = "center";
}

// A value as a run holds it: texts (UTF-8) with a break or a tab between two of
// them. A line break (CR LF, CR or LF) is a break, a tab a tab; other control
// characters and lone surrogates are dropped; blanks are kept.
struct ValueParts {
    std::vector<std::string> texts{std::string()};
    std::vector<const char*> between;  // "w:br" or "w:tab" before texts[i + 1]
};
ValueParts valueParts(const QString& value) {
    ValueParts out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
            out.between.push_back("w:br");
            out.texts.emplace_back();
        } else if (u == '\t') {
            out.between.push_back("w:tab");
            out.texts.emplace_back();
        } else if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF) {
            continue;
        } else if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out.texts.back() += QString(value.mid(i, 2)).toStdString();
            ++i;
        } else if (c.isSurrogate()) {
            continue;
        } else if (u < 0x80) {
            out.texts.back() += static_cast<char>(u);
        } else {
            out.texts.back() += QString(c).toStdString();
        }
    }
    return out;
}

// Puts a value where a text element stands: text, breaks and tabs in the same run.
void putValue(pugi::xml_node t, const QString& value) {
    const ValueParts parts = valueParts(value);
    if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
    t.text().set(parts.texts.front().c_str());
    pugi::xml_node at = t;
    for (size_t k = 0; k < parts.between.size(); ++k) {
        at = t.parent().insert_child_after(parts.between[k], at);
        at = t.parent().insert_child_after("w:t", at);
        at.append_attribute("xml:space") = "preserve";
        at.text().set(parts.texts[k + 1].c_str());
    }
}

// Text as the XML writer escapes it in an element.
void appendEscapedText(std::string& out, const std::string& s) {
    for (const char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch;
        }
    }
}

struct StringWriter : pugi::xml_writer {
    std::string* out;
    explicit StringWriter(std::string* o) : out(o) {}
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), size); }
};

void appendEscapedAttr(std::string& out, const char* s) {
    for (; *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *s;
        }
    }
}

// The paragraph between two sheets: a page break in a line too small to show.
const char* const kSheetBreak =
    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
    "<w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr></w:pPr>"
    "<w:r><w:rPr><w:sz w:val=\"2\"/><w:szCs w:val=\"2\"/></w:rPr><w:br w:type=\"page\"/></w:r></w:p>";

// The start tag of the document's root with its namespaces.
std::string rootStartTag(pugi::xml_node root) {
    std::string out = "<";
    out += root.name();
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        appendEscapedAttr(out, a.value());
        out += '"';
    }
    out += '>';
    return out;
}

std::string printed(pugi::xml_node n) {
    std::string out;
    StringWriter w(&out);
    n.print(w, "", pugi::format_raw);
    return out;
}

// A sheet's main text made once from its template, for the copies that fills
// are made on: the body as written, cut at the places a fill changes (the text
// elements of each position and the properties of each paragraph holding one),
// with what each place holds open, filled and cleared. A copy keeps only its own
// fills and writes the body from this, as the template's tree would print after
// the same fills.
struct CompiledSheet {
    struct Hole {
        bool paragraph;  // the properties of paragraph index, else piece of position index
        int index;
        int piece;
    };
    struct Pos {
        int number;
        int paragraph;
        std::vector<std::string> pieces;  // each text element as it stands
        std::string filledStart;          // the first one's start tag once filled
        std::string cleared;              // the first one emptied
    };
    std::vector<std::string> chunks;  // holes.size() + 1: the text around the holes
    std::vector<Hole> holes;
    std::vector<std::string> plainPPr, centredPPr;  // per paragraph
    std::vector<Pos> positions;
    std::unordered_map<int, std::vector<int>> byNumber;
    std::string rootName, rootStart, sectPr;  // for a joined document framed by the sheet
};

// Private-use characters that mark the holes while the body is printed.
const char* const kHoleOpen = "\xEE\x80\x80";   // U+E000
const char* const kHoleClose = "\xEE\x80\x81";  // U+E001

}  // namespace

struct DocxDocument::Impl {
    std::map<std::string, std::string> parts;  // every part but the main text
    pugi::xml_document xml;
    std::vector<Position> positions;
    std::unordered_map<int, std::vector<int>> byNumber;  // marker -> positions in order
    std::unordered_map<int, size_t> nextOf;              // marker -> first maybe-open entry
    std::vector<DocxDocument> sheets;
    bool loaded = false;
    // For copies of an unfilled sheet: where the nodes of its positions stand in
    // document order, worked out by the first copy (a copy finds its nodes by one
    // walk instead of searching its text again).
    struct Slot {
        size_t order;     // the node's number in document order
        int position;
        int piece;        // -1 for the paragraph
    };
    std::vector<Slot> copyNodes;
    // A template's compiled form (made by its first copy), or a copy's: then the
    // state of each position (0 open, 1 filled, 2 cleared), each filled value as
    // written, and which paragraphs are centred.
    std::shared_ptr<const CompiledSheet> compiled;
    bool compileFailed = false;
    std::vector<char> state;
    std::vector<std::string> values;
    std::vector<char> centred;

    bool compiledCopy = false;

    pugi::xml_node body() const { return xml.document_element().child("w:body"); }

    void index() {
        positions.clear();
        byNumber.clear();
        nextOf.clear();
        indexTree(body(), positions);
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) byNumber[positions[i].number].push_back(i);
    }

    // Calls f(node, number in document order) for every node of the document.
    template <class F>
    void walk(F&& f) const {
        size_t n = 0;
        pugi::xml_node root = xml.root();
        pugi::xml_node c = root.first_child();
        while (c) {
            f(c, n++);
            if (pugi::xml_node first = c.first_child()) {
                c = first;
                continue;
            }
            while (c && !c.next_sibling()) {
                c = c.parent();
                if (c == root) return;
            }
            if (c) c = c.next_sibling();
        }
    }

    void findSlots() {
        std::unordered_map<pugi::xml_node_struct*, std::vector<std::pair<int, int>>> wanted;
        for (int p = 0; p < static_cast<int>(positions.size()); ++p) {
            wanted[positions[p].paragraph.internal_object()].push_back({p, -1});
            for (int k = 0; k < static_cast<int>(positions[p].pieces.size()); ++k)
                wanted[positions[p].pieces[k].internal_object()].push_back({p, k});
        }
        copyNodes.clear();
        walk([&](pugi::xml_node node, size_t order) {
            auto it = wanted.find(node.internal_object());
            if (it == wanted.end()) return;
            for (const auto& [p, k] : it->second) copyNodes.push_back({order, p, k});
        });
    }

    // The positions of a structural copy of this document, made by xml.reset().
    void positionsOfCopy(Impl& out) const {
        out.positions.resize(positions.size());
        for (size_t p = 0; p < positions.size(); ++p) {
            out.positions[p].number = positions[p].number;
            out.positions[p].pieces.resize(positions[p].pieces.size());
        }
        out.byNumber = byNumber;
        if (copyNodes.empty()) return;
        size_t next = 0;
        out.walk([&](pugi::xml_node node, size_t order) {
            for (; next < copyNodes.size() && copyNodes[next].order == order; ++next) {
                Position& pos = out.positions[static_cast<size_t>(copyNodes[next].position)];
                if (copyNodes[next].piece < 0) pos.paragraph = node;
                else pos.pieces[static_cast<size_t>(copyNodes[next].piece)] = node;
            }
        });
    }

    // The compiled form of this unfilled document; null when it cannot be made.
    std::shared_ptr<const CompiledSheet> compile() {
        if (copyNodes.empty() && !positions.empty()) findSlots();
        auto c = std::make_shared<CompiledSheet>();
        Impl scratch;
        scratch.xml.reset(xml);
        positionsOfCopy(scratch);
        std::string probe;
        scratch.bodyContent(probe);
        if (probe.find(kHoleOpen) != std::string::npos) return nullptr;  // the template uses the marks itself

        // A run left without children once the later pieces of its marker go is
        // written as an empty element: such a sheet is copied as a tree.
        std::unordered_map<pugi::xml_node_struct*, bool> later;
        for (const Position& pos : scratch.positions)
            for (size_t k = 1; k < pos.pieces.size(); ++k) later[pos.pieces[k].internal_object()] = true;
        for (const auto& [node, _] : later) {
            bool emptied = true;
            for (pugi::xml_node c = pugi::xml_node(node).parent().first_child(); c && emptied; c = c.next_sibling())
                emptied = later.count(c.internal_object()) != 0;
            if (emptied) return nullptr;
        }

        std::vector<pugi::xml_node> toReplace;  // in the order of the holes
        const auto hole = [&](pugi::xml_node node, CompiledSheet::Hole h) {
            c->holes.push_back(h);
            toReplace.push_back(node);
        };
        std::unordered_map<pugi::xml_node_struct*, int> paragraphOf;
        pugi::xml_document work;  // for the centred properties
        for (int p = 0; p < static_cast<int>(scratch.positions.size()); ++p) {
            Position& pos = scratch.positions[static_cast<size_t>(p)];
            CompiledSheet::Pos cp;
            cp.number = pos.number;
            auto found = paragraphOf.find(pos.paragraph.internal_object());
            if (found == paragraphOf.end()) {
                const int index = static_cast<int>(c->plainPPr.size());
                found = paragraphOf.emplace(pos.paragraph.internal_object(), index).first;
                pugi::xml_node pPr = pos.paragraph.child("w:pPr");
                c->plainPPr.push_back(pPr ? printed(pPr) : std::string());
                pugi::xml_node p2 = work.append_child("w:p");
                if (pPr) p2.append_copy(pPr);
                centreParagraph(p2);
                c->centredPPr.push_back(printed(p2.child("w:pPr")));
                if (!pPr) pPr = pos.paragraph.prepend_child(pugi::node_pcdata);
                hole(pPr, {true, index, 0});
            }
            cp.paragraph = found->second;
            for (int k = 0; k < static_cast<int>(pos.pieces.size()); ++k) {
                pugi::xml_node t = pos.pieces[static_cast<size_t>(k)];
                cp.pieces.push_back(printed(t));
                if (k == 0) {
                    pugi::xml_node f = work.append_copy(t);
                    f.text().set("");
                    cp.cleared = printed(f);
                    if (!f.attribute("xml:space")) f.append_attribute("xml:space") = "preserve";
                    std::string start = printed(f);
                    const std::string end = "</w:t>";
                    if (start.size() < end.size() || start.compare(start.size() - end.size(), end.size(), end) != 0)
                        return nullptr;
                    start.resize(start.size() - end.size());
                    cp.filledStart = start;
                }
                hole(t, {false, p, k});
            }
            c->positions.push_back(std::move(cp));
        }
        if (c->positions.empty()) return nullptr;
        for (size_t h = 0; h < toReplace.size(); ++h) {
            pugi::xml_node n = toReplace[h];
            pugi::xml_node mark = n.type() == pugi::node_pcdata ? n : n.parent().insert_child_before(pugi::node_pcdata, n);
            mark.set_value((std::string(kHoleOpen) + std::to_string(h) + kHoleClose).c_str());
            if (mark != n) n.parent().remove_child(n);
        }
        std::string text;
        scratch.bodyContent(text);
        // Cut at the marks, which must come in the order of the holes.
        size_t from = 0;
        for (size_t h = 0; h < c->holes.size(); ++h) {
            const std::string mark = std::string(kHoleOpen) + std::to_string(h) + kHoleClose;
            const size_t at = text.find(mark, from);
            if (at == std::string::npos) return nullptr;
            c->chunks.push_back(text.substr(from, at - from));
            from = at + mark.size();
        }
        c->chunks.push_back(text.substr(from));
        c->byNumber = byNumber;
        const pugi::xml_node root = xml.document_element();
        c->rootName = root.name();
        c->rootStart = rootStartTag(root);
        if (pugi::xml_node sect = body().child("w:sectPr")) c->sectPr = printed(sect);
        return c;
    }

    // The value of a position as its text elements are written once filled.
    void renderValue(const CompiledSheet::Pos& pos, const QString& text, std::string& out) const {
        const ValueParts parts = valueParts(text);
        out = pos.filledStart;
        appendEscapedText(out, parts.texts.front());
        out += "</w:t>";
        for (size_t k = 0; k < parts.between.size(); ++k) {
            out += '<';
            out += parts.between[k];
            out += "/><w:t xml:space=\"preserve\">";
            appendEscapedText(out, parts.texts[k + 1]);
            out += "</w:t>";
        }
    }

    // What compiledBody writes, for reserving; 0 for a tree.
    size_t writtenSize() const {
        if (!compiledCopy) return 0;
        size_t n = 0;
        for (const std::string& c : compiled->chunks) n += c.size();
        for (const std::string& v : values) n += v.size();
        for (const std::string& p : compiled->centredPPr) n += p.size();
        return n;
    }

    void compiledBody(std::string& out) const {
        const CompiledSheet& c = *compiled;
        for (size_t h = 0; h < c.holes.size(); ++h) {
            out += c.chunks[h];
            const CompiledSheet::Hole& hole = c.holes[h];
            if (hole.paragraph) {
                const size_t i = static_cast<size_t>(hole.index);
                out += centred[i] ? c.centredPPr[i] : c.plainPPr[i];
                continue;
            }
            const size_t p = static_cast<size_t>(hole.index);
            switch (state[p]) {
            case 0: out += c.positions[p].pieces[static_cast<size_t>(hole.piece)]; break;
            case 1: if (hole.piece == 0) out += values[p]; break;
            default: if (hole.piece == 0) out += c.positions[p].cleared; break;
            }
        }
        out += c.chunks.back();
    }

    Position* nextOpen(int number) {
        auto it = byNumber.find(number);
        if (it == byNumber.end()) return nullptr;
        size_t& k = nextOf[number];
        while (k < it->second.size() && !positions[it->second[k]].open) ++k;
        return k < it->second.size() ? &positions[it->second[k]] : nullptr;
    }

    // The body's children as text, without its page setup.
    void bodyContent(std::string& out) const {
        if (compiledCopy) {
            compiledBody(out);
            return;
        }
        StringWriter w(&out);
        for (pugi::xml_node c = body().first_child(); c; c = c.next_sibling()) {
            if (std::strcmp(c.name(), "w:sectPr") == 0) continue;
            c.print(w, "", pugi::format_raw);
        }
    }
};

DocxDocument::DocxDocument() : d_(std::make_unique<Impl>()) {}
DocxDocument::~DocxDocument() = default;
DocxDocument::DocxDocument(DocxDocument&&) noexcept = default;
DocxDocument& DocxDocument::operator=(DocxDocument&&) noexcept = default;

bool ReadZipPackage(const QString& path, std::map<std::string, std::string>& parts, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("файл не открывается: ") + path;
        return false;
    }
    const QByteArray bytes = file.readAll();
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &zerr);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
    if (!z) {
        if (src) zip_source_free(src);
        zip_error_fini(&zerr);
        if (error) *error = QStringLiteral("файл не является документом .docx: ") + path;
        return false;
    }
    zip_error_fini(&zerr);
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            ok = false;
            break;
        }
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f || zip_fread(f, data.data(), st.size) != static_cast<zip_int64_t>(st.size)) ok = false;
        if (f) zip_fclose(f);
        parts[st.name] = std::move(data);
    }
    zip_discard(z);
    if (!ok && error) *error = QStringLiteral("файл повреждён: ") + path;
    return ok;
}

bool DocxDocument::open(const QString& path, QString* error) {
    std::map<std::string, std::string> parts;
    if (!ReadZipPackage(path, parts, error)) return false;
    return openParts(std::move(parts), error);
}

bool DocxDocument::openParts(std::map<std::string, std::string> parts, QString* error) {
    d_ = std::make_unique<Impl>();
    auto main = parts.find(kMainPart);
    if (main == parts.end()) {
        if (error) *error = QStringLiteral("в файле нет основного текста документа");
        return false;
    }
    const pugi::xml_parse_result r =
        d_->xml.load_buffer(main->second.data(), main->second.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r || !d_->body()) {
        if (error) *error = QStringLiteral("основной текст документа не читается");
        d_ = std::make_unique<Impl>();
        return false;
    }
    parts.erase(main);
    d_->parts = std::move(parts);
    d_->loaded = true;
    d_->index();
    return true;
}

DocxDocument DocxDocument::copy() const {
    DocxDocument out;
    if (!d_->loaded) return out;
    out.d_->parts = d_->parts;
    out.d_->loaded = true;
    if (d_->compiledCopy) {
        // A copy of a copy: the same compiled sheet, every position open again.
        out.d_->compiled = d_->compiled;
    } else {
        const bool unfilled = std::all_of(d_->positions.begin(), d_->positions.end(),
                                          [](const Position& p) { return p.open; });
        if (unfilled && !d_->compiled && !d_->compileFailed) {
            d_->compiled = d_->compile();
            d_->compileFailed = !d_->compiled;
        }
        if (!unfilled || !d_->compiled) {
            out.d_->xml.reset(d_->xml);
            out.d_->index();
            return out;
        }
        out.d_->compiled = d_->compiled;
    }
    Impl& o = *out.d_;
    o.compiledCopy = true;
    o.state.assign(o.compiled->positions.size(), 0);
    o.values.resize(o.compiled->positions.size());
    o.centred.assign(o.compiled->plainPPr.size(), 0);
    return out;
}

bool DocxDocument::isOpen() const { return d_->loaded; }

QString DocxDocument::markerText(int number) {
    return QLatin1Char('%') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + QLatin1Char('%');
}

bool DocxDocument::fill(int number, const QString& text, bool centre) {
    if (d_->compiledCopy) {
        const CompiledSheet& c = *d_->compiled;
        if (auto it = c.byNumber.find(number); it != c.byNumber.end()) {
            size_t& k = d_->nextOf[number];
            while (k < it->second.size() && d_->state[static_cast<size_t>(it->second[k])] != 0) ++k;
            if (k < it->second.size()) {
                const size_t p = static_cast<size_t>(it->second[k]);
                d_->renderValue(c.positions[p], text, d_->values[p]);
                d_->state[p] = 1;
                if (centre) d_->centred[static_cast<size_t>(c.positions[p].paragraph)] = 1;
                return true;
            }
        }
    } else if (Position* pos = d_->nextOpen(number)) {
        putValue(pos->pieces.front(), text);
        for (size_t i = 1; i < pos->pieces.size(); ++i) pos->pieces[i].parent().remove_child(pos->pieces[i]);
        if (centre) centreParagraph(pos->paragraph);
        pos->open = false;
        return true;
    }
    for (DocxDocument& s : d_->sheets)
        if (s.fill(number, text, centre)) return true;
    return false;
}

int DocxDocument::clearMarkers() {
    int n = 0;
    for (char& st : d_->state)
        if (st == 0) {
            st = 2;
            ++n;
        }
    for (Position& pos : d_->positions) {
        if (!pos.open) continue;
        pos.pieces.front().text().set("");
        for (size_t i = 1; i < pos.pieces.size(); ++i) pos.pieces[i].parent().remove_child(pos.pieces[i]);
        pos.open = false;
        ++n;
    }
    for (DocxDocument& s : d_->sheets) n += s.clearMarkers();
    return n;
}

std::vector<int> DocxDocument::openMarkers() const {
    std::vector<int> out;
    for (const Position& pos : d_->positions)
        if (pos.open) out.push_back(pos.number);
    for (size_t p = 0; p < d_->state.size(); ++p)
        if (d_->state[p] == 0) out.push_back(d_->compiled->positions[p].number);
    for (const DocxDocument& s : d_->sheets) {
        const std::vector<int> more = s.openMarkers();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

void DocxDocument::appendSheet(DocxDocument&& sheet) { d_->sheets.push_back(std::move(sheet)); }

int DocxDocument::sheetCount() const { return static_cast<int>(d_->sheets.size()); }

DocxDocument& DocxDocument::sheet(int index) { return d_->sheets.at(static_cast<size_t>(index)); }

std::string DocxDocument::documentXml() const {
    // The document whose root, namespaces and page setup the output takes: this one
    // when it was loaded itself, else its first sheet.
    const Impl* frame = d_.get();
    if (!frame->loaded && !d_->sheets.empty()) frame = d_->sheets.front().d_.get();
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    if (!frame->loaded) {
        out += "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
               "<w:body><w:p/></w:body></w:document>";
        return out;
    }
    std::string rootName;
    if (frame->compiledCopy) {
        rootName = frame->compiled->rootName;
        out += frame->compiled->rootStart;
    } else {
        const pugi::xml_node root = frame->xml.document_element();
        rootName = root.name();
        out += rootStartTag(root);
    }
    out += "<w:body>";
    size_t size = out.size() + d_->writtenSize() + 4096;
    for (const DocxDocument& sh : d_->sheets) size += sh.d_->writtenSize() + std::strlen(kSheetBreak);
    out.reserve(size);
    bool any = false;
    if (d_->loaded) {
        d_->bodyContent(out);
        any = true;
    }
    for (const DocxDocument& s : d_->sheets) {
        if (any) out += kSheetBreak;
        s.d_->bodyContent(out);
        any = true;
    }
    if (frame->compiledCopy) {
        out += frame->compiled->sectPr;
    } else if (pugi::xml_node sect = frame->body().child("w:sectPr")) {
        StringWriter w(&out);
        sect.print(w, "", pugi::format_raw);
    }
    out += "</w:body></";
    out += rootName;
    out += '>';
    return out;
}

std::map<std::string, std::string> DocxDocument::packageParts() const {
    const Impl* frame = d_.get();
    if (!frame->loaded && !d_->sheets.empty()) frame = d_->sheets.front().d_.get();
    std::map<std::string, std::string> parts = frame->parts;
    parts[kMainPart] = documentXml();
    return parts;
}

// The package as the bytes of a zip file, built in memory.
bool ZipPackageBytes(const std::map<std::string, std::string>& parts, QByteArray& out) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* z = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zerr) : nullptr;
    zip_error_fini(&zerr);
    if (!z) {
        if (buffer) zip_source_free(buffer);
        return false;
    }
    zip_source_keep(buffer);  // its bytes are read after the package is closed
    // The content types first, as readers that stream the package expect.
    std::vector<const std::pair<const std::string, std::string>*> order;
    for (const auto& p : parts)
        if (p.first == "[Content_Types].xml") order.insert(order.begin(), &p);
        else order.push_back(&p);
    bool ok = true;
    for (const auto* p : order) {
        zip_source_t* src = zip_source_buffer(z, p->second.data(), p->second.size(), 0);
        if (!src || zip_file_add(z, p->first.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            ok = false;
            break;
        }
    }
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(buffer);
        return false;
    }
    ok = zip_source_open(buffer) == 0;
    if (ok) {
        zip_int64_t size = -1;
        if (zip_source_seek(buffer, 0, SEEK_END) == 0) size = zip_source_tell(buffer);
        ok = size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0;
        if (ok) {
            out.resize(static_cast<qsizetype>(size));
            ok = zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size)) == size;
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return ok;
}

bool WriteZipPackage(const QString& path, const std::map<std::string, std::string>& parts, QString* error) {
    QByteArray bytes;
    QFile file(path);
    if (!ZipPackageBytes(parts, bytes) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        if (error) *error = QStringLiteral("не удалось записать файл ") + path;
        return false;
    }
    return true;
}

bool DocxDocument::save(const QString& path, QString* error) const {
    QByteArray bytes;
    if (!ZipPackageBytes(packageParts(), bytes)) {
        if (error) *error = QStringLiteral("не удалось собрать документ ") + path;
        return false;
    }
    return WriteFileWhole(path, bytes, error);
}

}  // namespace tolva
