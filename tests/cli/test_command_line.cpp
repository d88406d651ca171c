// The command line run as the real program in a child process, without a display: its numbers
// against the engine in this process, its refusals and failures with their exit status and German
// line, and its PDF page and CSV table against those the main window writes for the same inputs.

#include <sys/stat.h>

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "engine/bac.h"
#include "engine/back_calculation.h"
#include "engine/limit_times.h"
#include "platform/confirm_replace.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "request/calc_request.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/limits_dialog.h"
#include "version.h"

namespace {

// The program in the test's working directory; `variables` ("TMPDIR", ...) are set in its
// environment.
ProgramRun RunProgram(const QStringList& arguments, const QProcessEnvironment& variables = {}) {
    return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments, QString(), variables);
}

QByteArray FileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The text lines of a PDF's pages, top to bottom, page after page, as pdftotext reads them.
QStringList PdfLineTexts(const QString& pdf) {
    QStringList texts;
    for (int page = 1; page <= PdfPageCount(pdf); ++page)
        for (const PdfLine& line : ReadPdfLines(pdf, page))
            texts << line.text;
    return texts;
}

// A session file with the design values but for the given changes (Windows-1252 texts).
QString WriteSession(const QString& name, const std::function<void(SessionData&)>& change) {
    SessionData data;
    change(data);
    EXPECT_TRUE(WriteSessionData(QFile::encodeName(name).toStdString(), data).ok);
    return name;
}

class CommandLine : public FormTest {
  protected:
    // The main window's calculation, as the user clicks it.
    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }
};

void ExpectSameCurve(const QJsonArray& array, const double* values, int count, const char* name) {
    ASSERT_EQ(array.size(), count) << name;
    for (int i = 0; i < count; ++i) {
        // Bit for bit: the JSON text must read back as the engine's double.
        ASSERT_EQ(array[i].toDouble(), values[i]) << name << " point " << i;
    }
}

TEST_F(CommandLine, WorkedExamplesInJsonAtFullPrecision) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t female;
        const char* mode_key;
        const char* upperText;
        const char* widmark;
    };
    const Case cases[] = {
        {"individual man", 0, 0, "individual", "0,64", "0,82 +/-4,20 %"},
        {"general man", 1, 0, "general", "0,79", "0,73 +/-7,81 %"},
        {"general woman", 1, 1, "general", "0,94", "0,66 +/-12,40 %"},
    };
    for (const Case& c : cases) {
        const QString session = WriteSession(WorkFile(QStringLiteral("case.ini")), [&](SessionData& data) {
            data.Mode.value = c.mode;
            data.Geschlecht.value = c.female;
        });
        const ProgramRun run = RunProgram({QStringLiteral("--session"), session, QStringLiteral("--json")});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        QJsonParseError error{};
        const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.name;

        // The same calculation in this process.
        SetDecimalSeparator(QLatin1Char(','));
        Cbac bac(256);
        CalcInputs inputs;
        inputs.mode = c.mode;
        inputs.female = c.female != 0;
        ASSERT_TRUE(RunCalcRequest(inputs, bac).complete);

        EXPECT_EQ(json.value("basis").toString(), "w/vol") << c.name;
        EXPECT_EQ(json.value("mode").toString(), c.mode_key) << c.name;
        EXPECT_EQ(json.value("minutes_to_peak").toInt(), 120) << c.name;
        EXPECT_EQ(json.value("peak_clock").toString(), "21:00") << c.name;
        const QJsonObject peak = json.value("peak").toObject();
        EXPECT_EQ(peak.value("upper").toDouble(), bac.rBacMax) << c.name;
        EXPECT_EQ(peak.value("middle").toDouble(), bac.rBacMean) << c.name;
        EXPECT_EQ(peak.value("lower").toDouble(), bac.rBacMin) << c.name;
        EXPECT_EQ(json.value("peak_text").toObject().value("upper").toString(), c.upperText) << c.name;
        EXPECT_EQ(json.value("widmark_text").toString(), c.widmark) << c.name;
        const QJsonObject curve = json.value("curve").toObject();
        ExpectSameCurve(curve.value("minutes").toArray(), bac.rCurveTime, 256, "minutes");
        ExpectSameCurve(curve.value("upper").toArray(), bac.rCurveMax, 256, "upper");
        ExpectSameCurve(curve.value("middle").toArray(), bac.rCurveMean, 256, "middle");
        ExpectSameCurve(curve.value("lower").toArray(), bac.rCurveMin, 256, "lower");
    }
    // The design case as the engine's worked example gives it.
    const QJsonObject json = QJsonDocument::fromJson(RunProgram({QStringLiteral("--json")}).out).object();
    EXPECT_NEAR(json.value("peak").toObject().value("upper").toDouble(), 0.6375, 0.0001);
}

TEST_F(CommandLine, SummaryWithoutOutputOptions) {
    const ProgramRun run = RunProgram({QStringLiteral("--start"), QStringLiteral("23:30")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(QString::fromUtf8(run.out),
              "Maximum nach ca.: 120 min, um 1:30 Uhr\n"
              "Max.: 0,64 ‰, Mittel: 0,52 ‰, Min.: 0,41 ‰\n"
              "Widmarkfaktor: 0,82 +/-4,20 %\n"
              "Nach der ungünstigsten Schätzung unter 0,5 ‰ ab 2:21 Uhr (+1 Tag), "
              "nüchtern ab 6:54 Uhr (+1 Tag).\n");
}

// Ten hours for a small beer: the uptake never outruns the elimination. The summary says so instead
// of a peak time at the end of the uptake, and the curves' time axis reaches past the uptake.
TEST_F(CommandLine, UptakeBelowTheEliminationHasNoPeakTime) {
    const QString session = WriteSession(WorkFile(QStringLiteral("lang.ini")), [](SessionData& d) {
        d.TrinkZeit.value = "600";
        d.Getr1_V.value = "00,20";
    });
    const ProgramRun run = RunProgram({QStringLiteral("--session"), session});
    EXPECT_EQ(run.status, 0);
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Die Aufnahme bleibt unter dem Abbau: kein Anstieg\n"
                                              "Max.: 0,00 ‰, Mittel: 0,00 ‰, Min.: 0,00 ‰\n")))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Maximum nach"))) << out.toStdString();
    const QJsonObject json =
        QJsonDocument::fromJson(
            RunProgram({QStringLiteral("--session"), session, QStringLiteral("--json")}).out)
            .object();
    const QJsonArray minutes = json["curve"].toObject()["minutes"].toArray();
    ASSERT_EQ(minutes.size(), 256);
    EXPECT_GE(minutes.last().toDouble(), json["minutes_to_peak"].toDouble());
}

