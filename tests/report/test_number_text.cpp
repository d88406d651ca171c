// Numbers with the decimal comma as the German texts write them.

#include "platform/convert.h"
#include "report/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberText, HundredthsWithDecimalComma) {
    const std::pair<int, const char*> hundredths[] = {
        {130, "1,30"},   {5, "0,05"},   {0, "0,00"},
        {1498, "14,98"}, {-5, "-0,05"}, {std::numeric_limits<int>::min(), "-21474836,48"}};
    for (const auto& [value, text] : hundredths)
        EXPECT_EQ(HundredthsText(value), text);
    EXPECT_EQ(PerMilleText(123), QStringLiteral("1,23 ‰"));
}

TEST(NumberText, TrimmedDecimalsKeepTheCommaWhateverTheSeparator) {
    // The conversions' separator is the platform's state; these texts do not follow it.
    SetDecimalSeparator(QLatin1Char('.'));
    const struct {
        double value;
        int decimals;
        const char* trimmed;
        const char* shortText;
    } cases[] = {
        {0.5, 4, "0,5", "0,5"},          {5.0, 4, "5", "5"},        {0.33, 4, "0,33", "0,33"},
        {0.0417, 4, "0,0417", "0,0417"}, {12.5, 2, "12,5", "12,5"}, {123.456789, 2, "123,46", "123,457"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimmedDecimalText(c.value, c.decimals), QString::fromUtf8(c.trimmed)) << c.value;
        EXPECT_EQ(ShortDecimalText(c.value), QString::fromUtf8(c.shortText)) << c.value;
    }
    ResetDecimalSeparator();
}

} // namespace
