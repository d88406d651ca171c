/*
 * Reads PDF files back for tests by running poppler's command-line tools and parsing what they
 * write. Requests go through Run, which translates the arguments, starts the tool and hands back
 * its standard output, or nothing on failure, so a failed tool shows up as an empty or missing
 * result and not as an exception. The word boxes are the base layer: lines and margin checks are
 * both built on ReadPdfWords, and the page count on PdfInfo. No result is kept between calls, so
 * asking twice runs the tool twice.
 */
#include "tests/support/pdf_text.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#ifdef _WIN32
#include <windows.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#endif

namespace {

#ifdef _WIN32
// A Windows program under wine starts poppler's Linux tools by their Unix path and hands them the
// files' Unix names (wine's own kernel32 function gives them). On a Windows without wine the
// tools are missing and every reader reports its failure.
QString ToolArgument(const QString& argument);

// Wine starts a Linux program detached: its handle reports the end at once. So a shell runs the
// tool, writes its output into a file and makes a second file when the tool is done, renamed
// into place only after a success; this side waits for it (at most 30 seconds).
QByteArray RunUnderWine(const QString& tool, const QStringList& arguments) {
    // Both files of the exchange live in a folder of their own, so a marker from an earlier call
    // cannot end the wait too soon.
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("output"));
    const QString done = output + QStringLiteral(".done");
    // $1 is the output path; after the shift "$@" is the tool with its arguments, passed as
    // separate words so that blanks in paths need no quoting. The marker is made last, so the
    // output is complete once it exists. A failed tool leaves only the ".part" file, and the open
    // below then fails.
    const QString script =
        QStringLiteral("o=$1; shift; if \"$@\" >\"$o.part\"; then mv \"$o.part\" \"$o\"; fi; : >\"$o.done\"");
    QProcess process;
    // The word after the script fills $0, which makes the output path $1. The path is translated
    // here because it does not pass through Run.
    process.start(QStringLiteral("Z:\\bin\\sh"),
                  QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"), ToolArgument(output),
                              QStringLiteral("/usr/bin/") + tool}
                      << arguments);
    process.waitForFinished(30000);
    QElapsedTimer waited;
    waited.start();
    // The marker appears after a failure too, so waiting for it and not for the output ends the
    // wait early when the tool fails.
    while (!QFile::exists(done) && waited.elapsed() < 30000)
        QThread::msleep(10);
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ToolArgument(const QString& argument) {
    using UnixName = char*(__cdecl*)(const wchar_t*);
    // The function is looked up once, on the first call, and stays null where kernel32 does not
    // export it; arguments then pass through unchanged.
    static const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Only text that starts with a drive is translated: "C:/t/a.pdf" is, while "-bbox", "3" and
    // "-" are left alone.
    const bool windowsPath = argument.size() > 2 && argument[1] == u':' && argument[0].isLetter();
    if (!unixName || !windowsPath)
        return argument;
    const std::wstring wide = QDir::toNativeSeparators(argument).toStdWString();
    char* name = unixName(wide.c_str());
    if (!name)
        return argument;
    const QString result = QString::fromUtf8(name);
    // The name lies on the process heap, so it goes back through HeapFree, and only after its text
    // was copied into the result.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}
#else
QString ToolArgument(const QString& argument) {
    return argument;
}
#endif

QByteArray Run(const QString& program, const QStringList& arguments) {
    QStringList toolArguments;
    for (const QString& argument : arguments)
        toolArguments << ToolArgument(argument);
#ifdef _WIN32
    return RunUnderWine(program, toolArguments);
#else
    QProcess process;
    process.start(program, toolArguments);
    // A tool that did not start, ran too long, crashed or returned an error yields nothing, so
    // partial output is not parsed as if it were whole.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
#endif
}

QString Unescape(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

} // namespace

// What `pdftotext -bbox` writes for one page.
QString PageBoxes(const QString& pdfFile, int page) {
    // The same number as first and last page limits the output to that page; the closing "-" sends
    // it to standard output, where Run collects it.
    const QString number = QString::number(page);
    return QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, pdfFile, QStringLiteral("-")}));
}

