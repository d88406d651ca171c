#include "cli/back_calc_cli.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <QJsonDocument>
#include <QStringList>

#include "cli/back_calc_json.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/from_drinks_json.h"
#include "engine/clock.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/from_drinks_text.h"
#include "request/clock_reading.h"
#include "request/decimal_text.h"
#include "request/drink_log_request.h"

namespace {

void Write(FILE* stream, const QByteArray& bytes) {
    if (stream == stdout)
        WriteStandardOutput(bytes);
    else
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Whether everything reached the standard output; the reason of a failure is kept for the line
// the run ends with.
int Flushed() {
    errno = 0;
    if (std::fflush(stdout) == 0)
        return 0;
    NoteStandardOutputErrno(errno);
    return 1;
}

// The line on standard error and the status of a refusal.
int Refused(const QString& line) {
    Write(stderr, line.toUtf8() + '\n');
    return 2;
}

// One --after-drink value, its parts read by the options as a --drink's are: the clock times
// through the back-calculation's reader, litres and per cent as the drink log reads them.
std::optional<AfterDrink> AfterDrinkFromParts(const QStringList& parts, int index, QString& error) {
    const QStringList clocks = parts[0].split(QLatin1Char('-'));
    AfterDrink drink;
    drink.litres = LogNumber(parts[1]).value_or(-1.0);
    drink.percent = LogNumber(parts[2]).value_or(-1.0);
    for (int k = 0; k < clocks.size() && k < 2; ++k) {
        const ClockParse clock = ParseClockTime(clocks[k].toStdString());
        if (!clock.minute || clocks.size() > 2) {
            BackCalcRefusal refusal;
            refusal.field = BackCalcField::AfterDrink;
            refusal.code = clocks.size() > 2 ? BackCalcRefusalCode::ClockInvalid : clock.refusal;
            refusal.text = parts[0].toStdString();
            refusal.drink = index;
            error = BackCalcRefusalText(refusal);
            return std::nullopt;
        }
        (k == 0 ? drink.begin : drink.end.emplace()) = *clock.minute;
    }
    return drink;
}

} // namespace

std::optional<BackCalcRequest> BackCalcFromOptions(const CliOptions& options, QString& error) {
    const BackCalcTexts texts{options.incident.toStdString(),
                              options.sample.toStdString(),
                              options.measured.toStdString(),
                              options.drinkingEnd.toStdString(),
                              options.sample2.toStdString(),
                              options.measured2.toStdString(),
                              options.serum};
    const std::optional<BackCalcInput> input = ParseBackCalcTexts(texts, error);
    if (!input)
        return std::nullopt;
    BackCalcRequest request{*input, {}};
    for (int i = 0; i < options.afterDrinks.size(); ++i) {
        const std::optional<AfterDrink> drink = AfterDrinkFromParts(options.afterDrinks[i], i, error);
        if (!drink)
            return std::nullopt;
        request.afterDrinks.push_back(*drink);
    }
    if (const std::optional<BackCalcRefusal> refusal =
            CheckBackCalcDays(request.input, request.afterDrinks)) {
        error = BackCalcRefusalText(*refusal);
        return std::nullopt;
    }
    return request;
}

BackCalcOutcome BackCalculateRequest(const BackCalcRequest& request,
                                     const std::optional<WidmarkRange>& person) {
    return BackCalculateChecked(request.input, request.afterDrinks, person);
}

// The band at the sample and the evening's bounds against the result, where a session gives them.
std::optional<BackCalcEstimate> BackCalcSessionEstimate(const BackCalcResult& result,
                                                        const BackCalcSession& session) {
    const std::optional<int> start = StartMinuteOfDay(session.startTime.toStdString());
    if (!start)
        return std::nullopt;
    const int minutes = SampleMinutesSinceStart(*start, result.input);
    // The blood sample is measured in g/kg: the band is taken on that basis whatever the session's
    // parameter file chose for the curves.
    const ConcentrationBasis basis = ConcentrationBasis::PerKilogram;
    BackCalcEstimate estimate{*start, BandAtSample(session.bac, minutes, result.input.measured, basis), {}};
    if (const DrinkLogResult* log = session.logPerKilogram)
        estimate.band =
            BandBetween(DrinkLogConcentrationAt(*log, 0, minutes), DrinkLogConcentrationAt(*log, 2, minutes),
                        minutes, result.input.measured, basis);
    const std::optional<WidmarkRange> person = PersonWidmarkRange(session.bac);
    if (session.evening && person)
        estimate.plausibility =
            CheckPlausibility(BoundsFromDrinks(session.evening->drinks, session.evening->startClock,
                                               result.input.incident, *person),
                              result.minimum);
    return estimate;
}

int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session) {
    const std::optional<BackCalcEstimate> estimate =
        session ? BackCalcSessionEstimate(result, *session) : std::optional<BackCalcEstimate>();
    if (!options.pdfFile.isEmpty()) {
        const QStringList page =
            BackCalcPageParagraphs(session ? session->backCalcCase : BackCalcCase{}, result, estimate);
        const SafeWriteResult written = SaveBackCalcPdf(options.pdfOutput, page);
        if (!written.ok) {
            Write(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        QJsonObject json = session ? session->json : QJsonObject();
        json.insert(QStringLiteral("back_calc"),
                    BackCalcJson(result, estimate ? std::optional<SampleBand>(estimate->band) : std::nullopt,
                                 estimate ? estimate->plausibility : std::nullopt));
        Write(stdout, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        Write(stdout, (BackCalcTextWithDisclaimer(result, estimate) + QLatin1Char('\n')).toUtf8());
    }
    return Flushed();
}

std::optional<int> FromDrinksIncident(const CliOptions& options, QString& error) {
    const ClockParse incident = ParseClockTime(options.incident.toStdString());
    if (incident.minute)
        return incident.minute;
    BackCalcRefusal refusal;
    refusal.field = BackCalcField::Incident;
    refusal.code = incident.refusal;
    refusal.text = TrimBlanks(options.incident.toStdString());
    error = BackCalcRefusalText(refusal);
    return std::nullopt;
}

int FinishFromDrinks(const CliOptions& options, int incident, const CourtEvening& evening, const Cbac& bac,
                     const QJsonObject& json, const BackCalcCase& backCalcCase) {
    const std::optional<WidmarkRange> person = PersonWidmarkRange(bac);
    if (!person)
        return Refused(QStringLiteral("Hochrechnung aus Trinkmengen: ohne Person (Geschlecht, Körpermasse, "
                                      "Widmarkfaktor einer Berechnung) lässt sie sich nicht berechnen."));
    const FromDrinksResult result = BoundsFromDrinks(evening.drinks, evening.startClock, incident, *person);
    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written =
            SaveFromDrinksPdf(options.pdfOutput, CaseParagraphs(backCalcCase) + FromDrinksParagraphs(result));
        if (!written.ok) {
            Write(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        QJsonObject out = json;
        out.insert(QStringLiteral("from_drinks"), FromDrinksJson(result));
        Write(stdout, QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        Write(stdout, (FromDrinksTextWithDisclaimer(result) + QLatin1Char('\n')).toUtf8());
    }
    return Flushed();
}

std::optional<AmountInput> AmountFromOptions(const CliOptions& options, QString& error) {
    // The clock fields and the measured value read and refused as the back-calculation's are.
    const BackCalcTexts texts{options.drinkingStart.toStdString(),
                              options.sample.toStdString(),
                              options.measured.toStdString(),
                              std::string(),
                              {},
                              {},
                              false};
    BackCalcRefusal refusal;
    const auto refuse = [&](BackCalcField field, BackCalcRefusalCode code, const QString& text) {
        refusal.field = field;
        refusal.code = code;
        refusal.text = TrimBlanks(text.toStdString());
        error = field == BackCalcField::Incident
                    ? BackCalcRefusalText(refusal).replace(QStringLiteral("Tatzeit"),
                                                           QStringLiteral("Trinkbeginn"))
                    : AmountFieldRefusalText(refusal);
        return std::nullopt;
    };
    const ClockParse start = ParseClockTime(texts.incident);
    if (!start.minute)
        return refuse(BackCalcField::Incident, start.refusal, options.drinkingStart);
    const ClockParse sample = ParseClockTime(texts.sample);
    if (!sample.minute)
        return refuse(BackCalcField::Sample, sample.refusal, options.sample);
    BackCalcRefusalCode code = BackCalcRefusalCode::MeasuredInvalid;
    const std::optional<int> measured = ParseMeasuredValue(texts.measured, &code);
    if (!measured)
        return refuse(BackCalcField::Measured, code, options.measured);
    const AmountInput input{*measured, *sample.minute, *start.minute};
    // Range and times are refused before any file is read; only the person comes later.
    const AmountOutcome check = DrinkingAmount(input, WidmarkRange{1.0, 1.0, 1.0});
    if (check.refusal) {
        error = AmountRefusalText(*check.refusal, input);
        return std::nullopt;
    }
    return input;
}

int FinishAmount(const CliOptions& options, const AmountInput& input, const Cbac& bac, QJsonObject json,
                 const QString& person) {
    const AmountOutcome outcome = DrinkingAmount(input, PersonWidmarkRange(bac));
    if (!outcome.result)
        return Refused(AmountRefusalText(outcome.refusal.value_or(AmountRefusalCode::WithoutPerson), input));
    QStringList paragraphs = AmountParagraphs(*outcome.result);
    paragraphs.insert(1, person);
    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written = SaveAmountPdf(options.pdfOutput, paragraphs);
        if (!written.ok) {
            Write(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        json.insert(QStringLiteral("amount"), AmountJson(*outcome.result));
        Write(stdout, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        Write(stdout, (paragraphs.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                       QString::fromUtf8(kBackCalcDisclaimer) + QLatin1Char('\n'))
                          .toUtf8());
    }
    return Flushed();
}
