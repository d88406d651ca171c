#pragma once

#include <QString>

#include "request/calc_request.h"

// Whom the drinking amount was computed for, for its page and its text on the command line:
// "Person: N. N., männlich, 62 kg, 1,72 m, 35 Jahre (Widmarkfaktor über das Körperwasser)." With
// `designValues` (the command line without a session file) it says that the window's start values
// were used, so that no reader takes them for the person of the case.
QString AmountPersonParagraph(const CalcInputs& inputs, bool designValues);
