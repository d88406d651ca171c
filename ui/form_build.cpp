// Construction of the main window from its design: every control with its position, size, font,
// mask, initial text and hint, the frames, the status bar, the chart settings and the menu.
// Positions are pixels within the parent control.

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <algorithm>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "plot/chart_design.h"
#include "request/input_masks.h"
#include "ui/bevels.h"
#include "ui/cp1252_validator.h"
#include "ui/form_fonts.h"
#include "ui/main_window.h"
#include "version.h"

// The button's picture is compiled in: an image read from a file would first make Qt look through
// every image format plugin, which costs more than the rest of the button.
#include "resources/berechne.xpm"

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize(); // labels size themselves to their caption
    return label;
}

TMaskEdit* MakeMaskEdit(QWidget* parent, const QRect& geometry, const QString& mask, const QString& text,
                        const QString& hint) {
    auto* edit = new TMaskEdit(parent);
    edit->setGeometry(geometry);
    edit->SetEditMask(mask);
    edit->SetText(text);
    edit->setToolTip(hint);
    return edit;
}

// Our faces lay text out with fractional advances and come out a few pixels wider than the
// design's; a caption that would run into the control after it is set a little tighter instead.
void FitBefore(QLabel* label, int right) {
    const int natural = label->sizeHint().width();
    const int room = right - label->x();
    if (natural > room && room > 0) {
        QFont font = label->font();
        font.setLetterSpacing(QFont::PercentageSpacing, 100.0 * room / natural);
        label->setFont(font);
    }
    label->resize(label->sizeHint().width(), label->height());
}

// A masked edit wide enough to show its mask filled with the widest characters it takes (a whole
// date in the window's font), grown to the left so that it ends at `right`. Its caption moves left
// as far as needed to stay clear of it, but not past `captionMin`.
void FitMaskEditLeftwards(TMaskEdit* edit, QLabel* caption, int right, int captionMin) {
    const QFontMetrics metrics = edit->fontMetrics();
    int widestDigit = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QChar(digit)));
    const EditMask& mask = edit->Mask();
    QString widest;
    int textWidth = 0;
    for (int i = 0; i < mask.Width(); ++i) {
        textWidth += mask.IsLiteral(i) ? metrics.horizontalAdvance(mask.At(i).literal)
                                       : std::max(widestDigit, metrics.horizontalAdvance(mask.Blank()));
    }
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int textMargin = 2; // QLineEdit's own margin on either side of the text
    const int cursorWidth = 1;
    const int needed = textWidth + 2 * (frame + textMargin) + cursorWidth + 1;
    const int width = std::max(edit->width(), needed);
    edit->setGeometry(std::min(edit->x(), right - width), edit->y(), width, edit->height());
    const int gap = 3;
    if (caption->geometry().right() + gap >= edit->x())
        caption->move(std::max(captionMin, edit->x() - gap - caption->width()), caption->y());
}

// A radio button at least as wide as its indicator and caption need.
void FitRadioButton(QRadioButton* button) {
    button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
}

