// The parts of the case report in their order, each from the text builder that writes the same
// figures on the single pages, in the window and for the JSON.

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "engine/bac.h"
#include "engine/clock.h"
#include "engine/limit_times.h"
#include "platform/convert.h"
#include "report/amount_person.h"
#include "report/back_calc_page.h"
#include "report/back_calc_text.h"
#include "report/case_report.h"
#include "report/clock_text.h"
#include "report/curve_table.h"
#include "report/drink_log_page.h"
#include "report/drink_log_text.h"
#include "report/from_drinks_text.h"
#include "report/jurisdiction_texts.h"
#include "report/legal_level_texts.h"
#include "report/limit_texts.h"
#include "report/number_text.h"
#include "report/report_lines.h"
#include "report/report_texts.h"
#include "request/breath_request.h"
#include "request/clock_reading.h"
#include "request/drink_log_request.h"

namespace {

using Kind = CaseBlock::Kind;

// Reads the bytes as UTF-8, so the engine's and the builders' std::string texts have to be in that
// encoding for "‰" and the umlauts to come through.
QString U(const std::string& text) {
    return QString::fromStdString(text);
}

// Values arrive as whole hundredths of a per mille, so 110 stands for 1,10. Callers put no unit of
// their own behind the text.
QString PerMille(int hundredths) {
    return PerMilleText(hundredths);
}

QString Dec(double value, int decimals) {
    return FloatToStrF(value, 15, decimals);
}

// Headings are passed without a number. CaseReportBlocks puts the numbers in front once the list
// of blocks is complete.
void Heading(std::vector<CaseBlock>& blocks, const QString& text) {
    blocks.push_back({Kind::Heading, text, {}, false});
}

// Paragraphs as the single pages carry them: an empty one leaves a line free.
void Paragraphs(std::vector<CaseBlock>& blocks, const QStringList& paragraphs) {
    for (const QString& paragraph : paragraphs)
        blocks.push_back({paragraph.isEmpty() ? Kind::Gap : Kind::Paragraph, paragraph, {}, false});
}

// Takes the table by value and moves it into the block. A caller that has finished with its table
// hands it over with std::move and must not read its rows afterwards.
void Table(std::vector<CaseBlock>& blocks, CaseTable table) {
    blocks.push_back({Kind::Table, QString(), std::move(table), false});
}

// "1:00 Uhr (+1 Tag)": the incident of the bounds from the drinks.
QString FromDrinksIncident(const FromDrinksResult& r) {
    // Counts from the start clock stored in the result itself, not from StartClock(in), because
    // `minutes` was measured from that start.
    return U(DayClockUhrText(DayClockAfter(r.startClock, r.minutes, MinuteRounding::Earlier)));
}

// The clock time drinking began, minute of the day (the log's first begin, or "Start um").
int StartClock(const CaseReportInput& in) {
    if (in.logRequest)
        return in.logRequest->startMinuteOfDay;
    // A start time that gives no minute of the day counts as 0, that is midnight. The report is
    // still written then, with its clock times counted from 0:00.
    return StartMinuteOfDay(in.inputs.startTime.toStdString()).value_or(0);
}

// "22:16 Uhr (+1 Tag)": `minutes` after drinking began.
QString ClockAfterStart(const CaseReportInput& in, double minutes) {
    return U(DayClockUhrText(DayClockAfter(StartClock(in), minutes, MinuteRounding::Earlier)));
}

// The peaks of the three curves as the window and the JSON write them ("peak_text").
std::array<QString, 3> PeakTexts(const CaseReportInput& in) {
    // The order is upper, middle, lower curve, so the highest peak comes first. Sentences that run
    // from low to high therefore take peaks[2] before peaks[0]. With a drink log the numbers are
    // formatted here; otherwise the finished texts of the results are passed on.
    if (in.log)
        return {FloatToStrF(in.log->curves[0].peak, 15, 2), FloatToStrF(in.log->curves[1].peak, 15, 2),
                FloatToStrF(in.log->curves[2].peak, 15, 2)};
    return {in.results.peakMax, in.results.peakMean, in.results.peakMin};
}

QString PeakSentence(const CaseReportInput& in, const Cbac& bac) {
    // The log's own sentence needs both the request and its result. If either is missing, the
    // sentence is built below from PeakTexts and the values in `bac`.
    if (in.log && in.logRequest)
        return DrinkLogPeaksText(*in.logRequest, *in.log);
    // Has to come before the general sentence: curves that stay at zero have no peak whose minute
    // or clock time could be named.
    if (CurvesNeverRise(bac))
        return QStringLiteral("Maximum: 0,00 ‰. ") + QString::fromUtf8(kNoRiseText) + QLatin1Char('.');
    const std::array<QString, 3> peaks = PeakTexts(in);
    // The minutes are the text from the results, while the clock time is worked out from w16Delay,
    // counted from the start of drinking: start 22:00 and a delay of 90 give 23:30. All five
    // values go into one arg() call, so a percent sign inside one of them would not be taken for a
    // placeholder.
    return QStringLiteral("Maximum zwischen %1 und %2 ‰, mittlere Kurve %3 ‰ nach ca. %4 Minuten, um %5.")
        .arg(peaks[2], peaks[0], peaks[1], in.results.minutesToPeak, ClockAfterStart(in, bac.w16Delay));
}

// The case's country; Germany's levels where its code is none of ours (the window asks for one).
Law CaseReportLaw(const CaseReportInput& in) {
    return CaseLaw(in.inputs).value_or(kDefaultLaw);
}

// The null pointer tells EveningLimitTimes that there is no drink log. The glance table, the part
// on the limits and the curve table all get their times from here, so they agree with one another.
LimitTimeTable Limits(const CaseReportInput& in, const Cbac& bac) {
    return EveningLimitTimes(bac, in.log ? &*in.log : nullptr, CaseReportLaw(in));
}

QString EveningText(const CaseReportInput& in, const Cbac& bac) {
    // A log without drinks has no end to name, so it falls through to the sentence about the main
    // window's drinks.
    if (in.logRequest && !in.logRequest->drinks.empty()) {
        // The evening ends with the latest end, not with the last entry, since a drink listed
        // earlier may have been finished later: ends at 60, 150 and 120 minutes give 150.
        double end = 0;
        for (const LogDrink& drink : in.logRequest->drinks)
            end = std::max(end, drink.endMinute);
        // The first arg() fills %1 with the count; the second call then fills the two lowest
        // places left, %2 and %3. Changing the order of the calls would put a clock time where the
        // count belongs.
        return QStringLiteral("Abend: Trinkverlauf mit %1 Getränken von %2 bis %3.")
            .arg(in.logRequest->drinks.size())
            .arg(ClockAfterStart(in, 0), ClockAfterStart(in, end));
    }
    return QStringLiteral("Abend: die Getränke des Hauptfensters, Trinkbeginn %1, Trinkzeit %2 Minuten.")
        .arg(ClockAfterStart(in, 0))
        .arg(bac.w16DrinkTime);
}

// The measured value as typed: "1,10 ‰", "1,234 ‰", "1,450 g/l (Serum)".
QString Measured(const std::optional<MeasuredReading>& reading, int hundredths) {
    // Without a typed reading only the value in hundredths is known, and that is printed instead.
    if (!reading)
        return PerMille(hundredths);
    // Whole numbers keep the typed digits free of floating-point rounding. The remainder is padded
    // to three places: 1050 gives 1 and "050", so "1,050"; without the padding it would read
    // "1,50".
    const QString typed = QStringLiteral("%1,%2")
                              .arg(reading->typedThousandths / 1000)
                              .arg(reading->typedThousandths % 1000, 3, 10, QLatin1Char('0'));
    return typed + (reading->serum ? QStringLiteral(" g/l (Serum oder Plasma)") : QStringLiteral(" ‰"));
}

// The back-calculation with its clock times counted from the day drinking began: an incident after
// midnight is "am Folgetag" as every other clock time of the report.
BackCalcResult OnDrinkingDay(const CaseReportInput& in) {
    // Works on a copy, so the input keeps its minute of the day. The back-calculation must be
    // present; callers test for it first. With drinking from 22:00 (1320) and an incident at 1:00
    // (60), 60 is less than 1320 and becomes 1500, which is 1:00 on the following day. An incident
    // at the very minute of the start stays on the first day.
    BackCalcResult r = *in.backCalc;
    if (r.input.incident < StartClock(in))
        r.input.incident += kMinutesPerDay;
    return r;
}

// Whether the report is about an incident: then the times when the person will be below a level
// again look ahead of a past evening and stay out.
bool HasIncident(const CaseReportInput& in) {
    return in.backCalc || in.fromDrinks;
}

QStringList IncidentTexts(const CaseReportInput& in) {
    // The back-calculation goes first where both results are there, as it also knows the samples
    // and the end of drinking. MarksLegend and CaseReportChartMarks choose in the same order, so
    // text and chart name the same incident.
    if (in.backCalc) {
        const BackCalcResult r = OnDrinkingDay(in);
        QString samples =
            QStringLiteral("Blutprobe: Entnahme %1, Messwert %2")
                .arg(ClockFromIncident(r.input, r.interval), Measured(r.input.reading, r.input.measured));
        // The second interval also counts from the incident, not from the first sample, which is
        // why it goes with r.input. Its reading is not an optional, so Measured prints it as typed
        // and does not reach its fallback in hundredths.
        if (r.second)
            samples += QStringLiteral("; zweite Entnahme %1, Messwert %2")
                           .arg(ClockFromIncident(r.input, r.second->interval),
                                Measured(r.second->input.reading, r.second->input.reading.minimumStart));
        // ClockFromIncident takes minutes after the incident: 0 is the incident itself, and the
        // end of drinking is negated because drinkingEndBefore counts backwards. An incident at
        // 1:00 with 30 minutes before it gives 0:30.
        return {QStringLiteral("Tat: Tatzeit %1, Trinkende %2.")
                    .arg(ClockFromIncident(r.input, 0), r.input.drinkingEnd
                                                            ? ClockFromIncident(r.input, -r.drinkingEndBefore)
                                                            : QStringLiteral("unbekannt")),
                samples + QLatin1Char('.')};
    }
    if (in.fromDrinks)
        return {QStringLiteral("Tat: Tatzeit %1.").arg(FromDrinksIncident(*in.fromDrinks))};
    return {};
}

QString AmountRange(const AmountResult& a) {
    // Splits whole tenths of a gram without going through a double: 304 gives 30 and 4, printed as
    // "30,4".
    const auto tenths = [](long long t) { return QStringLiteral("%1,%2").arg(t / 10).arg(t % 10); };
    return QStringLiteral("%1 bis %2 g Alkohol").arg(tenths(a.gramsMinTenths), tenths(a.gramsMaxTenths));
}

QString PlausibilityGlance(PlausibilityVerdict verdict) {
    switch (verdict) {
    case PlausibilityVerdict::MoreDrunkThanStated:
        return QStringLiteral("die angegebenen Getränke erklären den Messwert nicht");
    case PlausibilityVerdict::LessDrunkThanStated:
        return QStringLiteral("die angegebenen Getränke übersteigen, was der Messwert zulässt");
    // Leaves the switch for the return below it, which also serves as the answer for a value
    // outside the enum. Without a default label the compiler can warn when a new verdict is not
    // handled.
    case PlausibilityVerdict::Explained:
        break;
    }
    return QStringLiteral("die angegebenen Getränke können den Messwert erklären");
}

// "je Volumen Blut (g/l)": the basis the curves stand on.
QString CurveBasis(const Cbac& bac) {
    // ModelParagraphs makes the same test on iBacMode for its sentence on the concentration; a
    // further basis has to be added in both places.
    return bac.iBacMode == 0 ? QStringLiteral("je Volumen Blut (g/l)")
                             : QStringLiteral("je Masse Blut (g/kg)");
}

// "30,4 g Alkohol nach der Tat; Anteil zur Blutentnahme 0,27 bis 0,54 ‰ (g/kg)".
QString AfterDrinkingSummary(const BackCalcResult& r) {
    // Dereferences the optional without a test, so call it only where afterDrinking is set, as
    // GlanceTable does.
    const AfterDrinking& a = *r.afterDrinking;
    return QStringLiteral("%1 g Alkohol nach der Tat; Anteil zur Blutentnahme %2 bis %3 (g/kg)")
        .arg(Dec(a.ethanol, 1), PerMille(a.shareMinHundredths), PerMille(a.shareMaxHundredths));
}

CaseTable GlanceTable(const CaseReportInput& in, const Cbac& bac) {
    CaseTable table{{QStringLiteral("Ergebnis"), QStringLiteral("Wert")}, {}, 1};
    const std::array<QString, 3> peaks = PeakTexts(in);
    table.rows.push_back({QStringLiteral("Maximum der Kurven"),
                          QStringLiteral("%1 bis %2 ‰ (untere bis obere Kurve), mittlere Kurve %3 ‰; %4")
                              .arg(peaks[2], peaks[0], peaks[1], CurveBasis(bac))});
    const QString sentence = U(LimitSentence(Limits(in, bac), StartClock(in)));
    // The sentence looks ahead to when a level is passed, so it is left out if the report has an
    // incident, and also if there is nothing to say.
    if (!sentence.isEmpty() && !HasIncident(in))
        table.rows.push_back({QStringLiteral("Grenzwertzeiten"), sentence});
    // The rows from here on are independent of one another: a case with several results shows a
    // row for each of them, and the table still has the row with the peaks when there are none.
    if (in.fromDrinks)
        table.rows.push_back({QStringLiteral("Aus den Trinkmengen zur Tatzeit (g/kg)"),
                              QStringLiteral("Höchstwert %1, Mindestwert %2")
                                  .arg(PerMille(in.fromDrinks->maximum), PerMille(in.fromDrinks->minimum))});
    if (in.backCalc)
        table.rows.push_back({QStringLiteral("Rückrechnung zur Tatzeit (g/kg)"),
                              QStringLiteral("Mindestwert %1, Höchstwert %2")
                                  .arg(PerMille(in.backCalc->minimum), PerMille(in.backCalc->maximum))});
    if (in.backCalc && in.backCalc->afterDrinking)
        table.rows.push_back({QStringLiteral("Nachtrunk (angegeben)"), AfterDrinkingSummary(*in.backCalc)});
    if (in.estimate && in.estimate->plausibility)
        table.rows.push_back(
            {QStringLiteral("Plausibilität"), PlausibilityGlance(in.estimate->plausibility->verdict)});
    if (in.amount)
        table.rows.push_back({QStringLiteral("Trinkmenge aus dem Messwert"), AmountRange(*in.amount)});
    return table;
}

void GlancePart(std::vector<CaseBlock>& blocks, const CaseReportInput& in, const Cbac& bac) {
    Heading(blocks, QStringLiteral("Der Fall auf einen Blick"));
    static const QStringList meals{QStringLiteral("leerer Magen"), QStringLiteral("kleine Mahlzeit"),
                                   QStringLiteral("normale Mahlzeit"), QStringLiteral("große Mahlzeit")};
    // The clamp keeps the index inside the four names: a negative meal reads as "leerer Magen",
    // one above 3 as "große Mahlzeit". ModelParagraphs clamps in the same way for the delay, so
    // the named meal and the printed minutes belong together.
    Paragraphs(blocks, {AmountPersonParagraph(in.inputs, false) + QStringLiteral(" Widmarkfaktor r = ") +
                            in.results.widmark + QStringLiteral(". Mageninhalt: ") +
                            meals[std::clamp(bac.iMeal, 0, 3)] + QLatin1Char('.'),
                        EveningText(in, bac)});
    Paragraphs(blocks, IncidentTexts(in));
    Table(blocks, GlanceTable(in, bac));
}

// One row of the drinks' table; `total` carries the grams so far.
QStringList DrinkRow(int number, const QString& begin, const QString& end, const QString& name, double litres,
                     double percent, double grams, double& total) {
    // Added before the row is built, so that the last column includes this drink; rows must
    // therefore be made in the order they are shown. The sum runs over unrounded grams: two drinks
    // of 10.04 g print as 10,0 and 10,0 with a sum of 20,1.
    total += grams;
    return {QString::number(number), begin,           end,           name,
            Dec(litres, 3),          Dec(percent, 2), Dec(grams, 1), Dec(total, 1)};
}

QString ClockCell(const CaseReportInput& in, double minutes) {
    // Rounds the same way as ClockAfterStart, so that the first begin and the last end in the
    // table match the minutes in the sentence about the evening.
    return U(DayClockText(DayClockAfter(StartClock(in), minutes, MinuteRounding::Earlier)));
}

// Adds the grams to `total`, which the caller has to set to 0 beforehand and may print once the
// table is finished. The 3 in the initializer is the column "Getränk" counted from 0, the one with
// free text.
CaseTable DrinksTable(const CaseReportInput& in, double& total) {
    CaseTable table{{QStringLiteral("Nr."), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                     QStringLiteral("Getränk"), QStringLiteral("Liter"), QStringLiteral("Vol.-%"),
                     QStringLiteral("Gramm"), QStringLiteral("Summe g")},
                    {},
                    3};
    for (const CountedDrink& drink : in.drinks) {
        // The name is looked up by the drink's own number, which counts from 1, and not by its
        // place in this list, so it stays with its drink even if the list has gaps. A number of 0
        // would wrap to a huge index, fail the size test below and leave the name empty.
        const std::size_t i = static_cast<std::size_t>(drink.number - 1);
        const QString name = !in.logRequest             ? QStringLiteral("Getränk %1").arg(drink.number)
                             : i < in.inputs.log.size() ? in.inputs.log[i].name.trimmed()
                                                        : QString();
        table.rows.push_back(DrinkRow(drink.number, ClockCell(in, drink.grams.begin),
                                      ClockCell(in, drink.grams.end), name, drink.litres, drink.percent,
                                      drink.grams.grams, total));
    }
    return table;
}

void EveningPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in) {
    Heading(blocks, QStringLiteral("Der Abend: die Getränke"));
    double total = 0;
    CaseTable table = DrinksTable(in, total);
    if (table.rows.empty())
        return;
    Table(blocks, std::move(table));
    // Reads `total`, so it has to follow DrinksTable. The rule in the text, with numbers: 0.5
    // litres at 5 percent are 0.5 × 5 × 8 = 20 g.
    Paragraphs(blocks,
               {QStringLiteral("Alkohol zusammen %1 g (8 g je Liter und Volumenprozent, 0,8 g/ml)%2.")
                    .arg(Dec(total, 1), in.logRequest
                                            ? QString()
                                            : QStringLiteral("; die Getränke des Hauptfensters gelten als "
                                                             "gleichmäßig über die Trinkzeit getrunken"))});
}

