/*
 * Builds the German refusal text in two layers: the finding is worded around the quoted value,
 * then the field name and the full stop are put around that.
 */
#include "request/refusal_sentence.h"

#include "platform/quoted.h"
#include "request/start_time.h"

QString RefusalFindingText(const QString& typed, RefusalFinding finding, const QString& allowed) {
    switch (finding) {
    case RefusalFinding::NoClockTime:
        return QStringLiteral("%1 ist keine Uhrzeit (%2)")
            .arg(Quoted(typed), allowed.isEmpty() ? ClockRangeText() : allowed);
    case RefusalFinding::NoNumber:
        return allowed.isEmpty() ? QStringLiteral("%1 ist keine Zahl").arg(Quoted(typed))
                                 : QStringLiteral("%1 ist keine Zahl (%2)").arg(Quoted(typed), allowed);
    case RefusalFinding::OutOfRange:
        // The wording after the switch has no form without a range, so `allowed` must be given
        // here.
        break;
    }
    return QStringLiteral("%1 liegt nicht im Bereich %2").arg(Quoted(typed), allowed);
}

QString RefusalSentence(const QString& field, const QString& typed, RefusalFinding finding,
                        const QString& allowed) {
    // One arg call fills both places, so a "%2" within the typed text is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2.").arg(field, RefusalFindingText(typed, finding, allowed));
}
