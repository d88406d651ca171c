// The back-calculation written out step by step: the whole text of one case, and the wording of
// each step where the rules take another turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "platform/convert.h"
#include "report/back_calc_page.h"
#include "report/back_calc_text.h"
#include "tests/support/qstring_print.h"
#include "version.h"

namespace {

// Minutes since midnight, with no day attached: 22:00 is 1320 and 3:00 is 180. The day follows
// from the order of the times, so a sample at 180 after an incident at 1380 belongs to the next
// day, 240 minutes later.
constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

// The first paragraph that begins with `start`, or a note that there is none.
QString Paragraph(const QStringList& paragraphs, const QString& start) {
    // The prefix has to pick out a single paragraph, since the search stops at the first match.
    // "4. " and "5. " work because the step numbers run on from the minimum into the maximum
    // instead of starting again at 1.
    for (const QString& paragraph : paragraphs)
        if (paragraph.startsWith(start))
            return paragraph;
    // A readable note instead of an empty string, so that a failed comparison shows which
    // beginning was looked for.
    return QStringLiteral("<no paragraph beginning with \"%1\">").arg(start);
}

TEST(BackCalcText, EveryStepOfOneCaseWithTheBand) {
    // Drinking ended at 22:00, incident at 23:00, sample at 3:00 with 1,00 per mille; the window's
    // estimate (drinking began at 19:00) is 0,00 .. 0,12 per mille at the sample.
    const BackCalcResult result = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    // The band is filled in by hand rather than computed from drinks, so this test pins the
    // wording only and does not move when the curves do.
    SampleBand band;
    // From 19:00 to 3:00 on the next day: 1620 - 1140 = 480 minutes, printed as 8 h 0 min. It has
    // to fit the start of drinking passed with the band below.
    band.minutesSinceStart = 480;
    band.lowerHundredths = 0;
    band.upperHundredths = 12;
    // Kept in step with the numbers: the measured 100 hundredths lie above the upper edge of 12.
    band.position = BandPosition::Above;
    // One entry for each paragraph. Neighbouring literals without a comma between them join into
    // one string, so a lost comma merges two paragraphs and shows up first in the size check. The
    // empty entries are the gaps between the groups of steps.
    const QStringList expected = {
        "Eingaben: Tatzeit 23:00 Uhr, Blutentnahme 3:00 Uhr am Folgetag, Messwert 1,00 ‰, Trinkende 22:00 "
        "Uhr.",
        "Zeitraum von der Tatzeit bis zur Blutentnahme: 23:00 Uhr bis 3:00 Uhr am Folgetag = 4 h 0 min (240 "
        "min).",
        "",
        "Mindestwert zur Tatzeit (für die Grenzwerte des Straßenverkehrsrechts), Abbau 0,1 ‰ je Stunde:",
        "1. Resorptionsphase: zwei Stunden nach Trinkende, bis 0:00 Uhr am Folgetag; sie wird zugunsten "
        "nicht zurückgerechnet; davon liegen 1 h 0 min (60 min) im Zeitraum.",
        "2. Zurückgerechnet werden 3 h 0 min (180 min): 180 min × 0,1 ‰ / 60 min = 0,30 ‰.",
        "3. Mindestwert: 1,00 ‰ + 0,30 ‰ = 1,30 ‰.",
        "",
        "Höchstwert zur Tatzeit (für die Frage der Schuldfähigkeit), Abbau 0,2 ‰ je Stunde; zugunsten wird "
        "angenommen, dass die Resorption zur Tatzeit abgeschlossen war; dazu ein einmaliger "
        "Sicherheitszuschlag von 0,2 ‰:",
        "4. Zurückgerechnet wird der ganze Zeitraum von 4 h 0 min (240 min): 240 min × 0,2 ‰ / 60 min = 0,80 "
        "‰.",
        "5. Höchstwert: 1,00 ‰ + 0,80 ‰ + 0,20 ‰ (Sicherheitszuschlag) = 2,00 ‰.",
        "",
        "Ergebnis zur Tatzeit 23:00 Uhr: Mindestwert 1,30 ‰, Höchstwert 2,00 ‰.",
        "Der Mindestwert erreicht: 0,3 ‰ (§§ 316, 315c StGB bei Ausfallerscheinungen); 0,5 ‰ (§ 24a StVG); "
        "1,1 ‰ (absolute Fahruntüchtigkeit).",
        "Der Höchstwert erreicht: 2,0 ‰ (§ 21 StGB prüfen).",
        "Bei Tötungsdelikten legen die Gerichte für §§ 21 und 20 StGB 2,2 ‰ und 3,3 ‰ zugrunde.",
        "",
        "Blutprobe und Schätzung: Schätzband zur Blutentnahme in g/kg, wie der Messwert. Zur Zeit der "
        "Blutentnahme, 8 h 0 min (480 min) nach Trinkbeginn um 19:00 Uhr, reicht das Band der Schätzung "
        "(zwischen unterer und oberer Kurve) von 0,00 ‰ bis 0,12 ‰. Der Messwert 1,00 ‰ liegt oberhalb des "
        "Bandes.",
        "Ein Wert weit unterhalb des Bandes deutet auf weniger Trinken als angegeben, weit oberhalb auf mehr "
        "Trinken als angegeben oder Nachtrunk.",
    };
    const QStringList paragraphs = BackCalcParagraphs(result, BackCalcEstimate{Clock(19, 0), band});
    // Fatal, because the loop below indexes both lists with the same i. On failure the whole text
    // is printed.
    ASSERT_EQ(paragraphs.size(), expected.size()) << paragraphs.join(QLatin1Char('\n')).toStdString();
    // Compared one by one so that a failure names the paragraph instead of showing two long texts.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(paragraphs[i], expected[i]) << "paragraph " << i;
    // The plain text is the same paragraphs joined by single line breaks, with none at the end.
    EXPECT_EQ(BackCalcText(result, BackCalcEstimate{Clock(19, 0), band}), expected.join(QLatin1Char('\n')));
}

// One wording to check: an input, the beginning that finds the paragraph, and the full text
// expected there. Several cases may share an input and look at different steps of it.
struct StepCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // characters that GoogleTest accepts there: letters and digits, no spaces or hyphens.
    const char* name;
    // In order: incident, sample, measured value in hundredths of a per mille (80 is 0,80 ‰), and
    // end of drinking, where std::nullopt means unknown.
    BackCalcInput input;
    const char* start; // of the paragraph
    // The complete paragraph, not a part of it: the comparison is for equality.
    const char* paragraph;
};

