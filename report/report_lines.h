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
};

// Left edge of every text line, 0.01 mm from the left of the printable area.
inline constexpr int kReportTextLeft = 1500;

// The text lines of the page, top to bottom. A drink whose volume text is exactly "00,00" has no
// line; its place stays empty. `peak` is the clock time of the concentration peak, `today` the date
// in the footer.
std::vector<ReportLine> ReportLines(const ReportTexts& texts, const Cbac& bac, DayClock peak, QDate today);
