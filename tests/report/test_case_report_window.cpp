// The window's "&Gutachten als PDF speichern..." and "Gutachten dr&ucken": the case report of the
// window's inputs, results and kept back-calculation fields, written by the real printing code.

#include <QDate>
#include <QMenu>
#include <QRegularExpression>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "engine/bac.h"
#include "platform/printer.h"
#include "report/case_report.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/curve_table_dialog.h"
#include "ui/report_parties_dialog.h"

namespace {

class CaseReportWindow : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        Printer().SetResolution(600);
    }

    // The design person's evening with the back-calculation dialog's fields kept for the case.
    void EnterCase(const char* sample) {
        CalcInputs inputs = form->Inputs();
        inputs.name = QStringLiteral("Erika Mustermann");
        inputs.date = QStringLiteral("24.12.2026");
        inputs.backCalc.incident = QStringLiteral("21:00");
        inputs.backCalc.sample = QString::fromUtf8(sample);
        inputs.backCalc.measured = QStringLiteral("0,50");
        inputs.backCalc.fileNumber = QStringLiteral("3 Ds 17/26");
        form->ShowInputs(inputs);
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    QString SaveCaseReport() {
        const QString file = WorkFile(QStringLiteral("gutachten.pdf"));
        AnswerFileDialog(file);
        form->caseReportPdfAction->trigger();
        ProcessEvents();
        return file;
    }
};

TEST_F(CaseReportWindow, TheCommandsStandInTheFileMenu) {
    const QList<QAction*> actions = form->N3->actions();
    EXPECT_TRUE(actions.contains(form->caseReportPdfAction));
    EXPECT_TRUE(actions.contains(form->caseReportPrintAction));
    EXPECT_EQ(form->caseReportPdfAction->text(), QStringLiteral("&Gutachten als PDF speichern..."));
    EXPECT_EQ(form->caseReportPrintAction->text(), QStringLiteral("Gutachten dr&ucken"));
}

// The head names the kept file number, the glance the window's result labels and the
// back-calculation of the kept fields; the proposal is named after the report.
TEST_F(CaseReportWindow, SavesTheWindowsCase) {
    EnterCase("22:00");
    const QString file = SaveCaseReport();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].fileName, WorkFile(QStringLiteral("Gutachten Erika Mustermann 2026-12-24.pdf")));
    const int pages = PdfPageCount(file);
    ASSERT_GE(pages, 2);
    QStringList all;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<PdfLine> lines = ReadPdfLines(file, page);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().text, QStringLiteral("Aktenzeichen: 3 Ds 17/26 – Person: Erika Mustermann – "
                                                     "Datum der Tat: 24.12.2026"));
        for (const PdfLine& line : lines)
            all << line.text;
    }
    EXPECT_TRUE(all.contains(
        QStringLiteral("Maximum der Kurven %1 bis %2 ‰ (untere bis obere Kurve), mittlere Kurve %3 ‰; %4")
            .arg(form->LabelMinString->text(), form->LabelMaxString->text(), form->LabelMeanString->text(),
                 form->Bac.iBacMode == 0 ? QStringLiteral("je Volumen Blut (g/l)")
                                         : QStringLiteral("je Masse Blut (g/kg)"))))
        << all.join(QLatin1Char('\n')).toStdString();
    const QString text = all.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("^\\d+\\. Rückrechnung der Blutalkoholkonzentration auf die Tatzeit$"),
        QRegularExpression::MultilineOption)));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\d+\\. Plausibilität der Trinkmengen$"),
                                                 QRegularExpression::MultilineOption)));
}

// A kept field the back-calculation refuses stops the report with its reason; no file is asked for.
TEST_F(CaseReportWindow, ARefusedSampleIsNamedAndNothingIsWritten) {
    EnterCase("25:00");
    for (QAction* command : {form->caseReportPdfAction, form->caseReportPrintAction}) {
        messages.clear();
        command->trigger();
        ProcessEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Gutachten: ")))
            << messages[0].text.toStdString();
        EXPECT_NE(messages[0].text.indexOf(QStringLiteral("25:00")), -1) << messages[0].text.toStdString();
        EXPECT_FALSE(Printer().Printing());
    }
    EXPECT_TRUE(fileDialogs.empty());
}