class Steps : public testing::TestWithParam<StepCase> {};

// No estimate is passed, so the closing paragraph on the blood sample takes its "no comparison"
// form, which the last case checks.
TEST_P(Steps, Wording) {
    const StepCase& c = GetParam();
    const QStringList paragraphs = BackCalcParagraphs(BackCalculate(c.input), std::nullopt);
    // Both literals hold UTF-8 bytes such as those of ‰ and ×, hence the explicit conversion.
    EXPECT_EQ(Paragraph(paragraphs, QString::fromUtf8(c.start)), QString::fromUtf8(c.paragraph));
}

// The inputs sit on the edges of the rules. Drinking ended 23:30, sample 2:15: the window closes
// at 1:30, 45 minutes count, and 0,075 is rounded down to 0,07; the maximum rounds the other way,
// 59 minutes giving 0,1967 and so 0,20. "=" stands before an exact product, "≈" before a shortened
// one. A window ending exactly at the incident counts as over. With an unknown end, 160 stays 1,60
// after two hours, which reaches the 1,6 limit: limits are inclusive. 260 gives 2,60 + 0,40 + 0,20
// = 3,20, past both maximum levels.
INSTANTIATE_TEST_SUITE_P(
    BackCalcText, Steps,
    testing::Values(
        StepCase{
            "EndUnknown",
            {Clock(1, 0), Clock(3, 30), 80, std::nullopt},
            "1. ",
            "1. Das Trinkende ist nicht bekannt; zugunsten wird angenommen, dass bis zur Tatzeit getrunken "
            "wurde. Resorptionsphase: zwei Stunden nach Trinkende, bis 3:00 Uhr; sie wird zugunsten nicht "
            "zurückgerechnet; davon liegen 2 h 0 min (120 min) im Zeitraum."},
        StepCase{"EndUnknownInputs",
                 {Clock(1, 0), Clock(3, 30), 80, std::nullopt},
                 "Eingaben",
                 "Eingaben: Tatzeit 1:00 Uhr, Blutentnahme 3:30 Uhr, Messwert 0,80 ‰, Trinkende unbekannt."},
        StepCase{"WindowOverBeforeIncident",
                 {Clock(12, 0), Clock(13, 0), 0, Clock(6, 0)},
                 "1. ",
                 "1. Resorptionsphase: zwei Stunden nach Trinkende, bis 8:00 Uhr; sie endete spätestens zur "
                 "Tatzeit, zurückgerechnet wird der ganze Zeitraum."},
        StepCase{"EndOnTheDayBefore",
                 {Clock(1, 0), Clock(2, 0), 100, Clock(23, 0)},
                 "Eingaben",
                 "Eingaben: Tatzeit 1:00 Uhr, Blutentnahme 2:00 Uhr, Messwert 1,00 ‰, Trinkende 23:00 Uhr am "
                 "Vortag."},
        StepCase{"WindowEndsAtTheIncident",
                 {Clock(1, 0), Clock(2, 0), 100, Clock(23, 0)},
                 "1. ",
                 "1. Resorptionsphase: zwei Stunden nach Trinkende, bis 1:00 Uhr; sie endete spätestens zur "
                 "Tatzeit, zurückgerechnet wird der ganze Zeitraum."},
        StepCase{
            "WholeIntervalInTheWindow",
            {Clock(22, 30), Clock(23, 30), 50, Clock(22, 0)},
            "1. ",
            "1. Resorptionsphase: zwei Stunden nach Trinkende, bis 0:00 Uhr am Folgetag; sie wird "
            "zugunsten nicht zurückgerechnet, und der ganze Zeitraum von 1 h 0 min (60 min) liegt darin."},
        StepCase{"NothingCounted",
                 {Clock(22, 30), Clock(23, 30), 50, Clock(22, 0)},
                 "2. ",
                 "2. Eine Rückrechnung entfällt; Mindestwert = Messwert."},
        StepCase{"NothingCountedMinimum",
                 {Clock(22, 30), Clock(23, 30), 50, Clock(22, 0)},
                 "3. ",
                 "3. Mindestwert: 0,50 ‰."},
        StepCase{"MinimumRoundedDown",
                 {Clock(23, 45), Clock(2, 15), 123, Clock(23, 30)},
                 "2. ",
                 "2. Zurückgerechnet werden 45 min: 45 min × 0,1 ‰ / 60 min = 0,0750 ‰, abgerundet 0,07 ‰."},
        StepCase{"MinimumTwentyFiveMinutes",
                 {Clock(12, 0), Clock(12, 25), 85, Clock(6, 0)},
                 "2. ",
                 "2. Zurückgerechnet werden 25 min: 25 min × 0,1 ‰ / 60 min ≈ 0,0417 ‰, abgerundet 0,04 ‰."},
        StepCase{"MaximumRoundedUp",
                 {Clock(12, 0), Clock(12, 59), 0, Clock(6, 0)},
                 "4. ",
                 "4. Zurückgerechnet wird der ganze Zeitraum von 59 min: 59 min × 0,2 ‰ / 60 min ≈ 0,1967 ‰, "
                 "aufgerundet 0,20 ‰."},
        StepCase{"MaximumTwentyFiveMinutes",
                 {Clock(12, 0), Clock(12, 25), 85, Clock(6, 0)},
                 "5. ",
                 "5. Höchstwert: 0,85 ‰ + 0,09 ‰ + 0,20 ‰ (Sicherheitszuschlag) = 1,14 ‰."},
        StepCase{"NoLevelForTheMinimum",
                 {Clock(12, 0), Clock(12, 0), 10, std::nullopt},
                 "Der Mindestwert",
                 "Der Mindestwert erreicht keinen der Grenzwerte 0,3 ‰ / 0,5 ‰ / 1,1 ‰ / 1,6 ‰."},
        StepCase{"NoLevelForTheMaximum",
                 {Clock(12, 0), Clock(12, 0), 10, std::nullopt},
                 "Der Höchstwert",
                 "Der Höchstwert erreicht weder 2,0 ‰ noch 3,0 ‰."},
        StepCase{"BothMaximumLevels",
                 {Clock(12, 0), Clock(14, 0), 260, std::nullopt},
                 "Der Höchstwert",
                 "Der Höchstwert erreicht: 2,0 ‰ (§ 21 StGB prüfen); 3,0 ‰ (§ 20 StGB prüfen)."},
        StepCase{"EveryMinimumLevel",
                 {Clock(12, 0), Clock(14, 0), 160, std::nullopt},
                 "Der Mindestwert",
                 "Der Mindestwert erreicht: 0,3 ‰ (§§ 316, 315c StGB bei Ausfallerscheinungen); 0,5 ‰ (§ 24a "
                 "StVG); 1,1 ‰ (absolute Fahruntüchtigkeit); 1,6 ‰ (MPU, § 13 FeV)."},
        StepCase{"WithoutCurrentResults",
                 {Clock(12, 0), Clock(14, 0), 260, std::nullopt},
                 "Blutprobe",
                 "Blutprobe und Schätzung: Ohne aktuelle Berechnung der Kurven ist kein Vergleich mit der "
                 "Schätzung möglich."}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// An estimate exists here, unlike in the case without current results, but its numbers cannot be
// printed. The text must then give the reason and end there, without the closing hint on values
// far from the band.
TEST(BackCalcText, BandThatCannotBeShown) {
    SampleBand band;
    // The other fields keep their defaults; none of them may appear in the text.
    band.representable = false;
    const QStringList paragraphs = BackCalcParagraphs(
        BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)}), BackCalcEstimate{Clock(19, 0), band});
    // back() also proves that nothing follows the notice.
    EXPECT_EQ(paragraphs.back(),
              "Blutprobe und Schätzung: Schätzband zur Blutentnahme in g/kg, wie der Messwert. "
              "Kein Vergleich: die Schätzung ergibt keine darstellbaren Werte.");
}

