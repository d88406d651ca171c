#pragma once

#include <QJsonObject>

#include "engine/from_drinks.h"

// The value of the command line's "from_drinks" key (--from-drinks):
//   {"grams": 136.0, "hours": 5, "maximum": 2.05, "maximum_text": "2,05", "minimum": 0.36,
//    "minimum_text": "0,36", "factor_maximum": 0.7, "factor_minimum": 0.7,
//    "levels_maximum": [2.0], "levels_minimum": [0.3]}
// grams and hours exact, maximum and minimum the rounded hundredths divided by 100, the factors
// the Widmark factors used (r_min for the maximum, r_max for the minimum), the levels those the
// bound reaches.
QJsonObject FromDrinksJson(const FromDrinksResult& result);
