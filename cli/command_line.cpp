#include "cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include "cli/back_calc_cli.h"
#include "cli/cli_options.h"
#include "cli/drink_log_cli.h"
#include "cli/limits_json.h"
#include "cli/report_pdf.h"
#include "cli/results_json.h"
#include "engine/bac.h"
#include "engine/param_ranges.h"
#include "platform/convert.h"
#include "platform/quoted.h"
#include "platform/safe_write.h"
#include "report/clock_text.h"
#include "report/curves_csv.h"
#include "report/drink_log_text.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"
#include "request/input_masks.h"
#include "request/session_inputs.h"
#include "session/session_data.h"
#include "version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1; // usage, or a file that cannot be read or written
constexpr int kExitRefused = 2; // an input the calculation refuses

void Write(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void Line(FILE* stream, const QString& text) {
    Write(stream, text + QLatin1Char('\n'));
}

// Standard error carries the program's own German lines only: Qt's notes about the environment
// (no runtime directory, the offscreen platform) are left out; its critical errors still show.
void QtMessagesBelowCriticalDropped(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Line(stderr, message);
}

// The application object the run needs: Qt Core for JSON, CSV and the summary; for the PDF the
// widgets on the offscreen platform (the chart is a widget), with no display required. Qt sees
// only the program name: its own options (such as -session) must not take ours.
std::unique_ptr<QCoreApplication> MakeApplication(bool widgets, char* programName) {
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    qInstallMessageHandler(QtMessagesBelowCriticalDropped);
    if (widgets) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The parameters as the window starts with them, or from the named file. Returns the exit
// status to end with, kExitOk to go on. A named file with an implausible value is refused; the
// working directory's "bac_ini.bac" with one falls back to the defaults with the window's notice.
int LoadParameters(const CliOptions& options, Cbac& bac) {
    bac.SetDefaults();
    ParamRangeFault fault;
    if (!options.paramFile.isEmpty()) {
        const int32_t read = bac.ReadParamFile(QFile::encodeName(options.paramFile).constData(), &fault);
        if (read == 2) {
            Line(stderr, ParamRangeFaultText(fault, options.paramFile));
            return kExitRefused;
        }
        if (read != 0) {
            Line(stderr, QStringLiteral("Die Parameterdatei %1 kann nicht gelesen werden.")
                             .arg(Quoted(options.paramFile)));
            return kExitFailure;
        }
        return kExitOk;
    }
    const int32_t read = bac.ReadParamFile("bac_ini.bac", &fault);
    if (read == 2)
        Line(stderr, ParamRangeFaultText(fault, QStringLiteral("bac_ini.bac")));
    if (read != 0)
        bac.SetDefaults();
    return kExitOk;
}

bool LoadInputs(const CliOptions& options, CalcInputs& inputs) {
    if (!options.sessionFile.isEmpty()) {
        SessionData data;
        if (!ReadSessionData(QFile::encodeName(options.sessionFile).toStdString(), data)) {
            Line(stderr, QStringLiteral("Die Sessiondatei %1 kann nicht gelesen werden.")
                             .arg(Quoted(options.sessionFile)));
            return false;
        }
        inputs = InputsFromSession(data);
    }
    inputs.startTime = MaskedText(kStartTimeMask, options.startTime);
    return true;
}

// The deficit is stated whenever it is not 0.
QString DeficitLine(const Cbac& bac) {
    const QString text = DeficitText(bac.rResorpDef);
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

QString Summary(const CalcOutcome& outcome, const QString& peakClock, const Cbac& bac) {
    return QStringLiteral("Maximum nach ca.: %1 min, um %2 Uhr\n"
                          "Max.: %3 o/oo, Mittel: %4 o/oo, Min.: %5 o/oo\n"
                          "Widmarkfaktor: %6\n")
               .arg(outcome.minutesToPeak, peakClock, outcome.peakMax, outcome.peakMean, outcome.peakMin,
                    outcome.widmark) +
           DeficitLine(bac);
}

bool Report(const SafeWriteResult& written) {
    if (!written.ok)
        Line(stderr, QString::fromStdString(written.message));
    return written.ok;
}

// One calculation; the write-backs go into the inputs as into the window's fields. Returns the
// exit status of a refusal, or kExitOk.
int Calculate(Cbac& bac, CalcInputs& inputs, CalcOutcome& outcome) {
    outcome = RunCalcRequest(inputs, bac);
    inputs.drinkTime = outcome.drinkTimeWriteBack.value_or(inputs.drinkTime);
    inputs.mass = outcome.massWriteBack.value_or(inputs.mass);
    if (outcome.conversionError) {
        Line(stderr, *outcome.conversionError);
        return kExitRefused;
    }
    if (!outcome.refusals.empty()) {
        Line(stderr, outcome.refusals.front().text);
        return kExitRefused;
    }
    return kExitOk;
}

// The files and the standard output the options ask for.
int WriteOutputs(const CliOptions& options, const CliResults& results, const QByteArray& csv) {
    if (!options.csvFile.isEmpty() &&
        !Report(SafeWriteFile(QFile::encodeName(options.csvFile).toStdString(),
                              std::string_view(csv.constData(), static_cast<size_t>(csv.size()))))) {
        return kExitFailure;
    }
    if (!options.pdfFile.isEmpty() &&
        !Report(WriteReportPdf(options.pdfFile, results.inputs, results.outcome, results.bac)))
        return kExitFailure;
    if (options.json) {
        const QJsonObject json = ResultsJson(results);
        const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    } else if (options.pdfFile.isEmpty() && options.csvFile.isEmpty()) {
        Write(stdout, Summary(results.outcome, results.peakClock, results.bac));
        // When one may drive again, as the window's "Grenzwerte und Zeiten" says it.
        const QString sentence = LimitsSentence(results.bac, results.inputs.startTime);
        if (!sentence.isEmpty())
            Line(stdout, sentence);
    }
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

int Run(const CliOptions& options, char* programName) {
    const std::unique_ptr<QCoreApplication> application =
        MakeApplication(!options.pdfFile.isEmpty(), programName);
    // The inputs carry the decimal comma of the window's edit masks; the conversions read it as
    // the window does after its start-up.
    if (DecimalSeparator() == QLatin1Char('.'))
        SetDecimalSeparator(QLatin1Char(','));

    // The back-calculation's own values are refused before any file is read.
    std::optional<BackCalcResult> backCalc;
    if (options.backCalc) {
        QString refusal;
        backCalc = BackCalcFromOptions(options, refusal);
        if (!backCalc) {
            Line(stderr, refusal);
            return kExitRefused;
        }
        // Without a session there is no estimate to hold the sample against.
        if (options.sessionFile.isEmpty())
            return FinishBackCalc(options, *backCalc, nullptr);
    }

    Cbac bac(256);
    CalcInputs inputs;
    if (const int status = LoadParameters(options, bac); status != kExitOk)
        return status;
    if (!LoadInputs(options, inputs))
        return kExitFailure;
    if (options.deficit)
        std::copy(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef));
    if (options.DrinkLog())
        return RunDrinkLogCli(options, bac, inputs);

    CalcOutcome outcome;
    if (const int status = Calculate(bac, inputs, outcome); status != kExitOk)
        return status;

    QString peakClock;
    QByteArray csv;
    try {
        peakClock = ClockTimeText(PeakClockTime(inputs.startTime, bac.w16Delay));
        if (!options.csvFile.isEmpty())
            csv = CurvesCsv(bac, inputs.startTime);
    } catch (const EConvertError& error) {
        Line(stderr, QString::fromUtf8(error.what()));
        return kExitRefused;
    }

    if (backCalc) {
        const BackCalcSession session{bac, inputs.startTime,
                                      ResultsJson(CliResults{inputs, outcome, bac, peakClock})};
        return FinishBackCalc(options, *backCalc, &session);
    }
    return WriteOutputs(options, CliResults{inputs, outcome, bac, peakClock}, csv);
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<CliOptions> options = ParseCliOptions(arguments, error);
    if (!options) {
        Line(stderr, error);
        Line(stderr, QStringLiteral("Hilfe: zecholin --help"));
        return kExitFailure;
    }
    if (options->help) {
        Write(stdout, CliHelpText());
        return kExitOk;
    }
    if (options->version) {
        Line(stdout, QStringLiteral("zecholin " ZECHOLIN_VERSION));
        return kExitOk;
    }
    try {
        return Run(*options, argv[0]);
    } catch (const std::exception& failure) {
        Line(stderr, QString::fromUtf8(failure.what()));
        return kExitFailure;
    }
}
