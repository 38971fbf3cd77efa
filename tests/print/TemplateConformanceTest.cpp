// The built templates against the layouts: each holds exactly the markers its layout
// fills, each as often as it is filled, re-opens with the program's own reader, and
// names only styles it defines.
#include <QDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/DocxDocument.h"
#include "print/PrintSequences.h"

using namespace tolva;

namespace {
const QString kTemplates = QStringLiteral(TOLVA_APP_DIR "/_doc_");
}

TEST(TemplateConformanceTest, EveryTemplateHoldsExactlyTheMarkersItsLayoutFills) {
    const auto expected = print::TemplateMarkers();
    EXPECT_EQ(expected.size(), 49u);
    QStringList built = QDir(kTemplates).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    QStringList named;
    for (const auto& [name, markers] : expected) named << name;
    named.sort();
    EXPECT_EQ(built, named);

    for (const auto& [name, markers] : expected) {
        SCOPED_TRACE(name.toStdString());
        DocxDocument t;
        QString why;
        ASSERT_TRUE(t.open(kTemplates + QLatin1Char('/') + name, &why)) << why.toStdString();
        std::map<int, int> held;
        for (int m : t.openMarkers()) ++held[m];
        EXPECT_EQ(held, markers);
    }
}

TEST(TemplateConformanceTest, TheMarkersNothingFillsAreLeftOutAndTheRepeatedOneStandsInOrder) {
    DocxDocument p14001, p17001, p13002;
    ASSERT_TRUE(p14001.open(kTemplates + QStringLiteral("/p14001.docx")));
    ASSERT_TRUE(p17001.open(kTemplates + QStringLiteral("/p17001.docx")));
    ASSERT_TRUE(p13002.open(kTemplates + QStringLiteral("/p13002.docx")));
    auto has = [](const DocxDocument& d, int m) {
        const auto v = d.openMarkers();
        return std::count(v.begin(), v.end(), m);
    };
    EXPECT_EQ(has(p14001, 62), 0);
    EXPECT_EQ(has(p17001, 30), 0);
    // 37 is the header's last KPP box, then the branches' flag just before its count.
    const std::vector<int> order = p13002.openMarkers();
    std::vector<int> around;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == 37) around.push_back(i > 0 ? order[i - 1] : -1), around.push_back(order[i + 1]);
    EXPECT_EQ(around, (std::vector<int>{36, 37, 37, 38}));
}

TEST(TemplateConformanceTest, TemplatesAndHelpNameOnlyStylesTheyDefine) {
    QStringList files = QDir(kTemplates).entryList({QStringLiteral("*.docx")}, QDir::Files);
    for (QString& f : files) f = kTemplates + QLatin1Char('/') + f;
    files << QStringLiteral(TOLVA_APP_DIR "/Help.docx");
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        std::map<std::string, std::string> parts;
        ASSERT_TRUE(ReadZipPackage(path, parts));
        pugi::xml_document styles, doc;
        ASSERT_TRUE(styles.load_string(parts["word/styles.xml"].c_str()));
        ASSERT_TRUE(doc.load_string(parts["word/document.xml"].c_str()));
        for (pugi::xpath_node s : doc.select_nodes("//w:pStyle|//w:rStyle|//w:tblStyle")) {
            const std::string id = s.node().attribute("w:val").value();
            EXPECT_TRUE(styles.select_node(("//w:style[@w:styleId='" + id + "']").c_str())) << id;
        }
        // Nothing that a template must keep markers out of.
        EXPECT_FALSE(doc.select_node("//w:txbxContent|//w:fldSimple|//w:instrText|//w:bookmarkStart|//w:drawing"));
        EXPECT_EQ(parts.count("[Content_Types].xml"), 1u);
    }
}

TEST(TemplateConformanceTest, EveryTemplateCopiedAndFilledIsWrittenAsTheTemplateFilledInPlace) {
    // The copies the print fills write their text from the template's written form;
    // on every template the result is byte for byte that of the same fills made on
    // the template's own tree.
    const std::vector<QString> values = {QStringLiteral("ООО «Ромашка» & Co <1>"), QStringLiteral("V"),
                                         QStringLiteral(" "), QString(), QStringLiteral("1\r\n2\t3"),
                                         QStringLiteral("%001%")};
    for (const auto& [name, markers] : print::TemplateMarkers()) {
        SCOPED_TRACE(name.toStdString());
        DocxDocument inPlace, original;
        ASSERT_TRUE(inPlace.open(kTemplates + QLatin1Char('/') + name));
        ASSERT_TRUE(original.open(kTemplates + QLatin1Char('/') + name));
        DocxDocument copy = original.copy();
        const std::vector<int> open = inPlace.openMarkers();
        ASSERT_EQ(copy.openMarkers(), open);
        for (size_t i = 0; i < open.size(); ++i) {
            if (i % 7 == 6) continue;
            ASSERT_TRUE(inPlace.fill(open[i], values[i % values.size()], i % 2 == 0));
            ASSERT_TRUE(copy.fill(open[i], values[i % values.size()], i % 2 == 0));
        }
        EXPECT_EQ(copy.clearMarkers(), inPlace.clearMarkers());
        DocxDocument a, b;
        a.appendSheet(std::move(inPlace));
        b.appendSheet(std::move(copy));
        EXPECT_EQ(b.packageParts(), a.packageParts());
    }
}
