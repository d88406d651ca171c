#include "report/wrap_text.h"

namespace {

// A word wider than the line cut into pieces that fit, each as wide as the line allows (at least
// one character a piece), so that no text runs past the page's edge.
QStringList PiecesOfWord(const QString& word, int points, int width, const TextWidthMm100& widthOf) {
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        if (!piece.isEmpty() && widthOf(piece + c, points) > width) {
            pieces << piece;
            piece.clear();
        }
        piece += c;
    }
    pieces << piece;
    return pieces;
}

} // namespace

QStringList WrapToWidth(const QString& text, int points, int width, const TextWidthMm100& widthOf) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (widthOf(longer, points) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        if (widthOf(word, points) > width) {
            QStringList pieces = PiecesOfWord(word, points, width, widthOf);
            line = pieces.takeLast();
            lines << pieces;
        }
    }
    lines << line;
    return lines;
}
