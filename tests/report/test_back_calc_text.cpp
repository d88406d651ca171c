// The back-calculation written out step by step: the whole text of one case, and the wording of
// each step where the rules take another turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/back_calculation.h"
#include "platform/convert.h"
#include "report/back_calc_page.h"
#include "report/back_calc_text.h"
#include "tests/support/qstring_print.h"

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

// The first paragraph that begins with `start`, or a note that there is none.
QString Paragraph(const QStringList& paragraphs, const QString& start) {
    for (const QString& paragraph : paragraphs)
        if (paragraph.startsWith(start))
            return paragraph;
    return QStringLiteral("<no paragraph beginning with \"%1\">").arg(start);
}

TEST(BackCalcText, EveryStepOfOneCaseWithTheBand) {
    // Drinking ended at 22:00, incident at 23:00, sample at 3:00 with 1,00 per mille; the window's
    // estimate (drinking began at 19:00) is 0,00 .. 0,12 per mille at the sample.
    const BackCalcResult result = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    SampleBand band;
    band.minutesSinceStart = 480;
    band.lowerHundredths = 0;
    band.upperHundredths = 12;
    band.position = BandPosition::Above;
    const QStringList expected = {
        "Eingaben: Tatzeit 23:00 Uhr, Blutentnahme 3:00 Uhr am Folgetag, Messwert 1,00 ‰, Trinkende 22:00 "
        "Uhr.",
        "Zeitraum von der Tatzeit bis zur Blutentnahme: 23:00 Uhr bis 3:00 Uhr am Folgetag = 4 h 0 min (240 "
        "min).",
        "",
        "Mindestwert zur Tatzeit (für die Grenzwerte des Straßenverkehrsrechts), Abbau 0,1 ‰ je Stunde:",
        "1. Die ersten zwei Stunden nach Trinkende (22:00 Uhr bis 0:00 Uhr am Folgetag) werden nicht "
        "zurückgerechnet; davon liegen 1 h 0 min (60 min) im Zeitraum.",
        "2. Zurückgerechnet werden 3 h 0 min (180 min): 180 min × 0,1 ‰ / 60 min = 0,30 ‰.",
        "3. Mindestwert: 1,00 ‰ + 0,30 ‰ = 1,30 ‰.",
        "",
        "Höchstwert zur Tatzeit (für die Frage der Schuldfähigkeit), Abbau 0,2 ‰ je Stunde ohne Wartezeit "
        "und "
        "ein einmaliger Zuschlag von 0,2 ‰:",
        "4. Zurückgerechnet wird der ganze Zeitraum von 4 h 0 min (240 min): 240 min × 0,2 ‰ / 60 min = 0,80 "
        "‰.",
        "5. Höchstwert: 1,00 ‰ + 0,80 ‰ + 0,20 ‰ (Zuschlag) = 2,00 ‰.",
        "",
        "Ergebnis zur Tatzeit 23:00 Uhr: Mindestwert 1,30 ‰, Höchstwert 2,00 ‰.",
        "Der Mindestwert erreicht: 0,3 ‰ – ab hier strafbar bei Ausfallerscheinungen; 0,5 ‰ – "
        "Ordnungswidrigkeit (Bußgeld, Fahrverbot); 1,1 ‰ – absolute Fahruntüchtigkeit.",
        "Der Höchstwert erreicht: 2,0 ‰ – verminderte Schuldfähigkeit prüfen.",
        "",
        "Blutprobe und Schätzung: Zur Zeit der Blutentnahme, 8 h 0 min (480 min) nach Trinkbeginn um 19:00 "
        "Uhr, "
        "reicht das Band der Schätzung (zwischen unterer und oberer Kurve) von 0,00 ‰ bis 0,12 ‰. Der "
        "Messwert "
        "1,00 ‰ liegt oberhalb des Bandes.",
        "Ein Wert weit unterhalb des Bandes deutet auf weniger Trinken als angegeben oder eine späte "
        "Blutprobe, "
        "weit oberhalb auf mehr Trinken als angegeben oder Trinken nach der Tat.",
    };
    const QStringList paragraphs = BackCalcParagraphs(result, BackCalcEstimate{Clock(19, 0), band});
    ASSERT_EQ(paragraphs.size(), expected.size()) << paragraphs.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(paragraphs[i], expected[i]) << "paragraph " << i;
    EXPECT_EQ(BackCalcText(result, BackCalcEstimate{Clock(19, 0), band}), expected.join(QLatin1Char('\n')));
}

