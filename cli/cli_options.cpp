#include "cli/cli_options.h"

#include <algorithm>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include "engine/jurisdiction.h"
#include "platform/quoted.h"
#include "request/drink_log_request.h"
#include "request/refusal_sentence.h"
#include "request/start_time.h"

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
        {{QStringLiteral("start")},
         "HH:MM",
         "Trinkbeginn (Uhrzeit, \"Start um\"); ohne: die der Sessiondatei, sonst 19:00"},
        {{QStringLiteral("mass-to")},
         "KG",
         "Körpergewicht als Bereich: das höchste Gewicht, z. B. 84 zu 78 kg der Sessiondatei (\"78 bis 84 "
         "kg\"); jeder Höchstwert rechnet mit dem leichtesten, jeder Mindestwert mit dem schwersten Gewicht"},
        {{QStringLiteral("json")}, nullptr, "Ergebnisse als JSON-Objekt auf die Standardausgabe"},
        {{QStringLiteral("pdf")}, "DATEI", "Report als PDF speichern (dieselbe Seite wie im Fenster)"},
        {{QStringLiteral("csv")}, "DATEI", "Kurven als CSV speichern"},
        {{QStringLiteral("case-report")},
         "DATEI",
         "Gutachten als PDF: der ganze Fall auf nummerierten Seiten (braucht --session; mit --back-calc, "
         "--from-drinks oder --amount samt ihren Werten die Teile dieser Rechnungen)"},
        {{QStringLiteral("expert")},
         "\"NAME[; TITEL[; ANSCHRIFT]]\"",
         "Sachverständige(r) des Gutachtens, z. B. \"Dr. Erika Muster; Fachärztin für Rechtsmedizin; "
         "Hauptstr. 1, 12345 Musterstadt\" (mit --case-report; ersetzt die Angaben der Sessiondatei)"},
        {{QStringLiteral("addressee")},
         "TEXT",
         "Empfänger des Gutachtens (Gericht, Staatsanwaltschaft oder Kanzlei; mit --case-report)"},
        {{QStringLiteral("back-calc")},
         nullptr,
         "Rückrechnung einer Blutprobe auf die Tatzeit (mit --incident, --sample, --measured; mit "
         "--session aus deren Einträgen, jede Option ersetzt ihren Eintrag); mit --pdf die Seite der "
         "Rückrechnung"},
        {{QStringLiteral("incident")},
         "H:MM",
         "Tatzeit (Rückrechnung, Hochrechnung aus Trinkmengen; bei --breath die Fahrt)"},
        {{QStringLiteral("sample")}, "H:MM", "Uhrzeit der Blutentnahme (Rückrechnung)"},
        {{QStringLiteral("measured")},
         "X",
         "Messwert der Blutprobe in Promille, z. B. 1,23 oder als Mittelwert des Labors 1,234 "
         "oder als 2 bis 6 Einzelwerte des Labors \"1,12 1,14 1,10 1,13\" (Rückrechnung)"},
        {{QStringLiteral("sample2")},
         "H:MM",
         "Uhrzeit einer zweiten Blutentnahme (Rückrechnung, mit --measured2)"},
        {{QStringLiteral("measured2")}, "X", "Messwert der zweiten Blutprobe (Rückrechnung, mit --sample2)"},
        {{QStringLiteral("serum")},
         nullptr,
         "die Messwerte sind Serum- oder Plasmawerte in g/l; sie werden für den Höchstwert durch 1,2, für "
         "den Mindestwert durch 1,236 geteilt (Rückrechnung)"},
        {{QStringLiteral("drinking-end")}, "H:MM", "Trinkende (Rückrechnung, --breath); ohne: unbekannt"},
        {{QStringLiteral("after-drink")},
         "\"BEGINN[-ENDE] LITER PROZENT\"",
         "Nachtrunk nach der Tat, z. B. \"22:10-22:20 0,5 5\" (Rückrechnung, bis zu fünfmal; braucht "
         "--session für die Person)"},
        {{QStringLiteral("from-drinks")},
         nullptr,
         "Höchst- und Mindestwert aus den Trinkmengen zur Tatzeit (mit --incident; die Getränke aus "
         "--session, --drink oder --timeline); mit --pdf die Seite"},
        {{QStringLiteral("amount")},
         nullptr,
         "Trinkmenge aus einem Messwert (mit --measured, --sample, --drinking-start; Person aus --session "
         "oder den Startwerten)"},
        {{QStringLiteral("drinking-start")}, "H:MM", "Trinkbeginn (Trinkmenge)"},
        {{QStringLiteral("drink")},
         "TEXT",
         "ein Getränk des Trinkverlaufs, \"BEGINN[-ENDE] LITER PROZENT\", z. B. \"19:00-20:30 0,5 5\" "
         "(mehrfach; statt der Getränke der Sessiondatei, der erste Beginn ist der Trinkbeginn)"},
        {{QStringLiteral("timeline")}, nullptr, "den in der Sessiondatei gespeicherten Trinkverlauf rechnen"},
        {{QStringLiteral("deficit")},
         nullptr,
         "Resorptionsdefizit 10 / 20 / 30 % (obere / mittlere / untere Kurve) berücksichtigen, was "
         "auch die Sessiondatei sagt"},
        {{QStringLiteral("law")},
         "de|at|ch",
         "Rechtsordnung des Falls: de Deutschland, at Österreich, ch Schweiz; bestimmt die Grenzwerte, "
         "ihre Zeiten und die Regeln der Atemalkoholmessung (ohne: die der Sessiondatei, sonst de)"},
        {{QStringLiteral("breath")},
         "\"WERT [WERT]\"",
         "Atemalkoholmessung: ein oder zwei Einzelwerte in mg/l, getrennt durch Leerzeichen oder Semikolon, "
         "z. B. \"0,249 0,252\" (mit --breath-time; --incident die Fahrt, --drinking-end das Trinkende; "
         "mit --json als Objekt \"breath\", mit --pdf als Seite)"},
        {{QStringLiteral("breath-time")}, "H:MM", "Uhrzeit der Atemalkoholmessung (mit --breath)"},
        {{QStringLiteral("h"), QStringLiteral("help")}, nullptr, "diese Hilfe"},
        {{QStringLiteral("v"), QStringLiteral("version")}, nullptr, "Programmversion"},
    };
    return entries;
}

