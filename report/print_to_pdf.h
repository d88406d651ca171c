#pragma once

#include <functional>

#include <QString>

#include "platform/printer.h"
#include "platform/safe_write.h"

// The one way a page becomes a PDF (the report, the back-calculation page, the command line's
// --pdf): `print` runs one whole job on the printer it is given, the printer builds the PDF in
// memory and hands the finished document to the safe write, or to the output's receiver (the
// standard output). No temporary file or folder is used. An existing
// file is replaced only by a complete document. Does not ask before replacing. Every failure (a
// folder that does not exist, a page that did not come out whole, a refused write, an error of
// `print` itself) comes back with its German message; the printer is free again afterwards and
// prints on the system's printer for the next job.
SafeWriteResult PrintToPdf(const PdfOutput& output, const std::function<void(TPrinter&)>& print);
