/*
 * Drives whole print jobs through the printer that Printer() returns and reads the resulting PDF
 * back to check positions, fonts, title and files left behind. All tests work on the same printer
 * state, so the fixture sets output file, resolution and title again before each one. A job runs
 * from BeginDoc through drawing on the Canvas to EndDoc, which delivers the document, or to Abort,
 * which drops it. The tests also check that Printing() is false again after a failed start or a
 * failed delivery.
 */
#include "platform/printer.h"

#include "tests/support/pdf_text.h"
#include "tests/support/widget_test.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>

namespace {

// Gives back only the standard output. A tool that cannot be started or runs longer than 30
// seconds yields an empty string, so it shows up as a failed contains() check in the caller.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The match is exact, and the first hit wins. The pointer leads into the caller's vector, so it
// holds only while that vector lives unchanged; null means the word is not there.
const PdfWord* Find(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

class PrinterTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        pdf = WorkFile(QStringLiteral("report.pdf"));
        Printer().SetOutputFileName(pdf);
        Printer().SetResolution(600);
        Printer().Title = QStringLiteral("Zecholin, BAK-Report");
    }
    QString pdf;
};

TEST_F(PrinterTest, WritesTextAtItsTopLeftCornerIntoAPdf) {
    TPrinter& printer = Printer();
    EXPECT_FALSE(printer.Printing());
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_NE(printer.Painter(), nullptr);
    EXPECT_EQ(printer.DpiX(), 600);
    EXPECT_EQ(printer.DpiY(), 600);

    printer.Canvas().Font.Name = QStringLiteral("Arial");
    printer.Canvas().Font.Pitch = fpDefault;
    printer.Canvas().Font.Style = fsBold | fsItalic;
    printer.Canvas().Font.Size = 16;
    printer.Canvas().TextOut(354, 472, QStringLiteral("Zeitliche Entwicklung"));
    // The canvas font keeps its settings between TextOut calls: the name stays Arial, while style
    // and size must be set anew or the footer would come out as a bold italic 16 point line.
    printer.Canvas().Font.Style = 0;
    printer.Canvas().Font.Size = 8;
    printer.Canvas().TextOut(354, 4251, QStringLiteral("Fußzeile mit Umlauten äöü"));
    EXPECT_FALSE(QFile::exists(pdf)) << "the PDF takes its name only when the job is complete";
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Painter(), nullptr);
    EXPECT_EQ(printer.DpiX(), 600) << "the last job's resolution stays";
    ASSERT_TRUE(QFile::exists(pdf));

    const std::vector<PdfWord> words = ReadPdfWords(pdf);
    const PdfWord* title = Find(words, QStringLiteral("Zeitliche"));
    const PdfWord* footer = Find(words, QStringLiteral("Fußzeile"));
    // Both pointers are dereferenced below, so a missing word has to end the test here.
    ASSERT_NE(title, nullptr);
    ASSERT_NE(footer, nullptr);
    // The text comes back split into words, so the umlauts are looked up as a word of their own.
    EXPECT_NE(Find(words, QStringLiteral("äöü")), nullptr);
    // 354 and 472 pixels at 600 dpi are 42.48 and 56.64 points; the word box starts at the
    // text's top (ascent), so the top-left corner is where TextOut put it.
    EXPECT_NEAR(title->xMin, 42.48, 0.5);
    EXPECT_NEAR(title->yMin, 56.64, 0.5);
    EXPECT_NEAR(footer->xMin, 42.48, 0.5);
    // 4251 pixels * 72 / 600 are 510.12 points from the top of the page.
    EXPECT_NEAR(footer->yMin, 4251 * 72.0 / 600, 0.5);
    // 16 * 1.15 is 18.4, so 15.4 to 21.4 passes; the footer's 9.2 allows 7.7 to 10.7. The ranges
    // do not overlap, so mixed-up font sizes are noticed.
    EXPECT_NEAR(title->yMax - title->yMin, 16 * 1.15, 3.0) << "16 point line";
    EXPECT_NEAR(footer->yMax - footer->yMin, 8 * 1.15, 1.5) << "8 point line";

    const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    // Arial was asked for, but the embedded font is expected to be Liberation Sans, so this check
    // depends on the fonts installed on the machine.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-BoldItalic"))) << fonts.toStdString();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Zecholin, BAK-Report"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();

    // Hidden files are listed too, so a temporary file left beside the report fails the test even
    // if its name starts with a dot.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});
}

