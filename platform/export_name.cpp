#include "platform/export_name.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// Longest file name in bytes (NAME_MAX on Linux file systems).
constexpr qsizetype kMaxNameBytes = 255;

bool Forbidden(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c);
}

} // namespace

QString ProposedExportPath(const QString& folder, const QString& stem, const QString& extension) {
    QString name;
    for (const QChar c : stem)
        name += Forbidden(c) ? QChar(u'_') : c;
    while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'.'))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Export");
    // Cut whole characters (never half a surrogate pair) until the encoded name fits.
    while (QFile::encodeName(name + extension).size() > kMaxNameBytes) {
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    }
    return QDir(folder).filePath(name + extension);
}

QString ExportFileStem(const QString& kind, const QString& name, const QDate& date) {
    QStringList parts{kind};
    if (!name.simplified().isEmpty())
        parts << name.simplified();
    parts << date.toString(QStringLiteral("yyyy-MM-dd"));
    return parts.join(u' ');
}
