// The window side of the parameter file and the session data file.

#include <QFile>

#include "platform/chart/slg_graph.h"
#include "platform/controls.h"
#include "ui/globals.h"
#include "ui/main_window.h"

void TForm1::LoadParamFile() {
    const QByteArray name = QFile::encodeName(ParamFileName);
    if (Bac.ReadParamFile(name.constData()) != 0) {
        // Cannot be opened: every parameter back to its built-in default.
        Bac.SetDefaults();
        StatusBar1->SetPanelText(4, QStringLiteral("BAK Initialisierung: Auto"));
    } else {
        StatusBar1->SetPanelText(4, ParamFileName);
    }
    if (Bac.iBacMode == 0) {
        Graph1->SetSubtitle(
            QStringLiteral("Zecholin - Masse Alkohol zu Volumen Blut über der Zeit (1 o/oo == 1 g/l)"));
        StatusBar1->SetPanelText(3, QStringLiteral("w/vol"));
    } else {
        Graph1->SetSubtitle(
            QStringLiteral("Zecholin - Masse Alkohol zu Gewicht Blut über der Zeit (1 o/oo == 1 g/kg)"));
        StatusBar1->SetPanelText(3, QStringLiteral("w/w"));
    }
}

// Temporary bodies until the session data file is wired in.
void TForm1::ReadSessionFile() {}
void TForm1::WriteSessionFile() {}
void TForm1::Speichn1Click() {}
void TForm1::ffnen1Click() {}
void TForm1::LadeInitDatei1Click() {}
