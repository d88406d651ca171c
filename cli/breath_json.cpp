/*
 * Turns an evaluated breath test into its JSON object. BreathJson writes the keys common to all
 * laws and then adds the Austrian or Swiss ones. Reached levels arrive as indices into the level
 * list of the test's own law, so list and indices must come from the same result. Stored integers
 * are scaled on output: single values by 1000, the value used and the levels by 100.
 */
#include "cli/breath_json.h"

#include <span>

#include <QJsonArray>
#include <QJsonValue>

#include "engine/clock.h"
#include "report/breath_text.h"
#include "report/jurisdiction_texts.h"

namespace {

QString U(const std::string& text) {
    return QString::fromStdString(text);
}

bool Contains(const std::vector<std::size_t>& indices, std::size_t i) {
    for (const std::size_t j : indices)
        if (j == i)
            return true;
    return false;
}

// The levels a breath test is held against, each with whether the value of the law reached it.
QJsonArray LevelsJson(const BreathResult& r, const std::vector<std::size_t>& reached) {
    QJsonArray levels;
    const std::span<const CountryLevel> all = CountryLevels(r.input.law);
    // `i` stays the index in the full list even when levels are skipped, because the meaning, the
    // source and `reached` all refer to that numbering. Filtering the list first would shift them.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].breathVerdict)
            continue;
        QJsonObject level{{QStringLiteral("per_mille"), all[i].perMille / 100.0},
                          {QStringLiteral("meaning"), U(CountryLevelMeaning(r.input.law, i))},
                          {QStringLiteral("source"), U(CountryLevelSource(r.input.law, i))},
                          {QStringLiteral("reached"), Contains(reached, i)}};
        // A level without a breath value of its own, stored as 0, gets null and not 0, which would
        // read as a limit of zero.
        level.insert(QStringLiteral("mg_per_l"),
                     all[i].breath > 0 ? QJsonValue(all[i].breath / 100.0) : QJsonValue(QJsonValue::Null));
        levels.append(level);
    }
    return levels;
}

QJsonValue ProcedureJson(const BreathResult& r) {
    if (!r.procedure)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("minutes_since_drink"), r.procedure->minutesSinceDrink},
                       {QStringLiteral("wait_met"), r.procedure->waitMet},
                       {QStringLiteral("control_met"), r.procedure->controlMet}};
}

void AddAustrian(QJsonObject& object, const BreathResult& r) {
    // Stored in thousandths, finer than the hundredths of the other blood values: 501 gives 0.501.
    object.insert(QStringLiteral("per_mille_at_test"), r.bloodThousandths / 1000.0);
    // Stays null when the test has no back-calculation, so the key is there in either case.
    QJsonValue backCalc(QJsonValue::Null);
    if (r.backCalc)
        backCalc = QJsonObject{{QStringLiteral("incident"), U(MinuteOfDayText(r.backCalc->input.incident))},
                               {QStringLiteral("minimum"), r.backCalc->minimum / 100.0},
                               {QStringLiteral("maximum"), r.backCalc->maximum / 100.0},
                               {QStringLiteral("minutes_counted"), r.backCalc->minutesCounted}};
    object.insert(QStringLiteral("back_calculation"), backCalc);
}

void AddSwiss(QJsonObject& object, const BreathResult& r) {
    // A fixed 0: the value used is reported without a deduction. The discussed deduction stands in
    // its own object with its own value and reached levels, so the two cannot be confused.
    object.insert(QStringLiteral("deduction_percent"), 0);
    QJsonArray reached;
    for (const std::size_t i : r.deductedReached)
        reached.append(CountryLevels(r.input.law)[i].breath / 100.0);
    // The constant is in tenths of a percent, hence the division by 10: 75 would be written as
    // 7.5.
    object.insert(QStringLiteral("discussed_deduction"),
                  QJsonObject{{QStringLiteral("percent"), kSwissDiscussedDeductionPercent / 10.0},
                              {QStringLiteral("mg_per_l"), r.deducted / 100.0},
                              {QStringLiteral("reached"), reached}});
}

// Germany leaves the switch for the final return, so "mean_cut" is also the answer for a law
// without a case of its own.
const char* RuleName(Law law) {
    switch (law) {
    case Law::Austria:
        return "converted_back_calculated";
    case Law::Switzerland:
        return "lower_value_cut";
    case Law::Germany:
        break;
    }
    return "mean_cut";
}

} // namespace

QJsonObject BreathJson(const BreathResult& r) {
    const Law law = r.input.law;
    // The sum is kept in whole thousandths and divided only at the end: 249 + 252 = 501, then
    // 0.501, then 0.2505 for two values. The mean is not cut, unlike what "rule" may say of the
    // value used, and it needs at least one single value.
    QJsonArray singles;
    long long sum = 0;
    for (const int value : r.input.singles) {
        singles.append(value / 1000.0);
        sum += value;
    }
    // "levels" takes the blood-based indices for Austria and the breath-based ones for the other
    // laws. The law's code is passed with its length, so it need not end in a zero byte.
    QJsonObject object{
        {QStringLiteral("law"), QString::fromLatin1(LawCode(law).data(), LawCode(law).size())},
        {QStringLiteral("law_name"), U(LawName(law))},
        {QStringLiteral("decision"), BreathDecision(law)},
        {QStringLiteral("rule"), QString::fromLatin1(RuleName(law))},
        {QStringLiteral("time"), U(MinuteOfDayText(r.input.time))},
        {QStringLiteral("single_values"), singles},
        {QStringLiteral("mean"),
         static_cast<double>(sum) / 1000.0 / static_cast<double>(r.input.singles.size())},
        {QStringLiteral("used_mg_per_l"), r.used / 100.0},
        {QStringLiteral("levels"), LevelsJson(r, law == Law::Austria ? r.bloodReached : r.reached)},
        {QStringLiteral("procedure"), ProcedureJson(r)},
        {QStringLiteral("text"), QJsonArray::fromStringList(BreathResultLines(r))},
    };
    // These keys exist only under their own law; a reader should look at "law" before asking for
    // them.
    if (law == Law::Austria)
        AddAustrian(object, r);
    if (law == Law::Switzerland)
        AddSwiss(object, r);
    return object;
}
