#pragma once

#include <optional>
#include <string_view>

// The one shape a typed clock time is read in: one or two digits for the hour, a colon, two digits
// for the minute ("9:30", "09:30", "23:59"), nothing around. Each field decides itself which blanks
// it allows around that and how it words a refusal.

struct ClockReading {
    int hour = 0;       // as typed, 0..99
    int minute = 0;     // as typed, 0..99
    int hourDigits = 1; // 1 or 2, so that "09:30" can be kept as typed
    bool InDay() const { return hour <= 23 && minute <= 59; }
    int MinuteOfDay() const { return hour * 60 + minute; }
};

// The clock time of `text` if it has exactly that shape, also when it names no time of day
// ("25:00", "9:60": see InDay); empty for anything else.
std::optional<ClockReading> ReadClockText(std::string_view text);

// Minute of the day (0..1439) of a start-time text "hh:mm" as the start-time field reports it,
// leading blanks allowed ("  9:30"); empty when the text is no such clock time.
std::optional<int> StartMinuteOfDay(std::string_view text);
