#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What the command line asked for.
struct CliOptions {
    bool help = false;
    bool version = false;
    QString sessionFile;                         // empty: the window's design values
    QString paramFile;                           // empty: "bac_ini.bac" in the working directory if present
    QString startTime = QStringLiteral("19:00"); // as the start-time field reports it ("19:00", " 9:30")
    bool json = false;
    QString pdfFile;
    QString csvFile;
    // --back-calc: a blood sample back-calculated to the time of an incident. The values stay as
    // given; the back-calculation refuses them with its own German message.
    bool backCalc = false;
    QString incident;    // --incident H:MM
    QString sample;      // --sample H:MM
    QString measured;    // --measured X (per mille, comma or point)
    QString drinkingEnd; // --drinking-end H:MM; empty: unknown
    // A drink log instead of the session's drinks: --drink texts "BEGIN[-END] LITRES PERCENT" as
    // given, or --timeline for the log stored in the session.
    QStringList drinks;
    bool timeline = false;
    bool deficit = false; // --deficit: 10 / 20 / 30 % resorption deficit (upper / middle / lower)
    bool DrinkLog() const { return timeline || !drinks.isEmpty(); }
};

// Parses the arguments (the program name first). On a usage error returns nothing and sets
// `error` to a German line for standard error.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error);

// The German help text of -h / --help.
QString CliHelpText();
