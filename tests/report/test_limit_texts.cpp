// German texts of the limit times: the table rows, its tab-separated copy and the one sentence.

#include "engine/bac.h"
#include "report/jurisdiction_texts.h"
#include "report/legal_level_texts.h"
#include "report/limit_texts.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kSevenPm = 19 * 60;

LimitTimeTable DefaultManTable() {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
    EXPECT_EQ(bac.Calculate(), 1);
    return LimitTimes(bac);
}

// The default man, drinking from 19:00: "über ab" rounded down, "unter ab" up to the minute. His
// curves are in g/l; the times are those of the same curves on g/kg, the legal levels' basis (in
// g/l the middle curve was above 0,5 from 20:55 to 21:09 and the upper below it from 22:16).
const std::array<std::string, kLimitColumnCount> kDefaultManRows[kLimitLevelCount] = {
    {"0,0 ‰", "nüchtern – Grenze für Fahranfänger und unter 21", "19:00", "2:24 (+1 Tag)", "19:00",
     "0:12 (+1 Tag)", "19:00", "22:56"},
    {"0,3 ‰", "ab hier strafbar bei Ausfallerscheinungen", "20:00", "23:40", "20:15", "22:12", "20:38",
     "21:22"},
    {"0,5 ‰", "Ordnungswidrigkeit (Bußgeld, Fahrverbot)", "20:41", "21:51", "–", "–", "–", "–"},
    {"0,8 ‰", "Kontrolllinie im Diagramm", "–", "–", "–", "–", "–", "–"},
    {"1,1 ‰", "absolute Fahruntüchtigkeit", "–", "–", "–", "–", "–", "–"},
    {"1,6 ‰", "absolute Fahruntüchtigkeit Radfahrer, MPU", "–", "–", "–", "–", "–", "–"},
};

TEST(LimitTexts, DefaultManRowsAndSentence) {
    const LimitTimeTable table = DefaultManTable();
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        EXPECT_EQ(LimitRowTexts(table[i], i, kSevenPm), kDefaultManRows[i]) << "row " << i;
    }
    EXPECT_EQ(LimitSentence(table, kSevenPm),
              "Nach der ungünstigsten Schätzung unter 0,5 ‰ ab 21:51 Uhr, nüchtern ab 2:24 Uhr (+1 Tag).");
}

TEST(LimitTexts, TabSeparatedCopyHasHeadingsAndOneLinePerLevel) {
    const std::string text = LimitTableTabText(DefaultManTable(), kSevenPm);
    std::string expected =
        "Grenzwert (g/kg)\tBedeutung\tobere Kurve über ab\tobere Kurve unter ab\tmittlere Kurve über ab\t"
        "mittlere Kurve unter ab\tuntere Kurve über ab\tuntere Kurve unter ab\n";
    for (const auto& row : kDefaultManRows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            expected += (c > 0 ? "\t" : "") + row[c];
        }
        expected += '\n';
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(LimitColumnHeadings("\n")[3], "obere Kurve\nunter ab");
}

struct SentenceCase {
    const char* name;
    double peaks[3]; // upper, middle, lower, per mille
    double del60[3]; // 0.1 per mille per hour
    const char* sentence;
};

class Sentences : public testing::TestWithParam<SentenceCase> {};

