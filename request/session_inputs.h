#pragma once

// The one set of rules between the inputs and the session file, for the window and the command
// line alike. Adding an input means a field in CalcInputs, an entry in SessionData and a line in
// each of the two functions below.

#include <QString>
#include <QStringList>

#include "request/calc_request.h"
#include "session/session_data.h"

// The inputs a session file gives, as the window's fields report them after restoring it: each
// text formatted into its field's edit mask, a mode other than 0 taken as the general mode, a
// meal index outside the meals and a start time that is no clock time ignored like a missing key.
// Keys the file lacks keep their value in `base` (the design values for the command line, the
// fields as they stand for the window). The drink log comes from the file when it holds
// "[Verlauf_Anzahl]"; its damaged drinks (a clock time or number that cannot be read) are kept as
// they stand, to be refused by name where they are used; so are the Nachtrunk rows. The rest of
// the case (which evening is in use, the deficit, the second sample, serum) likewise.
CalcInputs InputsFromSession(const SessionData& data, const CalcInputs& base = CalcInputs{});

// One "Hinweis" line for each entry of the case the file held but that could not be used (a switch
// other than 0 or 1: the item stays at its initial value), each row count that does not agree with
// its rows and each list with more rows than its calculation takes (every row is kept), and each
// key that stands more than once (the first is used); the file's other entries are used. `fileName` as the
// user knows it.
QStringList SessionCaseNotices(const SessionData& data, const QString& fileName);

// The command line's refusal of a session file's entries, empty when there is none: a key that
// stands more than once (every run), and where the run uses the case's entries beyond the fifteen
// (`caseUsed`), an entry of the case that cannot be used or a row count that does not agree with
// the rows stored. `fileName` as the user gave it.
QString SessionEntryRefusal(const SessionData& data, const QString& fileName, bool caseUsed);

// The inputs as the session file stores them: each text exactly as its field reports it, in
// Windows-1252, the start time among them.
SessionData SessionFromInputs(const CalcInputs& inputs);

// A text as a field with this edit mask reports it after it was set to `text`.
QString MaskedText(const char* editMask, const QString& text);
