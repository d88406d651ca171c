// Every kind of PDF the program writes, read back with poppler: an archivable PDF/A-1b with its
// title, author, subject, producer and creation date in the document information and the XMP
// metadata, every font embedded.

#include <functional>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>

#include "platform/printer.h"
#include "report/back_calc_page.h"
#include "report/drink_log_page.h"
#include "request/drink_log_request.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "version.h"

namespace {

// Returns only the standard output and waits at most 60 seconds. A program that cannot be started
// gives an empty string rather than an error, so callers must treat empty output as a failure.
QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of `pdffonts` below its two heading lines whose "emb" column is not "yes".
QStringList FontsNotEmbedded(const QString& file) {
    // Empty output splits into one empty line. The size test below turns that into a non-empty
    // result, so a file pdffonts could not read does not pass as having its fonts embedded.
    const QStringList lines = Tool(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'));
    QStringList bare;
    if (lines.size() < 2)
        return {QStringLiteral("pdffonts liest die Datei nicht")};
    // The "emb" column starts where its heading does.
    const qsizetype column = lines[0].indexOf(QStringLiteral("emb"));
    // Starts below the two heading lines; the blank check also skips the empty piece after the
    // final line break.
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty() && lines[i].mid(column, 3) != QStringLiteral("yes"))
            bare << lines[i];
    return bare;
}

// Prepares a calculated form, from which the menu commands write their PDFs and whose Bac the
// drinking log's PDF uses.
class PdfArchive : public FormTest {
  protected:
    // The order matters: the base class sets up first, then the inputs are shown, and the click
    // calculates from them. A failed assertion here keeps the test body from running.
    void SetUp() override {
        FormTest::SetUp();
        Printer().SetResolution(600);
        // Starting from the form's current inputs leaves the fields not set here as they were.
        CalcInputs inputs = form->Inputs();
        inputs.name = QStringLiteral("Erika Mustermann");
        inputs.date = QStringLiteral("24.12.2026");
        inputs.backCalc.incident = QStringLiteral("21:00");
        inputs.backCalc.sample = QStringLiteral("22:00");
        inputs.backCalc.measured = QStringLiteral("0,50");
        // The file number and the name return in the expected title of the Gutachten; the expert's
        // name and title, joined by a comma, are its author.
        inputs.backCalc.fileNumber = QStringLiteral("3 Ds 123/26");
        inputs.report.expertName = QStringLiteral("Dr. Hans Übel");
        inputs.report.expertTitle = QStringLiteral("Facharzt für Rechtsmedizin");
        form->ShowInputs(inputs);
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    // The dialog's answer has to be in place before the command is triggered, because the command
    // asks for the file name. The path is returned whether or not a file was written; the caller's
    // checks find that out.
    QString ByMenu(QAction* command, const QString& name) {
        const QString file = WorkFile(name);
        AnswerFileDialog(file);
        command->trigger();
        ProcessEvents();
        return file;
    }
};

// A null title means the exact wording is not checked, only that there is one. An empty author is
// a real expectation: the PDF must then name none.
struct PdfKind {
    const char* name;
    const char* title;
    const char* author; // "" none
    // Writes the PDF and returns its path; it runs only when the loop reaches this kind.
    std::function<QString()> write;
};

TEST_F(PdfArchive, EveryKindOfPdfIsPdfA1bWithItsMetadataAndEmbeddedFonts) {
    // For the kinds written without a menu command. The save argument is any callable that takes a
    // PdfOutput and returns a SafeWriteResult. A failed write is recorded, but the path is still
    // returned.
    const auto direct = [this](const QString& name, auto save) {
        const QString file = WorkFile(name);
        const SafeWriteResult written = save(PdfOutput(file));
        EXPECT_TRUE(written.ok) << written.message;
        return file;
    };
    // The per mille sign and the umlauts put characters beyond ASCII into the text whose fonts are
    // checked below.
    const QStringList paragraphs{QStringLiteral("Ein Absatz mit ‰ und Umlauten: äöüß.")};
    const std::vector<DrinkLogRow> rows{DrinkLogRow{QStringLiteral("19:00"), QStringLiteral("20:00"),
                                                    QStringLiteral("0,5"), QStringLiteral("5"),
                                                    QStringLiteral("Bier")}};
    // The lambdas capture the locals above by reference, so they must not outlive this test body.
    const std::vector<PdfKind> kinds = {
        {"Report", "Zecholin, BAK-Report", "",
         [this] { return ByMenu(form->ReportPdf1, QStringLiteral("report.pdf")); }},
        {"Gutachten", "Gutachten 3 Ds 123/26 – Erika Mustermann", "Dr. Hans Übel, Facharzt für Rechtsmedizin",
         [this] { return ByMenu(form->caseReportPdfAction, QStringLiteral("gutachten.pdf")); }},
        {"Rückrechnung", "Zecholin, Rückrechnung", "",
         [&] {
             return direct(QStringLiteral("rr.pdf"),
                           [&](const PdfOutput& o) { return SaveBackCalcPdf(o, paragraphs); });
         }},
        {"Trinkmenge", nullptr, "",
         [&] {
             return direct(QStringLiteral("tm.pdf"),
                           [&](const PdfOutput& o) { return SaveAmountPdf(o, paragraphs); });
         }},
        {"Hochrechnung", nullptr, "",
         [&] {
             return direct(QStringLiteral("hr.pdf"),
                           [&](const PdfOutput& o) { return SaveFromDrinksPdf(o, paragraphs); });
         }},
        {"Trinkverlauf", nullptr, "",
         [&] {
             // The rows pass through the request reader first, as the PDF writer takes a
             // DrinkLogRequest and not the raw texts.
             const DrinkLogRequest request = ReadDrinkLog(rows);
             return direct(QStringLiteral("tv.pdf"),
                           [&](const PdfOutput& o) { return WriteDrinkLogPdf(o, {}, request, form->Bac); });
         }},
    };
    // A failed ASSERT in this loop ends the whole test, so the kinds after it are not written; a
    // failed EXPECT lets them continue.
    for (const PdfKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString file = kind.write();
        // A message shown by the program counts as a failure, and its text is printed. The first
        // element is read only when the list is not empty.
        ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
        EXPECT_EQ(PdfInfo(file, QStringLiteral("PDF subtype")), QStringLiteral("PDF/A-1b:2005"));
        // The standard and its level, indented under the subtype.
        const QString info = Tool(QStringLiteral("pdfinfo"), {file});
        // The line break in the pattern makes sure that nothing follows the part number 1.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Standard:\\s+ISO 19005-1\\n"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Conformance:\\s+Level B, Basic"))))
            << info.toStdString();
        if (kind.title) {
            EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), QString::fromUtf8(kind.title));
        } else {
            EXPECT_FALSE(PdfInfo(file, QStringLiteral("Title")).isEmpty());
        }
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Author")), QString::fromUtf8(kind.author));
        EXPECT_FALSE(PdfInfo(file, QStringLiteral("Subject")).isEmpty());
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Producer")),
                  QStringLiteral("ZECHOLIN Version " ZECHOLIN_VERSION));
        // Only the year is looked for, so the check does not depend on how pdfinfo lays out the
        // date.
        EXPECT_TRUE(PdfInfo(file, QStringLiteral("CreationDate"))
                        .contains(QString::number(QDate::currentDate().year())))
            << PdfInfo(file, QStringLiteral("CreationDate")).toStdString();
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Metadata Stream")), QStringLiteral("yes"));
        // The XMP metadata is a separate copy of the document information, so conformance, title
        // and author are checked in it again.
        const QString xmp = Tool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
        EXPECT_TRUE(xmp.contains(QStringLiteral("pdfaid:part=\"1\"")) &&
                    xmp.contains(QStringLiteral("pdfaid:conformance=\"B\"")))
            << xmp.toStdString();
        if (kind.title) {
            EXPECT_TRUE(xmp.contains(QString::fromUtf8(kind.title))) << xmp.toStdString();
        }
        if (*kind.author) {
            // Looks for the author as the start of the first entry in the creator list; kinds
            // without an author skip this.
            EXPECT_TRUE(xmp.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") +
                                     QString::fromUtf8(kind.author)))
                << xmp.toStdString();
        }
        // Comparing with an empty list, rather than testing for emptiness, lets a failure show the
        // rows of the fonts concerned.
        EXPECT_EQ(FontsNotEmbedded(file), QStringList());
        EXPECT_GE(PdfPageCount(file), 1);
    }
}

} // namespace
