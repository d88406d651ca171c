#include "platform/chart/decimal_text.h"

#include "platform/convert.h"

#include <algorithm>

QString DecimalText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    QString text = QString::number(value, 'f', decimals);
    // "-0" and "-0,0" from tiny negative values read oddly on an axis.
    if (text.startsWith(u'-') && text.mid(1).count(u'0') + (decimals > 0 ? 1 : 0) == text.size() - 1) {
        text.remove(0, 1);
    }
    text.replace(u'.', DecimalSeparator());
    return text;
}
