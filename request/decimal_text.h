#pragma once

#include <optional>

#include <QString>

// A plain decimal number as typed beside a masked field: digits with one decimal comma or point,
// blanks around it ignored ("0,5", "5", "12.0"). Nothing for anything else (signs, exponents,
// grouping): litres and per cent are never written that way.
std::optional<double> ParseDecimalText(const QString& text);
