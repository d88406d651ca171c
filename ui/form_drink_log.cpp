// "E&xtras" / "&Trinkverlauf...": the dialog computes with its own engine and the window's
// parameters, so the window's curves and results stay as they are.

#include "ui/drink_log_dialog.h"
#include "ui/main_window.h"

void TForm1::DrinkLogClick() {
    DrinkLogDialog dialog(Inputs(), Bac, this);
    if (drinkLogSize_.isValid())
        dialog.resize(drinkLogSize_.expandedTo(dialog.minimumSizeHint()));
    dialog.exec();
    drinkLogSize_ = dialog.size();
    DrinkLog = dialog.Rows();
    logInUse_ = dialog.LogInUse();
    deficit_ = dialog.Deficit();
}
