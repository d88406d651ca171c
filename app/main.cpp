// Program entry. With arguments, the command line runs without a window; without, the window:
// application title and help file and the main window, then the message loop until the main
// window is closed. The about box is made when "&Info" first asks for it, not before the window
// is on the screen.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include "cli/command_line.h"
#include "cli/headless_platform.h"
#include "platform/application.h"
#include "platform/help.h"
#include "platform/translations.h"
#include "ui/about_box.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// Started without options where no window can open (a terminal on a server, a cron job): one
// German line instead of Qt's English abort.
[[noreturn]] void ExitWithoutDisplay() {
    std::fputs("Kein Bildschirm für das Fenster gefunden (DISPLAY oder WAYLAND_DISPLAY). "
               "Ohne Fenster rechnen: zecholin --help\n",
               stderr);
    std::fflush(stderr);
    ::_exit(1);
}

// While the window system is connected, its failure is the one above; Qt's own notes about it
// (in English) are left out.
void DisplayFailureHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg)
        ExitWithoutDisplay();
}

// What the first picture of the window does not need, done once it is on the screen: Qt's German
// texts for its own dialogs and context menus (read from qtbase_de.qm), and the program's icon
// (reading an image file makes Qt look through every image format plugin first; until then the
// desktop shows the icon of zecholin.desktop).
class AfterFirstExpose : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            // After the expose's own painting.
            QTimer::singleShot(0, [] {
                InstallGermanQtTexts(*QCoreApplication::instance());
                QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/zecholin.png")));
            });
        }
        return false;
    }
};

// Without a session bus there is no screen reader to talk to either (AT-SPI runs on that bus);
// libdbus would start dbus-launch to make one up, which alone costs more than the window.
void NoAutolaunchedSessionBus() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return RunCommandLine(argc, argv);
    }
    if (WindowHasNoDisplay())
        ExitWithoutDisplay();
    NoAutolaunchedSessionBus();
    const QtMessageHandler previous = qInstallMessageHandler(DisplayFailureHandler);
    TApplication application(argc, argv);
    qInstallMessageHandler(previous);
    AfterFirstExpose afterFirstExpose;
    try {
        SetApplicationTitle(QStringLiteral("ZECHOLIN"));
        QGuiApplication::setDesktopFileName(QStringLiteral("zecholin"));
        // The help commands replace this name before each use.
        SetHelpFile(QStringLiteral("C:\\data\\c-lib\\BAC\\ZECHOLIN_BEDIENUNG_HELP1.HLP"));

        Form1 = new TForm1;
        Form1->winId(); // the native window, to watch for its first expose
        Form1->windowHandle()->installEventFilter(&afterFirstExpose);
        Form1->show();
#ifdef ZECHOLIN_START_PROBE
        // Built only for bench/ui: the start-up ends once the window is on the screen.
        while (!Form1->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::_Exit(0);
#endif
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    // The application's windows go in this order: the about box, then the main window, whose
    // destruction writes the automatic session file.
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return 0;
}
