/*
 * Reads the incident and the blood samples from the kept back-calculation fields for the case
 * report.
 */
#include "request/case_report_request.h"

#include "request/back_calc_texts.h"

std::optional<KeptCourtValues> ReadKeptCourtValues(const CalcInputs::BackCalcFields& fields,
                                                   BackCalcRefusal& refusal) {
    KeptCourtValues values;
    const std::string incident = fields.incident.toStdString();
    // One filled field of these four sends the whole set through ParseBackCalcInput, so a
    // half-filled sample is judged there and not dropped. A drinking end or the serum choice alone
    // does not count as a sample.
    const bool sampleGiven =
        !IsBlankClockTime(fields.sample.toStdString()) || !fields.measured.trimmed().isEmpty() ||
        !IsBlankClockTime(fields.sample2.toStdString()) || !fields.measured2.trimmed().isEmpty();
    if (sampleGiven) {
        values.backCalc =
            ParseBackCalcInput({incident, fields.sample.toStdString(), fields.measured.toStdString(),
                                fields.drinkingEnd.toStdString(), fields.sample2.toStdString(),
                                fields.measured2.toStdString(), fields.serum},
                               refusal);
        if (!values.backCalc)
            return std::nullopt;
        values.incident = values.backCalc->incident;
        return values;
    }
    // An empty form is no refusal: the caller gets a value whose two members are empty.
    if (IsBlankClockTime(incident))
        return values;
    const ClockParse clock = ParseClockTime(incident);
    if (!clock.minute) {
        // An incident without a sample is still checked, and the refusal quotes the text without
        // its surrounding blanks.
        refusal = BackCalcRefusal{BackCalcField::Incident, clock.refusal, std::string(TrimBlanks(incident))};
        return std::nullopt;
    }
    values.incident = clock.minute;
    return values;
}
