#pragma once

#include <vector>

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
class TMaskEdit;
class TPrinter;

// The page a steps dialog prints and saves: its name in the proposed PDF name ("Rückrechnung"),
// and the function that prints the paragraphs on one page.
struct StepsPage {
    QString pdfStem;
    void (*print)(const QStringList& paragraphs, TPrinter& printer) = nullptr;
};

// What the back-calculation and the drinking amount dialogs share: fields in labelled rows above,
// the steps of the last calculation as read-only text that turns grey as soon as an input changes,
// the disclaimer, and the buttons "Berechnen", "Drucken...", "Als PDF speichern..." and
// "Schließen". Printing and saving calculate first, then put the steps on their page.
class StepsDialog : public QDialog {
    Q_OBJECT

  public:
    QPushButton* calculateButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPlainTextEdit* stepsText = nullptr;
    QLabel* disclaimerLabel = nullptr;

    // Reads the fields and shows the steps; a refused input is marked and named in a "Hinweis".
    // Returns whether it calculated.
    virtual bool Calculate() = 0;
    // Calculates, then prints the page on the system's printer.
    void Print();
    // Calculates, then saves the page as a PDF file picked in a save dialog, asking before it
    // replaces an existing file.
    void SavePdf();

    // The page's paragraphs of the last calculation (empty before one).
    const QStringList& Paragraphs() const { return paragraphs_; }
    // What the page prints: the paragraphs and, on a sheet of their own, the facts and rates used.
    QStringList PrintedParagraphs() const { return paragraphs_ + factsSheet_; }
    // Whether the shown steps belong to the fields as they are (no input changed since).
    bool ResultCurrent() const { return current_; }

  protected:
    // `person` is the window's name field, for the proposed PDF name; `stepsName` the steps'
    // accessible name.
    StepsDialog(const QString& title, const QString& stepsName, const StepsPage& page, const QString& person,
                QWidget* parent);

    // One row of the field grid: the label with its Alt letter, the field, the unit after it.
    struct FieldRow {
        QString label;
        QWidget* field;
        QString unit;
    };
    QGridLayout* FieldGrid(const std::vector<FieldRow>& rows);
    // The whole dialog from top to bottom: the fields, `middle` when given, the steps, the
    // disclaimer and the buttons.
    void Arrange(QLayout* fields, QWidget* middle, int width, int height);

    // `factsSheet` goes on the printed page only, after the steps, as the command line's page has it.
    void ShowSteps(const QStringList& paragraphs, const QStringList& factsSheet = {});
    // The steps stay readable but grey: they no longer belong to the fields.
    void MarkStale();
    void ClearSteps();

  private:
    QLayout* BuildButtons();

    StepsPage page_;
    QString person_;
    QStringList paragraphs_;
    QStringList factsSheet_;
    bool current_ = false;
};

// A measured value as the command line takes it: one value, or the lab's 2 to 6 single values
// separated by blanks or semicolons ("1,12 1,14 1,10 1,13"). A plain field, so that a mask cannot
// garble a list; it takes digits, commas, points, blanks and semicolons only.
QLineEdit* SingleValuesEdit(QWidget* parent);
// The hint of such a field.
inline const QString kSingleValuesHint = QStringLiteral(
    "Ein Messwert oder 2 bis 6 Einzelwerte des Labors, getrennt durch Leerzeichen oder Semikolon, "
    "z. B. 1,12 1,14 1,10 1,13");
// A masked field of the dialogs' fixed width.
TMaskEdit* StepsMaskEdit(QWidget* parent, const QString& mask);
// The clock fields take the window's start-time mask, with a leading blank for a one-digit hour.
inline const QString kStepsClockMask = QStringLiteral("!90:00;1;_");
// A measured value in per mille, two decimals.
inline const QString kStepsMeasuredMask = QStringLiteral("9,99;1;_");
// A laboratory value: the mean of the analyses with up to three decimals.
inline const QString kStepsLabValueMask = QStringLiteral("9,999;1;_");
