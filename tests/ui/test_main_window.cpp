// The window at a first start: design texts, states, hints, status panels, menu, size, and the
// start-up and shut-down steps around it.

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "form_test.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "version.h"

namespace {

struct EditCase {
    const char* name;
    TMaskEdit* TForm1::*edit;
    const char* text; // as the program reads it
};

class FirstStart : public FormTest {};

TEST_F(FirstStart, InputsShowTheirDesignTexts) {
    const EditCase cases[] = {
        {"body mass", &TForm1::MaskEdit1, "62"},
        {"height", &TForm1::MaskEditHight, "1,72"},
        {"age", &TForm1::MaskEditAge, "35"},
        {"drinking period", &TForm1::MaskEdit2, "60"},
        {"start time", &TForm1::MaskEditStartZeit, "19:00"},
        {"date", &TForm1::MaskEditDate, "  .  .    "},
        {"litres 1", &TForm1::MaskEditVol1, "01,00"},
        {"percent 1", &TForm1::MaskEditProz1, "05,00"},
        {"litres 2", &TForm1::MaskEditVol2, "00,00"},
        {"percent 2", &TForm1::MaskEditProz2, "00,00"},
        {"litres 3", &TForm1::MaskEditVol3, "00,00"},
        {"percent 3", &TForm1::MaskEditProz3, "00,00"},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(((*form).*c.edit)->Text(), QString::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(form->EditName->text(), "N. N.");
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(form->ComboBox1->currentText(), "kleine Mahlzeit");
    EXPECT_TRUE(form->RadioButtonMale->Checked());
    EXPECT_FALSE(form->RadioButtonFem->Checked());
    EXPECT_TRUE(form->RadioButtonMode1->Checked());
    EXPECT_FALSE(form->RadioButtonMode2->Checked());
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_EQ(ResultsCurrent, 0);
}

TEST_F(FirstStart, ResultLabelsAreBlackWithTheirInitialTexts) {
    EXPECT_EQ(form->LabelTmaxString->text(), "      0");
    for (QLabel* label : {form->LabelMaxString, form->LabelMeanString, form->LabelMinString}) {
        EXPECT_EQ(label->text(), " 0,0");
    }
    for (QLabel* label : ResultLabels()) {
        EXPECT_EQ(FontColor(label), clBlack) << label->objectName().toStdString();
    }
    EXPECT_FALSE(form->LabelWidmarkVal->isVisible());
    EXPECT_EQ(RedPlotPixels(), 0);
    // The minutes label is never narrower than its text, so its last digit is not cut.
    EXPECT_GE(form->LabelTmaxString->width(), form->LabelTmaxString->sizeHint().width());
}

// Where the system's separator is the point, the empty chart at start is already numbered with
// the comma that the start-up switched to: redrawing it changes nothing.
TEST_F(FirstStart, EmptyChartIsNumberedWithTheDecimalComma) {
    ASSERT_EQ(DecimalSeparator(), QLatin1Char(','));
    const QImage atStart = form->Graph1->Picture().copy();
    form->Graph1->Refresh();
    EXPECT_EQ(form->Graph1->Picture(), atStart);
}

TEST_F(FirstStart, StatusBarAndSubtitleShowBuiltInParameters) {
    ASSERT_EQ(form->StatusBar1->PanelCount(), 5);
    const char* const texts[] = {"    Blut-Alkohol Konzentrations-Bestimmung", " Ver." ZECHOLIN_VERSION,
                                 "Dez. 98", "w/vol", "BAK Initialisierung: Auto"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form->StatusBar1->PanelText(i), QString::fromUtf8(texts[i])) << "panel " << i;
    }
    // The last panel reaches the right end of the bar.
    EXPECT_EQ(form->StatusBar1->PanelRect(4).right(), form->StatusBar1->width() - 1);
    EXPECT_EQ(form->Graph1->Subtitle(),
              "Promille - Masse Alkohol zu Volumen Blut über der Zeit (1 ‰ = 1 g/l)");
    EXPECT_EQ(form->Graph1->Title(), "Blut-Alkoholkonzentration ");
}

TEST_F(FirstStart, ParameterFileInMassModeShowsItsNameAndTheMassBasis) {
    StopForm();
    QFile file(WorkFile("bac_ini.bac"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\n[iBacMode]\r\n1\r\n");
    file.close();
    StartForm();
    EXPECT_EQ(form->Bac.iBacMode, 1);
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/w");
    EXPECT_EQ(form->StatusBar1->PanelText(4), "bac_ini.bac");
    EXPECT_EQ(form->Graph1->Subtitle(),
              "Promille - Masse Alkohol zu Gewicht Blut über der Zeit (1 ‰ = 1 g/kg)");
}

TEST_F(FirstStart, WindowHasItsCaptionAndFixedClientArea) {
    EXPECT_EQ(form->windowTitle(), " ZECHOLIN");
    EXPECT_EQ(form->centralWidget()->size(), QSize(632, 440));
    // Fixed border: the window cannot be made larger or smaller.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->size().height(), 440 + form->menuBar()->height());
    // Centred on the screen when it first shows.
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    EXPECT_NEAR(form->frameGeometry().center().x(), screenCentre.x(), 1);
    EXPECT_NEAR(form->frameGeometry().center().y(), screenCentre.y(), 1);
    EXPECT_EQ(form->Graph1->geometry(), QRect(0, 198, 630, 223));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 421, 632, 19));
    EXPECT_EQ(form->BitBtnCalc->geometry(), QRect(543, 104, 79, 62));
    EXPECT_FALSE(form->BitBtnCalc->icon().isNull());
    EXPECT_EQ(form->BitBtnCalc->iconSize(), QSize(50, 50));
}

TEST_F(FirstStart, HintsAreTooltips) {
    const std::pair<QWidget*, const char*> hints[] = {
        {form->GroupBoxMode, "Wähle Modus"},
        {form->EditName, "Name (optional)"},
        {form->MaskEditDate, "Datum (optional)"},
        {form->MaskEdit1, "Eingabe Gewicht"},
        {form->MaskEditHight, "Eingabe Körpergrröße"},
        {form->MaskEditAge, "Eingabe Lebensalter"},
        {form->RadioGroupSex, "Wähle"},
        {form->RadioButtonFem, "Geschlecht weiblich"}, // the buttons' own, in place of the frame's
        {form->RadioButtonMale, "Geschlecht männlich"},
        {form->ComboBox1, "Auswahl"},
        {form->MaskEditVol1, "getrunkene Menge"},
        {form->MaskEditProz3, "% Akohol "},
        {form->MaskEdit2, "Eingabe Zechzeit"},
        {form->MaskEditStartZeit, ""},
        {form->BitBtnCalc, "Neue Berechnung"},
    };
    for (const auto& [widget, hint] : hints) {
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(hint));
    }
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

TEST_F(FirstStart, MenuHasItsItemsInOrder) {
    EXPECT_EQ(Captions(form->menuBar()->actions()),
              QStringList({"&Datei", "&Einstellungen", "E&xtras", " ", "&Info", " ", "&Hilfe"}));
    EXPECT_EQ(Captions(form->N3->actions()),
              QStringList({"Eingaben &speichern", "-", "Eingaben &laden", "-", "Report &drucken",
                           "Report als &PDF speichern...", "&Angaben zum Gutachten...",
                           "&Gutachten als PDF speichern...", "Gutachten dr&ucken",
                           "Kurven als &CSV speichern...", "-", "&Beenden"}));
    EXPECT_EQ(Captions(form->Einstellungen1->actions()),
              QStringList({"&Lade BAK-Init-Datei", "&Rechtsordnung"}));
    EXPECT_EQ(Captions(form->lawMenu->actions()), QStringList({"&Deutschland", "Ö&sterreich", "S&chweiz"}));
    EXPECT_EQ(Captions(form->Extras1->actions()),
              QStringList({"&Trinkverlauf...", "&Grenzwerte und Zeiten...", "&Rückrechnung / Blutprobe...",
                           "&Atemalkoholmessung...", "Trink&menge aus Messwert...",
                           "&Hochrechnung aus Trinkmengen...", "&Kurvenwerte als Tabelle..."}));
    EXPECT_EQ(Captions(form->Hilfe1->actions()), QStringList({"&Bedienung", "&HinterGründiges"}));
    // "&Info" opens the about box straight from the menu bar.
    EXPECT_EQ(form->Info1->menu(), nullptr);
}

// The Tab key walks the reading order: the mode, name and date, the body data, the sex, the meal,
// the drinks column by column, the period, the start time and last the button. A radio group is
// a tab stop at its checked button only (male and the individual mode at first start), in that
// button's own place.
TEST_F(FirstStart, TabKeyFollowsTheReadingOrder) {
    const QWidget* const expected[] = {form->RadioButtonMode1, form->EditName,          form->MaskEditDate,
                                       form->MaskEdit1,        form->massToEdit,        form->MaskEditHight,
                                       form->MaskEditAge,      form->RadioButtonMale,   form->ComboBox1,
                                       form->MaskEditVol1,     form->MaskEditProz1,     form->MaskEditVol2,
                                       form->MaskEditProz2,    form->MaskEditVol3,      form->MaskEditProz3,
                                       form->MaskEdit2,        form->MaskEditStartZeit, form->BitBtnCalc};
    form->activateWindow();
    form->RadioButtonMode1->setFocus();
    ProcessEvents();
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ProcessEvents();
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "position " << i;
    }
    // After choosing "weiblich" the sex group's tab stop is that button, in its own place.
    form->RadioButtonFem->SetChecked(true);
    form->MaskEditAge->setFocus();
    ProcessEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->RadioButtonFem);
}

