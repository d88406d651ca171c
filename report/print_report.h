#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "report/report_lines.h"
#include "report/report_texts.h"

class Cbac;
class TPrinter;
class TSLGgraph;

// Document name the print spooler shows for the report.
inline constexpr char kReportTitle[] = "Zecholin, BAK-Report";
// Face of every text on the printed pages. Asked for by its name, so that a system with Arial
// prints Arial; where it is missing the font configuration puts in its metric twin (Liberation
// Sans on Debian).
inline constexpr char kReportFontName[] = "Arial";

// Prints the one-page report of the last calculation on `printer`: the text lines, then the chart
// drawn once more by `graph` from the engine's curves, in black on white. The start time is
// checked before the job starts, so a bad one throws the German conversion error and leaves no job;
// anything that fails later aborts the job (the printer is free again) and is passed on. The
// chart's screen settings are back afterwards either way.
void PrintReport(const ReportTexts& texts, const Cbac& bac, TSLGgraph& graph, TPrinter& printer);

// What a PDF of the program says about itself besides its title: the author (the expert, where
// given) and the subject.
struct PageMetadata {
    QString author;
    QString subject = QStringLiteral("Berechnung der Blutalkoholkonzentration");
};
// The producer every PDF names: "ZECHOLIN Version …".
QString PdfProducerText();

// One print job of one page titled `title`: `draw` writes the page between BeginDoc and EndDoc.
// A failure after the job began aborts it (nothing printed, no PDF, the printer free again) and is
// passed on.
// The PDF carries `title`, `metadata` and the producer in its XMP metadata.
void PrintOnePage(TPrinter& printer, const QString& title, const std::function<void()>& draw,
                  const PageMetadata& metadata = {});

// Parts of the page, for callers that hold an open job (the report itself and the benchmark).
// Writes the lines with their fonts at their places; sets PrinterDpiX/Y from the job first.
void WriteReportLines(TPrinter& printer, const std::vector<ReportLine>& lines);
// One line of any page in the report's face: its top-left corner (x, y) in 0.01 mm of the
// printable area, `size` in points, bold italic for a heading. Sets PrinterDpiX/Y from the job.
void WriteReportText(TPrinter& printer, int x, int y, int size, bool boldItalic, const QString& text);
// The chart frame at 0.7 in / 2.8 in, 7 in wide, with the three curves, the dash-dotted hatch and
// the 0.8 and 0.5 per mille lines, onto the printer's open page.
void DrawReportChart(const Cbac& bac, TSLGgraph& graph);
