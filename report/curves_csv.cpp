#include "report/curves_csv.h"

#include "engine/bac.h"
#include "platform/convert.h"
#include "report/clock_text.h"

namespace {

// The whole minutes of a minutes text as written ("1234,5"), modulo one day. Taken from the text
// itself, so that the clock time always matches the minutes beside it, however long the number.
long long WholeMinutesOfDay(const QByteArray& minutesText) {
    long long minutes = 0;
    for (const char c : minutesText) {
        if (c < '0' || c > '9')
            break;
        minutes = (minutes * 10 + (c - '0')) % kMinutesPerDay;
    }
    return minutes;
}

} // namespace

QByteArray CurvesCsv(const Cbac& bac, const QString& startTime) {
    // Refuses a start time that is no clock time before anything is built.
    ClockTimeAfter(startTime, 0);

    QByteArray csv("\xEF\xBB\xBF");
    csv += "Minuten;Uhrzeit;Obere Kurve (\xE2\x80\xB0);Mittlere Kurve (\xE2\x80\xB0);Untere Kurve "
           "(\xE2\x80\xB0)\r\n";
    for (int i = 0; i < bac.iNumPoints; ++i) {
        const QByteArray minutes = DecimalText(bac.rCurveTime[i], 1).toLatin1();
        csv += minutes;
        csv += ';';
        csv += ClockTimeText(ClockTimeAfter(startTime, WholeMinutesOfDay(minutes))).toUtf8();
        csv += ';';
        csv += DecimalText(bac.rCurveMax[i], 4).toLatin1();
        csv += ';';
        csv += DecimalText(bac.rCurveMean[i], 4).toLatin1();
        csv += ';';
        csv += DecimalText(bac.rCurveMin[i], 4).toLatin1();
        csv += "\r\n";
    }
    return csv;
}
