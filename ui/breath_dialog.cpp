/*
 * Judges a breath test from five typed fields and shows the result as text. The fields start from
 * the case handed in, and TypedCase puts them back into a copy of it, so judging and keeping the
 * input go the same way. JudgeClick passes that copy through ReadBreath, and what was read goes on
 * to EvaluateBreath.
 */
#include "ui/breath_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/application.h"
#include "report/breath_text.h"
#include "report/jurisdiction_texts.h"
#include "request/breath_request.h"

namespace {

QLineEdit* Field(QWidget* parent, const QString& text, const QString& name, const QString& hint) {
    auto* edit = new QLineEdit(text, parent);
    edit->setAccessibleName(name);
    edit->setPlaceholderText(hint);
    return edit;
}

// CaseLaw gives no value for a code it does not know; the line then quotes the code and asks for a
// choice.
QString LawLine(const Case& c) {
    const std::optional<Law> law = CaseLaw(c);
    return law ? QStringLiteral("Rechtsordnung: %1 (Einstellungen, Rechtsordnung)")
                     .arg(QString::fromStdString(LawName(*law)))
               : QStringLiteral("Rechtsordnung „%1“ ist unbekannt: bitte unter Einstellungen, Rechtsordnung "
                                "wählen.")
                     .arg(c.law.trimmed());
}

} // namespace

BreathDialog::BreathDialog(const Case& c, QWidget* parent) : QDialog(parent), case_(c) {
    setWindowTitle(QStringLiteral("Atemalkoholmessung"));
    setModal(true);
    lawLabel = new QLabel(LawLine(c), this);
    timeEdit = Field(this, c.breath.time, QStringLiteral("Uhrzeit der Messung"), QStringLiteral("H:MM"));
    value1Edit =
        Field(this, c.breath.value1, QStringLiteral("Erster Einzelwert in mg/l"), QStringLiteral("0,249"));
    value2Edit =
        Field(this, c.breath.value2, QStringLiteral("Zweiter Einzelwert in mg/l"), QStringLiteral("0,252"));
    incidentEdit = Field(this, c.backCalc.incident, QStringLiteral("Tatzeit (Fahrt)"),
                         QStringLiteral("H:MM, leer: unbekannt"));
    drinkingEndEdit = Field(this, c.backCalc.drinkingEnd, QStringLiteral("Trinkende"),
                            QStringLiteral("H:MM, leer: unbekannt oder Trinkverlauf"));
    // addRow makes the field the buddy of its label, so the letter after each & jumps to it; the
    // letters must differ from those of the two buttons.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Uhrzeit der Messung:"), timeEdit);
    form->addRow(QStringLiteral("&1. Einzelwert (mg/l):"), value1Edit);
    form->addRow(QStringLiteral("&2. Einzelwert (mg/l):"), value2Edit);
    form->addRow(QStringLiteral("&Tatzeit (Fahrt):"), incidentEdit);
    form->addRow(QStringLiteral("T&rinkende:"), drinkingEndEdit);
    resultText = new QPlainTextEdit(this);
    resultText->setReadOnly(true);
    resultText->setAccessibleName(QStringLiteral("Beurteilung"));
    resultText->setMinimumSize(560, 220);
    judgeButton = new QPushButton(QStringLiteral("&Beurteilen"), this);
    closeButton = new QPushButton(QStringLiteral("&Schließen"), this);
    // Enter in one of the fields judges instead of closing.
    judgeButton->setDefault(true);
    connect(judgeButton, &QPushButton::clicked, this, [this] { JudgeClick(); });
    // Closing checks nothing: texts that ReadBreath would refuse can still be fetched with
    // TypedCase.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(judgeButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lawLabel);
    layout->addLayout(form);
    layout->addWidget(resultText, 1);
    layout->addLayout(buttons);
}

Case BreathDialog::TypedCase() const {
    // Starts from the stored case so that whatever has no field here keeps its value; the texts go
    // in unparsed.
    Case c = case_;
    c.breath = {timeEdit->text(), value1Edit->text(), value2Edit->text()};
    c.backCalc.incident = incidentEdit->text();
    c.backCalc.drinkingEnd = drinkingEndEdit->text();
    return c;
}

void BreathDialog::JudgeClick() {
    const BreathReading reading = ReadBreath(TypedCase());
    if (reading.fault) {
        // An earlier judgement must not stay beside input that was refused.
        resultText->clear();
        MessageBox(BreathFaultText(*reading.fault), QStringLiteral("Hinweis"));
        return;
    }
    // Reached without a fault only, which is when reading.input has to hold a value.
    resultText->setPlainText(BreathResultLines(EvaluateBreath(*reading.input)).join(QLatin1Char('\n')));
}
