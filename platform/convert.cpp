#include "platform/convert.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace {

QChar SystemSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

QChar& Separator() {
    static QChar separator = SystemSeparator();
    return separator;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

int StrToInt(const QString& text) {
    const auto fail = [&text]() {
        return EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    };
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        throw fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            throw fail();
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            throw fail();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw fail();
    return static_cast<int>(value);
}

double StrToFloat(const QString& text) {
    const auto fail = [&text]() {
        return EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    };
    const QChar separator = Separator();
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;

    // Rebuilt in the C form ("-12.5e3") for std::from_chars, which ignores the C locale that Qt
    // sets for the process.
    std::string plain;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++mantissaDigits;
        } else if (c == separator && !seenSeparator) {
            plain += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        throw fail();
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            plain += static_cast<char>(text[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i) {
            plain += static_cast<char>(text[i].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            throw fail();
    }
    if (i != end)
        throw fail();

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(value))
        throw fail();
    return value;
}

namespace {

// |value| rounded once, half away from zero, to at most `precision` significant digits and no
// more than `digits` decimals: the significant digits kept (empty for zero) and the decimal
// exponent of the first of them (value = 0.d1d2... x 10^(exponent+1)).
std::string RoundedDigits(double value, int precision, int digits, int& exponent) {
    // The value as its 15 significant decimal digits (what a double holds reliably), so that
    // binary noise such as 0.64499999999999991 for 0.645 does not decide the rounding below.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string scientific(buffer.data(), result.ptr);
    const auto ePos = scientific.find('e');
    std::string mantissa; // the significant digits, leading digit first
    for (size_t k = 0; k < ePos; ++k)
        if (scientific[k] != '.')
            mantissa += scientific[k];
    exponent = std::stoi(scientific.substr(ePos + 1));

    // Digits kept: up to `precision` significant ones, but none beyond `digits` decimals.
    const int keep = std::min(precision, exponent + 1 + digits);
    std::string kept;
    if (keep >= 0) {
        kept = mantissa.substr(0, static_cast<size_t>(keep));
        const bool roundUp =
            static_cast<size_t>(keep) < mantissa.size() && mantissa[static_cast<size_t>(keep)] >= '5';
        if (roundUp) {
            int k = static_cast<int>(kept.size()) - 1;
            while (k >= 0 && kept[static_cast<size_t>(k)] == '9') {
                kept[static_cast<size_t>(k)] = '0';
                --k;
            }
            if (k >= 0) {
                ++kept[static_cast<size_t>(k)];
            } else {
                kept.insert(kept.begin(), '1');
                ++exponent;
            }
        }
    }
    // keep < 0: the value lies below half a unit of the last decimal and rounds to zero.
    if (kept.find_first_not_of('0') == std::string::npos)
        kept.clear();
    return kept;
}

// Places the kept digits (see RoundedDigits): the integer part, then `digits` decimals filled
// with zeros.
void PlaceDigits(const std::string& kept, int exponent, int digits, std::string& integerPart,
                 std::string& fraction) {
    integerPart.clear();
    fraction.clear();
    if (kept.empty()) {
        integerPart = "0";
    } else {
        const int integerDigits = exponent + 1;
        if (integerDigits <= 0) {
            integerPart = "0";
            fraction.assign(static_cast<size_t>(-integerDigits), '0');
            fraction += kept;
        } else if (static_cast<int>(kept.size()) <= integerDigits) {
            integerPart = kept + std::string(static_cast<size_t>(integerDigits) - kept.size(), '0');
        } else {
            integerPart = kept.substr(0, static_cast<size_t>(integerDigits));
            fraction = kept.substr(static_cast<size_t>(integerDigits));
        }
    }
    fraction.resize(static_cast<size_t>(digits), '0');
}

} // namespace

QString FloatToStrF(double value, int precision, int digits) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);

    int exponent = 0;
    const std::string kept = RoundedDigits(value, precision, digits, exponent);
    std::string integerPart;
    std::string fraction;
    PlaceDigits(kept, exponent, digits, integerPart, fraction);

    QString text;
    if (value < 0 && !kept.empty())
        text += u'-';
    text += QString::fromLatin1(integerPart);
    if (digits > 0) {
        text += Separator();
        text += QString::fromLatin1(fraction);
    }
    return text;
}

QString IntToStr(long long value) {
    return QString::number(value);
}

QString DateToStr(const QDate& date, const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    }
    // The system's order and separators, but always with the four-digit year: a printed report
    // is kept for years ("15.12.2026", not "15.12.26").
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QChar DecimalSeparator() {
    return Separator();
}

void SetDecimalSeparator(QChar separator) {
    Separator() = separator;
}

void ResetDecimalSeparator() {
    Separator() = SystemSeparator();
}

QString DecimalText(double value, int decimals, QChar separator) {
    decimals = std::clamp(decimals, 0, 15);
    QString text = QString::number(value + 0.0, 'f', decimals);
    // "-0" and "-0,0" from tiny negative values read oddly in a table or on an axis.
    if (text.startsWith(u'-') && text.count(u'0') + (decimals > 0 ? 2 : 1) == text.size())
        text.remove(0, 1);
    text.replace(u'.', separator);
    return text;
}
