#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "engine/drink_log.h"
#include "platform/printer.h"
#include "platform/safe_write.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"

class Cbac;
class TPrinter;
class TSLGgraph;

// Document name the print spooler shows for the drink-log page.
inline constexpr char kDrinkLogPageTitle[] = "Zecholin, Trinkverlauf";

// One text of the page at its place: 0.01 mm from the top-left corner of the printable area.
struct DrinkLogPageLine {
    int x = 0;
    int y = 0;
    int size = 10; // points
    bool boldItalic = false;
    QString text;
    int page = 0; // the limit table goes on a second page where the drinks leave no room for it
};

// The texts of the A4 page for a computed log: heading, name and date, the person, the deficit,
// the peaks with their clock times, the chart's place left free, each drink with its times and
// ethanol (in two columns beyond 20 drinks), the limit table and its sentence, and the date.
std::vector<DrinkLogPageLine> DrinkLogPageLines(const CalcInputs& inputs, const CalcOutcome& person,
                                                const DrinkLogRequest& request, const DrinkLogResult& log,
                                                QDate today = QDate::currentDate());

// "Maximum: obere Kurve 0,64 ‰ um 21:00 Uhr, mittlere Kurve ..., untere Kurve ...." for the page
// and the dialog; times after the first day carry "(+1 Tag)".
QString DrinkLogPeaksText(const DrinkLogRequest& request, const DrinkLogResult& log);

// Prints the page on `printer` in one job: the lines in the report's face, and the chart drawn by
// `graph` from the curves in `bac` (PutDrinkLogIntoEngine) with a mark at each drink's begin. A
// failure after the job started aborts it and is passed on; the chart's screen look is back
// afterwards.
void PrintDrinkLogPage(const std::vector<DrinkLogPageLine>& lines, const DrinkLogRequest& request,
                       const Cbac& bac, TSLGgraph& graph, TPrinter& printer);

// The page as a PDF through PrintToPdf, drawn by a chart of the window's design (needs a
// QApplication; the chart is never shown).
SafeWriteResult WriteDrinkLogPdf(const PdfOutput& output, const std::vector<DrinkLogPageLine>& lines,
                                 const DrinkLogRequest& request, const Cbac& bac);
