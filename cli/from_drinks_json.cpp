/*
 * Writes the two bounds computed from the drinks as JSON, with the factors, weights and levels
 * belonging to each.
 */
#include "cli/from_drinks_json.h"

#include <QJsonArray>

#include "report/number_text.h"

namespace {

QJsonArray Levels(const std::vector<LegalLimit>& reached) {
    QJsonArray levels;
    for (const LegalLimit& limit : reached)
        levels.append(limit.level / 100.0);
    return levels;
}

} // namespace

// The bounds arrive in hundredths: 205 becomes the number 2.05 and the text "2,05". The smaller
// factor goes with the maximum, because it gives the higher concentration.
QJsonObject FromDrinksJson(const FromDrinksResult& r) {
    QJsonObject json{
        {QStringLiteral("grams"), r.grams},
        {QStringLiteral("hours"), r.hours},
        {QStringLiteral("maximum"), r.maximum / 100.0},
        {QStringLiteral("maximum_text"), QString::fromStdString(HundredthsText(r.maximum))},
        {QStringLiteral("minimum"), r.minimum / 100.0},
        {QStringLiteral("minimum_text"), QString::fromStdString(HundredthsText(r.minimum))},
        {QStringLiteral("factor_maximum"), r.person.rMin},
        {QStringLiteral("factor_minimum"), r.person.rMax},
        {QStringLiteral("levels_maximum"), Levels(r.levelsMaximum)},
        {QStringLiteral("levels_minimum"), Levels(r.levelsMinimum)},
    };
    // With a weight range, the weight each bound was computed with, kg.
    if (r.person.massTo > 0) {
        // The same grams in a lighter body give more per mille, so the range's start belongs to
        // the maximum and its end to the minimum.
        json.insert(QStringLiteral("mass_maximum"), r.person.mass);
        json.insert(QStringLiteral("mass_minimum"), r.person.massTo);
    }
    return json;
}
