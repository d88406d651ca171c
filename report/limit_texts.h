#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/limit_times.h"
#include "report/clock_text.h"

// German texts of the limit times (UTF-8), shared by the window's dialog and the command line.

// What a level means on the road, in a short phrase (UTF-8); index into kLimitLevels.
std::string LevelMeaning(std::size_t levelIndex);

// "0,5 ‰": a level with one decimal and the decimal comma.
std::string LevelText(double perMille);

// Clock times of one crossing, rounded to the safe side: "above from" to the earlier minute,
// "below from" to the later one, so that no one is told they are below a level before the model
// says so. Empty where the curve never crosses.
std::optional<DayClock> AboveFromClock(const CurveLimitTimes& times, int startMinuteOfDay);
std::optional<DayClock> BelowFromClock(const CurveLimitTimes& times, int startMinuteOfDay);

// A clock time for a table cell ("22:16", "2:48 (+1 Tag)"), "–" where there is none.
std::string LimitCellText(const std::optional<DayClock>& clock);

// Column headings of the table: level, meaning, then for the upper, middle and lower curve
// "über ab" and "unter ab" ("obere Kurve über ab"; `curveBreak` stands between the curve and the
// rest, a line break for a two-line heading).
inline constexpr std::size_t kLimitColumnCount = 8;
// The first heading names the unit of the law: "Grenzwert (g/kg)", in Switzerland
// "Grenzwert (Gewichtspromille)", and where the law sets breath levels beside them "… / mg/l".
std::array<std::string, kLimitColumnCount> LimitColumnHeadings(const std::string& curveBreak = " ",
                                                               Law law = kDefaultLaw);

// One row of the table per level, in the order of the table; for Austria and Switzerland the
// level with its breath level ("0,5 ‰ / 0,25 mg/l") and the country's meaning.
std::array<std::string, kLimitColumnCount> LimitRowTexts(const LevelLimitTimes& level, std::size_t levelIndex,
                                                         int startMinuteOfDay, Law law = kDefaultLaw);

// The table as tab-separated lines (headings first), each line ending in "\n".
std::string LimitTableTabText(const LimitTimeTable& table, int startMinuteOfDay, Law law = kDefaultLaw);

// One plain sentence from the least favourable estimate: when the concentration is below 0,5 ‰
// again and when it is back at 0, as clock times ("Nach der ungünstigsten Schätzung unter 0,5 ‰ ab
// 22:16 Uhr, nüchtern ab 2:48 Uhr (+1 Tag).").
// The table's rows of 0 and 0,5 ‰ are taken, which every country's table holds.
std::string LimitSentence(const LimitTimeTable& table, int startMinuteOfDay);
