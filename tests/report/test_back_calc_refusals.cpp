// The lines that refuse the back-calculation's inputs, as the dialog and the command line show them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/back_calculation.h"
#include "report/back_calc_refusals.h"
#include "request/back_calc_texts.h"
#include "tests/support/qstring_print.h"

namespace {

// `texts` is filled in the order incident, sample, measured value, end of drinking, second sample,
// second measured value; cases without a second sample leave out the last two. `line` is the whole
// expected message, not a part of it.
struct RefusalCase {
    BackCalcTexts texts;
    BackCalcField field;
    const char* line;
};

TEST(BackCalcRefusals, EveryTypedRefusal) {
    // A sample time earlier than the incident is read as the next day: 21:50 after 22:00 is 23 h
    // 50 min later and 11:00 is 13 h, both over the limit of 12 hours. From 10:00 to 23:00 is also
    // 13 h, but on the same day, so that line says nothing about the following day. The second
    // sample 22:30 lies after the incident yet before the first sample, which gives a line of its
    // own. " 3:75 " is quoted without its blanks, and a lone comma counts as no value rather than
    // a malformed one.
    const RefusalCase cases[] = {
        {{"", "3:00", "1,00", ""},
         BackCalcField::Incident,
         "Tatzeit: bitte eine Uhrzeit angeben (H:MM oder HH:MM)."},
        {{"25:00", "3:00", "1,00", ""},
         BackCalcField::Incident,
         "Tatzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {{"23:00", " 3:75 ", "1,00", ""},
         BackCalcField::Sample,
         "Zeit der Blutentnahme: „3:75“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {{"23:00", "3:00", " , ", ""},
         BackCalcField::Measured,
         "Messwert: bitte den Messwert der Blutprobe angeben (0,01 bis 9,999 ‰)."},
        // A lab's mean with three decimals is read; a fourth decimal is not.
        {{"23:00", "3:00", "1,2345", ""},
         BackCalcField::Measured,
         "Messwert: „1,2345“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,999 ‰ mit höchstens drei "
         "Nachkommastellen)."},
        {{"22:00", "23:00", "0,76", "", "22:30", "0,69"},
         BackCalcField::Sample2,
         "Zweite Blutentnahme: „22:30“ liegt nicht nach der ersten Blutentnahme 23:00."},
        {{"22:00", "23:00", "0,76", "", "10:30", "0,69"},
         BackCalcField::Sample2,
         "Zweite Blutentnahme: „10:30“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden "
         "Tages gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        // Ten minutes before the incident is the next day; the text says how it was read.
        {{"22:00", "21:50", "1,20", ""},
         BackCalcField::Sample,
         "Blutentnahme: „21:50“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden Tages "
         "gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        {{"22:00", "11:00", "1,20", ""},
         BackCalcField::Sample,
         "Blutentnahme: „11:00“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden Tages "
         "gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        {{"10:00", "23:00", "1,20", ""},
         BackCalcField::Sample,
         "Blutentnahme: „23:00“ liegt mehr als 12 Stunden nach der Tatzeit 10:00."},
        // The one range of both calculations starts at 0,01, a lab mean's third decimal included.
        {{"23:00", "3:00", "0", ""},
         BackCalcField::Measured,
         "Messwert: „0“ liegt nicht im Bereich 0,01 bis 9,999 ‰."},
        {{"23:00", "3:00", "0,009", ""},
         BackCalcField::Measured,
         "Messwert: „0,009“ liegt nicht im Bereich 0,01 bis 9,999 ‰."},
        {{"22:00", "23:00", "0,76", "", "0:00", "0,6,9"},
         BackCalcField::Measured2,
         "Messwert der zweiten Blutprobe: „0,6,9“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,999 ‰ mit "
         "höchstens drei Nachkommastellen)."},
        {{"23:00", "3:00", "1,00", "22:0"},
         BackCalcField::DrinkingEnd,
         "Trinkende: „22:0“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {{"22:00", "21:59", "1,00", ""},
         BackCalcField::Sample,
         "Blutentnahme: „21:59“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden Tages "
         "gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        {{"22:00", "0:30", "0,85", "22:15"},
         BackCalcField::DrinkingEnd,
         "Trinkende: „22:15“ liegt nach der Tatzeit 22:00. Getränke nach der Tat bitte als Nachtrunk "
         "angeben."},
    };
    for (const RefusalCase& c : cases) {
        QString error;
        // Starts at a field that none of the cases expects, so a refusal that leaves it unset
        // fails the comparison.
        BackCalcField field = BackCalcField::AfterDrink;
        EXPECT_FALSE(ParseBackCalcTexts(c.texts, error, &field));
        EXPECT_EQ(error, QString::fromUtf8(c.line));
        EXPECT_EQ(field, c.field) << c.line;
    }
    // An accepted input must clear an old message. Drinking that ends exactly at the incident,
    // 22:00, is allowed, while 22:15 is refused above; 0:30 is read as the next day, 2 h 30 min
    // after the incident. The field argument may be left out.
    QString error = QStringLiteral("stale");
    EXPECT_TRUE(ParseBackCalcTexts({"22:00", "0:30", "0,85", "22:00"}, error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(BackCalcRefusals, PostIncidentDrinks) {
    // Times are minutes after midnight: 22 * 60 is 22:00 and 30 is 0:30 on the next day. The span
    // crosses midnight, so comparing the bare numbers would wrongly put a drink at 22:30 (1350)
    // after the sample (30).
    const BackCalcInput input{22 * 60, 30, 85, std::nullopt};
    const WidmarkRange person{0.6, 0.8, 70.0};
    // Half a litre at 5 per cent by volume, taken at 22:30 and so between incident and sample. It
    // is valid by itself, which leaves the other drink or the number of drinks as the reason for a
    // refusal.
    const AfterDrink beer{22 * 60 + 30, std::nullopt, 0.5, 5.0};
    // Drinks are numbered from 1 in the text, so the bad second entry is "Nachtrunk 2". An amount
    // of 0.0 is refused because the range starts above 0. Six valid drinks are refused for their
    // number alone, in a line that names no single drink.
    const std::pair<std::vector<AfterDrink>, const char*> cases[] = {
        {{beer, {21 * 60 + 30, std::nullopt, 0.5, 5.0}},
         "Nachtrunk 2: „21:30“ liegt nicht zwischen der Tatzeit 22:00 und der Blutentnahme 0:30."},
        {{{22 * 60 + 30, std::nullopt, 0.0, 5.0}},
         "Nachtrunk 1: bitte die Menge in Litern (über 0 bis 10) und den Alkoholgehalt in Volumenprozent "
         "(über 0 "
         "bis 100) angeben."},
        {{beer, beer, beer, beer, beer, beer}, "Nachtrunk: höchstens 5 Getränke."},
    };
    for (const auto& [drinks, line] : cases) {
        const BackCalcOutcome outcome = BackCalculateChecked(input, drinks, person);
        // Has to be an ASSERT, since the next line dereferences the optional; the expected line
        // tells which case failed.
        ASSERT_TRUE(outcome.refusal) << line;
        EXPECT_EQ(BackCalcRefusalText(*outcome.refusal), QString::fromUtf8(line));
    }
    // The same valid drink, now without a person: only the missing data for converting it can
    // cause the refusal.
    const BackCalcOutcome without = BackCalculateChecked(input, std::vector<AfterDrink>{beer}, std::nullopt);
    ASSERT_TRUE(without.refusal);
    EXPECT_EQ(
        BackCalcRefusalText(*without.refusal),
        "Nachtrunk: ohne Person (Geschlecht, Körpermasse, Widmarkfaktor einer Berechnung) lässt er sich "
        "nicht umrechnen.");
}

TEST(BackCalcRefusals, DrinkingAmount) {
    // The text is made from the code and the inputs alone, with no calculation run. The measured
    // value counts hundredths: 1000 is shown as "10,00", one step above the upper end 9,99.
    EXPECT_EQ(AmountRefusalText(AmountRefusalCode::MeasuredOutOfRange, {1000, 7 * 60, 20 * 60}),
              "Messwert: „10,00“ liegt nicht im Bereich 0,01 bis 9,99 ‰.");
    // Both times are 20 * 60, that is 20:00, so no time lies between the start of drinking and the
    // sample.
    EXPECT_EQ(AmountRefusalText(AmountRefusalCode::SampleAtStart, {100, 20 * 60, 20 * 60}),
              "Blutentnahme: „20:00“ fällt auf den Trinkbeginn; zwischen beiden muss Zeit liegen.");
}

} // namespace
