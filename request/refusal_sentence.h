#pragma once

// The one sentence every refusal is made of, in the window, the dialogs and the command line:
// the field, the value as typed, what is wrong with it, and what the field takes, ending with a
// full stop: "Tatzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."

#include <QString>

// What is wrong with a value; one wording each.
enum class RefusalFinding {
    NoClockTime, // "ist keine Uhrzeit"
    NoNumber,    // "ist keine Zahl"
    OutOfRange,  // "liegt nicht im Bereich"
};

// The finding with the value, without the field and the full stop, for a caller that puts its
// own frame around it (a drink of a file): "„25:00“ ist keine Uhrzeit (0:00 bis 23:59)".
// `allowed` is what the field takes; a clock time without one takes the day's "0:00 bis 23:59".
QString RefusalFindingText(const QString& typed, RefusalFinding finding, const QString& allowed = {});

// The whole sentence: "Körpermasse: „400“ liegt nicht im Bereich 1 bis 300 kg."
QString RefusalSentence(const QString& field, const QString& typed, RefusalFinding finding,
                        const QString& allowed = {});
