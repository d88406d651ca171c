// The calculation button: the texts of the inputs go to the calculation request, its write-backs
// come back into their fields, and a complete result is shown. An input out of range ends the
// request with that field marked; a text that is not a number raises the conversion error at the
// step where the request met it, and the handler's guard shows it. Either way the results stay
// stale: ResultsCurrent is set only once the curves are drawn.

#include <algorithm>

#include <QLabel>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "report/report_lines.h"
#include "request/calc_request.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize(); // the label grows with its caption
}

} // namespace

void TForm1::ShowNoRiseNote(const QString& peakMax) {
    if (!CurvesNeverRise(Bac)) {
        if (refusalHints_.empty())
            resultNote->hide();
        return;
    }
    // No peak time to give: the uptake never outruns the elimination.
    SetFontColor(resultNote, clBlack);
    resultNote->setText(QString::fromUtf8(kNoRiseText) + QStringLiteral(" (Max. ") + peakMax +
                        QStringLiteral(" ‰)"));
    resultNote->setToolTip(QString());
    resultNote->show();
    resultNote->raise();
}

void TForm1::BitBtnCalcClick() {
    // The shown results already belong to these inputs: nothing is read, computed or redrawn.
    if (ResultsCurrent != 0) {
        return;
    }

    CalcInputs inputs = Inputs();
    const CalcOutcome outcome = RunCalcRequest(inputs, Bac);

    // The fields show what the request made of the drinking period and the body mass, also when
    // it went no further; each write-back is an input change and marks the results stale.
    inputs.drinkTime = outcome.drinkTimeWriteBack.value_or(inputs.drinkTime);
    inputs.mass = outcome.massWriteBack.value_or(inputs.mass);
    ShowInputs(inputs);
    if (outcome.conversionError) {
        // The field keeps its text and is marked with the error's own words.
        if (outcome.conversionInput) {
            MarkRefusedInputs({CalcRefusal{*outcome.conversionInput, *outcome.conversionError}});
        }
        throw EConvertError(*outcome.conversionError);
    }
    MarkRefusedInputs(outcome.refusals);
    if (!outcome.complete) {
        return;
    }

    SetCaption(LabelWidmarkVal, outcome.widmark);
    SetFontColor(LabelWidmarkVal, clBlack);
    LabelWidmarkVal->setVisible(true);

    for (QLabel* label : {LabelTmaxString, LabelMaxString, LabelMeanString, LabelMinString}) {
        SetFontColor(label, clBlack);
    }
    // Designed 25 pixels wide for three digits; four (up to 4440 minutes) widen it.
    LabelTmaxString->setText(outcome.minutesToPeak);
    LabelTmaxString->resize(std::max(kMinutesLabelWidth, LabelTmaxString->sizeHint().width()),
                            LabelTmaxString->height());
    SetCaption(LabelMaxString, outcome.peakMax);
    SetCaption(LabelMeanString, outcome.peakMean);
    SetCaption(LabelMinString, outcome.peakMin);

    DrawCurves();
    ResultsCurrent = 1;
    ShowNoRiseNote(outcome.peakMax);
    DescribeChartForAccessibility();
}
