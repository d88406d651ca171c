/*
 * Turns a case into engine results: the evening's curves, the bounds from the drinks, the
 * back-calculation and the drinking amount. ComputeCaseEvening comes first: it fills a Cbac and a
 * CaseEvening from either the drink log or the main window's drinks. The later steps read both
 * together, so the two have to come from the same run. FromDrinksOfCase, BackCalcOfCase and
 * AmountOfCase do that on a Cbac of their own, which leaves the caller's parameters untouched.
 * personSet and computed say how far a run got: results about the person alone need the first,
 * curves and bounds the second.
 */
#include "request/case_calculations.h"
#include "request/clock_reading.h"

#include <algorithm>

#include "engine/bac.h"
#include "engine/clock.h"
#include "engine/input_ranges.h"
#include "platform/convert.h"

namespace {

// A drink field's number as the calculation reads it; 0 where it is none (the calculation
// refuses such a field before anything is counted).
double DrinkFigure(const QString& text) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

// The main window's drinks that count (at least 0.01 litres and 0.01 percent, as the request
// hands them to the engine), each drunk evenly over the drinking period.
std::vector<CountedDrink> CountedMainDrinks(const Case& theCase, int drinkMinutes) {
    std::vector<CountedDrink> counted;
    for (std::size_t k = 0; k < theCase.volume.size(); ++k) {
        const double litres = DrinkFigure(theCase.volume[k]);
        const double percent = DrinkFigure(theCase.percent[k]);
        // One figure under the minimum is enough to drop the drink; a field read as 0 goes the
        // same way.
        if (litres < kMinDrink || percent < kMinDrink)
            continue;
        // The number is that of the field, not the position in the result: with only fields 1 and
        // 3 filled the numbers are 1 and 3. A negative drinking time is raised to 0.
        counted.push_back(
            {static_cast<int>(k) + 1, litres, percent,
             GramsDrink{0.0, static_cast<double>(std::max(0, drinkMinutes)), GramsOfDrink(litres, percent)}});
    }
    return counted;
}

void ComputeMainDrinks(const Case& theCase, Cbac& bac, CaseEvening& evening) {
    const std::optional<int> start = StartMinuteOfDay(theCase.startTime.toStdString());
    evening.outcome = RunCalcRequest(theCase, bac);
    // outcome keeps what this run refused even if the person alone passes below, so personSet can
    // be true beside an incomplete outcome.
    evening.personSet = evening.outcome.complete;
    if (!evening.outcome.complete) {
        // The drinks were refused: the person alone, for what needs no curve.
        evening.personSet = SetRequestPerson(theCase, bac).complete;
        return;
    }
    // Without a readable start time the curves cannot be placed on the clock, so the evening does
    // not count as computed, although drinks and counted are still filled.
    evening.computed = start.has_value();
    // This and the next two lines read w16DrinkTime from bac and so have to follow RunCalcRequest.
    evening.evening = EveningOfMainDrinks(theCase, bac).value_or(EveningUsed{});
    evening.drinks = GramsDrinksOfEvening(bac.rAlcVol, bac.w16DrinkTime);
    evening.counted = CountedMainDrinks(theCase, bac.w16DrinkTime);
}

void ComputeLog(const Case& theCase, Cbac& bac, CaseEvening& evening) {
    evening.outcome = SetRequestPerson(theCase, bac);
    evening.personSet = evening.outcome.complete;
    // The log is read even when the person was refused, so that logMessage can report an
    // unreadable row as well.
    const DrinkLogRequest request = ReadDrinkLog(theCase.log);
    evening.logMessage = request.message;
    if (!evening.personSet || request.reading != DrinkLogReading::Read)
        return;
    evening.logCurves = ComputeDrinkLog(bac, request.drinks);
    if (evening.logCurves.check.status != DrinkLogStatus::Computed)
        return;
    PutDrinkLogIntoEngine(evening.logCurves, bac);
    // A second run of the same drinks on g/kg. If it fails the evening still counts as computed;
    // only EstimateOfCase then has nothing to return.
    evening.logPerKilogram = ComputeDrinkLog(bac, request.drinks, true);
    if (evening.logPerKilogram->check.status != DrinkLogStatus::Computed)
        evening.logPerKilogram.reset();
    evening.computed = true;
    evening.evening = EveningOfLog(request);
    evening.drinks = GramsDrinksOfLog(request.drinks);
    // Pairs by index: evening.drinks must hold one entry for each drink of the request, in the
    // same order.
    for (std::size_t i = 0; i < request.drinks.size(); ++i)
        evening.counted.push_back({static_cast<int>(i) + 1, request.drinks[i].litres,
                                   request.drinks[i].percent, evening.drinks[i]});
    evening.logRequest = request;
}

} // namespace

CaseEvening ComputeCaseEvening(const Case& theCase, Cbac& bac) {
    // Has to happen before either branch computes, since both work from the deficit in bac. It
    // overwrites the caller's bac.
    if (theCase.deficit)
        std::copy(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef));
    CaseEvening evening;
    if (CaseUsesDrinkLog(theCase))
        ComputeLog(theCase, bac, evening);
    else
        ComputeMainDrinks(theCase, bac, evening);
    return evening;
}

EveningUsed EveningOfLog(const DrinkLogRequest& request) {
    // The drink that begins last need not end last: 19:00-23:00 followed by 20:00-20:30 ends at
    // minutes 240 and 90, and the evening lasts 240.
    double end = 0;
    for (const LogDrink& drink : request.drinks)
        end = std::max(end, drink.endMinute);
    return EveningUsed{true, request.startMinuteOfDay, static_cast<int>(end)};
}

