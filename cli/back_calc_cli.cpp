/*
 * Turns parsed command-line options into the back-calculation, the bounds from drinks and the
 * drinking amount, and writes each result. Input is read first: a refused value comes back as a
 * German line in `error` or goes straight to standard error with status 2. The writing functions
 * then share one order: the PDF if asked for, then either JSON or text on standard output, and
 * last a flush whose outcome becomes the exit status. An unwritable PDF ends the run with 1 before
 * anything reaches standard output.
 */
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
#include "platform/quoted.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/from_drinks_text.h"
#include "request/back_calc_texts.h"
#include "request/case_calculations.h"
#include "request/clock_reading.h"
#include "request/decimal_text.h"
#include "request/drink_log_request.h"

namespace {

// Whether everything reached the standard output; the reason of a failure is kept for the line
// the run ends with.
int Flushed() {
    // Standard output is buffered, so a full disk or a closed pipe may show only at this flush.
    // errno is cleared first so that the value noted below cannot stem from an earlier call.
    errno = 0;
    if (std::fflush(stdout) == 0)
        return 0;
    // Must come directly after the failed flush, since another library call could overwrite errno.
    NoteStandardOutputErrno(errno);
    return 1;
}

// The line on standard error and the status of a refusal.
int Refused(const QString& line) {
    WriteTo(stderr, line.toUtf8() + '\n');
    return 2;
}

// One --after-drink value as a row of the dialog: its clock times and amounts as given. More than
// two clock times stay one text, which the clock reader refuses.
DrinkLogRow AfterDrinkRow(const QStringList& parts) {
    // "22:00-22:30" gives begin and end, "22:00" a begin with an empty end, and
    // "20:00-21:00-22:00" stays whole in the begin field. A split has at least one element even
    // for empty text, so clocks[0] exists; `parts` itself must hold three entries.
    const QStringList clocks = parts[0].split(QLatin1Char('-'));
    const bool twoAtMost = clocks.size() <= 2;
    return DrinkLogRow{twoAtMost ? clocks[0] : parts[0],
                       twoAtMost && clocks.size() == 2 ? clocks[1] : QString(), parts[1], parts[2],
                       QString()};
}

} // namespace

// `fields` is taken by value, so the pointers in the table below point into this function's own
// copy and the caller's entries stay as they were.
CalcInputs::BackCalcFields BackCalcFieldsWithOptions(const CliOptions& options,
                                                     CalcInputs::BackCalcFields fields) {
    const std::pair<const char*, std::pair<QString*, const QString*>> values[] = {
        {"incident", {&fields.incident, &options.incident}},
        {"sample", {&fields.sample, &options.sample}},
        {"measured", {&fields.measured, &options.measured}},
        {"drinking-end", {&fields.drinkingEnd, &options.drinkingEnd}},
        {"sample2", {&fields.sample2, &options.sample2}},
        {"measured2", {&fields.measured2, &options.measured2}},
    };
    // What counts is whether the option is listed as given, not whether its text is empty: an
    // option given with empty text still replaces the session's entry.
    for (const auto& [name, field] : values)
        if (options.backCalcGiven.contains(QString::fromLatin1(name)))
            *field.first = *field.second;
    // The option can only switch serum on; a session that has it set keeps it without the option.
    fields.serum = fields.serum || options.serum;
    if (!options.afterDrinks.isEmpty()) {
        // The given rows replace the stored ones as a whole. Without the clear they would be
        // appended, and the session's drinks would count as well.
        fields.afterDrinks.clear();
        for (const QStringList& parts : options.afterDrinks)
            fields.afterDrinks.push_back(AfterDrinkRow(parts));
    }
    return fields;
}

std::optional<BackCalcRequest> BackCalcFromOptions(const CliOptions& options, QString& error) {
    BackCalcRefusal refusal;
    // Starts from empty fields, so a value without its option reaches the reader as not entered.
    const std::optional<BackCalcRequest> request =
        ReadBackCalcRequest(BackCalcFieldsWithOptions(options, {}), refusal);
    // `refusal` is read only when there is no request; on success `error` keeps what the caller
    // had in it.
    if (!request)
        error = BackCalcRefusalText(refusal);
    return request;
}

