#pragma once

#include <QDialog>
#include <QString>

#include "engine/limit_times.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Grenzwerte und Zeiten": for each legal level the clock times at which the three curves go
// above it and come back below it, one plain sentence from the least favourable estimate, and the
// reminder that this is a model's estimate. Modal; it only shows, it changes nothing.
class LimitsDialog : public QDialog {
    Q_OBJECT

  public:
    // `startMinuteOfDay`: the start of drinking as minute of the day (0..1439).
    // `law`: the country whose levels the table holds (its wording and the breath levels).
    LimitsDialog(const LimitTimeTable& table, int startMinuteOfDay, QWidget* parent = nullptr,
                 Law law = kDefaultLaw);

    QLabel* sentence = nullptr;
    QTableWidget* limitsTable = nullptr;
    QLabel* smallPrint = nullptr;
    QPushButton* copyButton = nullptr;  // "Kopieren": the table to the clipboard
    QPushButton* closeButton = nullptr; // "Schließen"

    // The table as tab-separated lines with the headings first, as "Kopieren" puts it on the
    // clipboard.
    QString TableText() const { return tableText_; }

  private:
    void CopyClick();

    QString tableText_;
};
