#include "engine/jurisdiction.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/legal_levels.h"

namespace {

// Germany: the levels of engine/legal_levels.h that the limit-time table shows, and the breath
// levels of § 24a StVG (0,25 mg/l beside 0,5 per mille) and the novice drivers' 0,2 per mille /
// 0,1 mg/l, from which on § 24c StVG is held to apply (KG Berlin 3 Ws (B) 538/15).
constexpr std::array<CountryLevel, 7> kGermany = {{
    {0, 0, true, false},
    {20, 10, false, true},
    {30, 0, true, false},
    {50, 25, true, true},
    // 0,40 mg/l beside 0,8 per mille: the second level § 24a StVG named until 31 March 2001;
    // a breath value is still compared with it, worded as no level of today's law.
    {80, 40, true, true},
    {110, 0, true, false},
    {160, 0, true, false},
}};

// Austria: breath levels are the blood levels halved (§ 5 Abs. 1 StVO: 0,8 g/l or 0,4 mg/l).
constexpr std::array<CountryLevel, 6> kAustria = {{
    {0, 0, true, false},
    {10, 5, true, true},
    {50, 25, true, true},
    {80, 40, true, true},
    {120, 60, true, true},
    {160, 80, true, true},
}};

// Switzerland: SR 741.13 Art. 1 and 2 and Art. 2a VRV, blood in "Gewichtspromille".
constexpr std::array<CountryLevel, 4> kSwitzerland = {{
    {0, 0, true, false},
    {10, 5, true, true},
    {50, 25, true, true},
    {80, 40, true, true},
}};

constexpr bool HasChartLines(std::span<const CountryLevel> levels) {
    bool low = false;
    bool high = false;
    for (const CountryLevel& level : levels) {
        low = low || (level.limitTable && level.perMille == 50);
        high = high || (level.limitTable && level.perMille == 80);
    }
    return low && high;
}
static_assert(HasChartLines(kGermany) && HasChartLines(kAustria) && HasChartLines(kSwitzerland),
              "every country's limit table holds the chart's two lines");
// Germany's limit table is the one the limit times always had: kLimitLevels, row by row.
constexpr bool GermanyIsTheLegalLevels() {
    std::size_t row = 0;
    for (const CountryLevel& level : kGermany) {
        if (!level.limitTable)
            continue;
        if (row >= kLimitLevelCount || LegalLevelOf(kLimitLevelKinds[row]).hundredths != level.perMille)
            return false;
        ++row;
    }
    return row == kLimitLevelCount;
}
static_assert(GermanyIsTheLegalLevels(), "Germany's limit table keeps the levels of kLegalLevels");
static_assert(kChartLowPerMille == 0.5 && kChartHighPerMille == 0.8);

} // namespace

std::string_view LawCode(Law law) {
    switch (law) {
    case Law::Austria:
        return "at";
    case Law::Switzerland:
        return "ch";
    case Law::Germany:
        break;
    }
    return "de";
}

std::optional<Law> LawFromCode(std::string_view code) {
    while (!code.empty() && code.front() == ' ')
        code.remove_prefix(1);
    while (!code.empty() && code.back() == ' ')
        code.remove_suffix(1);
    std::string lower(code);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Law law : {Law::Germany, Law::Austria, Law::Switzerland})
        if (lower == LawCode(law))
            return law;
    return std::nullopt;
}

std::span<const CountryLevel> CountryLevels(Law law) {
    switch (law) {
    case Law::Austria:
        return kAustria;
    case Law::Switzerland:
        return kSwitzerland;
    case Law::Germany:
        break;
    }
    return kGermany;
}

std::vector<LimitRow> LimitRowsOf(Law law) {
    const std::span<const CountryLevel> levels = CountryLevels(law);
    std::vector<LimitRow> rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].limitTable)
            continue;
        LimitRow row{levels[i].perMille / 100.0, std::nullopt, i};
        if (levels[i].breath > 0 && law != Law::Germany)
            row.breath = levels[i].breath / 100.0;
        rows.push_back(row);
    }
    return rows;
}
