// The curves as a table: the values read off the points the chart draws, the half-hour grid up to
// the end of the curves, the case's moments and the crossings of the legal levels in time order.

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "engine/limit_times.h"
#include "platform/convert.h"
#include "report/curve_table.h"

namespace {

class CurveTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The case's texts carry the decimal comma, as the program writes them.
        SetDecimalSeparator(QLatin1Char(','));
        // The window's design man: 62 kg, 1,72 m, 35 years, a litre of 5 % beer over 60 minutes.
        bac.SetPerson(62.0, 0, 1, 60);
        bac.AddDrink(1.0, 5.0);
        bac.SetFactors(62.0, 1.72, 35, 0);
        ASSERT_EQ(bac.Calculate(), 1);
    }
    Cbac bac{256};
};

TEST_F(CurveTable, ValuesAreTheChartsPointsAndLieBetweenThem) {
    for (int curve = 0; curve < 3; ++curve) {
        const double* values = curve == 0 ? bac.rCurveMax : curve == 1 ? bac.rCurveMean : bac.rCurveMin;
        for (int i = 0; i + 1 < bac.iNumPoints; i += 17) {
            EXPECT_DOUBLE_EQ(CurveValueAt(bac, curve, bac.rCurveTime[i]), values[i]);
            const double middle = (bac.rCurveTime[i] + bac.rCurveTime[i + 1]) / 2;
            const double value = CurveValueAt(bac, curve, middle);
            EXPECT_GE(value, std::min(values[i], values[i + 1]) - 1e-12);
            EXPECT_LE(value, std::max(values[i], values[i + 1]) + 1e-12);
        }
        EXPECT_EQ(CurveValueAt(bac, curve, -5), 0.0);
        EXPECT_EQ(CurveValueAt(bac, curve, bac.rCurveTime[bac.iNumPoints - 1] + 60), 0.0);
    }
}

TEST_F(CurveTable, HalfHoursMarksAndCrossingsInTimeOrder) {
    const LimitTimeTable limits = LimitTimes(bac);
    const std::vector<CurveTableRow> rows = CurveTableRows(bac, {{75, QStringLiteral("Tatzeit")}}, limits);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().minutes, 0);
    int halfHours = 0;
    bool incident = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(rows[i - 1].minutes, rows[i].minutes);
        }
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(rows[i].values[static_cast<std::size_t>(c)],
                             CurveValueAt(bac, c, rows[i].minutes));
        if (rows[i].occasion.isEmpty()) {
            EXPECT_EQ(static_cast<int>(rows[i].minutes) % kCurveTableStepMinutes, 0);
            ++halfHours;
        }
        incident = incident || (rows[i].occasion == QStringLiteral("Tatzeit") && rows[i].minutes == 75);
    }
    EXPECT_TRUE(incident);
    // The grid runs until every curve is back at zero.
    EXPECT_EQ(rows.back().values, (std::array<double, 3>{0, 0, 0}));
    EXPECT_GT(halfHours, 4);
    // The middle curve's crossing of 0,3 ‰ in both directions.
    ASSERT_TRUE(limits[1].curves[1].aboveFrom && limits[1].curves[1].belowFrom);
    int crossings = 0;
    for (const CurveTableRow& row : rows)
        if (row.occasion.contains(QStringLiteral("0,3 ‰")))
            ++crossings;
    EXPECT_EQ(crossings, 2);
}

TEST_F(CurveTable, TextsCarryClockTimeUnitBasisAndTheNextDay) {
    // Without crossings: the half hours alone.
    const std::vector<CurveTableRow> rows = CurveTableRows(bac, {}, LimitTimeTable{});
    // Drinking began at 23:00: the rows after midnight say so.
    const QStringList first = CurveTableRowTexts(rows.front(), 23 * 60);
    EXPECT_EQ(first, (QStringList{QStringLiteral("23:00"), QString(), QStringLiteral("0,00"),
                                  QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(CurveTableRowTexts(rows[2], 23 * 60).front(), QStringLiteral("0:00 (+1 Tag)"));
    const QStringList headings = CurveTableHeadings(bac);
    EXPECT_EQ(headings.size(), 5);
    const QString unit = bac.iBacMode == 0 ? QStringLiteral("(g/l)") : QStringLiteral("(g/kg)");
    for (int c = 2; c < 5; ++c)
        EXPECT_TRUE(headings[c].endsWith(unit)) << headings[c].toStdString();
    const QStringList lines = CurveTableText(bac, rows, 19 * 60).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(rows.size()) + 1);
    EXPECT_EQ(lines.front(), headings.join(QLatin1Char('\t')));
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 5);
}

} // namespace
