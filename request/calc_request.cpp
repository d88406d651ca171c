#include "request/calc_request.h"

#include <cmath>

#include "engine/bac.h"
#include "engine/input_ranges.h"
#include "platform/convert.h"
#include "platform/quoted.h"
#include "request/refusal_sentence.h"

namespace {

// Result numbers: three significant digits, at most and exactly two decimals.
QString ResultNumberText(double value) {
    return FloatToStrF(value, 3, 2);
}

// Peaks: exactly two decimals. Below 10 per mille that is what three significant digits give; a
// peak of 10 per mille and more keeps its hundredths too (85,64, not 85,60).
QString PeakText(double perMille) {
    return FloatToStrF(perMille, 15, 2);
}

// The platform conversions with the field's name in their error: "Menge Getränk 1: „0 ,50“ ist
// keine Zahl." The error is still the conversion error, raised at the same step.
int FieldInt(const QString& field, const QString& text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        throw EConvertError(NotANumberText(field, text));
    }
}

double FieldFloat(const QString& field, const QString& text) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        throw EConvertError(NotANumberText(field, text));
    }
}

void Refuse(CalcOutcome& outcome, CalcInput input, const QString& text) {
    outcome.refusals.push_back(CalcRefusal{input, text});
}

void Refuse(CalcOutcome& outcome, CalcInput input, const char* text) {
    Refuse(outcome, input, QString::fromUtf8(text));
}

// A range's bound as its refusal writes it: whole numbers plain, decimals with two and the comma.
QString Bound(double value, int decimals = 0) {
    return DecimalText(value, decimals);
}

// The drinking period is tested as the converted integer, before it is narrowed to the engine's
// 16 bits, so that a long text cannot wrap into the valid range. Out of range the field keeps what
// the user typed, so that the refusal can name it.
uint16_t CheckDrinkTime(const CalcInputs& inputs, CalcOutcome& outcome) {
    outcome.conversionInput = CalcInput::DrinkTime;
    const int minutes = FieldInt(QStringLiteral("Trink-Zeitraum"), inputs.drinkTime);
    if (minutes < kMinDrinkingMinutes || minutes > kMaxDrinkingMinutes) {
        Refuse(outcome, CalcInput::DrinkTime,
               RefusalSentence(
                   QStringLiteral("Trink-Zeitraum"), inputs.drinkTime.trimmed(), RefusalFinding::OutOfRange,
                   QStringLiteral("%1 bis %2 min").arg(kMinDrinkingMinutes).arg(kMaxDrinkingMinutes)));
        outcome.drinkTimeWriteBack = inputs.drinkTime;
        return 0;
    }
    outcome.drinkTimeWriteBack = IntToStr(minutes);
    return static_cast<uint16_t>(minutes);
}

// Body mass in kg; the field shows whole kilograms afterwards. Out of range it keeps what the user
// typed.
double CheckMass(const CalcInputs& inputs, CalcOutcome& outcome) {
    outcome.conversionInput = CalcInput::Mass;
    const double mass = FieldFloat(QStringLiteral("Körpermasse"), inputs.mass);
    if (!(mass >= kMinMassKg && mass <= kMaxMassKg)) {
        Refuse(outcome, CalcInput::Mass,
               RefusalSentence(QStringLiteral("Körpermasse"), inputs.mass.trimmed(),
                               RefusalFinding::OutOfRange, MassRangeText()));
        outcome.massWriteBack = inputs.mass;
        return 0;
    }
    outcome.massWriteBack = IntToStr(static_cast<long long>(std::trunc(mass)));
    return mass;
}

// The heaviest weight of a range, blank for none: a number in the mass's range, not below the mass.
// Tested only where the mass itself was accepted.
void CheckMassTo(const CalcInputs& inputs, double mass, CalcOutcome& outcome) {
    const QString typed = inputs.massTo.trimmed();
    if (typed.isEmpty() || !outcome.refusals.empty()) {
        return;
    }
    outcome.conversionInput = CalcInput::MassTo;
    const double massTo = FieldFloat(QStringLiteral("Körpermasse bis"), typed);
    if (!(massTo >= kMinMassKg && massTo <= kMaxMassKg)) {
        Refuse(outcome, CalcInput::MassTo, QStringLiteral("Körpermasse bis: ") + MassRangeText());
    } else if (massTo < mass) {
        Refuse(outcome, CalcInput::MassTo,
               QStringLiteral("Körpermasse bis: %1 liegt unter der Körpermasse %2 kg; bis ist das höchste "
                              "Gewicht des Bereichs")
                   .arg(Quoted(typed), DecimalText(mass, mass == std::trunc(mass) ? 0 : 1)));
    } else {
        outcome.massTo = massTo;
    }
}

