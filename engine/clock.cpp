#include "engine/clock.h"

#include <cmath>

namespace {

// A million years of minutes: far beyond any real case, far below what int64_t holds.
constexpr double kMaxClockMinutes = 1e6 * 365.25 * kMinutesPerDay;
// Crossing times come out of floating-point sums; one that is a whole minute up to this noise
// (930.0000000000001) is that minute, not the next.
constexpr double kMinuteTolerance = 1e-6;

// One part of a start time: blanks, then one or two digits, nothing else. -1 when it is not.
int ClockPart(std::string_view part) {
    while (!part.empty() && part.front() == ' ') {
        part.remove_prefix(1);
    }
    if (part.empty() || part.size() > 2) {
        return -1;
    }
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<int> StartMinuteOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const int hour = ClockPart(text.substr(0, colon));
    const int minute = ClockPart(text.substr(colon + 1));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return hour * 60 + minute;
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
    const int64_t total = start + static_cast<int64_t>(whole);
    const int64_t minuteOfDay = total % kMinutesPerDay;
    return DayClock{static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60),
                    total / kMinutesPerDay};
}
