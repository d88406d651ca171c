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
#include "request/calc_request.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize(); // the label grows with its caption
}

CalcInputs ReadCalcInputs(const TForm1& form) {
    CalcInputs inputs;
    inputs.Date = form.MaskEditDate->Text();
    inputs.Name = form.EditName->text();
    inputs.Mode = GeneralWidmarkMode;
    inputs.Mass = form.MaskEdit1->Text();
    inputs.Height = form.MaskEditHight->Text();
    inputs.Age = form.MaskEditAge->Text();
    inputs.Female = form.RadioButtonFem->Checked();
    inputs.MealIndex = form.ComboBox1->ItemIndex();
    inputs.DrinkTime = form.MaskEdit2->Text();
    inputs.Volume = {form.MaskEditVol1->Text(), form.MaskEditVol2->Text(), form.MaskEditVol3->Text()};
    inputs.Percent = {form.MaskEditProz1->Text(), form.MaskEditProz2->Text(), form.MaskEditProz3->Text()};
    inputs.StartTime = form.MaskEditStartZeit->Text();
    return inputs;
}

} // namespace

void TForm1::BitBtnCalcClick() {
    // The shown results already belong to these inputs: nothing is read, computed or redrawn.
    if (ResultsCurrent != 0) {
        return;
    }

    const CalcOutcome outcome = RunCalcRequest(ReadCalcInputs(*this), Bac);

    // The fields show what the request made of the drinking period and the body mass, also when
    // it went no further; each write-back is an input change and marks the results stale.
    if (outcome.DrinkTimeWriteBack) {
        MaskEdit2->SetText(*outcome.DrinkTimeWriteBack);
    }
    if (outcome.MassWriteBack) {
        MaskEdit1->SetText(*outcome.MassWriteBack);
    }
    if (outcome.ConversionError) {
        throw EConvertError(*outcome.ConversionError);
    }
    MarkRefusedInputs(outcome.Refusals);
    if (!outcome.Complete) {
        return;
    }

    SetCaption(LabelWidmarkVal, outcome.Widmark);
    SetFontColor(LabelWidmarkVal, clBlack);
    LabelWidmarkVal->setVisible(true);

    for (QLabel* label : {LabelTmaxString, LabelMaxString, LabelMeanString, LabelMinString}) {
        SetFontColor(label, clBlack);
    }
    // Designed 25 pixels wide for three digits; four (up to 4440 minutes) widen it.
    LabelTmaxString->setText(outcome.MinutesToPeak);
    LabelTmaxString->resize(std::max(kMinutesLabelWidth, LabelTmaxString->sizeHint().width()),
                            LabelTmaxString->height());
    SetCaption(LabelMaxString, outcome.PeakMax);
    SetCaption(LabelMeanString, outcome.PeakMean);
    SetCaption(LabelMinString, outcome.PeakMin);

    DrawCurves();
    ResultsCurrent = 1;
}

std::vector<QWidget*> TForm1::RefusalFields(CalcInput input) const {
    switch (input) {
    case CalcInput::Meal:
        return {ComboBox1};
    case CalcInput::DrinkTime:
        return {MaskEdit2};
    case CalcInput::Mass:
        return {MaskEdit1};
    case CalcInput::Drinks:
        return {MaskEditVol1, MaskEditProz1, MaskEditVol2, MaskEditProz2, MaskEditVol3, MaskEditProz3};
    case CalcInput::Height:
        return {MaskEditHight};
    case CalcInput::Age:
        return {MaskEditAge};
    case CalcInput::Parameters:
        break; // no field holds the parameters; the status bar names their file
    }
    return {};
}

void TForm1::MarkRefusedInputs(const std::vector<CalcRefusal>& refusals) {
    for (const CalcRefusal& refusal : refusals) {
        for (QWidget* field : RefusalFields(refusal.Input)) {
            refusalHints_.try_emplace(field, field->toolTip());
            SetFontColor(field, clRed);
            field->setToolTip(refusal.Text);
        }
    }
}

void TForm1::ClearRefusalMark(QWidget* changed) {
    // The drink fields are refused together and cleared together.
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::Drinks,
                            CalcInput::Height, CalcInput::Age}) {
        const std::vector<QWidget*> fields = RefusalFields(input);
        if (std::find(fields.begin(), fields.end(), changed) == fields.end()) {
            continue;
        }
        for (QWidget* field : fields) {
            const auto saved = refusalHints_.find(field);
            if (saved == refusalHints_.end()) {
                continue;
            }
            field->setToolTip(saved->second);
            SetFontColor(field, clBlack);
            refusalHints_.erase(saved);
        }
    }
}

void TForm1::ClearRefusalMarks() {
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::Drinks,
                            CalcInput::Height, CalcInput::Age}) {
        for (QWidget* field : RefusalFields(input)) {
            ClearRefusalMark(field);
        }
    }
}
