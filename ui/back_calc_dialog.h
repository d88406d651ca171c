#pragma once

#include <optional>

#include <QDialog>
#include <QStringList>

#include "engine/back_calculation.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"

class Cbac;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMaskEdit;

// What the main window lends the dialog: its engine and clock times while its results are current.
struct BackCalcContext {
    const Cbac* Bac = nullptr;      // the last calculation; nullptr while results are stale
    std::optional<int> StartClock;  // "Start um", minute of the day
    std::optional<int> DrinkingEnd; // proposed end of drinking: start plus drinking period
    QString Name;                   // the window's name field, for the proposed PDF name
};

// "Rückrechnung / Blutprobe": the measured value of a blood sample back-calculated to the time
// of the incident, step by step, and held against the band of the estimate when the window has
// current results. The text can be printed or saved as a PDF page.
class TBackCalcDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TBackCalcDialog(const BackCalcContext& context, QWidget* parent = nullptr);

    TMaskEdit* MaskEditTatzeit = nullptr;
    TMaskEdit* MaskEditEntnahme = nullptr;
    TMaskEdit* MaskEditMesswert = nullptr;
    TMaskEdit* MaskEditTrinkende = nullptr; // may stay empty: unknown
    QPushButton* BtnBerechnen = nullptr;
    QPushButton* BtnDrucken = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnSchliessen = nullptr;
    QPlainTextEdit* MemoSchritte = nullptr; // the steps
    QLabel* LabelHinweis = nullptr;         // the disclaimer

    // Reads the four fields and shows the steps. A refused input is named in a "Hinweis" and its
    // field gets the focus; the text is then emptied. Returns whether it calculated.
    bool BtnBerechnenClick();
    // Calculates as above, then prints the page on the system's printer.
    void BtnDruckenClick();
    // Calculates as above, then saves the page as a PDF file picked in a save dialog, asking before
    // it replaces an existing file.
    void BtnPdfClick();

    // The steps of the last calculation (empty before one).
    const QStringList& Paragraphs() const { return paragraphs_; }

  private:
    BackCalcContext context_;
    QStringList paragraphs_;
};