TEST_F(CommandLine, RefusedInputsExitWithTwoAndOneGermanLine) {
    struct Case {
        const char* name;
        std::function<void(SessionData&)> change;
        const char* line;
    };
    // %1: the session file as given, quoted.
    const Case cases[] = {
        {"mass", [](SessionData& d) { d.Gewicht.value = "350"; },
         "Körpermasse in %1: „350“ liegt nicht im Bereich 1 bis 300 kg."},
        {"negative mass", [](SessionData& d) { d.Gewicht.value = "-80"; },
         "Körpermasse in %1: „-80“ liegt nicht im Bereich 1 bis 300 kg."},
        {"period", [](SessionData& d) { d.TrinkZeit.value = "0"; },
         "Trink-Zeitraum in %1: „0“ liegt nicht im Bereich 1 bis 4320 min."},
        {"age", [](SessionData& d) { d.Alter.value = "101"; },
         "Alter in %1: „101“ liegt nicht im Bereich 10 bis 100 Jahre."},
        {"height", [](SessionData& d) { d.Groesse.value = "2,50"; },
         "Körpergröße in %1: „2,50“ liegt nicht im Bereich 0,50 bis 2,40 m."},
        {"no drink", [](SessionData& d) { d.Getr1_P.value = "00,00"; },
         "Getränke: mindestens eines mit ab 0,01 Liter und ab 0,01 Vol. %."},
        // A field left empty is no number, as in the window; the line names the field.
        {"empty mass", [](SessionData& d) { d.Gewicht.value = ""; }, "Körpermasse: „“ ist keine Zahl."},
        {"empty age", [](SessionData& d) { d.Alter.value = " "; }, "Alter: „“ ist keine Zahl."},
    };
    for (const Case& c : cases) {
        const QString session = WriteSession(WorkFile(QStringLiteral("refused.ini")), c.change);
        const ProgramRun run = RunProgram({QStringLiteral("--session"), session, QStringLiteral("--json"),
                                           QStringLiteral("--csv"), WorkFile(QStringLiteral("never.csv"))});
        EXPECT_EQ(run.status, 2) << c.name;
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(run.err, (line.contains(QStringLiteral("%1"))
                                ? line.arg(QStringLiteral("„") + session + QStringLiteral("“"))
                                : line) +
                               QLatin1Char('\n'))
            << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("never.csv")))) << c.name;
    }
    // Parameters whose curves fall (the middle one above the upper one) are refused with the file.
    QFile params(WorkFile(QStringLiteral("order.bac")));
    ASSERT_TRUE(params.open(QIODevice::WriteOnly));
    params.write("\r\n[rDel60]\r\n3.5\r\n0.5\r\n0.5\r\n");
    params.close();
    const QString general =
        WriteSession(WorkFile(QStringLiteral("general.ini")), [](SessionData& d) { d.Mode.value = 1; });
    const ProgramRun run =
        RunProgram({QStringLiteral("--session"), general, QStringLiteral("--params"), params.fileName()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              QStringLiteral("„[rDel60]“ 3,5 / 0,5 / 0,5 in „%1“: die Werte der oberen, mittleren und "
                             "unteren Kurve dürfen nicht fallen (die obere Kurve ist der ungünstigste "
                             "Fall). Die Parameterdatei wird nicht verwendet.\n")
                  .arg(params.fileName()));
    // A factor of 0 is outside its range: the file is refused before any calculation.
    QFile zero(WorkFile(QStringLiteral("zero.bac")));
    ASSERT_TRUE(zero.open(QIODevice::WriteOnly));
    zero.write("\r\n[rWr]\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    zero.close();
    const ProgramRun refused =
        RunProgram({QStringLiteral("--session"), general, QStringLiteral("--params"), zero.fileName()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, QStringLiteral("„[rWr]“ (1. Wert) 0 in „%1“: erlaubt sind 0,4 bis 1. Die "
                                          "Parameterdatei wird nicht verwendet.\n")
                               .arg(zero.fileName()));
    EXPECT_TRUE(refused.out.isEmpty());
}

TEST_F(CommandLine, UsageAndFileFailuresExitWithOne) {
    ASSERT_TRUE(QDir(WorkDir()).mkdir(QStringLiteral("folder.csv")));
    struct Case {
        const char* name;
        QStringList arguments;
        const char* firstLine;
    };
    const Case cases[] = {
        {"missing session",
         {QStringLiteral("--session"), QStringLiteral("fehlt.ini")},
         "Die Sessiondatei „fehlt.ini“ kann nicht gelesen werden."},
        {"missing params",
         {QStringLiteral("--params"), QStringLiteral("fehlt.bac")},
         "Die Parameterdatei „fehlt.bac“ kann nicht gelesen werden."},
        {"unknown option", {QStringLiteral("--jsn")}, "Unbekannte Option „--jsn“."},
        {"value missing",
         {QStringLiteral("--json"), QStringLiteral("--pdf")},
         "Zur Option „--pdf“ fehlt der Wert."},
        {"bad start",
         {QStringLiteral("--start"), QStringLiteral("7.30")},
         "Zur Option „--start“ gehört eine Uhrzeit HH:MM, nicht „7.30“."},
        {"stray argument", {QStringLiteral("bericht.pdf")}, "Unerwartetes Argument „bericht.pdf“."},
        {"folder as csv", {QStringLiteral("--csv"), WorkFile(QStringLiteral("folder.csv"))}, nullptr},
        {"csv in missing folder",
         {QStringLiteral("--csv"), WorkFile(QStringLiteral("fehlt/k.csv"))},
         nullptr},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_FALSE(run.err.isEmpty()) << c.name;
        if (c.firstLine != nullptr) {
            EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.firstLine)) << c.name;
        }
    }
    EXPECT_TRUE(QFileInfo(WorkFile(QStringLiteral("folder.csv"))).isDir());
    // Nothing half-written: only what was there before is left in the folder.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("folder.csv")}));
}

TEST_F(CommandLine, HelpVersionAndNoAutomaticSessionFile) {
    const ProgramRun version = RunProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zecholin " ZECHOLIN_VERSION "\n");
    EXPECT_EQ(RunProgram({QStringLiteral("-v")}).out, "zecholin " ZECHOLIN_VERSION "\n");
    for (const char* option : {"-h", "--help"}) {
        const ProgramRun help = RunProgram({QString::fromLatin1(option)});
        EXPECT_EQ(help.status, 0);
        const QString text = QString::fromUtf8(help.out);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Aufruf: zecholin [OPTIONEN]"))) << text.toStdString();
        for (const char* name : {"--session DATEI", "--params DATEI", "--start HH:MM", "--json",
                                 "--pdf DATEI", "--csv DATEI", "-h, --help", "-v, --version", "--back-calc",
                                 "--incident H:MM", "--sample H:MM", "--measured X", "--drinking-end H:MM"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    }

    // The inputs of the window's last run are not the command line's: it keeps the design values
    // and leaves the file as it is.
    StopForm();
    WriteSession(WorkFile(QStringLiteral("zecholin.ini")), [](SessionData& d) { d.Gewicht.value = "90"; });
    const QByteArray before = FileBytes(WorkFile(QStringLiteral("zecholin.ini")));
    const ProgramRun run = RunProgram({QStringLiteral("--json")});
    EXPECT_EQ(
        QJsonDocument::fromJson(run.out).object().value("peak_text").toObject().value("upper").toString(),
        "0,64");
    EXPECT_EQ(FileBytes(WorkFile(QStringLiteral("zecholin.ini"))), before);
    QFile::remove(WorkFile(QStringLiteral("zecholin.ini")));
    RunProgram({QStringLiteral("--json")});
    EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("zecholin.ini"))));
}

