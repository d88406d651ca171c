#pragma once

#include <span>

// The drinks a user picks instead of typing litres and per cent by volume.
struct DrinkPreset {
    const char* name; // UTF-8, as the list shows it
    double litres;
    double percent; // by volume
};

std::span<const DrinkPreset> DrinkPresets();
