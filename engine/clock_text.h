#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Clock times on a 24-hour clock, without Qt, for the report, the limit times, the chart readout
// and the command line alike.

// "20:05", "0:00", "2:48": hour without a leading zero, minutes always with two digits.
std::string ClockText(int hour, int minute);

// Minute of the day (0..1439) of a start-time text "hh:mm" as the start-time field reports it:
// each part may begin with blanks ("  9:30" reads as " 9:30"); hour 0..23, minute 0..59. Empty
// when the text is no such clock time.
std::optional<int> StartMinuteOfDay(std::string_view text);

// Which way a time between two whole minutes is rounded. A limit is reported on the safe side:
// "above from" to the earlier minute, "below from" to the later one.
enum class MinuteRounding { Earlier, Later };

// A clock time some minutes after the start, with the days carried past midnight (0 = the day
// drinking began).
struct DayClock {
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
    int64_t Day = 0;
};

// `startMinuteOfDay` plus `minutes` rounded to a whole minute as `rounding` says. Negative minutes
// count as 0; beyond a million years the minutes are cut there (only absurd parameter files get
// there, and the clock must still not overflow).
DayClock DayClockAfter(int startMinuteOfDay, double minutes, MinuteRounding rounding);

// "+1 Tag", "+2 Tage": the days after the day drinking began.
std::string DayCountText(int64_t day);

// "" on the first day, " (+1 Tag)", " (+2 Tage)" after it.
std::string DayCarryText(int64_t day);

// "22:16", "0:45 (+1 Tag)".
std::string DayClockText(const DayClock& clock);
