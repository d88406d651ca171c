#pragma once

#include <QString>
#include <QStringList>

#include "engine/from_drinks.h"

// The bounds from the drinks ("Hochrechnung aus Trinkmengen") step by step, as a court can follow
// them: the time from the first drink to the incident, the grams drunk by then, the maximum and
// the minimum with every factor, rate and rounding, and the levels each reaches.
QStringList FromDrinksParagraphs(const FromDrinksResult& result);

// The same as the command line writes it: the steps, a blank line, the disclaimer.
QString FromDrinksTextWithDisclaimer(const FromDrinksResult& result);

// The page's heading and the name the print spooler shows.
inline constexpr char kFromDrinksPageTitle[] = "Zecholin, Hochrechnung aus Trinkmengen";
inline constexpr char kFromDrinksPageHeading[] = "Höchst- und Mindestwert aus den Trinkmengen zur Tatzeit";
