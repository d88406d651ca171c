#include "report/drink_log_page.h"

#include <cmath>

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/convert.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "plot/curve_plot.h"
#include "report/clock_text.h"
#include "report/drink_log_text.h"
#include "report/limit_texts.h"
#include "report/print_report.h"
#include "report/print_to_pdf.h"
#include "report/printer_units.h"
#include "version.h"

namespace {

// Page geometry in 0.01 mm from the top-left corner of the printable area; the left edge and the
// heading are the report's.
constexpr int kHeadingY = 2000;
constexpr int kFirstLineY = 3000;
constexpr int kLineStep = 400;      // 10 pt lines
constexpr int kSmallStep = 360;     // 9 pt and 8 pt lines
constexpr double kChartTopIn = 2.2; // the chart, 7 inches wide at 0.7 inches as the report's
constexpr int kDrinksY = 12200;     // below the chart
constexpr int kSecondColumnX = 10500;
constexpr int kDrinksPerColumn = 25; // two columns hold the 50 drinks a log may have

QString Dec(double value, int decimals) {
    return FloatToStrF(value, 15, decimals);
}

QString Clock(const DrinkLogRequest& request, double minute) {
    const long long total = request.startMinuteOfDay + std::llround(minute);
    return QString::fromStdString(DayClockText(
        DayClock{static_cast<int>(total / 60 % 24), static_cast<int>(total % 60), total / 1440}));
}

QString PersonText(const CalcInputs& inputs, const CalcOutcome& person) {
    QString text = QStringLiteral("Analyse für eine ") +
                   (inputs.female ? QStringLiteral("weibliche") : QStringLiteral("männliche")) +
                   QStringLiteral(" Person mit ") + inputs.mass + QStringLiteral(" kg");
    if (inputs.mode == 0)
        text += QStringLiteral(", ") + inputs.height + QStringLiteral(" m, ") + inputs.age +
                QStringLiteral(" Jahre");
    return text + QStringLiteral("; Widmarkfaktor r = ") + person.widmark + QLatin1Char('.');
}

} // namespace

QString DrinkLogPeaksText(const DrinkLogRequest& request, const DrinkLogResult& log) {
    const char* names[3] = {"obere", "mittlere", "untere"};
    QStringList parts;
    for (int k = 0; k < 3; ++k)
        parts << QString::fromUtf8(names[k]) + QStringLiteral(" Kurve ") + Dec(log.curves[k].peak, 2) +
                     QStringLiteral(" ‰ um ") + Clock(request, log.curves[k].peakMinute) +
                     QStringLiteral(" Uhr");
    return QStringLiteral("Maximum: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

namespace {

QString DrinkText(const CalcInputs& inputs, const DrinkLogRequest& request, size_t i) {
    const LogDrink& drink = request.drinks[i];
    QString text = QString::number(i + 1) + QStringLiteral(". ") + Clock(request, drink.beginMinute);
    if (drink.endMinute > drink.beginMinute)
        text += QStringLiteral(" bis ") + Clock(request, drink.endMinute);
    const QString name = i < inputs.log.size() ? inputs.log[i].name.trimmed() : QString();
    if (!name.isEmpty())
        text += QStringLiteral(", ") + name;
    return text + QStringLiteral(": ") + Dec(drink.litres, 3) + QStringLiteral(" l, ") +
           Dec(drink.percent, 2) + QStringLiteral(" Vol.-% (") + Dec(DrinkEthanolMl(drink), 1) +
           QStringLiteral(" ml Ethanol)");
}

// The limit table without the meanings of the levels, which the page has no room for.
QString TableRow(const std::array<std::string, kLimitColumnCount>& cells) {
    QStringList row;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c != 1)
            row << QString::fromStdString(cells[c]);
    }
    return row.join(QStringLiteral(" | "));
}

void AddLimitTable(std::vector<DrinkLogPageLine>& lines, const DrinkLogRequest& request,
                   const DrinkLogResult& log, int& y) {
    const LimitTimeTable table = DrinkLogLimitTimes(log);
    lines.push_back({kReportTextLeft, y, 8, false, TableRow(LimitColumnHeadings())});
    y += kSmallStep;
    for (std::size_t i = 0; i < table.size(); ++i) {
        lines.push_back(
            {kReportTextLeft, y, 8, false, TableRow(LimitRowTexts(table[i], i, request.startMinuteOfDay))});
        y += kSmallStep;
    }
    lines.push_back({kReportTextLeft, y, 9, false,
                     QString::fromStdString(LimitSentence(table, request.startMinuteOfDay))});
    y += kSmallStep;
}

} // namespace

