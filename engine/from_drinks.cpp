#include "engine/from_drinks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/clock.h"

namespace {

constexpr int kBoundCap = std::numeric_limits<int>::max() / 2;

// G at `minute` and just before it (a drink drunk at once at `minute` not yet counted), in one pass.
std::pair<double, double> GramsAtAndBefore(std::span<const GramsDrink> drinks, double minute) {
    double at = 0.0;
    double before = 0.0;
    for (const GramsDrink& drink : drinks) {
        if (minute < drink.begin)
            continue;
        if (!(drink.end > drink.begin)) {
            at += drink.grams;
            before += minute > drink.begin ? drink.grams : 0.0;
        } else {
            const double share = minute >= drink.end
                                     ? drink.grams
                                     : drink.grams * (minute - drink.begin) / (drink.end - drink.begin);
            at += share;
            before += share;
        }
    }
    return {at, before};
}

// X at `minute` for one bound, from the grams drunk by then.
double BoundX(double grams, double minute, const DrinkBound& b, double mass) {
    return b.resorbed * grams / (b.widmark * mass) - b.ratePerHour / 100.0 * minute / 60.0;
}

// X is straight between the drinks' begins and ends and jumps up at a drink drunk at once, so its
// lowest value up to t lies at one of them (just before the jump) or at t itself.
DrinkBound Bound(std::span<const GramsDrink> drinks, int minutes, DrinkBound b, double mass) {
    const auto [grams, gramsBefore] = GramsAtAndBefore(drinks, minutes);
    b.uptake = b.resorbed * grams / (b.widmark * mass);
    b.x = BoundX(grams, minutes, b, mass);
    b.lowest = std::min(b.x, BoundX(gramsBefore, minutes, b, mass));
    for (const GramsDrink& drink : drinks) {
        for (const double corner : {drink.begin, drink.end}) {
            if (!(corner >= 0.0 && corner < minutes))
                continue;
            const auto [at, before] = GramsAtAndBefore(drinks, corner);
            b.lowest = std::min({b.lowest, BoundX(at, corner, b, mass), BoundX(before, corner, b, mass)});
        }
    }
    b.value = b.x - std::min(0.0, b.lowest);
    return b;
}

} // namespace

double GramsOfDrink(double litres, double percent) {
    return 8.0 * litres * percent;
}

std::vector<GramsDrink> GramsDrinksOfLog(std::span<const LogDrink> drinks) {
    std::vector<GramsDrink> grams;
    grams.reserve(drinks.size());
    for (const LogDrink& drink : drinks)
        grams.push_back({drink.beginMinute, drink.endMinute, GramsOfDrink(drink.litres, drink.percent)});
    return grams;
}

std::vector<GramsDrink> GramsDrinksOfEvening(double ethanolMl, int drinkMinutes) {
    // 0,8 g/ml, the forensic convention (as for post-incident drinks), not the model's density.
    return {GramsDrink{0.0, static_cast<double>(std::max(0, drinkMinutes)), 0.8 * ethanolMl}};
}

double GramsDrunkBy(std::span<const GramsDrink> drinks, double minute) {
    return GramsAtAndBefore(drinks, minute).first;
}

FromDrinksResult BoundsFromDrinks(std::span<const GramsDrink> drinks, int startClock, int incidentClock,
                                  const WidmarkRange& person) {
    FromDrinksResult r;
    r.startClock = startClock;
    r.incidentClock = incidentClock;
    r.minutes = MinutesForward(startClock, incidentClock);
    r.hours = r.minutes / 60.0;
    r.grams = GramsDrunkBy(drinks, r.minutes);
    r.person = person;
    r.upper = Bound(drinks, r.minutes,
                    DrinkBound{person.rMin, kLargestShareResorbed, kBoundMaximumRatePerHour}, person.mass);
    r.lower =
        Bound(drinks, r.minutes, DrinkBound{person.rMax, kSmallestShareResorbed, kBoundMinimumRatePerHour},
              HeaviestMass(person));
    // The bounds are given as computed, however high: a figure cut to a display range would be a
    // maximum below the rules' (the cap only keeps the figure within int, far beyond any person).
    r.maximum = CappedHundredths(r.upper.value, true, kBoundCap);
    r.minimum = CappedHundredths(r.lower.value - kBoundMinimumSafety / 100.0, false, kBoundCap);
    r.levelsMaximum = LimitsReached(r.maximum, MaximumLimits());
    r.levelsMinimum = LimitsReached(r.minimum, MinimumLimits());
    return r;
}

DrinksPlausibility CheckPlausibility(const FromDrinksResult& bounds, int backCalcMinimum,
                                     int backCalcMaximum) {
    DrinksPlausibility p;
    p.fromDrinksMaximum = bounds.maximum;
    p.fromDrinksMinimum = bounds.minimum;
    p.backCalcMinimum = backCalcMinimum;
    p.backCalcMaximum = backCalcMaximum;
    p.bounds = bounds;
    if (backCalcMinimum > bounds.maximum)
        p.verdict = PlausibilityVerdict::MoreDrunkThanStated;
    else if (bounds.minimum > backCalcMaximum)
        p.verdict = PlausibilityVerdict::LessDrunkThanStated;
    p.explained = p.verdict == PlausibilityVerdict::Explained;
    return p;
}
