/*
 * Words the German messages about a drink log and its parameter file. DrinkLogRefusalText and
 * ParamRangeFaultText turn the result of a check made elsewhere into a sentence, drawing on Reason
 * and Unit for the variable parts, while DeficitText states the three resorption deficits. Nothing
 * is validated here and no state is kept; an empty string means there is nothing to report.
 */
#include "report/drink_log_text.h"

#include <QLocale>

#include <cstring>

namespace {

// Decimal comma, no grouping, as many digits as a parameter file needs.
QString Number(double value) {
    // With 'g' and ten digits, trailing zeros and binary rounding noise disappear: 0.07 * 100
    // prints as "7". Without the option, 12345.5 would read "12.345,5" instead of "12345,5".
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(value, 'g', 10);
}

QString Reason(DrinkLogStatus status) {
    switch (status) {
    case DrinkLogStatus::Computed:
        return {};
    case DrinkLogStatus::NoDrink:
        return QStringLiteral("Der Trinkverlauf enthält kein Getränk.");
    case DrinkLogStatus::TooManyDrinks:
        return QStringLiteral("Ein Trinkverlauf hat höchstens %1 Getränke.").arg(kDrinkLogMaxDrinks);
    case DrinkLogStatus::NotFinite:
        return QStringLiteral("Beginn, Ende, Menge oder Vol.-% ist keine gültige Zahl.");
    case DrinkLogStatus::LitresOutOfRange:
        return QStringLiteral("Die Menge muss zwischen %1 und %2 l liegen.")
            .arg(Number(kDrinkMinLitres), Number(kDrinkMaxLitres));
    case DrinkLogStatus::PercentOutOfRange:
        return QStringLiteral("Der Alkoholgehalt muss zwischen %1 und %2 Vol.-% liegen.")
            .arg(Number(kDrinkMinPercent), Number(kDrinkMaxPercent));
    case DrinkLogStatus::BeginBeforeStart:
        return QStringLiteral("Der Beginn liegt vor dem ersten Getränk.");
    case DrinkLogStatus::EndBeforeBegin:
        return QStringLiteral("Das Ende liegt vor dem Beginn.");
    case DrinkLogStatus::TooLong:
        return QStringLiteral("Der Trinkverlauf ist länger als %1 Stunden.").arg(kDrinkLogMaxMinutes / 60.0);
    case DrinkLogStatus::ModelRefused:
        return QStringLiteral("Mit diesen Angaben und BAK-Parametern ergibt sich keine gültige Kurve "
                              "(Parameterdatei prüfen).");
    }
    // The switch has no default, so a compiler can warn when a new status lacks its text; a value
    // outside the enumeration ends here.
    return {};
}

// The unit a parameter file writes the entry's values in, with its leading blank; empty for
// plain ratios.
QString Unit(const char* key) {
    // Keys are compared whole, brackets included, and must not be null. The result follows the
    // upper bound directly, hence the leading blank; an empty one leaves just the full stop.
    if (std::strcmp(key, "[w16Tabs]") == 0) {
        return QStringLiteral(" min");
    }
    if (std::strcmp(key, "[rSpecGrav]") == 0) {
        return QStringLiteral(" g/ml");
    }
    if (std::strcmp(key, "[rDel60]") == 0) {
        return QStringLiteral(" (0,1 ‰/h)");
    }
    if (std::strcmp(key, "[rResorpDef%]") == 0) {
        return QStringLiteral(" %");
    }
    return {};
}

} // namespace

QString DrinkLogRefusalText(const DrinkLogCheck& check) {
    const QString reason = Reason(check.status);
    // A negative drink index marks a refusal that concerns no single drink, so the reason stands
    // alone. Otherwise the zero-based index is shown counting from one: 2 becomes "Getränk 3:
    // ...".
    if (reason.isEmpty() || check.drink < 0) {
        return reason;
    }
    return QStringLiteral("Getränk %1: %2").arg(check.drink + 1).arg(reason);
}

QString ParamRangeFaultText(const ParamRangeFault& fault, const QString& fileName, bool builtInValuesUsed) {
    const QString unit = Unit(fault.key);
    const QString key = QString::fromLatin1(fault.key);
    const QString ending = builtInValuesUsed
                               ? QStringLiteral(" Die Parameterdatei wird nicht verwendet; es gelten "
                                                "die eingebauten Werte.")
                               : QStringLiteral(" Die Parameterdatei wird nicht verwendet.");
    // In each branch the file name goes in with the last arg() call, together with any text quoted
    // from the file. A call with several strings replaces its markers in one pass, so a "%5"
    // inside a file name stays as it is; in a chain, a later arg() could fill it.
    switch (fault.kind) {
    case ParamFaultKind::DecimalComma:
        return QStringLiteral("„%1“ (%2. Wert) „%3“ in „%4“: Zahlen stehen in der Parameterdatei mit "
                              "Dezimalpunkt (z. B. 1.5), nicht mit Komma.")
                   .arg(key)
                   .arg(fault.index + 1)
                   .arg(QString::fromStdString(fault.text), fileName) +
               ending;
    case ParamFaultKind::Order:
        return QStringLiteral("„%1“ %2 / %3 / %4 in „%5“: die Werte der oberen, mittleren und unteren Kurve "
                              "dürfen nicht fallen (die obere Kurve ist der ungünstigste Fall).")
                   .arg(key, Number(fault.curves[0]), Number(fault.curves[1]), Number(fault.curves[2]),
                        fileName) +
               ending;
    case ParamFaultKind::Range:
        // The range message is built after the switch, which also gives the function a return on
        // every path.
        break;
    }
    // The entry is quoted as the file spells it when that text is known; otherwise the parsed
    // number is formatted.
    const QString value = fault.text.empty() ? Number(fault.value) : QString::fromStdString(fault.text);
    return QStringLiteral("„%1“ (%2. Wert) %3 in „%4“: erlaubt sind %5 bis %6%7.")
               .arg(key)
               .arg(fault.index + 1)
               .arg(value, fileName, Number(fault.min), Number(fault.max), unit) +
           ending;
}

QString DeficitText(const double (&deficit)[3]) {
    // Only three exact zeros count as no deficit, and DrinkLogPageLines then prints its own
    // "keines". One value above zero is enough to list all three, as percentages of the stored
    // fractions: 0.1, 0 and 0 give "10 / 0 / 0 %".
    if (deficit[0] == 0 && deficit[1] == 0 && deficit[2] == 0)
        return {};
    return QStringLiteral("Resorptionsdefizit: %1 / %2 / %3 % (obere / mittlere / untere Kurve)")
        .arg(Number(deficit[0] * 100), Number(deficit[1] * 100), Number(deficit[2] * 100));
}
