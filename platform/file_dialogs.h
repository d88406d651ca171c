#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Open and save dialogs that keep Filter and FileName between uses. Filter has the form
// "Beschreibung (*.ext)|*.ext" (pairs of description and patterns separated by "|", several
// patterns separated by ";"). Patterns match without regard to case. After a cancel FileName
// stays as it was.
class TOpenDialog {
  public:
    QString Filter;
    QString FileName;
    bool Execute(QWidget* parent = nullptr);
};

class TSaveDialog {
  public:
    QString Filter;
    QString FileName;
    bool Execute(QWidget* parent = nullptr);
};

// A filter in the form above as the name filters of a Qt file dialog; the patterns are written
// so that they match regardless of case ("*.bac" becomes "*.[bB][aA][cC]").
QStringList QtNameFilters(const QString& filter);
