#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The places where the program would wait for the user in a modal loop or open a window of its
// own. Each is one replaceable function; the defaults show the real dialogs. Tests replace them
// (see tests/support/widget_test.h).
enum class FileDialogKind { Open, Save };

struct Seams {
    // A message box with an OK button.
    std::function<void(const QString& text, const QString& caption)> messageBox;
    // An open or save dialog: filter in the form "Beschreibung (*.ext)|*.ext", fileName in (the
    // proposal) and out (the confirmed path). Returns whether the user confirmed.
    std::function<bool(FileDialogKind kind, const QString& filter, QString& fileName)> fileDialog;
    // The help viewer: help file name and help command (3 = contents). Returns success.
    std::function<bool(const QString& helpFile, int command)> helpViewer;
    // A question with the buttons "Ja" and "Nein" ("Nein" is the default). Returns true for "Ja".
    std::function<bool(const QString& text, const QString& caption)> askYesNo;
    // A question with the given buttons (captions with their Alt letters); the last one is the
    // default and what Escape gives. Returns the index of the button chosen.
    std::function<int(const QString& text, const QString& caption, const QStringList& buttons)> askChoice;
};

// The seams in effect; assign members to replace them.
Seams& CurrentSeams();
// Puts the real dialogs back.
void RestoreDefaultSeams();

// The real implementations, for tests that run them deliberately.
void DefaultMessageBox(const QString& text, const QString& caption);
bool DefaultFileDialog(FileDialogKind kind, const QString& filter, QString& fileName);
bool DefaultHelpViewer(const QString& helpFile, int command);
bool DefaultAskYesNo(const QString& text, const QString& caption);
int DefaultAskChoice(const QString& text, const QString& caption, const QStringList& buttons);
