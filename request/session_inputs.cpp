#include "request/session_inputs.h"

#include "platform/mask_edit.h"
#include "request/input_masks.h"
#include "session/cp1252.h"

namespace {

// The one place where the inputs' Unicode texts meet the Windows-1252 bytes of the file.
QString FromFileText(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}
std::string ToFileText(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

void SetIfPresent(QString& text, const char* editMask, const SessionField<std::string>& field) {
    if (field.present)
        text = MaskedText(editMask, FromFileText(field.value));
}

// The back-calculation's fields as typed; the dialog refuses what it cannot read, as when typed.
void ReadBackCalcFields(const SessionData& data, CalcInputs::BackCalcFields& fields) {
    const auto set = [](QString& text, const SessionField<std::string>& field) {
        if (field.present)
            text = FromFileText(field.value).trimmed();
    };
    set(fields.Incident, data.BackCalcIncident);
    set(fields.Sample, data.BackCalcSample);
    set(fields.Measured, data.BackCalcMeasured);
    set(fields.DrinkingEnd, data.BackCalcDrinkingEnd);
    set(fields.FileNumber, data.BackCalcFileNumber);
}

} // namespace

QString MaskedText(const char* editMask, const QString& text) {
    const EditMask mask(QString::fromLatin1(editMask));
    return mask.Text(mask.Format(text));
}

CalcInputs InputsFromSession(const SessionData& data, const CalcInputs& base) {
    CalcInputs inputs = base;
    SetIfPresent(inputs.Date, kDateMask, data.Datum);
    // Only 0 and 1 are modes; any other value is the general mode, so that the mode buttons,
    // which switch between 0 and 1, keep working afterwards.
    if (data.Mode.present)
        inputs.Mode = data.Mode.value == 0 ? 0 : 1;
    if (data.Name.present)
        inputs.Name = FromFileText(data.Name.value);
    SetIfPresent(inputs.Mass, kMassMask, data.Gewicht);
    SetIfPresent(inputs.Height, kHeightMask, data.Groesse);
    SetIfPresent(inputs.Age, kAgeMask, data.Alter);
    if (data.Geschlecht.present)
        inputs.Female = data.Geschlecht.value != 0;
    // The meal box keeps a valid selection, which the calculation needs to pick the meal's delay.
    if (data.MahlZeitIndex.present && data.MahlZeitIndex.value >= 0 && data.MahlZeitIndex.value < kMealCount)
        inputs.MealIndex = data.MahlZeitIndex.value;
    SetIfPresent(inputs.DrinkTime, kDrinkTimeMask, data.TrinkZeit);
    SetIfPresent(inputs.Volume[0], kDrinkMask, data.Getr1_V);
    SetIfPresent(inputs.Percent[0], kDrinkMask, data.Getr1_P);
    SetIfPresent(inputs.Volume[1], kDrinkMask, data.Getr2_V);
    SetIfPresent(inputs.Percent[1], kDrinkMask, data.Getr2_P);
    SetIfPresent(inputs.Volume[2], kDrinkMask, data.Getr3_V);
    SetIfPresent(inputs.Percent[2], kDrinkMask, data.Getr3_P);
    ReadBackCalcFields(data, inputs.BackCalc);
    return inputs;
}

SessionData SessionFromInputs(const CalcInputs& inputs) {
    SessionData data;
    data.Datum.value = ToFileText(inputs.Date);
    data.Mode.value = inputs.Mode;
    data.Name.value = ToFileText(inputs.Name);
    data.Gewicht.value = ToFileText(inputs.Mass);
    data.Groesse.value = ToFileText(inputs.Height);
    data.Alter.value = ToFileText(inputs.Age);
    data.Geschlecht.value = inputs.Female ? 1 : 0;
    data.MahlZeitIndex.value = inputs.MealIndex;
    data.TrinkZeit.value = ToFileText(inputs.DrinkTime);
    data.Getr1_V.value = ToFileText(inputs.Volume[0]);
    data.Getr1_P.value = ToFileText(inputs.Percent[0]);
    data.Getr2_V.value = ToFileText(inputs.Volume[1]);
    data.Getr2_P.value = ToFileText(inputs.Percent[1]);
    data.Getr3_V.value = ToFileText(inputs.Volume[2]);
    data.Getr3_P.value = ToFileText(inputs.Percent[2]);
    data.BackCalcIncident.value = ToFileText(inputs.BackCalc.Incident);
    data.BackCalcSample.value = ToFileText(inputs.BackCalc.Sample);
    data.BackCalcMeasured.value = ToFileText(inputs.BackCalc.Measured);
    data.BackCalcDrinkingEnd.value = ToFileText(inputs.BackCalc.DrinkingEnd);
    data.BackCalcFileNumber.value = ToFileText(inputs.BackCalc.FileNumber);
    return data;
}
