#pragma once

#include <cstdint>

#include <QString>

// Clock time of the concentration peak, on a 24-hour clock.
struct ClockTime {
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
};

// Start of drinking ("hh:mm" as the start-time field reports it; a leading blank is accepted) plus
// the minutes from the start to the peak. A part that is not a number throws the platform's
// EConvertError with its German text.
ClockTime PeakClockTime(const QString& startTime, uint16_t minutesToPeak);
// The same for any whole number of minutes after the start (the points of the curves).
ClockTime ClockTimeAfter(const QString& startTime, long long minutes);

// "20:05", "0:00", "1:00": hour without leading zero, minutes always with two digits.
QString ClockTimeText(ClockTime time);
