#pragma once

#include <optional>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/jurisdiction.h"

// A breath test as a measurement of its own, judged by the law of the case's country. Numbers and
// codes only; report/breath_text.h writes the German text. Breath values are thousandths of a mg
// of ethanol per litre of breath (0,249 mg/l = 249), clock times minutes since midnight.

// A device reports one or two single values, each from 0 to 3 mg/l.
inline constexpr int kMostBreathThousandths = 3000;
inline constexpr int kMostBreathValues = 2;
// The procedure of the evidential device in Germany (OLG Stuttgart 4 Ss 369/10): at least 20
// minutes from the last drink to the test, and a control time of 10 minutes before it.
inline constexpr int kBreathWaitMinutes = 20;
inline constexpr int kBreathControlMinutes = 10;
// Austria: breath to blood 1 : 2 (mg/l to g/l, § 5 Abs. 1 StVO), thousandths of a per mille per
// thousandth of a mg/l.
inline constexpr int kAustrianBloodPerBreath = 2;
// Switzerland: the deduction the cantonal court asked for in the case the Federal Court decided
// in 7B_1386/2024, per cent; shown beside the value, which Art. 20 VSKV-ASTRA takes undeducted.
inline constexpr int kSwissDiscussedDeductionPercent = 75; // tenths of a per cent: 7,5 %

struct BreathInput {
    Law law = kDefaultLaw;
    int time = 0;                   // clock time of the test
    std::vector<int> singles;       // one or two single values, thousandths of a mg/l
    std::optional<int> incident;    // clock time of driving
    std::optional<int> drinkingEnd; // clock time of the last drink's end (the drink log's, else typed)
};

enum class BreathRefusalCode {
    NoValue,            // no single value
    SecondWithoutFirst, // a second value where the first is missing (checked where texts are read)
    TooManyValues,      // more than kMostBreathValues
    Negative,           // a value below 0
    TooHigh,            // a value above kMostBreathThousandths
    BeforeLastDrink,    // the test lies before the end of drinking (more than 12 hours after it)
    BeforeIncident,     // the test lies before the driving (more than 12 hours after it)
    // Austria, which back-calculates to the driving: drinking ended after the driving, so the value
    // holds drinks the back-calculation cannot take apart from the rest.
    DrinkingAfterDriving,
};
struct BreathRefusal {
    BreathRefusalCode code = BreathRefusalCode::NoValue;
    int value = 0; // the refused value, thousandths; the count for TooManyValues
    int index = 0; // which single value, from 0
};
std::optional<BreathRefusal> CheckBreath(const BreathInput& input);

// The procedure's times, where the case knows the end of drinking.
struct BreathProcedure {
    int minutesSinceDrink = 0;
    bool waitMet = false;    // at least kBreathWaitMinutes
    bool controlMet = false; // at least kBreathControlMinutes
};

struct BreathResult {
    BreathInput input;
    // The value the law takes, hundredths of a mg/l: Germany the mean of the single values cut to
    // two decimals (never rounded up), Switzerland the lower single value cut likewise, Austria the
    // mean cut as Germany's.
    int used = 0;
    int meanThousandths = 0;                  // the single values' mean, cut to a thousandth
    std::vector<std::size_t> reached;         // indices into CountryLevels(law) with a breath level reached
    std::optional<BreathProcedure> procedure; // Germany, with the end of drinking known
    // Austria: the blood value at the test (thousandths of a per mille, the breath mean times two)
    // and, with the time of driving, its back-calculation; the levels the back-calculated minimum
    // (else the value at the test) reaches, indices into CountryLevels.
    int bloodThousandths = 0;
    std::optional<BackCalcResult> backCalc;
    std::vector<std::size_t> bloodReached;
    // Switzerland: the used value less the discussed deduction (hundredths, cut) and its levels.
    int deducted = 0;
    std::vector<std::size_t> deductedReached;
};
// The rules of `input.law` on an input that CheckBreath accepted.
BreathResult EvaluateBreath(const BreathInput& input);
