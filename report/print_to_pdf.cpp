#include "report/print_to_pdf.h"

#include <exception>

#include "platform/printer.h"

namespace {

// Sends the printer back to the system's printer when the PDF is done, also after a failure.
class PdfOutput {
  public:
    explicit PdfOutput(const QString& fileName) { Printer().SetOutputFileName(fileName); }
    ~PdfOutput() { Printer().SetOutputFileName(QString()); }
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;
};

} // namespace

SafeWriteResult PrintToPdf(const QString& fileName, const std::function<void(TPrinter&)>& print) {
    // A running job keeps its own output; this document waits for the next one.
    if (Printer().Printing())
        return SafeWriteResult{false, "Es wird gerade gedruckt - der Drucker ist besetzt."};
    const PdfOutput output(fileName);
    try {
        print(Printer());
    } catch (const std::exception& error) {
        return SafeWriteResult{false, error.what()};
    }
    return SafeWriteResult{true, {}};
}
