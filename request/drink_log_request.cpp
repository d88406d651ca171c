/*
 * Turns drink texts into engine drinks and moves log results and parameters between engine
 * objects. ReadDrinkLog reads row by row through ReadDrinkRow, which settles the end against its
 * own begin; ReadDrinkLog then places each begin on a day after the previous one and counts all
 * minutes from the first. The first row that cannot be used ends the reading and empties the
 * drinks. PutDrinkLogIntoEngine and CopyParameters write only into the Cbac they are given.
 */
#include "request/drink_log_request.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QRegularExpression>

#include "engine/bac.h"
#include "engine/clock.h"

#include "platform/quoted.h"
#include "request/clock_reading.h"
#include "request/refusal_sentence.h"
#include "request/start_time.h"

namespace {

void Fail(DrinkLogRequest& request, DrinkLogReading reading, int row, const QString& reason) {
    request.reading = reading;
    request.message = QStringLiteral("Getränk %1: %2.").arg(row + 1).arg(reason);
    // Drinks read before the bad row are dropped as well, so a failed request never carries part
    // of an evening.
    request.drinks.clear();
    request.beginDays.clear();
    request.endDays.clear();
}

// A clock time of a row, or the reason it cannot be used in `reading`.
std::optional<int> RowClock(const QString& text, DrinkRowReading& reading) {
    bool exists = true;
    const std::optional<int> minute = LogClockMinute(text, exists);
    // Both failures return nothing and differ only in reading. A time such as 25:00 does come back
    // from LogClockMinute as a number (1500), so exists has to be checked before the value is
    // used.
    if (!minute) {
        reading.reading = DrinkLogReading::Unreadable;
        reading.reason = RefusalFindingText(text, RefusalFinding::NoClockTime);
    } else if (!exists) {
        reading.reading = DrinkLogReading::Refused;
        reading.reason = RefusalFindingText(text, RefusalFinding::NoClockTime);
        return std::nullopt;
    }
    return minute;
}

std::optional<double> RowNumber(const QString& text, DrinkRowReading& reading) {
    const std::optional<double> value = LogNumber(text);
    if (!value) {
        reading.reading = DrinkLogReading::Unreadable;
        reading.reason = RefusalFindingText(text, RefusalFinding::NoNumber);
    }
    return value;
}

// Minutes since midnight of the first drink's day: the first of `clock` + whole days that is not
// before `notBefore`.
int OnOrAfter(int clock, int notBefore) {
    // Takes clock on the day of notBefore and moves it one day on if that is too early: clock 60
    // (1:00) with notBefore 1380 (23:00) gives 60, then 1500. Equal times stay on the same day.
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
    // The pattern has already fixed the shape, so the conversion needs no check of its own.
    return digits.toDouble();
}

std::optional<int> LogClockMinute(const QString& text, bool& exists) {
    const std::string ascii = text.toStdString();
    // Blanks, tabs and line ends around the time are left out.
    std::string_view trimmed = ascii;
    // A text of blanks only gives npos here, which the min below cuts to the text's length; in the
    // suffix step npos + 1 wraps to 0, so nothing more is removed from the empty text.
    const std::size_t first = trimmed.find_first_not_of(" \t\n\v\f\r");
    trimmed.remove_prefix(std::min(first, trimmed.size()));
    trimmed.remove_suffix(trimmed.size() - (trimmed.find_last_not_of(" \t\n\v\f\r") + 1));
    const std::optional<ClockReading> reading = ReadClockText(trimmed);
    if (!reading)
        return std::nullopt;
    // Written only once the shape fits, so a caller has to set exists to true beforehand, as
    // RowClock does.
    exists = reading->InDay();
    return reading->MinuteOfDay();
}

DrinkRowReading ReadDrinkRow(const DrinkLogRow& row) {
    DrinkRowReading reading;
    const std::optional<int> begin = RowClock(row.begin, reading);
    if (!begin)
        return reading;
    // A row without an end is a drink taken at one moment: end equals begin.
    std::optional<int> end = begin;
    if (!row.end.trimmed().isEmpty() && !(end = RowClock(row.end, reading)))
        return reading;
    const std::optional<double> litres = RowNumber(row.litres, reading);
    // percent is read only after litres succeeded, so the reason names the first bad number and
    // the one check below covers both.
    const std::optional<double> percent = litres ? RowNumber(row.percent, reading) : std::nullopt;
    if (!percent)
        return reading;
    reading.begin = *begin;
    // 23:30 to 0:15 gives begin 1410 and end 1455, a duration of 45 minutes across midnight.
    reading.end = OnOrAfter(*end, *begin);
    reading.litres = *litres;
    reading.percent = *percent;
    return reading;
}

DrinkLogRequest ReadDrinkLog(std::span<const DrinkLogRow> rows) {
    DrinkLogRequest request;
    int previousBegin = 0; // minutes since midnight of the first drink's day
    for (size_t i = 0; i < rows.size(); ++i) {
        const DrinkRowReading row = ReadDrinkRow(rows[i]);
        if (row.reading != DrinkLogReading::Read) {
            Fail(request, row.reading, static_cast<int>(i), row.reason);
            return request;
        }
        // Compared with the previous begin, not its end, so drinks may overlap. After a begin at
        // 22:00 (1320), a row at 0:30 becomes 1470, which is minute 150 of the evening and begin
        // day 1.
        const int begin = i == 0 ? row.begin : OnOrAfter(row.begin, previousBegin);
        // The row's own end counts from its own day; only its duration is carried over to the day
        // found here.
        const int end = begin + (row.end - row.begin);
        if (i == 0)
            request.startMinuteOfDay = begin;
        previousBegin = begin;
        const double first = request.startMinuteOfDay;
        request.drinks.push_back(LogDrink{begin - first, end - first, row.litres, row.percent});
        request.beginDays.push_back(begin / kMinutesPerDay);
        request.endDays.push_back(end / kMinutesPerDay);
    }
    return request;
}

std::optional<DrinkLogRow> DrinkRowFromArgument(const QString& text, QString& error, const QString& what) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const int dash = parts.isEmpty() ? -1 : static_cast<int>(parts.first().indexOf(QLatin1Char('-')));
    // Refuses "-20:30" and "19:00-", where a dash stands without a time on one side. The size test
    // comes first because parts.first() needs a non-empty list.
    if (parts.size() != 3 || dash == 0 || dash + 1 == parts.first().size()) {
        error = QStringLiteral("%1 %2: erwartet wird BEGINN[-ENDE] LITER PROZENT, z. B. %3.")
                    .arg(what, Quoted(text),
                         Quoted(what == QStringLiteral("Getränk") ? QStringLiteral("19:00-20:30 0,5 5")
                                                                  : QStringLiteral("22:10-22:20 0,5 5")));
        return std::nullopt;
    }
    DrinkLogRow row;
    // Without a dash the end stays empty, which ReadDrinkRow takes as the begin.
    row.begin = dash < 0 ? parts[0] : parts[0].left(dash);
    row.end = dash < 0 ? QString() : parts[0].mid(dash + 1);
    row.litres = parts[1];
    row.percent = parts[2];
    return row;
}

