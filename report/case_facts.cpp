// The sheet of facts and rates: every input and every rate the case's calculations used, each with
// where it came from, formatted from the very values the calculations read.

#include <algorithm>

#include "engine/bac.h"
#include "platform/convert.h"
#include "report/case_report.h"
#include "report/clock_text.h"
#include "report/number_text.h"
#include "request/clock_reading.h"

namespace {

// The words for the origin of a value pass through QString::fromLatin1, so they must stay plain
// ASCII here; an umlaut in a UTF-8 source would come out garbled.
constexpr const char* kTyped = "eingegeben";
// The parameter file's values, or the built-in ones where none is loaded.
constexpr const char* kParameters = "Parameter";

QString Dec(double value, int decimals) {
    return FloatToStrF(value, 15, decimals);
}

// A text that StrToFloat rejects with EConvertError counts as 0, so one bad field shows a zero in
// its row instead of ending the whole sheet.
double Figure(const QString& text) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

// The cells must keep the order of the headings in CaseFactsTable: what, value, origin.
void Row(CaseTable& table, const QString& what, const QString& value, const QString& source) {
    table.rows.push_back({what, value, source});
}

// The order is that of the meal index in Cbac, and EveningRows clamps to 0 to 3, so the list needs
// exactly these four entries. It is built once, on the first call.
const QStringList& MealNames() {
    static const QStringList names{QStringLiteral("leerer Magen"), QStringLiteral("kleine Mahlzeit"),
                                   QStringLiteral("normale Mahlzeit"), QStringLiteral("große Mahlzeit")};
    return names;
}

void PersonRows(CaseTable& t, const CaseReportInput& in) {
    const QString typed = QString::fromLatin1(kTyped);
    Row(t, QStringLiteral("Person"), in.inputs.name.trimmed(), typed);
    Row(t, QStringLiteral("Geschlecht"),
        in.inputs.female ? QStringLiteral("weiblich") : QStringLiteral("männlich"), typed);
    const QString massTo = in.inputs.massTo.trimmed();
    // A second weight turns the value into a range: 78 and 84 are written with "bis" between them,
    // one decimal each. An empty second field leaves the single weight.
    Row(t, QStringLiteral("Körpergewicht"),
        Dec(Figure(in.inputs.mass), 1) +
            (massTo.isEmpty() ? QString() : QStringLiteral(" bis ") + Dec(Figure(massTo), 1)) +
            QStringLiteral(" kg"),
        typed);
    // Height and age enter only the individual factor, whose formula WidmarkRows prints in this
    // same mode; otherwise they had no part in the figures.
    if (in.inputs.mode == 0) {
        Row(t, QStringLiteral("Körpergröße"), Dec(Figure(in.inputs.height), 2) + QStringLiteral(" m"), typed);
        Row(t, QStringLiteral("Alter"), in.inputs.age.trimmed() + QStringLiteral(" Jahre"), typed);
    }
}

// The factor of the person's sex: the three of rWrAct (low, mean, high) and, individually, its formula.
void WidmarkRows(CaseTable& t, const CaseReportInput& in, const Cbac& bac) {
    // The men's three factors stand at 0 to 2, the women's at 3 to 5. The low factor belongs to
    // the upper curve, because the alcohol is divided by weight times factor: a smaller factor
    // gives a higher concentration.
    const int s = in.inputs.female ? 3 : 0;
    const QString factors =
        QStringLiteral("%1 / %2 / %3 (obere / mittlere / untere Kurve)")
            .arg(Dec(bac.rWrAct[s], 3), Dec(bac.rWrAct[s + 1], 3), Dec(bac.rWrAct[s + 2], 3));
    if (in.inputs.mode != 0) {
        Row(t, QStringLiteral("Widmarkfaktor r"), factors + QStringLiteral("; allgemeine Widmarkfaktoren"),
            QString::fromLatin1(kParameters));
        return;
    }
    // Four coefficients per sex, men from 0 and women from 4, in the order constant, age, height,
    // weight. The sentence below carries the signs itself, with a minus before the age term.
    const int c = in.inputs.female ? 4 : 0;
    Row(t, QStringLiteral("Widmarkfaktor r"),
        factors +
            QStringLiteral("; aus dem Körperwasser KW = %1 − %2 × Alter + %3 × Größe (m) + %4 × Gewicht "
                           "(kg) Liter; r = %5 × KW / (%6 × Gewicht), Band ± %7 %")
                .arg(Dec(bac.rTBWCoeff[c], 3), Dec(bac.rTBWCoeff[c + 1], 3), Dec(bac.rTBWCoeff[c + 2], 3),
                     Dec(bac.rTBWCoeff[c + 3], 3), Dec(kBloodDensity, 3), Dec(bac.rBloodWater, 3),
                     Dec(100.0 * bac.rWrDeltaTBW[in.inputs.female ? 1 : 0], 1)),
        QStringLiteral("berechnet"));
}

void EveningRows(CaseTable& t, const CaseReportInput& in, const Cbac& bac) {
    const QString typed = QString::fromLatin1(kTyped);
    // Keeps the index inside both the meal names and the table of absorption times.
    const int meal = std::clamp(bac.iMeal, 0, 3);
    Row(t, QStringLiteral("Mahlzeit"),
        QStringLiteral("%1; Anflutungszeit %2 Minuten (Parameter)")
            .arg(MealNames()[meal])
            .arg(bac.w16Tabs[meal]),
        typed);
    // With a drinking log each drink has its own time, so a common start and duration would not
    // describe the evening.
    if (!in.logRequest)
        Row(t, QStringLiteral("Trinkbeginn, Trinkzeit"),
            QStringLiteral("%1 Uhr, %2 Minuten").arg(in.inputs.startTime.trimmed()).arg(bac.w16DrinkTime),
            typed);
    // The log's drinks each at their own times; the main window's over the drinking period, with
    // the factor of 8 g named.
    const QString formula = in.logRequest ? QStringLiteral("%1 l × %2 Vol.-% = %3 g Alkohol")
                                          : QStringLiteral("%1 l × %2 Vol.-% × 8 g = %3 g Alkohol");
    // arg returns a new string, so the template serves every drink. By the main window's formula,
    // 0.5 l at 5 % gives 0.5 × 5 × 8 = 20 g; the grams printed are those stored with the drink,
    // not computed here.
    for (const CountedDrink& drink : in.drinks)
        Row(t, QStringLiteral("Getränk %1").arg(drink.number),
            formula.arg(Dec(drink.litres, 3), Dec(drink.percent, 2), Dec(drink.grams.grams, 1)), typed);
}

void RateRows(CaseTable& t, const CaseReportInput& in, const Cbac& bac) {
    const QString parameters = QString::fromLatin1(kParameters);
    // The deficits are stored as fractions, so 0.1 is shown as 10 %. Whole percents are printed,
    // and the origin changes when the deficit was chosen for this case.
    Row(t, QStringLiteral("Resorptionsdefizit"),
        QStringLiteral("%1 / %2 / %3 % (obere / mittlere / untere Kurve)")
            .arg(Dec(100 * bac.rResorpDef[0], 0), Dec(100 * bac.rResorpDef[1], 0),
                 Dec(100 * bac.rResorpDef[2], 0)),
        in.inputs.deficit ? QStringLiteral("gewählt") : parameters);
    // The stored rate is in tenths of a per mille per hour: 1.5 is shown as 0.15 ‰.
    Row(t, QStringLiteral("Abbaurate der Kurven"),
        QStringLiteral("%1 / %2 / %3 ‰ je Stunde (obere / mittlere / untere Kurve)")
            .arg(Dec(0.1 * bac.rDel60[0], 2), Dec(0.1 * bac.rDel60[1], 2), Dec(0.1 * bac.rDel60[2], 2)),
        parameters);
    Row(t, QStringLiteral("Dichte des Alkohols"), Dec(bac.rSpecGravAct, 3) + QStringLiteral(" g/ml"),
        parameters);
    Row(t, QStringLiteral("Grundlage der Kurven"),
        bac.iBacMode == 0 ? QStringLiteral("g/l (Masse je Volumen Blut)")
                          : QStringLiteral("g/kg (Masse je Masse Blut)"),
        parameters);
}

// Adds nothing when the case has no back-calculation, so the table then ends with the rates.
void BackCalcRows(CaseTable& t, const CaseReportInput& in) {
    if (!in.backCalc)
        return;
    const BackCalcResult& r = *in.backCalc;
    const QString rule = QStringLiteral("Regel (BGH)");
    Row(t, QStringLiteral("Zeit Tat bis Blutentnahme"), QStringLiteral("%1 Minuten").arg(r.interval),
        QString::fromLatin1(kTyped));
    Row(t, QStringLiteral("Nicht zurückgerechnet (Resorptionsphase)"),
        QStringLiteral("%1 Minuten").arg(r.minutesNotCounted), rule);
    // The two additions rest on different spans: the minimum on the minutes counted, the maximum
    // on the whole interval. With an interval of 300 minutes of which 180 count, the rows name 180
    // and 300.
    Row(t, QStringLiteral("Zuschlag zum Mindestwert"),
        QStringLiteral("%1 (für %2 Minuten)").arg(PerMilleText(r.minimumAddition)).arg(r.minutesCounted),
        rule);
    Row(t, QStringLiteral("Zuschlag zum Höchstwert"),
        QStringLiteral("%1 (für %2 Minuten)").arg(PerMilleText(r.maximumAddition)).arg(r.interval), rule);
    if (r.afterDrinking)
        Row(t, QStringLiteral("Nachtrunk"),
            QStringLiteral("%1 g Alkohol; Anteil %2 bis %3")
                .arg(Dec(r.afterDrinking->ethanol, 1), PerMilleText(r.afterDrinking->shareMinHundredths),
                     PerMilleText(r.afterDrinking->shareMaxHundredths)),
            QStringLiteral("berechnet"));
}

} // namespace

// Both arguments must belong to the same calculation: sex and mode from the input decide which
// entries of `bac` are printed. The calls set the order of the rows.
CaseTable CaseFactsTable(const CaseReportInput& input, const Cbac& bac) {
    CaseTable table{{QStringLiteral("Größe"), QStringLiteral("Wert"), QStringLiteral("Herkunft")}, {}, 1};
    PersonRows(table, input);
    WidmarkRows(table, input, bac);
    EveningRows(table, input, bac);
    RateRows(table, input, bac);
    BackCalcRows(table, input);
    return table;
}
