// The curves as a table: bytes of the format, and the clock time of points between whole minutes,
// after midnight and days later.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "engine/bac.h"
#include "platform/convert.h"
#include "report/curves_csv.h"

namespace {

TEST(CurvesCsv, LinesForHandSetPoints) {
    Cbac bac(5);
    const double minutes[] = {0.0, 12.94, 59.96, 1439.96, 2 * 1440.0 + 61.04};
    const double upper[] = {0.0, 0.12346, 1.99996, -1e-9, 12.5};
    for (int i = 0; i < 5; ++i) {
        bac.rCurveTime[i] = minutes[i];
        bac.rCurveMax[i] = upper[i];
        bac.rCurveMean[i] = 0.5;
        bac.rCurveMin[i] = 0.00004;
    }
    // The program's own decimal separator does not matter: the table always has the comma.
    SetDecimalSeparator(QLatin1Char('.'));
    const QList<QByteArray> lines = CurvesCsv(bac, QStringLiteral("23:30")).split('\n');
    ResetDecimalSeparator();
    ASSERT_EQ(lines.size(), 7);
    const char* const expected[] = {
        "0,0;23:30;0,0000;0,5000;0,0000\r",
        // The minute the point lies in, as the clock shows it then.
        "12,9;23:42;0,1235;0,5000;0,0000\r",
        // 59.96 is written as 60,0: the clock time follows the minutes as written.
        "60,0;0:30;2,0000;0,5000;0,0000\r",
        // A value that rounds to zero carries no minus sign.
        "1440,0;23:30;0,0000;0,5000;0,0000\r",
        "2941,0;0:31;12,5000;0,5000;0,0000\r",
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i + 1], expected[i]) << i;
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST(CurvesCsv, StartTimeThatIsNoClockTimeIsRefused) {
    Cbac bac(4);
    try {
        CurvesCsv(bac, QStringLiteral("  :  "));
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'  ' ist kein gültiger Integerwert");
    }
}

} // namespace