std::optional<EveningUsed> EveningOfMainDrinks(const Case& theCase, const Cbac& bac) {
    const std::optional<int> start = StartMinuteOfDay(theCase.startTime.toStdString());
    if (!start)
        return std::nullopt;
    return EveningUsed{false, *start, bac.w16DrinkTime};
}

// A null log selects the three drinks, so bac must then hold their finished calculation; with a
// log, bac is not read.
double EveningConcentrationAt(const Cbac& bac, const DrinkLogResult* log, int curve, double minutes) {
    return log ? DrinkLogConcentrationAt(*log, curve, minutes) : ConcentrationAt(bac, curve, minutes);
}

LimitTimeTable EveningLimitTimes(const Cbac& bac, const DrinkLogResult* log, Law law) {
    return log ? DrinkLogLimitTimes(*log, law) : LimitTimes(bac, law);
}

bool CaseUsesDrinkLog(const Case& theCase) {
    return theCase.logInUse;
}

std::optional<FromDrinksResult> FromDrinksOfEvening(const CaseEvening& evening, const Cbac& bac,
                                                    int incident) {
    if (!evening.computed)
        return std::nullopt;
    const std::optional<WidmarkRange> person = PersonWidmarkRange(bac);
    if (!person)
        return std::nullopt;
    return BoundsFromDrinks(evening.drinks, evening.evening.startClock, incident, *person);
}

std::optional<FromDrinksResult> FromDrinksOfCase(const Case& theCase, const Cbac& parameters, int incident) {
    Cbac bac(256);
    CopyParameters(parameters, bac);
    const CaseEvening evening = ComputeCaseEvening(theCase, bac);
    return FromDrinksOfEvening(evening, bac, incident);
}

std::optional<BackCalcEstimate> EstimateOfCase(const CaseEvening& evening, const Cbac& bac,
                                               const BackCalcResult& result) {
    if (!evening.computed)
        return std::nullopt;
    const int start = evening.evening.startClock;
    // Puts the sample on the evening's own time axis, on which the curves are looked up.
    const int minutes = SampleMinutesSinceStart(start, result.input);
    // The blood sample is measured in g/kg: the band is taken on that basis whatever the
    // parameters chose for the curves.
    const ConcentrationBasis basis = ConcentrationBasis::PerKilogram;
    // For a drink log this band is only a placeholder and is replaced below.
    BackCalcEstimate estimate{
        start, BandAtSample(bac, minutes, result.input.measured, basis), {}, evening.evening};
    if (evening.evening.log) {
        // The curves on the parameters' basis are no substitute here, because the sample is in
        // g/kg; without the g/kg run there is no estimate.
        if (!evening.logPerKilogram)
            return std::nullopt;
        estimate.band = BandBetween(DrinkLogConcentrationAt(*evening.logPerKilogram, 0, minutes),
                                    DrinkLogConcentrationAt(*evening.logPerKilogram, 2, minutes), minutes,
                                    result.input.measured, basis);
    }
    // Missing bounds leave plausibility empty but do not cost the estimate its band.
    if (const std::optional<FromDrinksResult> bounds =
            FromDrinksOfEvening(evening, bac, result.input.incident))
        estimate.plausibility = CheckPlausibility(*bounds, result.minimum, result.maximum);
    return estimate;
}

CaseBackCalc BackCalcOfCase(const Case& theCase, const Cbac* parameters) {
    CaseBackCalc out;
    BackCalcRefusal refusal;
    // The fields are read before anything is computed, so an unreadable entry is reported without
    // running the engine.
    const std::optional<BackCalcRequest> request = ReadBackCalcRequest(theCase.backCalc, refusal);
    if (!request) {
        out.refusal = refusal;
        return out;
    }
    Cbac bac(256);
    CaseEvening evening;
    // Without parameters the default evening stays, with personSet and computed false, so neither
    // the person nor the estimate below is taken from the unfilled bac.
    if (parameters) {
        CopyParameters(*parameters, bac);
        evening = ComputeCaseEvening(theCase, bac);
    }
    const std::optional<WidmarkRange> person =
        evening.personSet ? PersonWidmarkRange(bac) : std::optional<WidmarkRange>();
    const BackCalcOutcome outcome = BackCalculateChecked(request->input, request->afterDrinks, person);
    if (!outcome.result) {
        out.refusal = outcome.refusal;
        // The refusal counts drinks by their place in afterDrinks, while the user knows the rows.
        // With rows {0, 2}, refused drink 1 becomes row 2. The range check keeps an index outside
        // the list as it is.
        if (out.refusal->field == BackCalcField::AfterDrink && out.refusal->drink >= 0 &&
            out.refusal->drink < static_cast<int>(request->rows.size()))
            out.refusal->drink = request->rows[static_cast<std::size_t>(out.refusal->drink)];
        return out;
    }
    out.result = outcome.result;
    // The result stands by itself: estimate stays empty where the evening was not computed.
    out.estimate = EstimateOfCase(evening, bac, *out.result);
    return out;
}

AmountOutcome AmountOfCase(const Case& theCase, const Cbac& parameters, const AmountInput& input) {
    Cbac bac(256);
    CopyParameters(parameters, bac);
    const CaseEvening evening = ComputeCaseEvening(theCase, bac);
    // Asks for personSet, not computed: refused drinks or a missing start time do not prevent this
    // calculation.
    return DrinkingAmount(input, evening.personSet ? PersonWidmarkRange(bac) : std::optional<WidmarkRange>());
}