struct StepCase {
    const char* name;
    BackCalcInput input;
    const char* start; // of the paragraph
    const char* paragraph;
};

class Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Steps, Wording) {
    const StepCase& c = GetParam();
    const QStringList paragraphs = BackCalcParagraphs(BackCalculate(c.input), std::nullopt);
    EXPECT_EQ(Paragraph(paragraphs, QString::fromUtf8(c.start)), QString::fromUtf8(c.paragraph));
}

INSTANTIATE_TEST_SUITE_P(
    BackCalcText, Steps,
    testing::Values(
        StepCase{"EndUnknown",
                 {Clock(1, 0), Clock(3, 30), 80, std::nullopt},
                 "1. ",
                 "1. Das Trinkende ist nicht bekannt und wird auf die Tatzeit gelegt. Die ersten zwei "
                 "Stunden nach "
                 "Trinkende (1:00 Uhr bis 3:00 Uhr) werden nicht zurückgerechnet; davon liegen 2 h 0 min "
                 "(120 min) "
                 "im Zeitraum."},
        StepCase{"EndUnknownInputs",
                 {Clock(1, 0), Clock(3, 30), 80, std::nullopt},
                 "Eingaben",
                 "Eingaben: Tatzeit 1:00 Uhr, Blutentnahme 3:30 Uhr, Messwert 0,80 ‰, Trinkende unbekannt."},
        StepCase{"WindowOverBeforeIncident",
                 {Clock(12, 0), Clock(13, 0), 0, Clock(6, 0)},
                 "1. ",
                 "1. Die ersten zwei Stunden nach Trinkende (6:00 Uhr bis 8:00 Uhr) lagen vor der Tatzeit; "
                 "zurückgerechnet wird der ganze Zeitraum."},
        StepCase{"EndOnTheDayBefore",
                 {Clock(22, 0), Clock(1, 0), 100, Clock(23, 0)},
                 "1. ",
                 "1. Die ersten zwei Stunden nach Trinkende (23:00 Uhr am Vortag bis 1:00 Uhr) lagen vor der "
                 "Tatzeit; zurückgerechnet wird der ganze Zeitraum."},
        StepCase{
            "WholeIntervalInTheWindow",
            {Clock(22, 30), Clock(23, 30), 50, Clock(22, 0)},
            "1. ",
            "1. Die ersten zwei Stunden nach Trinkende (22:00 Uhr bis 0:00 Uhr am Folgetag) werden nicht "
            "zurückgerechnet; der ganze Zeitraum von 1 h 0 min (60 min) liegt darin."},
        StepCase{"NothingCounted",
                 {Clock(22, 30), Clock(23, 30), 50, Clock(22, 0)},
                 "2. ",
                 "2. Zurückgerechnet werden 0 h 0 min (0 min): 0 min × 0,1 ‰ / 60 min = 0,00 ‰."},
        StepCase{
            "MinimumRoundedDown",
            {Clock(23, 45), Clock(2, 15), 123, Clock(23, 30)},
            "2. ",
            "2. Zurückgerechnet werden 0 h 45 min (45 min): 45 min × 0,1 ‰ / 60 min = 0,0750 ‰, auf zwei "
            "Stellen abgerundet 0,07 ‰."},
        StepCase{
            "MaximumRoundedDown",
            {Clock(12, 0), Clock(12, 59), 0, Clock(6, 0)},
            "4. ",
            "4. Zurückgerechnet wird der ganze Zeitraum von 0 h 59 min (59 min): 59 min × 0,2 ‰ / 60 min = "
            "0,1966 ‰, auf zwei Stellen abgerundet 0,19 ‰."},
        StepCase{"NoLevelForTheMinimum",
                 {Clock(12, 0), Clock(12, 0), 10, std::nullopt},
                 "Der Mindestwert",
                 "Der Mindestwert erreicht keinen der Grenzwerte 0,3 ‰ / 0,5 ‰ / 1,1 ‰ / 1,6 ‰."},
        StepCase{"NoLevelForTheMaximum",
                 {Clock(12, 0), Clock(12, 0), 10, std::nullopt},
                 "Der Höchstwert",
                 "Der Höchstwert erreicht weder 2,0 ‰ noch 3,0 ‰."},
        StepCase{
            "BothMaximumLevels",
            {Clock(12, 0), Clock(14, 0), 260, std::nullopt},
            "Der Höchstwert",
            "Der Höchstwert erreicht: 2,0 ‰ – verminderte Schuldfähigkeit prüfen; 3,0 ‰ – Schuldunfähigkeit "
            "prüfen."},
        StepCase{"WithoutCurrentResults",
                 {Clock(12, 0), Clock(14, 0), 260, std::nullopt},
                 "Blutprobe",
                 "Blutprobe und Schätzung: Ohne aktuelle Berechnung der Kurven ist kein Vergleich mit der "
                 "Schätzung "
                 "möglich."}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The page's lines with a face in which every character is 2,5 mm wide: 72 characters fit the
// 180 mm between the margins.
TEST(BackCalcPage, ParagraphsWrappedAtWordsWithinTheMargins) {
    const QStringList paragraphs =
        BackCalcParagraphs(BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)}), std::nullopt);
    const QDate day(2026, 12, 15);
    const std::vector<ReportLine> lines =
        BackCalcPageLines(paragraphs, day, [](const QString& text, int) { return int(text.size()) * 250; });
    ASSERT_GE(lines.size(), 3u);

    EXPECT_EQ(lines.front().Y, 2000);
    EXPECT_EQ(lines.front().Size, 16);
    EXPECT_TRUE(lines.front().BoldItalic);
    EXPECT_EQ(lines.front().Text, "Rückrechnung der Blutalkoholkonzentration auf die Tatzeit");

    // The body: every word of every paragraph and of the disclaimer, in order, no line too wide,
    // one line step (4 mm) apart and one more where a paragraph is empty.
    QStringList expectedWords;
    int expectedLinesAtLeast = 0;
    for (const QString& paragraph :
         paragraphs + QStringList{QString(), QString::fromUtf8(kBackCalcDisclaimer)}) {
        expectedWords << paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        expectedLinesAtLeast += paragraph.isEmpty() ? 0 : int((paragraph.size() + 71) / 72);
    }
    QStringList words;
    int y = 3000 - 400;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Size, 10);
        EXPECT_FALSE(lines[i].BoldItalic);
        EXPECT_LE(lines[i].Text.size(), 72) << lines[i].Text.toStdString();
        EXPECT_GT(lines[i].Y, y);
        EXPECT_EQ((lines[i].Y - 3000) % 400, 0);
        y = lines[i].Y;
        words << lines[i].Text.split(QLatin1Char(' '));
    }
    EXPECT_EQ(words, expectedWords);
    EXPECT_GE(int(lines.size()) - 2, expectedLinesAtLeast);
    // The groups of steps stay apart on paper: the empty paragraph before the minimum is a gap.
    const auto minimum = std::find_if(lines.begin(), lines.end(), [](const ReportLine& line) {
        return line.Text.startsWith(QStringLiteral("Mindestwert zur Tatzeit"));
    });
    ASSERT_NE(minimum, lines.end());
    EXPECT_EQ(minimum->Y - (minimum - 1)->Y, 800);

    const ReportLine& footer = lines.back();
    EXPECT_EQ(footer.Size, 8);
    EXPECT_EQ(footer.Y, lines[lines.size() - 2].Y + 800);
    EXPECT_EQ(footer.Text,
              DateToStr(day) + QStringLiteral(", Rückrechnung erstellt mit ZECHOLIN Version 2.2"));
}

} // namespace
