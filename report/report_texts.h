#pragma once

#include <array>

#include <QString>

#include "request/calc_request.h"

// What the report prints from the main window: the control texts exactly as the controls report
// them (mask literals, leading zeros and blanks included), the result captions of the last
// calculation and the few states that pick a wording. The window fills it; the report only reads it.
struct ReportTexts {
    QString name;                   // EditName
    QString date;                   // MaskEditDate, e.g. "  .  .    " when left empty
    std::array<QString, 3> volume;  // MaskEditVol1..3, litres, e.g. "01,00"; "00,00" leaves the line out
    std::array<QString, 3> percent; // MaskEditProz1..3, percent by volume
    QString drinkTime;              // MaskEdit2, minutes
    QString startTime;              // MaskEditStartZeit, clock time "hh:mm" at which drinking began
    QString peakMin;                // LabelMinString, per mille
    QString peakMax;                // LabelMaxString, per mille
    QString peakMean;               // LabelMeanString, per mille
    QString minutesToPeak;          // LabelTmaxString
    QString widmarkFactor;          // LabelWidmarkVal, e.g. "0,82 +/-4,20 %"
    bool female = false;            // RadioButtonFem checked
    bool individualMode = true;     // RadioButtonMode1 checked (factor from total body water)
    QString age;                    // MaskEditAge, years
    QString mass;                   // MaskEdit1, kg
    QString height;                 // MaskEditHight, m
    int mealIndex = 1;              // ComboBox1 selection, 0 "leerer Magen" .. 3 "große Mahlzeit"
};

// The page's texts for these inputs and the result texts of their calculation.
// The body weight as typed, with the heaviest end of a range where one is given: "62", "78 bis 84".
QString BodyWeightText(const CalcInputs& inputs);

ReportTexts ComposeReportTexts(const CalcInputs& inputs, const CalcResultTexts& results);