// Options that cannot both be honoured: given together they are a usage error naming both. With
// `unless`, only when each of those options is missing (the start time is used by a
// back-calculation only through the session's curves). Listed once here; the help and the checks
// are written from it.
struct OptionConflict {
    const char* option;
    const char* other;
    std::vector<const char*> unless = {};
};
const std::vector<OptionConflict>& ConflictTable() {
    static const std::vector<OptionConflict> conflicts = {
        {"amount", "back-calc", {"case-report"}},
        {"csv", "back-calc"},
        {"csv", "amount"},
        {"amount", "drink", {"case-report"}},
        {"amount", "timeline", {"case-report"}},
        // Without an evening the back-calculation draws no curve, so no deficit is used.
        {"deficit", "back-calc", {"session", "drink", "timeline"}},
        {"deficit", "amount", {"case-report"}},
        {"timeline", "drink"},
        {"start", "drink"},
        {"start", "timeline"},
        {"start", "back-calc", {"session"}},
        {"start", "amount", {"session"}},
        // Without an evening the back-calculation draws no curve, so no parameter is used.
        {"params", "back-calc", {"session", "drink", "timeline"}},
        // Likewise no person: the rules of the back-calculation alone take no weight.
        {"mass-to", "back-calc", {"session", "drink", "timeline"}},
        {"from-drinks", "back-calc"},
        {"from-drinks", "amount"},
        {"csv", "from-drinks"},
        {"deficit", "from-drinks", {"case-report"}},
        // The drinking amount reads --measured as whole blood; a serum value would be taken for one.
        {"serum", "amount"},
        // The case report is a document of its own, written alone.
        {"case-report", "pdf"},
        {"case-report", "csv"},
        {"case-report", "json"},
        // A breath test is judged on its own: no blood sample, no estimate beside it.
        {"breath", "back-calc"},
        {"breath", "amount"},
        {"breath", "from-drinks"},
        {"breath", "case-report"},
        {"breath", "csv"},
    };
    return conflicts;
}

QString LongName(const QString& name) {
    return QStringLiteral("--") + name;
}

