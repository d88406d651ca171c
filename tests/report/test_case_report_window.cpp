// The window's "&Gutachten als PDF speichern..." and "Gutachten dr&ucken": the case report of the
// window's inputs, results and kept back-calculation fields, written by the real printing code.

#include <QDate>
#include <QMenu>

#include "platform/printer.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"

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
        QStringLiteral("Maximum der Kurven %1 bis %2 ‰ (untere bis obere Kurve), Mittelwert %3 ‰")
            .arg(form->LabelMinString->text(), form->LabelMaxString->text(), form->LabelMeanString->text())));
    EXPECT_TRUE(all.contains(QStringLiteral("Rückrechnung der Blutalkoholkonzentration auf die Tatzeit")));
    EXPECT_TRUE(all.contains(QStringLiteral("Plausibilität der Trinkmengen")));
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

TEST_F(CaseReportWindow, BeforeACalculationTheNoticeOfTheReport) {
    form->caseReportPdfAction->trigger();
    ProcessEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"));
    EXPECT_TRUE(fileDialogs.empty());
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
