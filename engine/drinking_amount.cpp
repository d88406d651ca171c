/*
 * Turns a measured alcohol value and the time since drinking began into a range of grams of
 * ethanol and of common drinks. DrinkingAmount refuses unusable input first, then works out the
 * two ends with opposite assumptions, and TenthsDown and TenthsUp round them outward. An outcome
 * carries either a result or a refusal code.
 */
#include "engine/drinking_amount.h"

#include <cmath>

#include "engine/back_calculation.h"
#include "engine/clock.h"

namespace {

// Relative error of a product or quotient of a few decimal inputs in binary floating point.
constexpr double kDecimalSlack = 1e-12;

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

} // namespace

long long TenthsDown(double value) {
    // Written as a negation so that NaN also gives 0.
    if (!(value > 0.0))
        return 0;
    const double scaled = value * 10.0;
    // The slack saves a tenth lost to binary error: 22.999999999999996 gives 23, not 22. Comparing
    // first keeps the cast in range.
    return scaled < 1e12 ? static_cast<long long>(std::floor(scaled + scaled * kDecimalSlack))
                         : 1000000000000LL;
}

long long TenthsUp(double value) {
    if (!(value > 0.0))
        return 0;
    const double scaled = value * 10.0;
    // Subtracted here, so 23.000000000000004 gives 23, not 24.
    return scaled < 1e12 ? static_cast<long long>(std::ceil(scaled - scaled * kDecimalSlack))
                         : 1000000000000LL;
}

int AmountMeasuredMaximum(const AmountInput& input) {
    return input.reading ? input.reading->maximumStart : input.measured;
}

AmountOutcome DrinkingAmount(const AmountInput& input, const std::optional<WidmarkRange>& person) {
    if (input.measured < kLeastMeasured || input.measured > kMostMeasured)
        return {std::nullopt, AmountRefusalCode::MeasuredOutOfRange};
    const int minutes = MinutesForward(input.drinkingStart, input.sample);
    if (minutes == 0)
        return {std::nullopt, AmountRefusalCode::SampleAtStart};
    if (!person || !IsPositiveFinite(person->rMin) || !IsPositiveFinite(person->rMax) ||
        !IsPositiveFinite(person->mass))
        return {std::nullopt, AmountRefusalCode::WithoutPerson};
    AmountResult a;
    a.input = input;
    a.person = *person;
    a.minutes = minutes;
    a.hours = minutes / 60.0;
    const double c = input.measured / 100.0;
    // For 1.00 per mille after 2 hours, rMin 0.7 and 70 kg: (1.00 + 0.2) x 0.7 x 70 / 0.9 = 65.3
    // g.
    a.gramsMin = (c + 0.1 * a.hours) * person->rMin * person->mass / kLargestShareResorbed;
    const double cMax = AmountMeasuredMaximum(input) / 100.0;
    a.gramsMax = (cMax + 0.2 * a.hours) * person->rMax * HeaviestMass(*person) / kSmallestShareResorbed;
    a.gramsMinTenths = TenthsDown(a.gramsMin);
    a.gramsMaxTenths = TenthsUp(a.gramsMax);
    // Divides the unrounded grams, so the rounding to tenths does not carry over.
    a.beerMin = a.gramsMin / kBeerGrams;
    a.beerMax = a.gramsMax / kBeerGrams;
    a.wineMin = a.gramsMin / kWineGrams;
    a.wineMax = a.gramsMax / kWineGrams;
    a.schnappsMin = a.gramsMin / kSchnappsGrams;
    a.schnappsMax = a.gramsMax / kSchnappsGrams;
    return {a, std::nullopt};
}