std::vector<DrinkLogPageLine> DrinkLogPageLines(const CalcInputs& inputs, const CalcOutcome& person,
                                                const DrinkLogRequest& request, const DrinkLogResult& log,
                                                QDate today) {
    std::vector<DrinkLogPageLine> lines;
    lines.push_back(
        {kReportTextLeft, kHeadingY, 16, true, QStringLiteral("Trinkverlauf: Blutalkoholkonzentration")});
    int y = kFirstLineY;
    const double deficit[3] = {log.deficit[0], log.deficit[1], log.deficit[2]};
    const QString deficitText = DeficitText(deficit);
    for (const QString& text :
         {QStringLiteral("Name: ") + inputs.name + QStringLiteral("           Analyse für den: ") +
              inputs.date,
          PersonText(inputs, person),
          deficitText.isEmpty() ? QStringLiteral("Resorptionsdefizit: keines") : deficitText,
          DrinkLogPeaksText(request, log)}) {
        lines.push_back({kReportTextLeft, y, 10, false, text});
        y += kLineStep;
    }
    y = kDrinksY;
    lines.push_back({kReportTextLeft, y, 10, false, QStringLiteral("Getränke:")});
    y += kLineStep;
    const size_t count = request.drinks.size();
    const size_t perColumn = count > 20 ? kDrinksPerColumn : count;
    for (size_t i = 0; i < count; ++i) {
        const bool second = i >= perColumn;
        const int row = static_cast<int>(second ? i - perColumn : i);
        lines.push_back({second ? kSecondColumnX : kReportTextLeft, y + row * kSmallStep, count > 20 ? 8 : 9,
                         false, DrinkText(inputs, request, i)});
    }
    y += static_cast<int>(perColumn) * kSmallStep + kSmallStep;
    AddLimitTable(lines, request, log, y);
    lines.push_back({kReportTextLeft, y + kLineStep, 8, false,
                     DateToStr(today) +
                         QStringLiteral(", Trinkverlauf erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION)});
    return lines;
}

namespace {

void DrawChart(const DrinkLogRequest& request, const Cbac& bac, TSLGgraph& graph) {
    ApplyPaperLook(graph);
    graph.PrintGrids(0.7, kChartTopIn, 7.0);
    graph.PlotDestination = PrinterOnly;
    PlotCurves(graph, bac, kPaperCurvePens);
    std::vector<double> begins;
    for (const LogDrink& drink : request.drinks)
        begins.push_back(drink.beginMinute);
    PlotDrinkMarks(graph, begins);
}

} // namespace

void PrintDrinkLogPage(const std::vector<DrinkLogPageLine>& lines, const DrinkLogRequest& request,
                       const Cbac& bac, TSLGgraph& graph, TPrinter& printer) {
    PrintOnePage(printer, QString::fromUtf8(kDrinkLogPageTitle), [&] {
        // Once the job has begun, the chart gets its screen look back whatever happens.
        const ScreenLookBack screenLookBack(graph);
        for (const DrinkLogPageLine& line : lines)
            WriteReportText(printer, line.x, line.y, line.size, line.boldItalic, line.text);
        DrawChart(request, bac, graph);
    });
}

SafeWriteResult WriteDrinkLogPdf(const PdfOutput& output, const std::vector<DrinkLogPageLine>& lines,
                                 const DrinkLogRequest& request, const Cbac& bac) {
    TSLGgraph graph;
    SetUpPrintChart(graph, bac);
    return PrintToPdf(output,
                      [&](TPrinter& printer) { PrintDrinkLogPage(lines, request, bac, graph, printer); });
}
