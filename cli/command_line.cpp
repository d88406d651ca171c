#include "cli/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include "cli/back_calc_cli.h"
#include "cli/breath_cli.h"
#include "cli/case_report_cli.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/drink_log_cli.h"
#include "cli/file_identity.h"
#include "cli/headless_platform.h"
#include "cli/limits_json.h"
#include "cli/report_pdf.h"
#include "cli/results_json.h"
#include "cli/standard_streams.h"
#include "engine/bac.h"
#include "engine/param_ranges.h"
#include "platform/convert.h"
#include "platform/quoted.h"
#include "platform/safe_write.h"
#include "platform/shipped_fonts.h"
#include "report/amount_person.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "report/curves_csv.h"
#include "report/drink_log_text.h"
#include "report/report_lines.h"
#include "request/back_calc_texts.h"
#include "request/breath_request.h"
#include "request/calc_request.h"
#include "request/case_calculations.h"
#include "request/clock_reading.h"
#include "request/drink_log_request.h"
#include "request/input_masks.h"
#include "request/refusal_sentence.h"
#include "request/session_inputs.h"
#include "request/start_time.h"
#include "session/session_data.h"
#include "version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = kCliExitUnreadable; // usage, or a file that cannot be read or written
constexpr int kExitRefused = kCliExitRefused;    // an input the calculation refuses

// The file names exactly as the arguments gave their bytes: a name that is no UTF-8 (an old
// Latin-1 folder) cannot pass through a QString and back unchanged.
struct FileNames {
    std::string Session;
    std::string Params;
    std::string Pdf;
    std::string Csv;
};

