// The built templates as a reader of the print sees them: the caption printed beside a
// box, and the form's code with the page number on every page of every sheet, also
// when sheets are joined into one print.
#include <QDir>
#include <cstring>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/DocxDocument.h"

using namespace tolva;

namespace {

const QString kTemplates = QStringLiteral(TOLVA_APP_DIR "/_doc_");

std::string textOf(pugi::xml_node n) {
    std::string s;
    for (pugi::xpath_node t : n.select_nodes(".//w:t")) s += t.node().text().get();
    return s;
}

pugi::xml_node bodyOf(pugi::xml_document& doc, const std::string& xml) {
    EXPECT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
    return doc.document_element().child("w:body");
}

std::string mainText(const QString& file) {
    std::map<std::string, std::string> parts;
    EXPECT_TRUE(ReadZipPackage(kTemplates + QLatin1Char('/') + file, parts)) << file.toStdString();
    return parts[DocxDocument::kMainPart];
}

// The text of the cell just before the one that holds the marker, in its row.
std::string captionBeside(const QString& file, int marker) {
    pugi::xml_document doc;
    const pugi::xml_node body = bodyOf(doc, mainText(file));
    const std::string m = DocxDocument::markerText(marker).toStdString();
    for (pugi::xpath_node c : body.select_nodes("//w:tc")) {
        if (textOf(c.node()) != m) continue;
        pugi::xml_node before = c.node().previous_sibling("w:tc");
        return before ? textOf(before) : std::string("(no cell before)");
    }
    return "(no marker)";
}

}  // namespace

TEST(TemplatePrintTest, TheFoundersContributionIsCaptionedAsSuch) {
    const std::string contribution = "Размер вклада в уставный капитал (в рублях)";
    const std::vector<std::pair<QString, int>> boxes{
        {"p11001_A.docx", 4},  {"p12001_A.docx", 4},  {"p14001_G.docx", 4},  {"p11001_B.docx", 17},
        {"p12001_B.docx", 17}, {"p14001_D.docx", 17}, {"P17001_A.docx", 24}, {"P17001_B.docx", 28}};
    for (const auto& [file, marker] : boxes)
        EXPECT_EQ(captionBeside(file, marker), contribution) << file.toStdString() << " marker " << marker;
    // The officials' sheets keep the post at 17.
    for (const QString file : {"P11001_G.docx", "P12001_J.docx", "p14001_B.docx", "p15002_A.docx"})
        EXPECT_EQ(captionBeside(file, 17), "Должность") << file.toStdString();
}

namespace {

bool isPageBreak(pugi::xml_node p) { return p.select_node(".//w:br[@w:type='page']"); }

bool isCodeLine(pugi::xml_node p) {
    return std::string(p.select_node("w:pPr/w:pStyle").node().attribute("w:val").value()) == "FormCode";
}

// The code lines of a main text in order, each as "<code> Стр. NNN"; a failure for a
// page break that no code line follows, or a code line that no break goes before.
std::vector<std::string> pageHeads(const std::string& xml) {
    pugi::xml_document doc;
    const pugi::xml_node body = bodyOf(doc, xml);
    std::vector<std::string> heads;
    bool pageStart = true;
    for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling()) {
        if (std::strcmp(n.name(), "w:sectPr") == 0) continue;
        const bool code = std::strcmp(n.name(), "w:p") == 0 && isCodeLine(n);
        if (pageStart) {
            EXPECT_TRUE(code) << "a page begins with: " << textOf(n);
            if (code) heads.push_back(textOf(n));
        } else {
            EXPECT_FALSE(code) << "a code line in the middle of a page: " << textOf(n);
        }
        pageStart = std::strcmp(n.name(), "w:p") == 0 && isPageBreak(n);
        EXPECT_FALSE(pageStart && !textOf(n).empty()) << "a page break in a paragraph with text";
    }
    EXPECT_FALSE(pageStart) << "the text ends in a page break";
    return heads;
}

// The code of a head line and the number of its page.
std::pair<QString, int> splitHead(const std::string& head) {
    static const QRegularExpression kHead(QStringLiteral("^(Форма № Р\\d{5})   Стр\\. (\\d{3})$"));
    const QRegularExpressionMatch m = kHead.match(QString::fromStdString(head));
    EXPECT_TRUE(m.hasMatch()) << head;
    return {m.captured(1), m.captured(2).toInt()};
}

}  // namespace

TEST(TemplatePrintTest, EveryPageOfATemplateBeginsWithTheFormsCodeAndItsNumber) {
    const QStringList files = QDir(kTemplates).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 49);
    int pages = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::vector<std::string> heads = pageHeads(mainText(file));
        ASSERT_FALSE(heads.empty());
        // The code the template is named after: "p11001_A.docx" is of the form Р11001.
        const QString code = QStringLiteral("Форма № Р") + file.mid(1, 5);
        for (size_t k = 0; k < heads.size(); ++k) {
            const auto [headCode, page] = splitHead(heads[k]);
            EXPECT_EQ(headCode, code);
            EXPECT_EQ(page, static_cast<int>(k) + 1);
        }
        pages += static_cast<int>(heads.size());
    }
    // The titles run over two pages.
    EXPECT_GT(pages, static_cast<int>(files.size()));
}

TEST(TemplatePrintTest, InAJoinedPrintEverySheetNumbersItsOwnPages) {
    // A creation print: the title, two founders' sheets and the activities, filled.
    const QStringList files{"p11001.docx", "p11001_A.docx", "p11001_A.docx", "p11001_B.docx", "P11001_J.docx",
                            "p14001.docx", "p14001_G.docx"};
    DocxDocument print;
    std::vector<int> sheetPages;
    for (const QString& file : files) {
        DocxDocument sheet;
        ASSERT_TRUE(sheet.open(kTemplates + QLatin1Char('/') + file));
        sheetPages.push_back(static_cast<int>(pageHeads(mainText(file)).size()));
        for (int m : sheet.openMarkers()) sheet.fill(m, QStringLiteral("Ж"), true);
        print.appendSheet(std::move(sheet));
    }
    const std::vector<std::string> heads = pageHeads(print.documentXml());
    size_t at = 0;
    for (int s = 0; s < files.size(); ++s) {
        SCOPED_TRACE(files[s].toStdString());
        for (int page = 1; page <= sheetPages[static_cast<size_t>(s)]; ++page, ++at) {
            ASSERT_LT(at, heads.size());
            const auto [code, number] = splitHead(heads[at]);
            EXPECT_EQ(code, QStringLiteral("Форма № Р") + files[s].mid(1, 5));
            EXPECT_EQ(number, page);
        }
    }
    EXPECT_EQ(at, heads.size());
}
