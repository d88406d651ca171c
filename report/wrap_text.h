#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Width of a text in 0.01 mm when written in the report's face at `points`.
using TextWidthMm100 = std::function<int(const QString& text, int points)>;

// `text` cut at blanks into lines no wider than `width` (0.01 mm) at `points`; a word wider than
// that is cut where the line ends, so that no text runs past the edge. Every page that sets running text
// wraps it here.
QStringList WrapToWidth(const QString& text, int points, int width, const TextWidthMm100& widthOf);
