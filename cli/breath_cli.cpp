/*
 * Runs a breath test from the command line: options are laid over the case, the reader checks it,
 * and the evaluated result goes to a PDF, to JSON or to text lines. A fault ends the run before
 * evaluation and an unwritable PDF before standard output is used. `inputs` is the function's own
 * copy, so the caller's case is not changed.
 */
#include "cli/breath_cli.h"

#include <cstdio>

#include <QJsonDocument>

#include "cli/breath_json.h"
#include "cli/cli_output.h"
#include "report/back_calc_page.h"
#include "report/breath_text.h"
#include "request/breath_request.h"

namespace {

// The options in place of the session's entries: the values, the time of the test, the time of
// driving and the end of drinking.
void ApplyBreathOptions(const CliOptions& options, Case& inputs) {
    // Both values are replaced even when the second is empty, so a test never mixes one value from
    // the options with one from the session.
    const BreathValueTexts values = SplitBreathValues(options.breathValues);
    inputs.breath.value1 = values.value1;
    inputs.breath.value2 = values.value2;
    if (!options.breathTime.isEmpty())
        inputs.breath.time = options.breathTime;
    if (options.backCalcGiven.contains(QStringLiteral("incident")))
        inputs.backCalc.incident = options.incident;
    if (options.backCalcGiven.contains(QStringLiteral("drinking-end")))
        inputs.backCalc.drinkingEnd = options.drinkingEnd;
}

} // namespace

int RunBreathCli(const CliOptions& options, Case inputs) {
    ApplyBreathOptions(options, inputs);
    const BreathValueTexts values = SplitBreathValues(options.breathValues);
    std::optional<BreathFault> fault;
    BreathReading reading;
    // Surplus values have no field in the case, so the reader could not notice them; they are
    // refused here, with the total number given.
    if (values.extra > 0) {
        fault =
            BreathFault{BreathField::Value2,
                        BreathFaultKind::Refused,
                        {},
                        BreathRefusal{BreathRefusalCode::TooManyValues, kMostBreathValues + values.extra}};
    } else {
        reading = ReadBreath(inputs);
        fault = reading.fault;
    }
    if (fault) {
        WriteTo(stderr, BreathFaultText(*fault) + QLatin1Char('\n'));
        return kCliExitRefused;
    }
    // Relies on the reader filling `input` whenever it reports no fault.
    const BreathResult result = EvaluateBreath(*reading.input);
    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written = SaveBreathPdf(options.pdfOutput, BreathResultLines(result));
        if (!written.ok) {
            WriteTo(stderr, QString::fromStdString(written.message) + QLatin1Char('\n'));
            return kCliExitUnreadable;
        }
    }
    if (options.json) {
        const QJsonObject json{{QStringLiteral("law"), inputs.law},
                               {QStringLiteral("breath"), BreathJson(result)}};
        // JSON is written even beside a PDF; the plain lines only when neither was asked for.
        WriteTo(stdout,
                QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else if (options.pdfFile.isEmpty()) {
        WriteTo(stdout, BreathResultLines(result).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return 0;
}
