// Start-up and shut-down steps of the main window.

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>

#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/safe_write.h"
#include "ui/globals.h"
#include "ui/main_window.h"
#include "ui/session_auto_path.h"

namespace {

// The separator the start-up found and replaced by the comma; the exit puts it back.
QChar SeparatorAtStart = QLatin1Char('.');

} // namespace

void TForm1::FormCreate() {
    ComboBox1->SetItemIndex(1); // "kleine Mahlzeit"; a selection in code runs no handler
    Bac.SetDefaults();
    LoadParamFile();

    SessionFileName = QString::fromLatin1(kAutoSessionFileName);
    ReadSessionFile();
    AutoSessionExitName = kAutoSessionFileName;
    if (SessionFileUnrecognised)
        KeepInputsBesideUnreadableFile();
    ResultsCurrent = 0;
    SessionAutoPath = AutoSessionPath(SessionFileName);
    exitFileSeen_ = ExitFileOnDisk();
    ReleaseWriteFolder(StartFolder);
    StartFolder = HoldWriteFolder(".");

    // The edit masks carry a decimal comma; the conversions of the calculation must read it,
    // whatever separator the locale has (a point, or the Arabic one, U+066B).
    if (DecimalSeparator() != QLatin1Char(',')) {
        SeparatorAtStart = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
        DecimalSeparatorSwitched = 1;
        // The empty chart was drawn while the point was still in force (parameter file, session
        // restore); its axis numbers now take the comma too.
        Graph1->Refresh();
    }
    // A restored value out of range keeps its text and is marked red, with the reason in the
    // refusal line; no box at start-up, the marks say it once.
    MarkStoredRefusals(false);
}

// "zecholin.ini" could not be read and is never overwritten. The inputs live on in
// "zecholin-neu.ini" beside it: read from there when an earlier run kept them, written there at
// exit. Said once, in one "Hinweis".
void TForm1::KeepInputsBesideUnreadableFile() {
    const QString unreadable = QString::fromLatin1(kAutoSessionFileName);
    const QString kept = QString::fromLatin1(kAutoSessionKeptName);
    QString text =
        QStringLiteral("Die Datei „%1“ im Startordner kann nicht gelesen werden und bleibt unverändert. ")
            .arg(unreadable);
    SessionFileName = kept;
    const bool keptBefore = QFileInfo::exists(kept);
    ReadSessionFile();
    if (keptBefore && SessionFileUnrecognised) {
        AutoSessionExitName = nullptr;
        text +=
            QStringLiteral("Auch „%1“ kann nicht gelesen werden; Zecholin beginnt mit den Startwerten und "
                           "speichert die Eingaben beim Beenden nicht.")
                .arg(kept);
    } else {
        AutoSessionExitName = kAutoSessionKeptName;
        text += (keptBefore ? QStringLiteral("Zecholin beginnt mit den Eingaben aus „%1“").arg(kept)
                            : QStringLiteral("Zecholin beginnt mit den Startwerten")) +
                QStringLiteral(" und speichert die Eingaben beim Beenden in „%1“.").arg(kept);
    }
    SessionFileName = unreadable;
    MessageBox(text, QStringLiteral("Hinweis"));
}

void TForm1::FormDestroy() {
    // The automatic session file of the start-up directory, whatever files and directories the
    // menu commands used during the run. It is written relative to the folder held open since
    // start-up, whatever its name's encoding or length.
    // Written here only when the window was not closed (an exit through an exception): no one is
    // left to ask then. A closed window has saved, or the user chose not to.
    if (!exitSaved_) {
        SessionFileName = SessionAutoPath;
        WriteSessionFile();
    }
    ReleaseWriteFolder(StartFolder);
    StartFolder = -1;
    if (DecimalSeparatorSwitched == 1) {
        SetDecimalSeparator(SeparatorAtStart);
        DecimalSeparatorSwitched = 0;
    }
}

QString AutoSessionPath(const QString& fileName) {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    // Without a readable path of the working directory (deleted, or longer than the system
    // reports) the name stays relative; the file is written through StartFolder in any case.
    const std::filesystem::path path = error || directory.empty()
                                           ? std::filesystem::path(QFile::encodeName(fileName).toStdString())
                                           : directory / QFile::encodeName(fileName).toStdString();
    SessionAutoPathNative = path.string();
    return QFile::decodeName(QByteArray::fromStdString(SessionAutoPathNative));
}
