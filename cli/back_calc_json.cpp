/*
 * Builds the JSON values of a finished back-calculation and of a drinking amount; nothing is
 * calculated anew beyond units, clock times and rounding. BackCalcJson collects the whole object,
 * with helpers for the rules, the drinks after the incident, the second sample and the
 * plausibility. Stored hundredths are divided by 100, minute offsets become clock times counted
 * from the incident, and some computed decimals are cleaned of binary noise. Parts that do not
 * apply are mostly written as null, so a script finds the key either way; the weight-range keys
 * are left out instead.
 */
#include "cli/back_calc_json.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonValue>

#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "report/number_text.h"

namespace {

// A decimal quantity without the binary noise of its arithmetic (0.04, not 0.03999999999999915):
// rounded at ten decimals, far below any figure the rules write.
double Decimal(double value) {
    // Above 1e6 the scaled value would pass 1e16, where a double holds no fractions any more, so
    // rounding would change nothing useful. Infinities and NaN pass through unchanged.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return value;
    // 0.03999999999999915 becomes 399999999.9999915, rounds to 400000000 and comes back as 0.04.
    return std::round(value * 1e10) / 1e10;
}

// The words are part of the output that scripts compare against. Inside leaves the switch for the
// return at the end, so every path returns a key.
QString PositionKey(BandPosition position) {
    switch (position) {
    case BandPosition::Below:
        return QStringLiteral("below");
    case BandPosition::Above:
        return QStringLiteral("above");
    case BandPosition::Inside:
        break;
    }
    return QStringLiteral("inside");
}

// The clock time `fromIncident` minutes after the incident (negative: before it), "H:MM".
QString ClockAfterIncident(const BackCalcInput& input, int fromIncident) {
    // The remainder of a negative number is negative in C++, hence the added day and the second
    // remainder. Incident 0:30 and -90: 30 - 90 = -60, plus 1440 is 1380, so "23:00". Incident
    // 23:30 and +120: 1530 leaves 90, so "1:30".
    const int minute = ((input.incident + fromIncident) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return QString::fromStdString(MinuteOfDayText(minute));
}

// When no level is reached the array is empty, not null.
QJsonArray Levels(const std::vector<LegalLimit>& reached) {
    QJsonArray levels;
    for (const LegalLimit& limit : reached)
        levels.append(limit.level / 100.0);
    return levels;
}

QJsonValue AfterDrinkingJson(const BackCalcResult& result) {
    if (!result.afterDrinking)
        return QJsonValue::Null;
    const AfterDrinking& a = *result.afterDrinking;
    QJsonArray drinks;
    // Runs to the shorter of `drinks` and `grams`. `beginAfter` and `endAfter` are indexed without
    // a check of their own and must be at least as long.
    for (std::size_t i = 0; i < a.drinks.size() && i < a.grams.size(); ++i) {
        QJsonObject drink;
        drink.insert(QStringLiteral("begin"), ClockAfterIncident(result.input, a.beginAfter[i]));
        drink.insert(QStringLiteral("end"), ClockAfterIncident(result.input, a.endAfter[i]));
        drink.insert(QStringLiteral("litres"), Decimal(a.drinks[i].litres));
        drink.insert(QStringLiteral("percent"), Decimal(a.drinks[i].percent));
        drink.insert(QStringLiteral("ethanol_g"), Decimal(a.grams[i]));
        // A drink beyond the end of `countedMaximum` is written as not counted; the length check
        // must stay in front of the access.
        drink.insert(QStringLiteral("counted_maximum"), i < a.countedMaximum.size() && a.countedMaximum[i]);
        drinks.append(drink);
    }
    QJsonObject json;
    json.insert(QStringLiteral("ethanol_g"), Decimal(a.ethanol));
    json.insert(QStringLiteral("ethanol_g_maximum"), Decimal(a.ethanolMaximum));
    json.insert(QStringLiteral("share_max"), a.shareMax);
    json.insert(QStringLiteral("share_min"), a.shareMin);
    // With a weight range, the weight each share was computed with, kg.
    if (a.person.massTo > 0) {
        json.insert(QStringLiteral("mass_share_max"), a.person.mass);
        json.insert(QStringLiteral("mass_share_min"), a.person.massTo);
    }
    json.insert(QStringLiteral("drinks"), drinks);
    return json;
}

void InsertRules(const BackCalcResult& result, QJsonObject& json) {
    const BackCalcInput& in = result.input;
    // `drinkingEndBefore` counts backwards from the incident, hence the minus sign: 60 with an
    // incident at 23:00 gives "22:00". Without a stated end the value is null, and the next key
    // marks it as assumed.
    json.insert(QStringLiteral("drinking_end"),
                in.drinkingEnd ? QJsonValue(ClockAfterIncident(in, -result.drinkingEndBefore))
                               : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("drinking_end_assumed"), !in.drinkingEnd.has_value());
    // Unlike the end of drinking, `uncountedUntil` counts forwards from the incident and is used
    // with its own sign.
    json.insert(QStringLiteral("resorption_end"), ClockAfterIncident(in, result.uncountedUntil));
    // Rates and safety addition come from the engine's constants and not from the result, so a
    // changed constant shows here without further edits.
    json.insert(QStringLiteral("rates"),
                QJsonObject{{QStringLiteral("minimum"), kMinimumRatePerHour / 100.0},
                            {QStringLiteral("maximum"), kMaximumRatePerHour / 100.0}});
    json.insert(QStringLiteral("safety_addition"), kMaximumSurcharge / 100.0);
    json.insert(QStringLiteral("levels_minimum"), Levels(result.minimumReaches));
    json.insert(QStringLiteral("levels_maximum"), Levels(result.maximumReaches));
    json.insert(QStringLiteral("after_drinking"), AfterDrinkingJson(result));
}

QString PhaseKey(SamplePhase phase) {
    switch (phase) {
    case SamplePhase::Falling:
        return QStringLiteral("falling");
    case SamplePhase::Rising:
        return QStringLiteral("rising");
    case SamplePhase::Undetermined:
        break;
    }
    return QStringLiteral("undetermined");
}

QJsonValue SecondSampleJson(const BackCalcResult& result) {
    if (!result.second)
        return QJsonValue::Null;
    // The second sample's `interval` is counted from the incident like the other offsets, not from
    // the first sample.
    const SecondSampleResult& s = *result.second;
    return QJsonObject{
        {QStringLiteral("sample"), ClockAfterIncident(result.input, s.interval)},
        {QStringLiteral("measured"), Decimal(s.input.reading.perMille)},
        {QStringLiteral("minimum"), s.minimum / 100.0},
        {QStringLiteral("maximum"), s.maximum / 100.0},
        {QStringLiteral("change_per_hour"), Decimal(s.changePerHour)},
        {QStringLiteral("phase"), PhaseKey(s.phase)},
    };
}

QString VerdictKey(PlausibilityVerdict verdict) {
    switch (verdict) {
    case PlausibilityVerdict::MoreDrunkThanStated:
        return QStringLiteral("more_drunk_than_stated");
    case PlausibilityVerdict::LessDrunkThanStated:
        return QStringLiteral("less_drunk_than_stated");
    case PlausibilityVerdict::Explained:
        break;
    }
    return QStringLiteral("explained");
}

QJsonObject PlausibilityJson(const DrinksPlausibility& p) {
    // The bounds stand crosswise: the drinks' maximum beside the back-calculation's minimum, then
    // the drinks' minimum beside its maximum. "explained" and "verdict" are copied separately;
    // neither is derived from the other here.
    return QJsonObject{
        {QStringLiteral("explained"), p.explained},
        {QStringLiteral("from_drinks_maximum"), p.fromDrinksMaximum / 100.0},
        {QStringLiteral("back_calc_minimum"), p.backCalcMinimum / 100.0},
        {QStringLiteral("verdict"), VerdictKey(p.verdict)},
        {QStringLiteral("from_drinks_minimum"), p.fromDrinksMinimum / 100.0},
        {QStringLiteral("back_calc_maximum"), p.backCalcMaximum / 100.0},
    };
}

} // namespace

QJsonObject BackCalcJson(const BackCalcResult& result, const std::optional<SampleBand>& band,
                         const std::optional<DrinksPlausibility>& plausibility) {
    // QJsonObject keeps its keys sorted, so the order of the inserts does not decide the order in
    // the output.
    QJsonObject json;
    // The divisor is a double on purpose: 130 / 100.0 gives 1.3, where an integer division would
    // give 1. The text keys carry the same hundredths written out, "1,30".
    json.insert(QStringLiteral("minimum"), result.minimum / 100.0);
    json.insert(QStringLiteral("maximum"), result.maximum / 100.0);
    json.insert(QStringLiteral("minimum_text"), QString::fromStdString(HundredthsText(result.minimum)));
    json.insert(QStringLiteral("maximum_text"), QString::fromStdString(HundredthsText(result.maximum)));
    json.insert(QStringLiteral("minutes_incident_to_sample"), result.interval);
    json.insert(QStringLiteral("minutes_counted_minimum"), result.minutesCounted);
    InsertRules(result, json);
    // The blood sample is measured in g/kg; the band is always taken on that basis.
    json.insert(QStringLiteral("band_basis"), QStringLiteral("g/kg"));
    // The band's bounds go out as they are, without the rounding of Decimal.
    if (band) {
        QJsonObject value;
        value.insert(QStringLiteral("lower"), band->lower);
        value.insert(QStringLiteral("upper"), band->upper);
        value.insert(QStringLiteral("position"), PositionKey(band->position));
        json.insert(QStringLiteral("band_at_sample"), value);
    } else {
        json.insert(QStringLiteral("band_at_sample"), QJsonValue::Null);
    }
    // The value the minimum uses under the old key, which scripts read; the maximum's beside it
    // (they differ for serum, divided by 1,236 and by 1,2).
    json.insert(QStringLiteral("measured_per_mille"), Decimal(MeasuredPerMille(result.input)));
    json.insert(QStringLiteral("measured_per_mille_maximum"), Decimal(MeasuredPerMilleMaximum(result.input)));
    // An empty caution means there is none and becomes null, so scripts need not tell empty text
    // from a missing remark.
    const QString caution = BackCalcCaution(result);
    json.insert(QStringLiteral("caution"),
                caution.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(caution));
    json.insert(QStringLiteral("second_sample"), SecondSampleJson(result));
    json.insert(QStringLiteral("plausibility"),
                plausibility ? QJsonValue(PlausibilityJson(*plausibility)) : QJsonValue(QJsonValue::Null));
    return json;
}

QJsonObject AmountJson(const AmountResult& a) {
    QJsonObject json{
        {QStringLiteral("grams_min"), a.gramsMin},
        {QStringLiteral("grams_max"), a.gramsMax},
        {QStringLiteral("hours"), a.hours},
        {QStringLiteral("beer_min"), a.beerMin},
        {QStringLiteral("beer_max"), a.beerMax},
        {QStringLiteral("wine_min"), a.wineMin},
        {QStringLiteral("wine_max"), a.wineMax},
        {QStringLiteral("schnapps_min"), a.schnappsMin},
        {QStringLiteral("schnapps_max"), a.schnappsMax},
    };
    // The lab's single values: the measured value each amount started from, per mille.
    if (a.input.reading) {
        // Present only when the input carries a reading. The first value is the stored one, the
        // second is derived from the same input for the maximum.
        json.insert(QStringLiteral("measured_per_mille"), a.input.measured / 100.0);
        json.insert(QStringLiteral("measured_per_mille_maximum"), AmountMeasuredMaximum(a.input) / 100.0);
    }
    // With a weight range, the weight each amount was computed with, kg.
    if (a.person.massTo > 0) {
        // The lower weight goes with the smaller amount and the upper with the larger, the reverse
        // of the shares in AfterDrinkingJson.
        json.insert(QStringLiteral("mass_grams_min"), a.person.mass);
        json.insert(QStringLiteral("mass_grams_max"), a.person.massTo);
    }
    return json;
}
