#include "cli/report_pdf.h"

#include <exception>

#include <QFile>
#include <QTemporaryDir>

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "report/print_report.h"
#include "report/report_texts.h"

namespace {

// What the window's report reads from its fields and result labels after the same calculation.
ReportTexts TextsFor(const CalcInputs& inputs, const CalcOutcome& outcome) {
    ReportTexts texts;
    texts.Name = inputs.Name;
    texts.Date = inputs.Date;
    texts.Volume = inputs.Volume;
    texts.Percent = inputs.Percent;
    texts.DrinkTime = inputs.DrinkTime;
    texts.StartTime = inputs.StartTime;
    texts.PeakMin = outcome.PeakMin;
    texts.PeakMax = outcome.PeakMax;
    texts.PeakMean = outcome.PeakMean;
    texts.MinutesToPeak = outcome.MinutesToPeak;
    texts.WidmarkFactor = outcome.Widmark;
    texts.Female = inputs.Female;
    texts.IndividualMode = inputs.Mode == 0;
    texts.Age = inputs.Age;
    texts.Mass = inputs.Mass;
    texts.Height = inputs.Height;
    texts.MealIndex = inputs.MealIndex;
    return texts;
}

} // namespace

SafeWriteResult WriteReportPdf(const QString& fileName, const CalcInputs& inputs, const CalcOutcome& outcome,
                               const Cbac& bac) {
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(kCurveChartWidth, kCurveChartHeight);
    SetCurveChartBasis(graph, bac.iBacMode);
    ScaleCurveChart(graph, bac);

    const ReportTexts texts = TextsFor(inputs, outcome);
    QString failure;
    SafeWriteResult result =
        SafeWriteFileVia(QFile::encodeName(fileName).toStdString(), [&](const std::string& tempPath) {
            // The printer finishes its PDF by renaming its own part file onto the name it is
            // given, but the safe write needs its temporary file itself filled. So the page is
            // printed into a folder of its own and then copied into that file.
            const QTemporaryDir pageDir;
            const QString page = pageDir.filePath(QStringLiteral("report.pdf"));
            Printer().SetOutputFileName(page);
            try {
                PrintReport(texts, bac, graph, Printer());
            } catch (const std::exception& error) {
                failure = QString::fromUtf8(error.what());
            }
            Printer().SetOutputFileName(QString());
            if (!failure.isEmpty())
                return false;
            QFile printed(page);
            QFile target(QFile::decodeName(QByteArray::fromStdString(tempPath)));
            if (!printed.open(QIODevice::ReadOnly) ||
                !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            const QByteArray bytes = printed.readAll();
            return target.write(bytes) == bytes.size() && target.flush();
        });
    // The printer's own reason says more than that the file could not be written.
    if (!result.ok && !failure.isEmpty())
        result.message = failure.toStdString();
    return result;
}
