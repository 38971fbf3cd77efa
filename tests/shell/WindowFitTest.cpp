// What every window shows fits where it shows it: each input form for every kind it
// serves, with the sheets, dialogs and look-ups its buttons open in that kind, the
// look-ups they open in turn, and the shell's windows; and the catalogue's columns
// take the width of their content. Run at the default font and at the 125 % desktop
// scale. With TOLVA_FIT_SHOTS set to a folder, each window is also saved there as a
// picture.
#include <QDir>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <set>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/InputForm.h"
#include "forms/EntryTargets.h"
#include "platform/Grid.h"
#include "platform/Seams.h"
#include "shell/AboutDialog.h"
#include "shell/CatalogueWindow.h"
#include "shell/FormDispatcher.h"
#include "shell/MainWindow.h"
#include "shell/SettingsDialog.h"
#include "support/ProgramDir.h"
#include "support/ScriptedUi.h"
#include "support/TextFit.h"
#include "support/WindowRoad.h"

using namespace tolva;

namespace {

class WindowFit : public ::testing::Test {
protected:
    WindowFit() {
        EXPECT_TRUE(EnsureSharedConnection());
        RegisterEntryTargets();
        // Every window opened is looked at, then closed as it stands; every question is
        // answered yes, so that the buttons that ask first open their windows. The name
        // search's grids get the same columns from every caller: it is run once.
        road.ready = [this](QDialog& d, const QString& where) { look(d, where); };
        road.searchOnce = true;
        road.takeModalSeam();
        seams::setMessageHandler([](const seams::MessageRequest& r) {
            return r.buttons == seams::Buttons::YesNo ? seams::vbYes : seams::vbOK;
        });
    }

    void look(QWidget& w, const QString& where) {
        if (!w.isVisible()) w.show();
        const QString name = where + QStringLiteral(" / ") + w.objectName();
        for (const QString& line : textfit::CutTexts(w)) cut << where + QStringLiteral(": ") + line;
        seen << name;
        const QByteArray shots = qgetenv("TOLVA_FIT_SHOTS");
        if (!shots.isEmpty()) {
            qInfo("%s", qPrintable(name));
            QDir().mkpath(QString::fromLocal8Bit(shots));
            QString file = name;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
            w.grab().save(QString::fromLocal8Bit(shots) + QLatin1Char('/') + file + QStringLiteral(".png"));
        }
    }

    void insertDocument(long id, long kind, const QString& name) {
        SharedConnection().execute(
            QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, idSostReg, Name, NoErr, Work, VidRegText, DtStart, "
                           "DtZap) VALUES (?, ?, 100201, ?, 1, 1, (SELECT NameReg FROM SpVidReg WHERE idVidReg = ?), "
                           "'2026-12-01 10:00:00', '2026-12-21 09:15:07')"),
            {qlonglong(id), qlonglong(kind), name, qlonglong(kind)});
    }

    void expectAllFit() {
        EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut:\n" << cut.join(QLatin1Char('\n')).toStdString();
    }

    ProgramDir dir;
    ScriptedUi ui;
    WindowRoad road;  // road.root: what the windows' names are prefixed with (the kind)
    QStringList cut;
    QStringList seen;
};

TEST_F(WindowFit, EveryInputFormOfEveryKindWithTheWindowsItOpens) {
    long id = 1;
    std::set<QString> windows;
    for (const auto& [kind, start] : KindFormTable()) {
        insertDocument(id, kind, QStringLiteral("Новое заявление"));
        ASSERT_TRUE(LoadContext(id));
        ++id;
        const qsizetype before = seen.size();
        road.root = QString::number(kind) + QLatin1Char(' ');
        start();
        ASSERT_GT(seen.size(), before) << "kind " << kind << " opened no window";
        for (qsizetype i = before; i < seen.size(); ++i) {
            windows.insert(seen[i].section(QLatin1Char('/'), -1).trimmed());
        }
    }
    for (const char* w : {"Vx_P11001", "vx_P14001", "vx_P15001", "vx_P16003", "vx_FermHoz", "vx_LikvSud", "vx_PO_1",
                          "vx_PO_2", "vx_701101", "vx_Pril4", "vx_PrilDoc", "vx_Pril1", "vx_PrilOKVED", "vx_PrilFil",
                          "vxd_Mesto", "vxd_Capital", "vxd_DerReest", "vxd_GKFH", "vxd_Name", "vxd_SvedDo",
                          "FormAddress_new", "FormAdrSearch_new", "FormSPRO_new", "FormSearchFL1"})
        EXPECT_TRUE(windows.count(QString::fromUtf8(w))) << w << " was not opened";
    expectAllFit();
}

TEST_F(WindowFit, TheShellsWindows) {
    insertDocument(1, 100001, QStringLiteral("Общество с ограниченной ответственностью \"Северная звезда\""));
    {
        CatalogueWindow w;
        look(w, QStringLiteral("catalogue"));
    }
    SettingsDialog::ShowConfig();
    {
        AboutDialog* a = new AboutDialog;
        look(*a, QStringLiteral("about"));
        a->close();
    }
    {
        MainWindow m;
        m.setObjectName(QStringLiteral("W_MenuForm"));
        look(m, QStringLiteral("main"));
    }
    expectAllFit();
}

// The width the column's widest cell asks for, as the view draws it.
int contentWidth(const vb::DataGrid& grid, int column) {
    QStyleOptionViewItem opt;
    opt.initFrom(&grid);
    opt.font = grid.font();
    int widest = 0;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        const QModelIndex i = grid.model()->index(r, column);
        widest = std::max(widest, grid.itemDelegateForIndex(i)->sizeHint(opt, i).width());
    }
    return widest + (grid.showGrid() ? 1 : 0);
}

// The catalogue's columns take the width of their content, the organisation's name
// whole, as long as the grid has room.
TEST_F(WindowFit, TheCatalogueShowsEachColumnWhole) {
    const QString names[] = {QStringLiteral("Общество с ограниченной ответственностью \"Северная звезда\""),
                             QStringLiteral("Акционерное общество \"Ромашка\""), QStringLiteral("ООО \"Р\"")};
    long id = 1;
    for (const QString& n : names) insertDocument(id++, 100001, n);
    insertDocument(id++, 100007, names[0]);
    CatalogueWindow w;
    w.show();
    vb::DataGrid& grid = *w.DataGrid;
    QHeaderView& header = *grid.horizontalHeader();
    int total = 0;
    QStringList shown;
    for (int v = 0; v < header.count(); ++v) {
        const int c = header.logicalIndex(v);
        if (header.isSectionHidden(c)) continue;
        total += header.sectionSize(c);
        shown << w.Adodc->headerData(c, Qt::Horizontal).toString();
        if (w.Adodc->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Вид заявления")) continue;
        EXPECT_GE(header.sectionSize(c), contentWidth(grid, c))
            << w.Adodc->headerData(c, Qt::Horizontal).toString().toStdString();
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("Создан"), QStringLiteral("Изменён"), QStringLiteral("Вид заявления"),
                                  QStringLiteral("Название организации")}));
    // Nothing runs out of the grid: the kind's long official names give way.
    EXPECT_LE(total, grid.viewport()->width());
}

}  // namespace
