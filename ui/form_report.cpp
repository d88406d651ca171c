// The printed report commands of the "&Datei" menu.

#include "ui/main_window.h"

// Temporary bodies until the report is wired in.
void TForm1::Reportdrucken1Click() {}
void TForm1::ReportPdf1Click() {}
