// Every clock field reads "H:MM" with the one reader; each keeps its own rule for blanks around it.

#include "request/clock_reading.h"
#include "request/drink_log_request.h"
#include "request/start_time.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNone = -1;    // not of the shape H:MM
constexpr int kOutside = -2; // of the shape, but no time of day

struct ClockCase {
    const char* text;
    int reader;             // ReadClockText: minute of the day, kNone or kOutside
    int logClock;           // LogClockMinute (blanks, tabs and line ends around allowed)
    int startTime;          // StartMinuteOfDay (leading blanks allowed)
    const char* startField; // StartTimeFieldText (one leading blank allowed); nullptr: refused
};

TEST(ClockReading, OneShapeEachFieldItsBlanks) {
    const ClockCase cases[] = {
        {"19:00", 1140, 1140, 1140, "19:00"},
        {"9:30", 570, 570, 570, " 9:30"},
        {"09:30", 570, 570, 570, "09:30"},
        {" 9:30", kNone, 570, 570, " 9:30"},
        {"  9:30", kNone, 570, 570, nullptr},
        {"\t9:30\r\n", kNone, 570, kNone, nullptr},
        {"9:30 ", kNone, 570, kNone, nullptr},
        {"0:00", 0, 0, 0, " 0:00"},
        {"23:59", 1439, 1439, 1439, "23:59"},
        {"24:00", kOutside, kOutside, kNone, nullptr},
        {"9:60", kOutside, kOutside, kNone, nullptr},
        {"99:99", kOutside, kOutside, kNone, nullptr},
        {"9:5", kNone, kNone, kNone, nullptr},
        {"123:00", kNone, kNone, kNone, nullptr},
        {"19:000", kNone, kNone, kNone, nullptr},
        {"1 :00", kNone, kNone, kNone, nullptr},
        {"-1:00", kNone, kNone, kNone, nullptr},
        {"ab:cd", kNone, kNone, kNone, nullptr},
        {"1900", kNone, kNone, kNone, nullptr},
        {"  :  ", kNone, kNone, kNone, nullptr},
        {"", kNone, kNone, kNone, nullptr},
    };
    for (const ClockCase& c : cases) {
        const std::optional<ClockReading> reading = ReadClockText(c.text);
        const int read = !reading ? kNone : reading->InDay() ? reading->MinuteOfDay() : kOutside;
        EXPECT_EQ(read, c.reader) << c.text;

        bool exists = true;
        const std::optional<int> log = LogClockMinute(QString::fromUtf8(c.text), exists);
        EXPECT_EQ(!log ? kNone : exists ? *log : kOutside, c.logClock) << c.text;

        EXPECT_EQ(StartMinuteOfDay(c.text).value_or(kNone), c.startTime) << c.text;

        StartTimeFault fault = StartTimeFault::None;
        const std::optional<QString> field = StartTimeFieldText(QString::fromUtf8(c.text), &fault);
        if (c.startField == nullptr) {
            EXPECT_FALSE(field.has_value()) << c.text;
            EXPECT_NE(fault, StartTimeFault::None) << c.text;
        } else {
            EXPECT_EQ(field.value_or(QStringLiteral("-")), QString::fromUtf8(c.startField)) << c.text;
            EXPECT_EQ(fault, StartTimeFault::None) << c.text;
        }
    }
    StartTimeFault fault = StartTimeFault::None;
    EXPECT_FALSE(StartTimeFieldText(QStringLiteral("25:00"), &fault));
    EXPECT_EQ(fault, StartTimeFault::OutOfDay);
    EXPECT_FALSE(StartTimeFieldText(QStringLiteral("Mittag"), &fault));
    EXPECT_EQ(fault, StartTimeFault::NotAClockText);
}

} // namespace
