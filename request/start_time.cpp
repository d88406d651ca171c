/*
 * Checks a typed clock time and brings it into the form of the start field, and words the range of
 * a day for refusals.
 */
#include "request/start_time.h"

#include <string>

#include "engine/clock.h"
#include "request/clock_reading.h"

std::optional<QString> StartTimeFieldText(const QString& text, StartTimeFault* fault) {
    // One blank may stand before the hour, as the field reports a one-digit hour.
    const std::string typed = text.toStdString();
    // A view into `typed`, which must outlive it.
    std::string_view clock = typed;
    if (!clock.empty() && clock.front() == ' ')
        clock.remove_prefix(1);
    const std::optional<ClockReading> reading = ReadClockText(clock);
    StartTimeFault found = StartTimeFault::None;
    if (!reading)
        found = StartTimeFault::NotAClockText;
    else if (!reading->InDay())
        found = StartTimeFault::OutOfDay;
    // Written on success too, as None, so a caller's old value never lingers.
    if (fault != nullptr)
        *fault = found;
    if (found != StartTimeFault::None)
        return std::nullopt;
    // The blank removed above is put back by digit count: "9:30" and " 9:30" both give " 9:30",
    // while " 09:30" gives "09:30".
    return QString::fromStdString(std::string(reading->hourDigits == 1 ? " " : "") + std::string(clock));
}

QString ClockRangeText() {
    return QString::fromStdString(MinuteOfDayText(0) + " bis " + MinuteOfDayText(kMinutesPerDay - 1));
}
