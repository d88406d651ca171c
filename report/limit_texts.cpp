#include "report/limit_texts.h"

#include <cmath>

#include "platform/convert.h"
#include "report/jurisdiction_texts.h"
#include "report/legal_level_texts.h"

namespace {

const char* const kCurveNames[3] = {"obere", "mittlere", "untere"};

// The level that the sentence is about besides sobriety: the one that bans driving.
constexpr LegalLevelKind kDrivingBan = LegalLevelKind::AdministrativeOffence;

// The row of `perMille` in the table; every country's holds 0 and 0,5 per mille.
const LevelLimitTimes& RowOf(const LimitTimeTable& table, double perMille) {
    for (const LevelLimitTimes& level : table)
        if (level.perMille == perMille)
            return level;
    static const LevelLimitTimes none{};
    return none;
}

// The latest time at which any curve is back at or below the level: none of the three is above it
// from then on. `reached` tells whether any curve goes above the level at all; `latest` stays
// empty when one of those never comes down again.
struct LatestBelow {
    bool reached = false;
    std::optional<double> latest;
};

LatestBelow LatestBelowFrom(const LevelLimitTimes& level) {
    LatestBelow result;
    bool endless = false;
    for (const CurveLimitTimes& times : level.curves) {
        if (!times.aboveFrom) {
            continue;
        }
        result.reached = true;
        if (!times.belowFrom) {
            endless = true;
        } else if (!result.latest || *times.belowFrom > *result.latest) {
            result.latest = times.belowFrom;
        }
    }
    if (endless) {
        result.latest.reset();
    }
    return result;
}

} // namespace

std::string LevelMeaning(std::size_t levelIndex) {
    return levelIndex < kLimitLevelCount ? LegalLevelMeaning(kLimitLevelKinds[levelIndex]) : std::string();
}

std::string LevelText(double perMille) {
    // One decimal, rounded half away from zero; the levels are fixed values.
    const double tenths = static_cast<double>(std::llround(perMille * 10.0));
    return (DecimalText(tenths / 10.0, 1) + QStringLiteral(" ‰")).toStdString();
}

std::optional<DayClock> AboveFromClock(const CurveLimitTimes& times, int startMinuteOfDay) {
    if (!times.aboveFrom) {
        return std::nullopt;
    }
    return DayClockAfter(startMinuteOfDay, *times.aboveFrom, MinuteRounding::Earlier);
}

std::optional<DayClock> BelowFromClock(const CurveLimitTimes& times, int startMinuteOfDay) {
    if (!times.belowFrom) {
        return std::nullopt;
    }
    return DayClockAfter(startMinuteOfDay, *times.belowFrom, MinuteRounding::Later);
}

std::string LimitCellText(const std::optional<DayClock>& clock) {
    return clock ? DayClockText(*clock) : std::string("–");
}

std::array<std::string, kLimitColumnCount> LimitColumnHeadings(const std::string& curveBreak, Law law) {
    std::array<std::string, kLimitColumnCount> headings;
    // The legal levels are per mille by weight; the times compare them with the curves on g/kg.
    headings[0] = law == Law::Switzerland ? "Grenzwert (Gewichtspromille / mg/l)"
                  : law == Law::Austria   ? "Grenzwert (g/kg / mg/l)"
                                          : "Grenzwert (g/kg)";
    headings[1] = "Bedeutung";
    for (int k = 0; k < 3; ++k) {
        headings[2 + 2 * k] = std::string(kCurveNames[k]) + " Kurve" + curveBreak + "über ab";
        headings[3 + 2 * k] = std::string(kCurveNames[k]) + " Kurve" + curveBreak + "unter ab";
    }
    return headings;
}

std::array<std::string, kLimitColumnCount> LimitRowTexts(const LevelLimitTimes& level, std::size_t levelIndex,
                                                         int startMinuteOfDay, Law law) {
    std::array<std::string, kLimitColumnCount> row;
    row[0] = LevelText(level.perMille);
    row[1] = law == Law::Germany ? LevelMeaning(levelIndex) : CountryLevelMeaning(law, level.level);
    if (level.breath)
        row[0] += " / " + BreathLevelText(static_cast<int>(std::lround(*level.breath * 100.0)));
    for (int k = 0; k < 3; ++k) {
        row[2 + 2 * k] = LimitCellText(AboveFromClock(level.curves[k], startMinuteOfDay));
        row[3 + 2 * k] = LimitCellText(BelowFromClock(level.curves[k], startMinuteOfDay));
    }
    return row;
}

std::string LimitTableTabText(const LimitTimeTable& table, int startMinuteOfDay, Law law) {
    const auto appendLine = [](std::string& text, const std::array<std::string, kLimitColumnCount>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                text += '\t';
            }
            text += cells[c];
        }
        text += '\n';
    };
    std::string text;
    appendLine(text, LimitColumnHeadings(" ", law));
    for (std::size_t i = 0; i < table.size(); ++i) {
        appendLine(text, LimitRowTexts(table[i], i, startMinuteOfDay, law));
    }
    return text;
}

std::string LimitSentence(const LimitTimeTable& table, int startMinuteOfDay) {
    // With the built-in parameters the upper curve is always the last to come down; a parameter
    // file may order the curves otherwise, so the least favourable is taken over all three.
    const LatestBelow half = LatestBelowFrom(RowOf(table, LegalLevelPerMille(kDrivingBan)));
    const LatestBelow sober = LatestBelowFrom(RowOf(table, 0.0));
    const auto clockOf = [startMinuteOfDay](double minutes) {
        return DayClockUhrText(DayClockAfter(startMinuteOfDay, minutes, MinuteRounding::Later));
    };
    const std::string ban = LevelText(LegalLevelPerMille(kDrivingBan));
    if (half.reached) {
        if (!half.latest) {
            return "Nach der ungünstigsten Schätzung sinkt die Blutalkoholkonzentration nicht wieder unter " +
                   ban + ".";
        }
        std::string sentence =
            "Nach der ungünstigsten Schätzung unter " + ban + " ab " + clockOf(*half.latest);
        sentence +=
            sober.latest ? ", nüchtern ab " + clockOf(*sober.latest) + "." : ", nicht wieder nüchtern.";
        return sentence;
    }
    if (sober.reached) {
        if (!sober.latest) {
            return "Die Blutalkoholkonzentration bleibt nach jeder Schätzung unter " + ban +
                   ", sinkt nach der ungünstigsten Schätzung aber nicht wieder auf 0 ‰.";
        }
        return "Die Blutalkoholkonzentration bleibt nach jeder Schätzung unter " + ban +
               ", nüchtern nach der ungünstigsten Schätzung ab " + clockOf(*sober.latest) + ".";
    }
    return "Die Blutalkoholkonzentration bleibt nach jeder Schätzung bei 0 ‰.";
}
