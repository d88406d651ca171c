/*
 * Computes a drink's grams, their per mille share and the person's factor and mass bounds, which
 * are read from the engine after SetFactors and, for a weight range, SetMassTo.
 */
#include "engine/after_drinking.h"

#include <algorithm>
#include <cmath>

#include "engine/bac.h"

namespace {

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

} // namespace

double AfterDrinkGrams(const AfterDrink& drink) {
    // Half a litre at 5 per cent gives 8 x 0.5 x 5 = 20 g.
    return 8.0 * drink.litres * drink.percent;
}

double AfterDrinkShare(double grams, double resorbed, double widmark, double mass) {
    return grams * resorbed / (widmark * mass);
}

std::optional<WidmarkRange> PersonWidmarkRange(const Cbac& bac) {
    if (bac.iSex != 0 && bac.iSex != 1)
        return std::nullopt;
    // Three male factors come first, so sex 1 starts at index 3.
    const double* r = &bac.rWrAct[3 * bac.iSex];
    for (int k = 0; k < 3; ++k)
        if (!IsPositiveFinite(r[k]))
            return std::nullopt;
    if (!IsPositiveFinite(bac.rMass))
        return std::nullopt;
    // The curves' order need not hold for a parameter file; the extremes are taken either way.
    WidmarkRange person{std::min({r[0], r[1], r[2]}), std::max({r[0], r[1], r[2]}), bac.rMass};
    if (bac.rMassTo > 0.0) {
        const double* to = &bac.rWrActTo[3 * bac.iSex];
        for (int k = 0; k < 3; ++k)
            if (!IsPositiveFinite(to[k]))
                return std::nullopt;
        if (!IsPositiveFinite(bac.rMassTo))
            return std::nullopt;
        // Replaces the maximum found at the lightest weight; rMin stays with that weight.
        person.rMax = std::max({to[0], to[1], to[2]});
        person.massTo = bac.rMassTo;
    }
    return person;
}