// ---- start-up and shut-down ----

class Lifecycle : public FormTest {};

TEST_F(Lifecycle, AutomaticSessionPathIsTheStartDirectory) {
    EXPECT_EQ(SessionAutoPath, QDir(WorkDir()).absoluteFilePath("zecholin.ini"));
}

TEST_F(Lifecycle, LongStartDirectoryIsKeptWhole) {
    StopForm();
    QString deep = WorkDir();
    for (int i = 0; i < 6; ++i) {
        deep += QStringLiteral("/verzeichnis_mit_einem_recht_langen_namen_%1").arg(i);
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    StartForm();
    EXPECT_GT(SessionAutoPath.size(), 250);
    EXPECT_EQ(SessionAutoPath, QDir(deep).absoluteFilePath("zecholin.ini"));
}

TEST_F(Lifecycle, ShutDownAddressesTheStartDirectoryWhereverTheRunWent) {
    const QString expected = QDir(WorkDir()).absoluteFilePath("zecholin.ini");
    ASSERT_TRUE(QDir().mkpath(WorkFile("anderswo")));
    ASSERT_TRUE(QDir::setCurrent(WorkFile("anderswo")));
    SessionFileName = QStringLiteral("anderswo.ini");
    form.reset();
    EXPECT_EQ(SessionFileName, expected);
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_FALSE(QFile::exists(WorkFile("anderswo/zecholin.ini")));
    EXPECT_FALSE(QFile::exists(WorkFile("anderswo/anderswo.ini")));
}

TEST_F(Lifecycle, DecimalPointIsSwitchedToCommaAndBack) {
    struct Case {
        QChar atStart;
        QChar whileRunning;
        int switched;
    };
    // The Arabic decimal separator U+066B as well: the masks hold a comma in every locale.
    for (const Case c : {Case{'.', ',', 1}, Case{',', ',', 0}, Case{QChar(0x066B), ',', 1}}) {
        StopForm();
        SetDecimalSeparator(c.atStart);
        StartForm();
        EXPECT_EQ(DecimalSeparator(), c.whileRunning);
        EXPECT_EQ(DecimalSeparatorSwitched, c.switched);
        StopForm();
        EXPECT_EQ(DecimalSeparator(), c.atStart);
    }
}

// Under a locale whose separator is neither point nor comma the masks' commas still convert.
TEST_F(Lifecycle, CalculationWorksUnderTheArabicDecimalSeparator) {
    StopForm();
    SetDecimalSeparator(QChar(0x066B));
    StartForm();
    form->BitBtnCalc->click();
    ProcessEvents();
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_TRUE(form->LabelWidmarkVal->text().contains(QLatin1Char(',')))
        << form->LabelWidmarkVal->text().toStdString();
    EXPECT_TRUE(messages.empty());
}

} // namespace
