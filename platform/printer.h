#pragma once

#include <QString>

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;
struct PdfDocumentInfo;

// The finished PDF could not be written to its file (full disk, size limit, read-only file, ...);
// what() is the German message of the safe writing. An existing file stays as it was.
class EWriteError : public std::runtime_error {
  public:
    explicit EWriteError(const std::string& message);
};

// Whether `pdf` is a complete PDF document: header, cross-reference pointer and end marker.
bool IsCompletePdf(const QByteArray& pdf);

// Canvas font: Name, Pitch, Style flags and Size in points.
enum FontPitch { fpDefault = 0, fpVariable = 1, fpFixed = 2 };
enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
    QString Name = QStringLiteral("Arial");
    int Pitch = fpDefault;
    int Style = 0; // FontStyle flags
    int Size = 10; // points
};

class TPrinter;

// Where the PDF of a job goes: a file, written by the safe writing when the job ends, or a
// receiver that takes the finished document whole (the command line's standard output). Empty:
// no PDF, the job goes to the system's printer.
class PdfOutput {
  public:
    using Receiver = std::function<void(const QByteArray& pdf)>;

    PdfOutput() = default;
    // A file named as the file dialogs name it. Implicit: a file name is the common output.
    PdfOutput(const QString& fileName); // NOLINT(google-explicit-constructor)
    // A file named by the bytes as given (the command line's argument; not necessarily UTF-8).
    static PdfOutput FileBytes(const std::string& path);
    // The finished document handed to `receive`, which may throw a std::runtime_error with a
    // German text; `shownName` names the output in messages.
    static PdfOutput Handed(const QString& shownName, Receiver receive);

    bool IsPdf() const { return !path_.empty() || static_cast<bool>(receive_); }
    const QString& ShownName() const { return shownName_; }
    // The file's name as bytes; empty for a handed document.
    const std::string& Path() const { return path_; }
    const Receiver& Receive() const { return receive_; }

  private:
    QString shownName_;
    std::string path_;
    Receiver receive_;
};

class TCanvas {
  public:
    TFont Font;
    // Writes text with its top-left corner at (x, y) in device pixels of the page.
    void TextOut(int x, int y, const QString& text);

  private:
    friend class TPrinter;
    explicit TCanvas(TPrinter& printer) : printer_(printer) {}
    TPrinter& printer_;
};

// The printer object. With a PDF output set it builds a PDF in memory (the whole page is the
// printable area) and, when the job ends, writes it by the safe writing (platform/safe_write.h) or
// hands it to the output's receiver; otherwise it prints on the system's default printer.
class TPrinter {
  public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QString Title; // the document name of the job
    // The PDF's metadata besides the title: its author (empty: none), its subject and the producer
    // with its version. Every PDF is written as PDF/A-1b with them in its XMP metadata.
    QString Author;
    QString Subject;
    QString Producer = QStringLiteral("Zecholin");

    // Opens the job and its one page. Throws std::runtime_error with a German text when there
    // is no printer ("Kein Drucker verfügbar ..."), the PDF cannot be written or a job is open.
    void BeginDoc();
    // Finishes the job; the PDF appears under its name only now. Throws std::runtime_error when
    // the page did not come out complete, EWriteError when the file could not be written.
    void EndDoc();
    // Starts the next page of the open job.
    void NewPage();
    // Discards the open job: nothing is printed, no PDF is left.
    void Abort();
    bool Printing() const;

    TCanvas& Canvas() { return canvas_; }
    // Device resolution in dots per inch (valid after BeginDoc; keeps the last job's values).
    int DpiX() const { return dpiX_; }
    int DpiY() const { return dpiY_; }
    // The painter on the open page; nullptr when no job is open.
    QPainter* Painter() const;

    // The PDF output of the next jobs; an empty name or output: the system's printer.
    void SetOutputFileName(const QString& fileName) { SetPdfOutput(PdfOutput(fileName)); }
    void SetPdfOutput(PdfOutput output);
    QString OutputFileName() const { return output_.ShownName(); }
    // Resolution of PDF output (default 600 dpi).
    void SetResolution(int dpi);

  private:
    PdfDocumentInfo DocumentInfo() const;

    TCanvas canvas_{*this};
    PdfOutput output_;
    int resolution_ = 600;
    int dpiX_ = 0;
    int dpiY_ = 0;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> pdfBuffer_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::unique_ptr<QPainter> painter_;
    QDateTime created_;
};

// The one printer object of the program.
TPrinter& Printer();
