// Timing of one key typed into a multi-line box as the input forms filter it: the
// full name of the creation form (two rows, wrapped, up to 1,020 characters).
//
//   tolva_keyfilter_bench [benchmark flags]
//
// The box holds n characters (0 to 1,020), its last one selected, and the key
// replaces it, so the text keeps its length from one key to the next; the letters
// typed alternate, so that every key changes the text. changes/key counts the box's
// change events per key: the key's own and, for the apostrophe, the filter's one.
// BM_KeyLetter types a letter (the filters change nothing); BM_KeyApostrophe types an
// apostrophe, which the filter turns into a backquote and sets as the box's new text.
// The floors, measured in the same run on a bare QPlainTextEdit of the same size
// holding the same text: BM_FloorKey is the same key typed into it, BM_FloorSetText
// one setPlainText of the same text. At the end each key is printed beside its floor
// (the letter beside the bare key; the apostrophe beside the bare key plus one
// setPlainText) with the ratio (the medians with --benchmark_repetitions), and what
// each further 255 characters add; Google Benchmark's fit over n follows each run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "formkit/KeyFilters.h"
#include "platform/Form.h"
#include "RunTable.h"

using namespace tolva;

namespace {

constexpr int kMaxLength = 4 * 255;
constexpr int kWidth = 8340, kHeight = 690;  // twips

// The full-name box of the creation form, with the input forms' key filters.
class NameWindow : public vb::Form {
public:
    NameWindow() {
        registerArray(Text1);
        build({{.kind = vb::Kind::TextBox, .name = "Text1", .index = 0, .left = 120, .top = 120, .width = kWidth,
                .height = kHeight, .maxLength = kMaxLength, .tabIndex = 0, .multiLine = true, .scrollBars = 2}});
        setClientSize(kWidth + 240, kHeight + 240);
        AttachKeyFilters(Text1, QString(), QString(), this);
    }
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
};

NameWindow* g_window = nullptr;
QPlainTextEdit* g_bare = nullptr;

// n characters of a long name, words and blanks.
QString nameText(int n) {
    const QString words = QStringLiteral("Общество с ограниченной ответственностью Производственная компания ");
    QString t;
    while (t.size() < n) t += words;
    t.truncate(n);
    return t;
}

void sendKey(QWidget* target, QChar ch) {
    const int key = ch == QLatin1Char('\'') ? int(Qt::Key_Apostrophe) : int(ch.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(target, &release);
}

void selectLast(QPlainTextEdit* area, int n) {
    QTextCursor c = area->textCursor();
    c.setPosition(n);
    if (n > 0) c.setPosition(n - 1, QTextCursor::KeepAnchor);
    area->setTextCursor(c);
}

void keyInBox(benchmark::State& state, QChar ch) {
    const int n = static_cast<int>(state.range(0));
    vb::TextBox& box = g_window->Text1(0);
    box.setText(nameText(n));
    int changes = 0;
    const auto counter = QObject::connect(&box, &vb::TextBox::Change, [&] { ++changes; });
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (n == 0) {
            const int before = changes;
            box.setText(QString());
            changes = before;
        }
        selectLast(box.textArea(), n);
        // Letters alternate, so that every key changes the text.
        const QChar typed = ch == QLatin1Char('x') && other ? QLatin1Char('y') : ch;
        other = !other;
        state.ResumeTiming();
        sendKey(box.keyWidget(), typed);
    }
    QObject::disconnect(counter);
    if (box.Text().size() != std::max(n, 1)) state.SkipWithError("the key did not replace the last character");
    if (ch == QLatin1Char('\'') && !box.Text().endsWith(QLatin1Char('`'))) state.SkipWithError("not filtered");
    state.counters["changes/key"] = double(changes) / double(state.iterations());
    state.SetComplexityN(std::max(n, 1));
}

void BM_KeyLetter(benchmark::State& state) { keyInBox(state, QLatin1Char('x')); }
void BM_KeyApostrophe(benchmark::State& state) { keyInBox(state, QLatin1Char('\'')); }

void BM_FloorKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    g_bare->setPlainText(nameText(n));
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (n == 0) g_bare->clear();
        selectLast(g_bare, n);
        const QChar typed = other ? QLatin1Char('y') : QLatin1Char('x');
        other = !other;
        state.ResumeTiming();
        sendKey(g_bare, typed);
    }
    state.SetComplexityN(std::max(n, 1));
}

void BM_FloorSetText(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString text = nameText(n);
    for (auto _ : state) g_bare->setPlainText(text);
    state.SetComplexityN(std::max(n, 1));
}

BENCHMARK(BM_KeyLetter)->DenseRange(0, kMaxLength, 255)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_KeyApostrophe)->DenseRange(0, kMaxLength, 255)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FloorKey)->DenseRange(0, kMaxLength, 255)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FloorSetText)->DenseRange(0, kMaxLength, 255)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The CPU time of each run, for the table printed at the end.
class Summary : public bench::RunTable {
public:
    void print() const {
        std::printf("\nCPU time of one key in the box (us) beside its floor, and the 1 ms limit\n");
        std::printf("%6s %9s %9s %6s %5s   %10s %9s %6s %5s\n", "chars", "letter", "bare key", "ratio", "", "apostrophe",
                    "floor", "ratio", "");
        for (const auto& [n, letter] : at("BM_KeyLetter")) {
            const double bare = value("BM_FloorKey", n);
            const double floor = bare + value("BM_FloorSetText", n);
            const double apostrophe = value("BM_KeyApostrophe", n);
            std::printf("%6d %9.1f %9.1f %6.2f %5s   %10.1f %9.1f %6.2f %5s\n", n, letter, bare, ratio(letter, bare),
                        mark(letter), apostrophe, floor, ratio(apostrophe, floor), mark(apostrophe));
        }
        // Linear in the text: each further 255 characters add about the same.
        for (const char* key : {"BM_KeyLetter", "BM_KeyApostrophe", "BM_FloorKey", "BM_FloorSetText"}) {
            std::printf("%-17s added per 255 characters (us):", key);
            double prev = -1;
            for (const auto& [n, t] : at(key)) {
                if (prev >= 0) std::printf(" %7.1f", t - prev);
                prev = t;
            }
            std::printf("\n");
        }
    }

private:
    static double ratio(double t, double floor) { return floor > 0 ? t / floor : 0; }
    static const char* mark(double us) { return us < 1000 ? "ok" : "SLOW"; }
    double value(const std::string& name, int n) const {
        const auto m = at(name);
        const auto it = m.find(n);
        return it == m.end() ? 0 : it->second;
    }
    // One benchmark's CPU time in microseconds by its number of characters.
    std::map<int, double> at(const std::string& name) const {
        std::map<int, double> us;
        for (const auto& [n, run] : byArgument(name)) us[n] = run->cpuMicroseconds();
        return us;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    NameWindow window;
    window.show();
    QPlainTextEdit bare;
    bare.setGeometry(vb::toPixels(120), vb::toPixels(120), vb::toPixels(kWidth), vb::toPixels(kHeight));
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bare.show();
    QApplication::processEvents();
    g_window = &window;
    g_bare = &bare;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    benchmark::Shutdown();
    return 0;
}
