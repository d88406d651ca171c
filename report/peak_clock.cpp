#include "report/peak_clock.h"

#include "engine/clock_text.h"
#include "platform/convert.h"

namespace {
constexpr long long kMinutesPerDay = 24 * 60;
}

ClockTime ClockTimeAfter(const QString& startTime, long long minutes) {
    // Characters 1-2 are the hour, 4-5 the minute; mid() gives less (or nothing) for a short text,
    // which the conversion then refuses.
    const long long startHour = StrToInt(startTime.mid(0, 2));
    const long long startMinute = StrToInt(startTime.mid(3, 2));
    // The time may lie after midnight, even days later: keep it on the 24-hour clock.
    long long minuteOfDay = (startHour * 60 + startMinute + minutes % kMinutesPerDay) % kMinutesPerDay;
    if (minuteOfDay < 0)
        minuteOfDay += kMinutesPerDay;
    return ClockTime{static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60)};
}

ClockTime PeakClockTime(const QString& startTime, uint16_t minutesToPeak) {
    return ClockTimeAfter(startTime, minutesToPeak);
}

QString ClockTimeText(ClockTime time) {
    return QString::fromStdString(ClockText(time.Hour, time.Minute));
}
