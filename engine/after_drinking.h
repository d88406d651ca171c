#pragma once

// Drinks after the incident ("Nachtrunk") and the person they are shared out over: the grams of
// each drink and the share of the blood alcohol they can explain at the sample. Numbers only.

#include <optional>
#include <vector>

class Cbac;

// A drink after the incident ("Nachtrunk"), as typed: clock times, litres, per cent by volume.
struct AfterDrink {
    int begin = 0;          // clock time drinking began, at or after the incident
    std::optional<int> end; // clock time it ended; unknown: at its beginning
    double litres = 0;
    double percent = 0;
};
inline constexpr int kMostAfterDrinks = 5;
// A post-incident drink's amount: above 0 and up to 10 litres, above 0 and up to pure ethanol.
inline constexpr double kMostAfterDrinkLitres = 10.0;
inline constexpr double kMostAfterDrinkPercent = 100.0;
// A drink that ended less than this before the sample may still be in uptake.
inline constexpr int kAfterDrinkUptakeMinutes = 30;
// The maximum takes off only drinks that ended at least this long before the sample: a later one
// may not yet have been taken up, and taking it off would lower the maximum against the accused.
inline constexpr int kAfterDrinkMaximumMinutes = 120;

// ---- Post-incident drinking ----

// Ethanol of one drink in grams: 8 x litres x per cent (0,8 g/ml, the forensic convention).
double AfterDrinkGrams(const AfterDrink& drink);
// The share of `grams` at the sample, per mille: grams x resorbed / (widmark x mass).
double AfterDrinkShare(double grams, double resorbed, double widmark, double mass);
inline constexpr double kLargestShareResorbed = 0.9;  // resorption deficit 10 %
inline constexpr double kSmallestShareResorbed = 0.7; // resorption deficit 30 %

// The person the post-incident drinks (and the drinking amount) are shared out over: the smallest
// and largest Widmark factor of the person's sex in effect, and the body mass in kg.
// With a weight range ("78 bis 84 kg") every bound takes the end in the accused's favour: rMin
// goes with the lightest weight `mass` and rMax, the factor at the heaviest weight, with `massTo`
// (OLG Frankfurt 1 Ss 310/09; OLG Köln Ss 494/00). The products r x m are then the least and the
// most the range allows, so a maximum is never lower and a minimum never higher than either end
// gives.
struct WidmarkRange {
    double rMin = 0;
    double rMax = 0;
    double mass = 0;
    double massTo = 0; // the heaviest weight of a range, kg; 0 without a range
};
// The weight that goes with rMax: the heaviest of a range, otherwise `mass`.
inline double HeaviestMass(const WidmarkRange& person) {
    return person.massTo > 0 ? person.massTo : person.mass;
}
// From the engine's factors in effect (after SetFactors): the smallest and largest of the person's
// three. Nothing without a sex, or where a factor or the mass is no finite number above zero.
std::optional<WidmarkRange> PersonWidmarkRange(const Cbac& bac);

struct AfterDrinking {
    std::vector<AfterDrink> drinks; // as given
    WidmarkRange person;            // the factors and mass the drinks were shared out over
    std::vector<double> grams;      // per drink
    double ethanol = 0;             // G, grams
    double shareMax = 0;            // G x 0,9 / (r_min x m), per mille, exact
    double shareMin = 0;            // G x 0,7 / (r_max x m), per mille, exact
    int shareMaxHundredths = 0;     // rounded up, at most kShareCap
    int shareMinHundredths = 0;     // rounded down, at most kShareCap
    bool explainsAll = false;       // the largest share reaches the measured value
    bool lateDrink = false;         // a drink ended less than 30 minutes before the sample
    std::vector<int> beginAfter;    // per drink, minutes from the incident to its beginning
    std::vector<int> endAfter;      // per drink, minutes from the incident to its end
    // Per drink, whether the maximum takes it off (it ended kAfterDrinkMaximumMinutes or more
    // before the sample), and the grams of those drinks: the G of shareMin.
    std::vector<bool> countedMaximum;
    double ethanolMaximum = 0;
};
// Shares above this (99,99 per mille) are written as it: they reach any measured value anyway.
inline constexpr int kShareCap = 9999;
