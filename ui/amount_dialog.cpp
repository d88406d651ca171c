#include "ui/amount_dialog.h"

#include <QGridLayout>

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"

AmountDialog::AmountDialog(const AmountContext& context, QWidget* parent)
    : StepsDialog(QStringLiteral("Trinkmenge aus Messwert"), QStringLiteral("Rechenschritte der Trinkmenge"),
                  StepsPage{QStringLiteral("Trinkmenge"), PrintAmountPage}, context.name, parent),
      context_(context) {
    measuredEdit = StepsMaskEdit(this, kStepsMeasuredMask);
    sampleEdit = StepsMaskEdit(this, kStepsClockMask);
    drinkingStartEdit = StepsMaskEdit(this, kStepsClockMask);
    if (context_.drinkingStart)
        drinkingStartEdit->SetText(QString::fromStdString(MinuteOfDayText(*context_.drinkingStart)));
    Arrange(FieldGrid({{QStringLiteral("&Messwert der Blutprobe:"), measuredEdit, QStringLiteral("‰ (g/kg)")},
                       {QStringLiteral("&Blutentnahme um:"), sampleEdit, QStringLiteral("Uhr")},
                       {QStringLiteral("&Trinkbeginn:"), drinkingStartEdit, QStringLiteral("Uhr")}}),
            nullptr, 640, 460);
    for (TMaskEdit* edit : {measuredEdit, sampleEdit, drinkingStartEdit})
        connect(edit, &TMaskEdit::Change, this, Guard([this] { InputChanged(); }));
    measuredEdit->setFocus();
}

void AmountDialog::InputChanged() {
    MarkStale();
    if (refused_) {
        SetFontColor(refused_, clBlack);
        refused_->setToolTip(QString());
        refused_ = nullptr;
    }
}

void AmountDialog::MarkRefused(TMaskEdit* field, const QString& text) {
    InputChanged();
    refused_ = field;
    SetFontColor(field, clRed);
    field->setToolTip(text);
    ClearSteps();
    MessageBox(text, QStringLiteral("Hinweis"));
    field->setFocus();
}

std::optional<AmountInput> AmountDialog::ReadInput() {
    BackCalcRefusal refusal;
    const auto refuse = [&](TMaskEdit* field, BackCalcField named, BackCalcRefusalCode code,
                            const QString& name) {
        refusal.field = named;
        refusal.code = code;
        refusal.text = std::string(TrimBlanks(field->Text().toStdString()));
        QString text = AmountFieldRefusalText(refusal);
        if (!name.isEmpty())
            text.replace(0, BackCalcFieldName(named).size(), name);
        MarkRefused(field, text);
        return std::optional<AmountInput>();
    };
    BackCalcRefusalCode code = BackCalcRefusalCode::MeasuredInvalid;
    const std::optional<int> measured = ParseMeasuredValue(measuredEdit->Text().toStdString(), &code);
    if (!measured)
        return refuse(measuredEdit, BackCalcField::Measured, code, QString());
    const ClockParse sample = ParseClockTime(sampleEdit->Text().toStdString());
    if (!sample.minute)
        return refuse(sampleEdit, BackCalcField::Sample, sample.refusal, QString());
    const ClockParse start = ParseClockTime(drinkingStartEdit->Text().toStdString());
    if (!start.minute)
        return refuse(drinkingStartEdit, BackCalcField::Incident, start.refusal,
                      QStringLiteral("Trinkbeginn"));
    return AmountInput{*measured, *sample.minute, *start.minute};
}

bool AmountDialog::Calculate() {
    InputChanged();
    const std::optional<AmountInput> input = ReadInput();
    if (!input)
        return false;
    const std::optional<WidmarkRange> person =
        context_.bac ? PersonWidmarkRange(*context_.bac) : std::optional<WidmarkRange>();
    const AmountOutcome outcome = DrinkingAmount(*input, person);
    if (!outcome.result) {
        const AmountRefusalCode code = outcome.refusal.value_or(AmountRefusalCode::WithoutPerson);
        if (code == AmountRefusalCode::WithoutPerson) {
            // No field is at fault: the window has no current results.
            ClearSteps();
            MessageBox(AmountRefusalText(code, *input), QStringLiteral("Hinweis"));
        } else {
            MarkRefused(code == AmountRefusalCode::MeasuredOutOfRange ? measuredEdit : sampleEdit,
                        AmountRefusalText(code, *input));
        }
        return false;
    }
    QStringList paragraphs = AmountParagraphs(*outcome.result);
    if (!context_.person.isEmpty())
        paragraphs.insert(1, context_.person);
    ShowSteps(paragraphs);
    return true;
}
