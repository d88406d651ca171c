#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "platform/printer.h"

// "-" in place of an output's file name: the standard output.
inline const QString kCliStandardOutput = QStringLiteral("-");

// What the command line asked for.
struct CliOptions {
    bool help = false;
    bool version = false;
    QString sessionFile; // empty: the window's design values
    QString paramFile;   // empty: "bac_ini.bac" in the working directory if present
    // As the start-time field reports it ("19:00", " 9:30"); none: the session's, else 19:00.
    std::optional<QString> startTime;
    // --mass-to KG: the heaviest weight of a range, in place of the session's; checked by the request.
    std::optional<QString> massTo;
    bool json = false;
    QString pdfFile;
    // --case-report: the whole case as one document into pdfFile (the file of --case-report).
    bool caseReport = false;
    // --expert "NAME[; TITEL[; ANSCHRIFT]]" and --addressee TEXT (with --case-report): who writes
    // the report and for whom, in place of the session's entries; none: the session's.
    std::optional<QString> expert;
    std::optional<QString> addressee;
    QString csvFile;
    // --back-calc: a blood sample back-calculated to the time of an incident. The values stay as
    // given; the back-calculation refuses them with its own German message.
    bool backCalc = false;
    QString incident;    // --incident H:MM
    QString sample;      // --sample H:MM
    QString measured;    // --measured X (per mille, comma or point)
    QString drinkingEnd; // --drinking-end H:MM; empty: unknown
    QString sample2;     // --sample2 H:MM: a second blood sample; empty: none
    QString measured2;   // --measured2 X: its measured value
    bool serum = false;  // --serum: the measured values are serum or plasma ethanol in g/l
    // The names of the back-calculation's value options given ("incident", "measured2"): each
    // takes the place of its session entry.
    QStringList backCalcGiven;
    // --after-drink "BEGIN[-END] LITRES PERCENT", repeatable: post-incident drinks, the three parts
    // as given ("22:10-22:20", "0,5", "5").
    QList<QStringList> afterDrinks;
    // --from-drinks: the highest and lowest value the evening's drinks give at --incident.
    bool fromDrinks = false;
    // --amount: the drinking amount from --measured at --sample since --drinking-start.
    bool amount = false;
    QString drinkingStart; // --drinking-start H:MM
    // A drink log instead of the session's drinks: --drink texts "BEGIN[-END] LITRES PERCENT" as
    // given, or --timeline for the log stored in the session.
    QStringList drinks;
    bool timeline = false;
    // --law de|at|ch: the country whose levels and rules apply, in place of the session's entry.
    std::optional<QString> law;
    // --breath "0,249 0,252": a breath test of one or two single values in mg/l as given, at
    // --breath-time H:MM (else the session's); --incident is the time of driving, --drinking-end the
    // end of drinking (else the session's).
    bool breath = false;
    QString breathValues;
    QString breathTime;
    bool deficit = false; // --deficit: 10 / 20 / 30 % resorption deficit (upper / middle / lower)
    // Where the outputs go, set by the run from the arguments' bytes (a name that is no UTF-8 is
    // used as given): the PDF into its file or handed to the standard output, the CSV's file name.
    PdfOutput pdfOutput;
    std::string csvPath;
    bool DrinkLog() const { return timeline || !drinks.isEmpty(); }
    bool CsvToStandardOutput() const { return csvFile == kCliStandardOutput; }
};

// The exit statuses: the command line cannot be read (unknown option, missing or option-like value,
// a word where a number or clock time belongs, a line break at a value's end; also a file that
// cannot be read or written), or a value was read but is refused (25:00, a number out of range).
inline constexpr int kCliExitUnreadable = 1;
inline constexpr int kCliExitRefused = 2;

// After a failed PDF: the line that says the CSV, written before it, is there already.
QString CsvAlreadyWrittenLine(const CliOptions& options);

// Parses the arguments (the program name first). When they cannot be used returns nothing, sets
// `error` to a German line for standard error and `status` to the exit status.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error, int& status);

// The German help text of -h / --help.
QString CliHelpText();
