#include "report/drink_log_page.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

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
#include "report/report_lines.h"
#include "report/report_texts.h"
#include "report/wrap_text.h"
#include "request/breath_request.h"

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

// A4 is 210 mm wide; the text keeps the report's 15 mm on both sides.
constexpr int kTextWidth = 21000 - 2 * kReportTextLeft;
constexpr int kTablePoints = 8;

// Width of a text in the report's face at `points`, in 0.01 mm, measured at 600 dpi as the page
// prints it.
int WidthMm100(const QString& text, int points) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(23622);
        image.setDotsPerMeterY(23622);
        return image;
    }();
    QFont font(QString::fromLatin1(kReportFontName));
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device);
    return static_cast<int>(metrics.horizontalAdvance(text) / device.logicalDpiX() * 2540.0 + 0.5);
}

// A drink's line cut to its column with "…" where a long name would cross it; the drink's own
// numbers come first in the line's meaning, so the name gives way.
QString FitLine(const QString& text, int points, int width) {
    if (WidthMm100(text, points) <= width)
        return text;
    QString cut = text;
    while (cut.size() > 1 && WidthMm100(cut + QStringLiteral("…"), points) > width)
        cut.chop(1);
    return cut + QStringLiteral("…");
}

QString Dec(double value, int decimals) {
    return FloatToStrF(value, 15, decimals);
}

DayClock ClockOf(const DrinkLogRequest& request, double minute) {
    return DayClockOfMinute(request.startMinuteOfDay + std::llround(minute));
}

QString Clock(const DrinkLogRequest& request, double minute) {
    return QString::fromStdString(DayClockText(ClockOf(request, minute)));
}

// "1:45 Uhr (+1 Tag)".
QString ClockUhr(const DrinkLogRequest& request, double minute) {
    return QString::fromStdString(DayClockUhrText(ClockOf(request, minute)));
}

QString PersonText(const CalcInputs& inputs, const CalcOutcome& person) {
    QString text = QStringLiteral("Analyse für eine ") +
                   (inputs.female ? QStringLiteral("weibliche") : QStringLiteral("männliche")) +
                   QStringLiteral(" Person mit ") + BodyWeightText(inputs) + QStringLiteral(" kg");
    if (inputs.mode == 0)
        text += QStringLiteral(", ") + inputs.height + QStringLiteral(" m, ") + inputs.age +
                QStringLiteral(" Jahre");
    return text + QStringLiteral("; Widmarkfaktor r = ") + person.widmark + QLatin1Char('.');
}

} // namespace

