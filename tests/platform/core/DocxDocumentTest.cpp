// The .docx engine on small hand-made documents: finding markers across runs, filling
// them in turn, what a value may hold, clearing, and joining sheets.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/DocxDocument.h"

using namespace tolva;

namespace {

const char* const kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:style w:type=\"paragraph\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Box\"><w:name w:val=\"Box\"/></w:style></w:styles>";

std::string documentOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           body + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

DocxDocument load(const std::string& body) {
    DocxDocument d;
    QString why;
    EXPECT_TRUE(d.openParts({{"word/document.xml", documentOf(body)}, {"word/styles.xml", kStyles}}, &why))
        << why.toStdString();
    return d;
}

std::string p(const std::string& runs) { return "<w:p>" + runs + "</w:p>"; }
std::string r(const std::string& text, const std::string& rPr = "") {
    return "<w:r>" + rPr + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The text of every paragraph of the body, breaks as "\n" and tabs as "\t".
std::vector<std::string> paragraphs(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
    std::vector<std::string> out;
    for (pugi::xpath_node n : doc.select_nodes("//w:body//w:p[not(ancestor::w:txbxContent)]")) {
        std::string text;
        pugi::xpath_node_set parts = n.node().select_nodes(".//w:t|.//w:br|.//w:tab");
        parts.sort();
        for (pugi::xpath_node c : parts) {
            const std::string name = c.node().name();
            if (name == "w:t") text += c.node().text().get();
            else if (name == "w:tab") text += '\t';
            else text += '\n';
        }
        out.push_back(text);
    }
    return out;
}

// Fills a document and a copy of it alike: the values in turn at the open markers,
// every third centred, every fifth left open, then everything left cleared.
void fillAlike(DocxDocument& d, const std::vector<QString>& values) {
    const std::vector<int> open = d.openMarkers();
    for (size_t i = 0; i < open.size(); ++i) {
        if (i % 5 == 4) continue;
        EXPECT_TRUE(d.fill(open[i], values[i % values.size()], i % 3 == 0));
    }
}

}  // namespace

TEST(DocxDocumentTest, ACopyIsWrittenAsTheTemplateFilledInPlaceWouldBe) {
    // A copy writes its text from the template's written form and its own fills;
    // the result is byte for byte that of the same fills on the template's tree.
    const std::string bodies[] = {
        p(r("Имя: %0", "<w:rPr><w:b/></w:rPr>") + "<w:proofErr w:type=\"spellStart\"/>" + r("12") + r("% конец")),
        p("<w:r><w:t>%013%</w:t></w:r>") + p(r("%014%%015%") + r("x%016%y")) +
            p(r("a%0", "<w:rPr><w:i/></w:rPr>") + r("17%b")),
        p(r("%005%")) + "<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val=\"Box\"/><w:spacing w:after=\"0\"/>"
                        "<w:rPr><w:b/></w:rPr></w:pPr>" + r("%005%") + r("%006%") + "</w:p></w:tc><w:tc><w:p><w:pPr>"
                        "<w:jc w:val=\"left\"/></w:pPr>" + r("%007%") + "</w:p></w:tc></w:tr></w:tbl>" +
            p(r("a%001%b%001%c")),
        p(r("нет маркеров")),
    };
    const std::vector<QString> values = {QStringLiteral("Иванов"), QString(), QStringLiteral(" "),
                                         QStringLiteral("V"), QStringLiteral("a&b<c>d\"e'f"),
                                         QStringLiteral("1\r\n2\t3\n\n"), QStringLiteral("%012% ё 😀\x01")};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        DocxDocument inPlace = load(body);
        const DocxDocument original = load(body);
        DocxDocument copy = original.copy();
        EXPECT_EQ(copy.openMarkers(), inPlace.openMarkers());
        EXPECT_EQ(copy.documentXml(), inPlace.documentXml());
        fillAlike(inPlace, values);
        fillAlike(copy, values);
        EXPECT_EQ(copy.openMarkers(), inPlace.openMarkers());
        EXPECT_EQ(copy.documentXml(), inPlace.documentXml());
        EXPECT_EQ(copy.clearMarkers(), inPlace.clearMarkers());
        // Joined: the copy frames the document as the template would.
        DocxDocument a, b;
        a.appendSheet(std::move(inPlace));
        a.appendSheet(load(body));
        b.appendSheet(std::move(copy));
        b.appendSheet(original.copy());
        EXPECT_EQ(b.fill(5, QStringLiteral("второй"), true), a.fill(5, QStringLiteral("второй"), true));
        EXPECT_EQ(b.clearMarkers(), a.clearMarkers());
        EXPECT_EQ(b.documentXml(), a.documentXml());
        EXPECT_EQ(b.packageParts(), a.packageParts());
    }
}

