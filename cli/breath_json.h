#pragma once

#include <QJsonObject>

#include "engine/breath_test.h"

// A breath test as JSON, the object "breath":
//   {"law": "de", "law_name": "Deutschland", "decision": "BayObLG 2 ObOWi 598/99",
//    "rule": "mean_cut" | "converted_back_calculated" | "lower_value_cut",
//    "time": "22:40", "single_values": [0.249, 0.252], "mean": 0.2505, "used_mg_per_l": 0.25,
//    "levels": [{"mg_per_l": 0.25, "per_mille": 0.5, "meaning": "…", "source": "…", "reached": true}],
//    "procedure": {"minutes_since_drink": 35, "wait_met": true, "control_met": true} | null,
//    Austria: "per_mille_at_test": 0.501, "back_calculation": {"incident": "22:00", "minimum": 0.5,
//      "maximum": 0.72, "minutes_counted": 0} | null, and "reached" held against that minimum;
//    Switzerland: "deduction_percent": 0, "discussed_deduction": {"percent": 7.5,
//      "mg_per_l": 0.23, "reached": [0.05]}}
// "levels" lists the levels a breath test is held against; "text" the German lines.
QJsonObject BreathJson(const BreathResult& result);
