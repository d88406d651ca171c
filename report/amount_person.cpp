/*
 * Builds the German sentence that names the person: sex and weight in each case, then height and
 * age or a note on the general factor, and last the optional hint about start values.
 */
#include "report/amount_person.h"
#include "report/report_texts.h"

QString AmountPersonParagraph(const CalcInputs& inputs, bool designValues) {
    const QString name = inputs.name.trimmed();
    QString text = QStringLiteral("Person: ") + (name.isEmpty() ? QStringLiteral("ohne Namen") : name) +
                   QStringLiteral(", ") +
                   (inputs.female ? QStringLiteral("weiblich") : QStringLiteral("männlich")) +
                   QStringLiteral(", ") + BodyWeightText(inputs).trimmed() + QStringLiteral(" kg");
    // Both branches close with a full stop, so the hint that may follow starts as a new sentence.
    if (inputs.mode == 0)
        text += QStringLiteral(", ") + inputs.height.trimmed() + QStringLiteral(" m, ") +
                inputs.age.trimmed() + QStringLiteral(" Jahre (Widmarkfaktor über das Körperwasser).");
    else
        text += QStringLiteral(" (allgemeiner Widmarkfaktor).");
    if (designValues)
        text += QStringLiteral(" Ohne Sessiondatei gerechnet mit den Startwerten des Fensters; für eine "
                               "bestimmte Person --session angeben.");
    return text;
}