TEST(DocxDocumentTest, MarkerOverThreeRunsWithAProofingMarkKeepsTheFirstRunsFormatting) {
    DocxDocument d = load(p(r("Имя: %0", "<w:rPr><w:b/></w:rPr>") + "<w:proofErr w:type=\"spellStart\"/>" + r("12") +
                            "<w:proofErr w:type=\"spellEnd\"/>" + r("% конец")));
    EXPECT_EQ(d.openMarkers(), std::vector<int>{12});
    ASSERT_TRUE(d.fill(12, QStringLiteral("Иванов"), false));
    const std::string xml = d.documentXml();
    EXPECT_EQ(paragraphs(xml), std::vector<std::string>{"Имя: Иванов конец"});
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    const pugi::xpath_node bold = doc.select_node("//w:r[w:rPr/w:b]/w:t[. = 'Иванов']");
    EXPECT_TRUE(bold) << xml;
    EXPECT_FALSE(d.fill(12, QStringLiteral("x"), false));
}

TEST(DocxDocumentTest, MarkerInATextBoxIsNoPosition) {
    const std::string box =
        "<w:r><mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
        "<mc:Choice Requires=\"wps\"><w:drawing><w:txbxContent>" +
        p(r("%007%")) + "</w:txbxContent></w:drawing></mc:Choice></mc:AlternateContent></w:r>";
    DocxDocument d = load(p(r("до ") + box + r(" после")) + p(r("%008%")));
    EXPECT_EQ(d.openMarkers(), std::vector<int>{8});
    EXPECT_FALSE(d.fill(7, QStringLiteral("x"), false));
    EXPECT_NE(d.documentXml().find("%007%"), std::string::npos);
}

TEST(DocxDocumentTest, RepeatedMarkerIsFilledInTurnAndCentredOnlyWhereAsked) {
    DocxDocument d = load(p(r("%005%")) + "<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val=\"Box\"/><w:spacing "
                                          "w:after=\"0\"/><w:ind w:left=\"0\"/><w:rPr><w:b/></w:rPr></w:pPr>" +
                          r("%005%") + "</w:p></w:tc></w:tr></w:tbl>" + p(r("x")));
    ASSERT_TRUE(d.fill(5, QStringLiteral("первый"), false));
    ASSERT_TRUE(d.fill(5, QStringLiteral("V"), true));
    EXPECT_FALSE(d.fill(5, QStringLiteral("третий"), false));
    const std::string xml = d.documentXml();
    EXPECT_EQ(paragraphs(xml), (std::vector<std::string>{"первый", "V", "x"}));
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    EXPECT_FALSE(doc.select_node("(//w:body/w:p)[1]/w:pPr/w:jc"));
    // The centring goes where the schema wants it: after spacing and indent, before rPr.
    std::vector<std::string> order;
    for (pugi::xml_node c : doc.select_node("//w:tc/w:p/w:pPr").node().children()) order.push_back(c.name());
    EXPECT_EQ(order, (std::vector<std::string>{"w:pStyle", "w:spacing", "w:ind", "w:jc", "w:rPr"}));
    EXPECT_STREQ(doc.select_node("//w:tc/w:p/w:pPr/w:jc").node().attribute("w:val").value(), "center");
}

TEST(DocxDocumentTest, AValueIsPrintedAsTypedAndNeverSearchedAgain) {
    DocxDocument d = load(p(r("%001%")) + p(r("%012%")));
    ASSERT_TRUE(d.fill(1, QStringLiteral(" %012% строка\r\nвторая\tпосле\x01 табуляции"), false));
    ASSERT_TRUE(d.fill(12, QStringLiteral("двенадцать"), false));
    EXPECT_EQ(d.clearMarkers(), 0);
    EXPECT_EQ(paragraphs(d.documentXml()),
              (std::vector<std::string>{" %012% строка\nвторая\tпосле табуляции", "двенадцать"}));
}

