#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "report/clock_text.h"
#include "report/report_texts.h"

class Cbac;

// One text line of the report page.
struct ReportLine {
    int number = 0;          // 1..19, the line's place on the page
    int y = 0;               // top of the text, 0.01 mm below the top of the printable area
    int size = 10;           // points
    bool boldItalic = false; // only the heading
    QString text;
    int page = 0; // 0 for the first page; a page of its own for longer texts
};

// Left edge of every text line, 0.01 mm from the left of the printable area.
inline constexpr int kReportTextLeft = 1500;

// The lowest top of a text line on an A4 page of text: a line below it would reach into the 15 mm
// margin at the bottom of the page (297 mm), above the page number; where a page runs longer the
// text goes on on a next page, and every page gets "Seite i von N" at its foot.
inline constexpr int kPageLastLineY = 27200;
inline constexpr int kPageNumberY = 27800;
inline QString PageNumberText(int page, int pages) {
    return QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages);
}

// The line at the foot of every page: "24.12.2026, Rückrechnung erstellt mit ZECHOLIN Version …",
// `what` naming the page ("Report", "Trinkverlauf", "Rückrechnung").
QString PageFooterText(const QDate& today, const QString& what);

// Said instead of a peak time where the uptake stays below the elimination over the whole
// drinking period, so that no curve rises above 0 (the peak is 0 and would sit at the end of the
// uptake).
inline constexpr char kNoRiseText[] = "Die Aufnahme bleibt unter dem Abbau: kein Anstieg";

// True where that is so for the engine's last calculation.
bool CurvesNeverRise(const Cbac& bac);

// "Name: … Analyse für den: 24.12.2026"; a date field without a digit leaves the date part out, so
// that an empty mask prints no bare dots.
QString NameDateText(const QString& name, const QString& date);

// The text lines of the page, top to bottom. A drink whose volume text is exactly "00,00" has no
// line; its place stays empty. `peak` is the clock time of the concentration peak, `today` the date
// in the footer.
std::vector<ReportLine> ReportLines(const ReportTexts& texts, const Cbac& bac, DayClock peak, QDate today);