void Line(FILE* stream, const QString& text) {
    WriteTo(stream, text + QLatin1Char('\n'));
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
        qputenv("QT_QPA_PLATFORM", kHeadlessPlatform);
        auto application = std::make_unique<QApplication>(argc, argv);
        UseShippedFonts();
        return application;
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The parameters as the window starts with them, or from the named file. Returns the exit
// status to end with, kExitOk to go on. A named file with an implausible value is refused; the
// working directory's "bac_ini.bac" with one falls back to the defaults with the window's notice.
int LoadParameters(const CliOptions& options, const FileNames& names, Cbac& bac) {
    bac.SetDefaults();
    ParamRangeFault fault;
    if (!options.paramFile.isEmpty()) {
        const int32_t read = bac.ReadParamFile(names.Params.c_str(), &fault);
        if (read == 2) {
            Line(stderr, ParamRangeFaultText(fault, options.paramFile, false));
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

// The inputs of the session file (or the design values) with the start time of --start, else the
// file's. Returns the exit status: a file that cannot be read, a value of it refused at once.
int LoadInputs(const CliOptions& options, const FileNames& names, CalcInputs& inputs) {
    if (!options.sessionFile.isEmpty()) {
        SessionData data;
        bool recognised = true;
        if (!ReadSessionData(names.Session, data, &recognised)) {
            Line(stderr, QStringLiteral("Die Sessiondatei %1 kann nicht gelesen werden.")
                             .arg(Quoted(options.sessionFile)));
            return kExitFailure;
        }
        // A file with no entry of ours (or a damaged head) would silently give the design values.
        if (!recognised) {
            Line(stderr,
                 QStringLiteral("Die Sessiondatei %1 kann nicht gelesen werden: sie enthält keine Eingaben "
                                "von Zecholin.")
                     .arg(Quoted(options.sessionFile)));
            return kExitFailure;
        }
        // An entry that stands twice, or one of the case the run would leave out, is refused by name.
        const bool caseUsed = options.backCalc || options.fromDrinks || options.caseReport ||
                              options.amount || options.DrinkLog() || options.breath;
        if (const QString refusal = SessionEntryRefusal(data, options.sessionFile, caseUsed);
            !refusal.isEmpty()) {
            Line(stderr, refusal);
            return kExitRefused;
        }
        // The body mass field takes no sign: "-80" would show as 80 kg.
        const QString mass = QString::fromStdString(data.Gewicht.value).trimmed();
        if (data.Gewicht.present && mass.startsWith(QLatin1Char('-'))) {
            Line(stderr, RefusalSentence(QStringLiteral("Körpermasse in ") + Quoted(options.sessionFile),
                                         mass, RefusalFinding::OutOfRange, MassRangeText()));
            return kExitRefused;
        }
        inputs = InputsFromSession(data);
        // A country that is none of ours would judge the case by another law unseen.
        if (!options.law && !CaseLaw(inputs)) {
            Line(stderr,
                 QStringLiteral("Der Eintrag [Rechtsordnung] in %1 ist unbrauchbar (%2): erlaubt sind de, "
                                "at und ch (oder die Option --law).")
                     .arg(Quoted(options.sessionFile), Quoted(inputs.law.trimmed())));
            return kExitRefused;
        }
    }
    if (options.law)
        inputs.law = *options.law;
    if (options.startTime)
        inputs.startTime = MaskedText(kStartTimeMask, *options.startTime);
    if (options.massTo)
        inputs.massTo = *options.massTo;
    return kExitOk;
}

// The deficit is stated whenever it is not 0.
QString DeficitLine(const Cbac& bac) {
    const QString text = DeficitText(bac.rResorpDef);
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

QString Summary(const CalcOutcome& outcome, const QString& peakClock, const Cbac& bac) {
    const QString peakLine =
        CurvesNeverRise(bac)
            ? QString::fromUtf8(kNoRiseText) + QLatin1Char('\n')
            : QStringLiteral("Maximum nach ca.: %1 min, um %2 Uhr\n").arg(outcome.minutesToPeak, peakClock);
    return peakLine +
           QStringLiteral("Max.: %1 ‰, Mittel: %2 ‰, Min.: %3 ‰\n"
                          "Widmarkfaktor: %4\n")
               .arg(outcome.peakMax, outcome.peakMean, outcome.peakMin, outcome.widmark) +
           DeficitLine(bac);
}

bool Report(const SafeWriteResult& written) {
    if (!written.ok)
        Line(stderr, QString::fromStdString(written.message));
    return written.ok;
}

// One calculation; the write-backs go into the inputs as into the window's fields. Returns the
// exit status of a refusal, or kExitOk.
int Calculate(Cbac& bac, CalcInputs& inputs, CalcOutcome& outcome, const QString& sessionFile) {
    const CalcInputs given = inputs;
    outcome = RunCalcRequest(inputs, bac);
    inputs.drinkTime = outcome.drinkTimeWriteBack.value_or(inputs.drinkTime);
    inputs.mass = outcome.massWriteBack.value_or(inputs.mass);
    if (outcome.conversionError) {
        Line(stderr, *outcome.conversionError); // names its field

        return kExitRefused;
    }
    if (!outcome.refusals.empty()) {
        Line(stderr, RefusalLine(outcome.refusals.front(), given, sessionFile));
        return kExitRefused;
    }
    return kExitOk;
}

// Why a write to the standard output failed, German; the errno of the failure.
QString StandardOutputFailure(int error) {
    QString reason;
    switch (error) {
    case EBADF:
        reason = QStringLiteral("sie ist geschlossen");
        break;
    case ENOSPC:
        reason = QStringLiteral("kein Platz mehr auf dem Datenträger");
        break;
    case EFBIG:
        reason = QStringLiteral("die erlaubte Dateigröße ist erreicht");
        break;
    case EPIPE:
        reason = QStringLiteral("der Empfänger liest nicht mehr");
        break;
    case 0:
        reason = QStringLiteral("Schreibfehler");
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error));
    }
    return QStringLiteral("Die Standardausgabe kann nicht geschrieben werden: %1.").arg(reason);
}

// Everything written to the standard output so far has arrived (or was refused: one German line).
bool StandardOutputDone() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    NoteStandardOutputErrno(errno);
    if (flushed && std::ferror(stdout) == 0)
        return true;
    // A write elsewhere failed without its reason: a descriptor open for reading only is the
    // closed standard output held by HoldClosedStandardDescriptors.
    if (StandardOutputErrno() == 0 && StandardOutputHeldClosed())
        NoteStandardOutputErrno(EBADF);
    Line(stderr, StandardOutputFailure(StandardOutputErrno()));
    return false;
}

// The files and the standard output the options ask for.
int WriteOutputs(const CliOptions& options, const CliResults& results, const QByteArray& csv) {
    if (options.CsvToStandardOutput()) {
        WriteTo(stdout, csv);
    } else if (!options.csvFile.isEmpty() &&
               !Report(SafeWriteFile(options.csvPath,
                                     std::string_view(csv.constData(), static_cast<size_t>(csv.size()))))) {
        return kExitFailure;
    }
    if (!options.pdfFile.isEmpty() &&
        !Report(WriteReportPdf(options.pdfOutput, results.inputs, results.outcome, results.bac))) {
        if (!options.csvFile.isEmpty())
            Line(stderr, CsvAlreadyWrittenLine(options));
        return kExitFailure;
    }
    // With a session the case names the evening it computed: its drink log or these drinks.
    const std::optional<EveningUsed> evening =
        options.sessionFile.isEmpty() ? std::nullopt : EveningOfMainDrinks(results.inputs, results.bac);
    if (options.json) {
        QJsonObject json = ResultsJson(results);
        if (evening)
            AddEveningJson(json, *evening);
        const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
        WriteTo(stdout, bytes);
    } else if (options.pdfFile.isEmpty() && options.csvFile.isEmpty()) {
        WriteTo(stdout, Summary(results.outcome, results.peakClock, results.bac));
        if (evening)
            Line(stdout, EveningInUseLine(*evening));
        // When one may drive again, as the window's "Grenzwerte und Zeiten" says it.
        const QString sentence = LimitsSentence(results.bac, results.inputs.startTime,
                                                CaseLaw(results.inputs).value_or(kDefaultLaw));
        if (!sentence.isEmpty())
            Line(stdout, sentence);
    }
    return kExitOk;
}

// The back-calculation's and the drinking amount's own values, refused before any file is read.
struct OwnValues {
    std::optional<BackCalcRequest> backCalc;
    std::optional<AmountInput> amount;
    std::optional<int> fromDrinksIncident;
};
std::optional<OwnValues> ReadOwnValues(const CliOptions& options, QString& refusal) {
    OwnValues values;
    // With a session the values come from its entries as well, and are read after it.
    if (options.backCalc && options.sessionFile.isEmpty() &&
        !(values.backCalc = BackCalcFromOptions(options, refusal)))
        return std::nullopt;
    if (options.amount && !(values.amount = AmountFromOptions(options, refusal)))
        return std::nullopt;
    if (options.fromDrinks && !(values.fromDrinksIncident = FromDrinksIncident(options, refusal)))
        return std::nullopt;
    return values;
}

// The back-calculation after the session's calculation: its person shares out the post-incident
// drinks, its estimate gives the band.
int FinishWithSession(const CliOptions& options, const OwnValues& own, const CliResults& results) {
    // Without a session the person is the window's design values; their curves are not asked for.
    if (own.amount)
        return FinishAmount(options, *own.amount, results.inputs, results.bac,
                            options.sessionFile.isEmpty() ? QJsonObject() : ResultsJson(results),
                            AmountPersonParagraph(results.inputs, options.sessionFile.isEmpty()));
    const BackCalcCase backCalcCase{results.inputs.name, results.inputs.date,
                                    results.inputs.backCalc.fileNumber};
    if (own.fromDrinksIncident)
        return FinishFromDrinks(options, *own.fromDrinksIncident, results.inputs, results.bac,
                                options.sessionFile.isEmpty() ? QJsonObject() : ResultsJson(results),
                                backCalcCase);
    return BackCalcOnCase(options, results.inputs, results.bac, ResultsJson(results));
}

// --expert "NAME; TITEL; ANSCHRIFT" (the parts trimmed, missing ones empty) and --addressee in
// place of the session's entries.
void ApplyReportParties(const CliOptions& options, CalcInputs::ReportParties& parties) {
    if (options.expert) {
        const QStringList parts = options.expert->split(QLatin1Char(';'));
        const auto part = [&parts](qsizetype i) { return i < parts.size() ? parts[i].trimmed() : QString(); };
        parties.expertName = part(0);
        parties.expertTitle = part(1);
        // An address may hold semicolons of its own: everything after the title is the address.
        parties.expertAddress = parts.size() > 2 ? parts.mid(2).join(QLatin1Char(';')).trimmed() : QString();
    }
    if (options.addressee)
        parties.addressee = options.addressee->trimmed();
}

// The calculation and what follows it, once the back-calculation's and the drinking amount's own
// values were accepted.
int CalculateAndWrite(const CliOptions& options, const FileNames& names, const OwnValues& own) {
    Cbac bac(256);
    CalcInputs inputs;
    if (const int status = LoadParameters(options, names, bac); status != kExitOk)
        return status;
    if (const int status = LoadInputs(options, names, inputs); status != kExitOk)
        return status;
    if (options.backCalc)
        inputs.backCalc = BackCalcFieldsWithOptions(options, inputs.backCalc);
    // A case report holds one blood sample: the drinking amount's --sample and --measured take the
    // place of a sample the session keeps, which the report back-calculates.
    if (options.caseReport && own.amount && !options.backCalc &&
        (!IsBlankClockTime(inputs.backCalc.sample.toStdString()) ||
         !inputs.backCalc.measured.trimmed().isEmpty())) {
        inputs.backCalc.sample = options.sample;
        inputs.backCalc.measured = options.measured;
    }
    ApplyReportParties(options, inputs.report);
    // The back-calculation and the bounds use the case's evening: the log where the file says so.
    const bool court = options.backCalc || own.fromDrinksIncident || options.caseReport;
    // The drinking amount needs the person alone and keeps the three drinks' keys beside it.
    const bool onLog = options.DrinkLog() || (CaseUsesDrinkLog(inputs) && (court || !own.amount));
    inputs.deficit = options.deficit || (inputs.deficit && (onLog || court));
    if (inputs.deficit)
        std::copy(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef));
    const CaseReportAsked caseReport{options.backCalc, own.fromDrinksIncident, own.amount};
    if (onLog)
        return RunDrinkLogCli(
            options, bac, inputs,
            CourtOnLog{options.backCalc, own.fromDrinksIncident, options.caseReport ? &caseReport : nullptr});

    CalcOutcome outcome;
    if (const int status = Calculate(bac, inputs, outcome, options.sessionFile); status != kExitOk)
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

    const CliResults results{inputs, outcome, bac, peakClock};
    if (options.caseReport)
        return WriteCaseReport(options, caseReport, CaseReportEvening{inputs, outcome, bac});
    if (options.backCalc || own.amount || own.fromDrinksIncident)
        return FinishWithSession(options, own, results);
    return WriteOutputs(options, results, csv);
}

int Run(const CliOptions& options, const FileNames& names, char* programName) {
    const std::unique_ptr<QCoreApplication> application =
        MakeApplication(!options.pdfFile.isEmpty(), programName);
    // The inputs carry the decimal comma of the window's edit masks; the conversions read it as
    // the window does after its start-up.
    if (DecimalSeparator() == QLatin1Char('.'))
        SetDecimalSeparator(QLatin1Char(','));
    if (options.breath) {
        CalcInputs inputs;
        if (const int status = LoadInputs(options, names, inputs); status != kExitOk)
            return status;
        return RunBreathCli(options, inputs);
    }
    QString refusal;
    const std::optional<OwnValues> own = ReadOwnValues(options, refusal);
    if (!own) {
        Line(stderr, refusal);
        return kExitRefused;
    }
    // Without a session there is no estimate to hold the sample against (and no post-incident
    // drink, which needs the session's person).
    if (own->backCalc && options.sessionFile.isEmpty() && !options.DrinkLog())
        return FinishBackCalc(options, BackCalculate(own->backCalc->input), nullptr);
    return CalculateAndWrite(options, names, *own);
}

// The bytes of an option's value as the program was given them ("--pdf NAME" or "--pdf=NAME").
std::string RawValue(int argc, char** argv, const char* name) {
    const std::string longName = std::string("--") + name;
    const std::string shortName = std::string("-") + name;
    std::string value;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == longName || argument == shortName) && i + 1 < argc) {
            value = argv[++i];
        } else if (argument.starts_with(longName + "=") || argument.starts_with(shortName + "=")) {
            value = argument.substr(argument.find('=') + 1);
        }
    }
    return value;
}

