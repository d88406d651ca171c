// The marks of refused inputs: a field the calculation refused shows its text in red and names
// what it accepts in its hint, until it (or, for the drinks, any drink field) or the mode changes.

#include <algorithm>

#include <QLabel>
#include <QStringList>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/main_window.h"

std::vector<QWidget*> TForm1::RefusalFields(CalcInput input) const {
    switch (input) {
    case CalcInput::Meal:
        return {ComboBox1};
    case CalcInput::DrinkTime:
        return {MaskEdit2};
    case CalcInput::Mass:
        return {MaskEdit1};
    case CalcInput::MassTo:
        return {massToEdit};
    case CalcInput::Drinks:
        return {MaskEditVol1, MaskEditProz1, MaskEditVol2, MaskEditProz2, MaskEditVol3, MaskEditProz3};
    case CalcInput::Height:
        return {MaskEditHight};
    case CalcInput::Age:
        return {MaskEditAge};
    case CalcInput::Factor:
        return {MaskEdit1, MaskEditHight, MaskEditAge}; // the inputs the factor comes from
    case CalcInput::Parameters:
        break; // no field holds the parameters; the status bar names their file
    }
    return {};
}

void TForm1::MarkRefusedInputs(const std::vector<CalcRefusal>& refusals) {
    for (const CalcRefusal& refusal : refusals) {
        for (QWidget* field : RefusalFields(refusal.input))
            MarkRefused(field, refusal.text);
    }
    ShowRefusalLine();
}

void TForm1::ShowRefusalLine() {
    QStringList reasons;
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::MassTo,
                            CalcInput::Drinks, CalcInput::Height, CalcInput::Age}) {
        for (QWidget* field : RefusalFields(input)) {
            if (IsMarkedRefused(field) && !reasons.contains(field->toolTip()))
                reasons << field->toolTip();
        }
    }
    SetFontColor(resultNote, clRed);
    // Each refusal is a sentence of its own.
    resultNote->setText(QStringLiteral("Nicht berechnet – ") + reasons.join(QLatin1Char(' ')));
    resultNote->setToolTip(resultNote->text()); // a long line is cut at the window's edge
    resultNote->setVisible(!reasons.isEmpty());
    if (!reasons.isEmpty())
        resultNote->raise();
}

void TForm1::ClearRefusalMark(QWidget* changed) {
    // The drink fields are refused together and cleared together.
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::MassTo,
                            CalcInput::Drinks, CalcInput::Height, CalcInput::Age, CalcInput::Factor}) {
        const std::vector<QWidget*> fields = RefusalFields(input);
        if (std::find(fields.begin(), fields.end(), changed) == fields.end()) {
            continue;
        }
        for (QWidget* field : fields)
            ClearRefused(field);
    }
    ShowRefusalLine();
}

bool TForm1::AnyRefusalMarked() const {
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::Drinks,
                            CalcInput::Height, CalcInput::Age, CalcInput::Factor})
        for (QWidget* field : RefusalFields(input))
            if (IsMarkedRefused(field))
                return true;
    return false;
}

void TForm1::ClearRefusalMarks() {
    for (CalcInput input : {CalcInput::Meal, CalcInput::DrinkTime, CalcInput::Mass, CalcInput::MassTo,
                            CalcInput::Drinks, CalcInput::Height, CalcInput::Age, CalcInput::Factor}) {
        for (QWidget* field : RefusalFields(input)) {
            ClearRefusalMark(field);
        }
    }
}
