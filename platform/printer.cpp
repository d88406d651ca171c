#include "platform/printer.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/pdf_archive.h"
#include "platform/safe_write.h"

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

[[noreturn]] void FailToWrite(const QString& fileName) {
    Fail(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(fileName));
}

// Fails unless the folder a file name points into exists (the working directory for a bare name).
// A name the path functions cannot take (longer than the system's path limit) is checked as the
// safe write takes it, which writes there, and refused with its reason.
void CheckFolder(const std::string& path, const QString& shownName) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    if (!error && std::filesystem::is_directory(folder, error))
        return;
    if (error != std::errc::filename_too_long)
        FailToWrite(shownName);
    if (const SafeWriteResult checked = CheckSafeWriteTarget(path); !checked.ok)
        Fail(QString::fromStdString(checked.message));
}

} // namespace

void TCanvas::TextOut(int x, int y, const QString& text) {
    QPainter* painter = printer_.Painter();
    if (!painter)
        Fail(QStringLiteral("Es ist kein Druckauftrag offen."));
    QFont font(Font.Name);
    font.setPointSizeF(Font.Size > 0 ? Font.Size : 10);
    font.setBold(Font.Style & fsBold);
    font.setItalic(Font.Style & fsItalic);
    font.setUnderline(Font.Style & fsUnderline);
    font.setStrikeOut(Font.Style & fsStrikeOut);
    if (Font.Pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    // (x, y) is the text's top-left corner; drawText wants the baseline.
    const QFontMetricsF metrics(font, painter->device());
    painter->drawText(QPointF(x, y + metrics.ascent()), text);
    painter->restore();
}

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() {
    Abort();
}

bool TPrinter::Printing() const {
    return painter_ && painter_->isActive();
}

QPainter* TPrinter::Painter() const {
    return Printing() ? painter_.get() : nullptr;
}

PdfOutput::PdfOutput(const QString& fileName)
    : shownName_(fileName), path_(QFile::encodeName(fileName).toStdString()) {}

PdfOutput PdfOutput::FileBytes(const std::string& path) {
    PdfOutput output;
    output.shownName_ = QFile::decodeName(QByteArray::fromStdString(path));
    output.path_ = path;
    return output;
}

PdfOutput PdfOutput::Handed(const QString& shownName, Receiver receive) {
    PdfOutput output;
    output.shownName_ = shownName;
    output.receive_ = std::move(receive);
    return output;
}

void TPrinter::SetPdfOutput(PdfOutput output) {
    output_ = std::move(output);
}

void TPrinter::SetResolution(int dpi) {
    resolution_ = dpi > 0 ? dpi : 600;
}

void TPrinter::BeginDoc() {
    if (Printing())
        Fail(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt."));

    QPaintDevice* device = nullptr;
    if (output_.IsPdf()) {
        // A folder that does not exist is reported before any work is done; everything else about
        // the file is checked when the finished PDF is written.
        if (!output_.Path().empty())
            CheckFolder(output_.Path(), output_.ShownName());
        // The page is built in memory and written in one piece by the program's safe writing at
        // EndDoc, so that an aborted or failed job never touches an existing file.
        pdfBuffer_ = std::make_unique<QBuffer>();
        pdfBuffer_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBuffer_.get());
        pdfWriter_->setResolution(resolution_);
        pdfWriter_->setPageSize(QPageSize(QPageSize::A4));
        pdfWriter_->setPageOrientation(QPageLayout::Portrait);
        // A PDF page is printable up to its edges: the device origin is the page's corner.
        pdfWriter_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        pdfWriter_->setTitle(Title);
        pdfWriter_->setCreator(QStringLiteral("Zecholin"));
        // Archivable (PDF/A-1b, which every Qt 6 offers): fonts embedded, colours in sRGB, the
        // metadata in XMP as well as in the document information.
        created_ = QDateTime::currentDateTime();
        pdfWriter_->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pdfWriter_->setDocumentXmpMetadata(PdfArchiveXmp(DocumentInfo()));
        device = pdfWriter_.get();
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            Fail(QStringLiteral("Kein Drucker verfügbar. Bitte einen Standarddrucker einrichten oder den "
                                "Report als PDF speichern."));
        printer_ = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
        printer_->setDocName(Title);
        printer_->setCreator(QStringLiteral("Zecholin"));
        device = printer_.get();
    }

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        const bool pdf = pdfWriter_ != nullptr;
        Abort();
        if (pdf)
            FailToWrite(output_.ShownName());
        Fail(QStringLiteral("Der Drucker kann den Druckauftrag nicht beginnen."));
    }
    dpiX_ = device->logicalDpiX();
    dpiY_ = device->logicalDpiY();
}

