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
    inputs.date = MaskEditDate->Text();
    inputs.name = EditName->text();
    inputs.mode = GeneralWidmarkMode;
    inputs.mass = MaskEdit1->Text();
    inputs.massTo = massToEdit->text();
    inputs.height = MaskEditHight->Text();
    inputs.age = MaskEditAge->Text();
    inputs.female = RadioButtonFem->Checked();
    inputs.mealIndex = ComboBox1->ItemIndex();
    inputs.drinkTime = MaskEdit2->Text();
    inputs.volume = {MaskEditVol1->Text(), MaskEditVol2->Text(), MaskEditVol3->Text()};
    inputs.percent = {MaskEditProz1->Text(), MaskEditProz2->Text(), MaskEditProz3->Text()};
    inputs.startTime = MaskEditStartZeit->Text();
    inputs.backCalc = backCalcFields_;
    inputs.report = reportParties_;
    inputs.log = DrinkLog;
    inputs.logInUse = logInUse_;
    inputs.deficit = deficit_;
    inputs.law = law_;
    inputs.breath = breath_;
    return inputs;
}

void TForm1::ShowInputs(const CalcInputs& inputs) {
    // In the order of the session file's keys, so that a restore runs the handlers in the order
    // it always did. A control that already reports its value is left alone (cursor, selection).
    ShowText(MaskEditDate, inputs.date);
    if (inputs.mode != GeneralWidmarkMode) {
        ShowMode(inputs.mode);
    }
    if (EditName->text() != inputs.name) {
        EditName->setText(inputs.name);
    }
    ShowText(MaskEdit1, inputs.mass);
    if (massToEdit->text() != inputs.massTo) {
        massToEdit->setText(inputs.massTo); // kept as stored, whatever it holds
    }
    ShowText(MaskEditHight, inputs.height);
    ShowText(MaskEditAge, inputs.age);
    (inputs.female ? RadioButtonFem : RadioButtonMale)->SetChecked(true);
    ComboBox1->SetItemIndex(inputs.mealIndex); // a selection in code runs no handler
    ShowText(MaskEdit2, inputs.drinkTime);
    const std::array<TMaskEdit*, 3> volumes = {MaskEditVol1, MaskEditVol2, MaskEditVol3};
    const std::array<TMaskEdit*, 3> percents = {MaskEditProz1, MaskEditProz2, MaskEditProz3};
    for (size_t n = 0; n < volumes.size(); ++n) {
        ShowText(volumes[n], inputs.volume[n]);
        ShowText(percents[n], inputs.percent[n]);
    }
    ShowText(MaskEditStartZeit, inputs.startTime);
    backCalcFields_ = inputs.backCalc;
    ShowReportParties(inputs.report);
    // The case's evening may change without a field: shown results are then stale.
    const bool eveningChanged =
        logInUse_ != inputs.logInUse || (logInUse_ && (DrinkLog != inputs.log || deficit_ != inputs.deficit));
    DrinkLog = inputs.log;
    logInUse_ = inputs.logInUse;
    deficit_ = inputs.deficit;
    law_ = inputs.law;
    breath_ = inputs.breath;
    ShowLaw();
    if (eveningChanged)
        MarkResultsStale();
}

void TForm1::ShowReportParties(const CalcInputs::ReportParties& parties) {
    // An expert writes many reports: a case without one keeps the last expert named.
    const bool expertGiven =
        !parties.expertName.isEmpty() || !parties.expertTitle.isEmpty() || !parties.expertAddress.isEmpty();
    const CalcInputs::ReportParties kept = reportParties_;
    reportParties_ = parties;
    if (!expertGiven) {
        reportParties_.expertName = kept.expertName;
        reportParties_.expertTitle = kept.expertTitle;
        reportParties_.expertAddress = kept.expertAddress;
    }
}

void TForm1::ShowMode(int32_t mode) {
    GeneralWidmarkMode = mode;
    const bool individual = mode == 0;
    ShowIndividualFields(individual);
    // The mode is already set, so the button's click handler finds nothing to change.
    (individual ? RadioButtonMode1 : RadioButtonMode2)->SetChecked(true);
}
