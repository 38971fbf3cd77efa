// Start-up of the program beside a bare Qt main window, each in a fresh process.
//
//   tolva_startup_bench [benchmark flags]
//
// BM_Startup runs this program again (--child=program) in a program folder laid out
// in a temporary folder (the built database and a configuration naming it): it starts
// as the program does (the application, the translation, the main window reading its
// configuration, centred and shown) and leaves as soon as the event loop has run
// once. BM_BareWindow, the floor, does the same (--child=bare) with a plain
// QMainWindow holding a menu bar and a line of text. Both children are the same
// executable, so loading it costs both the same. The table at the end gives
// program / floor / ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/AppInfo.h"
#include "platform/Application.h"
#include "platform/QtTranslation.h"
#include "shell/MainWindow.h"
#include "RunTable.h"

using namespace tolva;

namespace {

QString g_self;
QString g_folder;

// The child's run: started, shown, one turn of the event loop, gone.
int childMain(int argc, char** argv, bool program) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!program) {
        QApplication a(argc, argv);
        // A main window with a menu and a line of text, as any program's first window.
        QMainWindow w;
        w.menuBar()->addMenu(QStringLiteral("Файл"));
        w.menuBar()->addMenu(QStringLiteral("Помощь"));
        w.setCentralWidget(new QLabel(QStringLiteral("ТОЛВА")));
        w.resize(640, 480);
        w.show();
        QTimer::singleShot(0, &a, &QCoreApplication::quit);
        return QApplication::exec();
    }
    vb::Application a(argc, argv);
    QApplication::setApplicationName(app::kTitle);
    app::setDir(qEnvironmentVariable("TOLVA_STARTUP_DIR"));
    app::setExeName(QStringLiteral("tolva"));
    InstallQtTranslation();
    MainWindow main;
    if (!main.InitConfig(false)) return 1;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.move(screen->availableGeometry().center() - main.rect().center());
    main.show();
    QTimer::singleShot(0, &a, &QCoreApplication::quit);
    return QApplication::exec();
}

void runChild(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVA_STARTUP_DIR"), g_folder);
        child.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        child.start(g_self, {QStringLiteral("--child=%1").arg(QLatin1String(mode))});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not start and leave");
            return;
        }
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
}

void BM_Startup(benchmark::State& state) { runChild(state, "program"); }
void BM_BareWindow(benchmark::State& state) { runChild(state, "bare"); }

BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

class Summary : public bench::RunTable {
public:
    void print() const {
        // The names carry the run's options ("BM_Startup/min_time:3.000/manual_time").
        const bench::RunFigures *p = nullptr, *f = nullptr;
        for (const auto& [name, run] : runs())
            if (name.rfind("BM_Startup", 0) == 0) p = &run;
            else if (name.rfind("BM_BareWindow", 0) == 0) f = &run;
        if (!p || !f) return;
        std::printf("\nstart-up            program ms   floor ms   ratio\n");
        std::printf("main window       %12.2f %10.2f %7.2f\n", p->real, f->real, p->real / f->real);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child=program") == 0) return childMain(argc, argv, true);
        if (std::strcmp(argv[i], "--child=bare") == 0) return childMain(argc, argv, false);
    }
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    g_folder = dir.path();
    const QString save = QDir(g_folder).filePath(QStringLiteral("_out_"));
    QDir().mkpath(save);
    QFile ini(QDir(g_folder).filePath(QStringLiteral("k_conf.ini")));
    if (!QFile::copy(QStringLiteral(TOLVA_BUILT_DB), QDir(g_folder).filePath(QStringLiteral("ULMbase.db"))) ||
        !ini.open(QIODevice::WriteOnly) || ini.write((g_folder + "\r\n" + save + "\r\n").toLocal8Bit()) < 0) {
        std::fprintf(stderr, "cannot lay out the program folder\n");
        return 1;
    }
    ini.close();
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    return 0;
}