bool IsCompletePdf(const QByteArray& pdf) {
    // A finished PDF starts with its header and ends with the pointer to its cross-reference table
    // and "%%EOF"; the table gives the byte offset of every object. A write that lost or shifted
    // any part of the file breaks one of these.
    if (!pdf.startsWith("%PDF-"))
        return false;
    const qsizetype marker = pdf.lastIndexOf("startxref");
    if (marker < 0 || !pdf.mid(marker).trimmed().endsWith("%%EOF"))
        return false;
    const QList<QByteArray> tail = pdf.mid(marker).split('\n');
    bool ok = false;
    const qsizetype table = tail.size() >= 2 ? tail[1].trimmed().toLongLong(&ok) : 0;
    if (!ok || table <= 0 || table >= marker || pdf.mid(table, 5) != "xref\n")
        return false;
    static const QRegularExpression section(QStringLiteral("^xref\\n(\\d+) (\\d+)\\s*\\n"));
    const QRegularExpressionMatch header = section.match(QString::fromLatin1(pdf.mid(table, 64)));
    if (!header.hasMatch())
        return false;
    const qsizetype count = header.captured(2).toLongLong();
    qsizetype entry = table + header.capturedLength(0);
    static const QRegularExpression object(QStringLiteral("^\\d+ \\d+ obj"));
    for (qsizetype i = 0; i < count; ++i, entry += 20) {
        // Each entry is exactly 20 bytes: 10-digit offset, blank, 5-digit generation, blank, n/f.
        const QByteArray line = pdf.mid(entry, 20);
        if (line.size() != 20)
            return false;
        if (line[17] != 'n')
            continue;
        const qsizetype offset = line.left(10).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= table ||
            !object.match(QString::fromLatin1(pdf.mid(offset, 24))).hasMatch())
            return false;
    }
    return true;
}

void TPrinter::EndDoc() {
    if (!Printing())
        return;
    const bool ended = painter_->end();
    painter_.reset();
    printer_.reset();
    if (!pdfWriter_)
        return;
    pdfWriter_.reset(); // writes the PDF's tail into the buffer
    const QByteArray pdf = WithPdfDocumentInfo(pdfBuffer_->data(), DocumentInfo());
    pdfBuffer_.reset();
    if (!ended || !IsCompletePdf(pdf))
        Fail(QStringLiteral("Die PDF-Datei „%1“ konnte nicht vollständig erzeugt werden.")
                 .arg(output_.ShownName()));
    if (output_.Receive()) {
        output_.Receive()(pdf);
        return;
    }
    const SafeWriteResult written =
        SafeWriteFile(output_.Path(), std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    if (!written.ok)
        throw EWriteError(written.message);
}

PdfDocumentInfo TPrinter::DocumentInfo() const {
    return {Title, Author, Subject, QStringLiteral("Zecholin"), Producer, created_};
}

void TPrinter::NewPage() {
    if (!Printing())
        Fail(QStringLiteral("Es ist kein Druckauftrag offen."));
    const bool started = pdfWriter_ ? pdfWriter_->newPage() : printer_->newPage();
    if (!started)
        Fail(QStringLiteral("Die nächste Seite konnte nicht begonnen werden."));
}

void TPrinter::Abort() {
    if (Printing()) {
        if (printer_)
            printer_->abort(); // the spooler drops the job
        painter_->end();
    }
    painter_.reset();
    printer_.reset();
    pdfWriter_.reset();
    pdfBuffer_.reset(); // the unfinished PDF goes nowhere
}

EWriteError::EWriteError(const std::string& message) : std::runtime_error(message) {}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}
