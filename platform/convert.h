#pragma once

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

#include <stdexcept>
#include <string>

// Number conversions between the texts of the controls and numbers. The decimal separator is the
// state of this module: it starts as the system locale's and the main window may switch it.

// A text that is not a number; what() is UTF-8 and in German, ready for the error box.
class EConvertError : public std::runtime_error {
  public:
    explicit EConvertError(const QString& message);
};

// Optional leading blanks, an optional sign and decimal digits; the value must fit an int.
// Throws EConvertError "'<text>' ist kein gültiger Integerwert".
int StrToInt(const QString& text);

// Blanks around, an optional sign, digits with the current decimal separator, an optional exponent
// (e or E, optional sign, digits). No digit grouping. Throws EConvertError
// "'<text>' ist kein gültiger Gleitkommawert".
double StrToFloat(const QString& text);

// Fixed-point text: rounded once, half away from zero, at `precision` significant digits or
// `digits` decimals, whichever is reached first, then padded with zeros to `digits` decimals;
// current decimal separator, "-" for negative values (a result of zero never carries a sign).
// FloatToStrF(0.6375, 3, 2) == "0,64", FloatToStrF(123.456, 3, 2) == "123,00".
QString FloatToStrF(double value, int precision, int digits);

QString IntToStr(long long value);

// The program's one decimal text besides FloatToStrF: `value` in fixed notation with `decimals`
// decimals (0..15) and `separator` (the axis annotation uses the current one, the CSV table and
// the result texts the comma). A value that rounds to zero carries no minus sign ("0,0", never
// "-0,0").
QString DecimalText(double value, int decimals, QChar separator = QLatin1Char(','));

// A date in a locale's short date format, with a four-digit year; the bare C locale, which has no
// convention of its own, gives the German form. The program's dates are German wherever it runs
// ("15.12.2026"), so that is the default; another locale only where one is asked for.
QString DateToStr(const QDate& date, const QLocale& locale = QLocale(QLocale::German, QLocale::Germany));

QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);
// Back to the separator of QLocale::system() (as at program start); used by tests.
void ResetDecimalSeparator();
