#pragma once

#include <cstdint>

// Resolution of the last report's print job in dots per inch, 0 before the first job.
extern int32_t PrinterDpiX;
extern int32_t PrinterDpiY;

// Page positions in hundredths of a millimetre to printer pixels of the last job
// (2540 hundredths make one inch). The product is formed in 64 bits and truncated toward zero.
int Mm100ToPrinterX(int v);
int Mm100ToPrinterY(int v);
