// The back-calculation on arbitrary inputs, post-incident drinks and parameters: every input is
// either refused with a line, or gives a minimum not above the maximum, both within 0 .. 99,99 per
// mille, and texts in which every figure is written in digits (no "nan", no "inf", no minus sign
// before a figure, a digit before every unit).

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include "engine/bac.h"
#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "engine/sample_band.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"

namespace {

// Mostly plausible numbers, sometimes anything (infinities, huge, tiny, negative, NaN).
double Number(FuzzedDataProvider& input, double low, double high) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return input.ConsumeFloatingPoint<double>();
    case 1:
        return input.ConsumeFloatingPointInRange<double>(-low - high, low + high);
    default:
        return input.ConsumeFloatingPointInRange<double>(low, high);
    }
}

// A clock time, mostly of the day, sometimes any integer.
int ClockNumber(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, kMinutesPerDay - 1)
                               : input.ConsumeIntegral<int>();
}

// The engine with parameters as a parameter file may set them, calculated or not.
bool Estimate(FuzzedDataProvider& input, Cbac& bac) {
    bac.SetDefaults();
    if (input.ConsumeBool()) {
        bac.iBacMode = input.ConsumeIntegral<int32_t>();
        for (double& g : bac.rSpecGrav)
            g = Number(input, 0.5, 1.5);
        for (double& rate : bac.rDel60)
            rate = Number(input, 0.5, 3.0);
        for (double& r : bac.rWr)
            r = Number(input, 0.4, 1.0);
        for (double& d : bac.rWrDeltaTBW)
            d = Number(input, 0.0, 0.3);
    }
    const double mass = Number(input, 1.0, 300.0);
    bac.SetPerson(mass, input.ConsumeIntegralInRange<int32_t>(0, 1),
                  input.ConsumeIntegralInRange<int32_t>(0, 3),
                  input.ConsumeIntegralInRange<uint16_t>(1, 4320));
    bac.AddDrink(Number(input, 0.01, 2.0), Number(input, 0.01, 80.0));
    bac.SetFactors(mass, Number(input, 0.5, 2.4), input.ConsumeIntegralInRange<uint16_t>(10, 100),
                   input.ConsumeBool() ? 1 : 0);
    return bac.Calculate() == 1;
}

// Every figure in digits: a digit before each unit and after each "=" or "≈", nothing that a
// number formatter writes for what is not a number.
void CheckFigures(const QStringList& paragraphs) {
    static const QRegularExpression noFigure(QStringLiteral(
        "(?<![0-9]) (‰|g|min|kg)(?![A-Za-zäöüß/])|[=≈] (?![0-9]|Messwert)|\\bnan\\b|\\binf\\b|-[0-9]|e\\+"));
    for (const QString& paragraph : paragraphs)
        if (noFigure.match(paragraph).hasMatch())
            __builtin_trap();
}

void BackCalculation(FuzzedDataProvider& input, const Cbac& bac, bool calculated) {
    BackCalcInput in{ClockNumber(input),
                     ClockNumber(input),
                     input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 999)
                                         : input.ConsumeIntegral<int>(),
                     std::nullopt,
                     {},
                     {}};
    if (input.ConsumeBool())
        in.drinkingEnd = ClockNumber(input);
    std::vector<AfterDrink> drinks(input.ConsumeIntegralInRange<std::size_t>(0, kMostAfterDrinks + 1));
    for (AfterDrink& drink : drinks) {
        drink.begin = ClockNumber(input);
        if (input.ConsumeBool())
            drink.end = ClockNumber(input);
        drink.litres = Number(input, 0.01, 1.0);
        drink.percent = Number(input, 1.0, 60.0);
    }
    std::optional<WidmarkRange> person = PersonWidmarkRange(bac);
    if (input.ConsumeBool())
        person = WidmarkRange{Number(input, 0.4, 1.0), Number(input, 0.4, 1.0), Number(input, 1.0, 300.0)};
    const BackCalcOutcome outcome = BackCalculateChecked(in, drinks, person);
    if (!outcome.result) {
        if (!outcome.refusal || BackCalcRefusalText(*outcome.refusal).isEmpty())
            __builtin_trap();
        return;
    }
    const BackCalcResult& r = *outcome.result;
    if (!(0 <= r.minimum && r.minimum <= r.maximum && r.maximum <= 999 + 240 + kMaximumSurcharge))
        __builtin_trap();
    std::optional<BackCalcEstimate> estimate;
    const int start = input.ConsumeIntegralInRange<int>(0, kMinutesPerDay - 1);
    if (calculated)
        estimate = BackCalcEstimate{
            start, BandAtSample(bac, SampleMinutesSinceStart(start, r.input), r.input.measured)};
    CheckFigures(BackCalcParagraphs(r, estimate));
}

void Amount(FuzzedDataProvider& input, const Cbac& bac) {
    const AmountInput in{input.ConsumeIntegralInRange<int>(-10, 1000), ClockNumber(input) & 0x7ff,
                         input.ConsumeIntegralInRange<int>(0, kMinutesPerDay - 1)};
    if (in.sample >= kMinutesPerDay)
        return;
    const AmountOutcome outcome = DrinkingAmount(in, PersonWidmarkRange(bac));
    if (!outcome.result) {
        if (!outcome.refusal || AmountRefusalText(*outcome.refusal, in).isEmpty())
            __builtin_trap();
        return;
    }
    if (!(outcome.result->gramsMinTenths <= outcome.result->gramsMaxTenths))
        __builtin_trap();
    CheckFigures(AmountParagraphs(*outcome.result));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Cbac bac(256);
    FuzzedDataProvider input(data, size);
    const bool calculated = Estimate(input, bac);
    BackCalculation(input, bac, calculated);
    Amount(input, bac);
    return 0;
}
