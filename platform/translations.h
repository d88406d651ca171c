#pragma once

class QCoreApplication;

// Installs Qt's own German texts (file dialogs, context menus, standard buttons, the help
// viewer's link menu) into the application, whatever language the system is set to: the whole
// interface of the program is German. Calling it again changes nothing. Returns whether Qt's
// German translation (qtbase_de.qm in Qt's translations folder) was found; without it Qt's own
// texts stay English and the program works as before.
bool InstallGermanQtTexts(QCoreApplication& application);