// Whether the refused value is the session file's rather than an option's.
bool RefusedFromSession(const CliOptions& options, BackCalcField field) {
    // Without a session file every value came from the options or was left out, so no refusal can
    // be blamed on a file.
    if (options.sessionFile.isEmpty())
        return false;
    // Mirrors the choice made in BackCalcFieldsWithOptions: a field came from the file exactly
    // when its option was not given. A field added there needs its case here too, or its refusal
    // falls to the default and is reported without the file's name.
    switch (field) {
    case BackCalcField::Incident:
        return !options.backCalcGiven.contains(QStringLiteral("incident"));
    case BackCalcField::Sample:
        return !options.backCalcGiven.contains(QStringLiteral("sample"));
    case BackCalcField::Measured:
        return !options.backCalcGiven.contains(QStringLiteral("measured"));
    case BackCalcField::DrinkingEnd:
        return !options.backCalcGiven.contains(QStringLiteral("drinking-end"));
    case BackCalcField::Sample2:
        return !options.backCalcGiven.contains(QStringLiteral("sample2"));
    case BackCalcField::Measured2:
        return !options.backCalcGiven.contains(QStringLiteral("measured2"));
    // Rows are replaced all together, so a single --after-drink means that no refused row can be
    // the session's.
    case BackCalcField::AfterDrink:
        return options.afterDrinks.isEmpty();
    default:
        return false;
    }
}

int BackCalcOnCase(const CliOptions& options, const Case& theCase, const Cbac& parameters,
                   const QJsonObject& json) {
    // The refusal is dereferenced only where the result is missing, so the outcome must hold one
    // or the other. In the line for the file, both texts go into a single arg call: chained calls
    // would also replace a "%2" occurring in the file name.
    const CaseBackCalc outcome = BackCalcOfCase(theCase, &parameters);
    // A value the session file gave is named with the file, as its other refused values are.
    if (!outcome.result && RefusedFromSession(options, outcome.refusal->field))
        return Refused(QStringLiteral("Sessiondatei %1: %2")
                           .arg(Quoted(options.sessionFile), BackCalcRefusalText(*outcome.refusal)));
    if (!outcome.result)
        return Refused(BackCalcRefusalText(*outcome.refusal));
    // Lives on this stack frame; FinishBackCalc gets its address and uses it only during the call.
    const BackCalcSession session{json, BackCalcCase{theCase.name, theCase.date, theCase.backCalc.fileNumber},
                                  outcome.estimate};
    return FinishBackCalc(options, *outcome.result, &session);
}