// " ohne „--session“, „--drink“ oder „--timeline“" (unquoted for the help's list); empty without.
QString UnlessText(const OptionConflict& conflict, bool quoted) {
    QStringList names;
    for (const char* name : conflict.unless) {
        const QString option = LongName(QString::fromLatin1(name));
        names << (quoted ? Quoted(option) : option);
    }
    if (names.isEmpty())
        return {};
    const QString last = names.takeLast();
    return QStringLiteral(" ohne ") +
           (names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last);
}

// "--json=1": the switch that was given a value, named as written ("--json"), or empty.
QString SwitchGivenAValue(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--"))
            break;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (!argument.startsWith(QLatin1Char('-')) || equals < 0)
            continue;
        const QString name = argument.left(equals);
        for (const OptionEntry& entry : OptionTable()) {
            for (const QString& known : entry.names) {
                if (entry.valueName == nullptr &&
                    (name == LongName(known) || name == QLatin1Char('-') + known))
                    return name;
            }
        }
    }
    return {};
}

// A value that looks like an option ("--json", "-h") was meant as one; "-" alone is the standard
// output, and a minus before a digit is a number.
bool LooksLikeOption(const QString& value) {
    return value.size() > 1 && value.startsWith(QLatin1Char('-')) && !value[1].isDigit();
}

// Values Qt took that cannot be meant: an option in place of a value, a line break at the end (a
// value pasted from a file), characters that belong in no clock time or number.
bool IsMeasuredOption(const QString& name) {
    return name == QStringLiteral("measured") || name == QStringLiteral("measured2");
}

bool ValuesReadable(const QCommandLineParser& parser, QString& error) {
    for (const OptionEntry& entry : OptionTable()) {
        const QString& name = entry.names.first();
        if (entry.valueName == nullptr || !parser.isSet(name))
            continue;
        const QString value = parser.value(name);
        const QString valueName = QString::fromLatin1(entry.valueName);
        static const QRegularExpression clockCharacters(QStringLiteral("^[0-9:]*\\z"));
        static const QRegularExpression numberCharacters(QStringLiteral("^[-+0-9,.]*\\z"));
        // A measured value may be the lab's single values, separated by blanks or semicolons.
        static const QRegularExpression singleValueCharacters(QStringLiteral("^[-+0-9,.; \\t]*\\z"));
        if (LooksLikeOption(value)) {
            error = QStringLiteral("Zur Option %1 fehlt der Wert (%2 ist eine Option).")
                        .arg(Quoted(LongName(name)), Quoted(value));
        } else if (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r'))) {
            error = QStringLiteral("Der Wert der Option %1 endet mit einem Zeilenumbruch.")
                        .arg(Quoted(LongName(name)));
        } else if (valueName.contains(QLatin1Char(':')) && !clockCharacters.match(value).hasMatch()) {
            error = QStringLiteral("Zur Option %1 gehört eine Uhrzeit %2, nicht %3.")
                        .arg(Quoted(LongName(name)), valueName, Quoted(value));
        } else if ((valueName == QStringLiteral("X") || name == QStringLiteral("breath")) &&
                   !numberCharacters.match(value).hasMatch() &&
                   !((IsMeasuredOption(name) || name == QStringLiteral("breath")) &&
                     singleValueCharacters.match(value).hasMatch())) {
            error = QStringLiteral("Zur Option %1 gehört eine Zahl, nicht %2.")
                        .arg(Quoted(LongName(name)), Quoted(value));
        } else {
            continue;
        }
        return false;
    }
    return true;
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
        } else if (const QString name = SwitchGivenAValue(arguments); !name.isEmpty()) {
            error = QStringLiteral("Die Option %1 nimmt keinen Wert.").arg(Quoted(name));
        } else {
            // The only other failure: an option that needs a value came last.
            error = QStringLiteral("Zur Option %1 fehlt der Wert.").arg(Quoted(arguments.last()));
        }
        return false;
    }
    return ValuesReadable(parser, error);
}