// Hands every drink of at least 0.01 litres and 0.01 percent to the engine. Both texts of a
// drink are converted before either is tested. Returns how many counted.
int AddDrinks(const CalcInputs& inputs, Cbac& bac) {
    int drinks = 0;
    for (size_t n = 0; n < inputs.volume.size(); ++n) {
        const QString drink = QStringLiteral(" Getränk ") + QString::number(n + 1);
        const double litres = FieldFloat(QStringLiteral("Menge") + drink, inputs.volume[n]);
        const double percent = FieldFloat(QStringLiteral("Alkoholgehalt") + drink, inputs.percent[n]);
        if (litres >= kMinDrink && percent >= kMinDrink) {
            bac.AddDrink(litres, percent);
            ++drinks;
        }
    }
    return drinks;
}

struct Body {
    double heightM = 0;
    uint16_t ageYears = 0;
};

// Height and age enter only the individual factor; in the general mode neither field is read,
// so an out-of-range value there does not matter. The age is tested only for an accepted height.
std::optional<Body> CheckBody(const CalcInputs& inputs, CalcOutcome& outcome) {
    Body body;
    if (inputs.mode != 0) {
        return body;
    }
    outcome.conversionInput = CalcInput::Height;
    body.heightM = FieldFloat(QStringLiteral("Körpergröße"), inputs.height);
    if (!(body.heightM >= kMinHeightM && body.heightM <= kMaxHeightM)) {
        Refuse(outcome, CalcInput::Height,
               RefusalSentence(
                   QStringLiteral("Körpergröße"), inputs.height.trimmed(), RefusalFinding::OutOfRange,
                   QStringLiteral("%1 bis %2 m").arg(Bound(kMinHeightM, 2), Bound(kMaxHeightM, 2))));
        return std::nullopt;
    }
    outcome.conversionInput = CalcInput::Age;
    const int years = FieldInt(QStringLiteral("Alter"), inputs.age);
    if (years < kMinAgeYears || years > kMaxAgeYears) {
        Refuse(outcome, CalcInput::Age,
               RefusalSentence(QStringLiteral("Alter"), inputs.age.trimmed(), RefusalFinding::OutOfRange,
                               QStringLiteral("%1 bis %2 Jahre").arg(kMinAgeYears).arg(kMaxAgeYears)));
        return std::nullopt;
    }
    body.ageYears = static_cast<uint16_t>(years);
    return body;
}

// Mean Widmark factor of the person's sex and its spread in percent. For ordered factors the
// spread is negative, so its minus sign completes the "+/" before it.
QString WidmarkText(const Cbac& bac, int32_t sex) {
    const double mean = bac.rWrAct[3 * sex + 1];
    const double spread = Cbac::WidmarkSpreadPercent(bac.rWrAct[3 * sex], mean, bac.rWrAct[3 * sex + 2]);
    return ResultNumberText(mean) + QStringLiteral(" +/") + ResultNumberText(spread) + QStringLiteral(" %");
}

// The meal and the body mass, and with `drinkPeriod` the drinking period between them, each
// tested and written back before any refusal ends the request. Returns the mass, or nothing.
std::optional<double> CheckPersonBase(const CalcInputs& inputs, CalcOutcome& outcome, uint16_t* drinkPeriod) {
    // Without a meal there is no uptake delay to look up; the period and the mass are still
    // tested and written back, as for any refusal.
    const int32_t meal = inputs.mealIndex;
    if (meal < 0 || meal >= kMealCount) {
        Refuse(outcome, CalcInput::Meal, "Magenfüllung / Mahlzeit: bitte eine der vier Angaben wählen.");
    }
    if (drinkPeriod != nullptr) {
        *drinkPeriod = CheckDrinkTime(inputs, outcome);
    }
    const double mass = CheckMass(inputs, outcome);
    CheckMassTo(inputs, mass, outcome);
    if (!outcome.refusals.empty()) {
        return std::nullopt;
    }
    return mass;
}

// The individual factor `factor` that the weight named `weight` gives, within the plausible range;
// a refusal otherwise.
bool FactorPlausible(const CalcInputs& inputs, double factor, const QString& weight, CalcOutcome& outcome) {
    if (inputs.mode != 0 || (factor >= kMinWidmarkFactor && factor <= kMaxWidmarkFactor)) {
        return true;
    }
    outcome.refusals.push_back(CalcRefusal{
        CalcInput::Factor,
        QStringLiteral("Widmarkfaktor: %4, Größe, Alter und Geschlecht ergeben %1; plausibel sind "
                       "%2 bis %3, bitte diese Angaben prüfen")
            .arg(std::isfinite(factor) ? ResultNumberText(factor) : QStringLiteral("keinen Wert"),
                 ResultNumberText(kMinWidmarkFactor), ResultNumberText(kMaxWidmarkFactor), weight)});
    return false;
}