std::vector<PdfWord> ReadPdfWords(const QString& pdfFile, int page) {
    const QString html = PageBoxes(pdfFile, page);
    // Groups 1 to 4 are the box and group 5 the text. The text match is non-greedy, so it stops at
    // the nearest closing tag and does not swallow the words after it.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*?)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({Unescape(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

QStringList WordsOutsideMargins(const QString& pdfFile, double marginPt, int page) {
    static const QRegularExpression size(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const auto m = size.match(PageBoxes(pdfFile, page));
    // An empty list means that the page is fine, so an unreadable page has to give an entry.
    if (!m.hasMatch())
        return {QStringLiteral("pdftotext konnte %1 nicht lesen").arg(pdfFile)};
    const double width = m.captured(1).toDouble();
    const double height = m.captured(2).toDouble();
    QStringList outside;
    for (const PdfWord& w : ReadPdfWords(pdfFile, page)) {
        // A word exactly on the margin counts as inside. On a page 595 wide with a margin of 50,
        // xMax may reach 545; 545.2 is listed.
        if (w.xMin < marginPt || w.xMax > width - marginPt || w.yMin < marginPt || w.yMax > height - marginPt)
            outside << QStringLiteral("%1 (%2-%3, %4-%5 of %6 × %7)")
                           .arg(w.text)
                           .arg(w.xMin)
                           .arg(w.xMax)
                           .arg(w.yMin)
                           .arg(w.yMax)
                           .arg(width)
                           .arg(height);
    }
    return outside;
}

std::vector<PdfLine> ReadPdfLines(const QString& pdfFile, int page) {
    std::vector<PdfWord> words = ReadPdfWords(pdfFile, page);
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        // Tops of 100.0 and 100.3 count as the same height, so these two words compare by their
        // left edges; 100.0 and 100.8 compare by height.
        if (std::abs(a.yMin - b.yMin) > 0.5)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    std::vector<PdfLine> lines;
    for (const PdfWord& w : words) {
        // The comparison is with the top of the line's first word, so the tolerance does not
        // creep: of the tops 100.0, 100.4 and 100.8 the third starts a new line.
        if (lines.empty() || std::abs(lines.back().top - w.yMin) > 0.5) {
            lines.push_back({w.xMin, w.yMin, w.yMax, w.text});
        } else {
            lines.back().text += QLatin1Char(' ') + w.text;
        }
    }
    return lines;
}

QImage RenderPdfPage(const QString& pdfFile, int dpi, bool grey, int page) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the name, so the result is "page.pgm" or
    // "page.ppm", as the load below expects.
    QStringList arguments{QStringLiteral("-r"),
                          QString::number(dpi),
                          QStringLiteral("-f"),
                          QString::number(page),
                          QStringLiteral("-l"),
                          QString::number(page),
                          QStringLiteral("-singlefile"),
                          pdfFile,
                          prefix};
    if (grey)
        arguments.prepend(QStringLiteral("-gray"));
    Run(QStringLiteral("pdftoppm"), arguments);
    // The image is read into memory before the temporary folder goes away. A failed run needs no
    // check of its own: without the file the image is null.
    return QImage(prefix + (grey ? QStringLiteral(".pgm") : QStringLiteral(".ppm")));
}

QString PdfInfo(const QString& pdfFile, const QString& field) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdfFile}));
    // The field name is matched literally and from the start of a line: for "Title" the line
    // "Title:   Report" gives "Report".
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(field) +
                                      QStringLiteral(":\\s+(.*)$"),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

int PdfPageCount(const QString& pdfFile) {
    bool ok = false;
    // A failed tool and a missing field both arrive as an empty text, which is no number, so both
    // end as -1.
    const int pages = PdfInfo(pdfFile, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}