QString MarksLegend(const CaseReportInput& in) {
    QString text = QStringLiteral("Waagerechte Linien: die Grenzwerte 0,5 ‰ und 0,8 ‰ (kräftig) und ");
    text += QStringLiteral("0,3 ‰, 1,1 ‰ und 1,6 ‰ (fein), soweit sie im Bereich der Achse liegen.");
    // The branches must match those of CaseReportChartMarks, or the legend would explain lines the
    // chart does not draw. The incident is shifted by OnDrinkingDay here because the text names
    // clock times, while the marks are minutes since the start.
    if (in.backCalc) {
        const BackCalcResult r = OnDrinkingDay(in);
        // arg() binds to the literal directly before it, ahead of the plus signs. The " und %1"
        // for a second sample is therefore filled on its own and cannot take a value meant for the
        // first sentence.
        text += QStringLiteral(" Senkrechte Linien, kräftig: Tatzeit %1 (durchgezogen), Blutentnahme %2")
                    .arg(ClockFromIncident(r.input, 0), ClockFromIncident(r.input, r.interval)) +
                (r.second ? QStringLiteral(" und %1").arg(ClockFromIncident(r.input, r.second->interval))
                          : QString()) +
                QStringLiteral(" (gestrichelt), die Messwerte als Kreuz auf der Linie der Blutentnahme.");
    } else if (in.fromDrinks) {
        text += QStringLiteral(" Senkrechte Linie, kräftig: Tatzeit %1 (durchgezogen).")
                    .arg(FromDrinksIncident(*in.fromDrinks));
    }
    if (in.logRequest)
        text += QStringLiteral(" Kurze Striche an der Zeitachse: der Beginn jedes Getränks.");
    return text;
}

void CurvesPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in, const Cbac& bac) {
    Heading(blocks, QStringLiteral("Die Kurven"));
    // The block only marks the chart's place and carries no data. The positions of the lines come
    // from CaseReportChartMarks.
    blocks.push_back({Kind::Chart, QString(), {}, false});
    Paragraphs(blocks, {QStringLiteral("Obere Kurve: kleinster Widmarkfaktor und langsamster Abbau; "
                                       "mittlere (kräftig): Mittelwerte; untere: größter Widmarkfaktor "
                                       "und schnellster Abbau. ") +
                            MarksLegend(in),
                        PeakSentence(in, bac)});
}

void CurveTablePart(std::vector<CaseBlock>& blocks, const CaseReportInput& in, const Cbac& bac) {
    Heading(blocks, QStringLiteral("Die Kurven als Tabelle"));
    // Takes the basis, headings and rows; the plain text that the same call also builds is not
    // used in this part.
    const CaseCurveTable values = CaseReportCurveTable(in, bac);
    Paragraphs(blocks, {values.basis});
    Table(blocks, CaseTable{values.headings, values.rows, 1});
}

// When the curves fall below each level: for an evening without an incident only (see HasIncident).
void LimitsPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in, const Cbac& bac) {
    if (HasIncident(in))
        return;
    Heading(blocks, QStringLiteral("Grenzwerte und Zeiten"));
    const LimitTimeTable limits = Limits(in, bac);
    CaseTable table;
    table.wrapColumn = 1;
    // "obere\nüber ab": the curve's name alone keeps the time columns narrow, so that the meaning
    // column has room for its words.
    const Law law = CaseReportLaw(in);
    // The line break is part of the search text, so the word "Kurve" is dropped only where it ends
    // the first line of a heading. Headings and rows get the same law, so that the columns fit the
    // cells below.
    for (const std::string& heading : LimitColumnHeadings("\n", law))
        table.headings << U(heading).replace(QStringLiteral(" Kurve\n"), QStringLiteral("\n"));
    for (std::size_t i = 0; i < limits.size(); ++i) {
        QStringList row;
        for (const std::string& cell : LimitRowTexts(limits[i], i, StartClock(in), law))
            row << U(cell);
        table.rows.push_back(row);
    }
    Table(blocks, std::move(table));
    // An empty sentence is not filtered out here: Paragraphs turns it into a free line.
    QStringList paragraphs{U(LimitSentence(limits, StartClock(in)))};
    // The chosen law applies to this table alone, so a reader of a foreign case has to be told
    // that the other parts follow the German rules.
    if (law != Law::Germany)
        paragraphs << QStringLiteral("Die Grenzwerte dieser Tabelle sind die %1; die übrigen Teile des "
                                     "Gutachtens rechnen nach den deutschen Regeln.")
                          .arg(U(LawOwnerName(law)));
    Paragraphs(blocks, paragraphs);
}

} // namespace

