#pragma once

#include <QDialog>

#include "request/case.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Atemalkoholmessung": the breath test of the case judged by the law of its country. The time of
// the test, one or two single values (mg/l), the time of driving and the end of drinking (shared
// with the back-calculation; blank: unknown, with the drink log in use its last drink), "Beurteilen"
// and "Schließen". A refused field gives a "Hinweis" naming it; the result shows its German lines.
// Whatever was typed is kept with the case when the dialog closes.
class BreathDialog : public QDialog {
    Q_OBJECT

  public:
    BreathDialog(const Case& c, QWidget* parent);

    // The case with the fields as typed.
    Case TypedCase() const;

    QLabel* lawLabel = nullptr;
    QLineEdit* timeEdit = nullptr;
    QLineEdit* value1Edit = nullptr;
    QLineEdit* value2Edit = nullptr;
    QLineEdit* incidentEdit = nullptr;
    QLineEdit* drinkingEndEdit = nullptr;
    QPushButton* judgeButton = nullptr; // "&Beurteilen"
    QPushButton* closeButton = nullptr; // "&Schließen"
    QPlainTextEdit* resultText = nullptr;

  private:
    void JudgeClick();

    Case case_;
};
