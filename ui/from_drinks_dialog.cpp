/*
 * Works out, from the drinks of a case and a typed incident time, the highest and lowest value at
 * that time and shows the steps. The dialog keeps its own copy of the case but only a pointer to
 * the parameters, so their owner has to outlive it. Each change of the field marks the shown steps
 * as stale; Calculate parses the time, computes the case and hands the paragraphs to the base
 * class. The first text of the field is remembered, so that an untouched incident goes back to the
 * case verbatim.
 */
#include "ui/from_drinks_dialog.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/bac.h"
#include "engine/from_drinks.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/from_drinks_text.h"
#include "request/back_calc_texts.h"
#include "request/case_calculations.h"

namespace {

// The line naming the case's evening in use, or why there is none.
QString EveningLabelText(const FromDrinksContext& context) {
    if (!context.parameters)
        return {};
    // The evening is computed on a local engine that only takes over the parameters, so the lent
    // one, held as const, keeps its state.
    Cbac bac(256);
    CopyParameters(*context.parameters, bac);
    const CaseEvening evening = ComputeCaseEvening(context.theCase, bac);
    if (!evening.computed)
        return CaseUsesDrinkLog(context.theCase)
                   ? QStringLiteral("Abend: der Trinkverlauf des Falls lässt sich nicht berechnen.")
                   : QStringLiteral("Abend: die Getränke des Hauptfensters lassen sich nicht berechnen.");
    return EveningInUseLine(evening.evening);
}

} // namespace

FromDrinksDialog::FromDrinksDialog(const FromDrinksContext& context, QWidget* parent)
    : StepsDialog(QStringLiteral("Hochrechnung aus Trinkmengen"),
                  QStringLiteral("Rechenschritte der Hochrechnung aus Trinkmengen"),
                  StepsPage{QStringLiteral("Hochrechnung"), PrintFromDrinksPage}, context.theCase.name,
                  parent),
      context_(context) {
    incidentEdit = StepsMaskEdit(this, kStepsClockMask);
    eveningLabel = new QLabel(EveningLabelText(context), this);
    eveningLabel->setObjectName(QStringLiteral("eveningLabel"));
    Arrange(FieldGrid({{QStringLiteral("&Tatzeit:"), incidentEdit,
                        QStringLiteral("Uhr (die Person aus dem Hauptfenster, der Abend des Falls)")}}),
            eveningLabel, 720, 560);
    // The case's incident, as the back-calculation keeps it.
    incidentEdit->SetText(context.theCase.backCalc.incident);
    // Read back rather than taken from the case, because the masked field may reshape the text;
    // comparing with the case's own string would then mistake that for typing.
    shownIncident_ = incidentEdit->Text();
    // Connected after the field is filled, so that filling it does not count as a change.
    connect(incidentEdit, &TMaskEdit::Change, this, Guard([this] { InputChanged(); }));
    incidentEdit->setFocus();
}

QString FromDrinksDialog::Incident() const {
    // Unchanged, the case keeps its text as it stood (the field may show it in its own form).
    const QString typed = incidentEdit->Text();
    // The texts are compared, not the edits: typing the first shown text again also returns the
    // case's own string.
    return typed == shownIncident_ ? context_.theCase.backCalc.incident : typed;
}

void FromDrinksDialog::InputChanged() {
    MarkStale();
    ClearRefused(incidentEdit);
}

bool FromDrinksDialog::Calculate() {
    // Drops the mark of an earlier refusal before the text is judged anew.
    InputChanged();
    const std::string typed = incidentEdit->Text().toStdString();
    const ClockParse incident = ParseClockTime(typed);
    // Tests whether there is a minute, not its value, so minute 0 passes.
    if (!incident.minute) {
        BackCalcRefusal refusal;
        refusal.field = BackCalcField::Incident;
        refusal.code = incident.refusal;
        refusal.text = std::string(TrimBlanks(typed));
        const QString text = BackCalcRefusalText(refusal);
        MarkRefused(incidentEdit, text);
        ClearSteps();
        MessageBox(text, QStringLiteral("Hinweis"));
        incidentEdit->setFocus();
        return false;
    }
    // Missing parameters and a case that cannot be computed both end as an empty result and share
    // the message below.
    const std::optional<FromDrinksResult> result =
        context_.parameters ? FromDrinksOfCase(context_.theCase, *context_.parameters, *incident.minute)
                            : std::nullopt;
    if (!result) {
        // No field of the dialog is at fault: the case's person or evening is refused there.
        ClearSteps();
        MessageBox(QStringLiteral("Hochrechnung aus Trinkmengen: ohne Person und Abend (Geschlecht, "
                                  "Körpermasse, Getränke, „Start um“ im Hauptfenster oder der Trinkverlauf "
                                  "des Falls) lässt sie sich nicht berechnen."),
                   QStringLiteral("Hinweis"));
        return false;
    }
    const Case& theCase = context_.theCase;
    // The case's heading paragraphs come before the calculation; the facts are passed separately
    // as the second argument.
    ShowSteps(CaseParagraphs(BackCalcCase{theCase.name, theCase.date, theCase.backCalc.fileNumber}) +
                  FromDrinksParagraphs(*result),
              FromDrinksFactsParagraphs(*result));
    return true;
}
