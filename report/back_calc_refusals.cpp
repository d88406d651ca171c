/*
 * Turns refusals of the back-calculation and of the drinking amount into German sentences for the
 * user. ParseBackCalcTexts runs the parser and, when it yields no input, passes the refusal to
 * BackCalcRefusalText, which words the codes about a single field itself and hands the rest to
 * DaysRefusal, where mostly times are held against each other. AmountFieldRefusalText rewords
 * three codes of the measured value for two decimals and otherwise falls back to
 * BackCalcRefusalText. AmountRefusalText stands apart, with its own codes and numeric input.
 */
#include "report/back_calc_refusals.h"

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "report/clock_text.h"
#include "report/number_text.h"
#include "request/back_calc_texts.h"
#include "request/refusal_sentence.h"

namespace {

QString Quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString Clock(int minuteOfDay) {
    return QString::fromStdString(MinuteOfDayText(minuteOfDay));
}

// The refused text as typed, or the refused clock time where the input came as numbers.
QString Typed(const BackCalcRefusal& r) {
    return r.text.empty() ? Clock(r.clock) : QString::fromStdString(r.text);
}

QString Hundredths(int hundredths) {
    return QString::fromStdString(HundredthsText(hundredths));
}

// "0,01 bis 9,99 ‰", with a lab value's third decimal "0,01 bis 9,999 ‰".
QString MeasuredRange(const char* joiner, bool thirdDecimal) {
    // The upper bound is formatted in hundredths, which cannot hold a third decimal, so a literal
    // 9 is put behind it: 9,99 becomes 9,999. This fits only a bound that is itself all nines
    // after the comma.
    return QStringLiteral("%1 %2 %3%4 ‰")
        .arg(Hundredths(kLeastMeasured), QString::fromUtf8(joiner), Hundredths(kMostMeasured),
             thirdDecimal ? QStringLiteral("9") : QString());
}

// Drinks are counted from 0 in the refusal and from 1 in the text.
QString DrinkName(const BackCalcRefusal& r) {
    return QStringLiteral("Nachtrunk %1").arg(r.drink + 1);
}

QString DaysRefusal(const BackCalcRefusal& r) {
    switch (r.code) {
    case BackCalcRefusalCode::SampleTooLate:
        // A clock time smaller than the incident's was read as the next day's, and the first
        // wording tells the user so: with the incident at 20:00 (1200) and a sample at 19:00
        // (1140), 1140 < 1200 picks it. The limit is kept in minutes and shown in hours.
        return (r.field == BackCalcField::Sample2 ? QStringLiteral("Zweite Blutentnahme")
                                                  : QStringLiteral("Blutentnahme")) +
               (r.clock < r.incident
                    ? QStringLiteral(": %1 liegt vor der Tatzeit %2 und wird darum als Uhrzeit des folgenden "
                                     "Tages gelesen; so liegt sie mehr als %3 Stunden nach der Tatzeit.")
                    : QStringLiteral(": %1 liegt mehr als %3 Stunden nach der Tatzeit %2."))
                   .arg(Quoted(Typed(r)), Clock(r.incident))
                   .arg(kLongestSampleDelay / 60);
    case BackCalcRefusalCode::SecondSampleTooEarly:
        return QStringLiteral("Zweite Blutentnahme: %1 liegt nicht nach der ersten Blutentnahme %2.")
            .arg(Quoted(Typed(r)), Clock(r.sample));
    // Both distances are counted forward from the incident. With the incident at 22:00 and the
    // sample at 23:30 (90 minutes), an end at 09:00 is 660 minutes on, beyond the sample, and gets
    // the wording with both readings; an end at 23:00 is only 60 minutes on and gets the plain one
    // below.
    case BackCalcRefusalCode::DrinkingEndAfterIncident:
        // The clock alone does not tell the day: an end between the incident and the sample lies
        // after the incident; any other lies after it or more than 12 hours before it.
        if (MinutesForward(r.incident, r.clock) > MinutesForward(r.incident, r.sample))
            return QStringLiteral(
                       "Trinkende: %1 liegt nach der Tatzeit %2 oder mehr als %3 Stunden vor ihr; ein "
                       "Trinkende wird bis %3 Stunden vor der Tatzeit angenommen. Getränke nach der "
                       "Tat bitte als Nachtrunk angeben.")
                .arg(Quoted(Typed(r)), Clock(r.incident))
                .arg(kLongestDrinkingEndBefore / 60);
        return QStringLiteral("Trinkende: %1 liegt nach der Tatzeit %2. Getränke nach der Tat bitte als "
                              "Nachtrunk angeben.")
            .arg(Quoted(Typed(r)), Clock(r.incident));
    case BackCalcRefusalCode::TooManyAfterDrinks:
        return QStringLiteral("Nachtrunk: höchstens %1 Getränke.").arg(kMostAfterDrinks);
    case BackCalcRefusalCode::AfterDrinkAmountInvalid:
        return DrinkName(r) + QStringLiteral(": bitte die Menge in Litern (über 0 bis %1) und den "
                                             "Alkoholgehalt in Volumenprozent (über 0 bis %2) angeben.")
                                  .arg(kMostAfterDrinkLitres)
                                  .arg(kMostAfterDrinkPercent);
    case BackCalcRefusalCode::AfterDrinkOutsideWindow:
        return DrinkName(r) +
               QStringLiteral(": %1 liegt nicht zwischen der Tatzeit %2 und der Blutentnahme %3.")
                   .arg(Quoted(Typed(r)), Clock(r.incident), Clock(r.sample));
    case BackCalcRefusalCode::AfterDrinkEndAfterSample:
        return DrinkName(r) + QStringLiteral(": das Ende %1 liegt nach der Blutentnahme %2 (ein Ende vor dem "
                                             "Beginn gilt für den folgenden Tag).")
                                  .arg(Quoted(Typed(r)), Clock(r.sample));
    // Any code without a case of its own ends at the sentence about the missing person, so a new
    // code needs a case here or in BackCalcRefusalText.
    default:
        break;
    }
    return QStringLiteral("Nachtrunk: ohne Person (Geschlecht, Körpermasse, Widmarkfaktor einer "
                          "Berechnung) lässt er sich nicht umrechnen.");
}

} // namespace

