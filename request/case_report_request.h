#pragma once

#include <optional>

#include "engine/back_calculation.h"
#include "request/calc_request.h"

// The incident and the blood sample(s) the case holds, read from the back-calculation fields as
// they were kept (the window's dialog, the session file's "[RR_…]" entries), for the case report.
struct KeptCourtValues {
    // The back-calculation's inputs where a sample or a measured value is given.
    std::optional<BackCalcInput> backCalc;
    // The clock time of the incident where one is given.
    std::optional<int> incident;
};

// Fields left blank give nothing. A field that is given but cannot be used is refused with the
// back-calculation's own reason (`refusal`), never left out: nothing is returned then.
std::optional<KeptCourtValues> ReadKeptCourtValues(const CalcInputs::BackCalcFields& fields,
                                                   BackCalcRefusal& refusal);