// The report computes the case itself: no "Berechnen" of the window is needed before it.
TEST_F(CaseReportWindow, MadeWithoutACalculationOfTheWindow) {
    ASSERT_EQ(ResultsCurrent, 0);
    const QString file = SaveCaseReport();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_GE(PdfPageCount(file), 1);
    EXPECT_EQ(ResultsCurrent, 0);
}

} // namespace

// With the drink log as the case's evening, the report's evening, curves and back-calculation are
// the log's, not the main window's three drinks.
TEST_F(CaseReportWindow, TheLogInUseIsTheReportsEvening) {
    EnterCase("22:00");
    CalcInputs inputs = form->Inputs();
    inputs.log = {DrinkLogRow{QStringLiteral("19:00"), QStringLiteral("20:00"), QStringLiteral("0,5"),
                              QStringLiteral("5"), QStringLiteral("Bier")},
                  DrinkLogRow{QStringLiteral("20:30"), QStringLiteral("21:30"), QStringLiteral("0,5"),
                              QStringLiteral("5"), QStringLiteral("Bier")}};
    inputs.logInUse = true;
    form->ShowInputs(inputs);
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    const QString file = SaveCaseReport();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    QStringList all;
    for (int page = 1; page <= PdfPageCount(file); ++page)
        for (const PdfLine& line : ReadPdfLines(file, page))
            all << line.text;
    const QString text = all.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Trinkverlauf mit 2 Getränken"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Verglichener Abend: Trinkverlauf 19:00 bis 21:30 Uhr.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Getränke des Hauptfensters"))) << text.toStdString();
}

namespace {

// The whole document's lines, page after page.
QStringList AllLines(const QString& file) {
    QStringList all;
    for (int page = 1; page <= PdfPageCount(file); ++page)
        for (const PdfLine& line : ReadPdfLines(file, page))
            all << line.text;
    return all;
}

// "Datei → Angaben zum Gutachten..." filled in and confirmed with "OK"; the case report opens
// with the expert and the addressee, ends with place, date and the signature line, and names the
// expert as the PDF's author. A later case without an expert keeps the expert, not the addressee.
TEST_F(CaseReportWindow, TheExpertAndTheAddresseeOpenAndCloseTheReport) {
    EXPECT_TRUE(form->N3->actions().contains(form->reportPartiesAction));
    EnterCase("22:00");
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ReportPartiesDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Angaben zum Gutachten"));
        dialog->expertNameEdit->setText(QStringLiteral("Dr. med. Erika Muster"));
        dialog->expertTitleEdit->setText(QStringLiteral("Fachärztin für Rechtsmedizin"));
        dialog->expertAddressEdit->setText(QStringLiteral("Hauptstraße 1, 12345 Musterstadt"));
        dialog->addresseeEdit->setText(QStringLiteral("Amtsgericht Musterstadt"));
        dialog->placeEdit->setText(QStringLiteral("Musterstadt"));
        dialog->dateEdit->setText(QStringLiteral("02.01.2027"));
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
    });
    form->reportPartiesAction->trigger();
    ProcessEvents();
    ASSERT_TRUE(seen);
    EXPECT_EQ(form->Inputs().report.addressee, QStringLiteral("Amtsgericht Musterstadt"));

    const QString file = SaveCaseReport();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const QStringList all = AllLines(file);
    ASSERT_GE(all.size(), 6);
    EXPECT_EQ(all[2],
              QStringLiteral("Sachverständige(r): Dr. med. Erika Muster, Fachärztin für Rechtsmedizin"));
    EXPECT_EQ(all[3], QStringLiteral("Anschrift: Hauptstraße 1, 12345 Musterstadt"));
    EXPECT_EQ(all[4], QStringLiteral("An: Amtsgericht Musterstadt"));
    EXPECT_EQ(all[5], QStringLiteral("Datum des Gutachtens: 02.01.2027"));
    const qsizetype closing = all.indexOf(QStringLiteral("Musterstadt, den 02.01.2027"));
    ASSERT_GE(closing, 0) << all.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(all[closing + 1], QStringLiteral("______________________________"));
    EXPECT_EQ(all[closing + 2], QStringLiteral("(Dr. med. Erika Muster, Fachärztin für Rechtsmedizin)"));
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Author")),
              QStringLiteral("Dr. med. Erika Muster, Fachärztin für Rechtsmedizin"));
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")),
              QStringLiteral("Gutachten 3 Ds 17/26 – Erika Mustermann"));

    // The next case, loaded without an expert.
    form->ShowInputs(CalcInputs{});
    EXPECT_EQ(form->Inputs().report.expertName, QStringLiteral("Dr. med. Erika Muster"));
    EXPECT_EQ(form->Inputs().report.expertAddress, QStringLiteral("Hauptstraße 1, 12345 Musterstadt"));
    EXPECT_TRUE(form->Inputs().report.addressee.isEmpty());
}

