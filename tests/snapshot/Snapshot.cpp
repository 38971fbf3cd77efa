// A snapshot of what the program shows, prints and unloads, written as stable text
// into the folder named by TOLVA_SNAPSHOT_DIR, so that two snapshots taken before and
// after a restructuring can be compared with diff (scripts/compare_snapshot.sh). It
// asserts nothing about the values it writes; a developer runs it, ctest does not.
//
//   windows/<kind>-<state>-<content>.txt  every window an input form of the kind opens,
//       its sheets, dialogs and look-ups, each with its control table (array and index,
//       kind, tag, bold, caption or text, tab order, MaxLength, visible, enabled,
//       geometry in twips); for an empty document and one with every table filled,
//       editable and read-only
//   print/<kind>.txt   the printed sheets of a filled document, paragraph by paragraph
//   unload/<kind>.tvf  the unload file of the same document, byte for byte
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "export/ExportFile.h"
#include "formkit/InputForm.h"
#include "forms/EntryTargets.h"
#include "platform/Controls.h"
#include "platform/DocxDocument.h"
#include "platform/Form.h"
#include "platform/Seams.h"
#include "print/PrintRun.h"
#include "print/PrintSequences.h"
#include "print/PrintSupport.h"
#include "shell/FormDispatcher.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowRoad.h"

using namespace tolva;

