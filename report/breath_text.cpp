/*
 * Turns a finished breath test, or the first refused field, into German sentences.
 * BreathResultLines writes the measurement, hands its list to the helper for the country whose law
 * applies, and closes with that law and its decision. The helpers share nothing but this list and
 * only append to it, so the order of the calls is the order in which the sentences are read.
 * Verdicts and converted values are taken from the result as they are; only the mean is worked out
 * again here, for display. BreathFaultText covers fields that are missing or unreadable and passes
 * refused values on to RefusalText.
 */
#include "report/breath_text.h"

#include <span>

#include "engine/clock.h"
#include "platform/convert.h"
#include "platform/quoted.h"
#include "report/jurisdiction_texts.h"
#include "request/start_time.h"

namespace {

QString U(const std::string& text) {
    return QString::fromStdString(text);
}

QString Clock(int minute) {
    return U(MinuteOfDayText(minute)) + QStringLiteral(" Uhr");
}

// Takes hundredths of a per mille, so 110 is written as 1,10 ‰; a value in thousandths has to be
// cut down before it comes here.
QString PerMilleText(int hundredths) {
    return DecimalText(hundredths / 100.0, 2) + QStringLiteral(" ‰");
}

QString FieldName(BreathField field) {
    switch (field) {
    case BreathField::Law:
        return QStringLiteral("Rechtsordnung");
    case BreathField::Time:
        return QStringLiteral("Uhrzeit der Atemalkoholmessung");
    case BreathField::Value1:
        return QStringLiteral("Erster Einzelwert der Atemalkoholmessung");
    case BreathField::Value2:
        return QStringLiteral("Zweiter Einzelwert der Atemalkoholmessung");
    case BreathField::Incident:
        return QStringLiteral("Tatzeit (Fahrt)");
    // Leaves the switch for the return below it, so every path yields a name without a default
    // label. A new field without a case of its own would also be called "Trinkende".
    case BreathField::DrinkingEnd:
        break;
    }
    return QStringLiteral("Trinkende");
}

QString RefusalText(const BreathFault& fault) {
    // The refusal is read without a check, so a fault that reaches this function must carry one.
    // BreathFaultText sends only faults of kind Refused, or of a kind it has no sentence for.
    const BreathRefusal& refusal = *fault.refusal;
    const QString range =
        QStringLiteral("erlaubt sind 0 bis %1").arg(BreathThousandthsText(kMostBreathThousandths));
    switch (refusal.code) {
    case BreathRefusalCode::NoValue:
        return QStringLiteral("Die Atemalkoholmessung braucht mindestens einen Einzelwert.");
    case BreathRefusalCode::SecondWithoutFirst:
        return QStringLiteral(
                   "Zweiter Einzelwert %1 ohne ersten Einzelwert: bitte zuerst den ersten angeben.")
            .arg(Quoted(U(fault.text)));
    // The unit of refusal.value depends on the code: here it is the number of values given, in
    // Negative and TooHigh it is thousandths of a mg/l.
    case BreathRefusalCode::TooManyValues:
        return QStringLiteral("Die Atemalkoholmessung nimmt höchstens %1 Einzelwerte, nicht %2.")
            .arg(kMostBreathValues)
            .arg(refusal.value);
    case BreathRefusalCode::Negative:
        return QStringLiteral("%1 %2 ist negativ; %3.")
            .arg(FieldName(fault.field), BreathThousandthsText(refusal.value), range);
    case BreathRefusalCode::TooHigh:
        return QStringLiteral("%1 %2 liegt über %3; %4.")
            .arg(FieldName(fault.field), BreathThousandthsText(refusal.value),
                 BreathThousandthsText(kMostBreathThousandths), range);
    case BreathRefusalCode::BeforeLastDrink:
        return QStringLiteral(
            "Die Atemalkoholmessung liegt vor dem Trinkende (mehr als 12 Stunden danach ist "
            "kein Fall dieser Rechnung); bitte Uhrzeit und Trinkende prüfen.");
    case BreathRefusalCode::DrinkingAfterDriving:
        return QStringLiteral("Das Trinkende liegt nach der Fahrt: der Wert enthält Nachtrunk, den die "
                              "Rückrechnung auf die Fahrt nicht abziehen kann; bitte Tatzeit und Trinkende "
                              "prüfen.");
    case BreathRefusalCode::BeforeIncident:
        break;
    }
    return QStringLiteral(
        "Die Atemalkoholmessung liegt vor der Fahrt (mehr als 12 Stunden danach ist kein Fall "
        "dieser Rechnung); bitte Uhrzeit und Tatzeit prüfen.");
}

// "0,25 mg/l (§ 24a Abs. 1 StVG: 0,5 ‰ oder 0,25 mg/l): erreicht".
QString LevelLine(Law law, std::size_t index, bool breath, bool reached) {
    // The same index picks the level, its meaning and its source, so it must be a position in
    // CountryLevels of this very law.
    const CountryLevel& level = CountryLevels(law)[index];
    const QString value = breath ? BreathHundredthsText(level.breath) : PerMilleText(level.perMille);
    return QStringLiteral("%1 – %2 (%3): %4")
        .arg(value, U(CountryLevelMeaning(law, index)), U(CountryLevelSource(law, index)),
             reached ? QStringLiteral("erreicht") : QStringLiteral("nicht erreicht"));
}

// `reached` holds positions in CountryLevels, not measured values. Each level that counts for a
// breath verdict gets a line whether or not it was reached: with `reached` = {1}, level 1 ends in
// "erreicht" and the others listed in "nicht erreicht". In breath mode a level whose breath figure
// is 0 is left out, since it has no mg/l value to print.
void AddLevels(QStringList& lines, const BreathResult& r, const std::vector<std::size_t>& reached,
               bool breath) {
    const std::span<const CountryLevel> levels = CountryLevels(r.input.law);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].breathVerdict || (breath && levels[i].breath == 0))
            continue;
        // A plain search, so neither the order of `reached` nor duplicates in it matter, and an
        // empty list marks every level as not reached.
        bool hit = false;
        for (const std::size_t j : reached)
            hit = hit || j == i;
        lines << LevelLine(r.input.law, i, breath, hit);
    }
}