TEST(BackCalcText, WithDisclaimerAsTheCommandLineWritesIt) {
    const BackCalcResult result = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    // Two line breaks leave one blank line between the last paragraph and the disclaimer.
    EXPECT_EQ(BackCalcTextWithDisclaimer(result, std::nullopt),
              BackCalcText(result, std::nullopt) + "\n\n" + QString::fromUtf8(kBackCalcDisclaimer));
}

// The page's lines with a face in which every character is 2,5 mm wide: 72 characters fit the
// 180 mm between the margins.
TEST(BackCalcPage, ParagraphsWrappedAtWordsWithinTheMargins) {
    const QStringList paragraphs =
        BackCalcParagraphs(BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)}), std::nullopt);
    const QDate day(2026, 12, 15);
    // Lengths are in hundredths of a millimetre, so 250 is 2,5 mm and 180 mm is 18000, or 72
    // characters. The measuring function ignores the font size, which keeps the wrapping
    // independent of installed fonts.
    const std::vector<ReportLine> lines =
        BackCalcPageLines(paragraphs, day, [](const QString& text, int) { return int(text.size()) * 250; });
    // Title, at least one body line and footer; front(), back() and the line before the footer are
    // read below.
    ASSERT_GE(lines.size(), 3u);

    EXPECT_EQ(lines.front().y, 2000);
    EXPECT_EQ(lines.front().size, 16);
    EXPECT_TRUE(lines.front().boldItalic);
    EXPECT_EQ(lines.front().text, "Rückrechnung der Blutalkoholkonzentration auf die Tatzeit");

    // The body: every word of every paragraph and of the disclaimer, in order, no line too wide,
    // one line step (4 mm) apart and one more where a paragraph is empty.
    QStringList expectedWords;
    // Rounded up in whole numbers: 72 characters count as one line, 73 as two. An empty paragraph
    // adds none, as it is a gap and not a line.
    int expectedLinesAtLeast = 0;
    // The added empty string stands for the gap before the disclaimer, which the page appends by
    // itself.
    for (const QString& paragraph :
         paragraphs + QStringList{QString(), QString::fromUtf8(kBackCalcDisclaimer)}) {
        // Skipping empty parts keeps empty paragraphs from adding a word.
        expectedWords << paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        expectedLinesAtLeast += paragraph.isEmpty() ? 0 : int((paragraph.size() + 71) / 72);
    }
    QStringList words;
    // One step above the first body position, so that the strict comparison in the loop also holds
    // for a first line at 3000.
    int y = 3000 - 400;
    // Leaves out the title at the front and the footer at the end; i + 1 < size() avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size, 10);
        EXPECT_FALSE(lines[i].boldItalic);
        EXPECT_LE(lines[i].text.size(), 72) << lines[i].text.toStdString();
        EXPECT_GT(lines[i].y, y);
        // Lines lie on a grid of 400 starting at 3000; a gap skips a grid position and does not
        // shift the lines after it.
        EXPECT_EQ((lines[i].y - 3000) % 400, 0);
        y = lines[i].y;
        // Empty parts are kept here on purpose: a blank line, or a space left at a line's start or
        // end by the wrapping, would add an empty word and fail the comparison below.
        words << lines[i].text.split(QLatin1Char(' '));
    }
    // Equal lists mean that no word was lost, cut in two, doubled or moved.
    EXPECT_EQ(words, expectedWords);
    // The two lines taken off are the title and the footer.
    EXPECT_GE(int(lines.size()) - 2, expectedLinesAtLeast);
    // The groups of steps stay apart on paper: the empty paragraph before the minimum is a gap.
    const auto minimum = std::find_if(lines.begin(), lines.end(), [](const ReportLine& line) {
        return line.text.startsWith(QStringLiteral("Mindestwert zur Tatzeit"));
    });
    // Must hold before the iterator is dereferenced.
    ASSERT_NE(minimum, lines.end());
    // Two steps of 400: one for the next line and one for the empty paragraph. The line before is
    // the last one of the paragraph on the interval.
    EXPECT_EQ(minimum->y - (minimum - 1)->y, 800);

    const ReportLine& footer = lines.back();
    EXPECT_EQ(footer.size, 8);
    // The footer follows the text with one free step instead of standing at a fixed place on the
    // page.
    EXPECT_EQ(footer.y, lines[lines.size() - 2].y + 800);
    EXPECT_EQ(footer.text,
              DateToStr(day) +
                  QStringLiteral(", Rückrechnung erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION));
}

} // namespace

