// Clock texts: the start time read from its field, minutes after it rounded to the safe side, and
// the days carried past midnight.

#include "engine/limit_times.h"
#include "report/clock_text.h"
#include "request/clock_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// One table row: minutes after a start time, the rounding direction and the text expected for
// them. The name becomes part of the test's name, so it must be unique and consist of letters,
// digits or underscores.
struct ClockCase {
    const char* name;
    const char* start;
    double minutes;
    MinuteRounding rounding;
    const char* text;
};

// Holds no state; a row reaches the test through GetParam. These cases run as Cases/DayClocks,
// while the plain TEST cases below share the suite name but not this class.
class DayClocks : public testing::TestWithParam<ClockCase> {};

TEST_P(DayClocks, RoundedAndCarriedPastMidnight) {
    const ClockCase& c = GetParam();
    const std::optional<int> start = StartMinuteOfDay(c.start);
    // Dereferencing an empty optional is undefined, so a refused start has to end the case here.
    ASSERT_TRUE(start.has_value()) << c.start;
    // For example, "19:00" is minute 1140 and 467.735 rounded later is 468; the sum 1608 is one
    // day and 168 minutes, so the text is "2:48 (+1 Tag)".
    EXPECT_EQ(DayClockText(DayClockAfter(*start, c.minutes, c.rounding)), c.text);
}

constexpr auto kEarlier = MinuteRounding::Earlier;
constexpr auto kLater = MinuteRounding::Later;

