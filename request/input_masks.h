#pragma once

// The edit masks of the main window's inputs. The window's fields and the command line, which
// reads session texts as those fields would show them, take them from here.
inline constexpr char kDateMask[] = "!99/99/9999;1;_";
inline constexpr char kMassMask[] = "909;0; ";         // kg
inline constexpr char kHeightMask[] = "9,09;1; ";      // m
inline constexpr char kAgeMask[] = "909;0; ";          // years
inline constexpr char kDrinkMask[] = "99,99;1;_";      // litres, and percent by volume
inline constexpr char kDrinkTimeMask[] = "999;0; ";    // minutes
inline constexpr char kStartTimeMask[] = "!90:00;1;_"; // clock time
