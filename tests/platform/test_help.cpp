/*
 * Checks the way from a help file name to the window that shows it. SetHelpFile stores the current
 * name, HelpCommand passes it with the command to the viewer in the seam, and HelpDocument maps it
 * to a bundled page. One test looks at the calls the fixture recorded; those that need a window
 * put DefaultHelpViewer into the seam first and end with HELP_QUIT, which removes the window.
 */
#include "platform/help.h"
#include "platform/seams.h"

#include "tests/support/widget_test.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>

namespace {

using HelpTest = WidgetTest;

TEST_F(HelpTest, HelpFileNamesTheBundledDocument) {
    // The folder is cut off after a backslash or a slash, whatever the platform, and the ending is
    // replaced by ".html"; a name without an ending is taken whole.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\c-lib\\BAC\\ZECHOLIN_BEDIENUNG_HELP1.HLP", ":/help/ZECHOLIN_BEDIENUNG_HELP1.html"},
        {"BAK_HELP2.HLP", ":/help/BAK_HELP2.html"},
        {"/usr/share/zecholin/BAK_HELP2.HLP", ":/help/BAK_HELP2.html"},
        {"OHNE_ENDUNG", ":/help/OHNE_ENDUNG.html"},
    };
    for (const auto& [file, document] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(HelpDocument(QString::fromUtf8(file)).toStdString(), document);
    }
}

TEST_F(HelpTest, HelpCommandHandsTheCurrentFileToTheViewer) {
    SetHelpFile(QStringLiteral("ZECHOLIN_BEDIENUNG_HELP1.HLP"));
    EXPECT_TRUE(HelpCommand(HELP_CONTENTS, 0));
    SetHelpFile(QStringLiteral("BAK_HELP2.HLP"));
    EXPECT_TRUE(HelpCommand(HELP_CONTENTS, 0));
    EXPECT_EQ(HelpFile(), QStringLiteral("BAK_HELP2.HLP"));
    // Each call carries the file that was current when it was made, so the later SetHelpFile
    // leaves the first record alone.
    ASSERT_EQ(helpCalls.size(), 2u);
    EXPECT_EQ(helpCalls[0].helpFile, QStringLiteral("ZECHOLIN_BEDIENUNG_HELP1.HLP"));
    EXPECT_EQ(helpCalls[1].helpFile, QStringLiteral("BAK_HELP2.HLP"));
    EXPECT_EQ(helpCalls[1].command, 3);
}

TEST_F(HelpTest, ViewerShowsTheDocumentOrAGermanNotice) {
    CurrentSeams().helpViewer = DefaultHelpViewer;
    SetHelpFile(QStringLiteral("C:\\hilfe\\PLATFORM_TEST_HELP.HLP"));
    EXPECT_TRUE(HelpCommand(HELP_CONTENTS, 0));
    QTextBrowser* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Diese Seite prüft den Hilfebetrachter.")));
    EXPECT_TRUE(viewer->windowTitle().contains(QStringLiteral("Testhilfe")));
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose))
        << "closing the main window still ends the program";

    SetHelpFile(QStringLiteral("FEHLT.HLP"));
    // The result tells whether the document was found, not whether a window is open: the viewer
    // stays and shows the notice instead.
    EXPECT_FALSE(HelpCommand(HELP_CONTENTS, 0));
    EXPECT_EQ(HelpViewerWindow(), viewer) << "one viewer window";
    EXPECT_TRUE(viewer->toPlainText().contains(
        QStringLiteral("Die Hilfedatei „FEHLT.HLP“ ist in diesem Programm nicht vorhanden.")))
        << viewer->toPlainText().toStdString();

    EXPECT_TRUE(HelpCommand(HELP_QUIT, 0));
    ProcessEvents();
    EXPECT_EQ(HelpViewerWindow(), nullptr);
}

// Opened from a window at the screen's lower right corner, the help still lies inside the screen.
TEST_F(HelpTest, ViewerOpensInsideTheScreen) {
    CurrentSeams().helpViewer = DefaultHelpViewer;
    SetHelpFile(QStringLiteral("C:\\hilfe\\PLATFORM_TEST_HELP.HLP"));
    QWidget opener;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // At 300 by 200 pixels the opener sticks out 199 pixels on the right and 119 at the bottom, so
    // a viewer placed simply by its position could leave the screen too.
    opener.setGeometry(free.right() - 100, free.bottom() - 80, 300, 200);
    opener.show();
    QApplication::setActiveWindow(&opener);
    ProcessEvents();
    EXPECT_TRUE(HelpCommand(HELP_CONTENTS, 0));
    QTextBrowser* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(free.contains(viewer->frameGeometry()))
        << viewer->frameGeometry().x() << "," << viewer->frameGeometry().y();
    // Keeps the check above from being met by a viewer shrunk to almost nothing.
    EXPECT_GE(viewer->width(), 300);
    HelpCommand(HELP_QUIT, 0);
    ProcessEvents();
}

} // namespace