namespace {

void FromDrinksPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in) {
    if (!in.fromDrinks)
        return;
    Heading(blocks, QStringLiteral("Höchst- und Mindestwert aus den Trinkmengen zur Tatzeit"));
    QStringList paragraphs = FromDrinksParagraphs(*in.fromDrinks);
    // The single page's opening names what the heading here names already.
    if (!paragraphs.isEmpty())
        paragraphs[0] =
            QStringLiteral("Gerechnet nach der Widmark-Formel; Resorptionsdefizit, Widmarkfaktor und "
                           "Abbau jeweils zugunsten, wie es die Rechtsprechung des BGH für Höchst- "
                           "und Mindestwerte verlangt.");
    Paragraphs(blocks, paragraphs);
}

// The drinks after the incident as typed, with their grams.
CaseTable AfterDrinksTable(const BackCalcResult& r) {
    const AfterDrinking& a = *r.afterDrinking;
    CaseTable table{{QStringLiteral("Nachtrunk"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                     QStringLiteral("Liter"), QStringLiteral("Vol.-%"), QStringLiteral("Gramm")},
                    {},
                    -1};
    const auto clock = [&r, &a](std::size_t i, bool end) {
        // Both lists hold minutes after the incident, in the order of the drinks. They may be
        // shorter than the list of drinks; a drink without a time gets an empty cell instead of a
        // read past the end.
        const std::vector<int>& after = end ? a.endAfter : a.beginAfter;
        return i < after.size() ? ClockFromIncident(r.input, after[i]) : QString();
    };
    for (std::size_t i = 0; i < a.drinks.size(); ++i) {
        const AfterDrink& d = a.drinks[i];
        // Prefers the grams already stored with the result, so the table shows what was used
        // there, and works them out from litres and percent only for a drink that has none stored.
        table.rows.push_back({QString::number(i + 1), clock(i, false), clock(i, true), Dec(d.litres, 3),
                              Dec(d.percent, 2),
                              Dec(i < a.grams.size() ? a.grams[i] : AfterDrinkGrams(d), 1)});
    }
    return table;
}

void BackCalcPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in) {
    if (!in.backCalc)
        return;
    const BackCalcResult r = OnDrinkingDay(in);
    Heading(blocks, QString::fromUtf8(kBackCalcPageHeading));
    if (r.afterDrinking)
        Table(blocks, AfterDrinksTable(r));
    // The plausibility has a part of its own below.
    std::optional<BackCalcEstimate> estimate = in.estimate;
    // Resets the copy only; PlausibilityPart still finds the verdict in in.estimate.
    if (estimate)
        estimate->plausibility.reset();
    // The removal below compares whole paragraphs, so it depends on the exact wording that
    // BackCalcParagraphs uses. If that heading is reworded there, it has to be changed here too,
    // or it will appear again under the table.
    QStringList paragraphs = BackCalcParagraphs(r, estimate);
    // The table above names the drinks; the steps' own heading would repeat the part's.
    paragraphs.removeAll(QStringLiteral("Nachtrunk (nach der Tat):"));
    // Empty paragraphs at the end would become free lines before the next heading.
    while (!paragraphs.isEmpty() && paragraphs.back().isEmpty())
        paragraphs.removeLast();
    Paragraphs(blocks, paragraphs);
}

