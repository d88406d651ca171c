#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Clock times on a 24-hour clock as numbers, for the report, the limit times, the chart readout
// and the command line alike; their texts are in report/clock_text.h.

inline constexpr int kMinutesPerDay = 24 * 60;

// Minutes from the minute of the day `from` to `to` going forward on the clock, 0..1439: a clock
// time earlier than `from` is the next day's.
inline constexpr int MinutesForward(int from, int to) {
    return ((to - from) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

// Minute of the day (0..1439) of a start-time text "hh:mm" as the start-time field reports it:
// each part may begin with blanks ("  9:30" reads as " 9:30"); hour 0..23, minute 0..59. Empty
// when the text is no such clock time.
std::optional<int> StartMinuteOfDay(std::string_view text);

// Which way a time between two whole minutes is rounded. A limit is reported on the safe side:
// "above from" to the earlier minute, "below from" to the later one.
enum class MinuteRounding { Earlier, Later };

// A clock time, with the days carried past midnight (0 = the day drinking began).
struct DayClock {
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int64_t day = 0;
};

// `startMinuteOfDay` plus `minutes` rounded to a whole minute as `rounding` says; minutes within
// 1e-6 of a whole minute count as that minute. Negative minutes count as 0; beyond a million years
// the minutes are cut there (only absurd parameter files get there, and the clock must still not
// overflow).
DayClock DayClockAfter(int startMinuteOfDay, double minutes, MinuteRounding rounding);
