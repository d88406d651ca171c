#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The blood alcohol levels at which German law draws a line, written once: the limit-time table,
// the chart's limit lines, the levels a back-calculated or estimated value reaches and every page
// read them from here. Per mille by weight (g/kg); report/legal_level_texts.h words what each
// level means and which law it comes from.

// What a level is, lowest first.
enum class LegalLevelKind {
    Sober,                         // 0,0: drivers on probation and under 21
    Impairment,                    // 0,3: punishable with signs of impairment
    AdministrativeOffence,         // 0,5: fine and driving ban
    ControlLine,                   // 0,8: the chart's upper control line
    AbsoluteUnfitness,             // 1,1: absolute unfitness to drive
    Cyclists,                      // 1,6: cyclists' absolute unfitness, medical-psychological exam
    ReducedResponsibility,         // 2,0: criminal responsibility may be reduced
    ReducedResponsibilityHomicide, // 2,2: the same in homicide cases
    NoResponsibility,              // 3,0: criminal responsibility may be excluded
    NoResponsibilityHomicide,      // 3,3: the same in homicide cases
};

// Which back-calculated value a level is held against: the minimum (road traffic law) or the
// maximum (criminal responsibility).
enum class LevelUse { Minimum, Maximum };

struct LegalLevel {
    LegalLevelKind kind;
    int hundredths;                   // hundredths of a per mille (1,1 per mille = 110)
    bool limitTable;                  // a row of the limit-time table
    std::optional<LevelUse> heldWith; // held against the back-calculated minimum or maximum
};

// In the order of LegalLevelKind.
inline constexpr std::array<LegalLevel, 10> kLegalLevels = {{
    {LegalLevelKind::Sober, 0, true, std::nullopt},
    {LegalLevelKind::Impairment, 30, true, LevelUse::Minimum},
    {LegalLevelKind::AdministrativeOffence, 50, true, LevelUse::Minimum},
    {LegalLevelKind::ControlLine, 80, true, std::nullopt},
    {LegalLevelKind::AbsoluteUnfitness, 110, true, LevelUse::Minimum},
    {LegalLevelKind::Cyclists, 160, true, LevelUse::Minimum},
    {LegalLevelKind::ReducedResponsibility, 200, false, LevelUse::Maximum},
    {LegalLevelKind::ReducedResponsibilityHomicide, 220, false, std::nullopt},
    {LegalLevelKind::NoResponsibility, 300, false, LevelUse::Maximum},
    {LegalLevelKind::NoResponsibilityHomicide, 330, false, std::nullopt},
}};

constexpr const LegalLevel& LegalLevelOf(LegalLevelKind kind) {
    return kLegalLevels[static_cast<std::size_t>(kind)];
}

// The level in per mille (0.3 for Impairment: the same double as the literal).
constexpr double LegalLevelPerMille(LegalLevelKind kind) {
    return LegalLevelOf(kind).hundredths / 100.0;
}

// The levels of the limit-time table, lowest first: their number and their kinds.
constexpr std::size_t LimitTableLevelCount() {
    std::size_t count = 0;
    for (const LegalLevel& level : kLegalLevels)
        count += level.limitTable ? 1 : 0;
    return count;
}
inline constexpr std::size_t kLimitLevelCount = LimitTableLevelCount();
constexpr std::array<LegalLevelKind, kLimitLevelCount> LimitTableKinds() {
    std::array<LegalLevelKind, kLimitLevelCount> kinds{};
    std::size_t i = 0;
    for (const LegalLevel& level : kLegalLevels)
        if (level.limitTable)
            kinds[i++] = level.kind;
    return kinds;
}
inline constexpr std::array<LegalLevelKind, kLimitLevelCount> kLimitLevelKinds = LimitTableKinds();

// Where `kind` stands in the limit-time table; kLimitLevelCount when it has no row there.
constexpr std::size_t LimitTableIndex(LegalLevelKind kind) {
    for (std::size_t i = 0; i < kLimitLevelCount; ++i)
        if (kLimitLevelKinds[i] == kind)
            return i;
    return kLimitLevelCount;
}

// A level a back-calculated value is held against.
struct LegalLimit {
    int level = 0; // hundredths of a per mille
    LevelUse use = LevelUse::Minimum;
    LegalLevelKind kind = LegalLevelKind::Impairment;
};
// The levels held against the minimum (0,3, 0,5, 1,1, 1,6) and the maximum (2,0, 3,0), lowest
// first; LegalLimits() all of them.
std::span<const LegalLimit> LegalLimits();
std::span<const LegalLimit> MinimumLimits();
std::span<const LegalLimit> MaximumLimits();
// The levels of `limits` that `value` (hundredths) reaches, i.e. is at or above.
std::vector<LegalLimit> LimitsReached(int value, std::span<const LegalLimit> limits);