struct NamedFile {
    QString option; // "--pdf"
    QString shown;  // the name as given
    std::string bytes;
    bool output;
};

#ifndef S_ISSOCK
#define S_ISSOCK(mode) false // Windows keeps no sockets in its file system
#endif

// Why a name cannot be one of the run's files: a device, pipe, socket or folder. Empty for a
// regular file and for a name that does not exist yet.
QString NotARegularFile(const std::string& bytes) {
    struct stat status {};
    if (::stat(bytes.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("ein Ordner");
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return QStringLiteral("eine Pipe oder ein Socket");
    return QStringLiteral("ein Gerät");
}

// Two names of one file: the same existing file (also through links), or the same place.
bool SameFile(const std::string& a, const std::string& b) {
    if (const std::optional<bool> same = SameExistingFile(a, b))
        return *same;
    const auto place = [](const std::string& name) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(name), error);
        return std::filesystem::weakly_canonical(absolute, error).lexically_normal();
    };
    return place(a) == place(b);
}

// Outputs go to files of their own: never onto an input, never two onto one file, and the
// standard output ("-") to one of them only; devices are no place for an output.
bool FilesUsable(const CliOptions& options, const FileNames& names, QString& error) {
    const std::vector<NamedFile> files = {
        {QStringLiteral("--session"), options.sessionFile, names.Session, false},
        {QStringLiteral("--params"), options.paramFile, names.Params, false},
        {options.caseReport ? QStringLiteral("--case-report") : QStringLiteral("--pdf"), options.pdfFile,
         names.Pdf, true},
        {QStringLiteral("--csv"), options.csvFile, names.Csv, true},
    };
    std::vector<const NamedFile*> given;
    for (const NamedFile& file : files) {
        if (file.shown.isEmpty() || (file.output && file.shown == kCliStandardOutput))
            continue;
        // A descriptor of this process (/dev/stderr) is written like the standard output.
        const bool descriptor = file.output && DescriptorNamedBy(file.bytes) >= 0;
        if (const QString what = NotARegularFile(file.bytes); file.output && !descriptor && !what.isEmpty()) {
            error =
                QStringLiteral("%1 ist %2, keine Datei: %3 schreibt nur in Dateien (für die Standardausgabe "
                               "„-“ angeben).")
                    .arg(Quoted(file.shown), what, file.option);
            return false;
        }
        for (const NamedFile* earlier : given) {
            if ((file.output || earlier->output) && SameFile(earlier->bytes, file.bytes)) {
                const QString text =
                    earlier->output ? QStringLiteral("%1 ist bei %2 und %3 angegeben; jede Ausgabe braucht "
                                                     "eine eigene Datei.")
                                    : QStringLiteral("%1 ist die Eingabe von %2 und würde von %3 "
                                                     "überschrieben; die Ausgabe braucht eine eigene Datei.");
                error = text.arg(Quoted(file.shown), earlier->option, file.option);
                return false;
            }
        }
        given.push_back(&file);
    }
    // The standard output redirected into an input ("--case-report - >> fall.ini") would write
    // onto the case; the run writes nothing then.
    for (const NamedFile& file : files) {
        if (!file.output && !file.shown.isEmpty() && StandardOutputIsFile(file.bytes)) {
            error = QStringLiteral("Die Standardausgabe ist %1, die Eingabe von %2; die Ausgabe braucht eine "
                                   "eigene Datei.")
                        .arg(Quoted(file.shown), file.option);
            return false;
        }
    }
    const int toStandardOutput = (options.pdfFile == kCliStandardOutput ? 1 : 0) +
                                 (options.csvFile == kCliStandardOutput ? 1 : 0) + (options.json ? 1 : 0);
    if (toStandardOutput > 1) {
        error = QStringLiteral(
            "Die Standardausgabe kann nur eine Ausgabe aufnehmen (--json, --pdf - oder --csv -).");
        return false;
    }
    return true;
}