QFrame* MakeBevel(QWidget* parent, const QRect& geometry, BevelCut style) {
    auto* bevel = new TBevel(parent, style);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

void TForm1::BuildComponents() {
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    Client->setFixedSize(ClientWidth, ClientHeight);
    Client->setFont(ArialFont(11));
    setCentralWidget(Client);

    // Created in design order, which is also the stacking order of siblings.
    BuildModeNameDate();
    BuildBodyFields();
    BuildDrinkColumns();
    BuildDrinkPanels();
    BuildResultRow();
    BuildChartAndStatusBar();
}

// Panel1: the mode, name and date.
void TForm1::BuildModeNameDate() {
    Panel1 = new TPanel(Client, BevelCut::Raised, BevelCut::Lowered);
    Panel1->setGeometry(-8, 0, 344, 169);

    Bevel2 = MakeBevel(Panel1, {11, 7, 326, 17}, BevelCut::Lowered);
    Bevel5 = MakeBevel(Panel1, {11, 29, 200, 30}, BevelCut::Lowered);
    Bevel6 = MakeBevel(Panel1, {215, 28, 124, 30}, BevelCut::Lowered);
    Bevel7 = MakeBevel(Panel1, {175, 63, 163, 100}, BevelCut::Lowered);
    Bevel8 = MakeBevel(Panel1, {10, 63, 160, 100}, BevelCut::Lowered);

    GroupBoxMode = new TGroupFrame(QString(), Panel1);
    GroupBoxMode->setGeometry(11, 1, 329, 23);
    GroupBoxMode->setToolTip(QStringLiteral("Wähle Modus"));
    LabelMode = MakeLabel(GroupBoxMode, QStringLiteral("Mode:"), 11, 8);
    RadioButtonMode1 = new TRadioButton(QStringLiteral("über TBW, individuell"), GroupBoxMode);
    RadioButtonMode1->setGeometry(53, 9, 124, 12);
    RadioButtonMode2 = new TRadioButton(QStringLiteral("Widmarkfaktor allgemein"), GroupBoxMode);
    RadioButtonMode2->setGeometry(184, 9, 137, 12);
    RadioButtonMode1->SetChecked(true);
    FitRadioButton(RadioButtonMode1);
    FitRadioButton(RadioButtonMode2);

    LabelName = MakeLabel(Panel1, QStringLiteral("Name:"), 16, 32);
    EditName = new QLineEdit(QStringLiteral("N. N."), Panel1);
    EditName->setGeometry(48, 32, 145, 22);
    EditName->setToolTip(QStringLiteral("Name (optional)"));
    EditName->setValidator(new Cp1252Validator(EditName));

    LabelDate = MakeLabel(Panel1, QStringLiteral("Datum:"), 234, 35);
    MaskEditDate = MakeMaskEdit(Panel1, {280, 32, 49, 22}, QString::fromLatin1(kDateMask),
                                QStringLiteral("  .  .    "), QStringLiteral("Datum (optional)"));

    FitMaskEditLeftwards(MaskEditDate, LabelDate, 336, 218); // inside Bevel6
}

// Panel1: body data, sex and the meal's caption.
void TForm1::BuildBodyFields() {
    LabelGewicht = MakeLabel(Panel1, QStringLiteral(" Körpermasse  / kg :"), 27, 71);
    Label23 = MakeLabel(Panel1, QStringLiteral("( Gewicht )"), 52, 83);
    MaskEdit1 = MakeMaskEdit(Panel1, {128, 71, 33, 22}, QString::fromLatin1(kMassMask), QStringLiteral("62"),
                             QStringLiteral("Eingabe Gewicht"));
    // A weight known only as a range: its heaviest end beside the mass, digits as the mass takes them.
    massToLabel = MakeLabel(Panel1, QStringLiteral("bis zu"), 164, 75);
    massToEdit = new QLineEdit(Panel1);
    massToEdit->setGeometry(194, 71, 30, 22);
    massToEdit->setMaxLength(3);
    massToEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), massToEdit));
    massToEdit->setToolTip(QStringLiteral(
        "Gewicht als Bereich (optional): das höchste Gewicht; Höchstwerte rechnen mit dem leichtesten, "
        "Mindestwerte mit dem schwersten Gewicht"));
    LabelHight = MakeLabel(Panel1, QStringLiteral("Größe / m:"), 47, 105);
    MaskEditHight = MakeMaskEdit(Panel1, {128, 103, 33, 22}, QString::fromLatin1(kHeightMask),
                                 QStringLiteral("1,72"), QStringLiteral("Eingabe Körpergrröße"));
    LabelAge = MakeLabel(Panel1, QStringLiteral("Alter:"), 61, 138);
    MaskEditAge = MakeMaskEdit(Panel1, {128, 136, 33, 22}, QString::fromLatin1(kAgeMask),
                               QStringLiteral("35"), QStringLiteral("Eingabe Lebensalter"));

    // A captioned frame around the two sex buttons. They live inside it rather than beside it
    // in Panel1: Qt groups exclusive radio buttons by parent, searching all descendants, so as
    // children of Panel1 they would share one group with the mode buttons.
    RadioGroupSex = new TGroupFrame(QStringLiteral("Geschlecht:"), Panel1);
    RadioGroupSex->setGeometry(228, 65, 102, 46);
    RadioGroupSex->setToolTip(QStringLiteral("Wähle"));
    RadioButtonFem = new TRadioButton(QStringLiteral("weiblich"), RadioGroupSex);
    RadioButtonFem->setGeometry(254 - 228, 75 - 65, 65, 16);
    RadioButtonFem->setToolTip(QStringLiteral("Geschlecht weiblich"));
    RadioButtonMale = new TRadioButton(QStringLiteral("männlich"), RadioGroupSex);
    RadioButtonMale->setGeometry(254 - 228, 92 - 65, 65, 17);
    RadioButtonMale->setToolTip(QStringLiteral("Geschlecht männlich"));
    RadioButtonMale->SetChecked(true);
    FitRadioButton(RadioButtonFem);
    FitRadioButton(RadioButtonMale);

    Label18 = MakeLabel(Panel1, QStringLiteral("Magenfüllung / Mahlzeit:"), 199, 118);
}