// Height and age, then the factors in effect. False on a refusal.
bool FinishPerson(const CalcInputs& inputs, double mass, Cbac& bac, CalcOutcome& outcome) {
    const std::optional<Body> body = CheckBody(inputs, outcome);
    if (!body) {
        return false;
    }
    bac.SetFactors(mass, body->heightM, body->ageYears, inputs.mode);
    if (outcome.massTo) {
        bac.SetMassTo(*outcome.massTo, body->heightM, body->ageYears, inputs.mode);
    }
    // Each value may be in range and the person still impossible (1 kg, 2,40 m): the factor they
    // give would share out post-incident drinks and the amount as if it were real.
    const int mean = inputs.female ? 4 : 1;
    if (!FactorPlausible(inputs, bac.rWrAct[mean], QStringLiteral("Körpermasse"), outcome)) {
        return false;
    }
    return !outcome.massTo ||
           FactorPlausible(inputs, bac.rWrActTo[mean], QStringLiteral("Körpermasse bis"), outcome);
}

void Run(const CalcInputs& inputs, Cbac& bac, CalcOutcome& outcome) {
    uint16_t drinkTime = 0;
    const std::optional<double> mass = CheckPersonBase(inputs, outcome, &drinkTime);
    if (!mass) {
        return;
    }
    bac.SetPerson(*mass, inputs.female ? 1 : 0, inputs.mealIndex, drinkTime); // also starts a new drink total
    outcome.conversionInput = CalcInput::Drinks;
    if (AddDrinks(inputs, bac) == 0) {
        Refuse(outcome, CalcInput::Drinks,
               QStringLiteral("Getränke: mindestens eines mit ab %1 Liter und ab %1 Vol. %.")
                   .arg(Bound(kMinDrink, 2)));
        return;
    }
    if (!FinishPerson(inputs, *mass, bac, outcome)) {
        return;
    }

    // A parameter file may hold values that give no finite curve; the engine then keeps its
    // previous results.
    if (bac.Calculate() != 1) {
        Refuse(outcome, CalcInput::Parameters,
               "BAK-Parameter: ergeben keine gültige Kurve (Parameterdatei prüfen).");
        return;
    }

    outcome.complete = true;
    outcome.widmark = WidmarkText(bac, inputs.female ? 1 : 0);
    outcome.minutesToPeak = IntToStr(bac.w16Delay);
    outcome.peakMax = PeakText(bac.rBacMax);
    outcome.peakMean = PeakText(bac.rBacMean);
    outcome.peakMin = PeakText(bac.rBacMin);
}

void RunPerson(const CalcInputs& inputs, Cbac& bac, CalcOutcome& outcome) {
    const std::optional<double> mass = CheckPersonBase(inputs, outcome, nullptr);
    if (!mass) {
        return;
    }
    // The drink log brings its own times and drinks; the engine's drink total stays empty.
    bac.SetPerson(*mass, inputs.female ? 1 : 0, inputs.mealIndex, 0);
    outcome.complete = FinishPerson(inputs, *mass, bac, outcome);
    if (outcome.complete) {
        outcome.widmark = WidmarkText(bac, inputs.female ? 1 : 0);
    }
}

} // namespace

QString MassRangeText() {
    return QStringLiteral("%1 bis %2 kg").arg(Bound(kMinMassKg), Bound(kMaxMassKg));
}

QString NotANumberText(const QString& field, const QString& text) {
    return RefusalSentence(field, text, RefusalFinding::NoNumber);
}

QString CalcInputName(CalcInput input) {
    switch (input) {
    case CalcInput::Meal:
        return QStringLiteral("Magenfüllung / Mahlzeit");
    case CalcInput::DrinkTime:
        return QStringLiteral("Trink-Zeitraum");
    case CalcInput::Mass:
        return QStringLiteral("Körpermasse");
    case CalcInput::Drinks:
        return QStringLiteral("Getränke");
    case CalcInput::Height:
        return QStringLiteral("Körpergröße");
    case CalcInput::Age:
        return QStringLiteral("Alter");
    case CalcInput::Factor:
        return QStringLiteral("Widmarkfaktor");
    case CalcInput::MassTo:
        return QStringLiteral("Körpermasse bis");
    case CalcInput::Parameters:
        break;
    }
    return QStringLiteral("BAK-Parameter");
}

CalcOutcome RunCalcRequest(const CalcInputs& inputs, Cbac& bac) {
    CalcOutcome outcome;
    try {
        Run(inputs, bac, outcome);
    } catch (const EConvertError& error) {
        // What was written back before the failing step stays in the outcome.
        outcome.conversionError = QString::fromUtf8(error.what());
        return outcome;
    }
    outcome.conversionInput.reset();
    return outcome;
}

CalcOutcome SetRequestPerson(const CalcInputs& inputs, Cbac& bac) {
    CalcOutcome outcome;
    try {
        RunPerson(inputs, bac, outcome);
    } catch (const EConvertError& error) {
        outcome.conversionError = QString::fromUtf8(error.what());
    }
    return outcome;
}