// The rest of the checks on a parse that Qt accepted.
bool NoStrayOrRepeated(const QCommandLineParser& parser, QString& error) {
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unerwartetes Argument %1.").arg(Quoted(parser.positionalArguments().first()));
        return false;
    }
    for (const OptionEntry& entry : OptionTable()) {
        // Only --drink and --after-drink may be given more than once: each names one drink.
        if (entry.valueName != nullptr && entry.names.first() != QStringLiteral("after-drink") &&
            entry.names.first() != QStringLiteral("drink") && parser.values(entry.names.first()).size() > 1) {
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
    if (parser.isSet(QStringLiteral("mass-to")))
        result.massTo = parser.value(QStringLiteral("mass-to"));
    // The case report goes where a page goes; --case-report names its file.
    if (parser.isSet(QStringLiteral("case-report"))) {
        result.caseReport = true;
        result.pdfFile = parser.value(QStringLiteral("case-report"));
    }
    for (const char* name : {"expert", "addressee"}) {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option))
            continue;
        if (!result.caseReport) {
            error = QStringLiteral("Die Option %1 gilt nur zusammen mit %2.")
                        .arg(Quoted(LongName(option)), Quoted(QStringLiteral("--case-report")));
            return false;
        }
        (option == QLatin1String("expert") ? result.expert : result.addressee) = parser.value(option);
    }
    for (const char* name : {"session", "params", "pdf", "csv", "case-report"}) {
        const QString option = QString::fromLatin1(name);
        if (parser.isSet(option) && parser.value(option).isEmpty()) {
            error = QStringLiteral("Zur Option %1 fehlt der Dateiname.").arg(Quoted(LongName(option)));
            return false;
        }
    }
    return true;
}

QString OnlyWith(const char* option, const QString& with) {
    return QStringLiteral("Die Option %1 gilt nur zusammen mit %2.")
        .arg(Quoted(LongName(QString::fromLatin1(option))), Quoted(with));
}

// The options that belong to --back-calc or --amount alone, or to either.
bool CheckOwners(const QCommandLineParser& parser, const CliOptions& result, QString& error) {
    const QString backCalc = QStringLiteral("--back-calc");
    const QString amount = QStringLiteral("--amount");
    if (parser.isSet(QStringLiteral("incident")) && !result.backCalc && !result.fromDrinks &&
        !result.breath) {
        error = OnlyWith("incident", backCalc);
        return false;
    }
    if (parser.isSet(QStringLiteral("breath-time")) && !result.breath) {
        error = OnlyWith("breath-time", QStringLiteral("--breath"));
        return false;
    }
    for (const char* name : {"drinking-end", "after-drink", "sample2", "measured2", "serum"})
        if (parser.isSet(QString::fromLatin1(name)) && !result.backCalc &&
            !(result.breath && QLatin1String(name) == QLatin1String("drinking-end"))) {
            error = OnlyWith(name, backCalc);
            return false;
        }
    if (parser.isSet(QStringLiteral("drinking-start")) && !result.amount) {
        error = OnlyWith("drinking-start", amount);
        return false;
    }
    for (const char* name : {"sample", "measured"})
        if (parser.isSet(QString::fromLatin1(name)) && !result.backCalc && !result.amount) {
            error = OnlyWith(name, backCalc);
            return false;
        }
    return true;
}

// The first pair of the conflict table that was given together.
bool NoConflict(const QCommandLineParser& parser, QString& error) {
    const auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    for (const OptionConflict& conflict : ConflictTable()) {
        if (!isSet(conflict.option) || !isSet(conflict.other) ||
            std::any_of(conflict.unless.begin(), conflict.unless.end(), isSet))
            continue;
        error = QStringLiteral("Die Option %1 gilt nicht zusammen mit %2")
                    .arg(Quoted(LongName(QString::fromLatin1(conflict.option))),
                         Quoted(LongName(QString::fromLatin1(conflict.other)))) +
                UnlessText(conflict, true) + QLatin1Char('.');
        return false;
    }
    return true;
}

bool Needs(const QCommandLineParser& parser, std::initializer_list<const char*> names, const char* what,
           QString& error) {
    for (const char* name : names) {
        if (!parser.isSet(QString::fromLatin1(name))) {
            error = QStringLiteral("Zur %1 fehlt die Option %2.")
                        .arg(QString::fromUtf8(what), Quoted(LongName(QString::fromLatin1(name))));
            return false;
        }
    }
    return true;
}

