#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What the command line asked for.
struct CliOptions {
    bool Help = false;
    bool Version = false;
    QString SessionFile;                         // empty: the window's design values
    QString ParamFile;                           // empty: "bac_ini.bac" in the working directory if present
    QString StartTime = QStringLiteral("19:00"); // as the start-time field reports it ("19:00", " 9:30")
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
    // A drink log instead of the session's drinks: --drink texts "BEGIN[-END] LITRES PERCENT" as
    // given, or --timeline for the log stored in the session.
    QStringList Drinks;
    bool Timeline = false;
    bool Deficit = false; // --deficit: 10 / 20 / 30 % resorption deficit (upper / middle / lower)
    bool DrinkLog() const { return Timeline || !Drinks.isEmpty(); }
};

// Parses the arguments (the program name first). On a usage error returns nothing and sets
// `error` to a German line for standard error.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error);

// The German help text of -h / --help.
QString CliHelpText();
