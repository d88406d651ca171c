/*
 * Gives the German phrase for a limit-time table row, empty for an index past the last.
 */
#include "engine/limit_texts.h"

#include "engine/limit_times.h"

namespace {

// In kLimitLevelKinds order; a phrase too few would still compile, leaving a null pointer.
const char* const kMeanings[kLimitLevelCount] = {
    "nüchtern – Grenze für Fahranfänger und unter 21",
    "ab hier strafbar bei Ausfallerscheinungen",
    "Ordnungswidrigkeit (Bußgeld, Fahrverbot)",
    "Kontrolllinie im Diagramm",
    "absolute Fahruntüchtigkeit",
    "absolute Fahruntüchtigkeit Radfahrer, MPU",
};

} // namespace

std::string LevelMeaning(std::size_t levelIndex) {
    return levelIndex < kLimitLevelCount ? kMeanings[levelIndex] : std::string();
}
