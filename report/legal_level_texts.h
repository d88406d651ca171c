#pragma once

#include <string>

#include "engine/legal_levels.h"

// The German wording of the levels of the law (engine/legal_levels.h), UTF-8, written once for the
// limit-time table, the back-calculation and the estimate from the drinks.

// What the level means on the road, a short phrase for the limit-time table ("absolute
// Fahruntüchtigkeit"); empty for the levels that table does not show.
std::string LegalLevelMeaning(LegalLevelKind kind);

// The law a reached level points to, for the back-calculation's levels ("§ 24a StVG"); empty for
// the levels that are not held against a back-calculated value.
std::string LegalLevelLaw(LegalLevelKind kind);
