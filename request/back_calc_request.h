#pragma once

// The back-calculation's typed inputs and its post-incident drinks ("Nachtrunk"), read by one
// reader for the dialog, the session file and the command line: wherever the texts come from, the
// same first input is refused with the same refusal.

#include <optional>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "request/back_calc_texts.h"
#include "request/case.h"

// The incident as numbers, and the post-incident drinks of the rows that hold one; `rows` gives
// each drink's row, counting from 0.
struct BackCalcRequest {
    BackCalcInput input;
    std::vector<AfterDrink> afterDrinks;
    std::vector<int> rows;
};

// The texts of `fields` the engine's parser reads.
BackCalcTexts BackCalcTextsOf(const CalcInputs::BackCalcFields& fields);

// Reads incident, sample, measured value, drinking end and second sample (ParseBackCalcInput),
// then the Nachtrunk rows (a row with nothing in it is skipped; clock times through the
// back-calculation's clock reader, litres and per cent with a decimal comma or point, an amount
// that is no number refused by the rules as no amount), then the days' rules. A refusal of a
// drink names its row.
std::optional<BackCalcRequest> ReadBackCalcRequest(const CalcInputs::BackCalcFields& fields,
                                                   BackCalcRefusal& refusal);

// The drinking amount's typed inputs, in the order of the dialog's fields: the measured value
// (two decimals), the sample, the drinking start; then the amount's own rules of range and times
// (`amountRefusal`, set beside the input read). `refusal` names a field that cannot be read (no
// input then); the drinking start is the field BackCalcField::DrinkingStart.
struct AmountTexts {
    QString measured, sample, drinkingStart;
};
std::optional<AmountInput> ReadAmountRequest(const AmountTexts& texts,
                                             std::optional<BackCalcRefusal>& refusal,
                                             std::optional<AmountRefusalCode>& amountRefusal);
