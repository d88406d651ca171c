#pragma once

#include <string>

#include <QString>

// Numbers as the German texts write them, with the decimal comma, whatever the conversions'
// decimal separator is at the time. Fixed-format field texts ("01,00") are FloatToStrF's and
// DecimalText's of platform/convert.h.

// Hundredths of a per mille with two decimals: 130 -> "1,30", 5 -> "0,05", -5 -> "-0,05".
std::string HundredthsText(int hundredths);

// The same with the unit: 130 -> "1,30 ‰".
QString PerMilleText(int hundredths);

// Up to `decimals` decimals, trailing zeros dropped: 0,5 for 0.5, 0,33 for 0.33, 5 for 5.0.
QString TrimmedDecimalText(double value, int decimals);

// At most six significant digits, trailing zeros dropped, as a typed amount reads: 0,5, 12,5, 5.
QString ShortDecimalText(double value);
