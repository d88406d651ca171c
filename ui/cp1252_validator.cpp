#include "ui/cp1252_validator.h"

#include "session/cp1252.h"

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    // Walk by code points, so that a character outside the Basic Multilingual Plane (two UTF-16
    // units) goes as a whole.
    for (qsizetype i = 0; i < input.size();) {
        const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(input[i], input[i + 1]) : input[i].unicode();
        const bool allowed = !pair && !input[i].isSurrogate() && codePoint != U'\r' && codePoint != U'\n' &&
                             IsCp1252Character(codePoint);
        if (allowed) {
            kept += input[i];
            if (i < pos)
                ++keptBeforeCursor;
        }
        i += width;
    }
    if (kept.size() != input.size()) {
        input = kept;
        pos = keptBeforeCursor;
    }
    return Acceptable;
}
