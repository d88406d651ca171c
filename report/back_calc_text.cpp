#include "report/back_calc_text.h"

#include "report/clock_text.h"
#include "report/limit_texts.h"

namespace {

QString U(const std::string& text) {
    return QString::fromStdString(text);
}

// Hundredths of a per mille with the unit: "1,30 ‰".
QString PerMille(int hundredths) {
    return U(HundredthsText(hundredths)) + QStringLiteral(" ‰");
}

// A rate or level as the rules name it, one decimal with the unit: 10 -> "0,1 ‰".
QString Level(int hundredths) {
    return U(LevelText(hundredths / 100.0));
}

// "3:00", "21:00": the minute of the day as every clock time of the program is written.
QString ClockOfDay(int minuteOfDay) {
    return U(ClockText(minuteOfDay / 60, minuteOfDay % 60));
}

// Floor of a / b for any sign of a (b > 0).
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The addition of a rate (hundredths per hour) over `minutes`, with the exact quotient when the
// written figure had to be rounded down.
QString Addition(int minutes, int ratePerHour, int addition) {
    QString text = QStringLiteral("%1 min × %2 / 60 min = ").arg(minutes).arg(Level(ratePerHour));
    // Exact value in ten-thousandths of a per mille, cut after the fourth decimal.
    const int tenThousandths = ratePerHour * minutes * 100 / 60;
    if (tenThousandths % 100 != 0) {
        const QString exact = QStringLiteral("%1,%2")
                                  .arg(tenThousandths / 10000)
                                  .arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
        text += QStringLiteral("%1 ‰, auf zwei Stellen abgerundet %2").arg(exact, PerMille(addition));
    } else {
        text += PerMille(addition);
    }
    return text;
}

// "0,3 ‰ – ab hier strafbar bei Ausfallerscheinungen; 0,5 ‰ – …".
QString LevelList(const std::vector<LegalLimit>& levels) {
    QStringList items;
    for (const LegalLimit& limit : levels)
        items << Level(limit.level) + QStringLiteral(" – ") + U(limit.meaning);
    return items.join(QStringLiteral("; "));
}

QString LevelNames(std::span<const LegalLimit> levels) {
    QStringList names;
    for (const LegalLimit& limit : levels)
        names << Level(limit.level);
    return names.join(QStringLiteral(" / "));
}

} // namespace

QString BandPositionWord(BandPosition position) {
    switch (position) {
    case BandPosition::Below:
        return QStringLiteral("unterhalb");
    case BandPosition::Above:
        return QStringLiteral("oberhalb");
    case BandPosition::Inside:
        break;
    }
    return QStringLiteral("innerhalb");
}

QString ClockFromIncident(const BackCalcInput& input, int fromIncident) {
    const int absolute = input.incident + fromIncident;
    const int day = FloorDiv(absolute, kMinutesPerDay);
    QString text = ClockOfDay(absolute - day * kMinutesPerDay) + QStringLiteral(" Uhr");
    if (day > 0)
        text += QStringLiteral(" am Folgetag");
    else if (day < 0)
        text += QStringLiteral(" am Vortag");
    return text;
}

QString DurationText(int minutes) {
    return QStringLiteral("%1 h %2 min (%3 min)").arg(minutes / 60).arg(minutes % 60).arg(minutes);
}

