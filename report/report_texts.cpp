#include "report/report_texts.h"

ReportTexts ComposeReportTexts(const CalcInputs& inputs, const CalcResultTexts& results) {
    ReportTexts texts;
    texts.Name = inputs.Name;
    texts.Date = inputs.Date;
    texts.Volume = inputs.Volume;
    texts.Percent = inputs.Percent;
    texts.DrinkTime = inputs.DrinkTime;
    texts.StartTime = inputs.StartTime;
    texts.PeakMin = results.PeakMin;
    texts.PeakMax = results.PeakMax;
    texts.PeakMean = results.PeakMean;
    texts.MinutesToPeak = results.MinutesToPeak;
    texts.WidmarkFactor = results.Widmark;
    texts.Female = inputs.Female;
    texts.IndividualMode = inputs.Mode == 0;
    texts.Age = inputs.Age;
    texts.Mass = inputs.Mass;
    texts.Height = inputs.Height;
    texts.MealIndex = inputs.MealIndex;
    return texts;
}