// The one sentence that joins the measured value's place against the curves' band with the
// plausibility: the band is the likely course of the evening as told (without the Nachtrunk), the
// plausibility the bound in the accused's favour (with the Nachtrunk taken off the sample).
QString BandAndPlausibility(const BackCalcEstimate& estimate, const BackCalcResult& r) {
    // Returns an empty text if there is no verdict or the band cannot be shown, since the sentence
    // compares the two. PlausibilityPart then adds nothing.
    if (!estimate.plausibility || !estimate.band.representable)
        return {};
    const SampleBand& band = estimate.band;
    QString text =
        QStringLiteral("Zusammen: Der Messwert %1 liegt %2 des Bandes der Kurven zur Blutentnahme "
                       "(%3 bis %4), das den wahrscheinlichen Verlauf aus den angegebenen Getränken "
                       "schätzt")
            .arg(PerMille(r.input.measured), BandPositionWord(band.position), PerMille(band.lowerHundredths),
                 PerMille(band.upperHundredths));
    if (r.afterDrinking)
        text +=
            QStringLiteral(" und den angegebenen Nachtrunk nicht enthält, während der Messwert ihn enthält");
    text += QStringLiteral("; die Plausibilität rechnet zugunsten");
    if (r.afterDrinking)
        text += QStringLiteral(" mit dem um den Nachtrunk verminderten Mindestwert");
    // The sentence is still open at this point; each verdict adds its own ending with the full
    // stop.
    switch (estimate.plausibility->verdict) {
    case PlausibilityVerdict::MoreDrunkThanStated:
        return text +
               QStringLiteral(", und auch so erklären die angegebenen Getränke den Messwert nicht: es wurde "
                              "mehr getrunken als angegeben, oder ein Nachtrunk ist nicht genannt.");
    case PlausibilityVerdict::LessDrunkThanStated:
        return text + QStringLiteral(", und auch so übersteigen die angegebenen Getränke, was die Blutprobe "
                                     "zulässt.");
    case PlausibilityVerdict::Explained:
        break;
    }
    // "dennoch" is for a measured value above the band: the likely course does not reach it, yet
    // the calculation in the person's favour still allows it. Within or below the band there is no
    // such contrast to point out.
    return text +
           (band.position == BandPosition::Above
                ? QStringLiteral(", und so können die angegebenen Getränke den Messwert dennoch erklären.")
                : QStringLiteral(", und so können die angegebenen Getränke den Messwert erklären."));
}

void PlausibilityPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in) {
    QStringList paragraphs = PlausibilityParagraphs(in.estimate);
    // Must stand before the heading, so that no empty part gets a number. It also makes
    // paragraphs[0] and *in.backCalc valid for the lines below.
    if (!in.backCalc || paragraphs.isEmpty())
        return;
    const QString heading = QStringLiteral("Plausibilität der Trinkmengen");
    Heading(blocks, heading);
    // The single page's paragraph opens with the words of the heading above it here.
    if (paragraphs[0].startsWith(heading + QStringLiteral(": ")))
        paragraphs[0].remove(0, heading.size() + 2);
    if (in.estimate)
        if (const QString joined = BandAndPlausibility(*in.estimate, *in.backCalc); !joined.isEmpty())
            paragraphs << joined;
    Paragraphs(blocks, paragraphs);
}

void AmountPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in) {
    if (!in.amount)
        return;
    Heading(blocks, QString::fromUtf8(kAmountPageHeading));
    QStringList paragraphs = AmountParagraphs(*in.amount);
    // "Trinkmenge aus Messwert:" says what the heading above says.
    if (!paragraphs.isEmpty())
        paragraphs.removeFirst();
    // Comes after the removal, or the person's paragraph would be the one taken out. It is added
    // even if AmountParagraphs gave nothing.
    paragraphs.insert(0, AmountPersonParagraph(in.inputs, false));
    Paragraphs(blocks, paragraphs);
}

// The model in the report's own words (the one-page report keeps its wording), the parameters in
// effect with it.
QStringList ModelParagraphs(const CaseReportInput& in, const Cbac& bac) {
    // The first arg() call fills %1 to %3, the second %4, so the delay has to stay last. An
    // example of the formula: 60 g, 80 kg and r = 0.7 give 60 / 56 = 1.07, still to be multiplied
    // by the density.
    const QString model =
        QStringLiteral("Gerechnet ist nach der Widmarkformel: Blutalkoholkonzentration (‰) = Alkoholmenge "
                       "(g) × Dichte des Blutes (%1 g/cm³) / (Körpergewicht (kg) × Widmarkfaktor r), mit dem "
                       "Widmarkfaktor r = %2 (%3). Der Alkohol gelangt gleichmäßig über die Trinkzeit und um "
                       "%4 Minuten verzögert (Mageninhalt) ins Blut und wird mit gleichbleibender Rate "
                       "abgebaut. Die obere und die untere Kurve ergeben sich aus der Schwankungsbreite des "
                       "Widmarkfaktors und der Abbaurate.")
            .arg(FloatToStrF(kBloodDensity, 5, 3), in.results.widmark.trimmed(),
                 in.inputs.mode == 0 ? QStringLiteral("aus dem Körperwasser nach Gewicht, Größe und Alter")
                                     : QStringLiteral("Mittelwert nach Dubowski"))
            .arg(bac.w16Tabs[std::clamp(bac.iMeal, 0, 3)]);
    // rDel60 holds ten times the hourly rate, hence the factor 0.1: 1.5 prints as 0,15. The order
    // is upper, middle, lower curve, as with the peaks.
    const QString rates =
        QStringLiteral("Abbaurate: obere Kurve %1, mittlere %2, untere %3 ‰ je Stunde; "
                       "Konzentration %4.")
            .arg(FloatToStrF(0.1 * bac.rDel60[0], 4, 2), FloatToStrF(0.1 * bac.rDel60[1], 4, 2),
                 FloatToStrF(0.1 * bac.rDel60[2], 4, 2),
                 bac.iBacMode == 0 ? QStringLiteral("als Masse je Volumen Blut (g/l)")
                                   : QStringLiteral("als Masse je Masse Blut (g/kg)"));
    const QString deficit = DeficitText(bac.rResorpDef);
    return {
        QStringLiteral("Modell der Kurven: ") + model,
        rates + QLatin1Char(' ') +
            (deficit.isEmpty() ? QStringLiteral("Resorptionsdefizit: keines.") : deficit + QLatin1Char('.'))};
}

