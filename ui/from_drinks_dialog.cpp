#include "ui/from_drinks_dialog.h"

#include <QGridLayout>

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

FromDrinksDialog::FromDrinksDialog(const FromDrinksContext& context, QWidget* parent)
    : StepsDialog(QStringLiteral("Hochrechnung aus Trinkmengen"),
                  QStringLiteral("Rechenschritte der Hochrechnung aus Trinkmengen"),
                  StepsPage{QStringLiteral("Hochrechnung"), PrintFromDrinksPage}, context.name, parent),
      context_(context) {
    incidentEdit = StepsMaskEdit(this, kStepsClockMask);
    Arrange(FieldGrid({{QStringLiteral("&Tatzeit:"), incidentEdit,
                        QStringLiteral("Uhr (die Getränke und die Person aus dem Hauptfenster)")}}),
            nullptr, 720, 560);
    connect(incidentEdit, &TMaskEdit::Change, this, Guard([this] { InputChanged(); }));
    incidentEdit->setFocus();
}

void FromDrinksDialog::InputChanged() {
    MarkStale();
    if (refused_) {
        SetFontColor(incidentEdit, clBlack);
        incidentEdit->setToolTip(QString());
        refused_ = false;
    }
}

bool FromDrinksDialog::Calculate() {
    InputChanged();
    const std::string typed = incidentEdit->Text().toStdString();
    const ClockParse incident = ParseClockTime(typed);
    if (!incident.minute) {
        BackCalcRefusal refusal;
        refusal.field = BackCalcField::Incident;
        refusal.code = incident.refusal;
        refusal.text = std::string(TrimBlanks(typed));
        const QString text = BackCalcRefusalText(refusal);
        refused_ = true;
        SetFontColor(incidentEdit, clRed);
        incidentEdit->setToolTip(text);
        ClearSteps();
        MessageBox(text, QStringLiteral("Hinweis"));
        incidentEdit->setFocus();
        return false;
    }
    if (!context_.person) {
        // No field of the dialog is at fault: the main window's person or evening is refused there.
        ClearSteps();
        MessageBox(QStringLiteral("Hochrechnung aus Trinkmengen: ohne Person und Abend (Geschlecht, "
                                  "Körpermasse, Getränke, „Start um“ im Hauptfenster) lässt sie sich nicht "
                                  "berechnen."),
                   QStringLiteral("Hinweis"));
        return false;
    }
    const FromDrinksResult result =
        BoundsFromDrinks(context_.drinks, context_.startClock, *incident.minute, *context_.person);
    ShowSteps(CaseParagraphs(BackCalcCase{context_.name, context_.date, QString()}) +
              FromDrinksParagraphs(result));
    return true;
}
