#pragma once

#include <QDate>
#include <QString>

// The file name an export command proposes: `stem` in `folder` with `extension` (".pdf"). Every
// character that cannot stand in a file name here or on the Windows systems the files travel to
// (/ \ : * ? " < > | and control characters) becomes "_"; trailing blanks and dots go, and the
// name is cut to the 255 bytes a file name may have.
QString ProposedExportPath(const QString& folder, const QString& stem, const QString& extension);

// "Report N. N. 2026-12-15", "Rückrechnung N. N. 2026-12-15": what the file holds, the person's
// name (runs of blanks as one) and the date, or only the date when the name is empty.
QString ExportFileStem(const QString& kind, const QString& name, const QDate& date);
