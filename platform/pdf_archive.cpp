/*
 * Produces the two descriptions a PDF carries of itself: an XMP packet as UTF-8 XML, and a
 * document information dictionary appended to finished PDF bytes. TPrinter embeds the packet
 * before it paints and appends the dictionary once the PDF writer has finished, filling both from
 * the same stored creation time so that their dates match. For the appended part, ReadTrailer
 * takes the object count, root, ID and table offset from the last trailer, and WithPdfDocumentInfo
 * builds a new object, table section and trailer on them.
 */
#include "platform/pdf_archive.h"

#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace {

QString XmlEscaped(const QString& text) {
    // The result goes into attribute values as well as element text, so quotes need escaping too.
    // toHtmlEscaped leaves the apostrophe alone; replacing it afterwards keeps the & of &apos;
    // from being escaped again.
    QString escaped = text.toHtmlEscaped();
    return escaped.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

// "2026-03-12T21:05:00+01:00".
QString XmpDate(const QDateTime& moment) {
    // Qt prints the offset for a fixed-offset time but not for a plain local time, hence the
    // conversion.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

// "D:20260312210500+01'00'".
QByteArray PdfDate(const QDateTime& moment) {
    // In minutes. The sign is split off so that both parts are formatted as positive numbers:
    // -12600 seconds become -210 minutes and then -03'30'.
    const int offset = moment.offsetFromUtc() / 60;
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return (QStringLiteral("D:") + moment.toString(QStringLiteral("yyyyMMddHHmmss")) + sign +
            QStringLiteral("%1'%2'")
                .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

// A text string of the document information: UTF-16BE with its byte order mark, in hex.
QByteArray PdfText(const QString& text) {
    QByteArray bytes("\xFE\xFF", 2);
    // Goes by UTF-16 code units, high byte first, so a surrogate pair comes out as two units. "A"
    // gives <FEFF0041>.
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

QString AltEntry(const char* name, const QString& text) {
    // Both values go into one arg call, so a "%1" inside the text is not taken for a placeholder.
    return QStringLiteral("   <dc:%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:%1>\n")
        .arg(QLatin1String(name), XmlEscaped(text));
}

struct Trailer {
    qsizetype size = 0;
    QByteArray root;
    QByteArray id;
    qsizetype startXref = 0;
};

std::optional<Trailer> ReadTrailer(const QByteArray& pdf) {
    // An incrementally updated PDF has several trailers, and the last one is current.
    const qsizetype at = pdf.lastIndexOf("trailer");
    if (at < 0)
        return std::nullopt;
    const QString tail = QString::fromLatin1(pdf.mid(at));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression id(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"));
    static const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)"));
    const auto s = size.match(tail), r = root.match(tail), i = id.match(tail), x = start.match(tail);
    // The ID may be missing; the other three are needed to number and link the update.
    if (!s.hasMatch() || !r.hasMatch() || !x.hasMatch())
        return std::nullopt;
    return Trailer{s.captured(1).toLongLong(), r.captured(1).toLatin1(),
                   i.hasMatch() ? i.captured(1).toLatin1() : QByteArray(), x.captured(1).toLongLong()};
}

} // namespace

QByteArray PdfArchiveXmp(const PdfDocumentInfo& info) {
    QString xmp =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "   <dc:format>application/pdf</dc:format>\n");
    xmp += AltEntry("title", info.title);
    if (!info.author.isEmpty())
        xmp += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(XmlEscaped(info.author));
    if (!info.subject.isEmpty())
        xmp += AltEntry("description", info.subject);
    // arg binds before +=, so it works on this piece alone and percent signs in the title or
    // author stay untouched.
    xmp +=
        QStringLiteral("  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                       "xmp:CreatorTool=\"%1\" xmp:CreateDate=\"%2\" xmp:ModifyDate=\"%2\"/>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                       "pdf:Producer=\"%3\"/>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
                       "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                       " </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>")
            .arg(XmlEscaped(info.creator), XmpDate(info.created), XmlEscaped(info.producer));
    return xmp.toUtf8();
}

QByteArray WithPdfDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info) {
    const std::optional<Trailer> trailer = ReadTrailer(pdf);
    if (!trailer)
        return pdf;
    // /Size is one above the highest object number, so it is the next free one: with /Size 12 the
    // new object is 12 and the new /Size 13.
    const qsizetype number = trailer->size;
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Taken after the newline is added, because the table entry must point at the object's first
    // byte.
    const qsizetype object = out.size();
    out += QByteArray::number(number) + " 0 obj\n<<\n/Title " + PdfText(info.title) + '\n';
    if (!info.author.isEmpty())
        out += "/Author " + PdfText(info.author) + '\n';
    if (!info.subject.isEmpty())
        out += "/Subject " + PdfText(info.subject) + '\n';
    out += "/Creator " + PdfText(info.creator) + "\n/Producer " + PdfText(info.producer) +
           "\n/CreationDate (" + PdfDate(info.created) + ")\n/ModDate (" + PdfDate(info.created) +
           ")\n/GTS_PDFA1Version (PDF/A-1b:2005)\n>>\nendobj\n";
    const qsizetype xref = out.size();
    // The entry must be exactly 20 bytes, including the blank before the newline. /Prev leads
    // readers to the older table for the remaining objects.
    out += "xref\n" + QByteArray::number(number) + " 1\n" +
           QByteArray::number(object).rightJustified(10, '0') + " 00000 n \ntrailer\n<<\n/Size " +
           QByteArray::number(number + 1) + "\n/Info " + QByteArray::number(number) + " 0 R\n/Root " +
           trailer->root + "\n/Prev " + QByteArray::number(trailer->startXref) + '\n';
    if (!trailer->id.isEmpty())
        out += "/ID " + trailer->id + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