// The meal box and the three drink columns with their frames.
void TForm1::BuildDrinkColumns() {
    Bevel1 = MakeBevel(Client, {334, -8, 100, 105}, BevelCut::Raised);
    Bevel3 = MakeBevel(Client, {431, -8, 100, 105}, BevelCut::Raised);
    Bevel4 = MakeBevel(Client, {530, -8, 99, 105}, BevelCut::Raised);
    Bevel9 = MakeBevel(Client, {341, 0, 87, 90}, BevelCut::Lowered);
    Bevel10 = MakeBevel(Client, {438, 0, 87, 90}, BevelCut::Lowered);
    Bevel11 = MakeBevel(Client, {536, 0, 87, 90}, BevelCut::Lowered);
    Bevel12 = MakeBevel(Client, {535, 99, 94, 71}, BevelCut::Raised);
    Bevel14 = MakeBevel(Client, {2, 172, 628, 24}, BevelCut::Lowered);

    ComboBox1 = new TComboBox(Client);
    ComboBox1->setGeometry(178, 134, 145, 22);
    ComboBox1->addItems({QStringLiteral("leerer Magen"), QStringLiteral("kleine Mahlzeit"),
                         QStringLiteral("normale Mahlzeit"), QStringLiteral("große Mahlzeit")});
    ComboBox1->SetItemIndex(-1); // the start-up selects "kleine Mahlzeit"
    ComboBox1->setToolTip(QStringLiteral("Auswahl"));

    const QString volumeMask = QString::fromLatin1(kDrinkMask);
    const QString amountHint = QStringLiteral("getrunkene Menge");
    const QString percentHint = QStringLiteral("% Akohol ");
    Label1 = MakeLabel(Client, QStringLiteral("Getränk 1"), 364, 2);
    Label4 = MakeLabel(Client, QStringLiteral("Menge:"), 348, 24);
    Label5 = MakeLabel(Client, QStringLiteral("(Liter)"), 348, 40);
    MaskEditVol1 = MakeMaskEdit(Client, {388, 24, 33, 22}, volumeMask, QStringLiteral("01,00"), amountHint);
    Label2 = MakeLabel(Client, QStringLiteral("Vol. %.:"), 348, 64);
    MaskEditProz1 = MakeMaskEdit(Client, {388, 64, 33, 22}, volumeMask, QStringLiteral("05,00"), percentHint);
    Label7 = MakeLabel(Client, QStringLiteral("Getränk 2"), 462, 2);
    Label10 = MakeLabel(Client, QStringLiteral("Menge:"), 446, 24);
    Label11 = MakeLabel(Client, QStringLiteral("(Liter)"), 446, 40);
    MaskEditVol2 = MakeMaskEdit(Client, {486, 24, 33, 22}, volumeMask, QStringLiteral("00,00"), amountHint);
    Label12 = MakeLabel(Client, QStringLiteral("Vol. %.:"), 446, 64);
    MaskEditProz2 = MakeMaskEdit(Client, {486, 64, 33, 22}, volumeMask, QStringLiteral("00,00"), percentHint);
    Label13 = MakeLabel(Client, QStringLiteral("Getränk 3"), 560, 2);
    Label14 = MakeLabel(Client, QStringLiteral("Menge:"), 544, 24);
    Label15 = MakeLabel(Client, QStringLiteral("(Liter)"), 544, 40);
    MaskEditVol3 = MakeMaskEdit(Client, {584, 24, 33, 22}, volumeMask, QStringLiteral("00,00"), amountHint);
    Label16 = MakeLabel(Client, QStringLiteral("Vol. %.:"), 544, 64);
    MaskEditProz3 = MakeMaskEdit(Client, {584, 64, 33, 22}, volumeMask, QStringLiteral("00,00"), percentHint);
}

