#pragma once

// Every calculation of the case as a function of it: the curves of the evening in use, the
// back-calculation with its post-incident drinks and the band at the sample, and the drinking
// amount. The window's dialogs and the command line call these; neither repeats a step.

#include <optional>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/drink_log.h"
#include "engine/drinking_amount.h"
#include "engine/from_drinks.h"
#include "engine/limit_times.h"
#include "engine/sample_band.h"
#include "request/back_calc_request.h"
#include "request/calc_request.h"
#include "request/case.h"
#include "request/drink_log_request.h"

class Cbac;

// The evening a calculation compared with: the main window's three drinks or the drink log, from
// the clock time drinking began to the end of the last drink.
struct EveningUsed {
    bool log = false;
    int startClock = 0; // minute of the day
    int endMinutes = 0; // from the start to the end of the last drink
};

// A drink of the evening in use as the case counts it, for the tables of the report: its number
// (the main window's field or the log's row, from 1), what was drunk, and its grams of ethanol as
// the bounds count them, over minutes since the evening's start.
struct CountedDrink {
    int number = 0;
    double litres = 0;
    double percent = 0; // by volume
    GramsDrink grams;
};

// The person and the evening in use computed on `bac`, which holds the parameters; the case's
// deficit choice replaces the parameters' deficit. `personSet`: the person's steps passed, `bac`
// holds the person's factors (enough for the post-incident drinks and the drinking amount);
// `computed`: the evening's curves are there too (for the log also on g/kg, the basis of a blood
// sample). `outcome` holds the person's refusals where it did not pass.
struct CaseEvening {
    CalcOutcome outcome;
    bool personSet = false;
    bool computed = false;
    EveningUsed evening;
    std::vector<GramsDrink> drinks;               // as the bounds from the drinks count them
    std::vector<CountedDrink> counted;            // each drink on its own, in the evening's order
    std::optional<DrinkLogRequest> logRequest;    // the log as read, where it is the evening
    DrinkLogResult logCurves;                     // its curves on the parameters' basis, or its refusal
    QString logMessage;                           // why a row of the log cannot be read; empty: read
    std::optional<DrinkLogResult> logPerKilogram; // and on g/kg
};
CaseEvening ComputeCaseEvening(const Case& theCase, Cbac& bac);

// Whether the case's evening is its drink log: the case says so ("Trinkverlauf für die
// Berechnungen des Falls verwenden", the session's VerlaufAktiv). The one rule every front-end
// follows.
bool CaseUsesDrinkLog(const Case& theCase);

// The evening a drink log makes: from its first begin to the end of its last drink.
EveningUsed EveningOfLog(const DrinkLogRequest& request);
// The main window's evening after a calculation on `bac`: from "Start um" over the drinking
// period; nothing where the start is no clock time.
std::optional<EveningUsed> EveningOfMainDrinks(const Case& theCase, const Cbac& bac);

// The value of curve `curve` (0 upper, 1 middle, 2 lower) `minutes` after the evening's start, per
// mille: of `log` where the drink log is the evening (its curves on the parameters' basis), else
// of the three drinks `bac` computed.
double EveningConcentrationAt(const Cbac& bac, const DrinkLogResult* log, int curve, double minutes);
// The limit times of the same evening at the levels of `law`.
LimitTimeTable EveningLimitTimes(const Cbac& bac, const DrinkLogResult* log, Law law = kDefaultLaw);

// The bounds from the drinks of a computed evening at `incident` (minute of the day), for the
// person `bac` holds after ComputeCaseEvening; nothing where the person or the evening is missing.
std::optional<FromDrinksResult> FromDrinksOfEvening(const CaseEvening& evening, const Cbac& bac,
                                                    int incident);
// The same for the case itself, its person and evening computed on a copy of `parameters`.
std::optional<FromDrinksResult> FromDrinksOfCase(const Case& theCase, const Cbac& parameters, int incident);

// The band of the estimate at the sample and the evening it comes from.
struct BackCalcEstimate {
    int startClock = 0; // the evening's start of drinking, minute of the day
    SampleBand band;
    // The evening's drinks against the back-calculated minimum, where the drinks are known.
    std::optional<DrinksPlausibility> plausibility = {};
    // The evening compared with; named in the text, and held against the drinking end entered.
    std::optional<EveningUsed> evening = {};
};
// The estimate of a computed evening for `result`; nothing where the evening was not computed.
std::optional<BackCalcEstimate> EstimateOfCase(const CaseEvening& evening, const Cbac& bac,
                                               const BackCalcResult& result);

// The whole back-calculation of the case on a copy of `parameters`: the case's fields read
// (ReadBackCalcRequest), the person and the evening computed, the post-incident drinks shared
// out over the person, and the estimate. `refusal` is the first refused input. Without
// `parameters` there is no person and no evening: the rules alone.
struct CaseBackCalc {
    std::optional<BackCalcResult> result;
    std::optional<BackCalcRefusal> refusal;
    std::optional<BackCalcEstimate> estimate;
};
CaseBackCalc BackCalcOfCase(const Case& theCase, const Cbac* parameters);

// The drinking amount for the case's person on a copy of `parameters`.
AmountOutcome AmountOfCase(const Case& theCase, const Cbac& parameters, const AmountInput& input);
