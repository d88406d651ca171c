#include "report/print_to_pdf.h"

#include <exception>

#include "platform/printer.h"

namespace {

// Sends the printer back to the system's printer when the PDF is done, also after a failure.
class PdfJobOutput {
  public:
    explicit PdfJobOutput(const PdfOutput& output) { Printer().SetPdfOutput(output); }
    ~PdfJobOutput() { Printer().SetPdfOutput(PdfOutput()); }
    PdfJobOutput(const PdfJobOutput&) = delete;
    PdfJobOutput& operator=(const PdfJobOutput&) = delete;
};

} // namespace

SafeWriteResult PrintToPdf(const PdfOutput& output, const std::function<void(TPrinter&)>& print) {
    // A running job keeps its own output; this document waits for the next one.
    if (Printer().Printing())
        return SafeWriteResult{false, "Es wird gerade gedruckt - der Drucker ist besetzt."};
    const PdfJobOutput jobOutput(output);
    try {
        print(Printer());
    } catch (const std::exception& error) {
        return SafeWriteResult{false, error.what()};
    }
    return SafeWriteResult{true, {}};
}
