#include "report/printer_units.h"

int32_t PrinterDpiX = 0;
int32_t PrinterDpiY = 0;

namespace {

int Mm100ToPixels(int v, int32_t dpi) {
    // Integer division in C++ truncates toward zero, also for negative positions.
    return static_cast<int>(static_cast<int64_t>(v) * dpi / 2540);
}

} // namespace

int Mm100ToPrinterX(int v) {
    return Mm100ToPixels(v, PrinterDpiX);
}
int Mm100ToPrinterY(int v) {
    return Mm100ToPixels(v, PrinterDpiY);
}
