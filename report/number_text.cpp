/*
 * Formats numbers with a decimal comma by building the digits directly or by replacing the point
 * that QString::number writes.
 */
#include "report/number_text.h"

std::string HundredthsText(int hundredths) {
    // In long long, so that the magnitude of INT_MIN is still a number.
    const long long value = hundredths;
    // The sign is set apart because -5 / 100 is 0 and would lose the minus.
    const long long magnitude = value < 0 ? -value : value;
    std::string text = std::to_string(magnitude / 100) + "," + static_cast<char>('0' + magnitude % 100 / 10) +
                       static_cast<char>('0' + magnitude % 10);
    return value < 0 ? "-" + text : text;
}

QString PerMilleText(int hundredths) {
    return QString::fromStdString(HundredthsText(hundredths)) + QStringLiteral(" ‰");
}

QString TrimmedDecimalText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // Without a point the zeros count: "10" must not shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ShortDecimalText(double value) {
    // From a million on, this format switches to an exponent: "1e+06".
    return QString::number(value).replace(QLatin1Char('.'), QLatin1Char(','));
}