int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session) {
    // Empty without a session, and also when the session's case gave no estimate; the page, the
    // JSON and the text all take it in that form.
    const std::optional<BackCalcEstimate> estimate = session ? session->estimate : std::nullopt;
    // `pdfFile` only tells whether a page is wanted; the writing goes through `pdfOutput`.
    if (!options.pdfFile.isEmpty()) {
        const QStringList page =
            BackCalcPageParagraphs(session ? session->backCalcCase : BackCalcCase{}, result, estimate) +
            BackCalcFactsParagraphs(result);
        const SafeWriteResult written = SaveBackCalcPdf(options.pdfOutput, page);
        if (!written.ok) {
            WriteTo(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    // --json writes its object even beside a PDF, whereas the text appears only when neither was
    // asked for. With --pdf alone standard output stays empty.
    if (options.json) {
        // Works on a copy of the session's keys; the insert replaces a "back_calc" key if one is
        // already there.
        QJsonObject json = session ? session->json : QJsonObject();
        json.insert(QStringLiteral("back_calc"),
                    BackCalcJson(result, estimate ? std::optional<SampleBand>(estimate->band) : std::nullopt,
                                 estimate ? estimate->plausibility : std::nullopt));
        WriteTo(stdout, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        WriteTo(stdout, (BackCalcTextWithDisclaimer(result, estimate) + QLatin1Char('\n')).toUtf8());
    }
    return Flushed();
}

std::optional<int> FromDrinksIncident(const CliOptions& options, QString& error) {
    const ClockParse incident = ParseClockTime(options.incident.toStdString());
    if (incident.minute)
        return incident.minute;
    // The refusal is put together by hand so that BackCalcRefusalText words it as it words a
    // refused incident of the back-calculation. The text quoted is the option's, without
    // surrounding blanks.
    BackCalcRefusal refusal;
    refusal.field = BackCalcField::Incident;
    refusal.code = incident.refusal;
    refusal.text = TrimBlanks(options.incident.toStdString());
    error = BackCalcRefusalText(refusal);
    return std::nullopt;
}

int FinishFromDrinks(const CliOptions& options, int incident, const Case& theCase, const Cbac& parameters,
                     const QJsonObject& json, const BackCalcCase& backCalcCase) {
    // No bounds means that the case has no person to calculate for. This is settled before any
    // output, so a refused run leaves no PDF behind.
    const std::optional<FromDrinksResult> bounds = FromDrinksOfCase(theCase, parameters, incident);
    if (!bounds)
        return Refused(QStringLiteral("Hochrechnung aus Trinkmengen: ohne Person (Geschlecht, Körpermasse, "
                                      "Widmarkfaktor einer Berechnung) lässt sie sich nicht berechnen."));
    const FromDrinksResult& result = *bounds;
    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written =
            SaveFromDrinksPdf(options.pdfOutput, CaseParagraphs(backCalcCase) + FromDrinksParagraphs(result) +
                                                     FromDrinksFactsParagraphs(result));
        if (!written.ok) {
            WriteTo(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        // `json` belongs to the caller and is const, so the key is added to a copy.
        QJsonObject out = json;
        out.insert(QStringLiteral("from_drinks"), FromDrinksJson(result));
        WriteTo(stdout, QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        WriteTo(stdout, (FromDrinksTextWithDisclaimer(result) + QLatin1Char('\n')).toUtf8());
    }
    return Flushed();
}

std::optional<AmountInput> AmountFromOptions(const CliOptions& options, QString& error) {
    // The dialog's reader: the same fields in the same order, the same first refusal.
    std::optional<BackCalcRefusal> refusal;
    // Two kinds of refusal are kept apart: `refusal` names a field that could not be read, `code`
    // says why the amount itself is refused.
    std::optional<AmountRefusalCode> code;
    const std::optional<AmountInput> input = ReadAmountRequest(
        AmountTexts{options.measured, options.sample, options.drinkingStart}, refusal, code);
    // The field's refusal goes first. The second branch dereferences `input`, so it relies on the
    // reader returning the parsed input along with a code.
    if (refusal)
        error = AmountFieldRefusalText(*refusal);
    else if (code)
        error = AmountRefusalText(*code, *input);
    // With a code the input is present but refused; it is dropped here so that a caller seeing a
    // value can calculate with it.
    return refusal || code ? std::nullopt : input;
}

int FinishAmount(const CliOptions& options, const AmountInput& input, const Case& theCase,
                 const Cbac& parameters, QJsonObject json, const QString& person) {
    // Whether the case has a person shows only now, so a refusal is still possible after
    // AmountFromOptions accepted the input. An outcome with neither result nor code is reported as
    // lacking the person.
    const AmountOutcome outcome = AmountOfCase(theCase, parameters, input);
    if (!outcome.result)
        return Refused(AmountRefusalText(outcome.refusal.value_or(AmountRefusalCode::WithoutPerson), input));
    QStringList paragraphs = AmountParagraphs(*outcome.result);
    // Inserting at index 1 needs at least one paragraph in the list. It happens before the outputs
    // branch, so page and text both name the person.
    paragraphs.insert(1, person);
    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written = SaveAmountPdf(options.pdfOutput, paragraphs);
        if (!written.ok) {
            WriteTo(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        json.insert(QStringLiteral("amount"), AmountJson(*outcome.result));
        WriteTo(stdout, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        // The two line breaks leave an empty line before the disclaimer, which is added to the
        // text only and not to the paragraphs handed to the PDF.
        WriteTo(stdout, (paragraphs.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                         QString::fromUtf8(kBackCalcDisclaimer) + QLatin1Char('\n'))
                            .toUtf8());
    }
    return Flushed();
}
