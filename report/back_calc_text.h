#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "engine/from_drinks.h"
#include "engine/sample_band.h"
#include "request/case_calculations.h"

// The one sentence that the dialog and the page carry: the figures are no legal advice.
inline constexpr char kBackCalcDisclaimer[] = "Diese Angaben stellen nur die Zahlen nach den Regeln der "
                                              "Rückrechnung fest und sind keine Rechtsberatung.";

// The back-calculation step by step, as a court can follow it: the inputs, each interval, each
// rate, each addition, the post-incident drinking, both results with the levels they reach, and
// the band check when `estimate` is given. One paragraph per entry; an empty entry separates
// groups. The dialog shows it, the page prints it, the command line writes it.
QStringList BackCalcParagraphs(const BackCalcResult& result, const std::optional<BackCalcEstimate>& estimate);
// The same, one paragraph per line.
QString BackCalcText(const BackCalcResult& result, const std::optional<BackCalcEstimate>& estimate);
// The text as the command line writes it: the steps, a blank line, the disclaimer.
QString BackCalcTextWithDisclaimer(const BackCalcResult& result,
                                   const std::optional<BackCalcEstimate>& estimate);

// Whether the evening's drinks can explain the sample (empty without a plausibility check in
// `estimate`); the last paragraph of BackCalcParagraphs, for the case report's part of its own.
QStringList PlausibilityParagraphs(const std::optional<BackCalcEstimate>& estimate);

// The post-incident drinking step by step (empty without post-incident drinks).
QStringList AfterDrinkParagraphs(const BackCalcResult& result);
// The drinking amount from a measured value step by step, with the note that it is a range under
// assumptions, not a proof.
QStringList AmountParagraphs(const AmountResult& amount);

// The case the page belongs to: the person, the date of the incident and the file number; a field
// left empty is "nicht angegeben".
struct BackCalcCase {
    QString person;
    QString date; // "12.03.2026"; blanks and dots alone: not given
    QString fileNumber;
};
QStringList CaseParagraphs(const BackCalcCase& backCalcCase);
// Every assumption the figures rest on, one paragraph each, headed "Annahmen:"; those of the
// post-incident drinking only where drinks were given.
QStringList AssumptionParagraphs(const BackCalcResult& result);
// The page of a case: the case, the steps, the assumptions.
QStringList BackCalcPageParagraphs(const BackCalcCase& backCalcCase, const BackCalcResult& result,
                                   const std::optional<BackCalcEstimate>& estimate);

// The paragraph that starts a new page on the back-calculation's pages (report/back_calc_page.h).
inline constexpr char kPageBreakParagraph[] = "\f";
// The sheet of facts and rates of the back-calculation as its own page: every typed value and every
// rate and rule it used, with where it came from ("eingegeben", "Regel"), the serum divisors
// included; it opens with a page break.
QStringList BackCalcFactsParagraphs(const BackCalcResult& result);
// The same for the bounds from the drinks.
QStringList FromDrinksFactsParagraphs(const FromDrinksResult& result);

// The caution of a back-calculation over more than 10 hours (empty where none applies).
QString BackCalcCaution(const BackCalcResult& result);

// "innerhalb", "unterhalb", "oberhalb".
QString BandPositionWord(BandPosition position);
// A clock time with its day as seen from the incident: "3:00 Uhr am Folgetag".
// `fromIncident` is in minutes on the timeline with the incident at 0.
QString ClockFromIncident(const BackCalcInput& input, int fromIncident);
// "22:00 bis 22:30 Uhr", "23:40 Uhr bis 0:10 Uhr am Folgetag", "um 0:20 Uhr am Folgetag": a span
// of the same timeline, its day written once where both ends share it.
QString ClockRangeFromIncident(const BackCalcInput& input, int from, int to);
// "4 h 0 min (240 min)"; below an hour "25 min".
QString DurationText(int minutes);
// "Der Mindestwert erreicht: …." or, where none is reached, "… erreicht keinen der Grenzwerte …"
// (two levels: "… erreicht weder 2,0 ‰ noch 3,0 ‰."); `subject` is "Der Mindestwert".
QString LevelSentence(const QString& subject, int value, std::span<const LegalLimit> levels);
// A figure written as exact ("= 0,05") or correctly rounded ("≈ 0,0417") at `decimals` decimals.
QString ExactOrRounded(double value, int decimals);

// The line that says which evening a result shows: "Abend: Getränke des Hauptfensters,
// Trinkbeginn 19:00 Uhr." or "Abend: Trinkverlauf 20:30 bis 0:45 Uhr (+1 Tag)."
QString EveningInUseLine(const EveningUsed& evening);
// The courts that set the favourable end of a weight range for each bound.
inline constexpr char kWeightRangeCourts[] = "OLG Frankfurt 1 Ss 310/09; OLG Köln Ss 494/00";
// With a weight range, the weight a value was computed with: " mit dem leichtesten Gewicht m 78 kg des
// Bereichs 78 bis 84 kg (zugunsten, …)"; empty without a range.
QString RangeWeightText(const WidmarkRange& person, bool heaviest);
