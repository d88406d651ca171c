// The "&Hilfe" commands and the about box from the menu; the about box as designed, and the
// bundled help documents that the help commands open.

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

#include "form_test.h"
#include "platform/help.h"
#include "tests/support/qstring_print.h"
#include "ui/about_box.h"
#include "version.h"

namespace {

// Runs the help commands and the about box through the main window's menu, then checks the about
// box and the bundled help documents on their own. Tests of the menu use the form from FormTest;
// the others build a TAboutBox or call the help functions directly. A modal box blocks the code
// that opens it, so each test hands OnNextModal a callback first, and that callback inspects the
// box and closes it. Tests that trigger Info1 must point the shared AboutBox at a box beforehand.
class HelpAndAbout : public FormTest {};

TEST_F(HelpAndAbout, EachHelpCommandOpensItsOwnFileAtItsContents) {
    form->Bedienung1->trigger();
    form->HinterGrndiges1->trigger();
    // The checks below index both recorded calls, so a missing one has to end the test here.
    ASSERT_EQ(helpCalls.size(), 2u);
    EXPECT_EQ(helpCalls[0].helpFile, "ZECHOLIN_BEDIENUNG_HELP1.HLP");
    EXPECT_EQ(helpCalls[0].command, 3);
    EXPECT_EQ(helpCalls[1].helpFile, "BAK_HELP2.HLP");
    EXPECT_EQ(helpCalls[1].command, 3);
    // The name of the last command stays until the next one.
    EXPECT_EQ(HelpFile(), "BAK_HELP2.HLP");
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpAndAbout, InfoShowsTheAboutBoxModallyAgainAndAgain) {
    AboutBox = new TAboutBox(form.get());
    // Both rounds use the same box: closing it may only hide it, or the second showing would have
    // nothing to show.
    for (int showing = 0; showing < 2; ++showing) {
        bool shown = false;
        // The callback is set before the trigger because trigger() does not return until the box
        // is closed. The flag starts false in each round, so a round in which no box appears
        // fails.
        OnNextModal([&](QWidget* modal) {
            shown = modal == AboutBox && AboutBox->isModal();
            AboutBox->accept();
        });
        form->Info1->trigger();
        EXPECT_TRUE(shown) << "showing " << showing;
        EXPECT_FALSE(AboutBox->isVisible());
    }
    EXPECT_EQ(AboutBox->windowTitle(), "Über ZECHOLIN");
}

TEST_F(HelpAndAbout, ResultsStayCurrentAcrossHelpAndAbout) {
    // The calculation comes first because it is what sets ResultsCurrent to 1; the test asks that
    // neither command resets it.
    form->BitBtnCalc->click();
    AboutBox = new TAboutBox(form.get());
    // Leaves the box by reject(), where the test above uses accept(), so both ways out are used.
    OnNextModal([](QWidget*) { AboutBox->reject(); });
    form->Info1->trigger();
    form->Bedienung1->trigger();
    EXPECT_EQ(ResultsCurrent, 1);
}

class AboutBoxTest : public WidgetTest {};

TEST_F(AboutBoxTest, DisclaimerIsWholeGermanWithoutHandHyphensAndReadOnly) {
    TAboutBox box;
    // Line breaks arrive as "\n" in the plain text, which the pattern for cut words below relies
    // on.
    const QString text = box.Disclaimer->toPlainText();
    for (const char* part :
         {"nach Alkoholgenuss ein Fahrzeug zu führen, erkannt.", "beeinflussen;", "volle Verantwortung",
          "Initialisierungsdateien", "Zecholin bietet zwei Betriebsmodi",
          "Mehr Information findet sich in der Hilfestellung."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // No word is cut by a hyphen at a line end, and the old spelling is gone.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[a-zäöüß]-\\n")))) << text.toStdString();
    // The search heeds case and finds parts of words, so "Alkoholgenuß" would be caught as well.
    EXPECT_FALSE(text.contains(QStringLiteral("genuß")));
    EXPECT_TRUE(box.Disclaimer->isReadOnly());
    EXPECT_EQ(box.Disclaimer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Scrollable: the box shows only part of the text.
    box.show();
    // The scroll bar gets its range from the laid-out text, so the showing has to be processed
    // before the range is read.
    ProcessEvents();
    EXPECT_GT(box.Disclaimer->verticalScrollBar()->maximum(), 0);
    box.hide();
}

TEST_F(AboutBoxTest, ControlsAtTheirDesignedPlacesWithTheirFonts) {
    TAboutBox box;
    struct Control {
        QWidget* widget;
        QRect geometry;
        int pixelSize;
        const char* family;
    };
    // Each rectangle is x, y, width, height in the parent's coordinates: BitBtn1 starts at x 180
    // and, 71 wide, ends with pixel 250.
    const Control controls[] = {
        {box.Bevel1, {12, 11, 404, 150}, 16, "Arial"},
        {box.Image1, {110, 30, 57, 57}, 16, "Arial"},
        {box.ProgNmae, {212, 30, 119, 27}, 24, "Arial"},
        {box.InfoCreate, {192, 71, 206, 16}, 13, "Arial"},
        {box.Label1, {264, 88, 87, 14}, 11, "Arial"},
        {box.creditPanel, {53, 111, 329, 33}, 16, "Arial Narrow"},
        {box.BitBtn1, {180, 177, 71, 25}, 16, "Arial Narrow"},
        {box.Disclaimer, {12, 214, 405, 85}, 11, "Arial"},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
        // A font sized in points reports -1 here, so this also demands that the size was set in
        // pixels.
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixelSize) << c.widget->objectName().toStdString();
        // Asked for by name; without Arial the metric-compatible Liberation face stands in.
        const QString family = QString::fromLatin1(c.family);
        // This is the family the font asks for; QFontInfo below tells which one the system really
        // supplies.
        EXPECT_EQ(c.widget->font().family(), family) << c.widget->objectName().toStdString();
        const QString shown = QFontInfo(c.widget->font()).family();
        // Only the word "Arial" is exchanged, so "Arial Narrow" becomes "Liberation Sans Narrow"
        // and the narrow controls need the narrow face.
        const QString twin =
            QString(family).replace(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        EXPECT_TRUE(shown == family || shown == twin)
            << c.widget->objectName().toStdString() << ": " << shown.toStdString();
    }
    EXPECT_EQ(box.windowTitle(), "Über ZECHOLIN");
    EXPECT_EQ(box.ProgNmae->text(), "ZECHOLIN");
    EXPECT_TRUE(box.InfoCreate->text().contains(QStringLiteral(ZECHOLIN_VERSION)));
    EXPECT_FALSE(box.creditPanel->text().isEmpty());
    EXPECT_EQ(box.BitBtn1->text(), "&OK");
    EXPECT_TRUE(box.BitBtn1->isDefault());
    box.show(); // the icon comes with the first showing
    ProcessEvents();
    EXPECT_FALSE(box.BitBtn1->icon().isNull());
    EXPECT_EQ(box.Disclaimer->palette().color(QPalette::Text), QColor(0, 128, 128));
    EXPECT_EQ(box.Disclaimer->palette().color(QPalette::Base), QColor(200, 200, 200));

    // Our own picture of the two glasses, 54 x 52 in at most 16 colours, at the control's corner.
    const QImage picture = box.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is smaller than its 57 x 57 control, leaving 3 pixels in width and 5 in height;
    // the alignment checked at the end decides where they go.
    EXPECT_EQ(picture.size(), QSize(54, 52));
    // Collects each distinct colour of the 2808 pixels. RGB32 makes every pixel opaque, as qRgb()
    // does, so the values can be compared directly.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_TRUE(colours.contains(qRgb(255, 0, 0)) || colours.contains(qRgb(128, 0, 0))) << "red wine";
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 255))) << "blue cocktail";
    EXPECT_EQ(box.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

TEST_F(AboutBoxTest, OkClosesWithTheResultOkAtTheDesignedPlace) {
    TAboutBox box;
    // Neither Accepted (1) nor Rejected (0), so the value cannot pass by chance.
    int result = -1;
    QPoint place;
    OnNextModal([&](QWidget*) {
        // Read while the box is open and before the click that ends exec(); the position includes
        // the window frame.
        place = box.frameGeometry().topLeft();
        box.BitBtn1->click();
    });
    result = box.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(place, QPoint(385, 265));
}

class HelpDocuments : public WidgetTest {};

// The bundled documents behind the two help file names, with the headings a reader looks for.
TEST_F(HelpDocuments, EachHelpFileOpensItsOwnGermanDocument) {
    // With an empty list of headings a case still checks the mapping, the opening and the length
    // of the page.
    struct Case {
        const char* helpFile;
        const char* document;
        std::vector<const char*> headings;
    };
    const Case cases[] = {
        {"ZECHOLIN_BEDIENUNG_HELP1.HLP",
         ":/help/ZECHOLIN_BEDIENUNG_HELP1.html",
         {"Die Eingaben", "Die beiden Betriebsmodi", "Die Berechnung und ihre Ergebnisse",
          "Eingaben speichern und laden", "Der Report", "Report als PDF speichern",
          "Kurven als CSV speichern", "Zecholin ohne Fenster: die Befehlszeile",
          "Rückrechnung auf die Tatzeit / Blutprobe", "Nachtrunk (nach der Tat)", "Trinkmenge aus Messwert",
          "§ 24a StVG", "OLG Celle", "Rechtsordnung: Deutschland, Österreich, Schweiz", "Atemalkoholmessung",
          "BayObLG 2 ObOWi 598/99", "VwGH 2004/02/0170", "BGer 7B_1386/2024"}},
        {"BAK_HELP2.HLP",
         ":/help/BAK_HELP2.html",
         {"Die Widmark-Formel", "Gesamtkörperwasser", "Aufnahme und Verzögerung", "Der Abbau",
          "Die drei Kurven", "[rWrDeltaTBW%]", "[w16Tabs]", "[rDel60]", "[iBacMode]", "[rSpecGrav]", "[rWr]",
          "[rTBWCoeff]"}},
        // The start-up name carries an old directory; the document is the same.
        {"C:\\data\\c-lib\\BAC\\ZECHOLIN_BEDIENUNG_HELP1.HLP", ":/help/ZECHOLIN_BEDIENUNG_HELP1.html", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpDocument(QString::fromLatin1(c.helpFile)), QString::fromLatin1(c.document));
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(c.document))) << c.document;
        // Opens the document for real, so the text read below is what a reader would see and not
        // just the resource.
        ASSERT_TRUE(DefaultHelpViewer(QString::fromLatin1(c.helpFile), HELP_CONTENTS)) << c.helpFile;
        // Asked for again in each round, so the test does not depend on whether the viewer window
        // is reused.
        QTextBrowser* viewer = HelpViewerWindow();
        ASSERT_NE(viewer, nullptr);
        const QString shown = viewer->toPlainText();
        for (const char* heading : c.headings)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(heading))) << c.helpFile << ": " << heading;
        // Counts characters of visible text, without the HTML tags. For the case without headings
        // it is the only check of the content.
        EXPECT_GT(shown.size(), 3000) << c.helpFile << ": a real page, not a placeholder";
    }
    if (HelpViewerWindow())
        HelpViewerWindow()->close();
}

} // namespace
