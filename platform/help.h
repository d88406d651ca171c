#pragma once

#include <QString>

class QTextBrowser;

// The application's help file name; the next help command opens it.
QString HelpFile();
void SetHelpFile(const QString& fileName);

// Help commands as the program issues them.
constexpr int HELP_QUIT = 2;
constexpr int HELP_CONTENTS = 3;

// Hands the help file name and the command to the help viewer (through the seam). data is
// kept for the command's signature and not used. Returns the viewer's result.
bool HelpCommand(int command, int data);

// The bundled document of a help file: ":/help/<base name>.html", directory and extension of
// the help file name dropped ("C:\x\BAK_HELP2.HLP" gives ":/help/BAK_HELP2.html").
QString HelpDocument(const QString& helpFile);

// The viewer window (a QTextBrowser) of the default help seam; nullptr before the first use.
QTextBrowser* HelpViewerWindow();