// The legal levels with the law each belongs to, as the back-calculation names them.
QString LevelsParagraph() {
    QStringList items;
    // Levels are kept in hundredths here, so 110 becomes 1.1 for LevelText. LegalLevelPerMille
    // below already gives per mille and is not divided.
    for (const LegalLimit& limit : LegalLimits())
        items << U(LevelText(limit.level / 100.0)) + QStringLiteral(": ") + U(LegalLevelLaw(limit.kind));
    // arg() applies to the last literal alone, not to the joined list, so nothing in the items can
    // be mistaken for a placeholder.
    return QStringLiteral("Grenzwerte und Rechtsgrundlagen: ") + items.join(QStringLiteral("; ")) +
           QStringLiteral(
               ". Bei Tötungsdelikten legen die Gerichte für §§ 21 und 20 StGB %1 und %2 zugrunde.")
               .arg(U(LevelText(LegalLevelPerMille(LegalLevelKind::ReducedResponsibilityHomicide))),
                    U(LevelText(LegalLevelPerMille(LegalLevelKind::NoResponsibilityHomicide))));
}

QStringList SourceParagraphs(const CaseReportInput& in) {
    QStringList p{LevelsParagraph()};
    // The rule on calculating in the person's favour belongs to the bounds, so a report with
    // curves alone does not quote it.
    if (in.fromDrinks || in.backCalc || in.amount)
        p << QStringLiteral("Höchst- und Mindestwerte sind jeweils zugunsten gerechnet, wie es die "
                            "Rechtsprechung des BGH für Höchst- und Mindestwerte verlangt.");
    if (in.backCalc && in.backCalc->afterDrinking)
        p << QStringLiteral("Zum Nachtrunk vergleiche OLG Celle, 3 Ss 85/82: etwa 22,5 g Nachtrunk "
                            "entsprachen dort für die Person 0,46 ‰ (ohne Resorptionsdefizit).");
    return p;
}

void AssumptionsPart(std::vector<CaseBlock>& blocks, const CaseReportInput& in, const Cbac& bac) {
    Heading(blocks, QStringLiteral("Annahmen, Regeln und Quellen"));
    Paragraphs(blocks, ModelParagraphs(in, bac));
    if (in.backCalc) {
        QStringList assumptions = AssumptionParagraphs(*in.backCalc);
        // Trailing empty paragraphs would leave a gap before the sources, which are meant to
        // follow directly.
        while (!assumptions.isEmpty() && assumptions.back().isEmpty())
            assumptions.removeLast();
        Paragraphs(blocks, assumptions);
    }
    Paragraphs(blocks, SourceParagraphs(in));
    // The empty string becomes a free line that sets the disclaimer apart. The disclaimer has to
    // stay the last paragraph of this part, since KeepLastParagraphsWithClosing counts back from
    // the end.
    Paragraphs(blocks, {QString(), QString::fromUtf8(kBackCalcDisclaimer)});
}

// The report names a day after the one drinking began in words, as its back-calculation does:
// "0:45 Uhr (+1 Tag)" of the shared clock texts is "0:45 Uhr am Folgetag" here.
QString DayInWords(QString text) {
    // The bracket directly after "Tag" keeps this pattern away from "(+2 Tage)", which the second
    // one turns into "am 2. Tag nach Trinkbeginn". Both depend on the exact form of the shared
    // clock texts. Being static, they are built once and not for every cell.
    static const QRegularExpression nextDay(QStringLiteral(" \\(\\+1 Tag\\)"));
    static const QRegularExpression laterDay(QStringLiteral(" \\(\\+(\\d+) Tage\\)"));
    text.replace(nextDay, QStringLiteral(" am Folgetag"));
    text.replace(laterDay, QStringLiteral(" am \\1. Tag nach Trinkbeginn"));
    return text;
}