// Panel2 (drinking period), Panel3 (Widmark factor, start time) and the calculation button.
void TForm1::BuildDrinkPanels() {
    Panel2 = new TPanel(Client, BevelCut::Lowered, BevelCut::None);
    Panel2->setGeometry(341, 96, 187, 33);
    Label20 = MakeLabel(Panel2, QStringLiteral("Trink-Zeitraum / Min:"), 14, 8);
    MaskEdit2 = MakeMaskEdit(Panel2, {131, 5, 30, 22}, QString::fromLatin1(kDrinkTimeMask),
                             QStringLiteral("60"), QStringLiteral("Eingabe Zechzeit"));

    // ---- Panel3: Widmark factor in effect and the start time ----
    Panel3 = new TPanel(Client, BevelCut::Lowered, BevelCut::None);
    Panel3->setGeometry(341, 134, 187, 34);
    Bevel13 = MakeBevel(Panel3, {72, 4, 111, 27}, BevelCut::Lowered);
    StaticText1 = MakeLabel(Panel3, QStringLiteral("Widmarkfaktor:"), 1, 2);
    StaticText1->setFont(SmallFont(9));
    StaticText1->setGeometry(1, 2, 67, 15);
    LabelWidmarkVal = MakeLabel(Panel3, QStringLiteral("test"), 6, 16);
    LabelWidmarkVal->setFont(SmallFont(9));
    LabelWidmarkVal->adjustSize();
    LabelWidmarkVal->hide(); // shown by the first complete calculation
    Label24 = MakeLabel(Panel3, QStringLiteral("Start um"), 77, 9);
    MaskEditStartZeit = MakeMaskEdit(Panel3, {120, 6, 36, 22}, QString::fromLatin1(kStartTimeMask),
                                     QStringLiteral("19:00"), QString());
    Label25 = MakeLabel(Panel3, QStringLiteral("Uhr"), 161, 9);

    BitBtnCalc = new QPushButton(Client);
    BitBtnCalc->setGeometry(543, 104, 79, 62);
    BitBtnCalc->setFont(ArialFont(13, true, true));
    BitBtnCalc->setIcon(QIcon(QPixmap(berechne_xpm)));
    BitBtnCalc->setIconSize(QSize(50, 50));
    BitBtnCalc->setToolTip(QStringLiteral("Neue Berechnung"));
    BitBtnCalc->setAutoDefault(true); // Enter on the focused button calculates, as Space does
}

// The result row under the inputs.
void TForm1::BuildResultRow() {
    const QFont resultFont = ArialFont(12);
    const auto resultLabel = [&](const QString& caption, int left) {
        QLabel* label = MakeLabel(Client, caption, left, 177);
        label->setFont(resultFont);
        label->adjustSize();
        // Fixed at the designed height, so that a caption set by a calculation (which sizes
        // the label to its text) keeps the digits level with the captions beside them.
        label->setFixedHeight(15);
        return label;
    };
    Label3 = resultLabel(QStringLiteral("Maximum nach ca.:"), 10);
    LabelTmaxString = resultLabel(QStringLiteral("      0"), 119);
    // Designed 25 pixels wide, filled in the button face colour; never narrower than its text.
    LabelTmaxString->setGeometry(119, 177, std::max(kMinutesLabelWidth, LabelTmaxString->sizeHint().width()),
                                 15);
    LabelTmaxString->setBackgroundRole(QPalette::Button);
    LabelTmaxString->setAutoFillBackground(true);
    Label6 = resultLabel(QStringLiteral("min,   max. Werte zwischen  Max.:"), 160);
    LabelMaxString = resultLabel(QStringLiteral(" 0,0"), 338);
    Label8 = resultLabel(QStringLiteral("‰,  Mittel:"), 374);
    LabelMeanString = resultLabel(QStringLiteral(" 0,0"), 449);
    Label9 = resultLabel(QStringLiteral("‰,  Min.:"), 483);
    LabelMinString = resultLabel(QStringLiteral(" 0,0"), 553);
    Label17 = resultLabel(QStringLiteral("‰ "), 586);
    FitBefore(Label3, LabelTmaxString->x());
    FitBefore(Label6, LabelMaxString->x());
    FitBefore(Label8, LabelMeanString->x());
    FitBefore(Label9, LabelMinString->x());
    for (QLabel* label : {Label3, LabelTmaxString, Label6, LabelMaxString, Label8, LabelMeanString, Label9,
                          LabelMinString, Label17}) {
        SetFontColor(label, clBlack);
    }
    resultNote = new QLabel(Client);
    resultNote->setObjectName(QStringLiteral("resultNote"));
    resultNote->setGeometry(2, 175, ClientWidth - 4, 19);
    resultNote->setFont(ArialFont(10));
    resultNote->setAutoFillBackground(true); // covers the result row beneath it
    SetFontColor(resultNote, clRed);
    resultNote->hide();
}

