#pragma once

#include <optional>

#include <QDialog>
#include <QStringList>

#include "engine/back_calculation.h"

class Cbac;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMaskEdit;

// What the main window lends the dialog: the person of its current results, and its start time
// when the user gave one.
struct AmountContext {
    const Cbac* bac = nullptr;        // the last calculation; nullptr while results are stale
    std::optional<int> drinkingStart; // "Start um", minute of the day, when typed or loaded
    QString name;                     // the window's name field, for the proposed PDF name
};

// "Trinkmenge aus Messwert": the least and the most ethanol that lead to a measured value, and
// the same as beer, wine and schnapps, step by step; printable and as a PDF page.
class AmountDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AmountDialog(const AmountContext& context, QWidget* parent = nullptr);

    TMaskEdit* measuredEdit = nullptr;
    TMaskEdit* sampleEdit = nullptr;
    TMaskEdit* drinkingStartEdit = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPlainTextEdit* stepsText = nullptr;
    QLabel* disclaimerLabel = nullptr;

    // Reads the fields and shows the steps; a refused input turns red with its refusal as tooltip,
    // is named in a "Hinweis" and gets the focus. Returns whether it calculated.
    bool Calculate();
    void Print();
    void SavePdf();

    const QStringList& Paragraphs() const { return paragraphs_; }
    bool ResultCurrent() const { return current_; }

  private:
    QLayout* BuildButtons();
    void InputChanged();
    void MarkRefused(TMaskEdit* field, const QString& text);
    std::optional<AmountInput> ReadInput();

    AmountContext context_;
    QStringList paragraphs_;
    bool current_ = false;
    TMaskEdit* refused_ = nullptr;
};
