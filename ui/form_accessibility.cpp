// Names for screen readers: every input, button and result of the main window carries a German
// accessible name that says what it holds, with its unit where it has one, and the chart a
// description of what it shows. Captions beside the fields ("( Gewicht )", "Uhr") are separate
// labels that a screen reader does not connect to the field.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/chart/slg_graph.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

void Name(QWidget* widget, const char* name) {
    widget->setAccessibleName(QString::fromUtf8(name));
}

} // namespace

void TForm1::NameControlsForAccessibility() {
    Name(RadioButtonMode1, "Modus über Körperwasser, individuell");
    Name(RadioButtonMode2, "Modus Widmarkfaktor allgemein");
    Name(EditName, "Name");
    Name(MaskEditDate, "Datum");
    Name(MaskEdit1, "Körpermasse in kg");
    Name(massToEdit, "Körpermasse bis in kg, das höchste Gewicht eines Bereichs");
    Name(MaskEditHight, "Körpergröße in m");
    Name(MaskEditAge, "Alter in Jahren");
    Name(RadioButtonFem, "Geschlecht weiblich");
    Name(RadioButtonMale, "Geschlecht männlich");
    Name(ComboBox1, "Magenfüllung / Mahlzeit");
    Name(MaskEditVol1, "Getränk 1 Menge in Liter");
    Name(MaskEditProz1, "Getränk 1 Alkohol in Vol. %");
    Name(MaskEditVol2, "Getränk 2 Menge in Liter");
    Name(MaskEditProz2, "Getränk 2 Alkohol in Vol. %");
    Name(MaskEditVol3, "Getränk 3 Menge in Liter");
    Name(MaskEditProz3, "Getränk 3 Alkohol in Vol. %");
    Name(MaskEdit2, "Trink-Zeitraum in Minuten");
    Name(MaskEditStartZeit, "Trinkbeginn, Start um (Uhrzeit)");
    Name(BitBtnCalc, "Berechnen");
    Name(LabelTmaxString, "Maximum nach ca.");
    Name(eveningLine, "Abend der Ergebnisse");
    Name(LabelMaxString, "Maximum, obere Kurve in Promille");
    Name(LabelMeanString, "Maximum, mittlere Kurve in Promille");
    Name(LabelMinString, "Maximum, untere Kurve in Promille");
    Name(LabelWidmarkVal, "Widmarkfaktor");
    Name(resultNote, "Hinweis zum Ergebnis");
    Name(Graph1, "Blutalkoholkurven");
    DescribeChartForAccessibility();
}

void TForm1::DescribeChartForAccessibility() {
    if (ResultsCurrent == 0) {
        Graph1->setAccessibleDescription(QStringLiteral("Keine aktuellen Kurven: bitte berechnen."));
        return;
    }
    Graph1->setAccessibleDescription(
        QStringLiteral("Obere, mittlere und untere Kurve ab Trinkbeginn %1 Uhr. Maximum nach ca. %2 min: "
                       "obere Kurve %3 Promille, mittlere %4 Promille, untere %5 Promille.")
            .arg(MaskEditStartZeit->Text().trimmed(), LabelTmaxString->text().trimmed(),
                 LabelMaxString->text().trimmed(), LabelMeanString->text().trimmed(),
                 LabelMinString->text().trimmed()));
}
