/*
 * Drives a real TForm1 through its controls and menu actions and reads the controls back as one
 * Inputs value. A test can thus enter values, send them through a file and compare everything at
 * once. Start has to come first, because the other helpers use the window without checking that it
 * exists. The file commands queue the dialog's answer and then trigger the menu action, relying on
 * the seams that WidgetTest installs.
 */
#pragma once

// The fixture of the window's file tests: a window started and closed in the test's own folder,
// the fifteen stored inputs as the controls show them, and the menu's file commands answered.

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "session/session_data.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/widget_test.h"
#include "ui/globals.h"
#include "ui/main_window.h"

inline const QString kSessionFilter = QStringLiteral("Sitzungsdaten (*.ini)|*.ini");
inline const QString kParamFilter = QStringLiteral("BAK Parameter (*.bac)|*.BAC");
inline const QString kVolumeSubtitle =
    QStringLiteral("Promille - Masse Alkohol zu Volumen Blut über der Zeit (1 ‰ = 1 g/l)");
inline const QString kMassSubtitle =
    QStringLiteral("Promille - Masse Alkohol zu Gewicht Blut über der Zeit (1 ‰ = 1 g/kg)");

// A file that is missing or cannot be opened gives the same empty result as an empty file; a test
// that must tell them apart has to check for the file itself.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// A failed ASSERT leaves only this function, so the calling test runs on, marked as failed. The
// file is closed on return, so the bytes are written out before the program reads them.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The file that the exit writes after a first start with all inputs at their design values.
inline QByteArray DefaultSessionFile() {
    // The path is joined from adjacent literals at compile time, so the macro has to be a string
    // literal itself.
    return ReadAll(QStringLiteral(ZECHOLIN_UI_FIXTURES "/files/zecholin_default.ini"));
}

// The fifteen stored inputs and the start time as the controls show them.
struct Inputs {
    // The texts are kept exactly as shown, with blanks and leading zeros, so "1,00" and "01,00"
    // count as different.
    QString date, name, mass, height, age, period, vol1, proz1, vol2, proz2, vol3, proz3, start;
    int mode = 0;
    bool female = false;
    int meal = 1;
    // A new member is compared automatically, but PrintTo, Shown, Enter and the two sets of sample
    // values have to be extended by hand.
    bool operator==(const Inputs&) const = default;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages. The order
// differs from the declaration: the design values begin with the date, then "|0|N.
// N.|62|1,72|35|0|1|60", where the later 0 and 1 are `female` and `meal`.
inline void PrintTo(const Inputs& in, std::ostream* os) {
    *os << "{" << in.date.toStdString() << "|" << in.mode << "|" << in.name.toStdString() << "|"
        << in.mass.toStdString() << "|" << in.height.toStdString() << "|" << in.age.toStdString() << "|"
        << in.female << "|" << in.meal << "|" << in.period.toStdString() << "|" << in.vol1.toStdString()
        << "|" << in.proz1.toStdString() << "|" << in.vol2.toStdString() << "|" << in.proz2.toStdString()
        << "|" << in.vol3.toStdString() << "|" << in.proz3.toStdString() << "|" << in.start.toStdString()
        << "}";
}

inline Inputs DesignInputs() {
    Inputs in;
    // An empty date still shows the dots of its mask, with blanks for two, two and four digits.
    // `mode`, `female` and `meal` are not set here because the defaults of the struct are already
    // the design values.
    in.date = QStringLiteral("  .  .    ");
    in.name = QStringLiteral("N. N.");
    in.mass = QStringLiteral("62");
    in.height = QStringLiteral("1,72");
    in.age = QStringLiteral("35");
    in.period = QStringLiteral("60");
    in.vol1 = QStringLiteral("01,00");
    in.proz1 = QStringLiteral("05,00");
    in.vol2 = in.proz2 = in.vol3 = in.proz3 = QStringLiteral("00,00");
    in.start = QStringLiteral("19:00");
    return in;
}

class FilesTest : public WidgetTest {
  protected:
    // The window goes first, while the test's folder is still current and the seams still record.
    // In the other order the session file written at shut-down would land in the previous folder.
    void TearDown() override {
        form.reset();
        WidgetTest::TearDown();
    }

    void Start() {
        // Starting again without Close would build the new window while the old one still exists,
        // because the assignment destroys the old one only afterwards.
        form = std::make_unique<TForm1>();
        form->show();
        ProcessEvents();
    }
    // Closes the window: the shut-down writes the automatic session file.
    void Close() {
        form.reset();
        ProcessEvents();
    }