QString BackCalcFieldName(BackCalcField field) {
    switch (field) {
    case BackCalcField::Incident:
        return QStringLiteral("Tatzeit");
    case BackCalcField::Sample:
        return QStringLiteral("Zeit der Blutentnahme");
    case BackCalcField::Measured:
        return QStringLiteral("Messwert");
    case BackCalcField::DrinkingEnd:
        return QStringLiteral("Trinkende");
    case BackCalcField::Sample2:
        return QStringLiteral("Zeit der zweiten Blutentnahme");
    case BackCalcField::Measured2:
        return QStringLiteral("Messwert der zweiten Blutprobe");
    case BackCalcField::DrinkingStart:
        return QStringLiteral("Trinkbeginn");
    // Leaves the switch for the shared return, which gives the name without a number; DrinkName
    // supplies the numbered one. Without a default label, a compiler can warn of a new field that
    // has no name yet.
    case BackCalcField::AfterDrink:
        break;
    }
    return QStringLiteral("Nachtrunk");
}

// The rule of the single values and their spread: below 1 per mille 0,1, from 1 per mille 10 % of
// the mean (BGHSt 28, 1).
QString SpreadRefusal(const BackCalcRefusal& r) {
    const bool belowOne = r.mean < 1000.0;
    // Mean, spread and limit are in thousandths of a per mille. A mean of 1234.5 at 10 % permits
    // 123.45, shown as 0,12345 ‰, which is why the limit gets up to five decimals and the spread
    // three. The sentence below spells out 0,1 ‰ and 10 % by hand, so it must change together with
    // the constants.
    const double permitted = belowOne ? kSpreadBelowOne : r.mean * kSpreadPercentFromOne / 100.0;
    return QStringLiteral(": Die Einzelwerte %1 streuen um %2 ‰ (größter minus kleinster Wert); zulässig "
                          "sind unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts (BGHSt 28, 1), hier %3 ‰. Der "
                          "Mittelwert ist nicht verwertbar.")
        .arg(Quoted(Typed(r)), TrimmedDecimalText(r.spread / 1000.0, 3),
             TrimmedDecimalText(permitted / 1000.0, 5));
}