QString MeanText(const BreathResult& r) {
    long long sum = 0;
    for (const int value : r.input.singles)
        sum += value;
    // Needs at least one single value, as the count is the divisor. The singles are thousandths of
    // a mg/l, hence the last division.
    const double mean = static_cast<double>(sum) / static_cast<double>(r.input.singles.size()) / 1000.0;
    // The mean of two values can end in half a thousandth: 249 and 250 give 249.5, written 0,2495
    // mg/l. Three decimals would round that away, while a lone value never needs the fourth.
    return DecimalText(mean, r.input.singles.size() > 1 ? 4 : 3) + QStringLiteral(" mg/l");
}

// The uncut mean stands beside the value used, so that a reader can follow the truncation: 0,2495
// mg/l becomes 0,24 and not 0,25.
void AddGerman(QStringList& lines, const BreathResult& r) {
    lines << QStringLiteral(
                 "Mittelwert der Einzelwerte %1, auf zwei Dezimalen abgeschnitten (nie aufgerundet): "
                 "%2 (BayObLG 2 ObOWi 598/99).")
                 .arg(MeanText(r), BreathHundredthsText(r.used));
    if (r.input.singles.size() < 2)
        lines << QStringLiteral(
            "Nur ein Einzelwert: das Messverfahren verlangt zwei Einzelwerte; der Wert ist "
            "nur eingeschränkt verwertbar.");
    AddLevels(lines, r, r.reached, true);
    lines << QStringLiteral(
        "Keine Umrechnung in Promille und keine Rückrechnung des Atemalkoholwerts auf die "
        "Fahrt (BGHSt 46, 358): der Wert gilt für die Zeit der Messung.");
    // Without a known end of drinking there is no procedure to read, so the function ends here.
    // Any line meant for every German result has to be added above this point.
    if (!r.procedure) {
        lines << QStringLiteral("Trinkende unbekannt: Wartezeit (20 Minuten) und Kontrollzeit (10 Minuten) "
                                "sind nicht prüfbar (OLG Stuttgart 4 Ss 369/10).");
        return;
    }
    const auto met = [](bool ok) {
        return ok ? QStringLiteral("eingehalten") : QStringLiteral("NICHT eingehalten");
    };
    // Each arg call fills the lowest placeholder still open, so the calls must stay in the order
    // of %1 to %5. The minutes come from constants here but are spelled out in the sentence for an
    // unknown end of drinking; the two have to agree.
    lines << QStringLiteral(
                 "Seit dem Trinkende %1 Minuten: Wartezeit von mindestens %2 Minuten %3, Kontrollzeit "
                 "von %4 Minuten %5 (OLG Stuttgart 4 Ss 369/10).")
                 .arg(r.procedure->minutesSinceDrink)
                 .arg(kBreathWaitMinutes)
                 .arg(met(r.procedure->waitMet))
                 .arg(kBreathControlMinutes)
                 .arg(met(r.procedure->controlMet));
}

