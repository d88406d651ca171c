// The "&Hilfe" commands and the about box.

#include "platform/help.h"
#include "ui/about_box.h"
#include "ui/main_window.h"

namespace {

// Each command names its own help file, without a directory, just before the call; the name
// stays until the next help command.
void ShowHelpContents(const QString& helpFile) {
    SetHelpFile(helpFile);
    HelpCommand(HELP_CONTENTS, 0); // a missing document is the viewer's affair
}

} // namespace

void TForm1::Bedienung1Click() {
    ShowHelpContents(QStringLiteral("ZECHOLIN_BEDIENUNG_HELP1.HLP"));
}

void TForm1::HinterGrndiges1Click() {
    ShowHelpContents(QStringLiteral("BAK_HELP2.HLP"));
}

void TForm1::Info1Click() {
    if (AboutBox == nullptr) {
        AboutBox = new TAboutBox(this); // normally created hidden at program start
    }
    AboutBox->exec();
}
