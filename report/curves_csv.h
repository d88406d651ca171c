#pragma once

#include <QByteArray>
#include <QString>

class Cbac;

// The three curves of the last calculation as a table that a German spreadsheet opens with a
// double click: UTF-8 with a byte order mark, CR LF after every line, semicolons between fields,
// decimal comma. The header line
//   Minuten;Uhrzeit;Obere Kurve (‰);Mittlere Kurve (‰);Untere Kurve (‰)
// then one line per point: minutes since drinking began with one decimal, the clock time, and the
// upper, middle and lower curve in per mille with four decimals ("12,5;19:12;0,1234;...").
//
// The clock time is `startTime` ("hh:mm" as the start-time field reports it) plus the minutes as
// they stand in the line, on the 24-hour clock and written like the report's peak time ("2:48",
// "21:00"). A point between two whole minutes gets the minute it lies in, the time a clock shows
// then: 12,9 minutes after 19:00 is 19:12. A start time that is not a clock time throws the
// platform's EConvertError.
QByteArray CurvesCsv(const Cbac& bac, const QString& startTime);
