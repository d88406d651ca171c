#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What an archived PDF says about itself, in its document information and in its XMP metadata
// (the two must agree for PDF/A-1b): the title, the author (empty: none), the subject, the tool
// that made it, the producer with its version, and the moment it was made.
struct PdfDocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
    QString producer;
    QDateTime created;
};

// The XMP packet of a PDF/A-1b document (part 1, conformance B) with the entries of `info`.
QByteArray PdfArchiveXmp(const PdfDocumentInfo& info);

// `pdf` (a complete PDF) with a new document information dictionary of `info` appended as an
// incremental update, marked "PDF/A-1b:2005" so that readers report the archive standard. The
// document's own objects stay as they were. Returns `pdf` unchanged where its trailer cannot be
// read.
QByteArray WithPdfDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info);
