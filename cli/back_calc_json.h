#pragma once

#include <optional>

#include <QJsonObject>

#include "engine/back_calculation.h"

// The value of the command line's "back_calc" key:
//   {"minimum": 1.3, "maximum": 2.0, "minimum_text": "1,30", "maximum_text": "2,00",
//    "minutes_incident_to_sample": 240, "minutes_counted_minimum": 180,
//    "band_at_sample": null | {"lower": .., "upper": .., "position": "inside" | "below" | "above"}}
// minimum and maximum are the hundredths divided by 100; the band's values are exact.
QJsonObject BackCalcJson(const BackCalcResult& result, const std::optional<SampleBand>& band);
