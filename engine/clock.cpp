#include "engine/clock.h"

#include <cmath>
#include <cstdio>

namespace {

// A million years of minutes: far beyond any real case, far below what int64_t holds.
constexpr double kMaxClockMinutes = 1e6 * 365.25 * kMinutesPerDay;
// Crossing times come out of floating-point sums; one that is a whole minute up to this noise
// (930.0000000000001) is that minute, not the next.
constexpr double kMinuteTolerance = 1e-6;

} // namespace

std::string ClockText(int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
    return text;
}

std::string MinuteOfDayText(int minuteOfDay) {
    return ClockText(minuteOfDay / 60, minuteOfDay % 60);
}

DayClock DayClockAfter(int startMinuteOfDay, double minutes, MinuteRounding rounding) {
    if (!(minutes > 0.0)) {
        minutes = 0.0; // also NaN
    } else if (minutes > kMaxClockMinutes) {
        minutes = kMaxClockMinutes;
    }
    if (const double nearest = std::round(minutes); std::fabs(minutes - nearest) <= kMinuteTolerance) {
        minutes = nearest;
    }
    const double whole = rounding == MinuteRounding::Earlier ? std::floor(minutes) : std::ceil(minutes);
    // The start is a minute of the day; anything else is taken modulo one day.
    const int64_t start = ((startMinuteOfDay % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return DayClockOfMinute(start + static_cast<int64_t>(whole));
}

DayClock DayClockOfMinute(int64_t minutesSinceMidnight) {
    const int64_t minuteOfDay = minutesSinceMidnight % kMinutesPerDay;
    return DayClock{static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60),
                    minutesSinceMidnight / kMinutesPerDay};
}
