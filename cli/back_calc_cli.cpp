#include "cli/back_calc_cli.h"

#include <cstdio>
#include <string>

#include <QJsonDocument>
#include <QStringList>

#include "cli/back_calc_json.h"
#include "cli/cli_options.h"
#include "engine/clock.h"
#include "report/back_calc_page.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"

namespace {

void Write(FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

std::optional<BackCalcResult> BackCalcFromOptions(const CliOptions& options, QString& error) {
    const BackCalcTexts texts{options.incident.toStdString(), options.sample.toStdString(),
                              options.measured.toStdString(), options.drinkingEnd.toStdString()};
    const std::optional<BackCalcInput> input = ParseBackCalcTexts(texts, error);
    if (!input)
        return std::nullopt;
    return BackCalculate(*input);
}

int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session) {
    std::optional<BackCalcEstimate> estimate;
    if (session) {
        const std::optional<int> start = StartMinuteOfDay(session->startTime.toStdString());
        if (start) {
            const int minutes = SampleMinutesSinceStart(*start, result.input);
            // The blood sample is measured in g/kg: the band is taken on that basis whatever the
            // session's parameter file chose for the curves.
            estimate = BackCalcEstimate{*start, BandAtSample(session->bac, minutes, result.input.measured,
                                                             ConcentrationBasis::PerKilogram)};
        }
    }
    const QStringList paragraphs = BackCalcParagraphs(result, estimate);

    if (!options.pdfFile.isEmpty()) {
        const SafeWriteResult written = SaveBackCalcPdf(options.pdfFile, paragraphs);
        if (!written.ok) {
            Write(stderr, QByteArray::fromStdString(written.message) + '\n');
            return 1;
        }
    }
    if (options.json) {
        QJsonObject json = session ? session->json : QJsonObject();
        json.insert(
            QStringLiteral("back_calc"),
            BackCalcJson(result, estimate ? std::optional<SampleBand>(estimate->band) : std::nullopt));
        Write(stdout, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty()) {
        Write(stdout, (BackCalcTextWithDisclaimer(result, estimate) + QLatin1Char('\n')).toUtf8());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
