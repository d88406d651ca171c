#pragma once

#include <QString>

// One drink of the drink log as its table row shows it and the session file stores it.
struct DrinkLogRow {
    QString begin;   // clock time "19:00", " 9:30"
    QString end;     // clock time; empty: drunk at once
    QString litres;  // decimal comma or point, "0,5"
    QString percent; // by volume
    QString name;    // the drink as chosen or typed, "Bier 0,5 l 5,0 %"; not read by the computation
    bool operator==(const DrinkLogRow&) const = default;
};