TEST_F(PrinterTest, AbortDiscardsTheJobAndLeavesTheOldFile) {
    {
        // The inner block closes the file, and so flushes it, before the job starts.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    Printer().BeginDoc();
    Printer().Canvas().TextOut(354, 472, QStringLiteral("halb"));
    Printer().Abort();
    EXPECT_FALSE(Printer().Printing());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report"));
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});

    Printer().BeginDoc(); // the printer is free again
    Printer().EndDoc();
    EXPECT_FALSE(ReadPdfWords(pdf).size() > 0) << "an empty page";
    // Opened again by name: the earlier handle has been read to its end and could still refer to
    // the old file if the job put a new one in its place.
    old.close();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("%PDF"));
}

TEST_F(PrinterTest, ErrorsAreGermanAndLeaveNoJobOpen) {
    Printer().BeginDoc();
    try {
        Printer().BeginDoc();
        ADD_FAILURE() << "a second job started";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Es wird gerade gedruckt - der Drucker ist besetzt.");
    }
    EXPECT_TRUE(Printer().Printing()) << "the open job is not disturbed";
    Printer().EndDoc();

    // The folder is never created, and the error is expected from BeginDoc already, not first from
    // EndDoc.
    Printer().SetOutputFileName(WorkFile(QStringLiteral("fehlt/report.pdf")));
    try {
        Printer().BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.")
                      .arg(WorkFile("fehlt/report.pdf")));
    }
    EXPECT_FALSE(Printer().Printing());

    try {
        Printer().Canvas().TextOut(0, 0, QStringLiteral("x"));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Es ist kein Druckauftrag offen."));
    }
}

// The end of the PDF job is checked: only a whole document is written to the file.
TEST_F(PrinterTest, OnlyAWholePdfCountsAsComplete) {
    Printer().BeginDoc();
    Printer().Canvas().TextOut(354, 472, QStringLiteral("ganz"));
    Printer().EndDoc();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    EXPECT_TRUE(IsCompletePdf(whole));
    // A PDF ends with this keyword, the byte offset of its cross-reference table and an end
    // marker; cutting here removes all three.
    const qsizetype xref = whole.lastIndexOf("startxref");
    QByteArray shifted = whole;
    shifted.insert(20, "zusätzliche Bytes"); // every offset after it is wrong now
    // In order: half the document, the end marker cut off, no cross-reference offset, the first
    // header byte missing, shifted offsets, and nothing at all.
    const QByteArray broken[] = {
        whole.left(whole.size() / 2),
        whole.left(whole.size() - 7),
        whole.left(xref),
        whole.mid(1),
        shifted,
        QByteArray(),
    };
    for (const QByteArray& bytes : broken)
        EXPECT_FALSE(IsCompletePdf(bytes)) << bytes.size() << " of " << whole.size() << " bytes";
}

// A handed output gets the finished document whole and writes no file; a receiver that cannot
// take it ends the job with its message, and the printer is free again.
TEST_F(PrinterTest, HandedOutputTakesTheWholeDocumentAndNoFile) {
    QByteArray handed;
    int calls = 0;
    // The receiver refers to local variables and stays set on the printer until the next
    // SetPdfOutput replaces it, so no job may end with it after this test returns.
    Printer().SetPdfOutput(
        PdfOutput::Handed(QStringLiteral("Standardausgabe"), [&](const QByteArray& document) {
            handed = document;
            ++calls;
        }));
    Printer().BeginDoc();
    Printer().Canvas().TextOut(354, 472, QStringLiteral("übergeben"));
    EXPECT_EQ(calls, 0) << "nothing leaves before the job ends";
    Printer().EndDoc();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(IsCompletePdf(handed));
    EXPECT_TRUE(QDir(WorkDir()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));

    Printer().SetPdfOutput(PdfOutput::Handed(QStringLiteral("Standardausgabe"), [](const QByteArray&) {
        throw std::runtime_error("Die Standardausgabe kann nicht geschrieben werden.");
    }));
    Printer().BeginDoc();
    // The receiver's exception must come out of EndDoc with its text unchanged.
    try {
        Printer().EndDoc();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Die Standardausgabe kann nicht geschrieben werden.");
    }
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrinterTest, WithoutPrinterBeginDocRefusesInGerman) {
    // With a default printer BeginDoc could open a real job instead of throwing.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    Printer().SetOutputFileName(QString());
    try {
        Printer().BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Kein Drucker verfügbar")))
            << error.what();
    }
    EXPECT_FALSE(Printer().Printing());
}

} // namespace