namespace {

QString outDir() { return QString::fromLocal8Bit(qgetenv("TOLVA_SNAPSHOT_DIR")); }

void writeText(const QString& relative, const QString& text) {
    const QString path = outDir() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    writeBytes(path, text.toUtf8());
}

QString escaped(QString s) {
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The appendix kinds the document tables are keyed by.
const long kRowKinds[] = {100042, 100044, 100045, 100046, 100048, 100054, 100055, 100061, 100062, 100063,
                          100064, 100065, 100069, 100071, 100077, 100078, 100079, 100080, 100081, 100090};
constexpr long kEditable = 100201;
constexpr long kReadOnly = 100202;

void addCatalogueRow(long id, long kind, long state) {
    SharedConnection().execute(
        QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, idSostReg, Name, NoErr, Work, VidRegText, DtStart, "
                       "DtZap) VALUES (?, ?, ?, 'Ромашка', 1, 1, (SELECT NameReg FROM SpVidReg WHERE idVidReg = ?), "
                       "'2026-12-01 10:00:00', '2026-12-21 09:15:07')"),
        {qlonglong(id), qlonglong(kind), qlonglong(state), qlonglong(kind)});
}

struct Column {
    QString name, type;
    int pk = 0;
};

std::vector<Column> columnsOf(const QString& table) {
    std::vector<Column> out;
    RsHandle rs;
    EXPECT_TRUE(OpenRs(rs, QStringLiteral("select name, type, pk from pragma_table_info('%1') order by cid").arg(table)));
    for (; rs && !rs->atEOF(); rs->MoveNext())
        out.push_back({rs->field(0).text(), rs->field(1).text().toUpper(), rs->field(2).text().toInt()});
    CloseRs(rs);
    return out;
}

int declaredLength(const QString& type) {
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto m = size.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A value for a column of a generated row: codes the reference tables hold, digits
// for the numbers people type, a Cyrillic text naming the column elsewhere.
QVariant valueFor(const Column& c, int row, long state) {
    const QString n = c.name.toLower();
    if (c.type.startsWith(QStringLiteral("INT")) || c.type == QStringLiteral("BIGINT")) {
        if (n == QStringLiteral("idopf")) return 12300;
        if (n.startsWith(QStringLiteral("idregorg"))) return 1;
        if (n == QStringLiteral("idoksm")) return 643;
        if (n == QStringLiteral("idregion")) return 77;
        if (n.startsWith(QStringLiteral("idlang"))) return 100136;
        if (n == QStringLiteral("idtype")) return row % 2 + 1;
        if (n == QStringLiteral("idsostreg")) return qlonglong(state);
        if (n == QStringLiteral("pstatus")) return 0;
        return 2;
    }
    if (c.type.startsWith(QStringLiteral("DATE"))) return QStringLiteral("2003-05-17");
    if (c.type == QStringLiteral("BOOLEAN")) return 1;
    const int len = declaredLength(c.type);
    static const std::set<QString> digits{"inn", "kpp", "osnregnum", "regnum", "indeks", "telefon", "fax", "kodgorod",
                                          "numdok", "serdok", "kodorg"};
    QString text;
    if (n == QStringLiteral("textq")) text = QStringLiteral("1");
    else if (n == QStringLiteral("summa")) text = QStringLiteral("10000.50");
    else if (n == QStringLiteral("okved")) text = QStringLiteral("62.0") + QString::number(row);
    else if (digits.count(n)) text = QStringLiteral("770708389312345").left(len > 0 ? len : 10);
    else text = QStringLiteral("Ж%1 %2").arg(c.name).arg(row);
    return len > 0 ? text.left(len) : text;
}

// Every table of the document filled: one row of each appendix kind twice over in the
// tables keyed by kind, every section flag set, a few numbered rows elsewhere.
void fillDocument(long id, long state) {
    const QStringList tables{"GSob",      "VxodCapit", "VxodFil",  "VxodFl",    "VxodForm", "VxodGDok",
                             "VxodName",  "VxodOKVED", "VxodPril", "VxodProch", "VxodSved", "VxodUL"};
    static const std::set<QString> kindColumns{"vidul", "vidfl", "vidpodr", "idvidreg"};
    for (const QString& table : tables) {
        const std::vector<Column> cols = columnsOf(table);
        QString kindColumn, numColumn;
        for (const Column& c : cols) {
            if (c.pk == 0 || c.name.compare(QStringLiteral("idReg"), Qt::CaseInsensitive) == 0) continue;
            if (kindColumns.count(c.name.toLower())) kindColumn = c.name;
            else numColumn = c.name;
        }
        const int numbered = table == QStringLiteral("VxodForm") ? 40 : table == QStringLiteral("VxodProch") ? 5 : 2;
        std::vector<std::pair<long, int>> keys;  // (kind, number)
        if (!kindColumn.isEmpty()) {
            for (long k : kRowKinds)
                for (int r = 1; r <= (numColumn.isEmpty() ? 1 : 2); ++r) keys.push_back({k, r});
        } else if (!numColumn.isEmpty()) {
            for (int r = 1; r <= numbered; ++r) keys.push_back({0, r});
        } else {
            keys.push_back({0, 1});
        }
        for (const auto& [kind, row] : keys) {
            QStringList names, marks;
            QVariantList values;
            for (const Column& c : cols) {
                names << c.name;
                marks << QStringLiteral("?");
                if (c.name.compare(QStringLiteral("idReg"), Qt::CaseInsensitive) == 0) values << qlonglong(id);
                else if (c.name == kindColumn) values << qlonglong(kind);
                else if (c.name == numColumn) values << row;
                else values << valueFor(c, row, state);
            }
            testdb::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                         values);
        }
    }
}

QString controlLine(vb::Control& c) {
    QString text;
    if (auto* t = dynamic_cast<vb::TextBox*>(&c)) text = t->Text();
    else if (auto* l = dynamic_cast<vb::Label*>(&c)) text = l->Caption();
    else if (auto* b = dynamic_cast<vb::CommandButton*>(&c)) text = b->Caption();
    else if (auto* o = dynamic_cast<vb::OptionButton*>(&c)) text = o->Caption() + (o->isChecked() ? " (x)" : " ( )");
    else if (auto* k = dynamic_cast<vb::CheckBox*>(&c)) text = k->Caption() + QStringLiteral(" [%1]").arg(k->Value());
    else if (auto* f = dynamic_cast<vb::Frame*>(&c)) text = f->Caption();
    else if (auto* cb = dynamic_cast<vb::ComboBox*>(&c))
        text = cb->Text() + QStringLiteral(" #%1/%2").arg(cb->ListIndex()).arg(cb->count());
    else if (auto* d = dynamic_cast<vb::DatePicker*>(&c)) text = d->date().toString(Qt::ISODate);
    QString line = c.Name() + QStringLiteral("(%1) %2").arg(c.Index()).arg(c.typeName());
    line += QStringLiteral(" tag=") + escaped(c.Tag());
    line += QStringLiteral(" bold=%1").arg(c.FontBold() ? 1 : 0);
    line += QStringLiteral(" text=") + escaped(text);
    line += QStringLiteral(" tab=%1").arg(c.TabIndex());
    if (auto* t = dynamic_cast<vb::TextBox*>(&c)) line += QStringLiteral(" max=%1").arg(t->MaxLength());
    line += QStringLiteral(" visible=%1 enabled=%2").arg(c.Visible() ? 1 : 0).arg(c.Enabled() ? 1 : 0);
    line += QStringLiteral(" at=%1,%2 size=%3x%4").arg(c.Left()).arg(c.Top()).arg(c.Width()).arg(c.Height());
    return line;
}

QString windowTable(QDialog& d, const QString& where) {
    QString out = QStringLiteral("== ") + where + QLatin1Char('\n');
    auto* f = dynamic_cast<vb::Form*>(&d);
    if (!f) return out + QStringLiteral("  (not a form) ") + escaped(d.windowTitle()) + QLatin1Char('\n');
    out += QStringLiteral("  form %1 caption=%2 client=%3x%4\n")
               .arg(f->Name(), escaped(f->Caption()))
               .arg(f->ScaleWidth())
               .arg(f->ScaleHeight());
    for (vb::Control* c : f->allControls()) out += QStringLiteral("  ") + controlLine(*c) + QLatin1Char('\n');
    return out;
}

// Every window on the road written when it opens, when it is ready and, for the form,
// after the windows its buttons opened; every question answered yes.
class WindowWalk {
public:
    WindowWalk() {
        road.opened = [this](QDialog& d, const QString& where) { out += windowTable(d, where + " (opened)"); };
        road.ready = [this](QDialog& d, const QString& where) { out += windowTable(d, where + " (sections ticked)"); };
        road.done = [this](QDialog& d, const QString& where) {
            out += windowTable(d, where + QStringLiteral(" (after its windows)"));
        };
        road.clicking = [this](vb::CommandButton& b) {
            out += QStringLiteral("-- click ") + b.Name() + QStringLiteral("(%1)\n").arg(b.Index());
        };
        road.takeModalSeam();
        seams::setMessageHandler([this](const seams::MessageRequest& r) {
            out += QStringLiteral("  message ") + escaped(r.text) + QLatin1Char('\n');
            return r.buttons == seams::Buttons::YesNo ? seams::vbYes : seams::vbOK;
        });
    }
    QString out;

private:
    WindowRoad road;
};

class Snapshot : public ::testing::Test {
protected:
    Snapshot() {
        EXPECT_FALSE(outDir().isEmpty()) << "set TOLVA_SNAPSHOT_DIR to the folder to write into";
        EXPECT_TRUE(EnsureSharedConnection());
        ui.clock = QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7));
    }
    ProgramDir dir;
    ScriptedUi ui;
};

