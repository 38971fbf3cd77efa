#pragma once
// What the print tests share: a program folder with the built templates and a
// document written row by row, and the reading of a written print sheet by sheet,
// each marker of a sheet's template paired with the text printed in its place.
#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "data/Database.h"
#include "platform/DocxDocument.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

namespace printtest {

inline void insert(const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    tolva::SharedConnection().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        params);
}

// The texts of the paragraphs of a body's part, breaks as "\n".
inline std::string paragraphText(pugi::xml_node p) {
    std::string text;
    pugi::xpath_node_set parts = p.select_nodes(".//w:t|.//w:br|.//w:tab");
    parts.sort();
    for (pugi::xpath_node c : parts) {
        const std::string name = c.node().name();
        if (name == "w:t") text += c.node().text().get();
        else if (name == "w:tab") text += '\t';
        else if (!c.node().attribute("w:type")) text += '\n';
    }
    return text;
}

inline bool isSheetBreak(pugi::xml_node n) {
    return std::string(n.name()) == "w:p" && n.select_node(".//w:br[@w:type='page']");
}

// A sheet's first page begins with the form's code and "Стр. 001".
inline bool isSheetStart(pugi::xml_node n) {
    const std::string suffix = "Стр. 001";
    const std::string text = std::string(n.name()) == "w:p" ? paragraphText(n) : std::string();
    return n.select_node("w:pPr/w:pStyle[@w:val='FormCode']") && text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The paragraphs of each sheet of a joined body (the page breaks left out).
inline std::vector<std::vector<std::string>> sheetParagraphs(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
    std::vector<std::vector<std::string>> sheets(1);
    for (pugi::xml_node c : doc.document_element().child("w:body").children()) {
        if (isSheetBreak(c)) continue;
        if (isSheetStart(c) && !sheets.back().empty()) sheets.emplace_back();
        if (std::string(c.name()) == "w:p") sheets.back().push_back(paragraphText(c));
        for (pugi::xpath_node p : c.select_nodes(".//w:p")) sheets.back().push_back(paragraphText(p.node()));
    }
    return sheets;
}

inline std::string mainText(const QString& path) {
    std::map<std::string, std::string> parts;
    EXPECT_TRUE(tolva::ReadZipPackage(path, parts)) << path.toStdString();
    return parts["word/document.xml"];
}

// marker -> the texts printed in its places, in order.
using SheetValues = std::map<int, std::vector<std::string>>;

// Pairs each sheet of the print with the template it was made from (the expected
// templates in order) and reads the value at every marker.
inline std::vector<SheetValues> readPrint(const QString& path, const std::vector<QString>& templates) {
    const auto sheets = sheetParagraphs(mainText(path));
    EXPECT_EQ(sheets.size(), templates.size()) << "sheets in " << path.toStdString();
    std::vector<SheetValues> out;
    for (size_t i = 0; i < sheets.size() && i < templates.size(); ++i) {
        const QString tpath = QStringLiteral(TOLVA_APP_DIR "/_doc_/") + templates[i];
        const auto tsheet = sheetParagraphs(mainText(tpath));
        EXPECT_EQ(tsheet.size(), 1u);
        const auto& tp = tsheet.front();
        EXPECT_EQ(tp.size(), sheets[i].size()) << "paragraphs of sheet " << i << " as " << templates[i].toStdString();
        SheetValues values;
        for (size_t k = 0; k < tp.size() && k < sheets[i].size(); ++k) {
            const std::string& t = tp[k];
            if (t.size() == 5 && t[0] == '%' && t[4] == '%') values[std::stoi(t.substr(1, 3))].push_back(sheets[i][k]);
        }
        out.push_back(std::move(values));
    }
    return out;
}

// The one value at a marker ("<none>" when the sheet has no such marker).
inline std::string at(const SheetValues& s, int marker, size_t occurrence = 0) {
    auto it = s.find(marker);
    if (it == s.end() || occurrence >= it->second.size()) return "<none>";
    return it->second[occurrence];
}

// The values of a run of markers joined.
inline std::string run(const SheetValues& s, int first, int last) {
    std::string out;
    for (int m = first; m <= last; ++m) out += at(s, m);
    return out;
}

}  // namespace printtest
