/*
 * Holds the program's one shared, replaceable set of dialog functions.
 */
#include "platform/seams.h"

namespace {

Seams MakeDefaults() {
    return Seams{DefaultMessageBox, DefaultFileDialog, DefaultHelpViewer, DefaultAskYesNo, DefaultAskChoice};
}

} // namespace

Seams& CurrentSeams() {
    static Seams seams = MakeDefaults();
    return seams;
}

void RestoreDefaultSeams() {
    // Assigned in place, so references already handed out stay valid.
    CurrentSeams() = MakeDefaults();
}
