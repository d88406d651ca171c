#include "platform/printer.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

[[noreturn]] void FailToWrite(const QString& fileName) {
    Fail(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(fileName));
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

void TPrinter::SetOutputFileName(const QString& fileName) {
    outputFileName_ = fileName;
}

void TPrinter::SetResolution(int dpi) {
    resolution_ = dpi > 0 ? dpi : 600;
}

void TPrinter::BeginDoc() {
    if (Printing())
        Fail(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt."));

    if (!outputFileName_.isEmpty()) {
        // The PDF is written beside its target under a temporary name and takes its name at
        // EndDoc, so that an aborted or failed job never leaves a half-written file.
        QTemporaryFile part(QFileInfo(outputFileName_).absolutePath() +
                            QStringLiteral("/.zecholin-XXXXXX.pdf.part"));
        part.setAutoRemove(false);
        if (!part.open())
            FailToWrite(outputFileName_);
        tempFileName_ = part.fileName();
        part.close();

        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(tempFileName_);
        printer_->setResolution(resolution_);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
        // A PDF page is printable up to its edges: the device origin is the page's corner.
        printer_->setFullPage(true);
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            Fail(QStringLiteral("Kein Drucker verfügbar. Bitte einen Standarddrucker einrichten oder den "
                                "Report als PDF speichern."));
        printer_ = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    }
    printer_->setDocName(Title);
    printer_->setCreator(QStringLiteral("Zecholin"));

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        if (!tempFileName_.isEmpty()) {
            QFile::remove(tempFileName_);
            tempFileName_.clear();
            FailToWrite(outputFileName_);
        }
        Fail(QStringLiteral("Der Drucker kann den Druckauftrag nicht beginnen."));
    }
    dpiX_ = printer_->logicalDpiX();
    dpiY_ = printer_->logicalDpiY();
}

void TPrinter::EndDoc() {
    if (!Printing())
        return;
    painter_->end();
    painter_.reset();
    printer_.reset(); // the PDF engine has written and closed its file
    if (tempFileName_.isEmpty())
        return;
    const QString part = tempFileName_;
    tempFileName_.clear();
    std::error_code error;
    std::filesystem::rename(part.toStdString(), outputFileName_.toStdString(), error);
    if (error) {
        QFile::remove(part);
        FailToWrite(outputFileName_);
    }
}

void TPrinter::Abort() {
    if (Printing()) {
        printer_->abort(); // the spooler drops the job
        painter_->end();
    }
    painter_.reset();
    printer_.reset();
    if (!tempFileName_.isEmpty()) {
        QFile::remove(tempFileName_);
        tempFileName_.clear();
    }
}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}