// The chart, the status bar and the stacking of the frames.
void TForm1::BuildChartAndStatusBar() {
    Graph1 = new TSLGgraph(Client);
    ApplyCurveChartDesign(*Graph1);
    // Placed last: the chart lays its picture out once for its design settings.
    Graph1->setGeometry(0, 198, 630, 223);
    // Left of the chart's title, over its empty corner: empty until the first complete result.
    eveningLine = new QLabel(Client);
    eveningLine->setObjectName(QStringLiteral("eveningLine"));
    eveningLine->setGeometry(4, 200, 200, 26);
    eveningLine->setFont(SmallFont(8));
    eveningLine->setWordWrap(true);
    eveningLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // ---- the status bar ----
    StatusBar1 = new TStatusBar(Client);
    StatusBar1->setGeometry(0, 421, 632, 19);
    StatusBar1->AddPanel(220, Qt::AlignLeft);
    StatusBar1->AddPanel(50, Qt::AlignLeft);
    StatusBar1->AddPanel(90, Qt::AlignHCenter);
    StatusBar1->AddPanel(50, Qt::AlignHCenter);
    StatusBar1->AddPanel(0, Qt::AlignHCenter); // takes the rest of the bar
    StatusBar1->SetPanelText(0, QStringLiteral("    Blut-Alkohol Konzentrations-Bestimmung"));
    StatusBar1->SetPanelText(1, QStringLiteral(" Ver." ZECHOLIN_VERSION));
    StatusBar1->SetPanelText(2, QStringLiteral("Dez. 98"));

    // Stacking: the frames of the drink columns lie under the controls they surround.
    for (QWidget* frame : {Bevel1, Bevel3, Bevel4, Bevel9, Bevel10, Bevel11, Bevel12, Bevel14}) {
        frame->lower();
    }
    for (QWidget* frame : {Bevel2, Bevel5, Bevel6, Bevel7, Bevel8}) {
        frame->lower();
    }
    Label18->raise();
    ComboBox1->raise();
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setFont(MenuFont());

    N3 = bar->addMenu(QStringLiteral("&Datei"));
    N3->menuAction()->setStatusTip(QStringLiteral("Eingaben speichern/laden, Report erstellen"));
    Speichn1 = N3->addAction(QStringLiteral("Eingaben &speichern"));
    Speichn1->setStatusTip(QStringLiteral("Abspeichern der Daten "));
    N4 = N3->addSeparator();
    ffnen1 = N3->addAction(QStringLiteral("Eingaben &laden"));
    ffnen1->setStatusTip(QStringLiteral("Datensatz über Datei laden"));
    N5 = N3->addSeparator();
    Reportdrucken1 = N3->addAction(QStringLiteral("Report &drucken"));
    Reportdrucken1->setStatusTip(QStringLiteral("Report erstellen"));
    ReportPdf1 = N3->addAction(QStringLiteral("Report als &PDF speichern..."));
    ReportPdf1->setStatusTip(QStringLiteral("Report als PDF-Datei speichern"));
    reportPartiesAction = N3->addAction(QStringLiteral("&Angaben zum Gutachten..."));
    reportPartiesAction->setStatusTip(
        QStringLiteral("Sachverständige(r), Empfänger, Ort und Datum des Gutachtens eingeben"));
    caseReportPdfAction = N3->addAction(QStringLiteral("&Gutachten als PDF speichern..."));
    caseReportPdfAction->setStatusTip(
        QStringLiteral("Der ganze Fall als PDF: Person, Abend, Kurven, Grenzwerte, Rückrechnung, Annahmen"));
    caseReportPrintAction = N3->addAction(QStringLiteral("Gutachten dr&ucken"));
    caseReportPrintAction->setStatusTip(QStringLiteral("Der ganze Fall auf nummerierten Seiten drucken"));
    CurvesCsv1 = N3->addAction(QStringLiteral("Kurven als &CSV speichern..."));
    CurvesCsv1->setStatusTip(
        QStringLiteral("Die drei Kurven als Tabelle für die Tabellenkalkulation speichern"));
    N3->addSeparator();
    quitAction = N3->addAction(QStringLiteral("&Beenden"));
    // Ctrl+Q ("Strg+Q") on every system, shown in the menu: the standard quit keys are empty on
    // Windows.
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction->setShortcutVisibleInContextMenu(true);
    quitAction->setStatusTip(QStringLiteral("Zecholin beenden; die Eingaben bleiben für den nächsten Start"));

    Einstellungen1 = bar->addMenu(QStringLiteral("&Einstellungen"));
    Einstellungen1->menuAction()->setStatusTip(QStringLiteral("BAK Parameter laden"));
    LadeInitDatei1 = Einstellungen1->addAction(QStringLiteral("&Lade BAK-Init-Datei"));
    LadeInitDatei1->setStatusTip(QStringLiteral("Laden von Parametern zur BAK-bestimmung"));
    BuildLawMenu();

    BuildExtrasMenu(bar);

    // The blank spacers only widen the gaps between the menu-bar entries.
    N2 = bar->addAction(QStringLiteral(" "));
    N2->setEnabled(false);
    Info1 = bar->addAction(QStringLiteral("&Info"));
    Info1->setStatusTip(QStringLiteral("Über Zecholin"));
    N6 = bar->addAction(QStringLiteral(" "));
    N6->setEnabled(false);

    Hilfe1 = bar->addMenu(QStringLiteral("&Hilfe"));
    Hilfe1->menuAction()->setStatusTip(QStringLiteral("? ? ? ?"));
    Bedienung1 = Hilfe1->addAction(QStringLiteral("&Bedienung"));
    Bedienung1->setStatusTip(QStringLiteral("Hilfe zur Bedienung von Zecholin"));
    HinterGrndiges1 = Hilfe1->addAction(QStringLiteral("&HinterGründiges"));
    HinterGrndiges1->setStatusTip(QStringLiteral("zur Modelbildung"));
}

