#include "cli/cli_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include "platform/quoted.h"

namespace {

struct OptionEntry {
    QStringList names;
    const char* valueName; // nullptr for a switch
    const char* description;
};

// The options with their German help texts; the help is written from this one list.
const std::vector<OptionEntry>& OptionTable() {
    static const std::vector<OptionEntry> entries = {
        {{QStringLiteral("session")},
         "DATEI",
         "Eingaben aus einer Sessiondatei (Format von zecholin.ini); ohne: die Startwerte des Fensters"},
        {{QStringLiteral("params")},
         "DATEI",
         "BAK-Parameterdatei; ohne: bac_ini.bac im Arbeitsverzeichnis, falls vorhanden, sonst die "
         "eingebauten Werte"},
        {{QStringLiteral("start")}, "HH:MM", "Trinkbeginn (Uhrzeit, \"Start um\"); ohne: 19:00"},
        {{QStringLiteral("json")}, nullptr, "Ergebnisse als JSON-Objekt auf die Standardausgabe"},
        {{QStringLiteral("pdf")}, "DATEI", "Report als PDF speichern (dieselbe Seite wie im Fenster)"},
        {{QStringLiteral("csv")}, "DATEI", "Kurven als CSV speichern"},
        {{QStringLiteral("back-calc")},
         nullptr,
         "Rückrechnung einer Blutprobe auf die Tatzeit (mit --incident, --sample, --measured); mit "
         "--pdf die Seite der Rückrechnung"},
        {{QStringLiteral("incident")}, "H:MM", "Tatzeit (Rückrechnung)"},
        {{QStringLiteral("sample")}, "H:MM", "Uhrzeit der Blutentnahme (Rückrechnung)"},
        {{QStringLiteral("measured")}, "X", "Messwert der Blutprobe in Promille, z. B. 1,23 (Rückrechnung)"},
        {{QStringLiteral("drinking-end")}, "H:MM", "Trinkende (Rückrechnung); ohne: unbekannt"},
        {{QStringLiteral("drink")},
         "TEXT",
         "ein Getränk des Trinkverlaufs, \"BEGINN[-ENDE] LITER PROZENT\", z. B. \"19:00-20:30 0,5 5\" "
         "(mehrfach; statt der Getränke der Sessiondatei, der erste Beginn ist der Trinkbeginn)"},
        {{QStringLiteral("timeline")}, nullptr, "den in der Sessiondatei gespeicherten Trinkverlauf rechnen"},
        {{QStringLiteral("deficit")},
         nullptr,
         "Resorptionsdefizit 10 / 20 / 30 % (obere / mittlere / untere Kurve) berücksichtigen"},
        {{QStringLiteral("h"), QStringLiteral("help")}, nullptr, "diese Hilfe"},
        {{QStringLiteral("v"), QStringLiteral("version")}, nullptr, "Programmversion"},
    };
    return entries;
}

// "9:30" or "09:30" on the 24-hour clock, as the start-time field reports it: an hour of one
// digit stands behind a blank (" 9:30"), as typing 9:30 into the field gives.
std::optional<QString> StartTimeText(const QString& value) {
    static const QRegularExpression clock(QStringLiteral("^([01]?[0-9]|2[0-3]):([0-5][0-9])$"));
    const QRegularExpressionMatch match = clock.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') + match.captured(2);
}

QString LongName(const QString& name) {
    return QStringLiteral("--") + name;
}

// Qt's parse with our messages: an unknown option, a missing value, a stray argument, a repeated
// option with a value (it would leave open which file was meant).
bool Parse(QCommandLineParser& parser, const QStringList& arguments, QString& error) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionEntry& entry : OptionTable()) {
        QCommandLineOption option(entry.names, QString::fromUtf8(entry.description));
        if (entry.valueName != nullptr)
            option.setValueName(QString::fromUtf8(entry.valueName));
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            error = QStringLiteral("Unbekannte Option %1.")
                        .arg(Quoted((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
        } else {
            // The only other failure: an option that needs a value came last.
            error = QStringLiteral("Zur Option %1 fehlt der Wert.").arg(Quoted(arguments.last()));
        }
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unerwartetes Argument %1.").arg(Quoted(parser.positionalArguments().first()));
        return false;
    }
    for (const OptionEntry& entry : OptionTable()) {
        // Only --drink may be given more than once: each names one drink.
        if (entry.valueName != nullptr && entry.names.first() != QStringLiteral("drink") &&
            parser.values(entry.names.first()).size() > 1) {
            error = QStringLiteral("Die Option %1 ist mehrfach angegeben.")
                        .arg(Quoted(LongName(entry.names.first())));
            return false;
        }
    }
    return true;
}

bool ReadFileOptions(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    result.help = parser.isSet(QStringLiteral("help"));
    result.version = parser.isSet(QStringLiteral("version"));
    result.sessionFile = parser.value(QStringLiteral("session"));
    result.paramFile = parser.value(QStringLiteral("params"));
    result.json = parser.isSet(QStringLiteral("json"));
    result.pdfFile = parser.value(QStringLiteral("pdf"));
    result.csvFile = parser.value(QStringLiteral("csv"));
    for (const char* name : {"session", "params", "pdf", "csv"}) {
        const QString option = QString::fromLatin1(name);
        if (parser.isSet(option) && parser.value(option).isEmpty()) {
            error = QStringLiteral("Zur Option %1 fehlt der Dateiname.").arg(Quoted(LongName(option)));
            return false;
        }
    }
    return true;
}

// The back-calculation's own options belong to it; it needs its three values.
bool ReadBackCalcOptions(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    result.backCalc = parser.isSet(QStringLiteral("back-calc"));
    for (const char* name : {"incident", "sample", "measured", "drinking-end"}) {
        const QString option = QString::fromLatin1(name);
        if (parser.isSet(option) && !result.backCalc) {
            error = QStringLiteral("Die Option %1 gilt nur zusammen mit %2.")
                        .arg(Quoted(LongName(option)), Quoted(QStringLiteral("--back-calc")));
            return false;
        }
    }
    if (!result.backCalc)
        return true;
    for (const char* name : {"incident", "sample", "measured"}) {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option)) {
            error = QStringLiteral("Zur Rückrechnung fehlt die Option %1.").arg(Quoted(LongName(option)));
            return false;
        }
    }
    if (!result.csvFile.isEmpty()) {
        error = QStringLiteral("Die Option %1 gilt nicht zusammen mit %2.")
                    .arg(Quoted(QStringLiteral("--csv")), Quoted(QStringLiteral("--back-calc")));
        return false;
    }
    result.incident = parser.value(QStringLiteral("incident"));
    result.sample = parser.value(QStringLiteral("sample"));
    result.measured = parser.value(QStringLiteral("measured"));
    result.drinkingEnd = parser.value(QStringLiteral("drinking-end"));
    return true;
}

