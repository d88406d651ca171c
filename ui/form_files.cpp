// The window's file commands: the session data file (save, load, the automatic file of
// start-up and exit) and the parameter file (start-up load and the menu command).

#include <string>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "engine/param_ranges.h"
#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "plot/chart_design.h"
#include "report/drink_log_text.h"
#include "session/cp1252.h"
#include "session/session_data.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

const QString kSessionFilter = QStringLiteral("Session Data (*.ini)|*.ini");
const QString kParamFilter = QStringLiteral("BAK Parameter (*.bac)|*.BAC");

// The one place where the window's Unicode texts meet the Windows-1252 bytes of the files.
std::string ToFileText(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}
QString FromFileText(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// File names as the operating system takes them. The automatic session file keeps the bytes
// of its start-up directory, which a QString cannot always hold (names that are not valid UTF-8
// come back from it as other bytes).
std::string LocalName(const QString& fileName) {
    if (!SessionAutoPathNative.empty() &&
        fileName == QFile::decodeName(QByteArray::fromStdString(SessionAutoPathNative))) {
        return SessionAutoPathNative;
    }
    return QFile::encodeName(fileName).toStdString();
}

// The inputs as the session file stores them: each text exactly as its control reports it.
// The start time is not part of a session.
SessionData CollectInputs(const TForm1& form) {
    SessionData data;
    data.Datum.value = ToFileText(form.MaskEditDate->Text());
    data.Mode.value = GeneralWidmarkMode;
    data.Name.value = ToFileText(form.EditName->text());
    data.Gewicht.value = ToFileText(form.MaskEdit1->Text());
    data.Groesse.value = ToFileText(form.MaskEditHight->Text());
    data.Alter.value = ToFileText(form.MaskEditAge->Text());
    data.Geschlecht.value = form.RadioButtonFem->Checked() ? 1 : 0;
    data.MahlZeitIndex.value = form.ComboBox1->ItemIndex();
    data.TrinkZeit.value = ToFileText(form.MaskEdit2->Text());
    data.Getr1_V.value = ToFileText(form.MaskEditVol1->Text());
    data.Getr1_P.value = ToFileText(form.MaskEditProz1->Text());
    data.Getr2_V.value = ToFileText(form.MaskEditVol2->Text());
    data.Getr2_P.value = ToFileText(form.MaskEditProz2->Text());
    data.Getr3_V.value = ToFileText(form.MaskEditVol3->Text());
    data.Getr3_P.value = ToFileText(form.MaskEditProz3->Text());
    return data;
}

SafeWriteResult WriteInputs(const TForm1& form, const QString& fileName) {
    // The automatic file goes into the folder held open since start-up.
    if (fileName == SessionAutoPath && !SessionAutoPath.isEmpty()) {
        if (StartFolder < 0) {
            return SafeWriteResult{false, "Der Startordner ist nicht mehr zugänglich."};
        }
        return WriteSessionDataAt(StartFolder, kAutoSessionFileName, CollectInputs(form));
    }
    return WriteSessionData(LocalName(fileName), CollectInputs(form));
}

void SetIfPresent(TMaskEdit* edit, const SessionField<std::string>& field) {
    if (field.present) {
        edit->SetText(FromFileText(field.value));
    }
}

} // namespace

void TForm1::WriteSessionFile() {
    // A file that cannot be written leaves the previous one as it was; at exit there is no one
    // left to tell, so the outcome is not reported here (the menu command reports it).
    WriteInputs(*this, SessionFileName);
}

void TForm1::ReadSessionFile() {
    SessionData data;
    if (!ReadSessionData(LocalName(SessionFileName), data)) {
        return;
    }
    // Applied in the order of the file's keys; setting a text or the sex runs the control's
    // change handler as a user's change would.
    SetIfPresent(MaskEditDate, data.Datum);
    if (data.Mode.present) {
        // Only 0 and 1 are modes; any other value is taken as the general mode, so that the
        // mode buttons, which switch between 0 and 1, keep working afterwards.
        GeneralWidmarkMode = data.Mode.value == 0 ? 0 : 1;
        const bool individual = GeneralWidmarkMode == 0;
        ShowIndividualFields(individual);
        // The mode is already set, so the button's click handler finds nothing to change.
        (individual ? RadioButtonMode1 : RadioButtonMode2)->SetChecked(true);
    }
    if (data.Name.present) {
        EditName->setText(FromFileText(data.Name.value));
    }
    SetIfPresent(MaskEdit1, data.Gewicht);
    SetIfPresent(MaskEditHight, data.Groesse);
    SetIfPresent(MaskEditAge, data.Alter);
    if (data.Geschlecht.present) {
        (data.Geschlecht.value != 0 ? RadioButtonFem : RadioButtonMale)->SetChecked(true);
    }
    // An index outside the four meals is ignored like a missing key: the box keeps a valid
    // selection, which the calculation needs to pick the meal's delay.
    if (data.MahlZeitIndex.present && data.MahlZeitIndex.value >= 0 &&
        data.MahlZeitIndex.value < ComboBox1->count()) {
        ComboBox1->SetItemIndex(data.MahlZeitIndex.value);
    }
    SetIfPresent(MaskEdit2, data.TrinkZeit);
    SetIfPresent(MaskEditVol1, data.Getr1_V);
    SetIfPresent(MaskEditProz1, data.Getr1_P);
    SetIfPresent(MaskEditVol2, data.Getr2_V);
    SetIfPresent(MaskEditProz2, data.Getr2_P);
    SetIfPresent(MaskEditVol3, data.Getr3_V);
    SetIfPresent(MaskEditProz3, data.Getr3_P);
}

void TForm1::Speichn1Click() {
    SaveDialog1.Filter = kSessionFilter;
    if (!SaveDialog1.Execute(this)) {
        return;
    }
    SessionFileName = SaveDialog1.FileName;
    const SafeWriteResult result = WriteInputs(*this, SessionFileName);
    if (!result.ok) {
        MessageBox(QString::fromStdString(result.message), QStringLiteral("Hinweis"));
    }
}

void TForm1::ffnen1Click() {
    OpenDialog1.Filter = kSessionFilter;
    // A cancelled dialog loads nothing and leaves the results as they are.
    if (!OpenDialog1.Execute(this)) {
        return;
    }
    SessionFileName = OpenDialog1.FileName;
    ReadSessionFile();
    MarkResultsStale();
}

void TForm1::LoadParamFile() {
    ParamRangeFault fault;
    const int32_t read = Bac.ReadParamFile(LocalName(ParamFileName).c_str(), &fault);
    if (read != 0) {
        // No file, or one with an implausible value: every parameter gets its built-in value.
        Bac.SetDefaults();
        StatusBar1->SetPanelText(4, QStringLiteral("BAK Initialisierung: Auto"));
    } else {
        StatusBar1->SetPanelText(4, ParamFileName);
    }
    SetCurveChartBasis(*Graph1, Bac.iBacMode);
    StatusBar1->SetPanelText(3, Bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    if (read == 2) {
        MessageBox(ParamRangeFaultText(fault, ParamFileName), QStringLiteral("Hinweis"));
    }
}

void TForm1::LadeInitDatei1Click() {
    OpenDialog1.Filter = kParamFilter;
    // A cancelled dialog keeps the parameters, the file name and the results as they are.
    if (!OpenDialog1.Execute(this)) {
        return;
    }
    ParamFileName = OpenDialog1.FileName;
    LoadParamFile();
    MarkResultsStale();
}