    // Reads the same fields that Enter fills, so the two have to be kept in step.
    Inputs Shown() const {
        Inputs in;
        in.date = form->MaskEditDate->Text();
        // Taken from the program's global and not from the radio buttons, so a comparison after
        // Enter also shows whether the click took effect there.
        in.mode = GeneralWidmarkMode;
        in.name = form->EditName->text();
        in.mass = form->MaskEdit1->Text();
        in.height = form->MaskEditHight->Text();
        in.age = form->MaskEditAge->Text();
        in.female = form->RadioButtonFem->Checked();
        in.meal = form->ComboBox1->ItemIndex();
        in.period = form->MaskEdit2->Text();
        in.vol1 = form->MaskEditVol1->Text();
        in.proz1 = form->MaskEditProz1->Text();
        in.vol2 = form->MaskEditVol2->Text();
        in.proz2 = form->MaskEditProz2->Text();
        in.vol3 = form->MaskEditVol3->Text();
        in.proz3 = form->MaskEditProz3->Text();
        in.start = form->MaskEditStartZeit->Text();
        return in;
    }

    // Every input differs from its design value; the name holds umlauts.
    static Inputs ChangedInputs() {
        // An input lost on the way through a file would stay at its design value; because the
        // values differ, the comparison then fails.
        Inputs in;
        in.date = QStringLiteral("24.12.1998");
        in.mode = 1;
        in.name = QStringLiteral("Jürgen Müßig-Öztürk");
        in.mass = QStringLiteral("95");
        in.height = QStringLiteral("1,85");
        in.age = QStringLiteral("51");
        in.female = true;
        in.meal = 3;
        in.period = QStringLiteral("120");
        in.vol1 = QStringLiteral("00,50");
        in.proz1 = QStringLiteral("04,80");
        in.vol2 = QStringLiteral("00,20");
        in.proz2 = QStringLiteral("12,50");
        in.vol3 = QStringLiteral("00,04");
        in.proz3 = QStringLiteral("40,00");
        in.start = QStringLiteral("21:30");
        return in;
    }

    void Enter(const Inputs& in) {
        // The radio buttons below are clicked and not just set, so that the program's click
        // handlers run as they do for a user. Mode 0 belongs to RadioButtonMode1, any other value
        // to RadioButtonMode2.
        form->MaskEditDate->SetText(in.date);
        (in.mode == 0 ? form->RadioButtonMode1 : form->RadioButtonMode2)->click();
        form->EditName->setText(in.name);
        form->MaskEdit1->SetText(in.mass);
        form->MaskEditHight->SetText(in.height);
        form->MaskEditAge->SetText(in.age);
        (in.female ? form->RadioButtonFem : form->RadioButtonMale)->click();
        form->ComboBox1->SetItemIndex(in.meal);
        form->MaskEdit2->SetText(in.period);
        form->MaskEditVol1->SetText(in.vol1);
        form->MaskEditProz1->SetText(in.proz1);
        form->MaskEditVol2->SetText(in.vol2);
        form->MaskEditProz2->SetText(in.proz2);
        form->MaskEditVol3->SetText(in.vol3);
        form->MaskEditProz3->SetText(in.proz3);
        form->MaskEditStartZeit->SetText(in.start);
        ProcessEvents();
    }

    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        // The click alone does not show that a calculation took place, so the program's own flag
        // is checked. A failure ends this helper but not the calling test.
        ASSERT_EQ(ResultsCurrent, 1);
    }

    std::vector<QColor> LabelColours() const {
        std::vector<QColor> colours;
        // The order is fixed, since callers can tell the labels apart only by position: index 0 is
        // LabelTmaxString, index 4 LabelWidmarkVal.
        for (const QLabel* label : {form->LabelTmaxString, form->LabelMaxString, form->LabelMeanString,
                                    form->LabelMinString, form->LabelWidmarkVal}) {
            colours.push_back(FontColor(label));
        }
        return colours;
    }

    void LoadSession(const QString& path) {
        // The action runs within trigger(), so the answer has to be queued before it; otherwise
        // the dialog counts as unexpected and is cancelled. If the command opens no dialog, the
        // unused answer fails the test in TearDown.
        AnswerFileDialog(path);
        form->ffnen1->trigger();
        ProcessEvents();
    }
    void SaveSession(const QString& path) {
        // The answer covers the file dialog only. If the command asks a question as well, the test
        // has to queue that answer before this call.
        AnswerFileDialog(path);
        form->Speichn1->trigger();
        ProcessEvents();
    }
    void LoadParameters(const QString& path) {
        // Nothing is checked here: message boxes raised while loading end up in `messages`, where
        // the test has to look for them.
        AnswerFileDialog(path);
        form->LadeInitDatei1->trigger();
        ProcessEvents();
    }

    // Null until Start and again after Close. The fixture owns the window, and resetting the
    // pointer is what shuts it down.
    std::unique_ptr<TForm1> form;
};
