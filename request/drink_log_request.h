#pragma once

// The drink log ("Trinkverlauf") from its texts: the rows of the dialog's table, the session
// file and the command line's --drink all become engine drinks by the same day rules here.

#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "engine/drink_log.h"
#include "request/drink_log_row.h"

enum class DrinkLogReading {
    Read,
    Unreadable, // a part is missing, or a word stands where a clock time or a number belongs
    Refused,    // read, but a clock time does not exist (25:00, 19:60)
};

struct DrinkLogRequest {
    DrinkLogReading reading = DrinkLogReading::Read;
    QString message; // German, one line, naming the drink; empty when read
    // Minutes from the first drink's begin; litres and percent are not range-checked here
    // (ComputeDrinkLog refuses them).
    std::vector<LogDrink> drinks;
    int startMinuteOfDay = 0;   // clock time of the first begin, minutes after midnight
    std::vector<int> beginDays; // per drink: days after the first begin's day (0, 1, 2)
    std::vector<int> endDays;
};

// The rows with the day rules: a begin earlier than the previous row's begin is on the next day,
// an end earlier than its own begin too. Texts: clock times "H:MM", numbers with a decimal comma or
// point.
DrinkLogRequest ReadDrinkLog(std::span<const DrinkLogRow> rows);

// One drink read alone: its clock times as minutes after midnight of the begin's day (an end
// earlier than the begin on the next day), litres and percent. `reason` says what cannot be used,
// German and without a full stop ("„24:00“ ist keine Uhrzeit (0:00 bis 23:59)"), so that the
// callers name the drink and its file in front of it.
struct DrinkRowReading {
    DrinkLogReading reading = DrinkLogReading::Read;
    QString reason;
    int begin = 0;
    int end = 0;
    double litres = 0;
    double percent = 0;
};
DrinkRowReading ReadDrinkRow(const DrinkLogRow& row);

// One text "BEGIN[-END] LITRES PERCENT" as a row (--drink, and --after-drink with `what`
// "Nachtrunk"): three parts between blanks or tabs; `error` names the text when it has not three
// parts. The parts themselves are read by ReadDrinkRow.
std::optional<DrinkLogRow> DrinkRowFromArgument(const QString& text, QString& error,
                                                const QString& what = QStringLiteral("Getränk"));

// A number as the log reads it (decimal comma or point, an optional minus, no exponent); empty for
// anything else. A negative number is read, so that its range check refuses it as out of range.
std::optional<double> LogNumber(const QString& text);

// "19:00" or " 9:30" as H:MM; minutes after midnight. Unreadable: empty and `exists` untouched;
// a readable text that names no time of day sets `exists` to false.
std::optional<int> LogClockMinute(const QString& text, bool& exists);

// A minute of the day as the start-time field reports it ("19:00", " 9:30").
QString StartFieldText(int minuteOfDay);

// The resorption deficit of the check box "Resorptionsdefizit berücksichtigen (10 / 20 / 30 %)"
// and of --deficit: the upper curve assumes the least loss. Fractions, upper, middle, lower.
inline constexpr double kLogDeficit[3] = {0.10, 0.20, 0.30};

class Cbac;

// The computed log's curves sampled into the engine's arrays (iNumPoints points, as Calculate
// lays out its time axis) and its peaks into rBacMax/rBacMean/rBacMin, so that the chart, the
// plotter and the CSV read them as the window's curves. w16Delay becomes the middle curve's peak
// minute, rounded.
void PutDrinkLogIntoEngine(const DrinkLogResult& log, Cbac& bac);

// The model parameters of `from` (what a parameter file sets) into `to`, so that a second engine
// computes with the window's parameters without touching its results.
void CopyParameters(const Cbac& from, Cbac& to);
