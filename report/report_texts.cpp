/*
 * Gathers the typed inputs and the result captions of one calculation into the flat set of texts
 * the report reads, copying each text as it stands except the body weight.
 */
#include "report/report_texts.h"

QString BodyWeightText(const CalcInputs& inputs) {
    const QString to = inputs.massTo.trimmed();
    // Only a range is trimmed: " 78" and "84 " give "78 bis 84", while a lone mass keeps its
    // blanks.
    return to.isEmpty() ? inputs.mass : inputs.mass.trimmed() + QStringLiteral(" bis ") + to;
}

ReportTexts ComposeReportTexts(const CalcInputs& inputs, const CalcResultTexts& results) {
    ReportTexts texts;
    texts.name = inputs.name;
    texts.date = inputs.date;
    texts.volume = inputs.volume;
    texts.percent = inputs.percent;
    texts.drinkTime = inputs.drinkTime;
    texts.startTime = inputs.startTime;
    texts.peakMin = results.peakMin;
    texts.peakMax = results.peakMax;
    texts.peakMean = results.peakMean;
    texts.minutesToPeak = results.minutesToPeak;
    texts.widmarkFactor = results.widmark;
    texts.female = inputs.female;
    texts.individualMode = inputs.mode == 0;
    texts.age = inputs.age;
    texts.mass = BodyWeightText(inputs);
    texts.height = inputs.height;
    texts.mealIndex = inputs.mealIndex;
    return texts;
}
