#include "engine/clock_text.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int64_t kMinutesPerDay = 24 * 60;
// A million years of minutes: far beyond any real case, far below what int64_t holds.
constexpr double kMaxClockMinutes = 1e6 * 365.25 * kMinutesPerDay;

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

std::string ClockText(int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
    return text;
}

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
    const double whole = rounding == MinuteRounding::Earlier ? std::floor(minutes) : std::ceil(minutes);
    // The start is a minute of the day; anything else is taken modulo one day.
    const int64_t start = ((startMinuteOfDay % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    const int64_t total = start + static_cast<int64_t>(whole);
    const int64_t minuteOfDay = total % kMinutesPerDay;
    return DayClock{static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60),
                    total / kMinutesPerDay};
}

std::string DayCountText(int64_t day) {
    char text[48];
    std::snprintf(text, sizeof text, "+%lld %s", static_cast<long long>(day), day == 1 ? "Tag" : "Tage");
    return text;
}

std::string DayCarryText(int64_t day) {
    return day == 0 ? std::string() : " (" + DayCountText(day) + ")";
}

std::string DayClockText(const DayClock& clock) {
    return ClockText(clock.Hour, clock.Minute) + DayCarryText(clock.Day);
}
