#pragma once

#include "platform/printer.h"
#include "platform/safe_write.h"
#include "request/calc_request.h"

#include <QString>

class Cbac;

// The report page of "Report als PDF speichern..." for a complete calculation, without the window:
// the same text lines and the chart drawn by a chart of the window's design, written through
// PrintToPdf. Needs a QApplication (the chart is a widget, never shown).
SafeWriteResult WriteReportPdf(const PdfOutput& output, const CalcInputs& inputs, const CalcOutcome& outcome,
                               const Cbac& bac);