bool ReadStartTime(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    if (!parser.isSet(QStringLiteral("start")))
        return true;
    const QString value = parser.value(QStringLiteral("start"));
    const std::optional<QString> start = StartTimeText(value);
    if (!start) {
        error = QStringLiteral("Startzeit %1 ist keine Uhrzeit HH:MM (0:00 bis 23:59).").arg(Quoted(value));
        return false;
    }
    result.startTime = *start;
    return true;
}

// With a log the first drink sets the start, and the log takes the place of the session's drinks.
bool ReadDrinkLogOptions(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    result.drinks = parser.values(QStringLiteral("drink"));
    result.timeline = parser.isSet(QStringLiteral("timeline"));
    result.deficit = parser.isSet(QStringLiteral("deficit"));
    const auto conflict = [&error](const char* one, const char* other) {
        error = QStringLiteral("Die Option %1 gilt nicht zusammen mit %2.")
                    .arg(Quoted(QString::fromLatin1(one)), Quoted(QString::fromLatin1(other)));
        return false;
    };
    if (!result.drinks.isEmpty() && result.timeline)
        return conflict("--timeline", "--drink");
    const char* log = result.timeline ? "--timeline" : "--drink";
    if (result.DrinkLog() && parser.isSet(QStringLiteral("start")))
        return conflict("--start", log);
    if (result.DrinkLog() && result.backCalc)
        return conflict("--back-calc", log);
    if (result.timeline && result.sessionFile.isEmpty()) {
        error = QStringLiteral("Die Option %1 braucht %2.")
                    .arg(Quoted(QStringLiteral("--timeline")), Quoted(QStringLiteral("--session")));
        return false;
    }
    return true;
}

} // namespace

QString CliHelpText() {
    QString text = QStringLiteral(
        "Aufruf: zecholin [OPTIONEN]\n"
        "Ohne Optionen öffnet sich das Fenster. Mit einer Option rechnet Zecholin ohne Fenster\n"
        "(auch ohne Bildschirm), liest und schreibt keine zecholin.ini und endet.\n"
        "Ohne --json, --pdf und --csv erscheint eine kurze Zusammenfassung.\n\n"
        "Optionen:\n");
    for (const OptionEntry& entry : OptionTable()) {
        QStringList names;
        for (const QString& name : entry.names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (entry.valueName != nullptr)
            left += QLatin1Char(' ') + QString::fromUtf8(entry.valueName);
        text += left.leftJustified(22) + QLatin1Char(' ') + QString::fromUtf8(entry.description) +
                QLatin1Char('\n');
    }
    text +=
        QStringLiteral("\nExit-Status: 0 erfolgreich, 2 Eingabe abgelehnt (Grund auf der Fehlerausgabe),\n"
                       "1 Aufruf fehlerhaft, Datei fehlt, ist nicht lesbar oder nicht schreibbar.\n");
    return text;
}

std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error) {
    QCommandLineParser parser;
    CliOptions result;
    if (!Parse(parser, arguments, error) || !ReadFileOptions(parser, result, error) ||
        !ReadBackCalcOptions(parser, result, error) || !ReadStartTime(parser, result, error) ||
        !ReadDrinkLogOptions(parser, result, error))
        return std::nullopt;
    return result;
}
