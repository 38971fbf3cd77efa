#pragma once
// What the input forms' tests share: a program folder with its database, the scripted
// user, documents of a kind opened as the dispatcher opens them, the form driven while
// it is shown, rows read back, and the checks of a laid-out window.
#include <QRect>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/CheckRun.h"
#include "formkit/InputForm.h"
#include "formkit/SaveCommand.h"
#include "formkit/SheetBookkeeping.h"
#include "forms/EntryTargets.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

namespace formtest {

using namespace tolva;
using testdb::exec;

inline const QString kSaved = QStringLiteral("Информация сохранена.");
inline const QString kNoOpf =
    QStringLiteral("Внимание! Не заполнена ОПФ. Данные не будут выгружены в фонды. Сохранять?");
inline const QString kErrorCaption = QStringLiteral("Не заполнены cледующие разделы:");

class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        EXPECT_TRUE(EnsureSharedConnection());
        RegisterEntryTargets();
    }
    ~FormFixture() override {
        for (EntryTarget t : {EntryTarget::Pril1, EntryTarget::Pril4, EntryTarget::PrilDoc, EntryTarget::PrilFil,
                              EntryTarget::PrilOKVED, EntryTarget::Capital, EntryTarget::DerReest,
                              EntryTarget::Mesto, EntryTarget::Name, EntryTarget::SvedDo})
            SetEntryTarget(t, nullptr);
        SetLookupTarget(LookupTarget::SearchUL, nullptr);
        SetActivitiesCheck(nullptr);
        // The fakes a test put in are replaced by the real sheets and look-ups again.
        RegisterEntryTargets();
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) {
        RsHandle rs;
        if (!OpenRs(rs, sql, params) || rs->atEOF()) return {};
        const QVariant v = rs->field(0).Value();
        CloseRs(rs);
        return v;
    }
    // A value of the current document's row: "SELECT <what> FROM <from> WHERE idReg = id".
    QVariant docValue(const QString& what, const QString& from, long id) {
        return value(QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + from +
                         QStringLiteral(" WHERE idReg = ?"),
                     {qlonglong(id)});
    }
    int count(const QString& table, long id) { return docValue(QStringLiteral("COUNT(*)"), table, id).toInt(); }
    QVariant gsob(const char* field, long id) { return docValue(QLatin1String(field), QStringLiteral("GSob"), id); }
    QString katalogName(long id) { return docValue(QStringLiteral("Name"), QStringLiteral("Katalog"), id).toString(); }

    // A new document of the kind, opened as the dispatcher opens it.
    long newDocument(long kind, long state = 100201) {
        const long id = nextId++;
        testdb::addDocument({id, qlonglong(kind), qlonglong(state), "прежнее", 1, 1, "2026-12-01 10:00:00",
                             "2026-12-01 10:00:00"});
        EXPECT_TRUE(LoadContext(id));
        return id;
    }
    // Rows of an appendix kind (numbered from 1), so that its entry button shows the
    // entered mark.
    void enter(long id, long kind, int rows = 1) {
        const QString table = GetPrilTable(kind);
        const QString kindField = GetPrilKindField(kind);
        for (int n = 1; n <= rows; ++n) {
            if (kind >= 300001)  // one row per document
                exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg) VALUES (?)"), {qlonglong(id)});
            else if (table == QLatin1String("VxodFil"))
                exec(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1) VALUES (?, ?, ?)"),
                     {qlonglong(id), qlonglong(kind), n});
            else if (kindField.isEmpty())
                exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg, Num) VALUES (?, ?)"),
                     {qlonglong(id), n});
            else
                exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg, ") + kindField +
                         QStringLiteral(", Num) VALUES (?, ?, ?)"),
                     {qlonglong(id), qlonglong(kind), n});
        }
    }
    // The number of rows of a kind the sheet entered.
    void entered(long id, long kind, int n) {
        exec(QStringLiteral("INSERT OR REPLACE INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, ?, ?, 0)"),
             {qlonglong(id), qlonglong(kind), n});
    }
    // Rows of a kind and their entered count, as a sheet leaves them.
    void enterCounted(long id, long kind, int rows = 1) {
        enter(id, kind, rows);
        entered(id, kind, rows);
    }

    // Runs the form: the script acts while it is shown, then the form is closed.
    template <class Form>
    void open(const std::function<void(Form&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto* f = dynamic_cast<Form*>(d);
            ASSERT_NE(f, nullptr);
            script(*f);
            f->Unload();
        });
        Form::Run();
    }
    static void choose(vb::ComboBox& combo, long code) {
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.ItemData(i) == code) {
                combo.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << code;
    }
    static long chosen(const vb::ComboBox& combo) { return combo.ItemData(combo.ListIndex()); }
    long noErr(long id) { return docValue(QStringLiteral("NoErr"), QStringLiteral("Katalog"), id).toInt(); }
    // The next modal window is the error window: closed, its caption kept.
    void expectErrorWindow() {
        ui.onModal([this](QDialog* d) {
            errorWindowCaption = d->windowTitle();
            d->close();
        });
    }
    // A registering authority that the reference data hold.
    long someAuthority() { return value(QStringLiteral("SELECT IdSPRO FROM SPRO1 ORDER BY IdSPRO LIMIT 1")).toInt(); }

    ProgramDir dir;
    ScriptedUi ui;
    long nextId = 1;
    QString errorWindowCaption;
};

