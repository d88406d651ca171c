#include "request/drink_presets.h"

#include <array>

std::span<const DrinkPreset> DrinkPresets() {
    static constexpr std::array<DrinkPreset, 9> presets = {{
        {"Bier 0,5 l 5,0 %", 0.5, 5.0},
        {"Pils 0,33 l 4,8 %", 0.33, 4.8},
        {"Weizenbier 0,5 l 5,4 %", 0.5, 5.4},
        {"Radler 0,5 l 2,5 %", 0.5, 2.5},
        {"Wein 0,2 l 12,0 %", 0.2, 12.0},
        {"Sekt 0,1 l 11,0 %", 0.1, 11.0},
        {"Schnaps 2 cl 40,0 %", 0.02, 40.0},
        {"Likör 2 cl 20,0 %", 0.02, 20.0},
        {"Longdrink 0,3 l 10,0 %", 0.3, 10.0},
    }};
    return presets;
}
