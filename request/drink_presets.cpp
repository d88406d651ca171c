/*
 * Holds a fixed list of drinks and rewrites a drink's name when its amount or strength changes.
 * The name is split into kind, amount and strength, and the kind is looked up in the same list;
 * without a match the name comes back untouched.
 */
#include "request/drink_presets.h"

#include <QRegularExpression>

std::span<const DrinkPreset> DrinkPresets() {
    // Static, so that the returned span stays valid after the call.
    static const DrinkPreset presets[] = {
        {"Bier 0,5 l 5,0 %", 0.5, 5.0},        {"Pils 0,33 l 4,8 %", 0.33, 4.8},
        {"Weizenbier 0,5 l 5,4 %", 0.5, 5.4},  {"Radler 0,5 l 2,5 %", 0.5, 2.5},
        {"Wein 0,2 l 12,0 %", 0.2, 12.0},      {"Sekt 0,1 l 11,0 %", 0.1, 11.0},
        {"Schnaps 2 cl 40,0 %", 0.02, 40.0},   {"Likör 2 cl 20,0 %", 0.02, 20.0},
        {"Longdrink 0,3 l 10,0 %", 0.3, 10.0},
    };
    return presets;
}

QString NameForValues(const QString& name, double litres, double percent) {
    // A preset's name, or one this function made from it: the kind, an amount and a strength.
    static const QRegularExpression named(
        QStringLiteral("^(\\S.*?) [0-9]+(,[0-9]+)? c?l [0-9]+(,[0-9]+)? %$"));
    // Trimmed for the match only: a name that does not match is returned with its blanks.
    const QRegularExpressionMatch match = named.match(name.trimmed());
    if (!match.hasMatch())
        return name;
    for (const DrinkPreset& preset : DrinkPresets()) {
        const QString presetName = QString::fromUtf8(preset.name);
        // The kind is the name before its first digit: "Wein", "Schnaps".
        const qsizetype digit = presetName.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        const QString kind = presetName.left(digit).trimmed();
        if (kind != match.captured(1))
            continue;
        // Brings back the list's own spelling: Schnaps at 0.02 and 40 is "Schnaps 2 cl 40,0 %"
        // again, not "Schnaps 0,02 l 40,0 %".
        if (litres == preset.litres && percent == preset.percent)
            return presetName;
        // Litres lose trailing zeros, then a bare point: 0.4 goes from "0.400" to "0,4", 1 from
        // "1.000" over "1." to "1". With one decimal the zero stays: "12,0".
        const auto comma = [](double value, int decimals) {
            QString text = QString::number(value, 'f', decimals);
            if (decimals > 1)
                text.remove(QRegularExpression(QStringLiteral("0+$")));
            text.remove(QRegularExpression(QStringLiteral("\\.$")));
            return text.replace(QLatin1Char('.'), QLatin1Char(','));
        };
        return kind + QLatin1Char(' ') + comma(litres, 3) + QStringLiteral(" l ") + comma(percent, 1) +
               QStringLiteral(" %");
    }
    return name;
}