QString BackCalcRefusalText(const BackCalcRefusal& r) {
    // A drink after the incident is named with its number, so that the user finds the right one
    // among several.
    const QString field = r.field == BackCalcField::AfterDrink ? DrinkName(r) : BackCalcFieldName(r.field);
    switch (r.code) {
    case BackCalcRefusalCode::ClockMissing:
        return field + QStringLiteral(": bitte eine Uhrzeit angeben (H:MM oder HH:MM).");
    case BackCalcRefusalCode::ClockInvalid:
        return RefusalSentence(field, Typed(r), RefusalFinding::NoClockTime);
    case BackCalcRefusalCode::MeasuredMissing:
        // The whole range the field takes: a lab mean may carry a third decimal.
        return field + QStringLiteral(": bitte den Messwert der Blutprobe angeben (%1).")
                           .arg(MeasuredRange("bis", true));
    case BackCalcRefusalCode::MeasuredInvalid:
        return field + QStringLiteral(": %1 ist kein gültiger Wert (eine Zahl von %2 mit "
                                      "höchstens drei Nachkommastellen).")
                           .arg(Quoted(Typed(r)), MeasuredRange("bis", true));
    case BackCalcRefusalCode::MeasuredOutOfRange:
        return RefusalSentence(field, Typed(r), RefusalFinding::OutOfRange, MeasuredRange("bis", true));
    case BackCalcRefusalCode::SingleValueCount:
        return field + QStringLiteral(": %1 sind %2 Einzelwerte; bitte einen Wert oder %3 bis %4 Einzelwerte "
                                      "angeben, getrennt durch Leerzeichen oder Semikolon.")
                           .arg(Quoted(Typed(r)))
                           .arg(r.count)
                           .arg(kLeastSingleValues)
                           .arg(kMostSingleValues);
    case BackCalcRefusalCode::SpreadTooLarge:
        return field + SpreadRefusal(r);
    // The remaining codes go to DaysRefusal, which puts its own name in front and does not use
    // `field`.
    default:
        break;
    }
    return DaysRefusal(r);
}

// On success `error` is emptied and `refused` keeps its old value; on a refusal `error` gets the
// sentence and `refused`, which may be null, the field.
std::optional<BackCalcInput> ParseBackCalcTexts(const BackCalcTexts& texts, QString& error,
                                                BackCalcField* refused) {
    BackCalcRefusal refusal;
    std::optional<BackCalcInput> input = ParseBackCalcInput(texts, refusal);
    if (input) {
        error.clear();
        return input;
    }
    error = BackCalcRefusalText(refusal);
    if (refused)
        *refused = refusal.field;
    return std::nullopt;
}

QString AmountFieldRefusalText(const BackCalcRefusal& r) {
    // The drinking amount takes two decimals only.
    if (r.field == BackCalcField::Measured && r.code == BackCalcRefusalCode::MeasuredMissing)
        return QStringLiteral("Messwert: bitte den Messwert der Blutprobe angeben (%1).")
            .arg(MeasuredRange("bis", false));
    // With `single` set, the general wording with three decimals stays, here and for the range
    // check below; otherwise the upper bound reads 9,99 instead of 9,999.
    if (r.field == BackCalcField::Measured && r.code == BackCalcRefusalCode::MeasuredInvalid && !r.single)
        return QStringLiteral("Messwert: %1 ist kein gültiger Wert (eine Zahl von %2 mit höchstens "
                              "zwei Nachkommastellen).")
            .arg(Quoted(Typed(r)), MeasuredRange("bis", false));
    if (r.field == BackCalcField::Measured && r.code == BackCalcRefusalCode::MeasuredOutOfRange && !r.single)
        return RefusalSentence(QStringLiteral("Messwert"), Typed(r), RefusalFinding::OutOfRange,
                               MeasuredRange("bis", false));
    return BackCalcRefusalText(r);
}

QString AmountRefusalText(AmountRefusalCode code, const AmountInput& input) {
    switch (code) {
    case AmountRefusalCode::MeasuredOutOfRange:
        // The input holds numbers and no typed text, so the value is formatted back from
        // hundredths for the sentence.
        return RefusalSentence(QStringLiteral("Messwert"), Hundredths(input.measured),
                               RefusalFinding::OutOfRange, MeasuredRange("bis", false));
    case AmountRefusalCode::SampleAtStart:
        return QStringLiteral("Blutentnahme: %1 fällt auf den Trinkbeginn; zwischen beiden muss Zeit liegen.")
            .arg(Quoted(Clock(input.sample)));
    // Shares the return after the switch, so every path yields a sentence.
    case AmountRefusalCode::WithoutPerson:
        break;
    }
    return QStringLiteral("Trinkmenge: ohne Person (Geschlecht, Körpermasse, Widmarkfaktor einer "
                          "Berechnung) lässt sie sich nicht berechnen.");
}
