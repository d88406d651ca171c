#pragma once

#include <QString>

#include "engine/drink_log.h"
#include "engine/param_ranges.h"

// The German reason for a refused drink log, naming the drink as the table counts it (from 1):
// "Getränk 2: Die Menge muss zwischen 0,01 und 5 l liegen." Empty for a computed log.
QString DrinkLogRefusalText(const DrinkLogCheck& check);

// The notice for a parameter file that is not used because a value lies outside its range,
// naming the entry, the value and the range:
// "„[rSpecGrav]“ (2. Wert) 1E+300 in „bac_ini.bac“: erlaubt sind 0,7 bis 0,9 g/ml. …"
// Where the program goes on without the file, the notice says that the built-in values apply; a
// run that stops on it (the command line's --params) says only that the file is not used.
QString ParamRangeFaultText(const ParamRangeFault& fault, const QString& fileName,
                            bool builtInValuesUsed = true);

// The resorption deficit in effect, for the report, the log page and the summary:
// "Resorptionsdefizit: 10 / 20 / 30 % (obere / mittlere / untere Kurve)". Empty when all are 0.
QString DeficitText(const double (&deficit)[3]);