// The signature block from `closing` on, with the three paragraphs before it.
void KeepLastParagraphsWithClosing(std::vector<CaseBlock>& blocks, std::size_t closing) {
    // Walks back from the closing until three paragraphs are counted. Free lines are taken along
    // but not counted: the disclaimer is 1, the gap before it counts nothing, and the two source
    // paragraphs before that are 2 and 3, so the flag goes on the earlier of these. A heading,
    // table or chart stops the walk sooner.
    std::size_t start = std::min(closing, blocks.size());
    int paragraphs = 0;
    while (start > 0 && paragraphs < 3 && blocks[start - 1].kind != Kind::Heading &&
           blocks[start - 1].kind != Kind::Table && blocks[start - 1].kind != Kind::Chart) {
        --start;
        paragraphs += blocks[start].kind == Kind::Paragraph ? 1 : 0;
    }
    // With no blocks at all, or none after `closing` and none to step back over, there is nothing
    // to mark and the index would be out of range.
    if (start < blocks.size())
        blocks[start].keepToEnd = true;
}

void DaysInWords(std::vector<CaseBlock>& blocks) {
    // Covers block texts and table cells, but not the headings of table columns. Run once over the
    // finished list, it spares the parts from converting their own clock times.
    for (CaseBlock& block : blocks) {
        block.text = DayInWords(block.text);
        for (QStringList& row : block.table.rows)
            for (QString& cell : row)
                cell = DayInWords(cell);
    }
}

} // namespace

std::vector<CaseBlock> CaseReportBlocks(const CaseReportInput& input, const Cbac& bac) {
    std::vector<CaseBlock> blocks;
    CaseReportOpening(blocks, input);
    GlancePart(blocks, input, bac);
    Heading(blocks, QStringLiteral("Tatsachen und Rechengrößen"));
    Table(blocks, CaseFactsTable(input, bac));
    Paragraphs(blocks,
               {QStringLiteral("Herkunft: „eingegeben“ wie angegeben, „Parameter“ aus der "
                               "Parameterdatei oder die eingebauten Werte des Programms, „berechnet“ "
                               "aus diesen, „Regel (BGH)“ nach der Rechtsprechung zur Rückrechnung.")});
    EveningPart(blocks, input);
    CurvesPart(blocks, input, bac);
    CurveTablePart(blocks, input, bac);
    LimitsPart(blocks, input, bac);
    FromDrinksPart(blocks, input);
    BackCalcPart(blocks, input);
    PlausibilityPart(blocks, input);
    AmountPart(blocks, input);
    AssumptionsPart(blocks, input, bac);
    // The last part's closing sentences, the disclaimer and the signature stay together.
    const std::size_t closing = blocks.size();
    CaseReportClosing(blocks, input);
    KeepLastParagraphsWithClosing(blocks, closing);
    // Has to follow every part, the closing included; a block added after this call would keep the
    // "(+1 Tag)" form.
    DaysInWords(blocks);
    // The parts are numbered, as an expert's report is, so that the text can refer to them.
    int number = 0;
    for (CaseBlock& block : blocks)
        if (block.kind == Kind::Heading)
            block.text = QStringLiteral("%1. ").arg(++number) + block.text;
    return blocks;
}

CaseCurveTable CaseReportCurveTable(const CaseReportInput& input, const Cbac& bac) {
    std::vector<CurveTableMark> marks;
    // Uses the chart's own marks, so the marked rows of the table stand at the same minutes as the
    // chart's vertical lines.
    const CaseChartMarks chart = CaseReportChartMarks(input);
    if (chart.incident)
        marks.push_back({*chart.incident, QStringLiteral("Tatzeit")});
    // Samples are numbered only if there is more than one, counting from 1; a single sample is
    // plain "Blutentnahme".
    for (std::size_t i = 0; i < chart.samples.size(); ++i)
        marks.push_back({chart.samples[i], chart.samples.size() > 1
                                               ? QStringLiteral("%1. Blutentnahme").arg(i + 1)
                                               : QStringLiteral("Blutentnahme")});
    CaseCurveTable table{CurveTableHeadings(bac), {}, CurveTableBasisText(bac), {}};
    const std::vector<CurveTableRow> rows = CurveTableRows(bac, marks, Limits(input, bac));
    for (const CurveTableRow& row : rows)
        table.rows.push_back(CurveTableRowTexts(row, StartClock(input)));
    // Built from the same rows as the table's cells, so the text form and the table cannot show
    // different values.
    table.text = CurveTableText(bac, rows, StartClock(input));
    return table;
}

CaseChartMarks CaseReportChartMarks(const CaseReportInput& input) {
    CaseChartMarks marks;
    marks.startClock = StartClock(input);
    if (input.backCalc) {
        const BackCalcResult& r = *input.backCalc;
        const int sample = SampleMinutesSinceStart(StartClock(input), r.input);
        // Both intervals count from the incident. With drinking from 22:00, a sample at 2:30 is
        // minute 270; an interval of 90 puts the incident at 180, which is 1:00. A second sample
        // with an interval of 120 then falls at 270 - 90 + 120 = 300, which is 3:00.
        marks.incident = sample - r.interval;
        marks.samples.push_back(sample);
        // `samples` and `measured` run in parallel: an entry in one needs its partner at the same
        // index in the other, as the second sample below also keeps to.
        marks.measured.push_back(MeasuredPerMille(r.input));
        if (r.second) {
            marks.samples.push_back(sample - r.interval + r.second->interval);
            marks.measured.push_back(r.second->input.reading.perMille);
        }
    } else if (input.fromDrinks) {
        // Already minutes since drinking began, so no conversion is needed. Without either result
        // the incident stays unset and the curve table gets no "Tatzeit" row.
        marks.incident = input.fromDrinks->minutes;
    }
    return marks;
}
