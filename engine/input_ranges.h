#pragma once

// The ranges a calculation's inputs are checked against, written once: the checks and the texts
// that refuse a value outside them are both made from these.

inline constexpr int kMinDrinkingMinutes = 1;
inline constexpr int kMaxDrinkingMinutes = 4320; // three days
inline constexpr double kMinMassKg = 1.0;
inline constexpr double kMaxMassKg = 300.0;
inline constexpr double kMinDrink = 0.01; // litres and percent by volume
inline constexpr double kMinHeightM = 0.5;
inline constexpr double kMaxHeightM = 2.4;
inline constexpr int kMinAgeYears = 10;
inline constexpr int kMaxAgeYears = 100;
