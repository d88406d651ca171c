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
    // --after-drink "BEGIN[-END] LITRES PERCENT", repeatable: post-incident drinks, the three parts
    // as given ("22:10-22:20", "0,5", "5").
    QList<QStringList> afterDrinks;
    // --amount: the drinking amount from --measured at --sample since --drinking-start.
    bool amount = false;
    QString drinkingStart; // --drinking-start H:MM
};

// Parses the arguments (the program name first). On a usage error returns nothing and sets
// `error` to a German line for standard error.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error);

// The German help text of -h / --help.
QString CliHelpText();
