// The "E&xtras" commands "&Rückrechnung / Blutprobe...", a blood sample back-calculated to the
// time of an incident, held against the band of the window's estimate while that is current,
// "&Trinkmenge aus Messwert..." and "&Hochrechnung aus Trinkmengen...".

#include <string>

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "platform/mask_edit.h"
#include "report/amount_person.h"
#include "request/back_calc_texts.h"
#include "request/case_calculations.h"
#include "request/clock_reading.h"
#include "ui/amount_dialog.h"
#include "ui/back_calc_dialog.h"
#include "ui/from_drinks_dialog.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// The end of the evening's last drink, proposed as the end of drinking: from a start time the user
// gave (typed, or loaded with a session) or from the drink log; the design value 19:00 says
// nothing about the case.
std::optional<int> ProposedDrinkingEnd(const CalcInputs& inputs, const Cbac& parameters, bool startKnown) {
    Cbac scratch(256);
    CopyParameters(parameters, scratch);
    const CaseEvening evening = ComputeCaseEvening(inputs, scratch);
    if (!evening.computed || (!evening.evening.log && !startKnown))
        return std::nullopt;
    return (evening.evening.startClock + evening.evening.endMinutes) % kMinutesPerDay;
}

} // namespace

void TForm1::BackCalcClick() {
    BackCalcContext context;
    context.theCase = Inputs();
    context.parameters = &Bac;
    context.drinkingEnd = ProposedDrinkingEnd(context.theCase, Bac, startTimeKnown_);
    BackCalcDialog dialog(context, this);
    dialog.exec();
    // Kept for the next opening and the session file.
    backCalcFields_ = dialog.Fields();
}

// "&Trinkmenge aus Messwert...": the case's person, computed by the dialog; the start time when
// known.
void TForm1::AmountClick() {
    AmountContext context;
    const CalcInputs inputs = Inputs();
    context.theCase = inputs;
    context.parameters = &Bac;
    context.person = AmountPersonParagraph(inputs, false);
    // The drinking log's first drink where it is the case's evening, else "Start um" when known.
    Cbac scratch(256);
    CopyParameters(Bac, scratch);
    const CaseEvening evening = ComputeCaseEvening(inputs, scratch);
    if (evening.computed && evening.evening.log)
        context.drinkingStart = evening.evening.startClock;
    else if (startTimeKnown_)
        context.drinkingStart = StartMinuteOfDay(inputs.startTime.toStdString());
    AmountDialog dialog(context, this);
    dialog.exec();
    // A case without a sample takes the one typed here; a kept sample stays as the
    // back-calculation holds it.
    CalcInputs::BackCalcFields& kept = backCalcFields_;
    const std::optional<std::pair<QString, QString>> sample = dialog.Sample();
    if (sample && IsBlankClockTime(kept.sample.toStdString()) && kept.measured.trimmed().isEmpty()) {
        kept.measured = sample->first;
        kept.sample = sample->second;
    }
}

// "&Hochrechnung aus Trinkmengen...": the bounds the case's evening in use gives at an incident,
// for the case's person; the incident typed goes back into the case.
void TForm1::FromDrinksClick() {
    FromDrinksDialog dialog(FromDrinksContext{Inputs(), &Bac}, this);
    dialog.exec();
    backCalcFields_.incident = dialog.Incident();
}
