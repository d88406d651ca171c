#pragma once

#include <QString>

// `value` in fixed notation with `decimals` decimals and the program's current decimal separator,
// as the axis annotation shows it ("0,5" once the window switched to the comma).
QString DecimalText(double value, int decimals);
