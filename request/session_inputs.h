#pragma once

// The one set of rules between the inputs and the session file, for the window and the command
// line alike. Adding an input means a field in CalcInputs, an entry in SessionData and a line in
// each of the two functions below.

#include <QString>

#include "request/calc_request.h"
#include "session/session_data.h"

// The inputs a session file gives, as the window's fields report them after restoring it: each
// text formatted into its field's edit mask, a mode other than 0 taken as the general mode, a
// meal index outside the meals and a start time that is no clock time ignored like a missing key.
// Keys the file lacks keep their value in `base` (the design values for the command line, the
// fields as they stand for the window). The drink log comes from the file when it holds
// "[Verlauf_Anzahl]"; its damaged drinks (a clock time or number that cannot be read) are dropped.
CalcInputs InputsFromSession(const SessionData& data, const CalcInputs& base = CalcInputs{});

// The inputs as the session file stores them: each text exactly as its field reports it, in
// Windows-1252, the start time among them.
SessionData SessionFromInputs(const CalcInputs& inputs);

// A text as a field with this edit mask reports it after it was set to `text`.
QString MaskedText(const char* editMask, const QString& text);