// "BEGIN[-END] LITRES PERCENT", read as a --drink is: three parts between blanks or tabs, a clock
// time or number that cannot be read is a usage error. A clock time that names no time of day, and
// what the values say, are refused by the back-calculation with its own German line.
bool ReadAfterDrinks(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    const QStringList values = parser.values(QStringLiteral("after-drink"));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const std::optional<DrinkLogRow> row =
            DrinkRowFromArgument(values[i], error, QStringLiteral("Nachtrunk"));
        if (!row)
            return false;
        if (const DrinkRowReading reading = ReadDrinkRow(*row);
            reading.reading == DrinkLogReading::Unreadable) {
            error = QStringLiteral("Nachtrunk %1: %2.").arg(i + 1).arg(reading.reason);
            return false;
        }
        const QString clocks = row->end.isEmpty() ? row->begin : row->begin + QLatin1Char('-') + row->end;
        result.afterDrinks << QStringList{clocks, row->litres, row->percent};
    }
    if (!result.afterDrinks.isEmpty() && result.sessionFile.isEmpty()) {
        error = QStringLiteral("Der Nachtrunk braucht die Person aus einer Sessiondatei (Option %1).")
                    .arg(Quoted(QStringLiteral("--session")));
        return false;
    }
    return true;
}

// The back-calculation's and the drinking amount's own options belong to them; each needs its values.
bool ReadBackCalcOptions(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    result.backCalc = parser.isSet(QStringLiteral("back-calc"));
    result.breath = parser.isSet(QStringLiteral("breath"));
    result.breathValues = parser.value(QStringLiteral("breath"));
    result.breathTime = parser.value(QStringLiteral("breath-time"));
    result.amount = parser.isSet(QStringLiteral("amount"));
    result.fromDrinks = parser.isSet(QStringLiteral("from-drinks"));
    if (!NoConflict(parser, error) || !CheckOwners(parser, result, error))
        return false;
    if (result.fromDrinks && !Needs(parser, {"incident"}, "Hochrechnung aus Trinkmengen", error))
        return false;
    // A second sample is its clock time and its value together.
    if (parser.isSet(QStringLiteral("sample2")) != parser.isSet(QStringLiteral("measured2")) &&
        !Needs(parser, {"sample2", "measured2"}, "zweiten Blutprobe", error))
        return false;
    // With a session file its "[RR_…]" entries give what the options leave out.
    if (result.backCalc && ((result.sessionFile.isEmpty() &&
                             !Needs(parser, {"incident", "sample", "measured"}, "Rückrechnung", error)) ||
                            !ReadAfterDrinks(parser, result, error)))
        return false;
    if (result.amount && !Needs(parser, {"measured", "sample", "drinking-start"}, "Trinkmenge", error))
        return false;
    // With a session its "[AAK_Zeit]" gives the time the option leaves out.
    if (result.breath && result.sessionFile.isEmpty() &&
        !Needs(parser, {"breath-time"}, "Atemalkoholmessung", error))
        return false;
    result.incident = parser.value(QStringLiteral("incident"));
    result.sample = parser.value(QStringLiteral("sample"));
    result.measured = parser.value(QStringLiteral("measured"));
    result.drinkingEnd = parser.value(QStringLiteral("drinking-end"));
    result.drinkingStart = parser.value(QStringLiteral("drinking-start"));
    result.sample2 = parser.value(QStringLiteral("sample2"));
    result.measured2 = parser.value(QStringLiteral("measured2"));
    result.serum = parser.isSet(QStringLiteral("serum"));
    for (const char* name : {"incident", "sample", "measured", "drinking-end", "sample2", "measured2"})
        if (parser.isSet(QString::fromLatin1(name)))
            result.backCalcGiven << QString::fromLatin1(name);
    return true;
}

