// The case report of a 50-drink evening with a back-calculation (every part, several pages, the
// chart) against the one-page report of the same person, both written as PDF in one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "engine/bac.h"
#include "engine/back_calculation.h"
#include "engine/from_drinks.h"
#include "platform/chart/slg_graph.h"
#include "platform/convert.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "report/case_report.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"

namespace {

// Inputs for both benchmarks, prepared once before timing. Two engines are kept because the drink
// log is written into caseBac, while the one-page report goes on reading pageBac.
struct Fixture {
    QTemporaryDir dir;
    // The one-page report of the window's design evening.
    Cbac pageBac{256};
    CalcInputs inputs;
    CalcOutcome outcome;
    TSLGgraph graph;
    // The case: the same person, 50 drinks from 18:00 every 6 minutes, a sample back-calculated.
    Cbac caseBac{256};
    CaseReportInput input;

    Fixture() {
        pageBac.SetDefaults();
        // Must run before SetUpPrintChart, which takes the engine this request has worked on.
        outcome = RunCalcRequest(inputs, pageBac);
        SetUpPrintChart(graph, pageBac);
        caseBac.SetDefaults();
        input.inputs = inputs;
        // The person goes into caseBac first: ComputeDrinkLog and PersonWidmarkRange below both
        // work from this engine.
        input.results = SetRequestPerson(inputs, caseBac);
        std::vector<DrinkLogRow> rows;
        for (int i = 0; i < 50; ++i) {
            // Minutes since midnight. The last drink, i = 49, falls at 1080 + 294 = 1374, which is
            // 22:54, so the hour needs no wrap at 24. The minute is padded to two digits: 1086
            // gives 18:06.
            const int minute = 18 * 60 + 6 * i;
            rows.push_back(
                {QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')),
                 QString(), QStringLiteral("0,1"), QStringLiteral("5"), QStringLiteral("Pils")});
        }
        input.logRequest = ReadDrinkLog(rows);
        input.log = ComputeDrinkLog(caseBac, input.logRequest->drinks);
        PutDrinkLogIntoEngine(*input.log, caseBac);
        BackCalcRefusal refusal;
        // Dereferenced without a test, so these four texts must stay ones that ParseBackCalcInput
        // accepts.
        const BackCalcInput sample = *ParseBackCalcInput({"23:30", "0:45", "1,10", "23:00"}, refusal);
        input.backCalc = BackCalculate(sample);
        const WidmarkRange person = *PersonWidmarkRange(caseBac);
        input.fromDrinks = BoundsFromDrinks(GramsDrinksOfLog(input.logRequest->drinks),
                                            input.logRequest->startMinuteOfDay, sample.incident, person);
        input.fileNumber = QStringLiteral("12 Js 345/26");
        Printer().SetOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
    }
};

// A benchmark function receives only its state, so it reaches the fixture through this pointer,
// which main sets before the benchmarks run.
Fixture* fixture = nullptr;

void BM_OnePageReportPdf(benchmark::State& state) {
    // Composed outside the loop, so only printing is timed here; in the case report, whatever
    // PrintCaseReport does with its input counts as well.
    const ReportTexts texts = ComposeReportTexts(fixture->inputs, fixture->outcome);
    for (auto _ : state)
        PrintReport(texts, fixture->pageBac, fixture->graph, Printer());
}
BENCHMARK(BM_OnePageReportPdf)->Unit(benchmark::kMillisecond);

void BM_CaseReportPdf50Drinks(benchmark::State& state) {
    for (auto _ : state)
        PrintCaseReport(fixture->input, fixture->caseBac, Printer());
}
BENCHMARK(BM_CaseReportPdf50Drinks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetDecimalSeparator(QLatin1Char(','));
    // Built after the decimal comma is set, since its texts are written as "0,1" and "1,10".
    Fixture f;
    fixture = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
