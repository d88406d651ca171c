#pragma once

#include "request/calc_request.h"
#include "session/session_data.h"

// The inputs a session file gives, as the window's fields would report them after restoring it:
// each text formatted into its field's edit mask, a mode other than 0 taken as the general mode,
// a meal index outside the four meals ignored. Keys the file lacks keep the design values.
CalcInputs InputsFromSession(const SessionData& data);

// A text as a field with this edit mask reports it after it was set to `text`.
QString MaskedText(const char* editMask, const QString& text);
