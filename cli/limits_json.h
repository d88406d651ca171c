#pragma once

#include <QJsonObject>
#include <QString>

#include "engine/limit_times.h"

class Cbac;

// The times at the legal limits for the command line, from the last calculation of `bac`
// (complete) and the start time as the start-time field reports it ("19:00", " 9:30").

// Adds "start" (the start as a clock text, "19:00"; null when it is no clock time) and "limits":
// one object per level of kLimitLevels, in that order,
//   {"per_mille": 0.5,
//    "upper":  {"above_from": {"minutes": 94.1155.., "clock": "20:34", "day": 0},
//               "below_from": {"minutes": 195.0077.., "clock": "22:16", "day": 0}},
//    "middle": {...}, "lower": {...}}
// "minutes" exact (since drinking began), "clock" and "day" (0 = the day drinking began) rounded
// to the safe side as the window's table shows them; a time is null where the curve never gets
// there.
// Under Austrian or Swiss law the levels are that country's, the object carries "law" ("at",
// "ch") and each level the breath level the law sets beside it, "breath_mg_per_l"; under German
// law the object is as it always was.
void AddLimitsJson(QJsonObject& object, const Cbac& bac, const QString& startTime, Law law = kDefaultLaw);
// The same for a table of limit times of its own (a drink log's).
void AddLimitsJson(QJsonObject& object, const LimitTimeTable& table, const QString& startTime,
                   Law law = kDefaultLaw);

// The sentence of the window's "Grenzwerte und Zeiten" ("Nach der ungünstigsten Schätzung unter
// 0,5 ‰ ab 22:16 Uhr, nüchtern ab 2:48 Uhr (+1 Tag)."); empty when the start is no clock time.
QString LimitsSentence(const Cbac& bac, const QString& startTime, Law law = kDefaultLaw);
QString LimitsSentence(const LimitTimeTable& table, const QString& startTime);
