#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "engine/clock.h"

// Clock times as the program writes them, for the report, the limit times, the chart readout and
// the command line alike; "20:05" itself is ClockText of engine/clock.h.

// "+1 Tag", "+2 Tage": the days after the day drinking began.
std::string DayCountText(int64_t day);

// "" on the first day, " (+1 Tag)", " (+2 Tage)" after it.
std::string DayCarryText(int64_t day);

// "22:16", "0:45 (+1 Tag)".
std::string DayClockText(const DayClock& clock);

// "22:16 Uhr", "1:45 Uhr (+1 Tag)": the day after the word, as a sentence reads it.
std::string DayClockUhrText(const DayClock& clock);

// The clock time some whole minutes after the start of drinking ("hh:mm" as the start-time field
// reports it; a leading blank is accepted), on the 24-hour clock; the days are not counted (Day
// stays 0). A part that is not a number throws the platform's EConvertError with its German text.
DayClock ClockTimeAfter(const QString& startTime, long long minutes);
// The same for the concentration peak, `minutesToPeak` after the start.
DayClock PeakClockTime(const QString& startTime, uint16_t minutesToPeak);

// "20:05": the hour and minute of `time` (its day is not written).
QString ClockTimeText(const DayClock& time);