void AddAustrian(QStringList& lines, const BreathResult& r) {
    // Three decimals keep the converted value exact for two singles: 0,2495 mg/l at 1 : 2 is 0,499
    // ‰. PerMilleText would not fit, as it takes hundredths.
    lines << QStringLiteral("Mittelwert der Einzelwerte %1, umgerechnet 1 : 2 in Promille (§ 5 Abs. 1 StVO): "
                            "%2 zur Zeit der Messung.")
                 .arg(MeanText(r), DecimalText(r.bloodThousandths / 1000.0, 3) + QStringLiteral(" ‰"));
    // Both branches end with a sentence naming the value the levels are measured against, because
    // the level lines that follow do not say it themselves.
    if (r.backCalc) {
        const BackCalcResult& b = *r.backCalc;
        lines << QStringLiteral("Rückrechnung auf die Fahrt um %1 nach den Regeln der Rückrechnung "
                                "(VwGH 2004/02/0170): von %2 Minuten bis zur Messung werden %3 Minuten mit "
                                "0,1 ‰/h zurückgerechnet; Mindestwert %4, Höchstwert %5.")
                     .arg(Clock(b.input.incident))
                     .arg(b.interval)
                     .arg(b.minutesCounted)
                     .arg(PerMilleText(b.minimum), PerMilleText(b.maximum));
        lines << QStringLiteral("Die Grenzwerte werden am Mindestwert zur Zeit der Fahrt gemessen:");
    } else {
        // The integer division cuts instead of rounding: 499 thousandths become 49 hundredths,
        // shown as 0,49 ‰, which stays below a level of 0,5 ‰.
        lines << QStringLiteral("Ohne Tatzeit keine Rückrechnung; die Grenzwerte werden am Wert zur Zeit der "
                                "Messung gemessen (abgeschnitten auf %1):")
                     .arg(PerMilleText(r.bloodThousandths / 10));
    }
    // Uses the per mille column and the list that belongs to it; `reached` is the list for the
    // breath values.
    AddLevels(lines, r, r.bloodReached, false);
}

// Lists the levels twice, first for the lower single value and then for that value after the
// deduction. Each list must directly follow the sentence that names its value, or the reader
// cannot tell the two apart.
void AddSwiss(QStringList& lines, const BreathResult& r) {
    lines << QStringLiteral(
                 "Massgebend ist der tiefere Einzelwert, auf zwei Dezimalen abgeschnitten: %1 (die "
                 "für die betroffene Person günstigere Wahl).")
                 .arg(BreathHundredthsText(r.used));
    AddLevels(lines, r, r.reached, true);
    lines << QStringLiteral(
                 "Kein Sicherheitsabzug vom angezeigten Wert (Art. 20 VSKV-ASTRA); zu dieser Regel "
                 "BGer 7B_1386/2024. Mit dem dort von der Vorinstanz verlangten Abzug von 7,5 %: %1.")
                 .arg(BreathHundredthsText(r.deducted));
    AddLevels(lines, r, r.deductedReached, true);
}

} // namespace

QString BreathThousandthsText(int thousandths) {
    return DecimalText(thousandths / 1000.0, 3) + QStringLiteral(" mg/l");
}

QString BreathHundredthsText(int hundredths) {
    return DecimalText(hundredths / 100.0, 2) + QStringLiteral(" mg/l");
}

QString BreathFaultText(const BreathFault& fault) {
    switch (fault.kind) {
    case BreathFaultKind::Missing:
        return QStringLiteral("%1 fehlt.").arg(FieldName(fault.field));
    case BreathFaultKind::UnknownLaw:
        return QStringLiteral(
                   "Rechtsordnung %1 ist unbekannt: erlaubt sind de (Deutschland), at (Österreich) "
                   "und ch (Schweiz).")
            .arg(Quoted(U(fault.text)));
    case BreathFaultKind::Unreadable:
        // Only the two single values are figures in mg/l; any other unreadable field is reported
        // as a clock time, along with the range allowed for it.
        if (fault.field == BreathField::Value1 || fault.field == BreathField::Value2)
            return QStringLiteral("%1 %2 ist keine Zahl in mg/l mit höchstens drei Dezimalen.")
                .arg(FieldName(fault.field), Quoted(U(fault.text)));
        return QStringLiteral("%1 %2 ist keine Uhrzeit H:MM (%3).")
            .arg(FieldName(fault.field), Quoted(U(fault.text)), ClockRangeText());
    case BreathFaultKind::Refused:
        break;
    }
    return RefusalText(fault);
}

QString BreathDecision(Law law) {
    switch (law) {
    case Law::Austria:
        return QStringLiteral("VwGH 2004/02/0170");
    case Law::Switzerland:
        return QStringLiteral("BGer 7B_1386/2024");
    case Law::Germany:
        break;
    }
    return QStringLiteral("BayObLG 2 ObOWi 598/99");
}

QStringList BreathResultLines(const BreathResult& r) {
    QStringList lines;
    QStringList values;
    for (const int value : r.input.singles)
        values << BreathThousandthsText(value);
    // Two singles of 249 and 252 read "Einzelwerte 0,249 mg/l und 0,252 mg/l"; a single one takes
    // the singular and no "und".
    lines << QStringLiteral("Atemalkoholmessung um %1: %2 %3.")
                 .arg(Clock(r.input.time),
                      values.size() > 1 ? QStringLiteral("Einzelwerte") : QStringLiteral("Einzelwert"),
                      values.join(QStringLiteral(" und ")));
    switch (r.input.law) {
    case Law::Austria:
        AddAustrian(lines, r);
        break;
    case Law::Switzerland:
        AddSwiss(lines, r);
        break;
    case Law::Germany:
        AddGerman(lines, r);
        break;
    }
    lines << QStringLiteral("Angewandt: das Recht %1 (%2).")
                 .arg(U(LawOwnerName(r.input.law)), BreathDecision(r.input.law));
    return lines;
}
