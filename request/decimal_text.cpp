/*
 * Checks the shape of a typed decimal number first and converts it only then.
 */
#include "request/decimal_text.h"

#include <QRegularExpression>

std::optional<double> ParseDecimalText(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]+([.,][0-9]*)?$|^[.,][0-9]+$"));
    QString value = text.trimmed();
    if (!shape.match(value).hasMatch())
        return std::nullopt;
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}
