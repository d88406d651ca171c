// Exports of the last calculation: the file name for an export, and "Kurven als &CSV speichern...",
// the curves as a table for a spreadsheet.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/application.h"
#include "platform/confirm_replace.h"
#include "platform/export_name.h"
#include "platform/mask_edit.h"
#include "platform/safe_write.h"
#include "report/curves_csv.h"
#include "request/drink_log_request.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// Name proposed by the command: the last table written in this run.
QString LastCsvFileName;

} // namespace

QString TForm1::AskExportFileName(const QString& filter, const QString& proposal, const QString& suffix) {
    // The save dialog also serves "Eingaben speichern"; its session file name stays its own.
    const QString sessionFilter = SaveDialog1.Filter;
    const QString sessionFileName = SaveDialog1.FileName;
    SaveDialog1.Filter = filter;
    SaveDialog1.FileName = proposal;
    const bool confirmed = SaveDialog1.Execute(this);
    QString fileName = SaveDialog1.FileName;
    SaveDialog1.Filter = sessionFilter;
    SaveDialog1.FileName = sessionFileName;
    if (!confirmed || fileName.isEmpty()) {
        return QString();
    }
    if (QFileInfo(fileName).suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        fileName += QLatin1Char('.') + suffix;
    }
    return fileName;
}

void TForm1::CurvesCsv1Click() {
    // The report's notice, with the step this command takes: the curves must belong to the inputs
    // on screen.
    if (ResultsCurrent == 0) {
        MessageBox(QStringLiteral("Bitte erst Daten eingeben, berechnen und dann speichern"),
                   QStringLiteral("Hinweis"));
        return;
    }
    // A start time that is no clock time is refused before the user picks a file.
    // The drink log's curves start at its first drink.
    const QByteArray csv =
        CurvesCsv(Bac, shownLog_ ? StartFieldText(shownLog_->evening.startClock) : Inputs().startTime);

    // As the report's PDF: what the file holds, the name and the date of the case, until a table
    // has been written in this run.
    const CalcInputs inputs = Inputs();
    const QDate entered = QDate::fromString(inputs.date, QStringLiteral("dd.MM.yyyy"));
    const QString proposal =
        !LastCsvFileName.isEmpty()
            ? LastCsvFileName
            : ProposedExportPath(QDir::currentPath(),
                                 ExportFileStem(QStringLiteral("Kurven"), inputs.name,
                                                entered.isValid() ? entered : QDate::currentDate()),
                                 QStringLiteral(".csv"));
    const QString fileName =
        AskExportFileName(QStringLiteral("CSV-Dateien (*.csv)|*.csv"), proposal, QStringLiteral("csv"));
    if (fileName.isEmpty()) {
        return;
    }
    if (!ConfirmReplace(fileName)) {
        return;
    }
    const SafeWriteResult written =
        SafeWriteFile(QFile::encodeName(fileName).toStdString(),
                      std::string_view(csv.constData(), static_cast<size_t>(csv.size())));
    if (!written.ok) {
        MessageBox(QString::fromStdString(written.message), QStringLiteral("Hinweis"));
        return;
    }
    LastCsvFileName = fileName;
}
