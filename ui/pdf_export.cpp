/*
 * Turns a kind, a name and a date into a confirmed PDF file name and has a caller's function print
 * into that file. SavePdfAs takes its name from AskPdfFileName and stops quietly when that comes
 * back empty. The last chosen folder is shared by every caller for the rest of the run.
 */
#include "ui/pdf_export.h"

#include <QDir>
#include <QFileInfo>

#include "platform/application.h"
#include "platform/confirm_replace.h"
#include "platform/export_name.h"
#include "platform/file_dialogs.h"
#include "report/print_to_pdf.h"

namespace {

// Folder of the last PDF chosen in this run; empty: the working folder.
QString LastPdfFolder;

} // namespace

QString AskPdfFileName(QWidget* parent, const QString& kind, const QString& name, const QDate& date) {
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    dialog.FileName = ProposedExportPath(LastPdfFolder.isEmpty() ? QDir::currentPath() : LastPdfFolder,
                                         ExportFileStem(kind, name, date), QStringLiteral(".pdf"));
    if (!dialog.Execute(parent) || dialog.FileName.isEmpty())
        return QString();
    QString fileName = dialog.FileName;
    // The suffix test ignores case: "a.PDF" stays as it is, while "a.txt" becomes "a.txt.pdf".
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        fileName += QStringLiteral(".pdf");
    // Remembered before the replace question, so the folder is kept even after "Nein".
    // ConfirmReplace gets the completed name, the one that will be written.
    LastPdfFolder = QFileInfo(fileName).absolutePath();
    return ConfirmReplace(fileName) ? fileName : QString();
}

void SavePdfAs(QWidget* parent, const QString& kind, const QString& name, const QDate& date,
               const std::function<void(TPrinter&)>& print) {
    const QString fileName = AskPdfFileName(parent, kind, name, date);
    if (fileName.isEmpty())
        return;
    const SafeWriteResult written = PrintToPdf(fileName, print);
    if (!written.ok)
        MessageBox(QString::fromStdString(written.message), QStringLiteral("Hinweis"));
}
