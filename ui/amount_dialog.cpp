/*
 * Works out how much was drunk from a measured blood value, the sample time and the start of
 * drinking, and shows the steps. Calculate drives it: ReadInput turns the three texts into an
 * AmountInput or reports a refusal, the engine is asked for the amount, and its paragraphs go to
 * ShowSteps. The fields start with what the case already holds. Every change to them runs through
 * InputChanged, which marks the steps stale and takes back the mark on the one field remembered in
 * refused_.
 */
#include "ui/amount_dialog.h"

#include <QGridLayout>
#include <QLineEdit>

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "request/back_calc_texts.h"
#include "request/case_calculations.h"

AmountDialog::AmountDialog(const AmountContext& context, QWidget* parent)
    : StepsDialog(QStringLiteral("Trinkmenge aus Messwert"), QStringLiteral("Rechenschritte der Trinkmenge"),
                  StepsPage{QStringLiteral("Trinkmenge"), PrintAmountPage}, context.name, parent),
      context_(context) {
    measuredEdit = SingleValuesEdit(this);
    sampleEdit = StepsMaskEdit(this, kStepsClockMask);
    drinkingStartEdit = StepsMaskEdit(this, kStepsClockMask);
    if (context_.drinkingStart)
        drinkingStartEdit->SetText(QString::fromStdString(MinuteOfDayText(*context_.drinkingStart)));
    // The case's blood sample as it was typed: one value or the lab's single values.
    const CalcInputs::BackCalcFields& kept = context_.theCase.backCalc;
    // Value and time are taken over only as a pair. Commas and blanks alone count as no value, so
    // a kept " , " leaves both fields empty.
    if (!QString(kept.measured).remove(QLatin1Char(',')).trimmed().isEmpty() &&
        !IsBlankClockTime(kept.sample.toStdString())) {
        measuredEdit->setText(kept.measured.trimmed());
        sampleEdit->SetText(kept.sample);
    }
    Arrange(FieldGrid({{QStringLiteral("&Messwert der Blutprobe:"), measuredEdit,
                        QStringLiteral("‰ (g/kg), oder 2 bis 6 Einzelwerte")},
                       {QStringLiteral("&Blutentnahme um:"), sampleEdit, QStringLiteral("Uhr")},
                       {QStringLiteral("&Trinkbeginn:"), drinkingStartEdit, QStringLiteral("Uhr")}}),
            nullptr, 640, 460);
    // Connected after the fields were filled, so the prefilling does not pass through
    // InputChanged.
    for (TMaskEdit* edit : {sampleEdit, drinkingStartEdit})
        connect(edit, &TMaskEdit::Change, this, Guard([this] { InputChanged(); }));
    connect(measuredEdit, &QLineEdit::textChanged, this, Guard([this] { InputChanged(); }));
    measuredEdit->setFocus();
}

void AmountDialog::InputChanged() {
    MarkStale();
    // At most one field is marked at a time, and a change in any of the three clears it, not just
    // one in the marked field.
    if (refused_) {
        ClearRefused(refused_);
        refused_ = nullptr;
    }
}

void AmountDialog::MarkRefused(QLineEdit* field, const QString& text) {
    // Must run before refused_ is overwritten, or an earlier refused field would keep its mark
    // with nothing left pointing to it.
    InputChanged();
    refused_ = field;
    ::MarkRefused(field, text);
    ClearSteps();
    MessageBox(text, QStringLiteral("Hinweis"));
    field->setFocus();
}

std::optional<AmountInput> AmountDialog::ReadInput() {
    std::optional<BackCalcRefusal> refusal;
    std::optional<AmountRefusalCode> code;
    const AmountTexts texts{measuredEdit->text(), sampleEdit->Text(), drinkingStartEdit->Text()};
    const std::optional<AmountInput> input = ReadAmountRequest(texts, refusal, code);
    // A refusal names the field at fault; a code concerns values that could be read, which is why
    // its text is made from *input.
    if (refusal) {
        QLineEdit* field = refusal->field == BackCalcField::Measured ? measuredEdit
                           : refusal->field == BackCalcField::Sample ? sampleEdit
                                                                     : drinkingStartEdit;
        MarkRefused(field, AmountFieldRefusalText(*refusal));
    } else if (code) {
        MarkRefused(*code == AmountRefusalCode::MeasuredOutOfRange ? measuredEdit : sampleEdit,
                    AmountRefusalText(*code, *input));
        // The input exists here, so an empty result has to be returned explicitly for Calculate to
        // stop.
        return std::nullopt;
    }
    return input;
}

bool AmountDialog::Calculate() {
    InputChanged();
    const std::optional<AmountInput> input = ReadInput();
    if (!input) {
        return false;
    }
    // Without parameters the case's person cannot be used, and the amount is calculated from the
    // input alone.
    const AmountOutcome outcome = context_.parameters
                                      ? AmountOfCase(context_.theCase, *context_.parameters, *input)
                                      : DrinkingAmount(*input, std::nullopt);
    if (!outcome.result) {
        // An outcome with neither result nor code is handled like WithoutPerson, so no field is
        // marked for it.
        const AmountRefusalCode code = outcome.refusal.value_or(AmountRefusalCode::WithoutPerson);
        if (code == AmountRefusalCode::WithoutPerson) {
            // No field of this dialog is at fault: the person of the case is refused.
            ClearSteps();
            MessageBox(AmountRefusalText(code, *input), QStringLiteral("Hinweis"));
        } else {
            MarkRefused(code == AmountRefusalCode::MeasuredOutOfRange ? measuredEdit : sampleEdit,
                        AmountRefusalText(code, *input));
        }
        return false;
    }
    // The person goes in second place, after the first paragraph.
    QStringList paragraphs = AmountParagraphs(*outcome.result);
    if (!context_.person.isEmpty())
        paragraphs.insert(1, context_.person);
    ShowSteps(paragraphs);
    return true;
}

std::optional<std::pair<QString, QString>> AmountDialog::Sample() const {
    QString measured = measuredEdit->text();
    const QString sample = sampleEdit->Text();
    // remove() changes the string in place, so this works on a copy and the return reads the field
    // again: "0,85" is tested as "085" but handed back with its comma.
    if (IsBlankClockTime(sample.toStdString()) || measured.remove(QLatin1Char(',')).trimmed().isEmpty())
        return std::nullopt;
    return std::make_pair(measuredEdit->text(), sample);
}