// The calculations of the case, each with its dialog.
void TForm1::BuildExtrasMenu(QMenuBar* bar) {
    Extras1 = bar->addMenu(QStringLiteral("E&xtras"));
    Extras1->menuAction()->setStatusTip(QStringLiteral("Auswertungen der letzten Berechnung"));
    drinkLogAction = Extras1->addAction(QStringLiteral("&Trinkverlauf..."));
    drinkLogAction->setStatusTip(QStringLiteral("Getränke mit ihren Uhrzeiten eingeben und berechnen"));
    limitsAction = Extras1->addAction(QStringLiteral("&Grenzwerte und Zeiten..."));
    limitsAction->setStatusTip(
        QStringLiteral("Uhrzeiten, ab denen die Kurven unter den Promillegrenzen liegen"));
    backCalcAction = Extras1->addAction(QStringLiteral("&Rückrechnung / Blutprobe..."));
    backCalcAction->setStatusTip(QStringLiteral("Blutprobe auf die Tatzeit zurückrechnen"));
    breathAction = Extras1->addAction(QStringLiteral("&Atemalkoholmessung..."));
    breathAction->setStatusTip(
        QStringLiteral("Atemalkoholwert nach dem Recht des Falls beurteilen (Einstellungen, Rechtsordnung)"));
    amountAction = Extras1->addAction(QStringLiteral("Trink&menge aus Messwert..."));
    amountAction->setStatusTip(QStringLiteral("Getrunkene Alkoholmenge aus einem Messwert abschätzen"));
    fromDrinksAction = Extras1->addAction(QStringLiteral("&Hochrechnung aus Trinkmengen..."));
    fromDrinksAction->setStatusTip(
        QStringLiteral("Höchst- und Mindestwert zur Tatzeit aus den angegebenen Getränken"));
    curveTableAction = Extras1->addAction(QStringLiteral("&Kurvenwerte als Tabelle..."));
    curveTableAction->setStatusTip(
        QStringLiteral("Die Werte der drei Kurven als Tabelle, auch für Bildschirmleser, zum Kopieren"));
}

void TForm1::BuildLawMenu() {
    lawMenu = Einstellungen1->addMenu(QStringLiteral("&Rechtsordnung"));
    lawMenu->menuAction()->setStatusTip(
        QStringLiteral("Das Recht des Falls: Grenzwerte, ihre Zeiten und die Regeln der Atemalkoholmessung"));
    // At most one checked: none while the case holds a code of no country of ours.
    auto* lawGroup = new QActionGroup(lawMenu);
    lawGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::array<const char*, 3> lawNames = {"&Deutschland", "Ö&sterreich", "S&chweiz"};
    for (std::size_t i = 0; i < lawActions.size(); ++i) {
        lawActions[i] = lawMenu->addAction(QString::fromUtf8(lawNames[i]));
        lawActions[i]->setCheckable(true);
        lawGroup->addAction(lawActions[i]);
    }
    lawActions[0]->setChecked(true);
}
