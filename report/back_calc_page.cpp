#include "report/back_calc_page.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "platform/convert.h"
#include "platform/printer.h"
#include "report/back_calc_text.h"
#include "report/from_drinks_text.h"
#include "report/print_report.h"
#include "report/print_to_pdf.h"

namespace {

// Page geometry in 0.01 mm from the top-left corner of the printable area (the report's).
constexpr int kHeadingY = 2000;
constexpr int kFirstParagraphY = 3000;
constexpr int kLineStep = 400; // 10 pt lines, as the report's
constexpr int kFooterGap = 800;
// A4 is 210 mm wide; the text keeps the report's 15 mm on both sides.
constexpr int kTextWidth = 21000 - 2 * kReportTextLeft;

constexpr int kBodyPoints = 10;
// "Seite i von N" at the foot of every page, where the text runs over more than one.
void AddPageNumbers(std::vector<ReportLine>& lines, int pages) {
    if (pages < 2)
        return;
    for (int page = 0; page < pages; ++page) {
        const auto next = std::find_if(lines.begin(), lines.end(),
                                       [page](const ReportLine& line) { return line.page > page; });
        lines.insert(next, ReportLine{0, kPageNumberY, 8, false, PageNumberText(page, pages), page});
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].number = static_cast<int>(i) + 1;
}

} // namespace

std::vector<ReportLine> BackCalcPageLines(const QStringList& paragraphs, QDate today,
                                          const TextWidthMm100& widthOf, const QString& heading) {
    std::vector<ReportLine> lines;
    int page = 0;
    // A line that would reach into the bottom margin goes to the top of the next page.
    auto add = [&lines, &page](int& y, int size, bool boldItalic, QString text) {
        if (y > kPageLastLineY) {
            ++page;
            y = kHeadingY;
        }
        lines.push_back(
            ReportLine{static_cast<int>(lines.size()) + 1, y, size, boldItalic, std::move(text), page});
    };
    int y = kHeadingY;
    add(y, 16, true, heading);

    y = kFirstParagraphY;
    QStringList body = paragraphs;
    body << QString() << QString::fromUtf8(kBackCalcDisclaimer);
    for (const QString& paragraph : body) {
        // A sheet of its own (the facts) starts at the top of the next page.
        if (paragraph == QString::fromLatin1(kPageBreakParagraph)) {
            y = kPageLastLineY + 1;
            continue;
        }
        if (paragraph.isEmpty()) {
            y += kLineStep;
            continue;
        }
        for (const QString& line : WrapToWidth(paragraph, kBodyPoints, kTextWidth, widthOf)) {
            add(y, kBodyPoints, false, line);
            y += kLineStep;
        }
    }
    QString made = QStringLiteral("Rückrechnung");
    if (heading == QString::fromUtf8(kAmountPageHeading))
        made = QStringLiteral("Trinkmenge");
    else if (heading == QString::fromUtf8(kFromDrinksPageHeading))
        made = QStringLiteral("Hochrechnung");
    y += kFooterGap - kLineStep;
    add(y, 8, false, PageFooterText(today, made));
    AddPageNumbers(lines, page + 1);
    return lines;
}

namespace {

void PrintTextPage(const QStringList& paragraphs, TPrinter& printer, const char* title, const char* heading) {
    PrintOnePage(printer, QString::fromUtf8(title), [&] {
        // Widths are measured on the page's own device, in the face the canvas writes with.
        QPaintDevice* device = printer.Painter()->device();
        const double dpi = device->logicalDpiX();
        const TextWidthMm100 widthOf = [device, dpi](const QString& text, int points) {
            QFont font(QString::fromLatin1(kReportFontName));
            font.setPointSizeF(points);
            const QFontMetricsF metrics(font, device);
            return static_cast<int>(metrics.horizontalAdvance(text) / dpi * 2540.0 + 0.5);
        };
        WriteReportLines(printer, BackCalcPageLines(paragraphs, QDate::currentDate(), widthOf,
                                                    QString::fromUtf8(heading)));
    });
}

} // namespace

void PrintBackCalcPage(const QStringList& paragraphs, TPrinter& printer) {
    PrintTextPage(paragraphs, printer, kBackCalcPageTitle, kBackCalcPageHeading);
}

void PrintAmountPage(const QStringList& paragraphs, TPrinter& printer) {
    PrintTextPage(paragraphs, printer, kAmountPageTitle, kAmountPageHeading);
}

SafeWriteResult SaveAmountPdf(const PdfOutput& output, const QStringList& paragraphs) {
    return PrintToPdf(output, [&paragraphs](TPrinter& printer) { PrintAmountPage(paragraphs, printer); });
}

SafeWriteResult SaveBackCalcPdf(const PdfOutput& output, const QStringList& paragraphs) {
    return PrintToPdf(output, [&paragraphs](TPrinter& printer) { PrintBackCalcPage(paragraphs, printer); });
}

void PrintFromDrinksPage(const QStringList& paragraphs, TPrinter& printer) {
    PrintTextPage(paragraphs, printer, kFromDrinksPageTitle, kFromDrinksPageHeading);
}

SafeWriteResult SaveFromDrinksPdf(const PdfOutput& output, const QStringList& paragraphs) {
    return PrintToPdf(output, [&paragraphs](TPrinter& printer) { PrintFromDrinksPage(paragraphs, printer); });
}

void PrintBreathPage(const QStringList& paragraphs, TPrinter& printer) {
    PrintTextPage(paragraphs, printer, kBreathPageTitle, kBreathPageHeading);
}

SafeWriteResult SaveBreathPdf(const PdfOutput& output, const QStringList& paragraphs) {
    return PrintToPdf(output, [&paragraphs](TPrinter& printer) { PrintBreathPage(paragraphs, printer); });
}
