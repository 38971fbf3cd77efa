#pragma once
// What the input forms' tests share: documents of a kind opened as the dispatcher
// opens them, the form driven while it is shown, rows read back, and the layout's
// geometry checks.
#include <QRect>
#include <functional>
#include <gtest/gtest.h>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/CheckRun.h"
#include "formkit/InputForm.h"
#include "formkit/SaveCommand.h"
#include "formkit/SheetBookkeeping.h"
#include "forms/EntryTargets.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

namespace formtest {

using namespace tolva;

inline const QString kSaved = QStringLiteral("Информация сохранена.");
inline const QString kNoOpf =
    QStringLiteral("Внимание! Не заполнена ОПФ. Данные не будут выгружены в фонды. Сохранять?");

class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        EXPECT_TRUE(EnsureSharedConnection());
        RegisterEntryTargets();
    }
    ~FormFixture() override {
        for (EntryTarget t : {EntryTarget::Pril1, EntryTarget::Pril4, EntryTarget::PrilDoc, EntryTarget::PrilOKVED,
                              EntryTarget::PrilFil, EntryTarget::Mesto, EntryTarget::Name})
            SetEntryTarget(t, nullptr);
        // The fakes a test put in are replaced by the real sheets and look-ups again.
        RegisterEntryTargets();
    }

    void exec(const QString& sql, const QVariantList& params = {}) {
        ASSERT_EQ(EXEC_SQL(sql, &SharedConnection(), LogMode::Write, params), DB_OK) << sql.toStdString();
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

    // A new document of the kind, opened as the dispatcher opens it.
    long newDocument(long kind, long state = 100201) {
        const long id = nextId++;
        exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, idSostReg, Name, NoErr, Work, DtStart, DtZap) "
                            "VALUES (?, ?, ?, 'прежнее', 1, 1, '2026-12-01 10:00:00', '2026-12-01 10:00:00')"),
             {qlonglong(id), qlonglong(kind), qlonglong(state)});
        EXPECT_TRUE(LoadContext(id));
        return id;
    }
    // A row of an appendix kind, so that its entry button shows the entered mark.
    void enter(long id, long kind) {
        const QString table = GetPrilTable(kind);
        const QString kindField = GetPrilKindField(kind);
        if (kind >= 300001)  // one row per document
            exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg) VALUES (?)"), {qlonglong(id)});
        else if (table == QLatin1String("VxodFil"))
            exec(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1) VALUES (?, ?, 1)"),
                 {qlonglong(id), qlonglong(kind)});
        else if (kindField.isEmpty())
            exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg, Num) VALUES (?, 1)"), {qlonglong(id)});
        else
            exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (idReg, ") + kindField +
                     QStringLiteral(", Num) VALUES (?, ?, 1)"),
                 {qlonglong(id), qlonglong(kind)});
    }
    void entered(long id, long kind, int n) {
        exec(QStringLiteral("INSERT OR REPLACE INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, ?, ?, 0)"),
             {qlonglong(id), qlonglong(kind), n});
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

// Visible controls of the window never overlap, and the window ends 90 twips below
// the lowest of them.
inline void ExpectTidyLayout(InputForm& f) {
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
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first.toStdString() << " overlaps " << shown[j].first.toStdString();
    }
    EXPECT_NEAR(f.ScaleHeight(), lowest + 90, 15);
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

}  // namespace formtest
