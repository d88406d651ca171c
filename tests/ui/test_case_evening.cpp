// One case, one evening: a case whose drink log is in use shows the log's evening in the window's
// readout and limit times, in `zecholin --session` (text and JSON), in the case report and in the
// "Hochrechnung aus Trinkmengen" dialog, and each names it; the three drinks of the main window,
// which would give another peak, are used by none of them.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/bac.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "request/case_calculations.h"
#include "request/session_inputs.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/from_drinks_dialog.h"

namespace {

class OneCaseEvening : public FormTest {
  protected:
    // The main window's drinks (2 l at 5 % over three hours from 19:00) and a drink log of four
    // drinks from 20:30 that gives a lower peak; the log is the case's evening.
    static Case LogCase() {
        Case theCase;
        theCase.name = QStringLiteral("Erika Muster");
        theCase.date = QStringLiteral("24.12.2026");
        theCase.drinkTime = QStringLiteral("180");
        theCase.volume[0] = QStringLiteral("02,00");
        theCase.backCalc.incident = QStringLiteral("23:30");
        theCase.backCalc.fileNumber = QStringLiteral("7 Ds 12/26");
        theCase.log = {{QStringLiteral("20:30"), QString(), QStringLiteral("0,5"), QStringLiteral("5"),
                        QStringLiteral("Pils")},
                       {QStringLiteral("21:15"), QString(), QStringLiteral("0,5"), QStringLiteral("5"),
                        QStringLiteral("Pils")},
                       {QStringLiteral("22:00"), QStringLiteral("22:30"), QStringLiteral("0,2"),
                        QStringLiteral("12"), QStringLiteral("Wein")},
                       {QStringLiteral("23:00"), QString(), QStringLiteral("0,02"), QStringLiteral("40"),
                        QStringLiteral("Korn")}};
        theCase.logInUse = true;
        return theCase;
    }

    QString SessionFile(const Case& theCase) {
        const QString file = WorkFile(QStringLiteral("fall.ini"));
        EXPECT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), SessionFromInputs(theCase)).ok);
        return file;
    }

    static ProgramRun Run(const QStringList& arguments) {
        return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments);
    }

    // The log's evening as the case computes it on the window's parameters.
    ::CaseEvening Computed(const Case& theCase) {
        Cbac bac(256);
        CopyParameters(form->Bac, bac);
        return ComputeCaseEvening(theCase, bac);
    }
};

