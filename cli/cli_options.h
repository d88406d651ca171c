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
};

// Parses the arguments (the program name first). On a usage error returns nothing and sets
// `error` to a German line for standard error.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error);

// The German help text of -h / --help.
QString CliHelpText();
