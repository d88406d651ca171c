/*
 * Sorts the levels of kLegalLevels that have a use into one compile-time array, minimum before
 * maximum, so the accessors return views of static data without copying.
 */
#include "engine/legal_levels.h"

namespace {

// The levels held against a value, those against the minimum first (kLegalLevels is sorted by
// level, and every minimum level lies below every maximum level).
struct HeldLevels {
    // Room for every row of kLegalLevels; entries from count on keep their defaults and stay
    // outside the views.
    std::array<LegalLimit, kLegalLevels.size()> limits{};
    std::size_t count = 0;
    std::size_t minimumCount = 0;
};

constexpr HeldLevels MakeHeldLevels() {
    HeldLevels held;
    // One pass per use keeps table order within each group: 30, 50, 110, 160, then 200, 300,
    // giving count 6 and minimumCount 4.
    for (const LevelUse use : {LevelUse::Minimum, LevelUse::Maximum})
        for (const LegalLevel& level : kLegalLevels)
            if (level.heldWith == use)
                held.limits[held.count++] = LegalLimit{level.hundredths, use, level.kind};
    for (std::size_t i = 0; i < held.count; ++i)
        held.minimumCount += held.limits[i].use == LevelUse::Minimum ? 1 : 0;
    return held;
}

constexpr HeldLevels kHeldLevels = MakeHeldLevels();

constexpr bool InKindOrderAndRising() {
    for (std::size_t i = 0; i < kLegalLevels.size(); ++i) {
        // LegalLevelOf indexes the table by kind, so a misplaced row would yield another level's
        // figures.
        if (static_cast<std::size_t>(kLegalLevels[i].kind) != i)
            return false;
        if (i > 0 && kLegalLevels[i].hundredths <= kLegalLevels[i - 1].hundredths)
            return false;
    }
    return true;
}
static_assert(InKindOrderAndRising(), "kLegalLevels: one row per kind, in the kind's order, rising");

} // namespace

std::span<const LegalLimit> LegalLimits() {
    return std::span<const LegalLimit>(kHeldLevels.limits).first(kHeldLevels.count);
}

std::span<const LegalLimit> MinimumLimits() {
    return LegalLimits().first(kHeldLevels.minimumCount);
}

std::span<const LegalLimit> MaximumLimits() {
    return LegalLimits().subspan(kHeldLevels.minimumCount);
}

std::vector<LegalLimit> LimitsReached(int value, std::span<const LegalLimit> limits) {
    std::vector<LegalLimit> reached;
    // Equality counts: 110 against MinimumLimits() gives 30, 50 and 110.
    for (const LegalLimit& limit : limits)
        if (value >= limit.level)
            reached.push_back(limit);
    return reached;
}