TEST_F(Snapshot, Windows) {
    ASSERT_FALSE(outDir().isEmpty());
    RegisterEntryTargets();
    long id = 1;
    WindowWalk walk;
    for (const auto& [kind, start] : KindFormTable()) {
        for (const long state : {kEditable, kReadOnly})
            for (const bool filled : {false, true}) {
                addCatalogueRow(id, kind, state);
                if (filled) fillDocument(id, state);
                ASSERT_TRUE(LoadContext(id));
                walk.out.clear();
                start();
                writeText(QStringLiteral("windows/%1-%2-%3.txt")
                              .arg(kind)
                              .arg(state == kEditable ? "editable" : "readonly")
                              .arg(filled ? "filled" : "empty"),
                          walk.out);
                ++id;
            }
    }
}

TEST_F(Snapshot, Prints) {
    ASSERT_FALSE(outDir().isEmpty());
    QFile::link(QStringLiteral(TOLVA_APP_DIR "/_doc_"), dir.file(QStringLiteral("_doc_")));
    long id = 1000;
    for (long kind : print::PrintedKinds()) {
        addCatalogueRow(id, kind, kEditable);
        fillDocument(id, kEditable);
        DocxDocument doc;
        QString title;
        QString out;
        const bool built = BuildPrint(id, doc, title);
        out += QStringLiteral("built=%1 title=%2\n").arg(built ? 1 : 0).arg(title);
        if (built) {
            int sheet = 0;
            for (const auto& paragraphs : printtest::sheetParagraphs(doc.documentXml())) {
                out += QStringLiteral("== sheet %1\n").arg(++sheet);
                for (const std::string& p : paragraphs)
                    if (!p.empty()) out += escaped(QString::fromStdString(p)) + QLatin1Char('\n');
            }
        }
        for (const QString& t : ui.texts()) out += QStringLiteral("message ") + escaped(t) + QLatin1Char('\n');
        ui.messages.clear();
        writeText(QStringLiteral("print/%1.txt").arg(kind), out);
        ++id;
    }
}

TEST_F(Snapshot, Unloads) {
    ASSERT_FALSE(outDir().isEmpty());
    QDir().mkpath(outDir() + QStringLiteral("/unload"));
    long id = 2000;
    std::set<long> kinds;
    for (const auto& [kind, start] : KindFormTable()) kinds.insert(kind);
    for (long kind : print::PrintedKinds()) kinds.insert(kind);
    for (long kind : kinds) {
        addCatalogueRow(id, kind, kEditable);
        fillDocument(id, kEditable);
        const QString path = outDir() + QStringLiteral("/unload/%1.tvf").arg(kind);
        EXPECT_TRUE(WriteUnloadFile(id, path)) << kind;
        ++id;
    }
}

}  // namespace
