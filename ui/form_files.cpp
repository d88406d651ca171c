// The window's file commands: the session data file (save, load, the automatic file of
// start-up and exit) and the parameter file (start-up load and the menu command).

#include <string>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/param_ranges.h"
#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/confirm_replace.h"
#include "platform/controls.h"
#include "platform/quoted.h"
#include "platform/safe_write.h"
#include "platform/seams.h"
#include "plot/chart_design.h"
#include "report/drink_log_text.h"
#include "request/drink_log_request.h"
#include "request/session_inputs.h"
#include "session/cp1252.h"
#include "session/session_data.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

const QString kSessionFilter = QStringLiteral("Sitzungsdaten (*.ini)|*.ini");
const QString kParamFilter = QStringLiteral("BAK Parameter (*.bac)|*.BAC");

// File names as the operating system takes them. The automatic session file keeps the bytes
// of its start-up directory, which a QString cannot always hold (names that are not valid UTF-8
// come back from it as other bytes).
std::string LocalName(const QString& fileName) {
    if (!SessionAutoPathNative.empty() &&
        fileName == QFile::decodeName(QByteArray::fromStdString(SessionAutoPathNative))) {
        return SessionAutoPathNative;
    }
    return QFile::encodeName(fileName).toStdString();
}

SafeWriteResult WriteInputs(const TForm1& form, const QString& fileName,
                            const std::vector<std::pair<std::string, std::string>>& unusable) {
    SessionData data = SessionFromInputs(form.Inputs());
    data.damaged = unusable;
    // The automatic file goes into the folder held open since start-up; one the start-up could not
    // read stays as it is, and the inputs go beside it.
    if (fileName == SessionAutoPath && !SessionAutoPath.isEmpty()) {
        if (StartFolder < 0) {
            return SafeWriteResult{false, "Der Startordner ist nicht mehr zugänglich."};
        }
        if (AutoSessionExitName == nullptr) {
            return SafeWriteResult{false, "Die Eingabedateien im Startordner können nicht gelesen werden."};
        }
        return WriteSessionDataAt(StartFolder, AutoSessionExitName, data);
    }
    return WriteSessionData(LocalName(fileName), data);
}

