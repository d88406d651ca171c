/*
 * Checks the conversions between numbers, dates and text, with German number forms and German
 * error messages. Formatting and parsing of floating-point numbers share one current decimal
 * separator, which the fixture sets to a comma before each test; DecimalText takes its separator,
 * and DateToStr its locale, as an argument instead. The larger tests walk tables of cases and name
 * the input on failure, so the broken row can be found.
 */
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace {

// The separator outlives a single test, so TearDown undoes both the comma and whatever a test
// switched to.
class ConvertTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDecimalSeparator(u','); }
    void TearDown() override { ResetDecimalSeparator(); }
};

TEST_F(ConvertTest, FloatToStrFRoundsOnceHalfAwayFromZero) {
    struct Case {
        double value;
        int precision;
        int digits;
        const char* expected;
    };
    // The value is rounded at one place, the coarser of the two limits: 12345.678 with precision 3
    // is rounded at the hundreds, giving "12300,00". Rounding in two steps would be wrong:
    // 0.0049999 would first become 0.00500 and then "0,01", where "0,00" is expected.
    const Case cases[] = {
        // The result labels: precision 3, two decimals.
        {0.6375, 3, 2, "0,64"},
        {0.81746, 3, 2, "0,82"},
        {0.5199, 3, 2, "0,52"},
        {-7.808, 3, 2, "-7,81"},
        {-12.424, 3, 2, "-12,40"}, // three significant digits come before two decimals
        {123.456, 3, 2, "123,00"},
        {12345.678, 3, 2, "12300,00"},
        {0.15, 4, 2, "0,15"}, // elimination rate in the report
        // Exact halves go away from zero, not to even.
        {0.125, 3, 2, "0,13"},
        {-0.125, 3, 2, "-0,13"},
        {2.5, 3, 0, "3"},
        {-2.5, 3, 0, "-3"},
        // Binary noise below the 15th digit does not decide: 1.005 is 1.00499999999999989...
        {1.005, 3, 2, "1,01"},
        {0.1 + 0.2, 3, 2, "0,30"},
        // A carry that adds a digit.
        {9.995, 3, 2, "10,00"},
        {99.95, 3, 2, "100,00"},
        {0.0049999, 3, 2, "0,00"},
        {0.005, 3, 2, "0,01"},
        // Zero never carries a sign.
        {0.0, 3, 2, "0,00"},
        {-0.0, 3, 2, "0,00"},
        {-0.004, 3, 2, "0,00"},
        {1e-20, 3, 2, "0,00"},
        {42.0, 15, 0, "42"},
        {1.0 / 3.0, 18, 4, "0,3333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p" << c.precision << " d" << c.digits);
        EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits).toStdString(), c.expected);
    }
}

TEST_F(ConvertTest, FloatToStrFUsesTheCurrentSeparatorAndNamesNonNumbers) {
    SetDecimalSeparator(u'.');
    EXPECT_EQ(FloatToStrF(-12.424, 3, 2), QStringLiteral("-12.40"));
    EXPECT_EQ(FloatToStrF(NAN, 3, 2), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStrF(INFINITY, 3, 2), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStrF(-INFINITY, 3, 2), QStringLiteral("-INF"));
}

TEST_F(ConvertTest, StrToIntAcceptsLeadingBlanksSignAndDigits) {
    // The smallest int is written as -2147483647 - 1, because 2147483648 does not fit an int
    // before the minus is applied.
    const std::pair<const char*, int> cases[] = {
        {"62", 62},
        {"  62", 62},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"0", 0},
        {" -0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StrToInt(QString::fromUtf8(text)), expected);
    }
}

TEST_F(ConvertTest, StrToIntRefusesEverythingElseWithTheGermanText) {
    // Leading blanks pass, but trailing ones do not. 2147483648 and -2147483649 each lie one
    // beyond the int range, and the last entry has full-width digits, which Unicode counts as
    // digits but which are refused here.
    const char* cases[] = {"",
                           " ",
                           "62 ",
                           "6 2",
                           "1,5",
                           "abc",
                           "+",
                           "- 5",
                           "0x10",
                           "1e3",
                           "2147483648",
                           "-2147483649",
                           "99999999999999999999",
                           "１２"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            StrToInt(QString::fromUtf8(text));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            // The message quotes the input untouched, with its blanks.
            EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' ist kein gültiger Integerwert");
        }
    }
}