// Every output file is checked before anything is written, so that a second output that cannot be
// written does not leave the first one replaced already.
bool OutputsWritable(const CliOptions& options, const FileNames& names) {
    for (const auto& [file, bytes] :
         {std::pair{&options.pdfFile, &names.Pdf}, std::pair{&options.csvFile, &names.Csv}}) {
        if (file->isEmpty() || *file == kCliStandardOutput)
            continue;
        if (const SafeWriteResult checked = CheckSafeWriteTarget(*bytes); !checked.ok) {
            Line(stderr, QString::fromStdString(checked.message));
            return false;
        }
    }
    return true;
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    // A file-size limit makes writes fail with EFBIG instead of ending the program unannounced.
    IgnoreFileSizeSignal();
    IgnoreBrokenPipeSignal();
    HoldClosedStandardDescriptors();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    int status = kExitFailure;
    const std::optional<CliOptions> options = ParseCliOptions(arguments, error, status);
    if (!options) {
        Line(stderr, error);
        if (status == kExitFailure)
            Line(stderr, QStringLiteral("Hilfe: zecholin --help"));
        return status;
    }
    if (options->help || options->version) {
        WriteTo(stdout, options->help ? CliHelpText() : QStringLiteral("zecholin " ZECHOLIN_VERSION "\n"));
        return StandardOutputDone() ? kExitOk : kExitFailure;
    }
    const FileNames names{RawValue(argc, argv, "session"), RawValue(argc, argv, "params"),
                          RawValue(argc, argv, options->caseReport ? "case-report" : "pdf"),
                          RawValue(argc, argv, "csv")};
    CliOptions run = *options;
    // /dev/stdout, /proc/self/fd/1 and the like are the standard output: written like "-" and
    // counted as it, never a file replaced behind the redirection.
    for (auto [file, bytes] : {std::pair{&run.pdfFile, &names.Pdf}, std::pair{&run.csvFile, &names.Csv}}) {
        if (!file->isEmpty() && DescriptorNamedBy(*bytes) == STDOUT_FILENO)
            *file = kCliStandardOutput;
    }
    if (!FilesUsable(run, names, error)) {
        Line(stderr, error);
        return kExitFailure;
    }
    if (!OutputsWritable(run, names))
        return kExitFailure;
    run.csvPath = names.Csv;
    if (run.pdfFile == kCliStandardOutput) {
        // The finished page goes out whole; a failed write is reported at the end.
        run.pdfOutput = PdfOutput::Handed(QStringLiteral("Standardausgabe"),
                                          [](const QByteArray& pdf) { WriteTo(stdout, pdf); });
    } else if (!run.pdfFile.isEmpty()) {
        run.pdfOutput = PdfOutput::FileBytes(names.Pdf);
    }
    try {
        status = Run(run, names, argv[0]);
    } catch (const std::exception& failure) {
        Line(stderr, QString::fromUtf8(failure.what()));
        return kExitFailure;
    }
    // Nothing reported as done that did not reach the standard output.
    if ((status == kExitOk || std::ferror(stdout) != 0) && !StandardOutputDone())
        return kExitFailure;
    return status;
}
