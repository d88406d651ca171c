// "E&xtras" / "&Trinkverlauf...": the dialog computes with its own engine and the window's
// parameters; where the log or its use for the case changed, the window's results are stale.

#include "ui/drink_log_dialog.h"
#include "ui/main_window.h"

void TForm1::DrinkLogClick() {
    DrinkLogDialog dialog(Inputs(), Bac, this);
    if (drinkLogSize_.isValid())
        dialog.resize(drinkLogSize_.expandedTo(dialog.minimumSizeHint()));
    dialog.exec();
    drinkLogSize_ = dialog.size();
    // The shown results are of the case's evening: a change of its use, or of the log in use,
    // makes them stale; the three drinks' results do not depend on the log.
    const bool changed = logInUse_ != dialog.LogInUse() ||
                         (logInUse_ && (DrinkLog != dialog.Rows() || deficit_ != dialog.Deficit()));
    DrinkLog = dialog.Rows();
    logInUse_ = dialog.LogInUse();
    deficit_ = dialog.Deficit();
    if (changed)
        MarkResultsStale();
}
