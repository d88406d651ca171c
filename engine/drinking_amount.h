#pragma once

// The drinking amount from a measured value ("Trinkmenge"): the least and the most ethanol that
// lead to it for the person, and the same as beer, wine and schnapps. Numbers only.

#include <optional>

#include "engine/after_drinking.h"
#include "engine/back_calculation.h"

// ---- The drinking amount from a measured value ("Trinkmenge") ----

inline constexpr double kBeerGrams = 20.0;    // 0,5 l at 5 %
inline constexpr double kWineGrams = 19.2;    // 0,2 l at 12 %
inline constexpr double kSchnappsGrams = 6.4; // 2 cl at 40 %

struct AmountInput {
    int measured = 0;      // hundredths of a per mille (g/kg)
    int sample = 0;        // clock time of the sample
    int drinkingStart = 0; // clock time drinking began; the sample on the next day when earlier
    // The lab's single values where they were given: `measured` is their mean cut to hundredths
    // (the least amount), the most amount starts from the mean rounded up (maximumStart).
    std::optional<MeasuredReading> reading = {};
};
// The measured value the most amount starts from, hundredths.
int AmountMeasuredMaximum(const AmountInput& input);
enum class AmountRefusalCode { MeasuredOutOfRange, SampleAtStart, WithoutPerson };
struct AmountResult {
    AmountInput input;
    WidmarkRange person;
    int minutes = 0;     // drinking start to sample, 1..1439
    double hours = 0;    // minutes / 60
    double gramsMin = 0; // (c + 0,1 x h) x r_min x m / 0,9, exact
    double gramsMax = 0; // (c + 0,2 x h) x r_max x m / 0,7, exact
    // Tenths, the least rounded down, the most rounded up (the range is never drawn narrower).
    long long gramsMinTenths = 0;
    long long gramsMaxTenths = 0;
    double beerMin = 0, beerMax = 0;         // half-litres of beer, exact
    double wineMin = 0, wineMax = 0;         // 0,2-l glasses of wine, exact
    double schnappsMin = 0, schnappsMax = 0; // 2-cl glasses of schnapps, exact
};
struct AmountOutcome {
    std::optional<AmountResult> result;
    std::optional<AmountRefusalCode> refusal;
};
AmountOutcome DrinkingAmount(const AmountInput& input, const std::optional<WidmarkRange>& person);
// Tenths of a non-negative figure, rounded down or up, cut at a trillion tenths; 0 where the
// figure is not a finite number above 0.
long long TenthsDown(double value);
long long TenthsUp(double value);
