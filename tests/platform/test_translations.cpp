/*
 * Checks that the texts Qt itself supplies appear in German once the German catalogue is
 * installed. The fixture installs it before a test's body runs, so the widgets built there pick up
 * their captions from it. One group of checks asks the catalogue directly; the others read
 * captions from real menus and a real file dialog, which also shows that Qt looks them up under
 * the contexts the catalogue has.
 */
#include "platform/translations.h"

#include "tests/support/widget_test.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>

#include <memory>

namespace {

class GermanQtTexts : public WidgetTest {
  protected:
    // A fatal failure here keeps the test body from running, so a missing catalogue is reported
    // once, with its cause, instead of as many wrong captions.
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(InstallGermanQtTexts(*App())) << "qtbase_de.qm not found (qt6-translations-l10n)";
    }

    // The captions of a menu's items, without the shortcut Qt appends after a tab.
    static QStringList ActionTexts(const QMenu& menu) {
        QStringList texts;
        // "&Kopieren\tCtrl+C" becomes "&Kopieren"; a caption without a tab is kept whole. The
        // ampersand stays, so the expected texts need it too.
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                texts << action->text().section(u'\t', 0, 0);
        return texts;
    }
};

TEST_F(GermanQtTexts, StandardTextsAreGerman) {
    struct Case {
        const char* context;
        const char* english;
        const char* german;
    };
    // A lookup needs the exact context and English text, ampersand included. For an unknown pair
    // translate returns the English text, which then shows up in the failure.
    const Case cases[] = {
        {"QPlatformTheme", "Cancel", "Abbrechen"}, {"QPlatformTheme", "&Yes", "&Ja"},
        {"QPlatformTheme", "&No", "&Nein"},        {"QPlatformTheme", "Open", "Öffnen"},
        {"QFileDialog", "Look in:", "Suchen in:"}, {"QFileDialog", "Files of type:", "Dateien des Typs:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english).toStdString(), c.german);
    }
}

TEST_F(GermanQtTexts, InstallingTwiceKeepsOneTranslation) {
    // The fixture has already installed the catalogue, so this is the second call and must still
    // report success.
    EXPECT_TRUE(InstallGermanQtTexts(*App()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// The right-click menu of a plain edit (the name field) and of the help viewer, built by Qt.
TEST_F(GermanQtTexts, ContextMenusOfEditsAndTheHelpViewerAreGerman) {
    QLineEdit edit(QStringLiteral("N. N."));
    edit.selectAll();
    // The caller owns the menu Qt creates, hence the unique_ptr.
    const std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    const QStringList editTexts = ActionTexts(*editMenu);
    EXPECT_TRUE(editTexts.contains(QStringLiteral("&Rückgängig"))) << editTexts.join(u'|').toStdString();
    EXPECT_TRUE(editTexts.contains(QStringLiteral("&Kopieren"))) << editTexts.join(u'|').toStdString();
    // Also rules out an English entry standing beside the German ones.
    for (const QString& text : editTexts) {
        EXPECT_FALSE(text.contains(QStringLiteral("Undo")) || text.contains(QStringLiteral("Copy")))
            << text.toStdString();
    }

    QTextBrowser viewer;
    viewer.setHtml(QStringLiteral("<p><a href=\"#inhalt\">Inhalt</a></p>"));
    viewer.resize(300, 200);
    viewer.show();
    ProcessEvents();
    // The cursor stands at the start of the document, on the left edge of the link; 4 pixels
    // further right the point lies on its text. The menu offers to copy the link address only
    // there.
    const QPoint onLink = viewer.cursorRect(viewer.textCursor()).center() + QPoint(4, 0);
    const std::unique_ptr<QMenu> viewerMenu(viewer.createStandardContextMenu(onLink));
    const QStringList viewerTexts = ActionTexts(*viewerMenu);
    EXPECT_TRUE(viewerTexts.contains(QStringLiteral("&Link-Adresse kopieren")))
        << viewerTexts.join(u'|').toStdString();
}

// The program's open and save dialogs are Qt's own widget dialogs.
TEST_F(GermanQtTexts, FileDialogIsGerman) {
    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"), WorkDir(), QStringLiteral("Session Data (*.ini)"));
    // Makes Qt build the dialog from its own child widgets, which findChildren reads below without
    // the dialog being shown. A system dialog has no such children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons << button->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Datei&name:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Öffnen"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u'|').toStdString();
}

} // namespace
