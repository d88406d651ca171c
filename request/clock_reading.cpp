/*
 * Reads clock times of one fixed shape; StartMinuteOfDay adds leading spaces and the limits of the
 * day.
 */
#include "request/clock_reading.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<ClockReading> ReadClockText(std::string_view text) {
    const std::size_t colon = text.find(':');
    // The length fixes two minute digits: "9:30" has its colon at 1 and 4 characters. A missing
    // colon fails here too.
    if ((colon != 1 && colon != 2) || text.size() != colon + 3)
        return std::nullopt;
    ClockReading reading;
    reading.hourDigits = static_cast<int>(colon);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == colon)
            continue;
        if (!IsDigit(text[i]))
            return std::nullopt;
        int& part = i < colon ? reading.hour : reading.minute;
        part = part * 10 + (text[i] - '0');
    }
    return reading;
}

std::optional<int> StartMinuteOfDay(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const std::optional<ClockReading> reading = ReadClockText(text);
    // "24:00" has the right shape but hour 24, so it gives nothing.
    if (!reading || !reading->InDay())
        return std::nullopt;
    return reading->MinuteOfDay();
}
