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
    const std::optional<WidmarkRange> person =
        context_.bac ? PersonWidmarkRange(*context_.bac) : std::optional<WidmarkRange>();
    if (!person || !context_.startClock) {
        // No field is at fault: the window has no current results.
        ClearSteps();
        MessageBox(QStringLiteral("Hochrechnung aus Trinkmengen: ohne aktuelle Berechnung im Hauptfenster "
                                  "(Person, Getränke, „Start um“) lässt sie sich nicht berechnen."),
                   QStringLiteral("Hinweis"));
        return false;
    }
    const FromDrinksResult result =
        BoundsFromDrinks(GramsDrinksOfEvening(context_.bac->rAlcVol, context_.bac->w16DrinkTime),
                         *context_.startClock, *incident.minute, *person);
    ShowSteps(CaseParagraphs(BackCalcCase{context_.name, context_.date, QString()}) +
              FromDrinksParagraphs(result));
    return true;
}
