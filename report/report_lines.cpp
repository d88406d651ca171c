#include "report/report_lines.h"

#include <algorithm>

#include <QLocale>

#include "engine/bac.h"
#include "platform/convert.h"
#include "report/drink_log_text.h"
#include "version.h"

namespace {

// Who made this edition; ends the footer line.
const char* const kMakerCredit = " vom Zecholin-Projekt (freie Neufassung)";

QString DrinkLine(const ReportTexts& texts, int drink) {
    QString line = QStringLiteral("Konsum von ") + texts.volume[drink] +
                   QStringLiteral(" Liter Getränk Nr. ") + QString::number(drink + 1) +
                   QStringLiteral(" mit ") + texts.percent[drink] + QStringLiteral(" Volumenprozent Alkohol");
    // The sentence goes on after drinks 1 and 2.
    if (drink < 2)
        line += QLatin1Char(',');
    return line;
}

// Who the analysis is for: sex, and age, mass and height in the individual mode, or the mass only.
QString PersonLine(const ReportTexts& texts) {
    QString person = texts.female ? QStringLiteral("weibliche") : QStringLiteral("männliche");
    if (texts.individualMode)
        person += QStringLiteral(" Person von ") + texts.age +
                  QStringLiteral(" Jahren mit einem Körpergewicht von ") + texts.mass +
                  QStringLiteral(" kg, einer Körpergröße von ") + texts.height + QStringLiteral(" m");
    else
        person += QStringLiteral(" Person mit einem Körpergewicht von ") + texts.mass + QStringLiteral(" kg");
    return person;
}

// Stomach delay in minutes for the meal of the calculation.
unsigned StomachDelay(const ReportTexts& texts, const Cbac& bac) {
    if (texts.mealIndex >= 0 && texts.mealIndex < 4)
        return bac.w16Tabs[texts.mealIndex];
    // No meal selected: the delay the engine used, peak time minus drinking period (16-bit, as the
    // engine added them).
    return static_cast<uint16_t>(bac.w16Delay - bac.w16DrinkTime);
}

// The middle curve's peak and when it was reached; where no curve rises, that instead.
QString MeanPeakLine(const ReportTexts& texts, const Cbac& bac, DayClock peak) {
    const QString mean = QStringLiteral("Mittelwert von ") + texts.peakMean;
    if (CurvesNeverRise(bac))
        return mean + QStringLiteral(" ‰. ") + QString::fromUtf8(kNoRiseText) + QLatin1Char('.');
    return mean + QStringLiteral(" ‰; dieses wurde nach ca. ") + texts.minutesToPeak +
           QStringLiteral(" Minuten, um ") + ClockTimeText(peak) + QStringLiteral(" Uhr erreicht.");
}

} // namespace

bool CurvesNeverRise(const Cbac& bac) {
    return !(bac.rBacMax > 0.0);
}

QString NameDateText(const QString& name, const QString& date) {
    QString text = QStringLiteral("Name: ") + name;
    const bool hasDigit = std::any_of(date.begin(), date.end(), [](QChar c) { return c.isDigit(); });
    if (hasDigit)
        text += QStringLiteral("           Analyse für den: ") + date.trimmed();
    return text;
}

std::vector<ReportLine> ReportLines(const ReportTexts& texts, const Cbac& bac, DayClock peak, QDate today) {
    std::vector<ReportLine> lines;
    auto add = [&lines](int number, int y, int size, QString text) {
        lines.push_back(ReportLine{number, y, size, number == 1, std::move(text)});
    };

    add(1, 2000, 16, QStringLiteral("Zeitliche Entwicklung der Blutalkoholkonzentration"));
    add(2, 3000, 12, NameDateText(texts.name, texts.date));
    for (int drink = 0; drink < 3; ++drink) {
        if (texts.volume[drink] != QStringLiteral("00,00"))
            add(3 + drink, 3600 + 400 * drink, 10, DrinkLine(texts, drink));
    }
    add(6, 4900, 10,
        QStringLiteral("in einem Zeitraum von ") + texts.drinkTime +
            QStringLiteral(" Minuten, Trinkbeginn um ") + texts.startTime + QStringLiteral(" Uhr."));
    add(7, 5400, 10,
        QStringLiteral("Das Maximum der erreichten Blutalkoholkonzentration lag zwischen ") + texts.peakMin +
            QStringLiteral(" und ") + texts.peakMax + QStringLiteral(" ‰, mit einem"));
    add(8, 5900, 10, MeanPeakLine(texts, bac, peak));
    add(9, 6400, 10, QStringLiteral("Die folgende Grafik dokumentiert die zeitliche Entwicklung: "));
    add(10, 14000, 10, QStringLiteral("Die Analyse erfolgte für eine "));

    add(11, 14400, 10, PersonLine(texts));

    add(12, 14800, 10,
        QStringLiteral("und einem Widmarkfaktor von r = ") + texts.widmarkFactor +
            (texts.individualMode ? QStringLiteral(" (berechnet über 'Total Body Water').")
                                  : QStringLiteral(" (Mittelwert nach Dubowski).")));
    add(13, 15200, 10,
        QStringLiteral("Modelliert wurde eine kontinuierliche Alkoholaufnahme mit einer Verzögerung von ") +
            QString::number(StomachDelay(texts, bac)) + QStringLiteral(" Minuten durch den "));
    // rDel60 is in 0.1 per mille per hour.
    add(14, 15600, 10,
        QStringLiteral("Mageninhalt der Testperson. Weiterhin berücksichtigt wurde ein konstanter "
                       "Blutalkoholabbau von ") +
            FloatToStrF(0.1 * bac.rDel60[1], 4, 2));
    add(15, 16000, 10,
        QStringLiteral("Promille pro Stunde. Die Blutalkoholkonzentration wurde über die Widmarkformel wie "
                       "folgt bestimmt:"));
    add(16, 16400, 10,
        QStringLiteral("BAC/‰ = Ma * gb / (Mk * r)    mit Ma: Masse des aufgenommenen Ethanols in g, gb "
                       "der Dichte von Blut"));
    add(17, 16800, 10,
        QStringLiteral("(1,055g/cm3), Mk der Körpermasse der Testperson in kg, r der Widmarkfaktor (s.o.)."));
    add(18, 17200, 10,
        QStringLiteral(
            "Maximal- und Minimalwerte ergeben sich aus der Schwankungsbreite des Widmarkfaktors."));
    // Stated only where a deficit is in effect, so that the page stays as it was without one.
    if (const QString deficit = DeficitText(bac.rResorpDef); !deficit.isEmpty())
        add(20, 17600, 10, deficit + QLatin1Char('.'));
    add(19, 18000, 8, PageFooterText(today, QStringLiteral("Report")) + QString::fromUtf8(kMakerCredit));
    return lines;
}

QString PageFooterText(const QDate& today, const QString& what) {
    // German wherever the program runs: "18.12.2026", never the system's "12/18/2026".
    return DateToStr(today) + QStringLiteral(", ") + what +
           QStringLiteral(" erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION);
}
