#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "engine/limit_times.h"

class Cbac;

// The three curves as a table, for readers who cannot read the chart: their values every 30
// minutes from the start of drinking until every curve is back at zero, and besides at the moments
// the case names (the incident, the samples) and where the middle curve crosses a legal level.

// A moment of the case the table shows besides the half hours, in minutes since drinking began.
struct CurveTableMark {
    double minutes = 0;
    QString occasion; // "Tatzeit", "Blutentnahme"
};

struct CurveTableRow {
    double minutes = 0;
    QString occasion;               // empty on a plain half hour
    std::array<double, 3> values{}; // upper, middle, lower curve, per mille
};

// Minutes between two rows of the plain grid.
inline constexpr int kCurveTableStepMinutes = 30;

// The value of curve `curve` (0 upper, 1 middle, 2 lower) at `minutes`, read off the points the
// chart draws, straight between two of them; 0 outside the curve.
double CurveValueAt(const Cbac& bac, int curve, double minutes);

// The rows in time order: every half hour, the marks, the middle curve's crossings in `limits` (on
// g/kg, as the legal levels). Moments at the same minute share one row, their occasions joined by "; ".
std::vector<CurveTableRow> CurveTableRows(const Cbac& bac, const std::vector<CurveTableMark>& marks,
                                          const LimitTimeTable& limits);

// The column headings: "Uhrzeit", "Zeitpunkt", the three curves with their unit basis.
QStringList CurveTableHeadings(const Cbac& bac);
// One row's texts: the clock time (`startClock` the minute of the day drinking began, "22:30 (+1
// Tag)" past midnight), the occasion and the three values ("0,85").
QStringList CurveTableRowTexts(const CurveTableRow& row, int startClock);
// The whole table as tab-separated lines with its heading line, for the clipboard.
QString CurveTableText(const Cbac& bac, const std::vector<CurveTableRow>& rows, int startClock);
// The sentence that says on which basis the values stand (g/l or g/kg).
QString CurveTableBasisText(const Cbac& bac);
