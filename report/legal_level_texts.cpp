/*
 * Gives each level of the law its German meaning and its legal source from one table, using the
 * enum value itself as the index. A check at compile time keeps table and enum in step, so the two
 * lookups need no search.
 */
#include "report/legal_level_texts.h"

#include <array>

namespace {

// The lookups never read `kind`; it is there for InKindOrder to compare with the row's position.
struct LevelWording {
    LegalLevelKind kind;
    const char* meaning;
    const char* law;
};

// In the order of LegalLevelKind.
constexpr std::array<LevelWording, kLegalLevels.size()> kWordings = {{
    {LegalLevelKind::Sober, "nüchtern – Grenze für Fahranfänger und unter 21", ""},
    {LegalLevelKind::Impairment, "ab hier strafbar bei Ausfallerscheinungen",
     "§§ 316, 315c StGB bei Ausfallerscheinungen"},
    {LegalLevelKind::AdministrativeOffence, "Ordnungswidrigkeit (Bußgeld, Fahrverbot)", "§ 24a StVG"},
    {LegalLevelKind::ControlLine, "Kontrolllinie im Diagramm", ""},
    {LegalLevelKind::AbsoluteUnfitness, "absolute Fahruntüchtigkeit", "absolute Fahruntüchtigkeit"},
    {LegalLevelKind::Cyclists, "absolute Fahruntüchtigkeit Radfahrer, MPU", "MPU, § 13 FeV"},
    {LegalLevelKind::ReducedResponsibility, "", "§ 21 StGB prüfen"},
    {LegalLevelKind::ReducedResponsibilityHomicide, "", ""},
    {LegalLevelKind::NoResponsibility, "", "§ 20 StGB prüfen"},
    {LegalLevelKind::NoResponsibilityHomicide, "", ""},
}};

// This also catches a forgotten row: the array has the size of kLegalLevels, so a missing last
// entry is zero-filled, and its kind 0 does not match its index.
constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < kWordings.size(); ++i)
        if (static_cast<std::size_t>(kWordings[i].kind) != i)
            return false;
    return true;
}
static_assert(InKindOrder(), "one wording per level, in the order of LegalLevelKind");

} // namespace

// The index is not checked, so `kind` must be one of the table's levels.
std::string LegalLevelMeaning(LegalLevelKind kind) {
    return kWordings[static_cast<std::size_t>(kind)].meaning;
}

std::string LegalLevelLaw(LegalLevelKind kind) {
    return kWordings[static_cast<std::size_t>(kind)].law;
}
