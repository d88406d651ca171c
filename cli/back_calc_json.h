#pragma once

#include <optional>

#include <QJsonObject>

#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "engine/from_drinks.h"
#include "engine/sample_band.h"

// The value of the command line's "back_calc" key:
//   {"minimum": 1.3, "maximum": 2.0, "minimum_text": "1,30", "maximum_text": "2,00",
//    "minutes_incident_to_sample": 240, "minutes_counted_minimum": 180,
//    "drinking_end": "22:00" | null, "drinking_end_assumed": false, "resorption_end": "0:00",
//    "rates": {"minimum": 0.1, "maximum": 0.2}, "safety_addition": 0.2,
//    "levels_minimum": [0.3, 0.5, 1.1], "levels_maximum": [],
//    "after_drinking": null | {"ethanol_g": 20, "share_max": .., "share_min": .., "drinks": [..]},
//    "band_basis": "g/kg",
//    "band_at_sample": null | {"lower": .., "upper": .., "position": "inside" | "below" | "above"},
//    "plausibility": null | {"explained": true, "from_drinks_maximum": 2.05, "back_calc_minimum": 1.3}}
// minimum and maximum are the hundredths divided by 100; the band's values and the post-incident
// drinking's shares are exact (before rounding). Clock times "H:MM", the day not written.
// "plausibility" is null where no evening's drinks were given.
QJsonObject BackCalcJson(const BackCalcResult& result, const std::optional<SampleBand>& band,
                         const std::optional<DrinksPlausibility>& plausibility = std::nullopt);

// The value of the command line's "amount" key (--amount): the exact figures of the drinking
// amount, {"grams_min", "grams_max", "hours", "beer_min", "beer_max", "wine_min", "wine_max",
// "schnapps_min", "schnapps_max"}.
QJsonObject AmountJson(const AmountResult& amount);
