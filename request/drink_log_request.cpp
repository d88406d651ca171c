#include "request/drink_log_request.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QRegularExpression>

#include "engine/bac.h"

#include "platform/quoted.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

void Fail(DrinkLogRequest& request, DrinkLogReading reading, int row, const QString& reason) {
    request.reading = reading;
    request.message = QStringLiteral("Getränk %1: %2").arg(row + 1).arg(reason);
    request.drinks.clear();
    request.beginDays.clear();
    request.endDays.clear();
}

// A clock time of a row, or a failure recorded in `request`.
std::optional<int> RowClock(const QString& text, int row, DrinkLogRequest& request) {
    bool exists = true;
    const std::optional<int> minute = LogClockMinute(text, exists);
    if (!minute) {
        Fail(request, DrinkLogReading::Unreadable, row,
             Quoted(text) + QStringLiteral(" ist keine Uhrzeit H:MM."));
    } else if (!exists) {
        Fail(request, DrinkLogReading::Refused, row,
             Quoted(text) + QStringLiteral(" ist keine Uhrzeit (0:00 bis 23:59)."));
        return std::nullopt;
    }
    return minute;
}

std::optional<double> RowNumber(const QString& text, int row, DrinkLogRequest& request) {
    const std::optional<double> value = LogNumber(text);
    if (!value)
        Fail(request, DrinkLogReading::Unreadable, row, Quoted(text) + QStringLiteral(" ist keine Zahl."));
    return value;
}

// Minutes since midnight of the first drink's day: the first of `clock` + whole days that is not
// before `notBefore`.
int OnOrAfter(int clock, int notBefore) {
    int minute = (notBefore / kMinutesPerDay) * kMinutesPerDay + clock;
    if (minute < notBefore)
        minute += kMinutesPerDay;
    return minute;
}

} // namespace

std::optional<double> LogNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*(-?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+))\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    return digits.toDouble();
}

std::optional<int> LogClockMinute(const QString& text, bool& exists) {
    static const QRegularExpression clock(QStringLiteral("^\\s*([0-9]{1,2}):([0-9]{2})\\s*$"));
    const QRegularExpressionMatch match = clock.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    exists = hour < 24 && minute < 60;
    return hour * 60 + minute;
}

DrinkLogRequest ReadDrinkLog(std::span<const DrinkLogRow> rows) {
    DrinkLogRequest request;
    int previousBegin = 0; // minutes since midnight of the first drink's day
    for (size_t i = 0; i < rows.size(); ++i) {
        const DrinkLogRow& row = rows[i];
        const int index = static_cast<int>(i);
        const std::optional<int> beginClock = RowClock(row.begin, index, request);
        if (!beginClock)
            return request;
        std::optional<int> endClock = beginClock;
        if (!row.end.trimmed().isEmpty() && !(endClock = RowClock(row.end, index, request)))
            return request;
        const std::optional<double> litres = RowNumber(row.litres, index, request);
        const std::optional<double> percent = litres ? RowNumber(row.percent, index, request) : std::nullopt;
        if (!percent)
            return request;
        const int begin = i == 0 ? *beginClock : OnOrAfter(*beginClock, previousBegin);
        const int end = OnOrAfter(*endClock, begin);
        if (i == 0)
            request.startMinuteOfDay = begin;
        previousBegin = begin;
        const double first = request.startMinuteOfDay;
        request.drinks.push_back(LogDrink{begin - first, end - first, *litres, *percent});
        request.beginDays.push_back(begin / kMinutesPerDay);
        request.endDays.push_back(end / kMinutesPerDay);
    }
    return request;
}

std::optional<DrinkLogRow> DrinkRowFromArgument(const QString& text, QString& error) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const int dash = parts.isEmpty() ? -1 : static_cast<int>(parts.first().indexOf(QLatin1Char('-')));
    if (parts.size() != 3 || dash == 0 || dash + 1 == parts.first().size()) {
        error = QStringLiteral(
                    "Getränk %1: erwartet wird BEGINN[-ENDE] LITER PROZENT, z. B. „19:00-20:30 0,5 5“.")
                    .arg(Quoted(text));
        return std::nullopt;
    }
    DrinkLogRow row;
    row.begin = dash < 0 ? parts[0] : parts[0].left(dash);
    row.end = dash < 0 ? QString() : parts[0].mid(dash + 1);
    row.litres = parts[1];
    row.percent = parts[2];
    return row;
}

QString StartFieldText(int minuteOfDay) {
    return QStringLiteral("%1:%2")
        .arg(minuteOfDay / 60 % 24, 2, 10, QLatin1Char(' '))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

void PutDrinkLogIntoEngine(const DrinkLogResult& log, Cbac& bac) {
    SampleDrinkLog(log, bac.iNumPoints, bac.rCurveTime, bac.rCurveMax, bac.rCurveMean, bac.rCurveMin);
    bac.rBacMax = log.curves[0].peak;
    bac.rBacMean = log.curves[1].peak;
    bac.rBacMin = log.curves[2].peak;
    // A log lasts at most 48 hours, so its peak minute fits the 16 bits.
    bac.w16Delay = static_cast<uint16_t>(std::lround(log.curves[1].peakMinute));
}

void CopyParameters(const Cbac& from, Cbac& to) {
    const auto copy = [](const auto& source, auto& target) {
        std::copy(std::begin(source), std::end(source), std::begin(target));
    };
    to.iBacMode = from.iBacMode;
    copy(from.rWr, to.rWr);
    copy(from.w16Tabs, to.w16Tabs);
    copy(from.rSpecGrav, to.rSpecGrav);
    copy(from.rDel60, to.rDel60);
    copy(from.rWrDeltaTBW, to.rWrDeltaTBW);
    copy(from.rTBWCoeff, to.rTBWCoeff);
    to.rBloodWater = from.rBloodWater;
    copy(from.rResorpDef, to.rResorpDef);
}