// A date that is none keeps the dialog open with a notice; "Abbrechen" changes nothing.
TEST_F(CaseReportWindow, TheReportDateMustBeADate) {
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ReportPartiesDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->expertNameEdit->setText(QStringLiteral("Dr. X"));
        dialog->dateEdit->setText(QStringLiteral("31.02.2027"));
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("31.02.2027")))
            << messages[0].text.toStdString();
        dialog->buttons->button(QDialogButtonBox::Cancel)->click();
    });
    form->reportPartiesAction->trigger();
    ProcessEvents();
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->Inputs().report, CalcInputs::ReportParties{});
}

// "Extras → Kurvenwerte als Tabelle...": the case's table in a read-only table a screen reader
// names, its rows those of the case report, "Kopieren" the tab-separated text.
TEST_F(CaseReportWindow, TheCurveTableShowsTheCasesValues) {
    EXPECT_TRUE(form->Extras1->actions().contains(form->curveTableAction));
    EnterCase("22:00");
    Cbac curves(256);
    QString refusal;
    const std::optional<CaseReportInput> input = form->GatherCaseReport(curves, refusal);
    ASSERT_TRUE(input) << refusal.toStdString();
    const CaseCurveTable expected = CaseReportCurveTable(*input, curves);
    WithDialogFrom<CurveTableDialog>(form->curveTableAction, [&](CurveTableDialog& dialog) {
        EXPECT_FALSE(dialog.valuesTable->accessibleName().isEmpty());
        EXPECT_EQ(dialog.valuesTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        ASSERT_EQ(dialog.valuesTable->rowCount(), static_cast<int>(expected.rows.size()));
        ASSERT_EQ(dialog.valuesTable->columnCount(), 5);
        for (int r = 0; r < dialog.valuesTable->rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(dialog.valuesTable->item(r, c)->text(),
                          expected.rows[static_cast<std::size_t>(r)][c]);
        bool incident = false;
        for (const QStringList& row : expected.rows)
            incident = incident || (row[0] == QStringLiteral("21:00") && row[1] == QStringLiteral("Tatzeit"));
        EXPECT_TRUE(incident);
        dialog.copyButton->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected.text);
    });
    EXPECT_TRUE(messages.empty());
}

// The case report carries the same table under its heading, the heading row on every page it runs
// onto, and the sheet of facts and rates.
TEST_F(CaseReportWindow, TheReportHoldsTheCurveTableAndTheFacts) {
    EnterCase("22:00");
    const QString file = SaveCaseReport();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const QStringList all = AllLines(file);
    const QString text = all.join(QLatin1Char('\n'));
    for (const char* heading : {"Die Kurven als Tabelle", "Tatsachen und Rechengrößen"})
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("^\\d+\\. ") + QString::fromUtf8(heading) + QLatin1Char('$'),
                               QRegularExpression::MultilineOption)))
            << heading;
    EXPECT_TRUE(text.contains(QStringLiteral("\n21:00 Tatzeit "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n22:00 Blutentnahme "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nGröße Wert Herkunft\n"))) << text.toStdString();
    // 0,50 ‰ lies above the band of 0,18 to 0,48 ‰, yet the drinks explain it: one sentence says both.
    const QString flat = all.join(QLatin1Char(' '));
    EXPECT_TRUE(
        flat.contains(QStringLiteral("Zusammen: Der Messwert 0,50 ‰ liegt oberhalb des Bandes der Kurven")))
        << text.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("Getränke den Messwert dennoch erklären.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Körpergewicht 62,0 kg eingegeben"))) << text.toStdString();
}

} // namespace
