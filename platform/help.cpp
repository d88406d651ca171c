#include "platform/help.h"

#include "platform/seams.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

namespace {

QString& File() {
    static QString file;
    return file;
}

QPointer<QTextBrowser> viewer;

} // namespace

QString HelpFile() {
    return File();
}

void SetHelpFile(const QString& fileName) {
    File() = fileName;
}

bool HelpCommand(int command, int /*data*/) {
    const auto& seam = CurrentSeams().helpViewer;
    return seam && seam(HelpFile(), command);
}

QString HelpDocument(const QString& helpFile) {
    // The name may come with a Windows or a Unix directory.
    QString name = helpFile.mid(std::max(helpFile.lastIndexOf(u'\\'), helpFile.lastIndexOf(u'/')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return QStringLiteral(":/help/") + name + QStringLiteral(".html");
}

namespace {

// 640 × 560 pixels where the screen has room, centred over the window it was opened from and kept
// inside the screen's free area (a small screen, a main window near an edge, panels).
void PlaceInsideTheScreen(QWidget& window) {
    QWidget* opener = QApplication::activeWindow();
    QScreen* screen = opener != nullptr ? opener->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window.resize(640, 560);
        return;
    }
    const QRect free = screen->availableGeometry();
    // Room for the window manager's frame around the window.
    constexpr int kFrame = 40;
    const QSize size(std::min(640, free.width() - kFrame), std::min(560, free.height() - kFrame));
    window.resize(size);
    const QPoint centre = opener != nullptr ? opener->frameGeometry().center() : free.center();
    const int x =
        std::clamp(centre.x() - size.width() / 2, free.left(), free.right() - size.width() - kFrame / 2);
    const int y =
        std::clamp(centre.y() - size.height() / 2, free.top(), free.bottom() - size.height() - kFrame);
    window.move(std::max(x, free.left()), std::max(y, free.top()));
}

} // namespace

QTextBrowser* HelpViewerWindow() {
    return viewer.data();
}

bool DefaultHelpViewer(const QString& helpFile, int command) {
    if (command == HELP_QUIT) {
        if (viewer)
            viewer->close();
        return true;
    }
    if (!viewer) {
        viewer = new QTextBrowser;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setAttribute(Qt::WA_QuitOnClose, false); // closing the main window still ends the program
        viewer->setOpenExternalLinks(true);
        viewer->setSearchPaths({QStringLiteral(":/help")});
        // Esc and Ctrl+W close the help as they close other help and document windows.
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            auto* shortcut = new QShortcut(keys, viewer);
            QObject::connect(shortcut, &QShortcut::activated, viewer.data(), &QWidget::close);
        }
        PlaceInsideTheScreen(*viewer);
    }
    const QString document = HelpDocument(helpFile);
    const bool found = QFile::exists(document);
    if (found) {
        viewer->setSource(QUrl(QStringLiteral("qrc") + document));
        viewer->setWindowTitle(QStringLiteral("Zecholin-Hilfe – ") + viewer->documentTitle());
    } else {
        viewer->setHtml(QStringLiteral("<h3>Hilfe nicht gefunden</h3><p>Die Hilfedatei „%1“ ist in diesem "
                                       "Programm nicht vorhanden.</p>")
                            .arg(helpFile.toHtmlEscaped()));
        viewer->setWindowTitle(QStringLiteral("Zecholin-Hilfe"));
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return found;
}
