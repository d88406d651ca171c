/*
 * Writes an already computed FromDrinksResult as German paragraphs whose sums a reader can redo.
 * FromDrinksParagraphs gives the inputs, the four steps of StepParagraphs, the result and the
 * levels each bound is held against; the command line's text joins these and adds the disclaimer.
 * The bounds come from the result as they are. Only the eliminated amount and the differences are
 * worked out again here, the latter from rounded figures.
 */
#include "report/from_drinks_text.h"

#include <algorithm>
#include <cmath>

#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "report/limit_texts.h"
#include "report/number_text.h"

namespace {

// A rate as the rules name it, one decimal: 10 -> "0,1 ‰".
QString Rate(int hundredths) {
    return QString::fromStdString(LevelText(hundredths / 100.0));
}

// A per-mille figure with its sign and the exactness mark: "= 2,5 ‰", "≈ -0,1234 ‰".
QString Figure(double perMille) {
    return ExactOrRounded(perMille, 4) + QStringLiteral(" ‰");
}

QString Clock(int minuteOfDay) {
    return QString::fromStdString(MinuteOfDayText(minuteOfDay)) + QStringLiteral(" Uhr");
}

// "1:00 Uhr am Folgetag" where the incident falls on the day after the first drink.
QString IncidentClock(const FromDrinksResult& r) {
    // The clock alone cannot tell the day, so the minutes are added to the start: 1380 (23:00)
    // plus 120 is 1500, past the 1440 of a day. Midnight itself already counts as the next day.
    return Clock(r.incidentClock) +
           (r.startClock + r.minutes >= kMinutesPerDay ? QStringLiteral(" am Folgetag") : QString());
}

// A figure as the steps print it: four decimals.
double Printed(double perMille) {
    return QString::number(perMille, 'f', 4).toDouble();
}

// The difference of two printed figures, as printed: "= 0,975 ‰" where both were exact, else
// "≈ 0,9750 ‰", so that the steps subtract as they stand on the page.
QString Difference(double a, double b) {
    // The tolerance lets binary noise pass as exact: 0.1 × 3 counts as 0.3, but 1/3 is about
    // 0.00003 away from its printed 0.3333 and does not.
    const auto printedExactly = [](double v) {
        return std::fabs(Printed(v) - v) <= 1e-9 * std::max(1.0, std::fabs(v));
    };
    const bool exact = printedExactly(a) && printedExactly(b);
    // Rounding comes before the subtraction, and once more after it against binary residue:
    // 1.00004 and 0.50006 become 1.0000 and 0.5001, so the difference is 0.4999, not the 0.5000
    // that the unrounded values would give.
    const double difference = Printed(Printed(a) - Printed(b));
    if (exact)
        return Figure(difference);
    // The difference now has four decimals at most, so Figure would take it for exact; the mark
    // set by hand shows that an operand was rounded.
    return QStringLiteral("≈ ") +
           QString::number(difference, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" ‰");
}

// One bound written out: the uptake, the elimination, their difference X at the incident, and
// where elimination stopped on the way the lowest X added back.
QString BoundSteps(const FromDrinksResult& r, const DrinkBound& b) {
    // Elimination is charged for the whole time, even where the blood was already empty, so X can
    // fall below 0: 10 hundredths over 5 hours are 0,5 ‰.
    QString text = QStringLiteral("aufgenommen G × %1 / (r × m) %2; abgebaut %3 × h %4; "
                                  "Wert zur Tatzeit X = aufgenommen − abgebaut %5")
                       .arg(ShortDecimalText(b.resorbed), Figure(b.uptake), Rate(b.ratePerHour),
                            Figure(b.ratePerHour / 100.0 * r.hours),
                            Difference(b.uptake, b.ratePerHour / 100.0 * r.hours));
    // Subtracting the negative lowest X puts back what was eliminated without being there: X = 0,3
    // with a lowest of -0,2 gives 0,5. X is rebuilt from the printed figures to match the step
    // before it, and mid(2) cuts the exactness mark, which does not fit after "auf".
    if (b.lowest < 0.0)
        text += QStringLiteral(". Der Abbau läuft nur, solange Alkohol im Blut ist: X fiel bis zur Tatzeit "
                               "auf %1, der Wert ist X − (tiefster Wert) %2")
                    .arg(Figure(b.lowest).mid(2),
                         Difference(Printed(b.uptake) - Printed(b.ratePerHour / 100.0 * r.hours), b.lowest));
    return text;
}

QStringList StepParagraphs(const FromDrinksResult& r) {
    QStringList p;
    p << QStringLiteral("1. Zeit vom Trinkbeginn bis zur Tatzeit: %1, in Stunden h %2.")
             .arg(DurationText(r.minutes), ExactOrRounded(r.hours, 4));
    p << QStringLiteral(
             "2. Bis zur Tatzeit getrunkener Alkohol (8 g je Liter und Volumenprozent, 0,8 g/ml; ein "
             "Getränk über einen Zeitraum anteilig nach seinen Minuten): G %1 g.")
             .arg(ExactOrRounded(r.grams, 4));
    // The 10 % is fixed wording, while BoundSteps prints the resorbed share from r.upper; a
    // changed deficit needs a new text here too, as does the 30 % of step 4.
    p << QStringLiteral("3. Höchstwert: Resorptionsdefizit 10 %, kleinster Widmarkfaktor r %1, langsamster "
                        "Abbau %2 je Stunde: %3, zugunsten aufgerundet %4.")
             .arg(ExactOrRounded(r.person.rMin, 4) + RangeWeightText(r.person, false),
                  Rate(kBoundMaximumRatePerHour), BoundSteps(r, r.upper), PerMilleText(r.maximum));
    // Deduction, floor and rounding are only named here; the figure printed is r.minimum as it
    // came in. Places are filled by number, so %5 may stand before %4.
    p << QStringLiteral("4. Mindestwert: Resorptionsdefizit 30 %, größter Widmarkfaktor r %1, schnellster "
                        "Abbau %2 je Stunde: %3; abzüglich eines einmaligen Sicherheitsabschlags von %5, "
                        "nicht unter 0, zugunsten abgerundet %4.")
             .arg(ExactOrRounded(r.person.rMax, 4) + RangeWeightText(r.person, true),
                  Rate(kBoundMinimumRatePerHour), BoundSteps(r, r.lower), PerMilleText(r.minimum),
                  Rate(kBoundMinimumSafety));
    return p;
}

} // namespace