// The page of "Report als PDF speichern..." in the window and the page of --pdf, read back.
TEST_F(CommandLine, PdfPageEqualsTheWindowsReport) {
    struct Case {
        const char* name;
        std::function<void(SessionData&)> change;
        const char* start;
    };
    const Case cases[] = {
        {"design values", [](SessionData&) {}, "19:00"},
        {"general woman, two drinks, late start",
         [](SessionData& d) {
             d.Mode.value = 1;
             d.Geschlecht.value = 1;
             d.Name.value = "Erika M\xFCller & Co";
             d.Datum.value = "15.12.2026";
             d.Gewicht.value = "058";
             d.MahlZeitIndex.value = 3;
             d.Getr3_V.value = "00,33";
             d.Getr3_P.value = "12,50";
         },
         "23:45"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString session = WriteSession(WorkFile(QStringLiteral("page%1.ini").arg(n)), c.change);
        AnswerFileDialog(session);
        form->ffnen1->trigger();
        form->MaskEditStartZeit->SetText(QString::fromLatin1(c.start));
        Calculate();
        const QString windowPdf = WorkFile(QStringLiteral("window%1.pdf").arg(n));
        AnswerFileDialog(windowPdf);
        form->ReportPdf1->trigger();
        ProcessEvents();

        const QString cliPdf = WorkFile(QStringLiteral("cli%1.pdf").arg(n));
        const ProgramRun run = RunProgram({QStringLiteral("--session"), session, QStringLiteral("--start"),
                                           QString::fromLatin1(c.start), QStringLiteral("--pdf"), cliPdf});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());

        const std::vector<PdfLine> expected = ReadPdfLines(windowPdf);
        const std::vector<PdfLine> actual = ReadPdfLines(cliPdf);
        ASSERT_GT(expected.size(), 20u) << c.name; // the text lines and the chart's annotation
        ASSERT_EQ(actual.size(), expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].text, expected[i].text) << c.name;
#ifndef _WIN32
            // On Windows the command line draws with the system's font engine and this test's
            // window on the offscreen platform with FreeType: the same lines, their boxes a few
            // points apart. There scripts/test-windows compares the page with the Linux one.
            EXPECT_NEAR(actual[i].left, expected[i].left, 0.01) << expected[i].text.toStdString();
            EXPECT_NEAR(actual[i].top, expected[i].top, 0.01) << expected[i].text.toStdString();
#endif
        }
        EXPECT_EQ(PdfInfo(cliPdf, QStringLiteral("Title")), "Zecholin, BAK-Report");
        ++n;
    }
    EXPECT_TRUE(messages.empty());
}

// The page goes from memory straight to its file: a TMPDIR that does not exist changes nothing,
// and nothing but the PDF is left in its folder.
TEST_F(CommandLine, PdfNeedsNoTemporaryFolder) {
    const QString pdf = WorkFile(QStringLiteral("bericht.pdf"));
    QProcessEnvironment missingTmp;
    missingTmp.insert(QStringLiteral("TMPDIR"), WorkFile(QStringLiteral("fehlt")));
    const ProgramRun run = RunProgram({QStringLiteral("--pdf"), pdf}, missingTmp);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("bericht.pdf")});
}

// The footer's date is German whatever language the system speaks: "18.12.2026", not "12/18/2026".
TEST_F(CommandLine, PageDatesAreGermanInEveryLocale) {
    const QRegularExpression german(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}, Report erstellt mit ZECHOLIN"));
    for (const char* locale : {"en_US.UTF-8", "C", "de_DE.UTF-8", "ja_JP.UTF-8"}) {
        const QString pdf = WorkFile(QStringLiteral("bericht-%1.pdf").arg(QString::fromLatin1(locale)));
        QProcessEnvironment variables;
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
            variables.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
        const ProgramRun run = RunProgram({QStringLiteral("--pdf"), pdf}, variables);
        ASSERT_EQ(run.status, 0) << locale << run.err.toStdString();
        const QStringList lines = PdfLineTexts(pdf);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString& line) { return german.match(line).hasMatch(); }))
            << locale << ": " << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CommandLine, CsvOfTheDesignValuesAndTheSameBytesFromTheMenu) {
    const QString cliCsv = WorkFile(QStringLiteral("kurven.csv"));
    const ProgramRun run = RunProgram({QStringLiteral("--csv"), cliCsv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    const QByteArray csv = FileBytes(cliCsv);
    const QList<QByteArray> lines = csv.split('\n');
    // 257 lines, each ended by CR LF: the split leaves one empty piece after the last.
    ASSERT_EQ(lines.size(), 258);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0],
              "\xEF\xBB\xBFMinuten;Uhrzeit;Obere Kurve (\xE2\x80\xB0);Mittlere Kurve (\xE2\x80\xB0);"
              "Untere Kurve (\xE2\x80\xB0)\r");
    EXPECT_EQ(lines[1], "0,0;19:00;0,0000;0,0000;0,0000\r");
    EXPECT_EQ(lines[256], "465,9;2:45;0,0033;0,0000;0,0000\r");
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(lines[i].count(';'), 4) << i;

    // The window's menu item: refused before a calculation, then the same bytes.
    form->CurvesCsv1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Bitte erst Daten eingeben, berechnen und dann speichern");
    EXPECT_EQ(messages[0].caption, "Hinweis");
    messages.clear();
    Calculate();
    AnswerFileDialog(WorkFile(QStringLiteral("fenster")));
    form->CurvesCsv1->trigger();
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[0].filter, "CSV-Dateien (*.csv)|*.csv");
    // The first proposal comes from the case, as the report's PDF does: what, who and when.
    EXPECT_EQ(QFileInfo(fileDialogs[0].fileName).fileName(), QStringLiteral("Kurven N. N. ") +
                                                                 QDate::currentDate().toString(Qt::ISODate) +
                                                                 QStringLiteral(".csv"));
    EXPECT_EQ(FileBytes(WorkFile(QStringLiteral("fenster.csv"))), csv);
    EXPECT_TRUE(messages.empty());

    // An existing file is replaced only after a "Ja".
    QFile other(WorkFile(QStringLiteral("alt.csv")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("alt");
    other.close();
    for (const bool yes : {false, true}) {
        AnswerYesNo(yes);
        AnswerFileDialog(other.fileName());
        form->CurvesCsv1->trigger();
        EXPECT_EQ(FileBytes(other.fileName()), yes ? csv : QByteArray("alt"));
    }
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, ReplaceQuestion(other.fileName()));
}