// The fixture of one form's tests: open() runs that form.
template <class F>
class FormTest : public FormFixture {
protected:
    void open(const std::function<void(F&)>& script) { FormFixture::open<F>(script); }
};

// Whose caption the window shows: the document's, or one the form makes itself.
enum class WindowCaption { Document, Own };

// Visible controls never overlap nor stick out of the window, no visible line runs
// through one, the window ends 90 twips below the lowest of them, and it has the one
// save item and (unless the form makes its own) the document's caption.
inline void ExpectTidyLayout(InputForm& f, WindowCaption caption = WindowCaption::Document) {
    std::vector<std::pair<QString, QRect>> shown;
    for (vb::Control* ctl : f.allControls()) {
        if (!ctl->Visible() || ctl->typeName() == QLatin1String("Line") || ctl->Name() == QLatin1String("MenuBar") ||
            ctl->widget()->parentWidget() != &f)
            continue;
        shown.push_back({ctl->Name() + QString::number(ctl->Index()),
                         QRect(ctl->Left(), ctl->Top(), ctl->Width(), ctl->Height())});
    }
    int lowest = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        lowest = std::max(lowest, shown[i].second.bottom() + 1);
        EXPECT_LE(shown[i].second.right(), f.ScaleWidth()) << shown[i].first.toStdString() << " sticks out";
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first.toStdString() << " overlaps " << shown[j].first.toStdString();
    }
    for (int i : f.Line1.indices()) {
        const vb::Line& line = f.Line1(i);
        if (!line.Visible()) continue;
        const QRect l(line.Left(), line.Top(), std::max(line.Width(), 1), std::max(line.Height(), 1));
        const bool across = line.Width() >= line.Height();
        for (const auto& [name, r] : shown) {
            EXPECT_FALSE(l.intersects(r)) << "line " << i << " crosses " << name.toStdString();
            if (across)
                EXPECT_FALSE(line.Y1() > r.top() && line.Y1() < r.bottom())
                    << "line " << i << " runs through " << name.toStdString();
        }
    }
    EXPECT_NEAR(f.ScaleHeight(), lowest + 90, 15);
    if (caption == WindowCaption::Document) EXPECT_EQ(f.Caption(), CurrentDocument().Caption);
    EXPECT_EQ(f.SaveMenu(0).Caption(), QStringLiteral("   &Сохранить   "));
    EXPECT_FALSE(f.SaveMenu(1).Visible());
}

// A sheet that enters one row and marks its button as the sheets do.
inline EntryStart EnterOne() {
    return [](EntryCall& call) {
        MarkButton(call.Butt, true, QStringLiteral("Ввести"), QStringLiteral("Введено"));
        SetCountText(call.Txt, 1);
    };
}

// A search of the documents already entered that finds one entity: its values go
// into the boxes at the positions the form hands over, "*" left alone.
struct FoundEntity {
    QString ogrn, inn, kpp, name, opf, date;
};
inline LookupStart FindEntity(const FoundEntity& e, std::vector<LookupCall>* calls) {
    return [e, calls](LookupCall& call) {
        calls->push_back(call);
        const QStringList at = call.positions.split(QLatin1Char('|'));
        const QString values[] = {e.ogrn, e.inn, e.kpp, e.name, e.opf, e.date};
        for (int k = 0; k < 6 && k < at.size(); ++k)
            if (at[k] != QLatin1String("*")) (*call.Txt)(at[k].toInt()).setText(values[k]);
        return true;
    };
}

inline std::string CaseName(const char* name) {
    std::string s = name;
    for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

}  // namespace formtest
