#pragma once

#include <span>

#include <QString>

// The drinks a user picks instead of typing litres and per cent by volume.
struct DrinkPreset {
    const char* name; // UTF-8, as the list shows it
    double litres;
    double percent; // by volume
};

std::span<const DrinkPreset> DrinkPresets();

// The name a drink keeps when its litres or per cent change: a preset's name gets the new values
// in it ("Wein 0,2 l 12,0 %" at 0,4 l is "Wein 0,4 l 12,0 %"), so that no name states other
// values than the row; any other name stays as it is.
QString NameForValues(const QString& name, double litres, double percent);
