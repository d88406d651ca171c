#include "report/curves_csv.h"

#include "engine/bac.h"
#include "report/peak_clock.h"

namespace {

constexpr long long kMinutesPerDay = 24 * 60;

// Fixed-point text with the decimal comma, whatever the program's decimal separator. A value
// that rounds to zero carries no minus sign.
QByteArray Decimal(double value, int decimals) {
    QByteArray text = QByteArray::number(value + 0.0, 'f', decimals);
    if (text.startsWith('-') && text.count('0') == text.size() - 2)
        text.remove(0, 1);
    text.replace('.', ',');
    return text;
}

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
        const QByteArray minutes = Decimal(bac.rCurveTime[i], 1);
        csv += minutes;
        csv += ';';
        csv += ClockTimeText(ClockTimeAfter(startTime, WholeMinutesOfDay(minutes))).toUtf8();
        csv += ';';
        csv += Decimal(bac.rCurveMax[i], 4);
        csv += ';';
        csv += Decimal(bac.rCurveMean[i], 4);
        csv += ';';
        csv += Decimal(bac.rCurveMin[i], 4);
        csv += "\r\n";
    }
    return csv;
}
