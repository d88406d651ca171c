#pragma once

#include <optional>

#include <QString>

#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "request/back_calc_texts.h"

// The German names of the back-calculation's inputs and the sentences that refuse them, for the
// dialog and the command line alike.

// "Tatzeit", "Zeit der Blutentnahme", "Messwert", "Trinkende", "Nachtrunk".
QString BackCalcFieldName(BackCalcField field);
// The one line that refuses an input, naming the field and the text as typed.
QString BackCalcRefusalText(const BackCalcRefusal& refusal);
// The four typed inputs parsed; nothing, with `error` set to the refusal's line and `refused` (when
// asked) to the field, when an input is refused.
std::optional<BackCalcInput> ParseBackCalcTexts(const BackCalcTexts& texts, QString& error,
                                                BackCalcField* refused = nullptr);

// The line that refuses one of the drinking amount's typed inputs: as the back-calculation's, but
// its measured value takes two decimals only.
QString AmountFieldRefusalText(const BackCalcRefusal& refusal);
// The line that refuses the drinking amount's inputs.
QString AmountRefusalText(AmountRefusalCode code, const AmountInput& input);