INSTANTIATE_TEST_SUITE_P(
    Cases, DayClocks,
    testing::Values(
        // The upper curve of the default man: above 0.5 from 94.1155, below from 195.0078, sober
        // from 467.735 minutes after 19:00.
        ClockCase{"aboveHalfRoundsDown", "19:00", 94.1155, kEarlier, "20:34"},
        ClockCase{"belowHalfRoundsUp", "19:00", 195.0078, kLater, "22:16"},
        ClockCase{"soberNextDay", "19:00", 467.735, kLater, "2:48 (+1 Tag)"},
        ClockCase{"oneMinuteBeforeMidnightEarlier", "23:59", 1.2, kEarlier, "0:00 (+1 Tag)"},
        ClockCase{"oneMinuteBeforeMidnightLater", "23:59", 1.2, kLater, "0:01 (+1 Tag)"},
        ClockCase{"twoDaysLater", "19:00", 2000, kLater, "4:20 (+2 Tage)"},
        ClockCase{"twoDaysLaterShortlyAfterTwo", "19:00", 1869.5, kLater, "2:10 (+2 Tage)"},
        ClockCase{"quarterToOne", "19:00", 345, kEarlier, "0:45 (+1 Tag)"},
        // A time exactly on a minute stays on it both ways.
        ClockCase{"exactMinuteEarlier", "19:00", 120, kEarlier, "21:00"},
        ClockCase{"exactMinuteLater", "19:00", 120, kLater, "21:00"},
        ClockCase{"midnightExactly", "23:00", 60, kLater, "0:00 (+1 Tag)"},
        // Floating-point noise around a whole minute is that minute; a real part of a minute is not.
        ClockCase{"noiseAboveAMinuteLater", "0:00", 930.0000000000001, kLater, "15:30"},
        ClockCase{"noiseBelowAMinuteEarlier", "0:00", 929.9999999999999, kEarlier, "15:30"},
        ClockCase{"overTheToleranceLater", "0:00", 930.00001, kLater, "15:31"},
        ClockCase{"underTheToleranceEarlier", "0:00", 929.99999, kEarlier, "15:29"},
        ClockCase{"leadingBlankStart", " 9:30", 30.5, kLater, "10:01"},
        ClockCase{"negativeIsTheStart", "19:00", -3, kLater, "19:00"},
        ClockCase{"notANumberIsTheStart", "19:00", std::numeric_limits<double>::quiet_NaN(), kLater,
                  "19:00"}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// 1,1 per mille at 1:00 falling at 0,1 per mille per hour is below 0,5 per mille at 7:00 exactly;
// the sum comes out a hair above 420 minutes (420.00000000000006).
TEST(DayClocks, CrossingOnAWholeMinuteShowsThatMinute) {
    // The peak of 1.1 lies at minute 60, and the fall of 0.6 at 0.1 per hour takes 360 minutes,
    // hence 420.
    const CurveLimitTimes times = CurveLimitTimesFor(1.1, 60, 1.0, 0.5);
    ASSERT_TRUE(times.belowFrom.has_value());
    // With exactly 420, rounding up would give 7:00 even without a tolerance, and the test would
    // prove nothing.
    ASSERT_GT(*times.belowFrom, 420.0) << "the case needs the noise";
    EXPECT_EQ(DayClockText(DayClockAfter(0, *times.belowFrom, MinuteRounding::Later)), "7:00");
}

// Offsets too large for an integer minute count must still give a valid hour and minute, on a day
// at least 365,000,000 after the start.
TEST(DayClocks, AbsurdlyLateTimesDoNotOverflow) {
    const DayClock clock = DayClockAfter(1140, 1e300, MinuteRounding::Later);
    EXPECT_GT(clock.day, 365LL * 1000000 - 1);
    EXPECT_GE(clock.hour, 0);
    EXPECT_LT(clock.hour, 24);
    EXPECT_GE(clock.minute, 0);
    EXPECT_LT(clock.minute, 60);
    const DayClock infinite =
        DayClockAfter(0, std::numeric_limits<double>::infinity(), MinuteRounding::Earlier);
    // Infinity ends on the same day as 1e300, although start minute and rounding differ.
    EXPECT_EQ(infinite.day, clock.day);
}

// The carry text brings its own leading space, so it can follow the clock text directly; it is
// empty on the first day, and only one day takes the singular.
TEST(ClockTexts, HourWithoutLeadingZeroMinutesWithTwoDigits) {
    EXPECT_EQ(ClockText(20, 5), "20:05");
    EXPECT_EQ(ClockText(0, 0), "0:00");
    EXPECT_EQ(ClockText(2, 48), "2:48");
    EXPECT_EQ(DayCarryText(0), "");
    EXPECT_EQ(DayCarryText(1), " (+1 Tag)");
    EXPECT_EQ(DayCarryText(12), " (+12 Tage)");
}

struct StartCase {
    const char* text;
    int minuteOfDay; // -1: no clock time
};

class StartTimes : public testing::TestWithParam<StartCase> {};

TEST_P(StartTimes, ReadFromTheField) {
    const std::optional<int> minute = StartMinuteOfDay(GetParam().text);
    // The streamed value in the next line is evaluated only if the expectation fails, which is
    // when the optional holds one.
    if (GetParam().minuteOfDay < 0) {
        EXPECT_FALSE(minute.has_value()) << *minute;
    } else {
        ASSERT_TRUE(minute.has_value());
        EXPECT_EQ(*minute, GetParam().minuteOfDay);
    }
}

// A blank may stand in for the leading digit of the hour, as in " 9:30", but not for its second
// digit, as in "1 :00". The last valid minute is 23 * 60 + 59 = 1439.
INSTANTIATE_TEST_SUITE_P(Cases, StartTimes,
                         testing::Values(StartCase{"19:00", 1140}, StartCase{" 9:30", 570},
                                         StartCase{"00:00", 0}, StartCase{"23:59", 1439},
                                         StartCase{"9:05", 545}, StartCase{"  :  ", -1},
                                         StartCase{"24:00", -1}, StartCase{"12:60", -1},
                                         StartCase{"1 :00", -1}, StartCase{"-1:00", -1},
                                         StartCase{"ab:cd", -1}, StartCase{"1900", -1}, StartCase{"", -1},
                                         StartCase{"19:000", -1}));

} // namespace
