#pragma once

// The case: everything one person's calculations share, as plain texts and switches without
// widgets. The window shows it, the session file keeps it (request/session_inputs.h), and the
// command line reads it from the file; each calculation takes it whole.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "request/drink_log_row.h"

// The inputs as the controls report them: texts with the literals of their edit masks and the
// decimal comma ("01,00", "1,72"), the digits alone where the mask keeps no literals ("62").
// The initial values are the window's design values.
struct CalcInputs {
    QString date = QStringLiteral("  .  .    "); // not read by the request; printed by the report
    QString name = QStringLiteral("N. N.");      // likewise
    int32_t mode = 0;                            // 0 individual (body water), 1 general factors
    QString mass = QStringLiteral("62");         // kg
    QString height = QStringLiteral("1,72");     // m, individual mode only
    QString age = QStringLiteral("35");          // years, individual mode only
    bool female = false;
    int32_t mealIndex = 1;                    // 0 "leerer Magen" .. 3 "große Mahlzeit"; -1 nothing selected
    QString drinkTime = QStringLiteral("60"); // minutes
    std::array<QString, 3> volume = {QStringLiteral("01,00"), QStringLiteral("00,00"),
                                     QStringLiteral("00,00")}; // litres
    std::array<QString, 3> percent = {QStringLiteral("05,00"), QStringLiteral("00,00"),
                                      QStringLiteral("00,00")}; // percent by volume
    QString startTime = QStringLiteral("19:00"); // clock time drinking began; not read by the request
    // The back-calculation dialog's inputs as its fields report them; not read by the request.
    struct BackCalcFields {
        QString incident, sample, measured, drinkingEnd, fileNumber;
        // A second sample and whether the values are serum (g/l).
        QString sample2 = {}, measured2 = {};
        bool serum = false;
        // The drinks after the incident ("Nachtrunk"), the dialog's rows up to the last one used;
        // a row left empty between two keeps its place.
        std::vector<DrinkLogRow> afterDrinks = {};
        bool operator==(const BackCalcFields&) const = default;
    } backCalc;
    std::vector<DrinkLogRow> log; // the drink log ("Trinkverlauf"); not read by the request
    // The evening the calculations of the case use: the drink log instead of the three drinks.
    bool logInUse = false;
    // The resorption deficit of 10 / 20 / 30 % (upper / middle / lower curve) instead of the
    // parameter file's.
    bool deficit = false;
    // Who writes the case report and for whom, as the dialog "Angaben zum Gutachten" reports them:
    // the expert's name, title and address, the addressee (court, prosecutor or law firm), the
    // place and the date of the report ("dd.mm.jjjj"; empty: the day it is made). Not read by the
    // request; printed by the case report.
    struct ReportParties {
        QString expertName, expertTitle, expertAddress, addressee, place, date;
        bool operator==(const ReportParties&) const = default;
    } report;
    // The heaviest weight where the body mass is known as a range ("78 bis 84 kg"): kg as the mass
    // is typed; blank for none. Every bound takes the end in the accused's favour.
    QString massTo = {};
    // The country whose law the case is judged by, as its code is stored ("de", "at", "ch"; a code
    // of a damaged file is kept as it stood and refused where it is used: request/breath_request.h).
    QString law = QStringLiteral("de");
    // A breath test: its clock time and one or two single values in mg/l, as typed ("0,249").
    // The time of driving is the back-calculation's incident, the end of drinking its drinking end
    // or the drink log's last drink.
    struct BreathFields {
        QString time, value1, value2;
        bool operator==(const BreathFields&) const = default;
    } breath;
    bool operator==(const CalcInputs&) const = default;
};

// The whole case under its own name: the person, the evening, the deficit choice and the
// incident. Every calculation of request/case_calculations.h is a function of it.
using Case = CalcInputs;
