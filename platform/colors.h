#pragma once

#include <QColor>

// The named colours of the old platform, as RGB values. clMenu and clScrollBar are system
// colours there; we use their usual values.
inline const QColor clBlack{0, 0, 0};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clTeal{0, 128, 128};
inline const QColor clWhite{255, 255, 255};
inline const QColor clMenu{240, 240, 240};
inline const QColor clScrollBar{200, 200, 200};