// "start" and "limits" of --json: the exact minutes of the engine, and clock times that read as
// the window's "Grenzwerte und Zeiten" table for the same start.
TEST_F(CommandLine, LimitTimesInJsonAgreeWithTheEngineAndTheWindowsTable) {
    SetDecimalSeparator(QLatin1Char(','));
    Cbac bac(256);
    ASSERT_TRUE(RunCalcRequest(CalcInputs{}, bac).complete);
    const LimitTimeTable engine = LimitTimes(bac);
    Calculate();

    const char* const curves[3] = {"upper", "middle", "lower"};
    for (const char* start : {"19:00", "23:30", "9:05"}) {
        const ProgramRun run = RunProgram({QStringLiteral("--start"), start, QStringLiteral("--json")});
        ASSERT_EQ(run.status, 0) << start << ": " << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(json.value("start").toString(), start);
        const QJsonArray limits = json.value("limits").toArray();
        ASSERT_EQ(limits.size(), static_cast<qsizetype>(kLimitLevelCount)) << start;

        form->MaskEditStartZeit->SetText(QString::fromLatin1(start).rightJustified(5, QLatin1Char(' ')));
        std::vector<QStringList> table;
        OnNextModal([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<LimitsDialog*>(modal)) {
                for (int r = 0; r < dialog->limitsTable->rowCount(); ++r) {
                    QStringList row;
                    for (int c = 0; c < dialog->limitsTable->columnCount(); ++c)
                        row << dialog->limitsTable->item(r, c)->text();
                    table.push_back(row);
                }
            }
            modal->close();
        });
        form->limitsAction->trigger();
        ProcessEvents();
        ASSERT_EQ(table.size(), kLimitLevelCount) << start;

        for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
            const QJsonObject level = limits[static_cast<qsizetype>(i)].toObject();
            EXPECT_EQ(level.value("per_mille").toDouble(), kLimitLevels[i]);
            for (int k = 0; k < 3; ++k) {
                const QJsonObject curve = level.value(curves[k]).toObject();
                const CurveLimitTimes& times = engine[i].curves[k];
                const std::pair<const char*, const std::optional<double>*> crossings[] = {
                    {"above_from", &times.aboveFrom}, {"below_from", &times.belowFrom}};
                for (int side = 0; side < 2; ++side) {
                    const auto& [key, minutes] = crossings[side];
                    const std::string where = QStringLiteral("%1 %2 %3 %4")
                                                  .arg(start)
                                                  .arg(kLimitLevels[i])
                                                  .arg(curves[k], key)
                                                  .toStdString();
                    const QJsonValue value = curve.value(key);
                    const QString cell = table[i].at(2 + 2 * k + side);
                    if (!minutes->has_value()) {
                        EXPECT_TRUE(value.isNull()) << where;
                        EXPECT_EQ(cell, "–") << where;
                        continue;
                    }
                    const QJsonObject crossing = value.toObject();
                    EXPECT_EQ(crossing.value("minutes").toDouble(), **minutes) << where;
                    const qint64 day = crossing.value("day").toInteger(-1);
                    const QString clock = crossing.value("clock").toString();
                    EXPECT_EQ(clock + QString::fromStdString(DayCarryText(day)), cell) << where;
                }
            }
        }
    }
    // The figures of the default case from 19:00, on g/kg (the curves themselves are in g/l).
    const QJsonObject json = QJsonDocument::fromJson(RunProgram({QStringLiteral("--json")}).out).object();
    EXPECT_EQ(json.value("limits_basis").toString(), "g/kg");
    EXPECT_EQ(json.value("basis").toString(), "w/vol");
    const QJsonObject half = json.value("limits").toArray().at(2).toObject().value("upper").toObject();
    EXPECT_NEAR(half.value("above_from").toObject().value("minutes").toDouble(), 101.2129, 1e-4);
    EXPECT_EQ(half.value("above_from").toObject().value("clock").toString(), "20:41");
    EXPECT_NEAR(half.value("below_from").toObject().value("minutes").toDouble(), 170.6235, 1e-4);
    EXPECT_EQ(half.value("below_from").toObject().value("clock").toString(), "21:51");
    const QJsonObject sober = json.value("limits")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("upper")
                                  .toObject()
                                  .value("below_from")
                                  .toObject();
    EXPECT_EQ(sober.value("clock").toString(), "2:24");
    EXPECT_EQ(sober.value("day").toInteger(), 1);
    EXPECT_TRUE(json.value("limits")
                    .toArray()
                    .at(2)
                    .toObject()
                    .value("lower")
                    .toObject()
                    .value("above_from")
                    .isNull());
}

// ---- --back-calc ----

QStringList BackCalcArguments(const char* incident, const char* sample, const char* measured,
                              const char* drinkingEnd = nullptr) {
    QStringList arguments{QStringLiteral("--back-calc"), QStringLiteral("--incident"),
                          QString::fromUtf8(incident),   QStringLiteral("--sample"),
                          QString::fromUtf8(sample),     QStringLiteral("--measured"),
                          QString::fromUtf8(measured)};
    if (drinkingEnd != nullptr)
        arguments << QStringLiteral("--drinking-end") << QString::fromUtf8(drinkingEnd);
    return arguments;
}

