// Writing the report PDF (nineteen text lines and the chart drawn as vectors) against writing a
// PDF page with the same nineteen lines and no chart, in one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/convert.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "report/clock_text.h"
#include "report/print_report.h"
#include "report/report_lines.h"

namespace {

// The texts are written out by hand, not derived from bac, so the case stands here twice: mass 62,
// height 1.72, age 35 and the three drinks have to be changed in both places.
struct Fixture {
    Cbac bac{256};
    ReportTexts texts;
    TSLGgraph graph;
    QTemporaryDir dir;

    Fixture() {
        texts.name = QStringLiteral("N. N.");
        texts.date = QStringLiteral("  .  .    ");
        texts.volume = {QStringLiteral("01,00"), QStringLiteral("00,50"), QStringLiteral("00,02")};
        texts.percent = {QStringLiteral("05,00"), QStringLiteral("12,00"), QStringLiteral("40,00")};
        texts.drinkTime = QStringLiteral("60");
        texts.startTime = QStringLiteral("19:00");
        texts.peakMin = QStringLiteral("0,41");
        texts.peakMax = QStringLiteral("0,64");
        texts.peakMean = QStringLiteral("0,52");
        texts.minutesToPeak = QStringLiteral("120");
        texts.widmarkFactor = QStringLiteral("0,82 +/-4,20 %");
        texts.age = QStringLiteral("35");
        texts.mass = QStringLiteral("62");
        texts.height = QStringLiteral("1,72");
        bac.SetPerson(62, 0, 1, 60);
        bac.AddDrink(1, 5);
        bac.AddDrink(0.5, 12);
        bac.AddDrink(0.02, 40);
        bac.SetFactors(62, 1.72, 35, 0);
        // Has to come before the axis set-up, which reads rBacMax and rCurveTime.
        bac.Calculate();
        // The chart as the main window leaves it after this calculation.
        ApplyCurveChartDesign(graph);
        graph.resize(630, 223);
        // The cast drops the fraction and the 1 makes room for the peak: 0.64 gives one division,
        // 1.3 gives two.
        graph.YAxis()->SetNumberOfDivisions(static_cast<int>(bac.rBacMax) + 1);
        // Index 255 is the last of the 256 points bac is made with, so the two numbers change
        // together. Only whole hours count: a last time of 500 minutes gives 8 divisions.
        graph.XAxis()->SetNumberOfDivisions(static_cast<int>(bac.rCurveTime[255] / 60));
        graph.Refresh();
        Printer().SetOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    }
};

Fixture* fixture = nullptr;

void BM_ReportPdf(benchmark::State& state) {
    for (auto _ : state)
        PrintReport(fixture->texts, fixture->bac, fixture->graph, Printer());
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_TextOnlyPdf(benchmark::State& state) {
    // Built once before the loop, so composing the lines is not part of the measured time.
    const auto lines =
        ReportLines(fixture->texts, fixture->bac,
                    PeakClockTime(fixture->texts.startTime, fixture->bac.w16Delay), QDate::currentDate());
    for (auto _ : state) {
        // The whole document is opened and closed in each pass, so an iteration covers a complete
        // PDF, written to the file name set by the fixture.
        Printer().Title = QString::fromLatin1(kReportTitle);
        Printer().BeginDoc();
        WriteReportLines(Printer(), lines);
        Printer().EndDoc();
    }
}
BENCHMARK(BM_TextOnlyPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // QApplication chooses its platform plugin while it is constructed, so the default must be in
    // place before; a value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetDecimalSeparator(QLatin1Char(','));
    // Declared after the application, so the chart and the temporary directory are destroyed while
    // Qt is still up.
    Fixture f;
    fixture = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
