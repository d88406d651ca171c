#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>

#include "engine/drink_log.h"
#include "platform/file_dialogs.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"

class Cbac;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TSLGgraph;

// "E&xtras" / "&Trinkverlauf...": drinks at their own clock times for the person of the main
// window, computed with the window's parameters, with the three peaks, the chart with a mark at
// each begin, the limit times and the readout under the pointer. Every change greys the results
// until the next "Berechnen". The table is handed back through Rows() when the dialog closes.
class DrinkLogDialog : public QDialog {
  public:
    // `person`: the main window's inputs (its log fills the table); `parameters`: the engine whose
    // parameters the log uses (not changed).
    DrinkLogDialog(const CalcInputs& person, const Cbac& parameters, QWidget* parent = nullptr);
    ~DrinkLogDialog() override;

    std::vector<DrinkLogRow> Rows() const;
    // The case's switches as the dialog leaves them: the log as the evening of the calculations,
    // and the resorption deficit.
    bool LogInUse() const;
    bool Deficit() const;

    // The controls, public for the window's tests.
    QTableWidget* drinkTable = nullptr;
    QCheckBox* deficitBox = nullptr;
    QCheckBox* logInUseBox = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* peaksLabel = nullptr;
    TSLGgraph* chart = nullptr;
    QTableWidget* limitsTable = nullptr;
    QLabel* sentenceLabel = nullptr;
    QLabel* readoutLabel = nullptr;

    bool ResultsCurrent() const { return current_; }
    // The readout text for a point of the chart, in chart pixels ("21:30 Uhr: 0,52 ‰ (0,41 bis 0,64 ‰)").
    QString ReadoutAt(QPointF pixel) const;

  protected:
    // Enter in the table ends an edit and nothing more: it never presses a button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class DrinkNameKeys;
    void BuildTable();
    // Gives the table a height for its rows (up to kShownRows) and the focus to the cell
    // `row`/`column`: the drink box in the name column, the table elsewhere.
    void FitTableToRows();
    void FocusCell(int row, int column);
    void BuildButtons();
    void BuildResults();
    void Connect();
    void AddRow(const DrinkLogRow& row);
    void AddClicked();
    void RemoveClicked();
    void CalculateClicked();
    void PrintClicked();
    void PdfClicked();
    void CsvClicked();
    void PresetChosen(int row, int index);
    // A preset's name in the row takes the row's litres and per cent.
    void NameFollowsValues(int row);
    // Sizes the limit table to show all its rows and columns without scrolling.
    void FitLimitsTable();
    void MarkStale();
    void ShowDayMarks();
    void MarkRowFault(int row, const DrinkRowReading& reading);
    void ShowResults();
    bool ResultsReady();

    CalcInputs person_;
    std::unique_ptr<Cbac> bac_;
    double parameterDeficit_[3] = {};
    std::optional<DrinkLogRequest> request_;
    DrinkLogResult log_;
    CalcOutcome personOutcome_;
    bool current_ = false;
    bool filling_ = false;
    TSaveDialog csvDialog_;
};
