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

SafeWriteResult WriteReportPdf(const std::string& path, const CalcInputs& inputs, const CalcOutcome& outcome,
                               const Cbac& bac) {
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(kCurveChartWidth, kCurveChartHeight);
    SetCurveChartBasis(graph, bac.iBacMode);
    ScaleCurveChart(graph, bac);

    const ReportTexts texts = ComposeReportTexts(inputs, outcome);
    QString failure;
    SafeWriteResult result = SafeWriteFileVia(path, [&](const std::string& tempPath) {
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
        if (!printed.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = printed.readAll();
        return target.write(bytes) == bytes.size() && target.flush();
    });
    // The printer's own reason says more than that the file could not be written.
    if (!result.ok && !failure.isEmpty())
        result.message = failure.toStdString();
    return result;
}