TEST_F(OneCaseEvening, EveryFrontEndShowsTheLogsEvening) {
    const Case theCase = LogCase();
    const ::CaseEvening log = Computed(theCase);
    ASSERT_TRUE(log.computed);
    ASSERT_TRUE(log.evening.log);
    const QString peak = FloatToStrF(log.logCurves.curves[0].peak, 15, 2);
    const QString line = QStringLiteral("Abend: Trinkverlauf 20:30 bis 23:00 Uhr.");
    // The three drinks would give a higher peak: a front-end that used them would show it.
    Case mainDrinks = theCase;
    mainDrinks.logInUse = false;
    const ::CaseEvening three = Computed(mainDrinks);
    ASSERT_TRUE(three.computed);
    ASSERT_NE(three.outcome.peakMax, peak);

    // The window: readout, the line naming the evening, the curves' limit times.
    form->ShowInputs(theCase);
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    ASSERT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(form->LabelMaxString->text(), peak);
    EXPECT_EQ(form->LabelMeanString->text(), FloatToStrF(log.logCurves.curves[1].peak, 15, 2));
    EXPECT_EQ(form->LabelMinString->text(), FloatToStrF(log.logCurves.curves[2].peak, 15, 2));
    EXPECT_EQ(form->eveningLine->text(), line);

    // --session: the same peak as JSON and as text, the evening named in both.
    const QString session = SessionFile(theCase);
    const ProgramRun json = Run({QStringLiteral("--session"), session, QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(object.value(QStringLiteral("peak_text")).toObject().value(QStringLiteral("upper")).toString(),
              peak);
    EXPECT_EQ(object.value(QStringLiteral("evening")).toString(), QStringLiteral("drink_log"));
    EXPECT_EQ(object.value(QStringLiteral("evening_text")).toString(), line);
    const ProgramRun text = Run({QStringLiteral("--session"), session});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString summary = QString::fromUtf8(text.out);
    EXPECT_TRUE(summary.contains(QStringLiteral("Max.: %1 ‰").arg(peak))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(line)) << summary.toStdString();

    // The case report from the window, without another "Berechnen": the log's drinks.
    Cbac curves(256);
    QString refusal;
    const std::optional<CaseReportInput> report = form->GatherCaseReport(curves, refusal);
    ASSERT_TRUE(report) << refusal.toStdString();
    ASSERT_TRUE(report->logRequest);
    EXPECT_EQ(report->drinks.size(), theCase.log.size());
    EXPECT_EQ(report->results.widmark, form->LabelWidmarkVal->text());
    EXPECT_DOUBLE_EQ(curves.rBacMax, log.logCurves.curves[0].peak);

    // The bounds from the drinks: the dialog takes the case's incident and names the evening.
    WithDialogFrom<FromDrinksDialog>(form->fromDrinksAction, [&](FromDrinksDialog& dialog) {
        EXPECT_EQ(dialog.incidentEdit->Text(), QStringLiteral("23:30"));
        EXPECT_EQ(dialog.eveningLabel->text(), line);
        dialog.calculateButton->click();
        const QString steps = dialog.stepsText->toPlainText();
        EXPECT_TRUE(steps.contains(QStringLiteral("Aktenzeichen: 7 Ds 12/26"))) << steps.toStdString();
        Cbac bac(256);
        CopyParameters(form->Bac, bac);
        const std::optional<FromDrinksResult> bounds = FromDrinksOfCase(theCase, bac, 23 * 60 + 30);
        ASSERT_TRUE(bounds);
        EXPECT_EQ(bounds->startClock, 20 * 60 + 30);
        EXPECT_EQ(report->fromDrinks ? report->fromDrinks->maximum : -1, bounds->maximum);
    });
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
}

// The case report is made from the window without its "Berechnen", and the command line's
// report of the same session shows the same drinks.
TEST_F(OneCaseEvening, CaseReportWithoutTheWindowsCalculation) {
    const Case theCase = LogCase();
    form->ShowInputs(theCase);
    ASSERT_EQ(ResultsCurrent, 0);
    const QString file = WorkFile(QStringLiteral("fenster.pdf"));
    AnswerFileDialog(file);
    form->caseReportPdfAction->trigger();
    ProcessEvents();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const QString cli = WorkFile(QStringLiteral("kommandozeile.pdf"));
    const ProgramRun run =
        Run({QStringLiteral("--session"), SessionFile(theCase), QStringLiteral("--case-report"), cli});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto evening = [](const QString& pdf) {
        QStringList found;
        for (int page = 1; page <= PdfPageCount(pdf); ++page)
            for (const PdfLine& line : ReadPdfLines(pdf, page))
                if (line.text.startsWith(QStringLiteral("Abend:")) ||
                    line.text.startsWith(QStringLiteral("Alkohol zusammen")))
                    found << line.text;
        return found;
    };
    const QStringList window = evening(file);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(window.front().startsWith(QStringLiteral("Abend: Trinkverlauf mit 4 Getränken")))
        << window.join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(window, evening(cli));
}

// Changing the drink log or its use makes the window's results stale.
TEST_F(OneCaseEvening, ALogChangeMakesTheResultsStale) {
    Case theCase = LogCase();
    theCase.logInUse = false;
    form->ShowInputs(theCase);
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(form->eveningLine->text(),
              QStringLiteral("Abend: Getränke des Hauptfensters, Trinkbeginn 19:00 Uhr."));
    theCase.logInUse = true;
    form->ShowInputs(theCase);
    EXPECT_EQ(ResultsCurrent, 0);
}

} // namespace
