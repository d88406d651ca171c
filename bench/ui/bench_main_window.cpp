// Run: QT_QPA_PLATFORM=offscreen build-*/bench/ui/bench_main_window
// Each pair does the same kind of work side by side, so the ratio is what counts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/chart/slg_graph.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// The calculation request of the default inputs up to the repainted chart. ResultsCurrent is
// cleared directly, so that no extra refresh of an input change is measured.
void BM_CalculateAndRepaint(benchmark::State& state) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        ResultsCurrent = 0;
        form.BitBtnCalcClick();
        form.Graph1->repaint();
    }
    if (ResultsCurrent != 1) {
        state.SkipWithError("the calculation gave no result");
    }
}
BENCHMARK(BM_CalculateAndRepaint)->Unit(benchmark::kMicrosecond);

// The reference: the same chart refreshed (empty) and repainted.
void BM_BareRefresh(benchmark::State& state) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Graph1->Refresh();
        form.Graph1->repaint();
    }
}
BENCHMARK(BM_BareRefresh)->Unit(benchmark::kMicrosecond);

// Constructing the main window (start-up steps included) and showing it until it has painted.
void BM_ConstructAndShowForm(benchmark::State& state) {
    for (auto _ : state) {
        auto* form = new TForm1;
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete form; // writes the automatic session file, not measured
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructAndShowForm)->Unit(benchmark::kMillisecond);

// The same start-up with a 100 MB automatic session file in the working directory, its entries
// at the end behind lines of filler (the exit, not measured, writes the normal file back).
void BM_ConstructAndShowFormWith100MBSession(benchmark::State& state) {
    const std::string line = std::string(78, 'x') + "\r\n";
    std::string big;
    big.reserve((std::size_t{100} << 20) + 4096);
    while (big.size() < (std::size_t{100} << 20)) {
        big += line;
    }
    big += "\r\n[Gewicht]\r\n81\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(kAutoSessionFileName, std::ios::binary | std::ios::trunc) << big;
        state.ResumeTiming();
        auto* form = new TForm1;
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    std::remove(kAutoSessionFileName);
}
BENCHMARK(BM_ConstructAndShowFormWith100MBSession)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: an empty main window with a client area of the same size.
void BM_ConstructAndShowEmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto* window = new QMainWindow;
        auto* client = new QWidget(window);
        client->setFixedSize(TForm1::ClientWidth, TForm1::ClientHeight);
        window->setCentralWidget(client);
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructAndShowEmptyWindow)->Unit(benchmark::kMillisecond);

QtMessageHandler defaultMessageOutput = nullptr;

// The offscreen platform notes once per window that it cannot pass on a fixed size; that is
// not what is measured here.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        defaultMessageOutput(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    defaultMessageOutput = qInstallMessageHandler(QuietPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The window reads and writes its files in the working directory: keep them out of the tree.
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
