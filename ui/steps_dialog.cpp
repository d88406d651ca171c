/*
 * Gives the calculation dialogs their common frame: a field grid, a read-only text of steps, and
 * buttons to calculate, print and save. A derived dialog supplies Calculate, builds its rows with
 * FieldGrid and then calls Arrange, which also creates the buttons. ShowSteps stores the
 * paragraphs and marks them current, and MarkStale greys them once they no longer match the
 * fields. Print and SavePdf calculate again first and go on only if that succeeds, so what they
 * put out belongs to the present inputs.
 */
#include "ui/steps_dialog.h"

#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/back_calc_text.h"
#include "ui/pdf_export.h"

namespace {

// Tells the user itself when a print job is running, so callers just return on false.
bool PrinterFree() {
    if (!Printer().Printing())
        return true;
    MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
               QStringLiteral("Hinweis"));
    return false;
}

} // namespace

QLineEdit* SingleValuesEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // Six values of up to five characters with their separators fit; a kept longer text is shown
    // whole by the dialog.
    edit->setMaxLength(60);
    // Limits the characters only, not their arrangement: "1,,2" can be typed, so the number and
    // form of the values must be checked when the text is read.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.; ]*")), edit));
    edit->setFixedWidth(180);
    edit->setToolTip(kSingleValuesHint);
    return edit;
}

TMaskEdit* StepsMaskEdit(QWidget* parent, const QString& mask) {
    auto* edit = new TMaskEdit(parent);
    edit->SetEditMask(mask);
    edit->setFixedWidth(48);
    return edit;
}

// Creates only the steps text and the disclaimer. The button pointers stay null and nothing is
// laid out until the derived class calls Arrange.
StepsDialog::StepsDialog(const QString& title, const QString& stepsName, const StepsPage& page,
                         const QString& person, QWidget* parent)
    : QDialog(parent), page_(page), person_(person) {
    setWindowTitle(title);
    setModal(true);
    stepsText = new QPlainTextEdit(this);
    stepsText->setAccessibleName(stepsName);
    stepsText->setReadOnly(true);
    stepsText->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    disclaimerLabel = new QLabel(QString::fromUtf8(kBackCalcDisclaimer), this);
    disclaimerLabel->setWordWrap(true);
    QFont small = disclaimerLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    disclaimerLabel->setFont(small);
}

// The returned grid has no parent yet; Arrange hands it to the dialog's layout. Labels go in
// column 0, fields in column 1 and units in column 2.
QGridLayout* StepsDialog::FieldGrid(const std::vector<FieldRow>& rows) {
    auto* fields = new QGridLayout;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const FieldRow& row = rows[static_cast<std::size_t>(r)];
        auto* name = new QLabel(row.label, this);
        // The buddy makes the Alt letter in the label move the focus to the field.
        name->setBuddy(row.field);
        fields->addWidget(name, r, 0);
        fields->addWidget(row.field, r, 1);
        fields->addWidget(new QLabel(row.unit, this), r, 2);
    }
    // The empty fourth column takes the spare width, so the units stay next to their fields.
    fields->setColumnStretch(3, 1);
    return fields;
}

// Call it once, after the fields exist, because it installs the dialog's layout and creates the
// buttons. Only the steps text has a stretch factor, so it takes the extra height when the dialog
// grows.
void StepsDialog::Arrange(QLayout* fields, QWidget* middle, int width, int height) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    if (middle)
        layout->addWidget(middle);
    layout->addWidget(stepsText, 1);
    layout->addWidget(disclaimerLabel);
    layout->addLayout(BuildButtons());
    resize(width, height);
}

QLayout* StepsDialog::BuildButtons() {
    calculateButton = new QPushButton(QStringLiteral("B&erechnen"), this);
    // Enter in a single-line field presses this button, so it calculates and does not close the
    // dialog.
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
    // Tab in reading order: the fields, the steps below them, then the buttons from left to right.
    setTabOrder(stepsText, calculateButton);
    setTabOrder(calculateButton, printButton);
    setTabOrder(printButton, pdfButton);
    setTabOrder(pdfButton, closeButton);
    connect(calculateButton, &QPushButton::clicked, this, Guard([this] { Calculate(); }));
    connect(printButton, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(pdfButton, &QPushButton::clicked, this, Guard([this] { SavePdf(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

// Replaces the text and the facts sheet together, so a page never joins steps and facts of two
// calculations. The facts are stored but not shown. Black undoes the grey that MarkStale may have
// left.
void StepsDialog::ShowSteps(const QStringList& paragraphs, const QStringList& factsSheet) {
    paragraphs_ = paragraphs;
    factsSheet_ = factsSheet;
    stepsText->setPlainText(paragraphs_.join(QLatin1Char('\n')));
    SetFontColor(stepsText, clBlack);
    current_ = true;
}

// Does nothing when the steps are already stale or cleared, so it can be called on every input
// change.
void StepsDialog::MarkStale() {
    if (current_) {
        current_ = false;
        SetFontColor(stepsText, clGray);
    }
}

// Also empties what PrintedParagraphs returns, so no earlier result remains to be put on a page.
void StepsDialog::ClearSteps() {
    paragraphs_.clear();
    factsSheet_.clear();
    stepsText->clear();
    current_ = false;
}

void StepsDialog::Print() {
    if (!Calculate() || !PrinterFree())
        return;
    // Clears a file name set earlier on the shared printer object before the page is printed.
    Printer().SetOutputFileName(QString());
    page_.print(PrintedParagraphs(), Printer());
}

void StepsDialog::SavePdf() {
    if (!Calculate() || !PrinterFree())
        return;
    // The proposed name carries today's date, not a date from the case.
    SavePdfAs(this, page_.pdfStem, person_, QDate::currentDate(),
              [this](TPrinter& printer) { page_.print(PrintedParagraphs(), printer); });
}