TEST_P(Sentences, FromTheLeastFavourableEstimate) {
    const SentenceCase& c = GetParam();
    LimitTimeTable table;
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        table[i].perMille = kLimitLevels[i];
        for (int k = 0; k < 3; ++k) {
            table[i].curves[k] = CurveLimitTimesFor(c.peaks[k], 60, c.del60[k], kLimitLevels[i]);
        }
    }
    EXPECT_EQ(LimitSentence(table, kSevenPm), c.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sentences,
    testing::Values(
        // Upper sober at 60 + 0.4 x 600 / 1.1 = 278.2 minutes.
        SentenceCase{
            "neverAboveHalf",
            {0.4, 0.3, 0.2},
            {1.1, 1.5, 1.9},
            "Die Blutalkoholkonzentration bleibt nach jeder Schätzung unter 0,5 ‰, nüchtern nach der "
            "ungünstigsten Schätzung ab 23:39 Uhr."},
        SentenceCase{
            "peakExactlyAtHalf",
            {0.5, 0.3, 0.2},
            {1.5, 1.5, 1.9},
            "Die Blutalkoholkonzentration bleibt nach jeder Schätzung unter 0,5 ‰, nüchtern nach der "
            "ungünstigsten Schätzung ab 23:20 Uhr."},
        SentenceCase{"alwaysZero",
                     {0, 0, 0},
                     {1.1, 1.5, 1.9},
                     "Die Blutalkoholkonzentration bleibt nach jeder Schätzung bei 0 ‰."},
        // A parameter file that swaps the curves: the lower one is now the last to come down
        // (below 0.5 at 169.1 minutes, sober at 441.8).
        SentenceCase{
            "curvesInReverseOrder",
            {0.4, 0.5, 0.7},
            {1.9, 1.5, 1.1},
            "Nach der ungünstigsten Schätzung unter 0,5 ‰ ab 21:50 Uhr, nüchtern ab 2:22 Uhr (+1 Tag)."},
        SentenceCase{
            "neverBelowHalfAgain",
            {0.6, 0.55, 0.4},
            {1.1, 0.0, 1.9},
            "Nach der ungünstigsten Schätzung sinkt die Blutalkoholkonzentration nicht wieder unter 0,5 ‰."},
        SentenceCase{"neverSoberAgain",
                     {0.4, 0.3, 0.2},
                     {1.1, -1.0, 1.9},
                     "Die Blutalkoholkonzentration bleibt nach jeder Schätzung unter 0,5 ‰, sinkt nach der "
                     "ungünstigsten Schätzung aber nicht wieder auf 0 ‰."}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

TEST(LimitTexts, LevelsWithOneDecimalAndTheComma) {
    const char* const expected[kLimitLevelCount] = {"0,0 ‰", "0,3 ‰", "0,5 ‰", "0,8 ‰", "1,1 ‰", "1,6 ‰"};
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        EXPECT_EQ(LevelText(kLimitLevels[i]), expected[i]);
    }
    EXPECT_EQ(LevelText(12.34), "12,3 ‰");
    EXPECT_EQ(LimitCellText(std::nullopt), "–");
}

// Every level a table or a page shows is worded once: the limit table's rows by their meaning, the
// levels held against a back-calculated value by their law.
TEST(LimitTexts, EveryLevelShownHasItsWording) {
    for (const LegalLevel& level : kLegalLevels) {
        EXPECT_EQ(!LegalLevelMeaning(level.kind).empty(), level.limitTable) << level.hundredths;
        EXPECT_EQ(!LegalLevelLaw(level.kind).empty(), level.heldWith.has_value()) << level.hundredths;
    }
    EXPECT_EQ(LevelMeaning(4), "absolute Fahruntüchtigkeit");
    EXPECT_EQ(LegalLevelLaw(LegalLevelKind::AdministrativeOffence), "§ 24a StVG");
}

// Austria and Switzerland: the same curves, the country's rows with their breath levels and
// meanings, the unit in the heading; the sentence reads the country's 0 and 0,5 per mille rows.
TEST(LimitTexts, CountryRowsCarryTheirBreathLevelsAndMeanings) {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
    ASSERT_EQ(bac.Calculate(), 1);
    const LimitTimeTable german = LimitTimes(bac);
    const struct {
        Law law;
        std::vector<std::string> levels;
        std::string heading;
    } cases[] = {
        {Law::Austria,
         {"0,0 ‰", "0,1 ‰ / 0,05 mg/l", "0,5 ‰ / 0,25 mg/l", "0,8 ‰ / 0,40 mg/l", "1,2 ‰ / 0,60 mg/l",
          "1,6 ‰ / 0,80 mg/l"},
         "Grenzwert (g/kg / mg/l)"},
        {Law::Switzerland,
         {"0,0 ‰", "0,1 ‰ / 0,05 mg/l", "0,5 ‰ / 0,25 mg/l", "0,8 ‰ / 0,40 mg/l"},
         "Grenzwert (Gewichtspromille / mg/l)"},
    };
    for (const auto& c : cases) {
        const LimitTimeTable table = LimitTimes(bac, c.law);
        ASSERT_EQ(table.size(), c.levels.size());
        EXPECT_EQ(LimitColumnHeadings(" ", c.law)[0], c.heading);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto row = LimitRowTexts(table[i], i, kSevenPm, c.law);
            EXPECT_EQ(row[0], c.levels[i]);
            EXPECT_EQ(row[1], CountryLevelMeaning(c.law, table[i].level));
            EXPECT_FALSE(row[1].empty());
        }
        // 0,5 per mille: the row the German table has third, with the same times.
        EXPECT_EQ(LimitRowTexts(table[2], 2, kSevenPm, c.law)[2], LimitRowTexts(german[2], 2, kSevenPm)[2]);
        EXPECT_EQ(LimitSentence(table, kSevenPm), LimitSentence(german, kSevenPm));
    }
}

// One wording per row of each country's table, with its source where the row is a legal level.
TEST(LimitTexts, EveryCountryLevelHasItsWordingAndSource) {
    for (const Law law : {Law::Germany, Law::Austria, Law::Switzerland}) {
        const std::span<const CountryLevel> levels = CountryLevels(law);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_FALSE(CountryLevelMeaning(law, i).empty()) << LawCode(law) << i;
            EXPECT_EQ(CountryLevelSource(law, i).empty(), levels[i].perMille == 0 && law != Law::Germany)
                << LawCode(law) << i;
        }
        EXPECT_TRUE(CountryLevelMeaning(law, levels.size()).empty());
    }
    EXPECT_EQ(PerMilleName(Law::Switzerland), "Gewichtspromille");
}

} // namespace
