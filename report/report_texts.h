#pragma once

#include <array>

#include <QString>

#include "request/calc_request.h"

// What the report prints from the main window: the control texts exactly as the controls report
// them (mask literals, leading zeros and blanks included), the result captions of the last
// calculation and the few states that pick a wording. The window fills it; the report only reads it.
struct ReportTexts {
    QString Name;                   // EditName
    QString Date;                   // MaskEditDate, e.g. "  .  .    " when left empty
    std::array<QString, 3> Volume;  // MaskEditVol1..3, litres, e.g. "01,00"; "00,00" leaves the line out
    std::array<QString, 3> Percent; // MaskEditProz1..3, percent by volume
    QString DrinkTime;              // MaskEdit2, minutes
    QString StartTime;              // MaskEditStartZeit, clock time "hh:mm" at which drinking began
    QString PeakMin;                // LabelMinString, per mille
    QString PeakMax;                // LabelMaxString, per mille
    QString PeakMean;               // LabelMeanString, per mille
    QString MinutesToPeak;          // LabelTmaxString
    QString WidmarkFactor;          // LabelWidmarkVal, e.g. "0,82 +/-4,20 %"
    bool Female = false;            // RadioButtonFem checked
    bool IndividualMode = true;     // RadioButtonMode1 checked (factor from total body water)
    QString Age;                    // MaskEditAge, years
    QString Mass;                   // MaskEdit1, kg
    QString Height;                 // MaskEditHight, m
    int MealIndex = 1;              // ComboBox1 selection, 0 "leerer Magen" .. 3 "große Mahlzeit"
};

// The page's texts for these inputs and the result texts of their calculation.
ReportTexts ComposeReportTexts(const CalcInputs& inputs, const CalcResultTexts& results);
