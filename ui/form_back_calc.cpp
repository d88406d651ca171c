// The "E&xtras" commands "&Rückrechnung / Blutprobe...", a blood sample back-calculated to the
// time of an incident, held against the band of the window's estimate while that is current,
// "&Trinkmenge aus Messwert..." and "&Hochrechnung aus Trinkmengen...".

#include <string>

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "platform/mask_edit.h"
#include "report/amount_person.h"
#include "request/clock_reading.h"
#include "ui/amount_dialog.h"
#include "ui/back_calc_dialog.h"
#include "ui/from_drinks_dialog.h"
#include "ui/globals.h"
#include "ui/main_window.h"

void TForm1::Rueckrechnung1Click() {
    BackCalcContext context;
    const CalcInputs inputs = Inputs();
    context.name = inputs.name;
    context.date = inputs.date;
    context.fields = backCalcFields_;
    context.afterDrinks = afterDrinkTexts_;
    // The band needs results that belong to the inputs, and a start time that is a clock time
    // (it may have been changed since the calculation without making the results stale).
    if (ResultsCurrent != 0) {
        const std::optional<int> start = StartMinuteOfDay(inputs.startTime.toStdString());
        if (start) {
            context.bac = &Bac;
            context.startClock = start;
            // An end of drinking is proposed only from a start time the user gave (typed, or loaded
            // with a session): the design value 19:00 says nothing about the case.
            if (startTimeKnown_)
                context.drinkingEnd = (*start + Bac.w16DrinkTime) % kMinutesPerDay;
        }
    }
    BackCalcDialog dialog(context, this);
    dialog.exec();
    // Kept for the next opening and the session file.
    backCalcFields_ = dialog.Fields();
    afterDrinkTexts_ = dialog.AfterDrinkFields();
}

// "&Trinkmenge aus Messwert...": the person of the current results, the start time when known.
void TForm1::Trinkmenge1Click() {
    AmountContext context;
    const CalcInputs inputs = Inputs();
    context.name = inputs.name;
    context.person = AmountPersonParagraph(inputs, false);
    if (ResultsCurrent != 0)
        context.bac = &Bac;
    if (startTimeKnown_)
        context.drinkingStart = StartMinuteOfDay(inputs.startTime.toStdString());
    AmountDialog dialog(context, this);
    dialog.exec();
}

// "&Hochrechnung aus Trinkmengen...": the bounds the window's drinks give at an incident, for the
// person of the current results.
void TForm1::FromDrinksClick() {
    FromDrinksContext context;
    const CalcInputs inputs = Inputs();
    context.name = inputs.name;
    context.date = inputs.date;
    if (ResultsCurrent != 0) {
        context.bac = &Bac;
        context.startClock = StartMinuteOfDay(inputs.startTime.toStdString());
    }
    FromDrinksDialog dialog(context, this);
    dialog.exec();
}