namespace {

// The two sums take off opposite shares: the minimum loses the largest one (20 × 0,9 / 42, rounded
// up to 0,43) and the maximum the smallest (20 × 0,7 / 56 = 0,25). Each result so errs in favour
// of the person.
TEST(AfterDrinkText, StepsAndBothSums) {
    // The beer ended two hours before the sample: the maximum takes off its smallest share.
    const BackCalcInput input{Clock(22, 0), Clock(0, 30), 85, Clock(22, 0)};
    // Start, end, litres and per cent by volume. The end at 22:30 is exactly two hours before the
    // sample at 0:30, and that still counts as taken up.
    const AfterDrink beer{Clock(22, 0), Clock(22, 30), 0.5, 5.0};
    const BackCalcOutcome outcome =
        BackCalculateChecked(input, std::vector<AfterDrink>{beer}, WidmarkRange{0.6, 0.8, 70.0});
    // Input can be refused, in which case there is no result to dereference.
    ASSERT_TRUE(outcome.result);
    // The trailing empty entry belongs to the block and separates it from the minimum that
    // follows.
    const QStringList expected = {
        "Nachtrunk (nach der Tat):",
        "Getränk 1: 0,5 l mit 5 Vol.-%, 22:00 bis 22:30 Uhr: 8 × 0,5 × 5 = 20 g Alkohol.",
        "Alkohol des Nachtrunks (0,8 g je ml): G = 20 g.",
        "Umgerechnet mit Widmarkfaktoren der Person (kleinster = 0,6, größter = 0,8), Körpermasse m = 70 kg.",
        "Größter Anteil zur Blutentnahme (Resorptionsdefizit 10 %, kleinster Widmarkfaktor r = 0,6): "
        "G × 0,9 / (r × m) ≈ 0,4286 ‰, aufgerundet 0,43 ‰.",
        "Kleinster Anteil zur Blutentnahme (Resorptionsdefizit 30 %, größter Widmarkfaktor r = 0,8): "
        "G × 0,7 / (r × m) = 0,25 ‰.",
        "",
    };
    EXPECT_EQ(AfterDrinkParagraphs(*outcome.result), expected);
    const QStringList paragraphs = BackCalcParagraphs(*outcome.result, std::nullopt);
    // Of the 150 minutes, 120 lie in the window up to 0:00; the remaining 30 give the 0,05.
    EXPECT_EQ(Paragraph(paragraphs, "3. "),
              "3. Mindestwert: 0,85 ‰ − 0,43 ‰ (größter Anteil des Nachtrunks) + 0,05 ‰ = 0,47 ‰.");
    EXPECT_EQ(Paragraph(paragraphs, "5. "),
              "5. Höchstwert: 0,85 ‰ − 0,25 ‰ (kleinster Anteil des Nachtrunks) + "
              "0,50 ‰ + 0,20 ‰ (Sicherheitszuschlag) = 1,30 ‰.");
    // Behind the inputs, the interval and an empty line, thus ahead of both sums that use its
    // shares.
    EXPECT_EQ(paragraphs.indexOf(expected.front()), 3);
}

TEST(AfterDrinkText, ExplainedWholeAndLateDrink) {
    // A low value of 0,20, smaller than the largest share of 0,43: the minimum would be 0,20 -
    // 0,43 + 0,05, below zero, and is held at 0,00.
    const BackCalcInput input{Clock(22, 0), Clock(0, 30), 20, Clock(22, 0)};
    // Both times are past midnight and so fall on the day after the 22:00 incident. The minimum
    // takes this drink off in full despite its late end.
    const AfterDrink late{Clock(0, 10), Clock(0, 20), 0.5, 5.0};
    const BackCalcOutcome outcome =
        BackCalculateChecked(input, std::vector<AfterDrink>{late}, WidmarkRange{0.6, 0.8, 70.0});
    ASSERT_TRUE(outcome.result);
    const QStringList paragraphs = BackCalcParagraphs(*outcome.result, std::nullopt);
    EXPECT_EQ(Paragraph(paragraphs, "3. "),
              "3. Mindestwert: 0,00 ‰. Der Messwert lässt sich vollständig durch "
              "den angegebenen Nachtrunk erklären.");
    // Ended 10 minutes before the sample: it may not yet have been taken up, so the maximum does
    // not take it off (taking it off would give 0,70 against the accused).
    EXPECT_EQ(Paragraph(paragraphs, "5. "),
              "5. Höchstwert: 0,20 ‰ + 0,50 ‰ + 0,20 ‰ (Sicherheitszuschlag) = 0,90 ‰.");
    EXPECT_EQ(Paragraph(paragraphs, "Für den Höchstwert"),
              "Für den Höchstwert nicht abgezogen: Getränk 1 (Ende 0:20 Uhr am Folgetag, 10 min vor der "
              "Blutentnahme). Ein Nachtrunk, der weniger als zwei Stunden vor der Blutentnahme endete, kann "
              "zugunsten noch nicht aufgenommen sein; ihn abzuziehen würde den Höchstwert zulasten senken.");
    // With no drink old enough the share is still written out, with G' = 0 g, so that the reader
    // sees why nothing is taken off.
    EXPECT_EQ(
        Paragraph(AfterDrinkParagraphs(*outcome.result), "Kleinster"),
        "Kleinster Anteil zur Blutentnahme (Resorptionsdefizit 30 %), nur aus dem Nachtrunk, der mindestens "
        "zwei Stunden vor der Blutentnahme endete (G' = 0 g), größter Widmarkfaktor r = 0,8: "
        "G' × 0,7 / (r × m) = 0 ‰.");
}

TEST(AmountText, PublishedCheckWomanOf70Kg) {
    // Measured value, sample and start of drinking, in that order. Both factors are 0,6, so the
    // span comes only from the two rates and the two deficits.
    const AmountOutcome outcome =
        DrinkingAmount({183, Clock(7, 0), Clock(20, 0)}, WidmarkRange{0.6, 0.6, 70.0});
    ASSERT_TRUE(outcome.result);
    // Least: (1,83 + 1,1) × 42 / 0,9 = 136,73; greatest: (1,83 + 2,2) × 42 / 0,7 = 241,8. The
    // drink counts round outwards too: 136,7 / 20 = 6,835 becomes 6,8 and 241,8 / 20 = 12,09
    // becomes 12,1, so the printed span does not get narrower than the computed one.
    const QStringList expected = {
        "Trinkmenge aus Messwert:",
        "Eingaben: Messwert c = 1,83 ‰ (g/kg), Trinkbeginn 20:00 Uhr, Blutentnahme 7:00 Uhr am Folgetag, "
        "Widmarkfaktoren der Person (kleinster = 0,6, größter = 0,6), Körpermasse m = 70 kg.",
        "1. Zeit vom Trinkbeginn bis zur Blutentnahme: 11 h 0 min (660 min), in Stunden h = 11.",
        "2. Geringste Alkoholmenge (Abbau 0,1 ‰ je Stunde, Resorptionsdefizit 10 %, kleinster Widmarkfaktor "
        "r = 0,6): (c + 0,1 ‰ × h) × r × m / 0,9 ≈ 136,7333 g, abgerundet 136,7 g.",
        "3. Größte Alkoholmenge (Abbau 0,2 ‰ je Stunde, Resorptionsdefizit 30 %, größter Widmarkfaktor "
        "r = 0,6): (c + 0,2 ‰ × h) × r × m / 0,7 = 241,8 g.",
        "4. Als Getränke (die geringste Zahl abgerundet, die größte aufgerundet): 6,8 bis 12,1 halbe Liter "
        "Bier "
        "(5 %, je 20 g) oder 7,1 bis 12,6 Gläser Wein (0,2 l, 12 %, je 19,2 g) oder 21,3 bis 37,8 Schnäpse "
        "(2 "
        "cl, 40 %, je 6,4 g).",
        "Das Ergebnis ist eine Spanne unter den genannten Annahmen, kein Beweis für die getrunkene Menge.",
    };
    EXPECT_EQ(AmountParagraphs(*outcome.result), expected);
}

// A span names its day once where both ends share it; an incident counted from the day drinking
// began (1440 + 60 is 1:00 on the next day) gives both ends that day.
TEST(BackCalcText, ClockRangeNamesItsDayOnce) {
    struct Case {
        // The ends of the span are minutes counted from the incident, negative before it. An
        // incident at 23:00 with 70 gives 1380 + 70 = 1450, which is 0:10 on the next day.
        int incident, from, to;
        const char* text;
    };
    // The cases cover both ends on one day, the ends on either side of midnight in both
    // directions, and a span of no length, which is written as a single time with "um".
    for (const Case& c :
         std::vector<Case>{{Clock(22, 0), 0, 30, "22:00 bis 22:30 Uhr"},
                           {Clock(23, 40), 0, 30, "23:40 Uhr bis 0:10 Uhr am Folgetag"},
                           {Clock(23, 0), 70, 80, "0:10 bis 0:20 Uhr am Folgetag"},
                           {Clock(23, 0), 80, 80, "um 0:20 Uhr am Folgetag"},
                           {kMinutesPerDay + Clock(1, 0), 0, 75, "1:00 bis 2:15 Uhr am Folgetag"},
                           {Clock(1, 0), -150, -30, "22:30 Uhr am Vortag bis 0:30 Uhr"}}) {
        // Sample and measured value are the same throughout; the incident and the two offsets are
        // what varies.
        const BackCalcInput input{c.incident, Clock(3, 0), 100, std::nullopt};
        // The expected text is added to the message because all cases run in one test and carry no
        // names of their own.
        EXPECT_EQ(ClockRangeFromIncident(input, c.from, c.to), QString::fromUtf8(c.text)) << c.text;
    }
}

} // namespace