TEST_F(CommandLine, BackCalcJsonWithoutSession) {
    struct Case {
        QStringList arguments;
        double minimum, maximum;
        const char *minimumText, *maximumText;
        int interval, counted;
    };
    const Case cases[] = {
        {BackCalcArguments("23:00", "3:00", "1,00", "22:00"), 1.3, 2.0, "1,30", "2,00", 240, 180},
        {BackCalcArguments("1:00", "3:30", "0.80"), 0.85, 1.5, "0,85", "1,50", 150, 30},
        {BackCalcArguments("23:00", "23:00", "1,23", "22:00"), 1.23, 1.43, "1,23", "1,43", 0, 0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // Without a session nothing is calculated: the object holds the back-calculation alone.
        EXPECT_EQ(json.keys(), QStringList{QStringLiteral("back_calc")}) << run.out.toStdString();
        const QJsonObject back = json.value("back_calc").toObject();
        EXPECT_EQ(back.value("minimum").toDouble(), c.minimum);
        EXPECT_EQ(back.value("maximum").toDouble(), c.maximum);
        EXPECT_EQ(back.value("minimum_text").toString(), c.minimumText);
        EXPECT_EQ(back.value("maximum_text").toString(), c.maximumText);
        EXPECT_EQ(back.value("minutes_incident_to_sample").toInt(), c.interval);
        EXPECT_EQ(back.value("minutes_counted_minimum").toInt(), c.counted);
        EXPECT_TRUE(back.value("band_at_sample").isNull());
    }
}

TEST_F(CommandLine, BackCalcWithSessionHoldsTheOrdinaryKeysAndTheBand) {
    const QString session = WriteSession(WorkFile(QStringLiteral("case.ini")), [](SessionData&) {});
    const ProgramRun run =
        RunProgram(BackCalcArguments("21:00", "22:00", "0,50", "20:00") +
                   QStringList{QStringLiteral("--session"), session, QStringLiteral("--start"),
                               QStringLiteral("19:00"), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json.value("peak_clock").toString(), "21:00");
    EXPECT_EQ(json.value("curve").toObject().value("upper").toArray().size(), 256);

    // The same calculation in this process; the sample is 180 minutes after drinking began.
    SetDecimalSeparator(QLatin1Char(','));
    Cbac bac(256);
    ASSERT_TRUE(RunCalcRequest(CalcInputs{}, bac).complete);
    const SampleBand expected = BandAtSample(bac, 180, 50);
    const QJsonObject band = json.value("back_calc").toObject().value("band_at_sample").toObject();
    EXPECT_EQ(band.value("lower").toDouble(), expected.lower);
    EXPECT_EQ(band.value("upper").toDouble(), expected.upper);
    // On the g/kg basis of the blood sample the default man's band at 180 minutes is 0,18 .. 0,48.
    EXPECT_EQ(band.value("position").toString(), "above");
    // The hour between incident and sample lies in the two hours after drinking ended.
    EXPECT_EQ(json.value("back_calc").toObject().value("minimum_text").toString(), "0,50");
    EXPECT_EQ(json.value("back_calc").toObject().value("maximum_text").toString(), "0,90");

    // Started at 13:00 instead, the same sample is 9 hours in, after every curve has ended.
    const ProgramRun late =
        RunProgram(BackCalcArguments("21:00", "22:00", "0,50", "20:00") +
                   QStringList{QStringLiteral("--session"), session, QStringLiteral("--start"),
                               QStringLiteral("13:00"), QStringLiteral("--json")});
    const QJsonObject lateBand = QJsonDocument::fromJson(late.out)
                                     .object()
                                     .value("back_calc")
                                     .toObject()
                                     .value("band_at_sample")
                                     .toObject();
    EXPECT_EQ(lateBand.value("upper").toDouble(), 0.0);
    EXPECT_EQ(lateBand.value("position").toString(), "above");
}

TEST_F(CommandLine, BackCalcTextIsTheDialogsSteps) {
    const ProgramRun run = RunProgram(BackCalcArguments("23:00", "3:00", "1,00", "22:00"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString expected = BackCalcText(BackCalculate({23 * 60, 3 * 60, 100, 22 * 60}), std::nullopt) +
                             QStringLiteral("\n\n") + QString::fromUtf8(kBackCalcDisclaimer) +
                             QLatin1Char('\n');
    EXPECT_EQ(QString::fromUtf8(run.out), expected);
}

TEST_F(CommandLine, BackCalcRefusalsAndUsage) {
    struct Case {
        QStringList arguments;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {BackCalcArguments("24:00", "3:00", "1,00"), 2,
         "Tatzeit: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {BackCalcArguments("23:00", "3:7", "1,00"), 2,
         "Zeit der Blutentnahme: „3:7“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {BackCalcArguments("23:00", "3:00", "10,5"), 2,
         "Messwert: „10,5“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,999 ‰ mit höchstens drei "
         "Nachkommastellen)."},
        {BackCalcArguments("23:00", "3:00", "1,00", "22"), 2,
         "Trinkende: „22“ ist keine Uhrzeit (0:00 bis 23:59)."},
        // A sample one minute before the incident is not the next day's, and a drinking end after the
        // incident is not the day before's.
        {BackCalcArguments("22:00", "21:59", "0,85"), 2,
         "Blutentnahme: „21:59“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden Tages "
         "gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        {BackCalcArguments("22:00", "0:30", "0,85", "22:15"), 2,
         "Trinkende: „22:15“ liegt nach der Tatzeit 22:00. Getränke nach der Tat bitte als Nachtrunk "
         "angeben."},
        // With a session its entries give the values the options leave out: the file is read first.
        {BackCalcArguments("23:00", "3:00", "") +
             QStringList{QStringLiteral("--session"), QStringLiteral("fehlt.ini")},
         1, "Die Sessiondatei „fehlt.ini“ kann nicht gelesen werden."},
        {{QStringLiteral("--back-calc"), QStringLiteral("--incident"), QStringLiteral("23:00"),
          QStringLiteral("--sample"), QStringLiteral("3:00")},
         1,
         "Zur Rückrechnung fehlt die Option „--measured“."},
        {{QStringLiteral("--incident"), QStringLiteral("23:00")},
         1,
         "Die Option „--incident“ gilt nur zusammen mit „--back-calc“."},
        {BackCalcArguments("23:00", "3:00", "1,00") +
             QStringList{QStringLiteral("--csv"), QStringLiteral("k.csv")},
         1, "Die Option „--csv“ gilt nicht zusammen mit „--back-calc“."},
        {BackCalcArguments("23:00", "3:00", "1,00") +
             QStringList{QStringLiteral("--session"), QStringLiteral("fehlt.ini")},
         1, "Die Sessiondatei „fehlt.ini“ kann nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.line));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// The page names the case (the session's person, date and kept file number; "nicht angegeben"
// without a session), then the steps and every assumption, as the dialog's page does.
TEST_F(CommandLine, BackCalcPdfIsTheDialogsPage) {
    const QString session = WriteSession(WorkFile(QStringLiteral("fall.ini")), [](SessionData& data) {
        data.Name.value = "Erika M\xFCller";
        data.Datum.value = "12.03.2026";
        data.BackCalcFileNumber.value = "AZ 4 Js 12/26";
    });
    struct Case {
        QStringList extra;
        BackCalcCase backCalcCase;
    };
    const Case cases[] = {
        {{}, BackCalcCase{}},
        {{QStringLiteral("--session"), session},
         BackCalcCase{QStringLiteral("Erika Müller"), QStringLiteral("12.03.2026"),
                      QStringLiteral("AZ 4 Js 12/26")}},
    };
    for (const Case& c : cases) {
        const QString file = WorkFile(QStringLiteral("rueckrechnung.pdf"));
        const ProgramRun run = RunProgram(BackCalcArguments("23:00", "3:00", "1,00", "22:00") + c.extra +
                                          QStringList{QStringLiteral("--pdf"), file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // The steps on the first page, the facts and rates on a page of their own.
        EXPECT_EQ(PdfPageCount(file), 2);
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), "Zecholin, Rückrechnung");
        const QString text = PdfLineTexts(file).join(QLatin1Char(' '));
        // With the session the band of its estimate stands among the steps; the case line opens
        // the page and the assumptions close it either way.
        const BackCalcResult result = BackCalculate({23 * 60, 3 * 60, 100, 22 * 60});
        const QString head = CaseParagraphs(c.backCalcCase).join(QLatin1Char(' ')).simplified();
        const QString tail = AssumptionParagraphs(result).join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Rückrechnung der Blutalkoholkonzentration auf die Tatzeit ") + head))
            << text.toStdString();
        EXPECT_TRUE(text.contains(tail)) << text.toStdString();
        if (c.extra.isEmpty()) {
            const QString steps = BackCalcPageParagraphs(c.backCalcCase, result, std::nullopt)
                                      .join(QLatin1Char(' '))
                                      .simplified();
            EXPECT_TRUE(text.contains(steps)) << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QString::fromUtf8(kBackCalcDisclaimer)));
    }
}

} // namespace

namespace {

// The program run by the shell, for what QProcess cannot arrange: a closed or full standard
// output, a file-size limit, names that are no UTF-8. `script` sees the program as "$0".
ProgramRun RunShell(const QString& workDir, const QString& script) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(ZECHOLIN_PROGRAM)});
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the shell did not finish normally: " << script.toStdString();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST_F(CommandLine, EdgesOfTheCommandLineWithTheirStatusAndLine) {
    WriteSession(WorkFile(QStringLiteral("abend.ini")), [](SessionData&) {});
    struct Case {
        QStringList arguments;
        int status;
        const char* firstLine;
    };
    const QString abend = QStringLiteral("abend.ini");
    const Case cases[] = {
        {{QStringLiteral("--pdf"), QStringLiteral("--json")},
         1,
         "Zur Option „--pdf“ fehlt der Wert („--json“ ist eine Option)."},
        {{QStringLiteral("--session"), QStringLiteral("-h")},
         1,
         "Zur Option „--session“ fehlt der Wert („-h“ ist eine Option)."},
        {{QStringLiteral("--json=1")}, 1, "Die Option „--json“ nimmt keinen Wert."},
        {{QStringLiteral("--session"), abend, QStringLiteral("--pdf"), abend},
         1,
         "„abend.ini“ ist die Eingabe von --session und würde von --pdf überschrieben; die Ausgabe braucht "
         "eine eigene Datei."},
        {{QStringLiteral("--pdf"), QStringLiteral("a"), QStringLiteral("--csv"), QStringLiteral("./a")},
         1,
         "„./a“ ist bei --pdf und --csv angegeben; jede Ausgabe braucht eine eigene Datei."},
        {{QStringLiteral("--csv"), QStringLiteral("-"), QStringLiteral("--json")},
         1,
         "Die Standardausgabe kann nur eine Ausgabe aufnehmen (--json, --pdf - oder --csv -)."},
#ifndef _WIN32 // Windows has no /dev/null; the safe write's own tests refuse its device names.
        {{QStringLiteral("--csv"), QStringLiteral("/dev/null")},
         1,
         "„/dev/null“ ist ein Gerät, keine Datei: --csv schreibt nur in Dateien (für die Standardausgabe „-“ "
         "angeben)."},
#endif
        {{QStringLiteral("--start"), QStringLiteral("25:00")},
         2,
         "Startzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {{QStringLiteral("--start"), QStringLiteral("9:60")},
         2,
         "Startzeit: „9:60“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {{QStringLiteral("--start"), QStringLiteral("neun")},
         1,
         "Zur Option „--start“ gehört eine Uhrzeit HH:MM, nicht „neun“."},
        {{QStringLiteral("--start"), QStringLiteral("19:00\n")},
         1,
         "Der Wert der Option „--start“ endet mit einem Zeilenumbruch."},
        {{QStringLiteral("--back-calc"), QStringLiteral("--incident"), QStringLiteral("elf"),
          QStringLiteral("--sample"), QStringLiteral("3:00"), QStringLiteral("--measured"),
          QStringLiteral("1")},
         1,
         "Zur Option „--incident“ gehört eine Uhrzeit H:MM, nicht „elf“."},
        {{QStringLiteral("--back-calc"), QStringLiteral("--incident"), QStringLiteral("23:00"),
          QStringLiteral("--sample"), QStringLiteral("3:00"), QStringLiteral("--measured"),
          QStringLiteral("eins")},
         1,
         "Zur Option „--measured“ gehört eine Zahl, nicht „eins“."},
#ifndef _WIN32 // a Windows session always has its desktop
        {{},
         1,
         "Kein Bildschirm für das Fenster gefunden (DISPLAY oder WAYLAND_DISPLAY). Ohne Fenster rechnen: "
         "zecholin --help"},
#endif
    };
    QDir::setCurrent(WorkDir());
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(' ').toStdString();
        if (c.firstLine != nullptr) {
            EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.firstLine));
        }
        // A refused value is one line.
        if (c.status == 2) {
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        }
    }
    // Nothing was written: the session file as it was, no other file.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("abend.ini")}));
}

