// Who writes the case report and for whom: its opening lines, its closing with place, date and
// signature, and the PDF's title and author.

#include "report/case_report.h"

namespace {

using Kind = CaseBlock::Kind;

// Each block gets an empty table and keepToEnd false, so a caller that wants the closing held
// together on one page must set that flag on a block afterwards.
void Add(std::vector<CaseBlock>& blocks, Kind kind, const QString& text) {
    blocks.push_back({kind, text, {}, false});
}

// "Dr. Erika Muster, Fachärztin für Rechtsmedizin".
QString ExpertLine(const CalcInputs::ReportParties& parties) {
    // Blank parts are dropped before joining, so a name without a title leaves no stray comma.
    // With neither given the result is empty, which the callers test for.
    QStringList parts;
    for (const QString& part : {parties.expertName.trimmed(), parties.expertTitle.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

} // namespace

QDate CaseReportDate(const CaseReportInput& input) {
    // A text that does not parse as a real date, such as "31.02.2026" or a blank field, gives an
    // invalid QDate and falls back to `today`.
    const QDate typed = QDate::fromString(input.inputs.report.date.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return typed.isValid() ? typed : input.today;
}

QString CaseReportDocumentTitle(const CaseReportInput& input) {
    QString title = QStringLiteral("Gutachten");
    if (!input.fileNumber.trimmed().isEmpty())
        title += QLatin1Char(' ') + input.fileNumber.trimmed();
    const QString name = input.inputs.name.trimmed();
    return name.isEmpty() ? title : title + QStringLiteral(" – ") + name;
}

QString CaseReportAuthor(const CaseReportInput& input) {
    return ExpertLine(input.inputs.report);
}

void CaseReportOpening(std::vector<CaseBlock>& blocks, const CaseReportInput& input) {
    const CalcInputs::ReportParties& parties = input.inputs.report;
    const QString expert = ExpertLine(parties);
    if (!expert.isEmpty())
        Add(blocks, Kind::Paragraph, QStringLiteral("Sachverständige(r): ") + expert);
    if (!parties.expertAddress.trimmed().isEmpty())
        Add(blocks, Kind::Paragraph, QStringLiteral("Anschrift: ") + parties.expertAddress.trimmed());
    if (!parties.addressee.trimmed().isEmpty())
        Add(blocks, Kind::Paragraph, QStringLiteral("An: ") + parties.addressee.trimmed());
    // Unconditional, unlike the lines above, since CaseReportDate has a fallback when nothing
    // usable was typed.
    Add(blocks, Kind::Paragraph,
        QStringLiteral("Datum des Gutachtens: ") +
            CaseReportDate(input).toString(QStringLiteral("dd.MM.yyyy")));
}

// Append only paragraphs and gaps here: the layout's RestHeight counts no other kind when it
// reserves room for blocks kept to the end.
void CaseReportClosing(std::vector<CaseBlock>& blocks, const CaseReportInput& input) {
    const CalcInputs::ReportParties& parties = input.inputs.report;
    const QString place = parties.place.trimmed();
    const QString date = CaseReportDate(input).toString(QStringLiteral("dd.MM.yyyy"));
    Add(blocks, Kind::Gap, QString());
    // The joining words depend on the place: "Bonn, den 12.03.2026" with one, "12.03.2026" alone
    // without.
    Add(blocks, Kind::Paragraph, (place.isEmpty() ? QString() : place + QStringLiteral(", den ")) + date);
    // Room to sign: each gap is half a body line, 225 units, so the two add 4.5 mm above the rule.
    Add(blocks, Kind::Gap, QString());
    Add(blocks, Kind::Gap, QString());
    Add(blocks, Kind::Paragraph, QStringLiteral("______________________________"));
    const QString expert = ExpertLine(parties);
    Add(blocks, Kind::Paragraph,
        expert.isEmpty() ? QStringLiteral("(Unterschrift der/des Sachverständigen)")
                         : QStringLiteral("(") + expert + QLatin1Char(')'));
}
