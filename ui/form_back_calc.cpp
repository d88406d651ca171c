// The "E&xtras" command "&Rückrechnung / Blutprobe...": a blood sample back-calculated to the
// time of an incident, held against the band of the window's estimate while that is current.

#include <string>

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "ui/back_calc_dialog.h"
#include "ui/globals.h"
#include "ui/main_window.h"

void TForm1::Rueckrechnung1Click() {
    BackCalcContext context;
    const CalcInputs inputs = Inputs();
    context.Name = inputs.name;
    // The band needs results that belong to the inputs, and a start time that is a clock time
    // (it may have been changed since the calculation without making the results stale).
    if (ResultsCurrent != 0) {
        const std::optional<int> start = StartMinuteOfDay(inputs.startTime.toStdString());
        if (start) {
            context.Bac = &Bac;
            context.StartClock = start;
            context.DrinkingEnd = (*start + Bac.w16DrinkTime) % kMinutesPerDay;
        }
    }
    TBackCalcDialog dialog(context, this);
    dialog.exec();
}