// The stored drinks that cannot be used, one line each naming the drink and the file; empty when
// every drink can be read.
QString StoredDrinkFaults(const std::vector<DrinkLogRow>& log, const QString& fileName) {
    QStringList lines;
    for (size_t i = 0; i < log.size(); ++i) {
        const DrinkRowReading reading = ReadDrinkRow(log[i]);
        if (reading.reading != DrinkLogReading::Read)
            lines << QStringLiteral("Getränk %1 in %2: %3")
                         .arg(QString::number(i + 1), Quoted(QFileInfo(fileName).fileName()), reading.reason);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TForm1::WriteSessionFile() {
    // A file that cannot be written leaves the previous one as it was; at exit there is no one
    // left to tell, so the outcome is not reported here (the menu command reports it).
    WriteInputs(*this, SessionFileName, unusableEntries_);
}

QString TForm1::ExitFilePath() const {
    if (AutoSessionExitName == nullptr || SessionAutoPath.isEmpty())
        return {};
    return QFileInfo(SessionAutoPath).dir().filePath(QString::fromLatin1(AutoSessionExitName));
}

std::optional<QByteArray> TForm1::ExitFileOnDisk() const {
    // Only a regular file is read: opening a FIFO would wait for a writer, and a device is never
    // the exit's file anyway.
    const QString path = ExitFilePath();
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!exitSaved_ && !SaveAtExit()) {
        event->ignore();
        return;
    }
    exitSaved_ = true;
    QMainWindow::closeEvent(event);
}

bool TForm1::SaveAtExit() {
    if (AutoSessionExitName == nullptr)
        return true; // the start-up said that this run saves nothing at exit
    const QString name = Quoted(QString::fromLatin1(AutoSessionExitName));
    const QString back = QStringLiteral("&Zurück zum Fenster");
    const auto& ask = CurrentSeams().askChoice;
    if (ExitFileOnDisk() != exitFileSeen_) {
        const int choice =
            ask(QStringLiteral("Die Datei %1 im Startordner wurde während dieser Sitzung von einem anderen "
                               "Programm geändert. Beim Beenden würden die Eingaben dieses Fensters sie "
                               "ersetzen.")
                    .arg(name),
                QStringLiteral("Hinweis"),
                {QStringLiteral("&Ersetzen"), QStringLiteral("&Anderswo speichern..."),
                 QStringLiteral("&Nicht speichern"), back});
        if (choice == 1)
            return SaveElsewhere();
        if (choice != 0)
            return choice == 2;
    }
    const SafeWriteResult written = WriteInputs(*this, SessionAutoPath, unusableEntries_);
    if (written.ok)
        return true;
    const int choice =
        ask(QStringLiteral("Die Eingaben können beim Beenden nicht in %1 gespeichert werden: %2\nOhne "
                           "Speichern gehen die Eingaben dieser Sitzung verloren.")
                .arg(name, QString::fromStdString(written.message)),
            QStringLiteral("Hinweis"),
            {QStringLiteral("&Anderswo speichern..."), QStringLiteral("&Verwerfen"), back});
    if (choice == 0)
        return SaveElsewhere();
    return choice == 1;
}

bool TForm1::SaveElsewhere() {
    SaveDialog1.Filter = kSessionFilter;
    while (SaveDialog1.Execute(this)) {
        if (QFileInfo(SaveDialog1.FileName).suffix().isEmpty() && !QFileInfo::exists(SaveDialog1.FileName))
            SaveDialog1.FileName += QStringLiteral(".ini");
        if (!ConfirmReplace(SaveDialog1.FileName))
            continue;
        const SafeWriteResult written = WriteInputs(*this, SaveDialog1.FileName, unusableEntries_);
        if (written.ok)
            return true;
        MessageBox(QString::fromStdString(written.message), QStringLiteral("Hinweis"));
    }
    return false;
}

void TForm1::ReadSessionFile() {
    SessionData data;
    bool recognised = true;
    SessionFileUnrecognised = false;
    if (!ReadSessionData(LocalName(SessionFileName), data, &recognised)) {
        return;
    }
    if (!recognised) {
        // Nothing of it is taken; the caller says so.
        SessionFileUnrecognised = true;
        return;
    }
    // Keys the file lacks leave their fields as they are.
    const CalcInputs inputs = InputsFromSession(data, Inputs());
    ShowInputs(inputs);
    unusableEntries_ = data.damaged;
    // Stored drinks that cannot be used are kept as they are, marked in the drink log's table.
    if (const QString faults = StoredDrinkFaults(inputs.log, SessionFileName); !faults.isEmpty())
        MessageBox(faults + QStringLiteral("\nDie Einträge bleiben erhalten und sind unter „Extras – "
                                           "Trinkverlauf...“ rot markiert; bitte dort berichtigen."),
                   QStringLiteral("Hinweis"));
    // An entry of the case that cannot be used is left out, the file's other entries are used.
    if (const QStringList notices = SessionCaseNotices(data, QFileInfo(SessionFileName).fileName());
        !notices.isEmpty())
        MessageBox(notices.join(QLatin1Char('\n')), QStringLiteral("Hinweis"));
}

void TForm1::MarkStoredRefusals(bool tell) {
    // The request's own checks on a scratch engine: the window's engine and results stay as
    // they are. Only values out of range are meant; a missing drink or a text that is no number
    // is said when the user calculates.
    Cbac scratch(256);
    const CalcOutcome outcome = RunCalcRequest(Inputs(), scratch);
    std::vector<CalcRefusal> refused;
    QStringList reasons;
    for (const CalcRefusal& refusal : outcome.refusals) {
        if (refusal.input == CalcInput::Drinks || refusal.input == CalcInput::Parameters)
            continue;
        refused.push_back(refusal);
        reasons << refusal.text;
    }
    if (refused.empty())
        return;
    MarkRefusedInputs(refused);
    if (tell)
        MessageBox(QStringLiteral("%1 enthält Werte außerhalb des erlaubten Bereichs. Sie bleiben stehen "
                                  "und sind rot markiert; bitte korrigieren:\n%2")
                       .arg(Quoted(QFileInfo(SessionFileName).fileName()), reasons.join(QLatin1Char('\n'))),
                   QStringLiteral("Hinweis"));
}

void TForm1::Speichn1Click() {
    SaveDialog1.Filter = kSessionFilter;
    if (!SaveDialog1.Execute(this)) {
        return;
    }
    // A new name typed without an extension gets the one the filter shows, so that "Eingaben
    // laden" lists the file afterwards; an existing file picked in the dialog is replaced as chosen.
    const QFileInfo chosen(SaveDialog1.FileName);
    if (chosen.suffix().isEmpty() && !chosen.exists() && !SaveDialog1.FileName.endsWith(QLatin1Char('.')))
        SaveDialog1.FileName += QStringLiteral(".ini");
    SessionFileName = SaveDialog1.FileName;
    const SafeWriteResult result = WriteInputs(*this, SessionFileName, unusableEntries_);
    if (!result.ok) {
        MessageBox(QString::fromStdString(result.message), QStringLiteral("Hinweis"));
    } else if (QFileInfo(SessionFileName) == QFileInfo(ExitFilePath())) {
        exitFileSeen_ = ExitFileOnDisk(); // this window's own change
    }
}

void TForm1::ffnen1Click() {
    OpenDialog1.Filter = kSessionFilter;
    // A cancelled dialog loads nothing and leaves the results as they are.
    if (!OpenDialog1.Execute(this)) {
        return;
    }
    SessionFileName = OpenDialog1.FileName;
    ReadSessionFile();
    if (SessionFileUnrecognised)
        MessageBox(
            QStringLiteral("Die Datei %1 enthält keine Eingaben, die Zecholin lesen kann; keine Eingabe "
                           "wurde geändert.")
                .arg(Quoted(SessionFileName)),
            QStringLiteral("Hinweis"));
    MarkResultsStale();
    MarkStoredRefusals(true);
}

void TForm1::LoadParamFile() {
    ParamRangeFault fault;
    const int32_t read = Bac.ReadParamFile(LocalName(ParamFileName).c_str(), &fault);
    if (read != 0) {
        // No file, or one with an implausible value: every parameter gets its built-in value.
        Bac.SetDefaults();
        StatusBar1->SetPanelText(4, QStringLiteral("BAK Initialisierung: Auto"));
    } else {
        StatusBar1->SetPanelText(4, ParamFileName);
    }
    SetCurveChartBasis(*Graph1, Bac.iBacMode);
    StatusBar1->SetPanelText(3, Bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    if (read == 2) {
        MessageBox(ParamRangeFaultText(fault, ParamFileName), QStringLiteral("Hinweis"));
    }
}

void TForm1::LadeInitDatei1Click() {
    OpenDialog1.Filter = kParamFilter;
    // A cancelled dialog keeps the parameters, the file name and the results as they are.
    if (!OpenDialog1.Execute(this)) {
        return;
    }
    ParamFileName = OpenDialog1.FileName;
    LoadParamFile();
    MarkResultsStale();
}
