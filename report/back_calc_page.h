#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/printer.h"
#include "platform/safe_write.h"
#include "report/report_lines.h"
#include "report/wrap_text.h"

class TPrinter;

// Document name the print spooler shows for the back-calculation page.
inline constexpr char kBackCalcPageTitle[] = "Zecholin, Rückrechnung";
// Heading of the page.
inline constexpr char kBackCalcPageHeading[] = "Rückrechnung der Blutalkoholkonzentration auf die Tatzeit";

// The breath test's page: its spooler name and heading.
inline constexpr char kBreathPageTitle[] = "Zecholin, Atemalkoholmessung";
inline constexpr char kBreathPageHeading[] = "Atemalkoholmessung nach dem Recht des Falls";

// The drinking amount's page: its spooler name and heading.
inline constexpr char kAmountPageTitle[] = "Zecholin, Trinkmenge";
inline constexpr char kAmountPageHeading[] = "Trinkmenge aus einem Messwert der Blutalkoholkonzentration";

// The lines of the A4 page: the heading as the report's (16 pt bold italic at 20 mm), the
// paragraphs of the back-calculation in 10 pt from 30 mm, 4 mm apart, each wrapped at words to the
// width between the report's left edge (15 mm) and 15 mm from the right of the page, then the
// disclaimer and, in 8 pt, the date with the program's name. An empty paragraph leaves one line
// free. A line that would reach into the bottom margin (15 mm) starts the next page at 20 mm, and
// then every page gets "Seite i von N" at its foot.
std::vector<ReportLine> BackCalcPageLines(const QStringList& paragraphs, QDate today,
                                          const TextWidthMm100& widthOf,
                                          const QString& heading = QString::fromUtf8(kBackCalcPageHeading));

// Prints the page on `printer` (the system's printer, or the PDF its output file names) in one job;
// a text longer than the page goes on on numbered further pages. A failure after the job started aborts it
// (nothing is printed, no PDF is left) and is passed on.
void PrintBackCalcPage(const QStringList& paragraphs, TPrinter& printer);

// The page as a PDF (a file, or handed on) through PrintToPdf (report/print_to_pdf.h).
SafeWriteResult SaveBackCalcPdf(const PdfOutput& output, const QStringList& paragraphs);

// The drinking amount's page: the same layout under its own heading.
void PrintAmountPage(const QStringList& paragraphs, TPrinter& printer);
SafeWriteResult SaveAmountPdf(const PdfOutput& output, const QStringList& paragraphs);

// The bounds from the drinks' page (report/from_drinks_text.h): the same layout under its heading.
void PrintFromDrinksPage(const QStringList& paragraphs, TPrinter& printer);
SafeWriteResult SaveFromDrinksPdf(const PdfOutput& output, const QStringList& paragraphs);

// The breath test's page (report/breath_text.h): the same layout under its heading.
void PrintBreathPage(const QStringList& paragraphs, TPrinter& printer);
SafeWriteResult SaveBreathPdf(const PdfOutput& output, const QStringList& paragraphs);