QString StartFieldText(int minuteOfDay) {
    // Minute 570 gives " 9:30": the hour is padded with a blank, the minute with a zero. Whole
    // days fall away, so 1500 gives " 1:00".
    return QStringLiteral("%1:%2")
        .arg(minuteOfDay / 60 % 24, 2, 10, QLatin1Char(' '))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

void PutDrinkLogIntoEngine(const DrinkLogResult& log, Cbac& bac) {
    // The curve arrays are filled at iNumPoints points; curves 0, 1 and 2 of the log are the
    // upper, middle and lower one.
    SampleDrinkLog(log, bac.iNumPoints, bac.rCurveTime, bac.rCurveMax, bac.rCurveMean, bac.rCurveMin);
    bac.rBacMax = log.curves[0].peak;
    bac.rBacMean = log.curves[1].peak;
    bac.rBacMin = log.curves[2].peak;
    // A log lasts at most 48 hours, so its peak minute fits the 16 bits.
    bac.w16Delay = static_cast<uint16_t>(std::lround(log.curves[1].peakMinute));
}

void CopyParameters(const Cbac& from, Cbac& to) {
    // Copies as many elements as the source has, so the target array must be at least as long.
    const auto copy = [](const auto& source, auto& target) {
        std::copy(std::begin(source), std::end(source), std::begin(target));
    };
    // Only the members listed here travel; the person, the drinks and the curves of `to` stay as
    // they are. A parameter added to Cbac needs its line here, or calculations on a copy run
    // without it.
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
