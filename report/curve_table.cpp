/*
 * Turns the three concentration curves, sampled at shared points in time, into a table of display
 * texts. CurveTableRows collects half-hour steps, case marks and limit crossings as numeric rows,
 * reading the values through CurveValueAt, then sorts and merges them. CurveTableRowTexts formats
 * one such row, and CurveTableText sets the headings above the formatted rows. The Cbac is only
 * read and must already hold its curves; pass the same one for rows and headings, since its
 * iBacMode decides the unit printed over the values.
 */
#include "report/curve_table.h"

#include <algorithm>

#include "engine/bac.h"
#include "engine/clock.h"
#include "platform/convert.h"
#include "report/clock_text.h"
#include "report/limit_texts.h"

namespace {

const double* Curve(const Cbac& bac, int curve) {
    // An index other than 0 or 1 yields the lower curve.
    return curve == 0 ? bac.rCurveMax : curve == 1 ? bac.rCurveMean : bac.rCurveMin;
}

// The last minute at which any curve is above zero, or the curve's end.
double LastMinute(const Cbac& bac) {
    if (bac.iNumPoints <= 0)
        return 0;
    // Searching backwards, this returns the time of the point after the last positive one, so the
    // table can end on a zero row. The inner min keeps i + 1 within the array when the final point
    // is itself positive.
    for (int i = bac.iNumPoints - 1; i > 0; --i)
        if (bac.rCurveMax[i] > 0 || bac.rCurveMean[i] > 0 || bac.rCurveMin[i] > 0)
            return std::min(bac.rCurveTime[std::min(i + 1, bac.iNumPoints - 1)],
                            bac.rCurveTime[bac.iNumPoints - 1]);
    return 0;
}

CurveTableRow RowAt(const Cbac& bac, double minutes, const QString& occasion) {
    return {minutes,
            occasion,
            {CurveValueAt(bac, 0, minutes), CurveValueAt(bac, 1, minutes), CurveValueAt(bac, 2, minutes)}};
}

QString Value(double perMille) {
    return FloatToStrF(perMille, 3, 2);
}

} // namespace

double CurveValueAt(const Cbac& bac, int curve, double minutes) {
    const double* values = Curve(bac, curve);
    // The count is tested first so that an empty curve never has its first time read. The 0 for
    // moments outside also fills a grid row that lies past the last point.
    if (bac.iNumPoints <= 0 || values == nullptr || minutes < bac.rCurveTime[0] ||
        minutes > bac.rCurveTime[bac.iNumPoints - 1])
        return 0;
    for (int i = 1; i < bac.iNumPoints; ++i) {
        const double t0 = bac.rCurveTime[i - 1];
        const double t1 = bac.rCurveTime[i];
        // The first interval ending at or after the moment is the one to read. With 0.20 at minute
        // 10 and 0.40 at minute 20, minute 15 gives 0.20 + 0.20 * 5 / 10 = 0.30. Testing t1 <= t0
        // first avoids a division by zero where two points share a time.
        if (minutes <= t1) {
            // On a point its own value, unrounded.
            if (t1 <= t0 || minutes == t1)
                return values[i];
            // Matches only at the curve's first point; a later point was already returned as the
            // end of the interval before it.
            if (minutes == t0)
                return values[i - 1];
            return values[i - 1] + (values[i] - values[i - 1]) * (minutes - t0) / (t1 - t0);
        }
    }
    // A curve of a single point skips the loop and gets its value here.
    return values[bac.iNumPoints - 1];
}

std::vector<CurveTableRow> CurveTableRows(const Cbac& bac, const std::vector<CurveTableMark>& marks,
                                          const LimitTimeTable& limits) {
    std::vector<CurveTableRow> rows;
    const double last = LastMinute(bac);
    // The added 29 carries the grid to the half hour that closes the curve: an end at 95 allows m
    // up to 124 and gives a row at 120, while an end at 90 allows 119 and stops at 90.
    for (int m = 0; m <= last + kCurveTableStepMinutes - 1; m += kCurveTableStepMinutes)
        rows.push_back(RowAt(bac, m, QString()));
    for (const CurveTableMark& mark : marks)
        rows.push_back(RowAt(bac, mark.minutes, mark.occasion));
    for (const LevelLimitTimes& level : limits) {
        if (level.perMille <= 0)
            continue;
        const QString shown = QString::fromStdString(LevelText(level.perMille));
        if (level.curves[1].aboveFrom)
            rows.push_back(RowAt(bac, *level.curves[1].aboveFrom,
                                 QStringLiteral("mittlere Kurve erreicht %1 (g/kg)").arg(shown)));
        if (level.curves[1].belowFrom)
            rows.push_back(RowAt(bac, *level.curves[1].belowFrom,
                                 QStringLiteral("mittlere Kurve wieder unter %1 (g/kg)").arg(shown)));
    }
    // Stability keeps rows of the same minute in the order they were added, so a merged occasion
    // names the marks before the crossings.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CurveTableRow& a, const CurveTableRow& b) { return a.minutes < b.minutes; });
    // A moment on a half hour (or two at once) is one row naming them all.
    std::vector<CurveTableRow> merged;
    for (const CurveTableRow& row : rows) {
        // Sorting has made equal minutes neighbours, so comparing with the last merged row is
        // enough. Equality is exact: a crossing at 60.2 keeps its own row beside 60.
        if (!merged.empty() && merged.back().minutes == row.minutes) {
            QString& occasion = merged.back().occasion;
            if (!row.occasion.isEmpty())
                occasion += (occasion.isEmpty() ? QString() : QStringLiteral("; ")) + row.occasion;
            continue;
        }
        merged.push_back(row);
    }
    return merged;
}

QStringList CurveTableHeadings(const Cbac& bac) {
    const QString unit = bac.iBacMode == 0 ? QStringLiteral("‰ (g/l)") : QStringLiteral("‰ (g/kg)");
    return {QStringLiteral("Uhrzeit"), QStringLiteral("Zeitpunkt"), QStringLiteral("Obere Kurve ") + unit,
            QStringLiteral("Mittlere Kurve ") + unit, QStringLiteral("Untere Kurve ") + unit};
}

QStringList CurveTableRowTexts(const CurveTableRow& row, int startClock) {
    const QString clock =
        QString::fromStdString(DayClockText(DayClockAfter(startClock, row.minutes, MinuteRounding::Earlier)));
    return {clock, row.occasion, Value(row.values[0]), Value(row.values[1]), Value(row.values[2])};
}

// Cells are joined without quoting, so a mark's occasion must contain no tab or line break, or the
// columns shift.
QString CurveTableText(const Cbac& bac, const std::vector<CurveTableRow>& rows, int startClock) {
    QString text = CurveTableHeadings(bac).join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const CurveTableRow& row : rows)
        text += CurveTableRowTexts(row, startClock).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString CurveTableBasisText(const Cbac& bac) {
    return bac.iBacMode == 0
               ? QStringLiteral("Die Kurvenwerte sind Massenkonzentrationen je Volumen Blut (g/l), in ‰ "
                                "geschrieben; die Grenzwerte des Rechts und die Rückrechnung gelten je "
                                "Masse Blut (g/kg).")
               : QStringLiteral("Die Kurvenwerte sind Massenkonzentrationen je Masse Blut (g/kg), in ‰ "
                                "geschrieben, auf derselben Grundlage wie die Grenzwerte des Rechts.");
}
