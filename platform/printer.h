#pragma once

#include <QString>

#include <QByteArray>

#include <memory>
#include <stdexcept>
#include <string>

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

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

// The printer object. With an output file name set it writes a PDF there (the whole page is the
// printable area), built in memory and written by the safe writing (platform/safe_write.h) when
// the job ends; otherwise it prints on the system's default printer.
class TPrinter {
  public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QString Title; // the document name of the job

    // Opens the job and its one page. Throws std::runtime_error with a German text when there
    // is no printer ("Kein Drucker verfügbar ..."), the PDF cannot be written or a job is open.
    void BeginDoc();
    // Finishes the job; the PDF appears under its name only now. Throws std::runtime_error when
    // the page did not come out complete, EWriteError when the file could not be written.
    void EndDoc();
    // Discards the open job: nothing is printed, no PDF is left.
    void Abort();
    bool Printing() const;

    TCanvas& Canvas() { return canvas_; }
    // Device resolution in dots per inch (valid after BeginDoc; keeps the last job's values).
    int DpiX() const { return dpiX_; }
    int DpiY() const { return dpiY_; }
    // The painter on the open page; nullptr when no job is open.
    QPainter* Painter() const;

    void SetOutputFileName(const QString& fileName);
    QString OutputFileName() const { return outputFileName_; }
    // Resolution of PDF output (default 600 dpi).
    void SetResolution(int dpi);

  private:
    TCanvas canvas_{*this};
    QString outputFileName_;
    int resolution_ = 600;
    int dpiX_ = 0;
    int dpiY_ = 0;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> pdfBuffer_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::unique_ptr<QPainter> painter_;
};

// The one printer object of the program.
TPrinter& Printer();
