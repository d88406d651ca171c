#include "request/start_time.h"

#include <QRegularExpression>

std::optional<QString> StartTimeFieldText(const QString& text, StartTimeFault* fault) {
    static const QRegularExpression shape(QStringLiteral("^ ?([0-9]{1,2}):([0-9]{2})\\z"));
    const QRegularExpressionMatch match = shape.match(text);
    StartTimeFault found = StartTimeFault::None;
    if (!match.hasMatch())
        found = StartTimeFault::NotAClockText;
    else if (match.captured(1).toInt() > 23 || match.captured(2).toInt() > 59)
        found = StartTimeFault::OutOfDay;
    if (fault != nullptr)
        *fault = found;
    if (found != StartTimeFault::None)
        return std::nullopt;
    return match.captured(1).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') + match.captured(2);
}