QStringList BackCalcParagraphs(const BackCalcResult& r, const std::optional<BackCalcEstimate>& estimate) {
    const BackCalcInput& in = r.input;
    const QString incident = ClockFromIncident(in, 0);
    const QString sample = ClockFromIncident(in, r.interval);
    QStringList p;

    p << QStringLiteral("Eingaben: Tatzeit %1, Blutentnahme %2, Messwert %3, Trinkende %4.")
             .arg(incident, sample, PerMille(in.measured),
                  in.drinkingEnd ? ClockFromIncident(in, -r.drinkingEndBefore) : QStringLiteral("unbekannt"));
    p << QStringLiteral("Zeitraum von der Tatzeit bis zur Blutentnahme: %1 bis %2 = %3.")
             .arg(incident, sample, DurationText(r.interval));
    p << QString();

    // Minimum value.
    p << QStringLiteral("Mindestwert zur Tatzeit (für die Grenzwerte des Straßenverkehrsrechts), Abbau %1 je "
                        "Stunde:")
             .arg(Level(kMinimumRatePerHour));
    const QString window =
        QStringLiteral("(%1 bis %2)")
            .arg(ClockFromIncident(in, -r.drinkingEndBefore), ClockFromIncident(in, r.uncountedUntil));
    QString first = in.drinkingEnd
                        ? QString()
                        : QStringLiteral("Das Trinkende ist nicht bekannt und wird auf die Tatzeit "
                                         "gelegt. ");
    if (r.uncountedUntil <= 0) {
        first +=
            QStringLiteral("Die ersten zwei Stunden nach Trinkende %1 lagen vor der Tatzeit; zurückgerechnet "
                           "wird der ganze Zeitraum.")
                .arg(window);
    } else if (r.minutesCounted == 0) {
        first += QStringLiteral(
                     "Die ersten zwei Stunden nach Trinkende %1 werden nicht zurückgerechnet; der ganze "
                     "Zeitraum von %2 liegt darin.")
                     .arg(window, DurationText(r.interval));
    } else {
        first +=
            QStringLiteral("Die ersten zwei Stunden nach Trinkende %1 werden nicht zurückgerechnet; davon "
                           "liegen %2 im Zeitraum.")
                .arg(window, DurationText(r.minutesNotCounted));
    }
    p << QStringLiteral("1. ") + first;
    p << QStringLiteral("2. Zurückgerechnet werden %1: %2.")
             .arg(DurationText(r.minutesCounted),
                  Addition(r.minutesCounted, kMinimumRatePerHour, r.minimumAddition));
    p << QStringLiteral("3. Mindestwert: %1 + %2 = %3.")
             .arg(PerMille(in.measured), PerMille(r.minimumAddition), PerMille(r.minimum));
    p << QString();

    // Maximum value.
    p << QStringLiteral("Höchstwert zur Tatzeit (für die Frage der Schuldfähigkeit), Abbau %1 je Stunde ohne "
                        "Wartezeit und ein einmaliger Zuschlag von %2:")
             .arg(Level(kMaximumRatePerHour), Level(kMaximumSurcharge));
    p << QStringLiteral("4. Zurückgerechnet wird der ganze Zeitraum von %1: %2.")
             .arg(DurationText(r.interval), Addition(r.interval, kMaximumRatePerHour, r.maximumAddition));
    p << QStringLiteral("5. Höchstwert: %1 + %2 + %3 (Zuschlag) = %4.")
             .arg(PerMille(in.measured), PerMille(r.maximumAddition), PerMille(kMaximumSurcharge),
                  PerMille(r.maximum));
    p << QString();

    // Results.
    p << QStringLiteral("Ergebnis zur Tatzeit %1: Mindestwert %2, Höchstwert %3.")
             .arg(incident, PerMille(r.minimum), PerMille(r.maximum));
    p << (r.minimumReaches.empty()
              ? QStringLiteral("Der Mindestwert erreicht keinen der Grenzwerte %1.")
                    .arg(LevelNames(MinimumLimits()))
              : QStringLiteral("Der Mindestwert erreicht: %1.").arg(LevelList(r.minimumReaches)));
    p << (r.maximumReaches.empty()
              ? QStringLiteral("Der Höchstwert erreicht weder 2,0 ‰ noch 3,0 ‰.")
              : QStringLiteral("Der Höchstwert erreicht: %1.").arg(LevelList(r.maximumReaches)));
    p << QString();

    // The sample against the estimate.
    if (estimate) {
        const SampleBand& band = estimate->band;
        p << QStringLiteral(
                 "Blutprobe und Schätzung: Zur Zeit der Blutentnahme, %1 nach Trinkbeginn um %2 Uhr, "
                 "reicht das Band der Schätzung (zwischen unterer und oberer Kurve) von %3 bis %4. Der "
                 "Messwert %5 liegt %6 des Bandes.")
                 .arg(DurationText(band.minutesSinceStart), ClockOfDay(estimate->startClock),
                      PerMille(band.lowerHundredths), PerMille(band.upperHundredths), PerMille(in.measured),
                      BandPositionWord(band.position));
        p << QStringLiteral(
            "Ein Wert weit unterhalb des Bandes deutet auf weniger Trinken als angegeben oder eine "
            "späte Blutprobe, weit oberhalb auf mehr Trinken als angegeben oder Trinken nach der "
            "Tat.");
    } else {
        p << QStringLiteral(
            "Blutprobe und Schätzung: Ohne aktuelle Berechnung der Kurven ist kein Vergleich mit "
            "der Schätzung möglich.");
    }
    return p;
}

QString BackCalcText(const BackCalcResult& result, const std::optional<BackCalcEstimate>& estimate) {
    return BackCalcParagraphs(result, estimate).join(QLatin1Char('\n'));
}