TEST_F(CommandLine, SessionStartTimeUnlessStartIsGiven) {
    WriteSession(WorkFile(QStringLiteral("abend.ini")), [](SessionData& d) { d.StartZeit.value = " 9:30"; });
    const auto startOf = [this](QStringList arguments) {
        const ProgramRun run =
            RunProgram(QStringList{QStringLiteral("--session"), WorkFile(QStringLiteral("abend.ini")),
                                   QStringLiteral("--json")} +
                       arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        return json.value("start").toString() + QLatin1Char('|') + json.value("peak_clock").toString();
    };
    EXPECT_EQ(startOf({}), QStringLiteral("9:30|11:30"));
    EXPECT_EQ(startOf({QStringLiteral("--start"), QStringLiteral("20:00")}), QStringLiteral("20:00|22:00"));
    // A file of the fifteen entries only: 19:00, as before.
    ASSERT_TRUE(QFile::remove(WorkFile(QStringLiteral("abend.ini"))));
    QString fixture = QStringLiteral(ZECHOLIN_SESSION_FIXTURES "/zecholin_fifteen.ini");
#ifdef _WIN32
    // The cross-build's source path from the root, on the drive of the test program (wine's Z:).
    fixture.prepend(QCoreApplication::applicationDirPath().left(2));
#endif
    ASSERT_TRUE(QFile::copy(fixture, WorkFile(QStringLiteral("abend.ini"))));
    EXPECT_EQ(startOf({}), QStringLiteral("19:00|21:00"));
}

TEST_F(CommandLine, StandardOutputAsFileAndItsFailures) {
    const ProgramRun csv = RunProgram({QStringLiteral("--csv"), QStringLiteral("-")});
    EXPECT_EQ(csv.status, 0);
    const ProgramRun file = RunProgram({QStringLiteral("--csv"), WorkFile(QStringLiteral("k.csv"))});
    EXPECT_EQ(csv.out, FileBytes(WorkFile(QStringLiteral("k.csv"))));
    const ProgramRun pdf = RunProgram({QStringLiteral("--pdf"), QStringLiteral("-")});
    EXPECT_EQ(pdf.status, 0);
    EXPECT_TRUE(pdf.out.startsWith("%PDF-")) << pdf.out.left(20).toStdString();
    EXPECT_TRUE(pdf.out.trimmed().endsWith("%%EOF"));
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: geschlossene oder volle Standardausgabe und Dateigrößengrenze "
                    "richtet die Shell ein (/bin/sh, /dev/full, ulimit).";
#endif

    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"exec \"$0\" --json >&-", "Die Standardausgabe kann nicht geschrieben werden: sie ist geschlossen."},
        {"exec \"$0\" --help >&-", "Die Standardausgabe kann nicht geschrieben werden: sie ist geschlossen."},
        {"exec \"$0\" --pdf - >&-",
         "Die Standardausgabe kann nicht geschrieben werden: sie ist geschlossen."},
        {"exec \"$0\" --back-calc --incident 23:00 --sample 3:00 --measured 1 >&-",
         "Die Standardausgabe kann nicht geschrieben werden: sie ist geschlossen."},
        {"exec \"$0\" --json > /dev/full",
         "Die Standardausgabe kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger."},
        {"ulimit -f 1; exec \"$0\" --csv - > gross.csv",
         "Die Standardausgabe kann nicht geschrieben werden: die erlaubte Dateigröße ist erreicht."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunShell(WorkDir(), QString::fromUtf8(c.script));
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(run.err, QString::fromUtf8(c.line) + QLatin1Char('\n')) << c.script;
    }
}

// Every page the command line prints goes whole to the standard output, built in memory: with
// TMPDIR missing, and with an empty TMPDIR that stays empty (Qt's own runtime folder is given a
// place of its own). The page reads as the same page written into a file.
TEST_F(CommandLine, EveryPageGoesToTheStandardOutputWithoutTemporaryFiles) {
    const QString tmp = WorkFile(QStringLiteral("tmp"));
    const QString runtime = WorkFile(QStringLiteral("laufzeit"));
    ASSERT_TRUE(QDir().mkdir(tmp));
    ASSERT_TRUE(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment missingTmp;
    missingTmp.insert(QStringLiteral("TMPDIR"), WorkFile(QStringLiteral("fehlt")));
    QProcessEnvironment emptyTmp;
    emptyTmp.insert(QStringLiteral("TMPDIR"), tmp);
    emptyTmp.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QStringList pages[] = {
        {},
        {QStringLiteral("--drink"), QStringLiteral("19:00 0,5 5")},
        BackCalcArguments("23:00", "3:00", "1,00", "22:00"),
        {QStringLiteral("--amount"), QStringLiteral("--drinking-start"), QStringLiteral("19:00"),
         QStringLiteral("--sample"), QStringLiteral("23:00"), QStringLiteral("--measured"),
         QStringLiteral("1")},
    };
    for (const QStringList& page : pages) {
        const QString name = page.isEmpty() ? QStringLiteral("report") : page.first();
        const QString file = WorkFile(QStringLiteral("seite.pdf"));
        const ProgramRun toFile = RunProgram(page + QStringList{QStringLiteral("--pdf"), file});
        ASSERT_EQ(toFile.status, 0) << name.toStdString() << ": " << toFile.err.toStdString();
        const QStringList expected = PdfLineTexts(file);
        ASSERT_GT(expected.size(), 3) << name.toStdString();

        for (const QProcessEnvironment& environment : {missingTmp, emptyTmp}) {
            const ProgramRun run =
                RunProgram(page + QStringList{QStringLiteral("--pdf"), QStringLiteral("-")}, environment);
            ASSERT_EQ(run.status, 0) << name.toStdString() << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << name.toStdString() << ": " << run.err.toStdString();
            const QString out = WorkFile(QStringLiteral("aus.pdf"));
            QFile written(out);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
            written.write(run.out);
            written.close();
            EXPECT_EQ(PdfPageCount(out), PdfPageCount(file)) << name.toStdString();
            EXPECT_EQ(PdfLineTexts(out), expected) << name.toStdString();
        }
        EXPECT_TRUE(QDir(tmp).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden))
            << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(WorkFile(QStringLiteral("-")))) << name.toStdString();
    }
}

