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

// Puts a value where a text element stands: text, breaks and tabs in the same run.
void putValue(pugi::xml_node t, const QString& value) {
    std::string chunk;
    pugi::xml_node at = t;
    bool first = true;
    auto flushText = [&]() {
        if (first) {
            t.text().set(chunk.c_str());
            first = false;
        } else {
            at = t.parent().insert_child_after("w:t", at);
            at.append_attribute("xml:space") = "preserve";
            at.text().set(chunk.c_str());
        }
        chunk.clear();
    };
    auto insertElement = [&](const char* name) {
        flushText();
        at = t.parent().insert_child_after(name, at);
    };
    if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
            insertElement("w:br");
        } else if (u == '\t') {
            insertElement("w:tab");
        } else if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF) {
            continue;
        } else if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            chunk += QString(value.mid(i, 2)).toStdString();
            ++i;
        } else if (c.isSurrogate()) {
            continue;
        } else {
            chunk += QString(c).toStdString();
        }
    }
    flushText();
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

}  // namespace

struct DocxDocument::Impl {
    std::map<std::string, std::string> parts;  // every part but the main text
    pugi::xml_document xml;
    std::vector<Position> positions;
    std::unordered_map<int, std::vector<int>> byNumber;  // marker -> positions in order
    std::unordered_map<int, size_t> nextOf;              // marker -> first maybe-open entry
    std::vector<DocxDocument> sheets;
    bool loaded = false;

    pugi::xml_node body() const { return xml.document_element().child("w:body"); }

    void index() {
        positions.clear();
        byNumber.clear();
        nextOf.clear();
        indexTree(body(), positions);
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) byNumber[positions[i].number].push_back(i);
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
    out.d_->xml.reset(d_->xml);
    out.d_->loaded = true;
    out.d_->index();
    return out;
}

bool DocxDocument::isOpen() const { return d_->loaded; }

QString DocxDocument::markerText(int number) {
    return QLatin1Char('%') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + QLatin1Char('%');
}

bool DocxDocument::fill(int number, const QString& text, bool centre) {
    if (Position* pos = d_->nextOpen(number)) {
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
    const pugi::xml_node root = frame->xml.document_element();
    out += '<';
    out += root.name();
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        appendEscapedAttr(out, a.value());
        out += '"';
    }
    out += "><w:body>";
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
    if (pugi::xml_node sect = frame->body().child("w:sectPr")) {
        StringWriter w(&out);
        sect.print(w, "", pugi::format_raw);
    }
    out += "</w:body></";
    out += root.name();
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
