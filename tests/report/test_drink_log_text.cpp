/*
 * Compares the German texts for a refused drinking log and for a parameter outside its range with
 * fixed wordings. Both tests walk a local table, call one text function per row and decode the
 * expected UTF-8 literal before comparing. The inputs are set by hand, so no log is checked and no
 * parameter file is read here. Indexes in the inputs count from zero, the texts from one.
 */
#include "report/drink_log_text.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

namespace {

// The check pairs a status with the zero-based index of the drink at fault, or -1 where the text
// names no single drink.
struct RefusalCase {
    DrinkLogCheck check;
    const char* text;
};

TEST(DrinkLogText, EachRefusalNamesTheDrink) {
    // TooManyDrinks carries index 50, the first drink beyond the limit, and so reads "Getränk 51".
    const RefusalCase cases[] = {
        {{DrinkLogStatus::Computed, -1}, ""},
        {{DrinkLogStatus::NoDrink, -1}, "Der Trinkverlauf enthält kein Getränk."},
        {{DrinkLogStatus::TooManyDrinks, 50}, "Getränk 51: Ein Trinkverlauf hat höchstens 50 Getränke."},
        {{DrinkLogStatus::NotFinite, 0},
         "Getränk 1: Beginn, Ende, Menge oder Vol.-% ist keine gültige Zahl."},
        {{DrinkLogStatus::LitresOutOfRange, 2}, "Getränk 3: Die Menge muss zwischen 0,01 und 5 l liegen."},
        {{DrinkLogStatus::PercentOutOfRange, 1},
         "Getränk 2: Der Alkoholgehalt muss zwischen 0,01 und 100 Vol.-% liegen."},
        {{DrinkLogStatus::BeginBeforeStart, 4}, "Getränk 5: Der Beginn liegt vor dem ersten Getränk."},
        {{DrinkLogStatus::EndBeforeBegin, 1}, "Getränk 2: Das Ende liegt vor dem Beginn."},
        {{DrinkLogStatus::TooLong, 7}, "Getränk 8: Der Trinkverlauf ist länger als 48 Stunden."},
        {{DrinkLogStatus::ModelRefused, -1},
         "Mit diesen Angaben und BAK-Parametern ergibt sich keine gültige Kurve (Parameterdatei prüfen)."},
    };
    for (const RefusalCase& c : cases) {
        EXPECT_EQ(DrinkLogRefusalText(c.check), QString::fromUtf8(c.text));
    }
}

TEST(DrinkLogText, ParameterOutOfRangeNamesEntryValueAndRange) {
    const struct {
        ParamRangeFault fault;
        const char* text;
    } cases[] = {
        {{"[rSpecGrav]", 1, 1e300, 0.7, 0.9},
         "„[rSpecGrav]“ (2. Wert) 1E+300 in „bac_ini.bac“: erlaubt sind 0,7 bis 0,9 g/ml. Die Parameterdatei "
         "wird nicht verwendet; es gelten die eingebauten Werte."},
        {{"[w16Tabs]", 1, 65535, 0, 360},
         "„[w16Tabs]“ (2. Wert) 65535 in „bac_ini.bac“: erlaubt sind 0 bis 360 min. Die Parameterdatei wird "
         "nicht verwendet; es gelten die eingebauten Werte."},
        {{"[rWr]", 0, 0.05, 0.4, 1.0},
         "„[rWr]“ (1. Wert) 0,05 in „bac_ini.bac“: erlaubt sind 0,4 bis 1. Die Parameterdatei wird nicht "
         "verwendet; es gelten die eingebauten Werte."},
        {{"[rResorpDef%]", 2, 60, 0, 50},
         "„[rResorpDef%]“ (3. Wert) 60 in „bac_ini.bac“: erlaubt sind 0 bis 50 %. Die Parameterdatei wird "
         "nicht verwendet; es gelten die eingebauten Werte."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParamRangeFaultText(c.fault, QStringLiteral("bac_ini.bac")), QString::fromUtf8(c.text));
    }
}

} // namespace
