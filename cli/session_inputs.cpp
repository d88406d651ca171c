/*
 * Converts the fields of a session file into CalcInputs. Texts go from Windows-1252 bytes through
 * UTF-8 to QString, and all but the name then pass through an edit mask. Numeric fields are
 * reduced to the values the inputs allow. A field that is not present leaves the default of the
 * fresh CalcInputs untouched.
 */
#include "cli/session_inputs.h"

#include "platform/mask_edit.h"
#include "session/cp1252.h"
#include "ui/input_masks.h"

namespace {

QString FromFileText(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

void SetIfPresent(QString& text, const char* editMask, const SessionField<std::string>& field) {
    if (field.present)
        text = MaskedText(editMask, FromFileText(field.value));
}

} // namespace

QString MaskedText(const char* editMask, const QString& text) {
    const EditMask mask(QString::fromLatin1(editMask));
    return mask.Text(mask.Format(text));
}

CalcInputs InputsFromSession(const SessionData& data) {
    CalcInputs inputs;
    SetIfPresent(inputs.Date, kDateMask, data.Datum);
    if (data.Mode.present)
        inputs.Mode = data.Mode.value == 0 ? 0 : 1;
    // The name passes through no mask, so it is taken exactly as decoded.
    if (data.Name.present)
        inputs.Name = FromFileText(data.Name.value);
    SetIfPresent(inputs.Mass, kMassMask, data.Gewicht);
    SetIfPresent(inputs.Height, kHeightMask, data.Groesse);
    SetIfPresent(inputs.Age, kAgeMask, data.Alter);
    if (data.Geschlecht.present)
        inputs.Female = data.Geschlecht.value != 0;
    // An index such as 4 is dropped, not clamped to 3: the engine has four uptake delays and
    // refuses any other index.
    if (data.MahlZeitIndex.present && data.MahlZeitIndex.value >= 0 && data.MahlZeitIndex.value < 4)
        inputs.MealIndex = data.MahlZeitIndex.value;
    SetIfPresent(inputs.DrinkTime, kDrinkTimeMask, data.TrinkZeit);
    SetIfPresent(inputs.Volume[0], kDrinkMask, data.Getr1_V);
    SetIfPresent(inputs.Percent[0], kDrinkMask, data.Getr1_P);
    SetIfPresent(inputs.Volume[1], kDrinkMask, data.Getr2_V);
    SetIfPresent(inputs.Percent[1], kDrinkMask, data.Getr2_P);
    SetIfPresent(inputs.Volume[2], kDrinkMask, data.Getr3_V);
    SetIfPresent(inputs.Percent[2], kDrinkMask, data.Getr3_P);
    return inputs;
}
