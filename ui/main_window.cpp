#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/about_box.h"
#include "ui/globals.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    // A new window starts from its design state: individual mode, nothing calculated, the fixed
    // parameter file name.
    ResultsCurrent = 0;
    GeneralWidmarkMode = 0;
    ParamFileName = QStringLiteral("bac_ini.bac");
    SessionFileName.clear();

    try {
        setWindowTitle(QStringLiteral(" ZECHOLIN"));
        BuildComponents();
        BuildMenu();
        NameControlsForAccessibility();
        SetTabOrder();
        SetKeyboardAccess();
        // Client area 632 x 440 below the menu bar; the border cannot be dragged.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        ConnectHandlers();
        InstallChartReadout();

        // Bac (256 points) is constructed by now; the creation handler runs last, as on the old
        // platform after the constructor.
        FormCreate();
    } catch (...) {
        // No window came about: the global must not point at what is being torn down.
        Form1 = nullptr;
        throw;
    }
}

TForm1::~TForm1() {
    if (!formDestroyed_) {
        formDestroyed_ = true;
        try {
            FormDestroy();
        } catch (const std::exception& error) {
            ShowException(error);
        }
    }
    if (AboutBox != nullptr && AboutBox->parent() == this) {
        AboutBox = nullptr; // deleted with the window's children
    }
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::ConnectHandlers() {
    connect(BitBtnCalc, &QPushButton::clicked, this, Guard([this] { BitBtnCalcClick(); }));

    // Every input that feeds the calculation makes the shown results stale; name, date and start
    // time do not.
    for (TMaskEdit* edit : {MaskEdit1, MaskEditHight, MaskEditAge, MaskEdit2, MaskEditVol1, MaskEditProz1,
                            MaskEditVol2, MaskEditProz2, MaskEditVol3, MaskEditProz3}) {
        connect(edit, &TMaskEdit::Change, this, Guard([this] { MaskEdit1Change(); }));
    }
    connect(ComboBox1, &TComboBox::Change, this, Guard([this] { MaskEdit1Change(); }));
    connect(massToEdit, &QLineEdit::textChanged, this, Guard([this] { MaskEdit1Change(); }));
    connect(massToEdit, &QLineEdit::textChanged, this, Guard([this] { ClearRefusalMark(massToEdit); }));
    // A changed field no longer shows that the last calculation refused it.
    for (TMaskEdit* edit : {MaskEdit1, MaskEditHight, MaskEditAge, MaskEdit2, MaskEditVol1, MaskEditProz1,
                            MaskEditVol2, MaskEditProz2, MaskEditVol3, MaskEditProz3}) {
        connect(edit, &TMaskEdit::Change, this, Guard([this, edit] { ClearRefusalMark(edit); }));
    }
    connect(ComboBox1, &TComboBox::Change, this, Guard([this] { ClearRefusalMark(ComboBox1); }));
    // A start time typed or loaded is known: the back-calculation may propose an end of drinking.
    connect(MaskEditStartZeit, &TMaskEdit::Change, this, Guard([this] { startTimeKnown_ = true; }));
    connect(RadioButtonFem, &TRadioButton::Click, this, Guard([this] { MaskEdit1Change(); }));
    connect(RadioButtonMale, &TRadioButton::Click, this, Guard([this] { MaskEdit1Change(); }));
    connect(RadioButtonMode1, &TRadioButton::Click, this, Guard([this] { RadioButtonMode1Click(); }));
    connect(RadioButtonMode2, &TRadioButton::Click, this, Guard([this] { RadioButtonMode2Click(); }));

    connect(Speichn1, &QAction::triggered, this, Guard([this] { Speichn1Click(); }));
    connect(ffnen1, &QAction::triggered, this, Guard([this] { ffnen1Click(); }));
    connect(Reportdrucken1, &QAction::triggered, this, Guard([this] { Reportdrucken1Click(); }));
    connect(ReportPdf1, &QAction::triggered, this, Guard([this] { ReportPdf1Click(); }));
    connect(caseReportPdfAction, &QAction::triggered, this, Guard([this] { CaseReportPdfClick(); }));
    connect(caseReportPrintAction, &QAction::triggered, this, Guard([this] { CaseReportPrintClick(); }));
    connect(CurvesCsv1, &QAction::triggered, this, Guard([this] { CurvesCsv1Click(); }));
    connect(quitAction, &QAction::triggered, this, Guard([this] { close(); }));
    connect(LadeInitDatei1, &QAction::triggered, this, Guard([this] { LadeInitDatei1Click(); }));
    connect(limitsAction, &QAction::triggered, this, Guard([this] { LimitsClick(); }));
    connect(Info1, &QAction::triggered, this, Guard([this] { Info1Click(); }));
    connect(Bedienung1, &QAction::triggered, this, Guard([this] { Bedienung1Click(); }));
    connect(HinterGrndiges1, &QAction::triggered, this, Guard([this] { HinterGrndiges1Click(); }));
    connect(backCalcAction, &QAction::triggered, this, Guard([this] { BackCalcClick(); }));
    connect(amountAction, &QAction::triggered, this, Guard([this] { AmountClick(); }));
    connect(fromDrinksAction, &QAction::triggered, this, Guard([this] { FromDrinksClick(); }));
    connect(drinkLogAction, &QAction::triggered, this, Guard([this] { DrinkLogClick(); }));
    connect(reportPartiesAction, &QAction::triggered, this, Guard([this] { ReportPartiesClick(); }));
    connect(curveTableAction, &QAction::triggered, this, Guard([this] { CurveTableClick(); }));
    for (const Law law : {Law::Germany, Law::Austria, Law::Switzerland})
        connect(lawActions[static_cast<std::size_t>(law)], &QAction::triggered, this,
                Guard([this, law] { LawClick(law); }));
    connect(breathAction, &QAction::triggered, this, Guard([this] { BreathClick(); }));
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_ || event->spontaneous()) {
        return;
    }
    centred_ = true;
    // Centred on the screen at the first showing; afterwards the user may move it.
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
