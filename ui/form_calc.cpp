// The calculation button: the texts of the inputs go to the calculation request, its write-backs
// come back into their fields, and a complete result is shown. An input out of range ends the
// request with that field marked; a text that is not a number raises the conversion error at the
// step where the request met it, and the handler's guard shows it. Either way the results stay
// stale: ResultsCurrent is set only once the curves are drawn.

#include <algorithm>
#include <cmath>

#include <QLabel>

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "report/back_calc_text.h"
#include "report/drink_log_text.h"
#include "report/report_lines.h"
#include "request/calc_request.h"
#include "request/case_calculations.h"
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
        if (!AnyRefusalMarked())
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
    if (CaseUsesDrinkLog(inputs)) {
        CalculateCaseLog(inputs);
        return;
    }
    const CalcOutcome outcome = RunCalcRequest(inputs, Bac);
    if (!ShowRequestOutcome(inputs, outcome)) {
        return;
    }
    shownLog_.reset();
    ShowResults(outcome, EveningOfMainDrinks(inputs, Bac));
}

bool TForm1::ShowRequestOutcome(CalcInputs& inputs, const CalcOutcome& outcome) {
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
    return outcome.complete;
}

// The case computes the drink log: the person from the window's fields, the curves of the log on
// the window's parameters (with the case's deficit), shown as the three drinks' would be.
void TForm1::CalculateCaseLog(CalcInputs& inputs) {
    Cbac curves(256);
    CopyParameters(Bac, curves);
    const CaseEvening evening = ComputeCaseEvening(inputs, curves);
    if (!ShowRequestOutcome(inputs, evening.outcome)) {
        return;
    }
    if (!evening.computed) {
        MessageBox(QStringLiteral("Trinkverlauf des Falls: ") +
                       (evening.logMessage.isEmpty() ? DrinkLogRefusalText(evening.logCurves.check)
                                                     : evening.logMessage),
                   QStringLiteral("Hinweis"));
        return;
    }
    SetRequestPerson(inputs, Bac);
    PutDrinkLogIntoEngine(evening.logCurves, Bac);
    shownLog_ = evening;
    CalcResultTexts texts = evening.outcome;
    texts.minutesToPeak = QString::number(std::lround(evening.logCurves.curves[1].peakMinute));
    texts.peakMax = FloatToStrF(evening.logCurves.curves[0].peak, 15, 2);
    texts.peakMean = FloatToStrF(evening.logCurves.curves[1].peak, 15, 2);
    texts.peakMin = FloatToStrF(evening.logCurves.curves[2].peak, 15, 2);
    ShowResults(texts, evening.evening);
}

void TForm1::ShowResults(const CalcResultTexts& outcome, const std::optional<EveningUsed>& evening) {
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
    // Which evening the results are of: the case's drink log or the three drinks.
    shownEvening_ = evening;
    eveningLine->setText(evening ? EveningInUseLine(*evening) : QString());
    SetFontColor(eveningLine, clBlack);

    DrawCurves();
    ResultsCurrent = 1;
    ShowNoRiseNote(outcome.peakMax);
    DescribeChartForAccessibility();
}