QString DrinkLogPeaksText(const DrinkLogRequest& request, const DrinkLogResult& log) {
    // The upper curve is the highest: where it stays at 0, no curve rises and no peak has a time.
    if (!(log.curves[0].peak > 0.0))
        return QStringLiteral("Maximum: 0,00 ‰. ") + QString::fromUtf8(kNoRiseText) + QLatin1Char('.');
    const char* names[3] = {"obere", "mittlere", "untere"};
    QStringList parts;
    for (int k = 0; k < 3; ++k)
        parts << QString::fromUtf8(names[k]) + QStringLiteral(" Kurve ") + Dec(log.curves[k].peak, 2) +
                     QStringLiteral(" ‰ um ") + ClockUhr(request, log.curves[k].peakMinute);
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

// The limit table as columns: the level, its meaning (wrapped within its column where needed),
// and for each curve when it goes above and below, under two-line headings.
struct TableLayout {
    std::array<int, kLimitColumnCount> x{};
    int meaningWidth = 0;
};

TableLayout LayOutTable(const std::vector<std::array<std::string, kLimitColumnCount>>& rows,
                        const std::array<std::string, kLimitColumnCount>& headings) {
    constexpr int kGap = 300;
    std::array<int, kLimitColumnCount> widths{};
    for (std::size_t c = 0; c < kLimitColumnCount; ++c) {
        for (const QString& part : QString::fromStdString(headings[c]).split(QLatin1Char('\n')))
            widths[c] = std::max(widths[c], WidthMm100(part, kTablePoints));
        for (const auto& row : rows)
            widths[c] = std::max(widths[c], WidthMm100(QString::fromStdString(row[c]), kTablePoints));
    }
    TableLayout layout;
    int others = 0;
    for (std::size_t c = 0; c < kLimitColumnCount; ++c)
        others += c == 1 ? kGap : widths[c] + kGap;
    layout.meaningWidth = std::min(widths[1], kTextWidth - others);
    int x = kReportTextLeft;
    for (std::size_t c = 0; c < kLimitColumnCount; ++c) {
        layout.x[c] = x;
        x += (c == 1 ? layout.meaningWidth : widths[c]) + kGap;
    }
    return layout;
}

// One row of the table; returns the lines it took (the meaning may wrap).
int AddTableRow(std::vector<DrinkLogPageLine>& lines, const TableLayout& layout,
                const std::array<std::string, kLimitColumnCount>& cells, int y) {
    int taken = 1;
    for (std::size_t c = 0; c < kLimitColumnCount; ++c) {
        const QString text = QString::fromStdString(cells[c]);
        const QStringList parts = c == 1 ? WrapToWidth(text, kTablePoints, layout.meaningWidth, WidthMm100)
                                         : text.split(QLatin1Char('\n'));
        for (int i = 0; i < parts.size(); ++i)
            if (!parts[i].isEmpty())
                lines.push_back({layout.x[c], y + i * kSmallStep, kTablePoints, false, parts[i]});
        taken = std::max(taken, static_cast<int>(parts.size()));
    }
    return taken;
}

void AddLimitTable(std::vector<DrinkLogPageLine>& lines, const DrinkLogRequest& request,
                   const DrinkLogResult& log, int& y, Law law) {
    const LimitTimeTable table = DrinkLogLimitTimes(log, law);
    std::vector<std::array<std::string, kLimitColumnCount>> rows;
    for (std::size_t i = 0; i < table.size(); ++i)
        rows.push_back(LimitRowTexts(table[i], i, request.startMinuteOfDay, law));
    // Each curve's name once, over its two columns.
    auto headings = LimitColumnHeadings("\n", law);
    for (std::size_t c = 3; c < kLimitColumnCount; c += 2)
        headings[c] = headings[c].substr(headings[c].find('\n'));
    const TableLayout layout = LayOutTable(rows, headings);
    y += AddTableRow(lines, layout, headings, y) * kSmallStep;
    for (const auto& row : rows)
        y += AddTableRow(lines, layout, row, y) * kSmallStep;
    for (const QString& part :
         WrapToWidth(QString::fromStdString(LimitSentence(table, request.startMinuteOfDay)), 9, kTextWidth,
                     WidthMm100)) {
        lines.push_back({kReportTextLeft, y, 9, false, part});
        y += kSmallStep;
    }
}

// The limit table and everything after it, from `first` on, at the top of a second page; both
// pages numbered.
void MoveToSecondPage(std::vector<DrinkLogPageLine>& lines, std::size_t first, int tableY) {
    for (std::size_t i = first; i < lines.size(); ++i) {
        lines[i].page = 1;
        lines[i].y += kHeadingY - tableY;
    }
    for (int page = 0; page < 2; ++page)
        lines.push_back({kReportTextLeft, kPageNumberY, 8, false, PageNumberText(page, 2), page});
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
         {NameDateText(inputs.name, inputs.date), PersonText(inputs, person),
          deficitText.isEmpty() ? QStringLiteral("Resorptionsdefizit: keines") : deficitText,
          DrinkLogPeaksText(request, log)}) {
        for (const QString& part : WrapToWidth(text, 10, kTextWidth, WidthMm100)) {
            lines.push_back({kReportTextLeft, y, 10, false, part});
            y += kLineStep;
        }
    }
    y = kDrinksY;
    lines.push_back({kReportTextLeft, y, 10, false, QStringLiteral("Getränke:")});
    y += kLineStep;
    const size_t count = request.drinks.size();
    const size_t perColumn = count > 20 ? kDrinksPerColumn : count;
    for (size_t i = 0; i < count; ++i) {
        const bool second = i >= perColumn;
        const int row = static_cast<int>(second ? i - perColumn : i);
        const int points = count > 20 ? 8 : 9;
        const int width = count > 20 ? kSecondColumnX - kReportTextLeft - 300 : kTextWidth;
        lines.push_back({second ? kSecondColumnX : kReportTextLeft, y + row * kSmallStep, points, false,
                         FitLine(DrinkText(inputs, request, i), points, width)});
    }
    y += static_cast<int>(perColumn) * kSmallStep + kSmallStep;
    const std::size_t tableStart = lines.size();
    const int tableY = y;
    AddLimitTable(lines, request, log, y, CaseLaw(inputs).value_or(kDefaultLaw));
    lines.push_back(
        {kReportTextLeft, y + kLineStep, 8, false, PageFooterText(today, QStringLiteral("Trinkverlauf"))});
    if (lines.back().y > kPageLastLineY)
        MoveToSecondPage(lines, tableStart, tableY);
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
        // The chart belongs to the first page, whatever goes on on a second.
        for (const DrinkLogPageLine& line : lines)
            if (line.page == 0)
                WriteReportText(printer, line.x, line.y, line.size, line.boldItalic, line.text);
        DrawChart(request, bac, graph);
        if (std::any_of(lines.begin(), lines.end(),
                        [](const DrinkLogPageLine& line) { return line.page > 0; }))
            printer.NewPage();
        for (const DrinkLogPageLine& line : lines)
            if (line.page > 0)
                WriteReportText(printer, line.x, line.y, line.size, line.boldItalic, line.text);
    });
}

SafeWriteResult WriteDrinkLogPdf(const PdfOutput& output, const std::vector<DrinkLogPageLine>& lines,
                                 const DrinkLogRequest& request, const Cbac& bac) {
    TSLGgraph graph;
    SetUpPrintChart(graph, bac);
    return PrintToPdf(output,
                      [&](TPrinter& printer) { PrintDrinkLogPage(lines, request, bac, graph, printer); });
}
