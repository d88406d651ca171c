#pragma once

// The clock time at which drinking began, as the "Start um" field reports it.

#include <optional>

#include <QString>

// How a clock text fails to be a start time: not of the shape H:MM at all (a word, a stray
// character, a line break), or of that shape but no time of day (25:00, 9:60).
enum class StartTimeFault { None, NotAClockText, OutOfDay };

// "9:30", "09:30", " 9:30" or " 09:30" on the 24-hour clock as the field reports it: an hour of
// one digit behind a blank (" 9:30"), two digits as given ("09:30", "19:00").
std::optional<QString> StartTimeFieldText(const QString& text, StartTimeFault* fault = nullptr);

// The clock times of one day as a refusal names them: "0:00 bis 23:59".
QString ClockRangeText();
