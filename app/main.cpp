// Program entry. With arguments, the command line runs without a window; without, the window:
// application title and help file, the main window and the hidden about box, then the message
// loop until the main window is closed.

#include <exception>

#include <QIcon>

#include "cli/command_line.h"
#include "platform/application.h"
#include "platform/help.h"
#include "platform/translations.h"
#include "ui/about_box.h"
#include "ui/globals.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        return RunCommandLine(argc, argv);
    }
    TApplication application(argc, argv);
    InstallGermanQtTexts(application);
    try {
        SetApplicationTitle(QStringLiteral("ZECHOLIN"));
        QGuiApplication::setDesktopFileName(QStringLiteral("zecholin"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/zecholin.png")));
        // The help commands replace this name before each use.
        SetHelpFile(QStringLiteral("C:\\data\\c-lib\\BAC\\ZECHOLIN_BEDIENUNG_HELP1.HLP"));

        Form1 = new TForm1;
        AboutBox = new TAboutBox(Form1); // hidden until "&Info"
        Form1->show();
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
