// The built templates as a reader of the print sees them: the caption printed beside a
// box, and the form's code with the page number on every page of every sheet, also
// when sheets are joined into one print.
#include <QDir>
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
    EXPECT_TRUE(doc.load_string(xml.c_str()));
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