// The start time is read like every clock value (digits and a colon); a time that is no time of
// day is refused (exit status 2), like the back-calculation's clock times.
bool ReadStartTime(const QCommandLineParser& parser, CliOptions& result, QString& error, int& status) {
    if (!parser.isSet(QStringLiteral("start")))
        return true;
    const QString value = parser.value(QStringLiteral("start"));
    const std::optional<QString> start = StartTimeFieldText(value);
    if (!start) {
        error = RefusalSentence(QStringLiteral("Startzeit"), value, RefusalFinding::NoClockTime);
        status = kCliExitRefused;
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
    for (const bool needsSession : {result.timeline, result.caseReport}) {
        if (needsSession && result.sessionFile.isEmpty()) {
            error = QStringLiteral("Die Option %1 braucht %2.")
                        .arg(Quoted(result.timeline ? QStringLiteral("--timeline")
                                                    : QStringLiteral("--case-report")),
                             Quoted(QStringLiteral("--session")));
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// The description after the option names, broken at blanks so that no line of the help is wider
// than a terminal's 80 columns; continuation lines start under the description.
QString HelpEntry(const QString& left, const QString& description) {
    constexpr qsizetype kWidth = 80;
    constexpr qsizetype kIndent = 23;
    QString text = left.leftJustified(kIndent - 1) + QLatin1Char(' ');
    qsizetype column = text.size();
    if (left.size() >= kIndent - 1) {
        text = left + QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
        column = kIndent;
    }
    bool first = true;
    for (const QString& word : description.split(QLatin1Char(' '))) {
        if (!first && column + 1 + word.size() > kWidth) {
            text += QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
            column = kIndent;
        } else if (!first) {
            text += QLatin1Char(' ');
            ++column;
        }
        text += word;
        column += word.size();
        first = false;
    }
    return text + QLatin1Char('\n');
}

} // namespace

QString CliHelpText() {
    QString text =
        QStringLiteral("Aufruf: zecholin [OPTIONEN]\n"
                       "Ohne Optionen öffnet sich das Fenster. Mit einer Option rechnet Zecholin ohne\n"
                       "Fenster (auch ohne Bildschirm), liest und schreibt keine zecholin.ini und endet.\n"
                       "Ohne --json, --pdf und --csv erscheint eine kurze Zusammenfassung.\n"
                       "DATEI \"-\" bei --pdf und --csv: die Standardausgabe.\n\n"
                       "Optionen:\n");
    for (const OptionEntry& entry : OptionTable()) {
        QStringList names;
        for (const QString& name : entry.names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (entry.valueName != nullptr)
            left += QLatin1Char(' ') + QString::fromUtf8(entry.valueName);
        text += HelpEntry(left, QString::fromUtf8(entry.description));
    }
    QStringList pairs;
    for (const OptionConflict& conflict : ConflictTable()) {
        pairs << LongName(QString::fromLatin1(conflict.option)) + QStringLiteral(" mit ") +
                     LongName(QString::fromLatin1(conflict.other)) + UnlessText(conflict, false);
    }
    text +=
        QLatin1Char('\n') + HelpEntry(QStringLiteral("Nicht zusammen:"), pairs.join(QStringLiteral(", ")));
    text += QStringLiteral("\nExit-Status: 0 erfolgreich;\n"
                           "1 Aufruf nicht lesbar (unbekannte Option, fehlender Wert, Wort statt Zahl oder\n"
                           "  Uhrzeit), Datei fehlt, ist nicht lesbar oder nicht schreibbar;\n"
                           "2 Wert gelesen, aber abgelehnt (z. B. 25:00, Zahl außerhalb des Bereichs);\n"
                           "  der Grund steht auf der Fehlerausgabe.\n");
    return text;
}

QString CsvAlreadyWrittenLine(const CliOptions& options) {
    return options.CsvToStandardOutput()
               ? QStringLiteral("Die Kurven (--csv) stehen bereits auf der Standardausgabe.")
               : QStringLiteral("Die Kurven (--csv) sind bereits in %1 geschrieben.")
                     .arg(Quoted(options.csvFile));
}

namespace {

// --law takes a code of ours; the case's country is then that one, whatever the session says.
bool ReadLawOption(const QCommandLineParser& parser, CliOptions& result, QString& error) {
    if (!parser.isSet(QStringLiteral("law")))
        return true;
    const QString value = parser.value(QStringLiteral("law"));
    if (!LawFromCode(value.toStdString())) {
        error = QStringLiteral("Zur Option %1 gehört de, at oder ch, nicht %2.")
                    .arg(Quoted(QStringLiteral("--law")), Quoted(value));
        return false;
    }
    result.law = value.trimmed().toLower();
    return true;
}

} // namespace

std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error, int& status) {
    QCommandLineParser parser;
    CliOptions result;
    status = kCliExitUnreadable;
    if (!Parse(parser, arguments, error) || !NoStrayOrRepeated(parser, error) ||
        !ReadFileOptions(parser, result, error) || !ReadBackCalcOptions(parser, result, error) ||
        !ReadStartTime(parser, result, error, status) || !ReadDrinkLogOptions(parser, result, error) ||
        !ReadLawOption(parser, result, error))
        return std::nullopt;
    return result;
}
