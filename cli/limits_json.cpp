/*
 * Writes the times at which the curves cross the legal limits, as JSON or as a sentence. The
 * overloads taking a calculation build the limit table from it and pass it on to those taking a
 * table, which a drink log calls with its own. The start text is parsed once per call; without a
 * readable start the JSON keeps its minutes but loses its clocks, and the sentence is empty.
 */
#include "cli/limits_json.h"
#include "request/case_calculations.h"

#include <QJsonArray>
#include <QJsonValue>

#include "engine/limit_times.h"
#include "report/clock_text.h"
#include "report/limit_texts.h"
#include "request/clock_reading.h"

namespace {

std::optional<int> StartMinute(const QString& startTime) {
    return StartMinuteOfDay(startTime.toStdString());
}

// No crossing gives a plain null. A crossing without a clock is still an object, with "clock" and
// "day" null, so a reader can tell the two cases apart.
QJsonValue CrossingJson(const std::optional<double>& minutes, const std::optional<DayClock>& clock) {
    if (!minutes) {
        return QJsonValue(QJsonValue::Null);
    }
    QJsonObject crossing{{QStringLiteral("minutes"), *minutes}};
    if (clock) {
        crossing.insert(QStringLiteral("clock"),
                        QString::fromStdString(ClockText(clock->hour, clock->minute)));
        crossing.insert(QStringLiteral("day"), static_cast<qint64>(clock->day));
    } else {
        crossing.insert(QStringLiteral("clock"), QJsonValue(QJsonValue::Null));
        crossing.insert(QStringLiteral("day"), QJsonValue(QJsonValue::Null));
    }
    return crossing;
}

// The two crossings round in opposite directions: from 19:00, 94.1155 minutes goes down to 20:34
// and 195.0077 goes up to 22:16, so the time above the limit is never shown too short.
QJsonObject CurveJson(const CurveLimitTimes& times, const std::optional<int>& start) {
    return QJsonObject{
        {QStringLiteral("above_from"),
         CrossingJson(times.aboveFrom, start ? AboveFromClock(times, *start) : std::nullopt)},
        {QStringLiteral("below_from"),
         CrossingJson(times.belowFrom, start ? BelowFromClock(times, *start) : std::nullopt)},
    };
}

} // namespace

void AddLimitsJson(QJsonObject& object, const Cbac& bac, const QString& startTime, Law law) {
    // The null pointer stands for no drink log: the times then come from the calculation alone.
    AddLimitsJson(object, EveningLimitTimes(bac, nullptr, law), startTime, law);
}

void AddLimitsJson(QJsonObject& object, const LimitTimeTable& table, const QString& startTime, Law law) {
    const std::optional<int> start = StartMinute(startTime);
    // The start is written back from the parsed minute, not copied from the text, so it has one
    // form whatever the field's spacing.
    object.insert(QStringLiteral("start"), start ? QJsonValue(QString::fromStdString(MinuteOfDayText(*start)))
                                                 : QJsonValue(QJsonValue::Null));
    QJsonArray limits;
    for (const LevelLimitTimes& level : table) {
        QJsonObject row{
            {QStringLiteral("per_mille"), level.perMille},
            {QStringLiteral("upper"), CurveJson(level.curves[0], start)},
            {QStringLiteral("middle"), CurveJson(level.curves[1], start)},
            {QStringLiteral("lower"), CurveJson(level.curves[2], start)},
        };
        // Set only for levels that carry a breath value; otherwise the key is absent, not null.
        if (level.breath)
            row.insert(QStringLiteral("breath_mg_per_l"), *level.breath);
        limits.append(row);
    }
    object.insert(QStringLiteral("limits"), limits);
    if (law != Law::Germany)
        object.insert(QStringLiteral("law"), QString::fromLatin1(LawCode(law).data(), LawCode(law).size()));
    // The legal levels are per mille by weight: the times are taken from the curves on g/kg.
    object.insert(QStringLiteral("limits_basis"), QStringLiteral("g/kg"));
}

QString LimitsSentence(const Cbac& bac, const QString& startTime, Law law) {
    return LimitsSentence(EveningLimitTimes(bac, nullptr, law), startTime);
}

QString LimitsSentence(const LimitTimeTable& table, const QString& startTime) {
    const std::optional<int> start = StartMinute(startTime);
    return start ? QString::fromStdString(LimitSentence(table, *start)) : QString();
}
