/*
 * Writes a blood alcohol back-calculation out as German paragraphs, with the figures and the
 * arithmetic behind them. The results arrive finished; no minimum or maximum is calculated here.
 * BackCalcParagraphs joins the sections in reading order, and the plain text, the text with
 * disclaimer and the page with case data wrap its list. Clock times are held as minutes from the
 * incident and become text in ClockFromIncident; rounded results are hundredths of a per mille, a
 * lab's readings thousandths. A section that does not apply returns an empty list, and an empty
 * string in a list stands for a blank line.
 */
#include "report/back_calc_text.h"

#include <algorithm>
#include <cmath>

#include "report/clock_text.h"
#include "report/legal_level_texts.h"
#include "report/limit_texts.h"
#include "report/number_text.h"

namespace {

QString U(const std::string& text) {
    return QString::fromStdString(text);
}

// A rate or level as the rules name it, one decimal with the unit: 10 -> "0,1 ‰".
QString Level(int hundredths) {
    return U(LevelText(hundredths / 100.0));
}

// Floor of a / b for any sign of a (b > 0).
int FloorDiv(int a, int b) {
    // C++ division cuts toward zero, so -30 / 1440 would give day 0 for a time half an hour before
    // midnight. The negative branch rounds away from zero instead: -((30 + 1439) / 1440) = -1,
    // while exactly -1440 still gives -((1440 + 1439) / 1440) = -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The addition of a rate (hundredths per hour) over `minutes`: the exact quotient in
// ten-thousandths, then the written figure rounded as the rule says.
QString Addition(int minutes, int ratePerHour, int addition, bool up) {
    QString text = QStringLiteral("%1 min × %2 / 60 min ").arg(minutes).arg(Level(ratePerHour));
    // Integers keep the test for an exact quotient free of floating-point error. Dividing by 60 is
    // put off, so 10 hundredths per hour over 130 min is held as 10 × 130 × 100 = 130000, which
    // stands for 2166.67 ten-thousandths.
    const int numerator = ratePerHour * minutes * 100; // ten-thousandths x 60
    // 6000 is one hundredth of a per mille in this scale (100 ten-thousandths × 60). A multiple of
    // it needs no rounding note: 120 min at 10 hundredths per hour gives 120000, a plain 0,20.
    if (numerator % 6000 == 0)
        return text + QStringLiteral("= ") + PerMilleText(addition);
    // Adding half the divisor rounds to the nearest ten-thousandth: (2 × 130000 + 60) / 120 =
    // 2167, printed as 0,2167. This is for display; the written hundredths come in as `addition`
    // and are not derived again here.
    const int tenThousandths = (2 * numerator + 60) / 120; // half up, all figures are positive
    const QString exact = QStringLiteral("%1,%2")
                              .arg(tenThousandths / 10000)
                              .arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
    // Four decimals can still be exact when the hundredths are not: 3 min at 10 hundredths per
    // hour is 3000 / 60 = 50 ten-thousandths and gets "=", while 130000 leaves a remainder of 40
    // and gets "≈".
    text +=
        (numerator % 60 == 0 ? QStringLiteral("= ") : QStringLiteral("≈ ")) + exact + QStringLiteral(" ‰");
    return text + (up ? QStringLiteral(", aufgerundet ") : QStringLiteral(", abgerundet ")) +
           PerMilleText(addition);
}

QString LevelItems(const std::vector<LegalLimit>& levels) {
    QStringList items;
    for (const LegalLimit& limit : levels)
        items << Level(limit.level) + QStringLiteral(" (") +
                     QString::fromStdString(LegalLevelLaw(limit.kind)) + QLatin1Char(')');
    return items.join(QStringLiteral("; "));
}

QString LevelNames(std::span<const LegalLimit> levels) {
    QStringList names;
    for (const LegalLimit& limit : levels)
        names << Level(limit.level);
    // German "weder … noch" joins exactly two levels, so any other number falls through to the
    // list with slashes. The result is the object of "erreicht" in LevelSentence and has to fit
    // that verb.
    if (names.size() == 2)
        return QStringLiteral("weder %1 noch %2").arg(names[0], names[1]);
    return QStringLiteral("keinen der Grenzwerte ") + names.join(QStringLiteral(" / "));
}

// A share of post-incident drinking: the exact quotient, then the hundredths as the rule rounds
// them; beyond 99,99 per mille only that bound.
QString Share(double exact, int hundredths, bool up) {
    // The negated comparison also catches a value that is not a number, since every comparison
    // with one is false. Such a share and an infinite one print as the bound instead of reaching
    // the number formatting.
    if (!(exact < kShareCap / 100.0))
        return QStringLiteral("≥ ") + PerMilleText(kShareCap);
    QString text = ExactOrRounded(exact, 4) + QStringLiteral(" ‰");
    // The rounding is mentioned where it changed the figure. An exact 0.428571 with 43 hundredths
    // reads "≈ 0,4286 ‰, aufgerundet 0,43 ‰"; an exact 0.43 stops after "= 0,43 ‰". The small
    // tolerance absorbs the floating-point error of the multiplication by 100.
    if (!(std::fabs(exact * 100.0 - hundredths) <= 1e-9))
        text += (up ? QStringLiteral(", aufgerundet ") : QStringLiteral(", abgerundet ")) +
                PerMilleText(hundredths);
    return text;
}

// Tenths as one decimal with the comma: 1367 -> "136,7".
QString Tenths(long long tenths) {
    // Expects a figure of zero or more: the remainder of a negative number is negative too and
    // would put a second minus sign after the comma.
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

// Grams (or drinks) as exact figure and as the tenths the rule writes.
QString Rounded(double exact, long long tenths, bool up, const QString& unit) {
    // Only absurd factors get here; TenthsUp and TenthsDown hold the figure at a trillion tenths.
    if (!(exact < 1e11))
        return QStringLiteral("≥ ") + Tenths(tenths) + unit;
    // The tolerance grows with the figure because the error of a double does too; a fixed one
    // would report rounding for large amounts that are exact. 40.0 g with 400 tenths reads "= 40,0
    // g", while 40.04 g rounded down reads "= 40,04 g, abgerundet 40,0 g".
    if (std::fabs(exact * 10.0 - static_cast<double>(tenths)) <= 1e-9 * std::max(1.0, exact))
        return QStringLiteral("= ") + Tenths(tenths) + unit;
    return ExactOrRounded(exact, 4) + unit +
           (up ? QStringLiteral(", aufgerundet ") : QStringLiteral(", abgerundet ")) + Tenths(tenths) + unit;
}

// The person's factors named in words: a formula below writes r for the one its step names.
QString PersonText(const WidmarkRange& person) {
    // massTo above zero marks a body mass given as a range. Then `mass` is its lower end and is
    // paired with the smallest factor, massTo with the largest, so that r × m spans the widest
    // range. With a single mass both factors share it.
    if (person.massTo > 0)
        return QStringLiteral("Widmarkfaktoren der Person (kleinster %1 mit dem leichtesten Gewicht m %3 kg, "
                              "größter %2 mit dem schwersten Gewicht m %4 kg; Körpermasse als Bereich %3 bis "
                              "%4 kg, jeder Wert zugunsten: %5)")
            .arg(ExactOrRounded(person.rMin, 4), ExactOrRounded(person.rMax, 4),
                 TrimmedDecimalText(person.mass, 2), TrimmedDecimalText(person.massTo, 2),
                 QString::fromUtf8(kWeightRangeCourts));
    return QStringLiteral("Widmarkfaktoren der Person (kleinster %1, größter %2), Körpermasse m %3 kg")
        .arg(ExactOrRounded(person.rMin, 4), ExactOrRounded(person.rMax, 4), ExactOrRounded(person.mass, 2));
}

// "r = 0,6": the factor a step uses, written where the step names it.
QString FactorIs(double factor) {
    return QStringLiteral("r ") + ExactOrRounded(factor, 4);
}

// A serum divisor as written: 1.2 -> "1,2", 1.236 -> "1,236".
QString SerumDivisorText(double divisor) {
    return TrimmedDecimalText(divisor, 3);
}

QString CautionText(const BackCalcResult& r) {
    return BackCalcCaution(r);
}

// The exact mean of a lab's single values, per mille (or g/l).
double MeanOf(const MeasuredReading& m) {
    long long sum = 0;
    for (const int value : m.singles)
        sum += value;
    // Single values are thousandths, so the divisor carries the 1000 as well as their number:
    // 1230, 1240, 1250 and 1236 sum to 4956, and 4956 / 4000 = 1.239. Without single values the
    // typed figure stands in, which also avoids a division by zero.
    return m.singles.empty() ? m.typedThousandths / 1000.0
                             : static_cast<double>(sum) / (1000.0 * static_cast<double>(m.singles.size()));
}

// Thousandths with three decimals: 1234 -> "1,234".
QString Thousandths(int thousandths) {
    return QStringLiteral("%1,%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
}

// The lab's single values, their exact mean and their spread.
QString SinglesText(const MeasuredReading& m) {
    // A value divisible by ten has no third decimal, so 1230 prints as 1,23 and 1235 as 1,235. The
    // unit follows the sample: g/l for serum, per mille for whole blood.
    QStringList values;
    // As a lab writes them: two decimals, three where the value has them.
    for (const int value : m.singles)
        values << (value % 10 == 0 ? U(HundredthsText(value / 10)) : Thousandths(value));
    return QStringLiteral(
               "Einzelwerte des Labors %1 %2, Mittelwert (Mittelwert des Labors, berechnet) %3 %2, "
               "Streuung %4 %2 (zulässig unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts, "
               "BGHSt 28, 1)")
        .arg(values.join(QStringLiteral("; ")), m.serum ? QStringLiteral("g/l") : QStringLiteral("‰"),
             ExactOrRounded(MeanOf(m), 5), TrimmedDecimalText(m.spread / 1000.0, 3));
}

// The value as read and where the minimum's and the maximum's rules start from it; with `amount`
// the least and the most drinking amount in their place.
QString ReadingText(const MeasuredReading& m, bool amount = false) {
    QString text;
    const QString typed =
        m.singles.empty() ? Thousandths(m.typedThousandths) : TrimmedDecimalText(MeanOf(m), 5);
    // Serum holds more alcohol than whole blood, so the reading is divided down. The smaller
    // quotient leaves the larger figure and feeds the maximum, the larger one feeds the minimum:
    // 1,236 g/l divided by 1,236 is 1 ‰ there. Swapping the two would turn both bounds against the
    // person.
    if (m.serum)
        text = QStringLiteral("%1 g/l im Serum oder Plasma, umgerechnet auf Vollblut zugunsten mit zwei "
                              "Quotienten: für den Höchstwert %1 / %2 (kleinster veröffentlichter Quotient, "
                              "BGH IV ZR 212/01) %3 ‰, für den Mindestwert %1 / %4 (1,2 × 1,03, größter "
                              "Quotient nach der Richtlinie der Blutalkohollabore) %5 ‰")
                   .arg(typed, SerumDivisorText(kSerumDivisorMaximum), ExactOrRounded(m.perMilleMaximum, 4),
                        SerumDivisorText(kSerumDivisorMinimum), ExactOrRounded(m.perMille, 4));
    else if (!m.singles.empty())
        text = QString();
    else if (m.typedThousandths % 10 != 0)
        text = QStringLiteral("%1 ‰ (Mittelwert des Labors)").arg(Thousandths(m.typedThousandths));
    else
        text = PerMilleText(m.typedThousandths / 10);
    // With single values the lab's list leads and the serum conversion, if there is one, follows
    // after a semicolon. For whole blood the branch above leaves the text empty on purpose, since
    // the mean is already part of SinglesText.
    if (!m.singles.empty())
        text = SinglesText(m) + (text.isEmpty() ? QString() : QStringLiteral("; ") + text);
    // A reading that already has two decimals starts both calculations at the same figure and
    // needs no further words. One of 1,234 ‰ is cut to 1,23 for the minimum and raised to 1,24 for
    // the maximum, and both starts are then named.
    if (m.minimumStart == m.maximumStart)
        return text;
    return text + QStringLiteral("; für %3 auf zwei Nachkommastellen abgeschnitten %1, für %4 aufgerundet %2")
                      .arg(PerMilleText(m.minimumStart), PerMilleText(m.maximumStart),
                           amount ? QStringLiteral("die geringste Menge") : QStringLiteral("den Mindestwert"),
                           amount ? QStringLiteral("die größte Menge") : QStringLiteral("den Höchstwert"));
}

QString MeasuredText(const BackCalcInput& in) {
    // A reading carries the thousandths, the serum conversion and the single values. Without one,
    // the hundredths in `measured` are the whole of the value.
    return in.reading ? ReadingText(*in.reading) : PerMilleText(in.measured);
}

// The first sample's own results (the result's are both samples' where a second was given).
int FirstMinimum(const BackCalcResult& r) {
    // Once there is a second sample, r.minimum may come from that one. The numbered steps add up
    // the first sample's figures, so they must end in the first sample's own minimum or the
    // printed sum would not match its parts.
    return r.second ? r.second->firstMinimum : r.minimum;
}
int FirstMaximum(const BackCalcResult& r) {
    return r.second ? r.second->firstMaximum : r.maximum;
}

QStringList InputParagraphs(const BackCalcResult& r) {
    const BackCalcInput& in = r.input;
    const QString incident = ClockFromIncident(in, 0);
    const QString sample = ClockFromIncident(in, r.interval);
    // Offsets count from the incident: the sample lies `interval` minutes after it, and the end of
    // drinking lies before it, hence the minus sign. The two range ends give the same clock times
    // as the line of inputs.
    return {
        QStringLiteral("Eingaben: Tatzeit %1, Blutentnahme %2, Messwert %3, Trinkende %4.")
            .arg(incident, sample, MeasuredText(in),
                 in.drinkingEnd ? ClockFromIncident(in, -r.drinkingEndBefore) : QStringLiteral("unbekannt")),
        QStringLiteral("Zeitraum von der Tatzeit bis zur Blutentnahme: %1 = %2.")
            .arg(ClockRangeFromIncident(in, 0, r.interval), DurationText(r.interval)),
        QString()};
}

// Step 1: the resorption phase, which the minimum does not back-calculate.
QString ResorptionStep(const BackCalcResult& r) {
    const BackCalcInput& in = r.input;
    // With no drinking end known the phase is counted from the incident itself, the latest moment
    // that can be assumed for drinking before it. The sentence has to come first, because the
    // phase named next rests on that assumption.
    QString text = in.drinkingEnd
                       ? QString()
                       : QStringLiteral("Das Trinkende ist nicht bekannt; zugunsten wird angenommen, "
                                        "dass bis zur Tatzeit getrunken wurde. ");
    // With its day, as every clock time of these steps.
    text += QStringLiteral("Resorptionsphase: zwei Stunden nach Trinkende, bis %1")
                .arg(ClockFromIncident(r.input, r.uncountedUntil));
    // uncountedUntil is an offset from the incident. Zero or less means the phase was over by
    // then, so the whole interval is counted back; an offset of 90 leaves the first 90 minutes
    // out.
    if (r.uncountedUntil <= 0)
        return text + QStringLiteral("; sie endete spätestens zur Tatzeit, zurückgerechnet wird der ganze "
                                     "Zeitraum.");
    text += QStringLiteral("; sie wird zugunsten nicht zurückgerechnet");
    // Nothing is left to count when the sample was taken within the phase. Saying so here explains
    // why step 2 drops the back-calculation.
    if (r.minutesCounted == 0)
        return text +
               QStringLiteral(", und der ganze Zeitraum von %1 liegt darin.").arg(DurationText(r.interval));
    return text + QStringLiteral("; davon liegen %1 im Zeitraum.").arg(DurationText(r.minutesNotCounted));
}

// The measured value less the post-incident drinking's share, as the results' sums begin.
QString MeasuredLess(const BackCalcResult& r, bool largest) {
    // `largest` picks the side. The minimum starts from `measured` and loses the largest share,
    // the maximum starts from MaximumStart and loses the smallest. Both choices push the bounds
    // apart, so the pairing must stay as it is.
    QString text = PerMilleText(largest ? r.input.measured : MaximumStart(r.input));
    // Nothing to take off the maximum where every drink ended too late for it.
    if (!r.afterDrinking || (!largest && r.afterDrinking->ethanolMaximum == 0.0))
        return text;
    // The shares are taken as rounded hundredths and not as the exact quotients, so a reader can
    // redo the sum from the printed figures: 1,10 − 0,43 leaves 0,67 to go on with.
    const AfterDrinking& a = *r.afterDrinking;
    return largest ? text + QStringLiteral(" − %1 (größter Anteil des Nachtrunks)")
                                .arg(PerMilleText(a.shareMaxHundredths))
                   : text + QStringLiteral(" − %1 (kleinster Anteil des Nachtrunks)")
                                .arg(PerMilleText(a.shareMinHundredths));
}

// Step 1 where a rising second sample shows that the uptake was not complete.
QString IncompleteUptakeStep(const BackCalcResult& r) {
    QString text = QStringLiteral(
        "Die zweite Blutprobe liegt um mehr als die zulässige Schwankung über der ersten: die Aufnahme des "
        "Alkohols war zur ersten Blutentnahme nicht abgeschlossen. Eine Rückrechnung setzt die "
        "abgeschlossene Aufnahme voraus (BGHSt 25, 246); für den Mindestwert wird darum kein Abbau "
        "hinzugerechnet.");
    // The extra sentence needs a drinking end that is both known and earlier than the incident. If
    // drinking went on up to the incident, or its end is unknown, the claim about alcohol drunk
    // before it would have no basis.
    if (r.input.drinkingEnd && r.drinkingEndBefore > 0)
        text += QStringLiteral(" Das Trinken endete vor der Tatzeit: der bis dahin getrunkene Alkohol zählt "
                               "nach BGHSt 25, 246 mit dem Wert, den er später erreichte, also mit dem "
                               "Messwert.");
    return text;
}

// "1,10 ‰ − 0,43 ‰ (größter Anteil des Nachtrunks) + 0,05 ‰ = 0,72 ‰": the minimum as a sum of the
// figures printed before it, each step as it was rounded.
QString MinimumSum(const BackCalcResult& r, int minimum) {
    // When the later drinks explain the whole reading, the difference could fall below zero, so no
    // sum is written and the result is given as 0,00 ‰. `minimum` is not used in this case.
    if (r.afterDrinking && r.afterDrinking->explainsAll)
        return QStringLiteral("%1. Der Messwert lässt sich vollständig durch den angegebenen Nachtrunk "
                              "erklären.")
            .arg(PerMilleText(0));
    // With neither an addition nor a share the sum would only repeat the measured value. If later
    // drinks are involved, an addition of 0,00 ‰ is still written, to keep the shape of the sum.
    if (r.minimumAddition == 0 && !r.afterDrinking)
        return PerMilleText(minimum) + QLatin1Char('.');
    // The result comes in as a parameter because callers differ: the first sample passes its own
    // minimum, and the second passes a partly filled result whose `minimum` is never set.
    return QStringLiteral("%1 + %2 = %3.")
        .arg(MeasuredLess(r, true), PerMilleText(r.minimumAddition), PerMilleText(minimum));
}

// The maximum as a sum, the safety margin last.
QString MaximumSum(const BackCalcResult& r, int maximum) {
    // A smallest share above the starting value would make the sum begin below zero. It then
    // begins at 0,00 ‰ with the reason in brackets: a start of 30 hundredths and a share of 35
    // give 0 and not -5. Equal figures are not floored, as their difference is zero anyway.
    const bool floored = r.afterDrinking && r.afterDrinking->shareMinHundredths > MaximumStart(r.input);
    const QString start =
        floored ? PerMilleText(0) + QStringLiteral(" (der kleinste Anteil des Nachtrunks übersteigt "
                                                   "den Messwert)")
                : MeasuredLess(r, false);
    return QStringLiteral("%1 + %2 + %3 (Sicherheitszuschlag) = %4.")
        .arg(start, PerMilleText(r.maximumAddition), PerMilleText(kMaximumSurcharge), PerMilleText(maximum));
}

QStringList MinimumParagraphs(const BackCalcResult& r) {
    QStringList p;
    p << QStringLiteral("Mindestwert zur Tatzeit (für die Grenzwerte des Straßenverkehrsrechts), Abbau %1 je "
                        "Stunde:")
             .arg(Level(kMinimumRatePerHour));
    // A rising second sample replaces the account of the resorption phase, since the minimum then
    // gets no addition for a different reason. The steps are numbered 1 to 3 here and go on with 4
    // and 5 in MaximumParagraphs, so a new step shifts those too.
    p << QStringLiteral("1. ") + (r.uptakeIncomplete ? IncompleteUptakeStep(r) : ResorptionStep(r));
    // With post-incident drinking the minimum is the measured value less its share (step 3).
    if (r.minutesCounted == 0)
        p << (r.afterDrinking
                  ? QStringLiteral("2. Eine Rückrechnung entfällt; kein Zuschlag (%1).").arg(PerMilleText(0))
                  : QStringLiteral("2. Eine Rückrechnung entfällt; Mindestwert = Messwert."));
    else
        p << QStringLiteral("2. Zurückgerechnet werden %1: %2.")
                 .arg(DurationText(r.minutesCounted),
                      Addition(r.minutesCounted, kMinimumRatePerHour, r.minimumAddition, false));
    // The plain figure is kept for the case where the minimum equals the measured value. Later
    // drinking still changes the minimum when no time is counted back, so that case goes through
    // MinimumSum and shows the subtraction.
    if (r.minutesCounted == 0 && !r.afterDrinking)
        p << QStringLiteral("3. Mindestwert: %1.").arg(PerMilleText(FirstMinimum(r)));
    else
        p << QStringLiteral("3. Mindestwert: ") + MinimumSum(r, FirstMinimum(r));
    p << QString();
    return p;
}

// The post-incident drinks the maximum does not take off, each with its end, and why.
QStringList LeftOutOfMaximum(const BackCalcResult& r) {
    if (!r.afterDrinking)
        return {};
    const AfterDrinking& a = *r.afterDrinking;
    QStringList drinks;
    // The flags run parallel to the drinks in the order they were entered, and i + 1 is the number
    // AfterDrinkParagraphs gives the same drink. Filtering or sorting the lists beforehand would
    // make the two sections name different drinks.
    for (std::size_t i = 0; i < a.countedMaximum.size() && i < a.endAfter.size(); ++i)
        if (!a.countedMaximum[i])
            drinks << QStringLiteral("Getränk %1 (Ende %2, %3 vor der Blutentnahme)")
                          .arg(i + 1)
                          .arg(ClockFromIncident(r.input, a.endAfter[i]),
                               DurationText(r.interval - a.endAfter[i]));
    // The empty list matters to the caller: appending it adds no paragraph, whereas an empty
    // string would leave a blank line between the maximum and the caution.
    if (drinks.isEmpty())
        return {};
    return {
        QStringLiteral("Für den Höchstwert nicht abgezogen: %1. Ein Nachtrunk, der weniger als zwei Stunden "
                       "vor der Blutentnahme endete, kann zugunsten noch nicht aufgenommen sein; ihn "
                       "abzuziehen würde den Höchstwert zulasten senken.")
            .arg(drinks.join(QStringLiteral("; ")))};
}

QStringList MaximumParagraphs(const BackCalcResult& r) {
    QStringList p;
    p << QStringLiteral(
             "Höchstwert zur Tatzeit (für die Frage der Schuldfähigkeit), Abbau %1 je Stunde; "
             "zugunsten wird angenommen, dass die Resorption zur Tatzeit abgeschlossen war; dazu ein "
             "einmaliger Sicherheitszuschlag von %2:")
             .arg(Level(kMaximumRatePerHour), Level(kMaximumSurcharge));
    // The whole interval is counted here, unlike in step 2, because the maximum assumes that
    // uptake was complete at the incident. The faster rate and rounding up both raise the figure.
    p << QStringLiteral("4. Zurückgerechnet wird der ganze Zeitraum von %1: %2.")
             .arg(DurationText(r.interval),
                  Addition(r.interval, kMaximumRatePerHour, r.maximumAddition, true));
    p << QStringLiteral("5. Höchstwert: ") + MaximumSum(r, FirstMaximum(r));
    p << LeftOutOfMaximum(r);
    if (r.caution)
        p << CautionText(r);
    p << QString();
    return p;
}

QString PhaseText(const SecondSampleResult& s) {
    // This phrase is set into sentences of different grammar. The undetermined case swaps its
    // first nine characters, the word "zulässige", for the dative form, so a change to the opening
    // word has to be carried into that replacement.
    const QString tolerance =
        QStringLiteral("zulässige Schwankung %1 ‰ (0,1 ‰ unter 1 ‰, ab 1 ‰ 10 % des Werts; der größere "
                       "der beiden Werte, BGHSt 28, 1)")
            .arg(TrimmedDecimalText(s.tolerance / 1000.0, 3));
    // Two samples give no elimination rate of the person (BGH NStZ 2001, 418).
    const QString notRate =
        QStringLiteral(" Die Änderung zwischen zwei Proben ist nicht der Abbau der Person "
                       "(BGH NStZ 2001, 418).");
    // Falling leaves the switch and is answered by the final return. Each of the outcomes ends
    // with the note that the change is not the person's elimination rate, since readers could
    // otherwise take the hourly figure printed before it for one.
    switch (s.phase) {
    case SamplePhase::Rising:
        return QStringLiteral("Der Wert steigt über die %1 hinaus: die Aufnahme des Alkohols lief zur ersten "
                              "Blutentnahme noch (ein spätes Getränk vor der Tat oder ein Nachtrunk); der "
                              "Mindestwert wird nicht zurückgerechnet.")
                   .arg(tolerance) +
               notRate;
    case SamplePhase::Undetermined:
        // "innerhalb der zulässigen Schwankung": the dative of the words above.
        return QStringLiteral("Die Änderung liegt innerhalb der %1: keine Aussage über Anstieg oder Abfall "
                              "(OLG Karlsruhe 2 Ss 239/96).")
                   .arg(QString(tolerance).replace(0, 9, QStringLiteral("zulässigen"))) +
               notRate;
    case SamplePhase::Falling:
        break;
    }
    return QStringLiteral("Der Wert fällt über die %1 hinaus: die Aufnahme war zur ersten Blutentnahme im "
                          "Wesentlichen abgeschlossen.")
               .arg(tolerance) +
           notRate;
}

// The second sample by the same rules, the change between the two samples and what it means.
QStringList SecondSampleParagraphs(const BackCalcResult& r) {
    if (!r.second)
        return {};
    const SecondSampleResult& s = *r.second;
    // The copy keeps the clock times and the later drinks of the case and swaps in the second
    // reading. `measured` has to be replaced together with `reading`: MeasuredLess takes the
    // minimum's start from the first of them, while MeasuredText prefers the second.
    BackCalcInput second = r.input;
    second.measured = s.input.reading.minimumStart;
    second.reading = s.input.reading;
    second.second.reset();
    // The second sample's own steps, for the same sums as the first's.
    BackCalcResult own;
    // Only a part of the result is filled, enough for MinimumSum and MaximumSum. `minimum`,
    // `maximum` and `uncountedUntil` stay unset, so a helper that reads those, such as
    // ResorptionStep, must not be given this object.
    own.input = second;
    own.interval = s.interval;
    own.minutesCounted = s.minutesCounted;
    own.minimumAddition = s.minimumAddition;
    own.maximumAddition = s.maximumAddition;
    own.afterDrinking = s.afterDrinking;
    // Both intervals start at the incident, so their difference is the time between the samples:
    // 90 and 150 minutes give 60. The change is first minus second, which makes a falling value
    // positive and a rising one negative.
    const int between = s.interval - r.interval;
    return {
        QStringLiteral("Zweite Blutprobe (Doppelblutentnahme), nach denselben Regeln zurückgerechnet:"),
        QStringLiteral("Blutentnahme %1, Messwert %2; Zeitraum ab der Tatzeit %3.")
            .arg(ClockFromIncident(r.input, s.interval), MeasuredText(second), DurationText(s.interval)),
        QStringLiteral("Mindestwert aus der zweiten Probe (zurückgerechnet %1 mit %2 je Stunde): %3")
            .arg(DurationText(s.minutesCounted), Level(kMinimumRatePerHour), MinimumSum(own, s.minimum)),
        QStringLiteral("Höchstwert aus der zweiten Probe (zurückgerechnet %1 mit %2 je Stunde): %3")
            .arg(DurationText(s.interval), Level(kMaximumRatePerHour), MaximumSum(own, s.maximum)),
        QStringLiteral("Änderung zwischen den Proben: (erster − zweiter Messwert) / %1 %2 ‰ je Stunde. %3")
            .arg(DurationText(between), ExactOrRounded(s.changePerHour, 4), PhaseText(s)),
        QStringLiteral(
            "Zugunsten gilt der kleinere der beiden Mindestwerte (%1 und %2) und der größere der beiden "
            "Höchstwerte (%3 und %4).")
            .arg(PerMilleText(s.firstMinimum), PerMilleText(s.minimum), PerMilleText(s.firstMaximum),
                 PerMilleText(s.maximum)),
        QString()};
}

QStringList ResultParagraphs(const BackCalcResult& r) {
    // These are the final values, which after a second sample combine both, and not those of
    // FirstMinimum and FirstMaximum. Each is held against its own list of limits, as the minimum
    // serves traffic law and the maximum the question of criminal responsibility.
    return {QStringLiteral("Ergebnis zur Tatzeit %1: Mindestwert %2, Höchstwert %3.")
                .arg(ClockFromIncident(r.input, 0), PerMilleText(r.minimum), PerMilleText(r.maximum)),
            LevelSentence(QStringLiteral("Der Mindestwert"), r.minimum, MinimumLimits()),
            LevelSentence(QStringLiteral("Der Höchstwert"), r.maximum, MaximumLimits()),
            QStringLiteral("Bei Tötungsdelikten legen die Gerichte für §§ 21 und 20 StGB %1 und %2 zugrunde.")
                .arg(Level(LegalLevelOf(LegalLevelKind::ReducedResponsibilityHomicide).hundredths),
                     Level(LegalLevelOf(LegalLevelKind::NoResponsibilityHomicide).hundredths)),
            QString()};
}

// "Getränke des Hauptfensters, Trinkbeginn 19:00 Uhr", "Trinkverlauf 20:30 bis 0:45 Uhr (+1 Tag)".
QString EveningName(const EveningUsed& evening) {
    if (!evening.log)
        return QStringLiteral("Getränke des Hauptfensters, Trinkbeginn %1 Uhr")
            .arg(U(MinuteOfDayText(evening.startClock)));
    // A logged evening has an end of its own and is named by both times, while the drinks of the
    // main window are named by their start alone. An end past midnight gets its day in words.
    const DayClock end = DayClockAfter(evening.startClock, evening.endMinutes, MinuteRounding::Earlier);
    return QStringLiteral("Trinkverlauf %1 bis %2 Uhr%3")
        .arg(U(MinuteOfDayText(evening.startClock)), U(ClockText(end.hour, end.minute)),
             end.day > 0 ? QStringLiteral(" am Folgetag") : QString());
}

// The evening named, and a drinking end entered that is not the end of its last drink.
QStringList EveningParagraphs(const BackCalcResult& r, const EveningUsed& evening) {
    QStringList paragraphs{QStringLiteral("Verglichener Abend: %1.").arg(EveningName(evening))};
    // The remainder brings an end after midnight back to a clock time: a start at 20:30 is 1230,
    // and 255 minutes more give 1485, which becomes 45 or 0:45. The entered drinking end is a
    // minute of the day as well, so the two can be compared directly.
    const int lastEnd = (evening.startClock + evening.endMinutes) % kMinutesPerDay;
    // This is a hint and changes no figure: the back-calculation goes on with the entered time. An
    // unknown drinking end cannot differ from anything and gives no hint.
    if (r.input.drinkingEnd && *r.input.drinkingEnd != lastEnd)
        paragraphs << QStringLiteral("Hinweis: Das angegebene Trinkende %1 Uhr weicht vom Ende des letzten "
                                     "Getränks dieses Abends (%2 Uhr) ab; die Rückrechnung rechnet mit dem "
                                     "angegebenen Trinkende.")
                          .arg(U(MinuteOfDayText(*r.input.drinkingEnd)), U(MinuteOfDayText(lastEnd)));
    return paragraphs;
}

QStringList BandParagraphs(const BackCalcResult& r, const std::optional<BackCalcEstimate>& estimate) {
    // Names the evening, then calls itself with the same estimate but no evening. Leaving that
    // member empty is what ends the recursion after one step; passing the estimate on unchanged
    // would never return.
    if (estimate && estimate->evening)
        return EveningParagraphs(r, *estimate->evening) +
               BandParagraphs(r, BackCalcEstimate{estimate->startClock, estimate->band,
                                                  estimate->plausibility, std::nullopt});
    if (!estimate)
        return {
            QStringLiteral("Blutprobe und Schätzung: Ohne aktuelle Berechnung der Kurven ist kein Vergleich "
                           "mit der Schätzung möglich.")};
    const SampleBand& band = estimate->band;
    const QString basis = band.basis == ConcentrationBasis::PerKilogram
                              ? QStringLiteral("Schätzband zur Blutentnahme in g/kg, wie der Messwert.")
                              : QStringLiteral("Schätzband zur Blutentnahme in g/l.");
    // This has to be tested before the band's limits are printed, because they mean nothing for an
    // estimate that cannot be represented. The basis is still named, so the reader learns which
    // comparison was dropped.
    if (!band.representable)
        return {QStringLiteral("Blutprobe und Schätzung: ") + basis +
                QStringLiteral(" Kein Vergleich: die Schätzung ergibt keine darstellbaren Werte.")};
    // The placeholders are filled in one call, so text inserted for one is not searched for the
    // next. That matters with `basis` and the other ready-made sentences among the arguments.
    return {
        QStringLiteral("Blutprobe und Schätzung: %1 Zur Zeit der Blutentnahme, %2 nach Trinkbeginn um %3 "
                       "Uhr, reicht das Band der Schätzung (zwischen unterer und oberer Kurve) von %4 bis "
                       "%5. Der Messwert %6 liegt %7 des Bandes.")
            .arg(basis, DurationText(band.minutesSinceStart), U(MinuteOfDayText(estimate->startClock)),
                 PerMilleText(band.lowerHundredths), PerMilleText(band.upperHundredths),
                 PerMilleText(r.input.measured), BandPositionWord(band.position)),
        QStringLiteral("Ein Wert weit unterhalb des Bandes deutet auf weniger Trinken als angegeben, weit "
                       "oberhalb auf mehr Trinken als angegeben oder Nachtrunk.")};
}

} // namespace

QStringList PlausibilityParagraphs(const std::optional<BackCalcEstimate>& estimate) {
    if (!estimate || !estimate->plausibility)
        return {};
    const DrinksPlausibility& p = *estimate->plausibility;
    const FromDrinksResult& b = p.bounds;
    // %7 stands early in the sentence but is the last argument: the numbers decide, not the
    // position. By the printed formula 40 g, r 0,6, 60 kg and 2 hours give 36 / 36 − 0,2 = 0,8 ‰.
    // The smallest factor, the smallest deficit and the slowest elimination make this the highest
    // value the drinks allow.
    const QString head =
        QStringLiteral(
            "Plausibilität der Trinkmengen: Aus den angegebenen Getränken ergibt sich zur Tatzeit "
            "höchstens %1 (Hochrechnung aus Trinkmengen: bis zur Tatzeit G %2 g in %3, das sind h %7 "
            "Stunden; G × 0,9 / (r × m) − 0,1 ‰ × h %4 ‰, aufgerundet; Resorptionsdefizit 10 %, "
            "kleinster Widmarkfaktor %5, langsamster Abbau). Der zurückgerechnete Mindestwert ist "
            "%6.")
            .arg(PerMilleText(p.fromDrinksMaximum), ExactOrRounded(b.grams, 4), DurationText(b.minutes),
                 ExactOrRounded(b.upper.value, 4), FactorIs(b.person.rMin) + RangeWeightText(b.person, false),
                 PerMilleText(p.backCalcMinimum), ExactOrRounded(b.hours, 4));
    // The control calculation both ways, in the accused's favour on each side.
    const QString control =
        QStringLiteral(" Gegenrechnung (Kontrollrechnung in beide Richtungen, KG Berlin (4) 121 Ss 57/12): "
                       "Aus den Getränken ergibt sich mindestens %1, der zurückgerechnete Höchstwert ist %2.")
            .arg(PerMilleText(p.fromDrinksMinimum), PerMilleText(p.backCalcMaximum));
    // "Er" in the added sentences refers to the value named last. Directly after `head` that is
    // the back-calculated minimum, after `control` it is the back-calculated maximum, so moving a
    // sentence across `control` changes what it says.
    switch (p.verdict) {
    case PlausibilityVerdict::MoreDrunkThanStated:
        return {head +
                QStringLiteral(" Er liegt darüber: die angegebenen Getränke erklären den Messwert nicht; "
                               "getrunken wurde mehr oder zu anderen Zeiten als angegeben.") +
                control};
    case PlausibilityVerdict::LessDrunkThanStated:
        return {
            head + QStringLiteral(" Er liegt nicht über diesem Höchstwert.") + control +
            QStringLiteral(" Der Mindestwert aus den Getränken liegt über dem Höchstwert: die angegebenen "
                           "Getränke übersteigen, was die Blutprobe zulässt; getrunken wurde weniger oder "
                           "zu anderen Zeiten als angegeben.")};
    case PlausibilityVerdict::Explained:
        break;
    }
    // Reached when both checks pass: the minimum is not above what the drinks can give at most,
    // and the maximum is not below what they give at least. The two closing sentences state one
    // check each.
    return {head +
            QStringLiteral(" Er liegt nicht über diesem Höchstwert: die angegebenen Getränke können "
                           "den Messwert erklären.") +
            control + QStringLiteral(" Er liegt nicht darunter.")};
}

QStringList AfterDrinkParagraphs(const BackCalcResult& r) {
    if (!r.afterDrinking)
        return {};
    const AfterDrinking& a = *r.afterDrinking;
    QStringList p{QStringLiteral("Nachtrunk (nach der Tat):")};
    // The lists run parallel, one entry per drink, and beginAfter and endAfter are read with the
    // same index. They must therefore be filled for every drink that has an entry in `grams` and
    // `drinks`.
    for (std::size_t i = 0; i < a.grams.size() && i < a.drinks.size(); ++i) {
        const AfterDrink& drink = a.drinks[i];
        // The 8 combines 0,8 g per ml with the 10 ml that one volume percent makes in a litre: 0,5
        // l at 5 % is 8 × 0,5 × 5 = 20 g. The first arg uses up %1, so the group after it fills %2
        // to %5.
        p << QStringLiteral("Getränk %1: %2 l mit %3 Vol.-%, %4: 8 × %2 × %3 %5 g Alkohol.")
                 .arg(i + 1)
                 .arg(TrimmedDecimalText(drink.litres, 3), TrimmedDecimalText(drink.percent, 2),
                      ClockRangeFromIncident(r.input, a.beginAfter[i], a.endAfter[i]),
                      ExactOrRounded(a.grams[i], 2));
    }
    p << QStringLiteral("Alkohol des Nachtrunks (0,8 g je ml): G %1 g.").arg(ExactOrRounded(a.ethanol, 2));
    p << QStringLiteral("Umgerechnet mit %1.").arg(PersonText(a.person));
    // Small deficit and small factor together give the largest share, which the minimum loses. 20
    // g with r 0,6 and 70 kg is 18 / 42 = 0,4286 ‰, rounded up to 0,43. Rounding up lowers the
    // minimum further, in the person's favour.
    p << QStringLiteral(
             "Größter Anteil zur Blutentnahme (Resorptionsdefizit 10 %, kleinster Widmarkfaktor %1): "
             "G × 0,9 / (r × m) %2.")
             .arg(FactorIs(a.person.rMin), Share(a.shareMax, a.shareMaxHundredths, true));
    // The two sums are equal when no drink was left out for the maximum. Otherwise the formula
    // must show the smaller sum as G': drinks of 20 g and 16 g that ended 150 and 40 minutes
    // before the sample give G 36 but G' 20.
    if (a.ethanolMaximum == a.ethanol)
        p << QStringLiteral(
                 "Kleinster Anteil zur Blutentnahme (Resorptionsdefizit 30 %, größter Widmarkfaktor %1): "
                 "G × 0,7 / (r × m) %2.")
                 .arg(FactorIs(a.person.rMax), Share(a.shareMin, a.shareMinHundredths, false));
    else
        p << QStringLiteral(
                 "Kleinster Anteil zur Blutentnahme (Resorptionsdefizit 30 %), nur aus dem Nachtrunk, "
                 "der mindestens zwei Stunden vor der Blutentnahme endete (G' %1 g), größter Widmarkfaktor "
                 "%3: "
                 "G' × 0,7 / (r × m) %2.")
                 .arg(ExactOrRounded(a.ethanolMaximum, 2), Share(a.shareMin, a.shareMinHundredths, false),
                      FactorIs(a.person.rMax));
    p << QString();
    return p;
}

QStringList AmountParagraphs(const AmountResult& a) {
    // Borrows the back-calculation's input type so that ClockFromIncident can be used: the start
    // of drinking takes the incident's place, and offsets count from there. The remaining members
    // are fillers and are not read for clock times.
    const BackCalcInput clocks{a.input.drinkingStart, a.input.sample, 0, std::nullopt, {}, {}};
    QStringList p{QStringLiteral("Trinkmenge aus Messwert:")};
    // The lab's single values: their mean, cut for the least and rounded up for the most amount.
    const QString measured = a.input.reading
                                 ? QStringLiteral("Messwert c: ") + ReadingText(*a.input.reading, true)
                                 : QStringLiteral("Messwert c = %1").arg(PerMilleText(a.input.measured));
    p << QStringLiteral("Eingaben: %1 (g/kg), Trinkbeginn %2, Blutentnahme %3, %4.")
             .arg(measured, ClockFromIncident(clocks, 0), ClockFromIncident(clocks, a.minutes),
                  PersonText(a.person));
    p << QStringLiteral("1. Zeit vom Trinkbeginn bis zur Blutentnahme: %1, in Stunden h %2.")
             .arg(DurationText(a.minutes), ExactOrRounded(a.hours, 4));
    // Turns the Widmark formula round: the alcohol eliminated since the start is added back before
    // the conversion to grams. With c 0,8 ‰, 2 hours, r 0,6 and 60 kg it is (0,8 + 0,2) × 36 / 0,9
    // = 40 g. Low rate, low deficit and small factor keep it the least amount.
    p << QStringLiteral(
             "2. Geringste Alkoholmenge (Abbau 0,1 ‰ je Stunde, Resorptionsdefizit 10 %, kleinster "
             "Widmarkfaktor %2): (c + 0,1 ‰ × h) × r × m / 0,9 %1.")
             .arg(Rounded(a.gramsMin, a.gramsMinTenths, false, QStringLiteral(" g")),
                  FactorIs(a.person.rMin));
    // Each assumption is turned the other way for the upper end. The same 0,8 ‰ after 2 hours with
    // r 0,7 and 70 kg is (0,8 + 0,4) × 49 / 0,7 = 84 g, and rounding goes up so that the span is
    // never narrower than the exact one.
    p << QStringLiteral("3. Größte Alkoholmenge (Abbau 0,2 ‰ je Stunde, Resorptionsdefizit 30 %, größter "
                        "Widmarkfaktor %2): (c + 0,2 ‰ × h) × r × m / 0,7 %1.")
             .arg(Rounded(a.gramsMax, a.gramsMaxTenths, true, QStringLiteral(" g")), FactorIs(a.person.rMax));
    // Lower ends are rounded down and upper ends up, as with the grams: 40 g to 84 g are 2,0 to
    // 4,2 beers. The grams per drink in the sentence follow from 8 × litres × percent, for example
    // 8 × 0,2 × 12 = 19,2 for wine.
    p << QStringLiteral(
             "4. Als Getränke (die geringste Zahl abgerundet, die größte aufgerundet): %1 bis %2 halbe Liter "
             "Bier (5 %, je 20 g) oder %3 bis %4 Gläser Wein (0,2 l, 12 %, je 19,2 g) oder %5 bis %6 "
             "Schnäpse (2 cl, 40 %, je 6,4 g).")
             .arg(Tenths(TenthsDown(a.beerMin)), Tenths(TenthsUp(a.beerMax)), Tenths(TenthsDown(a.wineMin)),
                  Tenths(TenthsUp(a.wineMax)), Tenths(TenthsDown(a.schnappsMin)),
                  Tenths(TenthsUp(a.schnappsMax)));
    p << QStringLiteral("Das Ergebnis ist eine Spanne unter den genannten Annahmen, kein Beweis für die "
                        "getrunkene Menge.");
    return p;
}

QStringList CaseParagraphs(const BackCalcCase& c) {
    // A text of nothing but dots and spaces counts as not given, which covers a date whose digits
    // were never filled in, such as "  .  .    ". Without this the page would print the bare
    // separators.
    const auto given = [](const QString& text) {
        const QString shown = text.trimmed();
        const bool empty =
            shown.isEmpty() || shown.count(QLatin1Char('.')) + shown.count(QLatin1Char(' ')) == shown.size();
        return empty ? QStringLiteral("nicht angegeben") : shown;
    };
    // "N. N." ends its own sentence: no second full stop after it.
    const auto sentence = [&given](const char* label, const QString& text) {
        const QString shown = given(text);
        return QString::fromUtf8(label) + shown + (shown.endsWith(QLatin1Char('.')) ? "" : ".");
    };
    // The parts share one line and are joined by a space, each ending in its own full stop. The
    // empty string after them separates the case data from the calculation.
    return {QStringList{sentence("Person: ", c.person), sentence("Datum der Tat: ", c.date),
                        sentence("Aktenzeichen: ", c.fileNumber)}
                .join(QLatin1Char(' ')),
            QString()};
}

QStringList AssumptionParagraphs(const BackCalcResult& r) {
    QStringList p{QStringLiteral("Annahmen:")};
    p << QStringLiteral("– Abbau für den Mindestwert %1 je Stunde, für den Höchstwert %2 je Stunde, "
                        "linear über den ganzen Zeitraum.")
             .arg(Level(kMinimumRatePerHour), Level(kMaximumRatePerHour));
    p << QStringLiteral("– Die Resorptionsphase dauert zwei Stunden nach Trinkende; für den Mindestwert wird "
                        "sie nicht zurückgerechnet, für den Höchstwert gilt die Resorption zur Tatzeit als "
                        "abgeschlossen.");
    p << (r.input.drinkingEnd
              ? QStringLiteral("– Das angegebene Trinkende trifft zu.")
              : QStringLiteral("– Trinkende unbekannt: zugunsten wird angenommen, dass bis zur "
                               "Tatzeit getrunken wurde."));
    p << QStringLiteral("– Einmaliger Sicherheitszuschlag von %1 auf den Höchstwert.")
             .arg(Level(kMaximumSurcharge));
    p << QStringLiteral("– Der Mindestwert wird abgerundet, der Höchstwert aufgerundet (auf 0,01 ‰).");
    p << QStringLiteral("– Die Blutprobe wird in g/kg gemessen; ein Vergleich mit der Schätzung erfolgt auf "
                        "derselben Grundlage.");
    p << QStringLiteral(
        "– Die Blutentnahme liegt höchstens 12 Stunden nach der Tat, das Trinkende höchstens 12 "
        "Stunden davor.");
    // This assumption and the ones on caution and later drinking are listed only where the
    // calculation made use of them, so the list fits the case at hand. The lines above hold for
    // every back-calculation.
    if (r.input.reading && r.input.reading->serum)
        p << QStringLiteral("– Serum- oder Plasmawerte (g/l) werden zugunsten für den Höchstwert durch %1 "
                            "geteilt (kleinster veröffentlichter Quotient, BGH IV ZR 212/01), für den "
                            "Mindestwert durch %2 (1,2 × 1,03, größter Quotient nach der Richtlinie der "
                            "Blutalkohollabore).")
                 .arg(SerumDivisorText(kSerumDivisorMaximum), SerumDivisorText(kSerumDivisorMinimum));
    if (r.caution)
        p << QStringLiteral("– ") + BackCalcCaution(r);
    if (r.afterDrinking)
        p << QStringLiteral("– Nachtrunk: 0,8 g Alkohol je ml; Resorptionsdefizit 10 % für den größten, 30 % "
                            "für den kleinsten Anteil; kleinster und größter Widmarkfaktor der Person.");
    p << QString();
    return p;
}

QStringList BackCalcPageParagraphs(const BackCalcCase& backCalcCase, const BackCalcResult& result,
                                   const std::optional<BackCalcEstimate>& estimate) {
    // BackCalcParagraphs ends without a blank line, since the band and plausibility sections close
    // the text. The page adds one itself before the assumptions.
    return CaseParagraphs(backCalcCase) + BackCalcParagraphs(result, estimate) + QStringList{QString()} +
           AssumptionParagraphs(result);
}

QStringList BackCalcFactsParagraphs(const BackCalcResult& r) {
    const BackCalcInput& in = r.input;
    // The marker has to be the first paragraph and stand alone, so that the facts begin on a page
    // of their own.
    QStringList p{QString::fromLatin1(kPageBreakParagraph), QStringLiteral("Tatsachen und Rechengrößen"),
                  QString()};
    p << QStringLiteral("Tatzeit: %1 (eingegeben).").arg(ClockFromIncident(in, 0));
    // The value as typed: "1,10 ‰", "1,450 g/l im Serum oder Plasma".
    const auto typed = [](const MeasuredReading& m) {
        // Gives the figure as entered, before any serum conversion or cutting to two decimals,
        // because the line labels it as input. The converted values belong to ReadingText.
        return Thousandths(m.typedThousandths) +
               (m.serum ? QStringLiteral(" g/l im Serum oder Plasma") : QStringLiteral(" ‰"));
    };
    p << QStringLiteral("Blutentnahme: %1, Messwert %2 (eingegeben).")
             .arg(ClockFromIncident(in, r.interval),
                  in.reading ? typed(*in.reading) : PerMilleText(in.measured));
    if (r.second)
        p << QStringLiteral("Zweite Blutentnahme: %1, Messwert %2 (eingegeben).")
                 .arg(ClockFromIncident(in, r.second->interval), typed(r.second->input.reading));
    p << QStringLiteral("Trinkende: %1.")
             .arg(in.drinkingEnd
                      ? ClockFromIncident(in, -r.drinkingEndBefore) + QStringLiteral(" (eingegeben)")
                      : QStringLiteral("unbekannt, zugunsten die Tatzeit (Regel)"));
    p << QStringLiteral("Abbau für den Mindestwert: %1 je Stunde; für den Höchstwert: %2 je Stunde, dazu ein "
                        "Sicherheitszuschlag von %3 (Regel, BGH).")
             .arg(Level(kMinimumRatePerHour), Level(kMaximumRatePerHour), Level(kMaximumSurcharge));
    p << QStringLiteral("Resorptionsphase: zwei Stunden nach Trinkende, für den Mindestwert nicht "
                        "zurückgerechnet (Regel, BGH).");
    p << QStringLiteral("Quotient Serum zu Vollblut: für den Höchstwert %1 (BGH IV ZR 212/01), für den "
                        "Mindestwert %2 (1,2 × 1,03, Richtlinie der Blutalkohollabore); %3.")
             .arg(SerumDivisorText(kSerumDivisorMaximum), SerumDivisorText(kSerumDivisorMinimum),
                  in.reading && in.reading->serum
                      ? QStringLiteral("hier angewandt, der Messwert ist ein Serumwert")
                      : QStringLiteral("hier nicht angewandt, der Messwert ist "
                                       "ein Vollblutwert"));
    // ExactOrRounded puts "= " or "≈ " in front, and mid(2) cuts those two characters off to leave
    // a bare number for running text. A change to that prefix would damage the figure here.
    if (r.afterDrinking)
        p << QStringLiteral("Nachtrunk: %1 g Alkohol (eingegeben, 0,8 g je ml); %2 (Parameter); "
                            "Resorptionsdefizit 10 % für den größten, 30 % für den kleinsten Anteil (Regel).")
                 .arg(ExactOrRounded(r.afterDrinking->ethanol, 2).mid(2),
                      PersonText(r.afterDrinking->person));
    return p;
}

QStringList FromDrinksFactsParagraphs(const FromDrinksResult& r) {
    // As for the drinking amount, the start of drinking stands in the incident's place. The real
    // incident is then the offset r.minutes, which gives it the right day when the drinking ran
    // past midnight.
    const BackCalcInput clocks{r.startClock, r.incidentClock, 0, std::nullopt, {}, {}};
    return {
        QString::fromLatin1(kPageBreakParagraph),
        QStringLiteral("Tatsachen und Rechengrößen"),
        QString(),
        QStringLiteral("Trinkbeginn: %1; Tatzeit: %2 (eingegeben).")
            .arg(ClockFromIncident(clocks, 0), ClockFromIncident(clocks, r.minutes)),
        QStringLiteral("Bis zur Tatzeit getrunkener Alkohol: G %1 g (aus den eingegebenen Getränken, "
                       "8 g je Liter und Volumenprozent).")
            .arg(ExactOrRounded(r.grams, 4)),
        QStringLiteral("%1 (berechnet aus den eingegebenen Angaben und den Parametern).")
            .arg(PersonText(r.person)),
        QStringLiteral("Höchstwert: Resorptionsdefizit 10 %, Abbau %1 je Stunde; Mindestwert: "
                       "Resorptionsdefizit 30 %, Abbau %2 je Stunde, Sicherheitsabschlag %3 (Regel, BGH).")
            .arg(Level(kBoundMaximumRatePerHour), Level(kBoundMinimumRatePerHour),
                 Level(kBoundMinimumSafety))};
}

QString BackCalcCaution(const BackCalcResult& r) {
    if (!r.caution)
        return {};
    // The second sample can exceed the limit when the first does not, so the longer interval is
    // named. Naming the first could print a duration that is not above the limit quoted beside it.
    const int longest = r.second ? std::max(r.interval, r.second->interval) : r.interval;
    return QStringLiteral("Vorsicht: Zwischen Tatzeit und Blutentnahme liegen %1, mehr als %2 Stunden. Der "
                          "Höchstwert hat nach BGHSt 37, 231 nur bis zu %2 Stunden uneingeschränktes "
                          "Gewicht; darüber ist er nur mit Vorsicht zu verwenden.")
        .arg(DurationText(longest))
        .arg(kLongestUncautionedInterval / 60);
}

QString BandPositionWord(BandPosition position) {
    switch (position) {
    case BandPosition::Below:
        return QStringLiteral("unterhalb");
    case BandPosition::Above:
        return QStringLiteral("oberhalb");
    case BandPosition::Inside:
        break;
    }
    return QStringLiteral("innerhalb");
}

QString ClockFromIncident(const BackCalcInput& input, int fromIncident) {
    // The sum may leave the day on either side. An incident at 23:30 (1410) plus 90 is 1500, day 1
    // and minute 60, so 1:00 on the following day; one at 0:30 (30) minus 60 is -30, day -1 and
    // minute 1410, so 23:30 on the day before.
    const int absolute = input.incident + fromIncident;
    const int day = FloorDiv(absolute, kMinutesPerDay);
    QString text = U(MinuteOfDayText(absolute - day * kMinutesPerDay)) + QStringLiteral(" Uhr");
    if (day > 0)
        text += QStringLiteral(" am Folgetag");
    else if (day < 0)
        text += QStringLiteral(" am Vortag");
    return text;
}

QString ClockRangeFromIncident(const BackCalcInput& input, int from, int to) {
    if (from == to)
        return QStringLiteral("um ") + ClockFromIncident(input, from);
    // Days are compared so that a range within one day can name its day once, at the end: "20:00
    // bis 21:30 Uhr". Across midnight each end needs its own day, as in "23:30 Uhr bis 1:00 Uhr am
    // Folgetag".
    const int day = FloorDiv(input.incident + from, kMinutesPerDay);
    if (day != FloorDiv(input.incident + to, kMinutesPerDay))
        return ClockFromIncident(input, from) + QStringLiteral(" bis ") + ClockFromIncident(input, to);
    const int begin = input.incident + from - day * kMinutesPerDay;
    return U(MinuteOfDayText(begin)) + QStringLiteral(" bis ") + ClockFromIncident(input, to);
}

QString DurationText(int minutes) {
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // The total in minutes is repeated because the formulas multiply by minutes: 130 reads "2 h 10
    // min (130 min)". Under an hour both forms would be the same.
    return QStringLiteral("%1 h %2 min (%3 min)").arg(minutes / 60).arg(minutes % 60).arg(minutes);
}

QString LevelSentence(const QString& subject, int value, std::span<const LegalLimit> levels) {
    // The subject comes with its article, and the verb fits both outcomes. Reached levels are
    // listed with the law they belong to; if there are none, the whole list is named as not
    // reached.
    const std::vector<LegalLimit> reached = LimitsReached(value, levels);
    if (reached.empty())
        return subject + QStringLiteral(" erreicht ") + LevelNames(levels) + QLatin1Char('.');
    return subject + QStringLiteral(" erreicht: ") + LevelItems(reached) + QLatin1Char('.');
}

QString ExactOrRounded(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    const bool exact = std::fabs(text.toDouble() - value) <= 1e-9 * std::max(1.0, std::fabs(value));
    return exact ? QStringLiteral("= ") + TrimmedDecimalText(value, decimals)
                 : QStringLiteral("≈ ") + QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

QStringList BackCalcParagraphs(const BackCalcResult& r, const std::optional<BackCalcEstimate>& estimate) {
    // The order carries meaning: the shares of later drinking are derived before the minimum and
    // maximum subtract them, and the second sample comes before the result that combines both.
    // Sections up to the result end in a blank line of their own, so none is added between them.
    return InputParagraphs(r) + AfterDrinkParagraphs(r) + MinimumParagraphs(r) + MaximumParagraphs(r) +
           SecondSampleParagraphs(r) + ResultParagraphs(r) + BandParagraphs(r, estimate) +
           PlausibilityParagraphs(estimate);
}

QString BackCalcText(const BackCalcResult& result, const std::optional<BackCalcEstimate>& estimate) {
    return BackCalcParagraphs(result, estimate).join(QLatin1Char('\n'));
}

QString BackCalcTextWithDisclaimer(const BackCalcResult& result,
                                   const std::optional<BackCalcEstimate>& estimate) {
    return BackCalcText(result, estimate) + QStringLiteral("\n\n") + QString::fromUtf8(kBackCalcDisclaimer);
}

QString EveningInUseLine(const EveningUsed& evening) {
    return QStringLiteral("Abend: %1.").arg(EveningName(evening));
}

QString RangeWeightText(const WidmarkRange& person, bool heaviest) {
    // A single weight gives an empty text, so callers can append the result without asking. The
    // leading space belongs to the phrase for the same reason: it follows directly on the factor.
    if (!(person.massTo > 0))
        return {};
    return QStringLiteral(" mit dem %1 Gewicht m %2 kg des Bereichs %3 bis %4 kg (zugunsten, %5)")
        .arg(heaviest ? QStringLiteral("schwersten") : QStringLiteral("leichtesten"),
             TrimmedDecimalText(heaviest ? person.massTo : person.mass, 2),
             TrimmedDecimalText(person.mass, 2), TrimmedDecimalText(person.massTo, 2),
             QString::fromUtf8(kWeightRangeCourts));
}
