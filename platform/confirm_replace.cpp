#include "platform/confirm_replace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "platform/application.h"
#include "platform/seams.h"

bool DefaultAskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool ConfirmReplace(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    const auto& ask = CurrentSeams().askYesNo;
    if (!ask)
        return false;
    return ask(
        QStringLiteral("Die Datei „%1“ existiert bereits. Ersetzen?").arg(QDir::toNativeSeparators(path)),
        ApplicationTitle());
}