TEST_F(ConvertTest, StrToFloatReadsTheDecimalComma) {
    // Unlike StrToInt this allows blanks at both ends, and digits may be lacking on one side of
    // the comma: ",5" is 0.5 and "5," is 5.
    const std::pair<const char*, double> cases[] = {
        {"1,72", 1.72},  {" 01,00 ", 1.0},  {"-7,5", -7.5}, {"+3", 3.0},    {",5", 0.5},    {"5,", 5.0},
        {"1e3", 1000.0}, {"1,5E-2", 0.015}, {"62", 62.0},   {"  0,0", 0.0}, {" 0,5 ", 0.5}, {"  ,5 ", 0.5},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(text)), expected);
    }
}

TEST_F(ConvertTest, StrToFloatRefusesEverythingElseWithTheGermanText) {
    // The comma replaces the point, so "1.72" fails. A lone comma has no digits, 1e999 is too
    // large for a double, and "  :  " is what an empty masked time field reads as.
    const char* cases[] = {"",     "   ", "1.72", "1,2,3", "1 000", "e5",    "1e",  "1e+", "abc",
                           "1,5x", ",",   "-",    "1e999", "  :  ", "5 ,  ", "nan", "inf", "0x1p3"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(QString::fromUtf8(text));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST_F(ConvertTest, SeparatorIsSwitchableAndResetsToTheSystemOne) {
    SetDecimalSeparator(u'.');
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.72")), 1.72);
    EXPECT_THROW(StrToFloat(QStringLiteral("1,72")), EConvertError);
    ResetDecimalSeparator();
    // The system's decimal point comes as a string, while the separator is a single character,
    // hence front().
    EXPECT_EQ(DecimalSeparator(), QLocale::system().decimalPoint().front());
}

// One rule against "-0": whatever rounds to zero has no sign, for any number of decimals.
TEST_F(ConvertTest, DecimalTextHasNoMinusZero) {
    struct Case {
        double value;
        int decimals;
        QChar separator;
        const char* text;
    };
    // The sign depends on the rounded result: at four decimals -0.00004 gives "0,0000", while
    // -0.00005001 is just far enough from zero for "-0,0001". A request for 20 decimals gets
    // fewer, so their number has an upper limit.
    const Case cases[] = {
        {0.5, 1, u',', "0,5"},
        {-12.25, 2, u',', "-12,25"},
        {-0.00004, 4, u',', "0,0000"},
        {-0.00005001, 4, u',', "-0,0001"},
        {-0.4, 0, u',', "0"},
        {-0.0, 1, u',', "0,0"},
        {1.5, 1, u'.', "1.5"},
        {-0.04, 1, u'.', "0.0"},
        {3.0, 20, u',', "3,000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalText(c.value, c.decimals, c.separator), QString::fromLatin1(c.text))
            << c.value << " " << c.decimals;
}

TEST_F(ConvertTest, IntToStrIsPlainDecimal) {
    EXPECT_EQ(IntToStr(120), QStringLiteral("120"));
    EXPECT_EQ(IntToStr(-3), QStringLiteral("-3"));
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(1234567), QStringLiteral("1234567")); // no grouping
}

TEST_F(ConvertTest, DateToStrUsesTheLocaleWithAFourDigitYear) {
    // Day and month differ, so swapped parts would show. The C locale gets the German form; the
    // American one keeps its own order and writes the day without a leading zero.
    const QDate date(2026, 12, 5);
    EXPECT_EQ(DateToStr(date, QLocale::c()), QStringLiteral("05.12.2026"));
    EXPECT_EQ(DateToStr(date, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("05.12.2026"));
    EXPECT_EQ(DateToStr(date, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("12/5/2026"));
}

} // namespace
