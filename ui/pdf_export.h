#pragma once

#include <functional>

#include <QDate>
#include <QString>

class QWidget;
class TPrinter;

// The window's way to a PDF file, for every page it saves (the report, the back-calculation).
//
// Asks for the file name in a save dialog: the proposal is "<kind> <name> <date>.pdf" in the
// folder of the last PDF of this run (at first the working folder), so that one person's or day's
// page never takes another's name; a name without ".pdf" gets it; an existing file is replaced only
// after "Ja". Empty when the user cancelled or answered "Nein". The chosen folder is proposed next.
QString AskPdfFileName(QWidget* parent, const QString& kind, const QString& name, const QDate& date);

// Asks as above, then prints the page into that file through PrintToPdf. Every failure to write
// it is shown as a "Hinweis"; an earlier file of that name stays as it was.
void SavePdfAs(QWidget* parent, const QString& kind, const QString& name, const QDate& date,
               const std::function<void(TPrinter&)>& print);
