#include "platform/application.h"

#include "platform/seams.h"
#include "platform/shipped_fonts.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QString& Title() {
    static QString title;
    return title;
}

// Set while ShowException has the message box on screen: the real box then shows the error icon.
bool errorBox = false;

} // namespace

void DefaultMessageBox(const QString& text, const QString& caption) {
    QMessageBox box(errorBox ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Every button of the program's dialogs answers to Alt and a letter.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("&OK"));
    box.exec();
}

void MessageBox(const QString& text, const QString& caption) {
    if (const auto& show = CurrentSeams().messageBox)
        show(text, caption);
}

QString ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(const QString& title) {
    Title() = title;
}

QString ExceptionMessage(const std::exception& error) {
    QString text = QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > QChar(u'.'))
        text += u'.';
    return text;
}

void ShowException(const std::exception& error) {
    const QString text = ExceptionMessage(error);
    errorBox = true;
    try {
        // Without a title the program's name stands in, as on the old platform.
        const QString caption =
            ApplicationTitle().isEmpty() ? QCoreApplication::applicationName() : ApplicationTitle();
        MessageBox(text, caption);
    } catch (...) {
        errorBox = false;
        return; // the error display itself must not throw
    }
    errorBox = false;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    UseShippedFonts();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unbekannter Fehler"));
    }
    return false;
}
