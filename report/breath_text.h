#pragma once

#include <QString>
#include <QStringList>

#include "engine/breath_test.h"
#include "request/breath_request.h"

// The German text of a breath test (engine/breath_test.h): the values, the rule of the country
// with the decision it comes from, the levels reached, and the refusals.

// One German sentence for the first refused field.
QString BreathFaultText(const BreathFault& fault);

// The decision each country's rule follows: "BayObLG 2 ObOWi 598/99", "VwGH 2004/02/0170",
// "BGer 7B_1386/2024".
QString BreathDecision(Law law);

// The lines of the result, one sentence each, for the summary and the page.
QStringList BreathResultLines(const BreathResult& result);

// "0,249 mg/l": thousandths of a mg/l with three decimals; "0,25 mg/l" from hundredths.
QString BreathThousandthsText(int thousandths);
QString BreathHundredthsText(int hundredths);
