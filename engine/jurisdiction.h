#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The country whose law a case is judged by, and that country's levels of blood and breath
// alcohol, written once: the limit-time table of the forward estimate, its chart lines and the
// verdict on a breath test read them from here. report/jurisdiction_texts.h words them.
enum class Law { Germany, Austria, Switzerland };

// The codes of the command line and the session file: "de", "at", "ch".
std::string_view LawCode(Law law);
// The law of a code, blanks around it and upper case allowed; nothing for another text.
std::optional<Law> LawFromCode(std::string_view code);
inline constexpr Law kDefaultLaw = Law::Germany;

// One level of a country: blood in hundredths of a per mille by weight, breath in hundredths of a
// mg per litre of breath (0 where the law sets no breath level). A level is reached at or above.
struct CountryLevel {
    int perMille = 0;
    int breath = 0;
    bool limitTable = false;    // a row of the forward estimate's limit-time table
    bool breathVerdict = false; // a level a breath test is held against
};

// The levels of `law`, lowest first; report/jurisdiction_texts.h has one wording per row, in the
// same order.
std::span<const CountryLevel> CountryLevels(Law law);

// The rows of the limit-time table (per mille, lowest first, 0 the first) and their place in
// CountryLevels(law). Germany's are exactly kLimitLevels of engine/limit_times.h.
struct LimitRow {
    double perMille = 0;
    std::optional<double> breath; // mg/l the law sets beside the level, where it sets one
    std::size_t level = 0;        // index into CountryLevels(law)
};
std::vector<LimitRow> LimitRowsOf(Law law);

// The chart's two control lines (per mille): the level that bans driving and the upper one. The
// same in the three countries (0,5 and 0,8), checked where the table is written.
inline constexpr double kChartLowPerMille = 0.5;
inline constexpr double kChartHighPerMille = 0.8;
