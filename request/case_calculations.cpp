#include "request/case_calculations.h"
#include "request/clock_reading.h"

#include <algorithm>

#include "engine/bac.h"
#include "engine/clock.h"

namespace {

void ComputeMainDrinks(const Case& theCase, Cbac& bac, CaseEvening& evening) {
    const std::optional<int> start = StartMinuteOfDay(theCase.startTime.toStdString());
    evening.outcome = RunCalcRequest(theCase, bac);
    evening.personSet = evening.outcome.complete;
    if (!evening.outcome.complete) {
        // The drinks were refused: the person alone, for what needs no curve.
        evening.personSet = SetRequestPerson(theCase, bac).complete;
        return;
    }
    evening.computed = start.has_value();
    evening.evening = EveningUsed{false, start.value_or(0), bac.w16DrinkTime};
    evening.drinks = GramsDrinksOfEvening(bac.rAlcVol, bac.w16DrinkTime);
}

void ComputeLog(const Case& theCase, Cbac& bac, CaseEvening& evening) {
    evening.outcome = SetRequestPerson(theCase, bac);
    evening.personSet = evening.outcome.complete;
    const DrinkLogRequest request = ReadDrinkLog(theCase.log);
    if (!evening.personSet || request.reading != DrinkLogReading::Read || request.drinks.empty())
        return;
    evening.logCurves = ComputeDrinkLog(bac, request.drinks);
    if (evening.logCurves.check.status != DrinkLogStatus::Computed)
        return;
    PutDrinkLogIntoEngine(evening.logCurves, bac);
    evening.logPerKilogram = ComputeDrinkLog(bac, request.drinks, true);
    if (evening.logPerKilogram->check.status != DrinkLogStatus::Computed)
        evening.logPerKilogram.reset();
    double end = 0;
    for (const LogDrink& drink : request.drinks)
        end = std::max(end, drink.endMinute);
    evening.computed = true;
    evening.evening = EveningUsed{true, request.startMinuteOfDay, static_cast<int>(end)};
    evening.drinks = GramsDrinksOfLog(request.drinks);
    evening.logRequest = request;
}

} // namespace

CaseEvening ComputeCaseEvening(const Case& theCase, Cbac& bac) {
    if (theCase.deficit)
        std::copy(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef));
    CaseEvening evening;
    if (theCase.logInUse)
        ComputeLog(theCase, bac, evening);
    else
        ComputeMainDrinks(theCase, bac, evening);
    return evening;
}

std::optional<BackCalcEstimate> EstimateOfCase(const CaseEvening& evening, const Cbac& bac,
                                               const BackCalcResult& result) {
    if (!evening.computed)
        return std::nullopt;
    const int start = evening.evening.startClock;
    const int minutes = SampleMinutesSinceStart(start, result.input);
    // The blood sample is measured in g/kg: the band is taken on that basis whatever the
    // parameters chose for the curves.
    const ConcentrationBasis basis = ConcentrationBasis::PerKilogram;
    BackCalcEstimate estimate{
        start, BandAtSample(bac, minutes, result.input.measured, basis), {}, evening.evening};
    if (evening.evening.log) {
        if (!evening.logPerKilogram)
            return std::nullopt;
        estimate.band = BandBetween(DrinkLogConcentrationAt(*evening.logPerKilogram, 0, minutes),
                                    DrinkLogConcentrationAt(*evening.logPerKilogram, 2, minutes), minutes,
                                    result.input.measured, basis);
    }
    if (const std::optional<WidmarkRange> person = PersonWidmarkRange(bac))
        estimate.plausibility =
            CheckPlausibility(BoundsFromDrinks(evening.drinks, start, result.input.incident, *person),
                              result.minimum, result.maximum);
    return estimate;
}

CaseBackCalc BackCalcOfCase(const Case& theCase, const Cbac* parameters) {
    CaseBackCalc out;
    BackCalcRefusal refusal;
    const std::optional<BackCalcRequest> request = ReadBackCalcRequest(theCase.backCalc, refusal);
    if (!request) {
        out.refusal = refusal;
        return out;
    }
    Cbac bac(256);
    CaseEvening evening;
    if (parameters) {
        CopyParameters(*parameters, bac);
        evening = ComputeCaseEvening(theCase, bac);
    }
    const std::optional<WidmarkRange> person =
        evening.personSet ? PersonWidmarkRange(bac) : std::optional<WidmarkRange>();
    const BackCalcOutcome outcome = BackCalculateChecked(request->input, request->afterDrinks, person);
    if (!outcome.result) {
        out.refusal = outcome.refusal;
        if (out.refusal->field == BackCalcField::AfterDrink && out.refusal->drink >= 0 &&
            out.refusal->drink < static_cast<int>(request->rows.size()))
            out.refusal->drink = request->rows[static_cast<std::size_t>(out.refusal->drink)];
        return out;
    }
    out.result = outcome.result;
    out.estimate = EstimateOfCase(evening, bac, *out.result);
    return out;
}

AmountOutcome AmountOfCase(const Case& theCase, const Cbac& parameters, const AmountInput& input) {
    Cbac bac(256);
    CopyParameters(parameters, bac);
    const CaseEvening evening = ComputeCaseEvening(theCase, bac);
    return DrinkingAmount(input, evening.personSet ? PersonWidmarkRange(bac) : std::optional<WidmarkRange>());
}
