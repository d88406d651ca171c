// Input changes and the mode switch: both make the shown results stale.

#include <QLabel>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/globals.h"
#include "ui/main_window.h"

void TForm1::MarkResultsStale() {
    ResultsCurrent = 0;
    Graph1->Refresh(); // the chart without curves
    // Texts stay, greyed; the Widmark label keeps its visibility.
    for (QLabel* label :
         {LabelTmaxString, LabelMaxString, LabelMeanString, LabelMinString, LabelWidmarkVal, eveningLine}) {
        SetFontColor(label, clGray);
    }
    DescribeChartForAccessibility();
    if (!AnyRefusalMarked())
        resultNote->hide(); // a note on the last result goes with it
}

void TForm1::ShowIndividualFields(bool visible) {
    MaskEditHight->setVisible(visible);
    MaskEditAge->setVisible(visible);
    LabelHight->setVisible(visible);
    LabelAge->setVisible(visible);
}

void TForm1::MaskEdit1Change() {
    MarkResultsStale();
}

void TForm1::RadioButtonMode1Click() {
    // Only a real switch counts: a click on the checked button, or the check that the session
    // restore sets after it has set the mode itself, changes nothing. Any mode value other than
    // the button's own counts as the other mode, so a stray value never locks the switch.
    if (!RadioButtonMode1->Checked() || GeneralWidmarkMode == 0) {
        return;
    }
    GeneralWidmarkMode = 0;
    ShowIndividualFields(true);
    ClearRefusalMarks();
    MarkResultsStale();
}

void TForm1::RadioButtonMode2Click() {
    if (!RadioButtonMode2->Checked() || GeneralWidmarkMode == 1) {
        return;
    }
    GeneralWidmarkMode = 1;
    ShowIndividualFields(false);
    ClearRefusalMarks();
    MarkResultsStale();
}
