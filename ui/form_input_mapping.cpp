// The one mapping between the window's input controls and CalcInputs: the only reader and the
// only writer of the inputs, for the calculation, the session file, the report and the dialogs.

#include <array>

#include <QLineEdit>

#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

void ShowText(TMaskEdit* edit, const QString& text) {
    if (edit->Text() != text) {
        edit->SetText(text);
    }
}

} // namespace

CalcInputs TForm1::Inputs() const {
    CalcInputs inputs;
    inputs.Date = MaskEditDate->Text();
    inputs.Name = EditName->text();
    inputs.Mode = GeneralWidmarkMode;
    inputs.Mass = MaskEdit1->Text();
    inputs.Height = MaskEditHight->Text();
    inputs.Age = MaskEditAge->Text();
    inputs.Female = RadioButtonFem->Checked();
    inputs.MealIndex = ComboBox1->ItemIndex();
    inputs.DrinkTime = MaskEdit2->Text();
    inputs.Volume = {MaskEditVol1->Text(), MaskEditVol2->Text(), MaskEditVol3->Text()};
    inputs.Percent = {MaskEditProz1->Text(), MaskEditProz2->Text(), MaskEditProz3->Text()};
    inputs.StartTime = MaskEditStartZeit->Text();
    inputs.Log = DrinkLog;
    return inputs;
}

void TForm1::ShowInputs(const CalcInputs& inputs) {
    // In the order of the session file's keys, so that a restore runs the handlers in the order
    // it always did. A control that already reports its value is left alone (cursor, selection).
    ShowText(MaskEditDate, inputs.Date);
    if (inputs.Mode != GeneralWidmarkMode) {
        ShowMode(inputs.Mode);
    }
    if (EditName->text() != inputs.Name) {
        EditName->setText(inputs.Name);
    }
    ShowText(MaskEdit1, inputs.Mass);
    ShowText(MaskEditHight, inputs.Height);
    ShowText(MaskEditAge, inputs.Age);
    (inputs.Female ? RadioButtonFem : RadioButtonMale)->SetChecked(true);
    ComboBox1->SetItemIndex(inputs.MealIndex); // a selection in code runs no handler
    ShowText(MaskEdit2, inputs.DrinkTime);
    const std::array<TMaskEdit*, 3> volumes = {MaskEditVol1, MaskEditVol2, MaskEditVol3};
    const std::array<TMaskEdit*, 3> percents = {MaskEditProz1, MaskEditProz2, MaskEditProz3};
    for (size_t n = 0; n < volumes.size(); ++n) {
        ShowText(volumes[n], inputs.Volume[n]);
        ShowText(percents[n], inputs.Percent[n]);
    }
    ShowText(MaskEditStartZeit, inputs.StartTime);
    DrinkLog = inputs.Log;
}

void TForm1::ShowMode(int32_t mode) {
    GeneralWidmarkMode = mode;
    const bool individual = mode == 0;
    ShowIndividualFields(individual);
    // The mode is already set, so the button's click handler finds nothing to change.
    (individual ? RadioButtonMode1 : RadioButtonMode2)->SetChecked(true);
}
