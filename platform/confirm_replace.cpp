/*
 * Decides whether a path may be written and shows the message boxes for such questions.
 * ConfirmReplace asks through the function held in the current seams, and only when a file is in
 * the way; the two dialog functions build their own buttons and report which one was clicked.
 */
#include "platform/confirm_replace.h"

#include "platform/seams.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

QString ReplaceQuestion(const QString& path) {
    return QStringLiteral("Die Datei „%1“ existiert bereits. Ersetzen?").arg(QDir::toNativeSeparators(path));
}

bool ConfirmReplace(const QString& path) {
    // A folder is no file to replace; the write itself refuses it with its reason.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return true;
    const auto& ask = CurrentSeams().askYesNo;
    // With no function set the answer is no, so an existing file is kept.
    return ask && ask(ReplaceQuestion(path), QStringLiteral("Hinweis"));
}

bool DefaultAskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // German captions whatever translations are loaded; Escape and Enter both mean "Nein".
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

int DefaultAskChoice(const QString& text, const QString& caption, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QPushButton*> added;
    for (const QString& label : buttons)
        added.push_back(box.addButton(label, QMessageBox::ActionRole));
    // Must come before back(), which needs at least one button.
    if (added.empty())
        return -1;
    // The last label doubles as the answer for Enter and Escape, so its place in `buttons`
    // matters.
    box.setDefaultButton(added.back());
    box.setEscapeButton(added.back());
    box.exec();
    const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
    // The result is the label's index; with three buttons, a click that matches none gives 2, the
    // last.
    return chosen == added.end() ? static_cast<int>(added.size()) - 1
                                 : static_cast<int>(chosen - added.begin());
}