QStringList FromDrinksParagraphs(const FromDrinksResult& r) {
    QStringList p{
        QStringLiteral("Höchst- und Mindestwert aus den Trinkmengen (Hochrechnung aus Trinkmengen nach "
                       "der Widmark-Formel; Resorptionsdefizit, Widmarkfaktor und Abbau jeweils zugunsten, "
                       "wie es die Rechtsprechung des BGH für Höchst- und Mindestwerte verlangt):")};
    // A massTo above 0 marks a weight range, and both ends are named; otherwise mass stands alone.
    if (r.person.massTo > 0)
        p << QStringLiteral(
                 "Eingaben: Trinkbeginn %1, Tatzeit %2; Körpermasse m %3 bis %4 kg (Höchstwert mit "
                 "dem leichtesten, Mindestwert mit dem schwersten Gewicht, jeweils zugunsten: %5).")
                 .arg(Clock(r.startClock), IncidentClock(r), TrimmedDecimalText(r.person.mass, 2),
                      TrimmedDecimalText(r.person.massTo, 2), QString::fromUtf8(kWeightRangeCourts));
    else
        p << QStringLiteral("Eingaben: Trinkbeginn %1, Tatzeit %2; Körpermasse m %3 kg.")
                 .arg(Clock(r.startClock), IncidentClock(r), ExactOrRounded(r.person.mass, 2).mid(2));
    // The empty paragraph becomes a blank line before the result when the list is joined.
    p << StepParagraphs(r) << QString();
    p << QStringLiteral("Ergebnis zur Tatzeit %1: Höchstwert %2, Mindestwert %3.")
             .arg(IncidentClock(r), PerMilleText(r.maximum), PerMilleText(r.minimum));
    p << LevelSentence(QStringLiteral("Der Höchstwert"), r.maximum, MaximumLimits());
    p << LevelSentence(QStringLiteral("Der Mindestwert"), r.minimum, MinimumLimits());
    p << QStringLiteral(
        "Die Werte gelten nur, wenn die angegebenen Getränke zutreffen; sie sind Grenzen aus den "
        "Angaben, keine Schätzung des wahrscheinlichen Werts.");
    return p;
}

QString FromDrinksTextWithDisclaimer(const FromDrinksResult& result) {
    return FromDrinksParagraphs(result).join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
           QString::fromUtf8(kBackCalcDisclaimer);
}