TEST(DocxDocumentTest, ClearingEmptiesEveryMarkerLeftButNoLongerNumbers) {
    DocxDocument d = load(p(r("a%012%b%012%")) + p(r("%1234%") + r("%0") + r("12%")));
    EXPECT_EQ(d.openMarkers(), (std::vector<int>{12, 12, 12}));
    EXPECT_EQ(d.clearMarkers(), 3);
    EXPECT_EQ(paragraphs(d.documentXml()), (std::vector<std::string>{"ab", "%1234%"}));
    EXPECT_TRUE(d.openMarkers().empty());
}

TEST(DocxDocumentTest, SheetsAreJoinedWithOneBreakBetweenThemAndNoneAfterTheLast) {
    DocxDocument first = load(p(r("Лист %001%")) + "<w:tbl><w:tr><w:tc>" + p(r("%002%")) + "</w:tc></w:tr></w:tbl>");
    DocxDocument main;
    main.appendSheet(first.copy());
    main.appendSheet(first.copy());
    main.appendSheet(load(p(r("Последний %001%"))));
    EXPECT_EQ(main.sheetCount(), 3);
    // A fill of the joined document takes the first open position in sheet order.
    ASSERT_TRUE(main.fill(1, QStringLiteral("А"), false));
    ASSERT_TRUE(main.sheet(2).fill(1, QStringLiteral("В"), false));
    EXPECT_EQ(main.clearMarkers(), 3);
    const std::string xml = main.documentXml();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    EXPECT_EQ(doc.select_nodes("//w:br[@w:type='page']").size(), 2u);
    // Each break follows a sheet's table, the last element is the page setup.
    const pugi::xml_node body = doc.select_node("//w:body").node();
    std::vector<std::string> kinds;
    for (pugi::xml_node c : body.children()) {
        std::string k = c.name();
        if (k == "w:p" && c.select_node(".//w:br[@w:type='page']")) k = "break";
        kinds.push_back(k);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"w:p", "w:tbl", "break", "w:p", "w:tbl", "break", "w:p", "w:sectPr"}));
    EXPECT_EQ(paragraphs(xml), (std::vector<std::string>{"Лист А", "", "\n", "Лист ", "", "\n", "Последний В"}));
}

TEST(DocxDocumentTest, SavedPackageReopensWithItsStylesAndReplacesAnOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.docx"));
    DocxDocument main;
    main.appendSheet(load("<w:p><w:pPr><w:pStyle w:val=\"Box\"/></w:pPr>" + r("%003%") + "</w:p>"));
    main.fill(3, QStringLiteral("первый"), false);
    ASSERT_TRUE(main.save(path));
    DocxDocument second;
    second.appendSheet(load(p(r("второй"))));
    ASSERT_TRUE(second.save(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    std::map<std::string, std::string> parts;
    ASSERT_TRUE(ReadZipPackage(path, parts));
    EXPECT_EQ(parts.count("word/styles.xml"), 1u);
    EXPECT_NE(parts["word/document.xml"].find("второй"), std::string::npos);

    // The first one's style resolves in the package written.
    ASSERT_TRUE(main.save(path));
    DocxDocument back;
    ASSERT_TRUE(back.open(path));
    parts.clear();
    ReadZipPackage(path, parts);
    pugi::xml_document styles, doc;
    styles.load_string(parts["word/styles.xml"].c_str());
    doc.load_string(parts["word/document.xml"].c_str());
    for (pugi::xpath_node s : doc.select_nodes("//w:pStyle")) {
        const std::string id = s.node().attribute("w:val").value();
        EXPECT_TRUE(styles.select_node(("//w:style[@w:styleId='" + id + "']").c_str())) << id;
    }

    // A target that cannot be replaced is reported and left alone.
    const QString blocked = dir.filePath(QStringLiteral("blocked.docx"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    QString why;
    EXPECT_FALSE(main.save(blocked, &why));
    EXPECT_TRUE(why.contains(blocked)) << why.toStdString();
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_FALSE(QFile::exists(blocked + QStringLiteral(".tmp")));
}

TEST(DocxDocumentTest, AFileThatIsNoPackageIsRefusedWithAReason) {
    QTemporaryDir dir;
    DocxDocument d;
    QString why;
    EXPECT_FALSE(d.open(dir.filePath(QStringLiteral("missing.docx")), &why));
    EXPECT_FALSE(why.isEmpty());
    QFile f(dir.filePath(QStringLiteral("text.docx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    EXPECT_FALSE(d.open(f.fileName(), &why));
    EXPECT_FALSE(d.isOpen());
}
