// The calculation request: read and check the inputs, run the engine, show the results.
// An input out of range ends the request silently; a text that is not a number raises the
// conversion error, which the handler's guard shows. Either way the results stay stale:
// ResultsCurrent is set only by the last step.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QLabel>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// Result numbers: three significant digits, at most and exactly two decimals.
QString F(double value) {
    return FloatToStrF(value, 3, 2);
}

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize(); // the label grows with its caption
}

constexpr int kMaxDrinkingMinutes = 4320; // three days
constexpr double kMinMassKg = 1.0;
constexpr double kMaxMassKg = 300.0;
constexpr double kMinDrink = 0.01; // litres and percent by volume
constexpr double kMinHeightM = 0.5;
constexpr double kMaxHeightM = 2.4;
constexpr int kMinAgeYears = 10;
constexpr int kMaxAgeYears = 100;
constexpr int kMealCount = 4;

} // namespace

void TForm1::BitBtnCalcClick() {
    // 1. The shown results belong to the current inputs.
    if (ResultsCurrent != 0) {
        return;
    }

    // 2. and 3. Sex and meal. Without a meal selected there is no uptake delay to look up.
    const int32_t sex = RadioButtonFem->Checked() ? 1 : 0;
    const int32_t meal = ComboBox1->ItemIndex();
    bool error = meal < 0 || meal >= kMealCount;

    // 4. Drinking period in minutes, written back in every case. The range is tested on the
    // converted integer, before it is narrowed to 16 bits.
    const int drinkingMinutes = StrToInt(MaskEdit2->Text());
    uint16_t drinkTime = 0;
    if (drinkingMinutes < 1 || drinkingMinutes > kMaxDrinkingMinutes) {
        error = true;
    } else {
        drinkTime = static_cast<uint16_t>(drinkingMinutes);
    }
    MaskEdit2->SetText(IntToStr(drinkTime));

    // 5. Body mass in kg, written back truncated toward zero in every case.
    double mass = StrToFloat(MaskEdit1->Text());
    if (!(mass >= kMinMassKg && mass <= kMaxMassKg)) {
        error = true;
        mass = 0;
    }
    MaskEdit1->SetText(IntToStr(static_cast<long long>(std::trunc(mass))));

    // 6.
    if (error) {
        return;
    }

    // 7. Also empties the engine's drink total.
    Bac.SetPerson(mass, sex, meal, drinkTime);

    // 8. and 9. Drinks of at least 0.01 litres and 0.01 percent; both texts are converted before
    // either is tested.
    TMaskEdit* const volumes[] = {MaskEditVol1, MaskEditVol2, MaskEditVol3};
    TMaskEdit* const percents[] = {MaskEditProz1, MaskEditProz2, MaskEditProz3};
    int drinks = 0;
    for (int n = 0; n < 3; ++n) {
        const double litres = StrToFloat(volumes[n]->Text());
        const double percent = StrToFloat(percents[n]->Text());
        if (litres >= kMinDrink && percent >= kMinDrink) {
            Bac.AddDrink(litres, percent);
            ++drinks;
        }
    }
    if (drinks == 0) {
        return;
    }

    // 10. Height and age matter only in the individual mode.
    double height = 0;
    uint16_t age = 0;
    if (GeneralWidmarkMode == 0) {
        height = StrToFloat(MaskEditHight->Text());
        if (!(height >= kMinHeightM && height <= kMaxHeightM)) {
            return;
        }
        const int years = StrToInt(MaskEditAge->Text());
        if (years < kMinAgeYears || years > kMaxAgeYears) {
            return;
        }
        age = static_cast<uint16_t>(years);
    }

    // 11.
    Bac.SetFactors(mass, height, age, GeneralWidmarkMode);

    // 12. Mean Widmark factor and its spread in percent; the spread is negative for ordered
    // factors, and its minus sign completes the "+/" before it.
    const double low = Bac.rWrAct[3 * sex];
    const double mean = Bac.rWrAct[3 * sex + 1];
    const double high = Bac.rWrAct[3 * sex + 2];
    const double spread = Cbac::WidmarkSpreadPercent(low, mean, high);

    // 13. The engine refuses parameters that give no finite curve (a parameter file may hold
    // them); then the request ends like any other invalid input.
    if (Bac.Calculate() != 1) {
        return;
    }

    SetCaption(LabelWidmarkVal, F(mean) + QStringLiteral(" +/") + F(spread) + QStringLiteral(" %"));
    SetFontColor(LabelWidmarkVal, clBlack);
    LabelWidmarkVal->setVisible(true);

    // 14. and 15.
    for (QLabel* label : {LabelTmaxString, LabelMaxString, LabelMeanString, LabelMinString}) {
        SetFontColor(label, clBlack);
    }
    // Designed 25 pixels wide for three digits; four (up to 4440 minutes) widen it.
    LabelTmaxString->setText(IntToStr(Bac.w16Delay));
    LabelTmaxString->resize(std::max(kMinutesLabelWidth, LabelTmaxString->sizeHint().width()),
                            LabelTmaxString->height());
    SetCaption(LabelMaxString, F(Bac.rBacMax));
    SetCaption(LabelMeanString, F(Bac.rBacMean));
    SetCaption(LabelMinString, F(Bac.rBacMin));

    // 16.
    DrawCurves();

    // 17.
    ResultsCurrent = 1;
}
