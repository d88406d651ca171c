#include "ui/amount_dialog.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "ui/pdf_export.h"

namespace {

const QString kClockMask = QStringLiteral("!90:00;1;_");
const QString kMeasuredMask = QStringLiteral("9,99;1;_");

TMaskEdit* Edit(QWidget* parent, const QString& mask) {
    auto* edit = new TMaskEdit(parent);
    edit->SetEditMask(mask);
    edit->setFixedWidth(48);
    return edit;
}

bool PrinterFree() {
    if (!Printer().Printing())
        return true;
    MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
               QStringLiteral("Hinweis"));
    return false;
}

} // namespace

AmountDialog::AmountDialog(const AmountContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Trinkmenge aus Messwert"));
    setModal(true);
    measuredEdit = Edit(this, kMeasuredMask);
    sampleEdit = Edit(this, kClockMask);
    drinkingStartEdit = Edit(this, kClockMask);
    if (context_.drinkingStart)
        drinkingStartEdit->SetText(
            ClockTimeText(DayClock{*context_.drinkingStart / 60, *context_.drinkingStart % 60}));

    auto* fields = new QGridLayout;
    const auto row = [&](int r, const QString& label, QWidget* edit, const QString& after) {
        auto* name = new QLabel(label, this);
        name->setBuddy(edit);
        fields->addWidget(name, r, 0);
        fields->addWidget(edit, r, 1);
        fields->addWidget(new QLabel(after, this), r, 2);
    };
    row(0, QStringLiteral("&Messwert der Blutprobe:"), measuredEdit, QStringLiteral("‰ (g/kg)"));
    row(1, QStringLiteral("&Blutentnahme um:"), sampleEdit, QStringLiteral("Uhr"));
    row(2, QStringLiteral("&Trinkbeginn:"), drinkingStartEdit, QStringLiteral("Uhr"));
    fields->setColumnStretch(3, 1);

    stepsText = new QPlainTextEdit(this);
    stepsText->setReadOnly(true);
    disclaimerLabel = new QLabel(QString::fromUtf8(kBackCalcDisclaimer), this);
    disclaimerLabel->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(stepsText, 1);
    layout->addWidget(disclaimerLabel);
    layout->addLayout(BuildButtons());
    resize(640, 460);
    for (TMaskEdit* edit : {measuredEdit, sampleEdit, drinkingStartEdit})
        connect(edit, &TMaskEdit::Change, this, Guard([this] { InputChanged(); }));
    measuredEdit->setFocus();
}

QLayout* AmountDialog::BuildButtons() {
    calculateButton = new QPushButton(QStringLiteral("B&erechnen"), this);
    calculateButton->setDefault(true);
    printButton = new QPushButton(QStringLiteral("&Drucken..."), this);
    pdfButton = new QPushButton(QStringLiteral("Als &PDF speichern..."), this);
    closeButton = new QPushButton(QStringLiteral("&Schließen"), this);
    closeButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculateButton);
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addWidget(closeButton);
    connect(calculateButton, &QPushButton::clicked, this, Guard([this] { Calculate(); }));
    connect(printButton, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(pdfButton, &QPushButton::clicked, this, Guard([this] { SavePdf(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

void AmountDialog::InputChanged() {
    if (current_) {
        current_ = false;
        SetFontColor(stepsText, clGray);
    }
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
    paragraphs_.clear();
    stepsText->clear();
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
        QString text = BackCalcRefusalText(refusal);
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
            paragraphs_.clear();
            stepsText->clear();
            MessageBox(AmountRefusalText(code, *input), QStringLiteral("Hinweis"));
        } else {
            MarkRefused(code == AmountRefusalCode::MeasuredOutOfRange ? measuredEdit : sampleEdit,
                        AmountRefusalText(code, *input));
        }
        return false;
    }
    paragraphs_ = AmountParagraphs(*outcome.result);
    stepsText->setPlainText(paragraphs_.join(QLatin1Char('\n')));
    SetFontColor(stepsText, clBlack);
    current_ = true;
    return true;
}

void AmountDialog::Print() {
    if (!Calculate() || !PrinterFree())
        return;
    Printer().SetOutputFileName(QString());
    PrintAmountPage(paragraphs_, Printer());
}

void AmountDialog::SavePdf() {
    if (!Calculate() || !PrinterFree())
        return;
    SavePdfAs(this, QStringLiteral("Trinkmenge"), context_.name, QDate::currentDate(),
              [this](TPrinter& printer) { PrintAmountPage(paragraphs_, printer); });
}
