#pragma once

#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

// A text line of a PDF page as poppler's pdftotext reads it back: its words joined by single
// blanks, and the box of its first word in points (1/72 in) from the page's top-left corner.
struct PdfLine {
    double left = 0;
    double top = 0;
    double bottom = 0;
    QString text;
};

// A word of a PDF page as pdftotext reads it back, entities decoded ("&amp;" is "&"), with its box
// in points from the page's top-left corner.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word of a page (the first unless `page` says otherwise, counted from 1) in the order
// pdftotext gives them; empty when the tool fails.
std::vector<PdfWord> ReadPdfWords(const QString& pdfFile, int page = 1);

// The words of a page that come closer than `marginPt` points to any edge of the page, each as
// "word (xMin–xMax, yMin–yMax of width × height)"; empty when every word lies within the margins. A
// page pdftotext cannot read gives one entry saying so.
QStringList WordsOutsideMargins(const QString& pdfFile, double marginPt, int page = 1);

// Runs `pdftotext -bbox` on a page (the first unless `page` says otherwise); words whose tops lie
// within half a point form a line. Lines come top to bottom. An empty result when the tool fails.
std::vector<PdfLine> ReadPdfLines(const QString& pdfFile, int page = 1);

// A page (the first unless `page` says otherwise) rendered by `pdftoppm` at `dpi` dots per inch,
// in grey or in colour; a null image on failure.
QImage RenderPdfPage(const QString& pdfFile, int dpi, bool grey = true, int page = 1);

// A field of what pdfinfo reports ("Title", "Pages", ...), empty when missing.
QString PdfInfo(const QString& pdfFile, const QString& field);
// The number of pages pdfinfo reports, -1 on failure.
int PdfPageCount(const QString& pdfFile);
