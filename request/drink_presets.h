#pragma once

#include <span>

// A drink the drink-log table offers by name; choosing it fills litres and percent by volume.
struct DrinkPreset {
    const char* name; // UTF-8, as the list shows it
    double litres;
    double percent;
};

std::span<const DrinkPreset> DrinkPresets();
