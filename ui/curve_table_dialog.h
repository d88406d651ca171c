#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// "Kurvenwerte als Tabelle": the three curves of the last calculation as a table that a screen
// reader reads cell by cell (every half hour, the incident, the samples, the legal crossings), the
// sentence on the unit basis, "Kopieren" (the table as tab-separated text) and "Schließen".
class CurveTableDialog : public QDialog {
    Q_OBJECT

  public:
    // `headings` and `rows` as report/curve_table.h writes them; `text` what "Kopieren" copies.
    CurveTableDialog(const QStringList& headings, const std::vector<QStringList>& rows, const QString& basis,
                     const QString& text, QWidget* parent = nullptr);

    QTableWidget* valuesTable = nullptr;
    QLabel* basisLabel = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* closeButton = nullptr;

    QString TableText() const { return tableText_; }

  private:
    QString tableText_;
};