TEST_F(CommandLine, FileNamesThatAreNoUtf8AreUsedAsGiven) {
#ifdef _WIN32
    GTEST_SKIP()
        << "Nur unter Linux: Windows-Dateinamen sind immer Unicode, Namen ohne UTF-8 gibt es dort nicht.";
#endif
    // Latin-1 names: "läuft.ini" and "würde.csv".
    const std::string session = WorkFile(QStringLiteral("l")).toStdString() + "\xE4uft.ini";
    SessionData data;
    data.Gewicht.value = "80";
    ASSERT_TRUE(WriteSessionData(session, data).ok);
    const ProgramRun run =
        RunShell(WorkDir(), QStringLiteral("exec \"$0\" --session \"$(printf 'l\\344uft.ini')\" "
                                           "--csv \"$(printf 'w\\374rde.csv')\""));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const std::string csv = WorkFile(QStringLiteral("w")).toStdString() + "\xFCrde.csv";
    struct stat status {};
    EXPECT_EQ(::stat(csv.c_str(), &status), 0);
    EXPECT_GT(status.st_size, 1000);

    // Every page and the drink log's CSV keep their names' bytes too ("bericht-ä.pdf", ...).
    const char* const pages[] = {
        "exec \"$0\" --pdf \"$(printf 'bericht-\\344.pdf')\"",
        "exec \"$0\" --back-calc --incident 23:00 --sample 3:00 --measured 1 "
        "--pdf \"$(printf 'r\\374ck.pdf')\"",
        "exec \"$0\" --drink '19:00 0,5 5' --pdf \"$(printf 'gl\\344ser.pdf')\" "
        "--csv \"$(printf 'gl\\344ser.csv')\"",
    };
    for (const char* script : pages) {
        const ProgramRun page = RunShell(WorkDir(), QString::fromUtf8(script));
        EXPECT_EQ(page.status, 0) << script << ": " << page.err.toStdString();
    }
    for (const char* name : {"bericht-\xE4.pdf",
                             "r\xFC"
                             "ck.pdf",
                             "gl\xE4ser.pdf", "gl\xE4ser.csv"}) {
        const std::string path = WorkDir().toStdString() + "/" + name;
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << name;
        EXPECT_GT(status.st_size, 1000) << name;
    }
}

