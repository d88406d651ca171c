#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Clock times on a 24-hour clock as numbers, for the report, the limit times, the chart readout
// and the command line alike; their texts are in report/clock_text.h.

inline constexpr int kMinutesPerDay = 24 * 60;

// "20:05", "0:00", "2:48": hour without a leading zero, minutes always with two digits. The days
// after the first ("(+1 Tag)") are German words and are written in report/clock_text.h.
std::string ClockText(int hour, int minute);
// The same for a minute of the day (0..1439): 1260 -> "21:00".
std::string MinuteOfDayText(int minuteOfDay);

// Minutes from the minute of the day `from` to `to` going forward on the clock, 0..1439: a clock
// time earlier than `from` is the next day's.
inline constexpr int MinutesForward(int from, int to) {
    return ((to - from) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

// Which way a time between two whole minutes is rounded. A limit is reported on the safe side:
// "above from" to the earlier minute, "below from" to the later one.
enum class MinuteRounding { Earlier, Later };

// A clock time, with the days carried past midnight (0 = the day drinking began).
struct DayClock {
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int64_t day = 0;
};

// The clock time of a whole minute counted from midnight of the day drinking began (0 or more).
DayClock DayClockOfMinute(int64_t minutesSinceMidnight);

// `startMinuteOfDay` plus `minutes` rounded to a whole minute as `rounding` says; minutes within
// 1e-6 of a whole minute count as that minute. Negative minutes count as 0; beyond a million years
// the minutes are cut there (only absurd parameter files get there, and the clock must still not
// overflow).
DayClock DayClockAfter(int startMinuteOfDay, double minutes, MinuteRounding rounding);
