#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What the command line asked for.
struct CliOptions {
    bool Help = false;
    bool Version = false;
    QString SessionFile; // empty: the window's design values
    QString ParamFile;   // empty: "bac_ini.bac" in the working directory if present
    // As the start-time field reports it ("19:00", " 9:30"); none: the session's, else 19:00.
    std::optional<QString> StartTime;
    bool Json = false;
    QString PdfFile;
    QString CsvFile;
    // --back-calc: a blood sample back-calculated to the time of an incident. The values stay as
    // given; the back-calculation refuses them with its own German message.
    bool BackCalc = false;
    QString Incident;    // --incident H:MM
    QString Sample;      // --sample H:MM
    QString Measured;    // --measured X (per mille, comma or point)
    QString DrinkingEnd; // --drinking-end H:MM; empty: unknown
};

// The exit statuses: the command line cannot be read (unknown option, missing or option-like value,
// a word where a number or clock time belongs, a line break at a value's end; also a file that
// cannot be read or written), or a value was read but is refused (25:00, a number out of range).
inline constexpr int kCliExitUnreadable = 1;
inline constexpr int kCliExitRefused = 2;

// Parses the arguments (the program name first). When they cannot be used returns nothing, sets
// `error` to a German line for standard error and `status` to the exit status.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error, int& status);

// The German help text of -h / --help.
QString CliHelpText();