TEST_F(CommandLine, HelpFitsIntoEightyColumns) {
    const ProgramRun help = RunProgram({QStringLiteral("--help")});
    for (const QString& line : QString::fromUtf8(help.out).split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// ---- --after-drink and --amount ----

namespace {

QJsonObject JsonOf(const ProgramRun& run) {
    return QJsonDocument::fromJson(run.out).object();
}

} // namespace

TEST_F(CommandLine, AfterDrinkSharesOutOverTheSessionsPerson) {
    const QString session = WriteSession(WorkFile(QStringLiteral("person.ini")), [](SessionData&) {});
    const ProgramRun run =
        RunProgram(BackCalcArguments("22:00", "0:30", "0,85", "21:00") +
                   QStringList{QStringLiteral("--after-drink"), QStringLiteral("22:10-22:20 0,5 5"),
                               QStringLiteral("--after-drink"), QStringLiteral("23:00 0.02 40"),
                               QStringLiteral("--session"), session, QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject back = JsonOf(run).value("back_calc").toObject();

    // The same in this process, on the person of the session's calculation.
    SetDecimalSeparator(QLatin1Char(','));
    Cbac bac(256);
    ASSERT_TRUE(RunCalcRequest(CalcInputs{}, bac).complete);
    const std::vector<AfterDrink> drinks{{22 * 60 + 10, 22 * 60 + 20, 0.5, 5.0},
                                         {23 * 60, std::nullopt, 0.02, 40.0}};
    const BackCalcOutcome expected =
        BackCalculateChecked({22 * 60, 30, 85, 21 * 60}, drinks, PersonWidmarkRange(bac));
    ASSERT_TRUE(expected.result);
    const QJsonObject after = back.value("after_drinking").toObject();
    EXPECT_EQ(after.value("ethanol_g").toDouble(), 26.4);
    EXPECT_EQ(after.value("share_max").toDouble(), expected.result->afterDrinking->shareMax);
    EXPECT_EQ(after.value("share_min").toDouble(), expected.result->afterDrinking->shareMin);
    const QJsonArray listed = after.value("drinks").toArray();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(1).toObject().value("begin").toString(), "23:00");
    EXPECT_EQ(listed.at(1).toObject().value("end").toString(), "23:00");
    EXPECT_EQ(back.value("minimum").toDouble(), expected.result->minimum / 100.0);
    EXPECT_EQ(back.value("maximum").toDouble(), expected.result->maximum / 100.0);
}

TEST_F(CommandLine, BackCalcJsonNamesTheRulesAndTheLevels) {
    struct Case {
        QStringList arguments;
        QJsonValue drinkingEnd;
        bool assumed;
        const char* resorptionEnd;
        QJsonArray levelsMinimum, levelsMaximum;
    };
    const Case cases[] = {
        {BackCalcArguments("23:00", "3:00", "1,00", "22:00"), QStringLiteral("22:00"), false, "0:00",
         QJsonArray{0.3, 0.5, 1.1}, QJsonArray{2.0}},
        {BackCalcArguments("22:00", "0:30", "0,85"), QJsonValue(QJsonValue::Null), true, "0:00",
         QJsonArray{0.3, 0.5}, QJsonArray{}},
        {BackCalcArguments("23:30", "1:00", "2,90", "20:00"), QStringLiteral("20:00"), false, "22:00",
         QJsonArray{0.3, 0.5, 1.1, 1.6}, QJsonArray{2.0, 3.0}},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject back = JsonOf(run).value("back_calc").toObject();
        EXPECT_EQ(back.value("drinking_end"), c.drinkingEnd);
        EXPECT_EQ(back.value("drinking_end_assumed").toBool(), c.assumed);
        EXPECT_EQ(back.value("resorption_end").toString(), c.resorptionEnd);
        EXPECT_EQ(back.value("rates").toObject(), (QJsonObject{{"minimum", 0.1}, {"maximum", 0.2}}));
        EXPECT_EQ(back.value("safety_addition").toDouble(), 0.2);
        EXPECT_EQ(back.value("band_basis").toString(), "g/kg");
        EXPECT_EQ(back.value("levels_minimum").toArray(), c.levelsMinimum)
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(back.value("levels_maximum").toArray(), c.levelsMaximum);
        EXPECT_TRUE(back.value("after_drinking").isNull());
    }
}

TEST_F(CommandLine, AmountOfThePublishedExampleInJson) {
    // The published case: a woman of 70 kg, drinking from 20:00, blood sample 7:00 with 1,83 per
    // mille; with r 0,6 it gives 136,7 g at least. The general factors' smallest for a woman is
    // below 0,6, so the least amount here is the engine's on that factor.
    const QString session = WriteSession(WorkFile(QStringLiteral("woman.ini")), [](SessionData& d) {
        d.Mode.value = 1;
        d.Geschlecht.value = 1;
        d.Gewicht.value = "70";
    });
    const ProgramRun run =
        RunProgram({QStringLiteral("--amount"), QStringLiteral("--measured"), QStringLiteral("1,83"),
                    QStringLiteral("--sample"), QStringLiteral("7:00"), QStringLiteral("--drinking-start"),
                    QStringLiteral("20:00"), QStringLiteral("--session"), session, QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = JsonOf(run);
    EXPECT_TRUE(json.contains("peak")); // the session's ordinary keys beside it
    const QJsonObject amount = json.value("amount").toObject();
    EXPECT_EQ(amount.keys(), (QStringList{"beer_max", "beer_min", "grams_max", "grams_min", "hours",
                                          "schnapps_max", "schnapps_min", "wine_max", "wine_min"}));
    EXPECT_EQ(amount.value("hours").toDouble(), 11.0);
    SetDecimalSeparator(QLatin1Char(','));
    Cbac bac(256);
    CalcInputs woman;
    woman.mode = 1;
    woman.female = true;
    woman.mass = QStringLiteral("70");
    ASSERT_TRUE(RunCalcRequest(woman, bac).complete);
    const AmountOutcome expected = DrinkingAmount({183, 7 * 60, 20 * 60}, PersonWidmarkRange(bac));
    ASSERT_TRUE(expected.result);
    EXPECT_EQ(amount.value("grams_min").toDouble(), expected.result->gramsMin);
    EXPECT_EQ(amount.value("grams_max").toDouble(), expected.result->gramsMax);
    EXPECT_NEAR(expected.result->gramsMin / expected.result->person.rMin * 0.6, 136.7, 0.05);
    EXPECT_EQ(amount.value("beer_min").toDouble(), amount.value("grams_min").toDouble() / 20.0);
    EXPECT_EQ(amount.value("schnapps_max").toDouble(), amount.value("grams_max").toDouble() / 6.4);

    // Without a session: the design values' person, and the amount alone.
    const ProgramRun plain =
        RunProgram({QStringLiteral("--amount"), QStringLiteral("--measured"), QStringLiteral("1,83"),
                    QStringLiteral("--sample"), QStringLiteral("7:00"), QStringLiteral("--drinking-start"),
                    QStringLiteral("20:00"), QStringLiteral("--json")});
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    EXPECT_EQ(JsonOf(plain).keys(), QStringList{QStringLiteral("amount")});
    // As text it says whose values those are.
    const ProgramRun text =
        RunProgram({QStringLiteral("--amount"), QStringLiteral("--measured"), QStringLiteral("1,83"),
                    QStringLiteral("--sample"), QStringLiteral("7:00"), QStringLiteral("--drinking-start"),
                    QStringLiteral("20:00")});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(
        QStringLiteral("Person: N. N., männlich, 62 kg, 1,72 m, 35 Jahre (Widmarkfaktor über das "
                       "Körperwasser). Ohne Sessiondatei gerechnet mit den Startwerten des "
                       "Fensters")))
        << text.out.toStdString();
}

TEST_F(CommandLine, AfterDrinkAndAmountRefusals) {
    const QString session = WriteSession(WorkFile(QStringLiteral("p.ini")), [](SessionData&) {});
    const auto after = [&](const char* value) {
        return BackCalcArguments("22:00", "0:30", "0,85") + QStringList{QStringLiteral("--after-drink"),
                                                                        QString::fromUtf8(value),
                                                                        QStringLiteral("--session"), session};
    };
    const auto amount = [](const char* measured, const char* sample, const char* start) {
        return QStringList{QStringLiteral("--amount"),  QStringLiteral("--measured"),
                           QString::fromUtf8(measured), QStringLiteral("--sample"),
                           QString::fromUtf8(sample),   QStringLiteral("--drinking-start"),
                           QString::fromUtf8(start)};
    };
    struct Case {
        QStringList arguments;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {after("21:10 0,5 5"), 2,
         "Nachtrunk 1: „21:10“ liegt nicht zwischen der Tatzeit 22:00 und der Blutentnahme 0:30."},
        {after("0:20-0:40 0,5 5"), 2,
         "Nachtrunk 1: das Ende „0:40“ liegt nach der Blutentnahme 0:30 (ein Ende vor dem Beginn gilt für "
         "den "
         "folgenden Tag)."},
        {after("22:10 abc 5"), 1, "Nachtrunk 1: „abc“ ist keine Zahl."},
        {after("22:10 0 5"), 2,
         "Nachtrunk 1: bitte die Menge in Litern (über 0 bis 10) und den Alkoholgehalt in Volumenprozent "
         "(über 0 "
         "bis 100) angeben."},
        {after("25:00 0,5 5"), 2, "Nachtrunk 1: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {after("22:10"), 1,
         "Nachtrunk „22:10“: erwartet wird BEGINN[-ENDE] LITER PROZENT, z. B. „22:10-22:20 0,5 5“."},
        {BackCalcArguments("22:00", "0:30", "0,85") +
             QStringList{QStringLiteral("--after-drink"), QStringLiteral("22:10 0,5 5")},
         1, "Der Nachtrunk braucht die Person aus einer Sessiondatei (Option „--session“)."},
        {after("22:10 0,5 5") + QStringList{QStringLiteral("--after-drink"), QStringLiteral("22:11 0,5 5"),
                                            QStringLiteral("--after-drink"), QStringLiteral("22:12 0,5 5"),
                                            QStringLiteral("--after-drink"), QStringLiteral("22:13 0,5 5"),
                                            QStringLiteral("--after-drink"), QStringLiteral("22:14 0,5 5"),
                                            QStringLiteral("--after-drink"), QStringLiteral("22:15 0,5 5")},
         2, "Nachtrunk: höchstens 5 Getränke."},
        // The back-calculation's range: 5,01 is a measured value, 0 and 10 are not.
        {amount("0", "7:00", "20:00"), 2, "Messwert: „0“ liegt nicht im Bereich 0,01 bis 9,99 ‰."},
        {amount("10", "7:00", "20:00"), 2,
         "Messwert: „10“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,99 ‰ mit höchstens zwei "
         "Nachkommastellen)."},
        {amount("1", "7:00", "7:00"), 2,
         "Blutentnahme: „7:00“ fällt auf den Trinkbeginn; zwischen beiden muss Zeit liegen."},
        {amount("1", "7:00", "27:00"), 2, "Trinkbeginn: „27:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {amount("1", "7:00", "20:00").mid(0, 5), 1, "Zur Trinkmenge fehlt die Option „--drinking-start“."},
        {amount("1", "7:00", "20:00") + QStringList{QStringLiteral("--back-calc")}, 1,
         "Die Option „--amount“ gilt nicht zusammen mit „--back-calc“ ohne „--case-report“."},
        {{QStringLiteral("--drinking-start"), QStringLiteral("20:00")},
         1,
         "Die Option „--drinking-start“ gilt nur zusammen mit „--amount“."},
        {amount("1", "7:00", "20:00") + QStringList{QStringLiteral("--session"), QStringLiteral("fehlt.ini")},
         1, "Die Sessiondatei „fehlt.ini“ kann nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.line));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST_F(CommandLine, AmountPdfIsItsOwnPage) {
    const QString file = WorkFile(QStringLiteral("trinkmenge.pdf"));
    const ProgramRun run =
        RunProgram({QStringLiteral("--amount"), QStringLiteral("--measured"), QStringLiteral("1,83"),
                    QStringLiteral("--sample"), QStringLiteral("7:00"), QStringLiteral("--drinking-start"),
                    QStringLiteral("20:00"), QStringLiteral("--pdf"), file});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(PdfPageCount(file), 1);
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), "Zecholin, Trinkmenge");
    const QString text = PdfLineTexts(file).join(QLatin1Char(' '));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Trinkmenge aus einem Messwert der Blutalkoholkonzentration")));
    EXPECT_TRUE(text.contains(QStringLiteral("kein Beweis für die getrunkene Menge"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("halbe Liter Bier")));
}
