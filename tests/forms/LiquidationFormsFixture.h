#pragma once
// What the tests of the liquidation forms share: a program folder with its database, the
// scripted user, documents of a kind opened as the dispatcher opens them, the form
// driven while it is shown, and the checks of a laid-out window.
#include <QRect>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/InputForm.h"
#include "forms/EntryTargets.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"

namespace formtest {

inline const QString kSaved = QStringLiteral("Информация сохранена.");
inline const QString kErrorCaption = QStringLiteral("Не заполнены cледующие разделы:");

template <class F>
class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        EXPECT_TRUE(tolva::EnsureSharedConnection());
        tolva::RegisterEntryTargets();
    }
    // The fakes a test put in are replaced by the real sheets and look-ups again.
    ~FormFixture() override {
        tolva::SetEntryTarget(tolva::EntryTarget::Pril1, nullptr);
        tolva::RegisterEntryTargets();
    }

    void exec(const QString& sql, const QVariantList& params = {}) {
        ASSERT_EQ(tolva::EXEC_SQL(sql, &tolva::SharedConnection(), tolva::LogMode::Write, params), tolva::DB_OK)
            << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        tolva::RsHandle rs;
        if (!tolva::OpenRs(rs, sql, params) || rs->atEOF()) return {};
        const QVariant v = rs->field(0).Value();
        tolva::CloseRs(rs);
        return v;
    }
    QVariant gsob(const char* field, long id) {
        return value(QStringLiteral("SELECT %1 FROM GSob WHERE idReg = ?").arg(QLatin1String(field)), {qlonglong(id)});
    }
    long noErr(long id) { return value(QStringLiteral("SELECT NoErr FROM Katalog WHERE idReg = ?"), {qlonglong(id)}).toInt(); }
    QString katalogName(long id) {
        return value(QStringLiteral("SELECT Name FROM Katalog WHERE idReg = ?"), {qlonglong(id)}).toString();
    }

    // A new document of the kind, opened as the dispatcher opens it.
    long newDocument(long kind, long state = 100201) {
        const long id = nextId++;
        exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, idSostReg, Name, NoErr, Work, DtStart, DtZap) "
                            "VALUES (?, ?, ?, 'прежнее', 1, 1, '2026-12-01 10:00:00', '2026-12-01 10:00:00')"),
             {qlonglong(id), qlonglong(kind), qlonglong(state)});
        EXPECT_TRUE(tolva::LoadContext(id));
        return id;
    }
    // Rows of an appendix kind and its entered count, as a sheet leaves them.
    void enter(long id, long kind, int rows = 1) {
        for (int n = 1; n <= rows; ++n) {
            if (kind == 100055)
                exec(QStringLiteral("INSERT INTO VxodGDok (idReg, Num) VALUES (?, ?)"), {qlonglong(id), n});
            else if (kind == 100069)
                exec(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num) VALUES (?, ?, ?)"),
                     {qlonglong(id), qlonglong(kind), n});
            else
                exec(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num) VALUES (?, ?, ?)"),
                     {qlonglong(id), qlonglong(kind), n});
        }
        exec(QStringLiteral("INSERT OR REPLACE INTO VxodPril (idReg, idVidReg, num1, num2) VALUES (?, ?, ?, 0)"),
             {qlonglong(id), qlonglong(kind), rows});
    }

    // Opens the form on the current document, runs the script while it is shown and
    // closes it.
    void open(const std::function<void(F&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto* f = dynamic_cast<F*>(d);
            ASSERT_NE(f, nullptr);
            script(*f);
            f->Unload();
        });
        F::Run();
    }
    // The next modal window is the error window: it is closed, its caption kept.
    void expectErrorWindow() {
        ui.onModal([this](QDialog* d) {
            errorWindowCaption = d->windowTitle();
            d->close();
        });
    }
    static void choose(tolva::vb::ComboBox& combo, long code) {
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.ItemData(i) == code) {
                combo.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << code;
    }

    ProgramDir dir;
    ScriptedUi ui;
    long nextId = 1;
    QString errorWindowCaption;
};

// Visible controls never overlap, no visible horizontal line runs through one, and
// the window ends 90 twips below the lowest of them.
inline void ExpectTidyLayout(tolva::InputForm& f) {
    std::vector<std::pair<QString, QRect>> shown;
    for (tolva::vb::Control* ctl : f.allControls()) {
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
        const tolva::vb::Line& line = f.Line1(i);
        if (!line.Visible() || line.Width() < line.Height()) continue;
        for (const auto& [name, r] : shown)
            EXPECT_FALSE(line.Y1() > r.top() && line.Y1() < r.bottom())
                << "line " << i << " crosses " << name.toStdString();
    }
    EXPECT_NEAR(f.ScaleHeight(), lowest + 90, 15);
    EXPECT_EQ(f.Caption(), tolva::CurrentDocument().Caption);
    EXPECT_EQ(f.SaveMenu(0).Caption(), QStringLiteral("   &Сохранить   "));
    EXPECT_FALSE(f.SaveMenu(1).Visible());
}

// A search of the documents already entered that finds one entity: its values go
// into the boxes at the positions the form hands over, "*" left alone.
struct FoundEntity {
    QString ogrn, inn, kpp, name, opf, date;
};
inline tolva::LookupStart FindEntity(const FoundEntity& e, std::vector<tolva::LookupCall>* calls) {
    return [e, calls](tolva::LookupCall& call) {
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
