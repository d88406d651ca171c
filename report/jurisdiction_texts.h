#pragma once

#include <cstddef>
#include <string>

#include "engine/jurisdiction.h"

// The German wording of the countries' levels (engine/jurisdiction.h), UTF-8, one row per row of
// CountryLevels in the same order.

// "Deutschland", "Österreich", "Schweiz".
std::string LawName(Law law);
// The country as the law's owner: "Deutschlands", "Österreichs", "der Schweiz" ("das Recht …").
std::string LawOwnerName(Law law);
// What a level of blood alcohol is called: "Gewichtspromille" in Switzerland, else "Promille".
std::string PerMilleName(Law law);
// What the level means (short, for the limit table) and the law or decision it comes from.
std::string CountryLevelMeaning(Law law, std::size_t level);
std::string CountryLevelSource(Law law, std::size_t level);
// "0,25 mg/l": hundredths of a mg/l with two decimals.
std::string BreathLevelText(int hundredths);
