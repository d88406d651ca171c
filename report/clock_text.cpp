#include "report/clock_text.h"

#include <cstdio>

#include "platform/convert.h"

std::string DayCountText(int64_t day) {
    char text[48];
    std::snprintf(text, sizeof text, "+%lld %s", static_cast<long long>(day), day == 1 ? "Tag" : "Tage");
    return text;
}

std::string DayCarryText(int64_t day) {
    return day == 0 ? std::string() : " (" + DayCountText(day) + ")";
}

std::string DayClockText(const DayClock& clock) {
    return ClockText(clock.hour, clock.minute) + DayCarryText(clock.day);
}

std::string DayClockUhrText(const DayClock& clock) {
    return ClockText(clock.hour, clock.minute) + " Uhr" + DayCarryText(clock.day);
}

DayClock ClockTimeAfter(const QString& startTime, long long minutes) {
    // Characters 1-2 are the hour, 4-5 the minute; mid() gives less (or nothing) for a short text,
    // which the conversion then refuses.
    const long long startHour = StrToInt(startTime.mid(0, 2));
    const long long startMinute = StrToInt(startTime.mid(3, 2));
    // The time may lie after midnight, even days later: keep it on the 24-hour clock.
    long long minuteOfDay = (startHour * 60 + startMinute + minutes % kMinutesPerDay) % kMinutesPerDay;
    if (minuteOfDay < 0)
        minuteOfDay += kMinutesPerDay;
    return DayClock{static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60), 0};
}

DayClock PeakClockTime(const QString& startTime, uint16_t minutesToPeak) {
    return ClockTimeAfter(startTime, minutesToPeak);
}

QString ClockTimeText(const DayClock& time) {
    return QString::fromStdString(ClockText(time.hour, time.minute));
}
