// The back-calculation page as the dialog's "Als PDF speichern..." writes it, read back with
// pdftotext; the question before an existing file is replaced, a file that cannot be written, and
// "Drucken..." without a printer.

#include <cmath>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>

#include "engine/bac.h"
#include "engine/back_calculation.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/back_calc_page.h"
#include "report/back_calc_text.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/support/widget_test.h"
#include "ui/back_calc_dialog.h"
#include "version.h"

namespace {

class BackCalcPdf : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Printer().SetResolution(600);
        // The case's texts carry the decimal comma, as the window reads them.
        SetDecimalSeparator(QLatin1Char(','));
        // The default man's estimate (drinking began at 19:00 and lasted 60 minutes).
        bac.SetPerson(62.0, 0, 1, 60);
        bac.AddDrink(1.0, 5.0);
        bac.SetFactors(62.0, 1.72, 35, 0);
        ASSERT_EQ(bac.Calculate(), 1);
        CalcInputs theCase;
        theCase.name = QStringLiteral("N. N./Kneipe");
        theCase.date = QString();
        dialog = std::make_unique<BackCalcDialog>(BackCalcContext{theCase, &bac, 20 * 60});
        dialog->setModal(false); // shown without its own event loop, so that the test can use it
        dialog->show();
        ProcessEvents();
    }
    void TearDown() override {
        dialog.reset();
        WidgetTest::TearDown();
    }

    void Fill(const char* incident, const char* sample, const char* measured, const char* drinkingEnd) {
        dialog->incidentEdit->SetText(QString::fromUtf8(incident));
        dialog->sampleEdit->SetText(QString::fromUtf8(sample));
        dialog->measuredEdit->setText(QString::fromUtf8(measured));
        dialog->drinkingEndEdit->SetText(QString::fromUtf8(drinkingEnd));
    }

    // "Als PDF speichern..." answered with `file`.
    void SavePdf(const QString& file) {
        AnswerFileDialog(file);
        dialog->pdfButton->click();
        ProcessEvents();
    }

    static QByteArray Bytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Cbac bac{256};
    std::unique_ptr<BackCalcDialog> dialog;
};

TEST_F(BackCalcPdf, PageHoldsHeadingEveryStepTheDisclaimerAndTheDate) {
    Fill("21:00", "22:00", "0,50", "20:00");
    const QString file = WorkFile(QStringLiteral("rueckrechnung.pdf"));
    SavePdf(file);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[0].filter, "PDF (*.pdf)|*.pdf");
    EXPECT_TRUE(questions.empty()); // a new file needs no question
    ASSERT_TRUE(QFile::exists(file));
    // The steps, then the facts and rates on a page of their own, as the command line's page.
    EXPECT_EQ(PdfPageCount(file), 2);
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), "Zecholin, Rückrechnung");
    // A4 portrait.
    EXPECT_TRUE(PdfInfo(file, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << PdfInfo(file, QStringLiteral("Page size")).toStdString();

    std::vector<PdfLine> lines = ReadPdfLines(file);
    const std::vector<PdfLine> second = ReadPdfLines(file, 2);
    ASSERT_GE(lines.size(), 10u);
    ASSERT_GE(second.size(), 3u);
    // Heading at 20 mm from the top, every line at the report's 15 mm from the left.
    EXPECT_EQ(lines.front().text, "Rückrechnung der Blutalkoholkonzentration auf die Tatzeit");
    EXPECT_NEAR(lines.front().top, 20.0 / 25.4 * 72.0, 2.0);
    // Each page numbered at its foot.
    EXPECT_EQ(lines.back().text, "Seite 1 von 2");
    lines.pop_back();
    for (const PdfLine& line : lines)
        EXPECT_NEAR(line.left, 15.0 / 25.4 * 72.0, 1.0) << line.text.toStdString();

    // The first page is the dialog's text, word for word and in order; the second the facts the
    // dialog computed with, then the disclaimer; the footer gives today's date.
    QStringList pageWords;
    for (std::size_t i = 1; i < lines.size(); ++i)
        pageWords << lines[i].text.split(QLatin1Char(' '));
    EXPECT_EQ(pageWords.join(QLatin1Char(' ')), dialog->Paragraphs().join(QLatin1Char(' ')).simplified());
    QStringList factsWords;
    for (const PdfLine& line : second)
        factsWords << line.text.split(QLatin1Char(' '));
    QStringList facts = dialog->PrintedParagraphs().mid(dialog->Paragraphs().size());
    facts.removeAll(QString::fromLatin1(kPageBreakParagraph));
    EXPECT_EQ(facts.value(0), QStringLiteral("Tatsachen und Rechengrößen"));
    const QString expected =
        facts.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::fromUtf8(kBackCalcDisclaimer);
    EXPECT_TRUE(factsWords.join(QLatin1Char(' ')).startsWith(expected.simplified()))
        << factsWords.join(QLatin1Char(' ')).toStdString();
    const QString expectedSteps = dialog->Paragraphs().join(QLatin1Char(' '));
    // The band on the g/kg basis of the blood sample: 0,18 .. 0,48 per mille.
    EXPECT_TRUE(expectedSteps.contains(QStringLiteral("Der Messwert 0,50 ‰ liegt oberhalb des Bandes.")));
    EXPECT_EQ(second[second.size() - 2].text,
              (DateToStr(QDate::currentDate()) +
               QStringLiteral(", Rückrechnung erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION))
                  .simplified());
    EXPECT_EQ(second.back().text, "Seite 2 von 2");
    // The steps are wrapped onto more lines than there are paragraphs, and all of it fits the page.
    EXPECT_GT(lines.size(), static_cast<std::size_t>(dialog->Paragraphs().size()));
    EXPECT_LT(lines.back().bottom, 297.0 / 25.4 * 72.0 - 20.0);
}

TEST_F(BackCalcPdf, ExistingFileReplacedOnlyAfterJa) {
    Fill("23:00", "3:00", "1,00", "22:00");
    const QString file = WorkFile(QStringLiteral("vorhanden.pdf"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    AnswerYesNo(false);
    SavePdf(file);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(
        questions[0].text,
        QStringLiteral("Die Datei „%1“ existiert bereits. Ersetzen?").arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(questions[0].caption, "Hinweis");
    EXPECT_EQ(Bytes(file), "alter Inhalt");

    AnswerYesNo(true);
    SavePdf(file);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(Bytes(file).startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(file), 2); // the steps and the facts page
    EXPECT_TRUE(messages.empty());
    // Nothing but the page is left in the folder.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vorhanden.pdf")});
}

TEST_F(BackCalcPdf, ProposedNameFromPersonAndDayInTheFolderLastUsed) {
    Fill("23:00", "3:00", "1,00", "22:00");
    // The slash of the name cannot stand in a file name.
    const QString proposal =
        QStringLiteral("Rückrechnung N. N._Kneipe %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    ASSERT_TRUE(QDir(WorkDir()).mkdir(QStringLiteral("akten")));
    SavePdf(WorkFile(QStringLiteral("akten/erste.pdf")));
    SavePdf(WorkFile(QStringLiteral("zweite.pdf")));
    ASSERT_EQ(fileDialogs.size(), 2u);
    EXPECT_EQ(QFileInfo(fileDialogs[0].fileName).fileName(), proposal);
    EXPECT_EQ(fileDialogs[1].fileName, WorkFile(QStringLiteral("akten/") + proposal));
}

TEST_F(BackCalcPdf, NameWithoutExtensionGetsPdf) {
    Fill("23:00", "3:00", "1,00", "");
    SavePdf(WorkFile(QStringLiteral("blutprobe")));
    EXPECT_TRUE(QFile::exists(WorkFile(QStringLiteral("blutprobe.pdf"))));
}

TEST_F(BackCalcPdf, FolderThatDoesNotExistGivesAHinweisAndNoFile) {
    Fill("23:00", "3:00", "1,00", "22:00");
    const QString file = WorkFile(QStringLiteral("fehlt/rueckrechnung.pdf"));
    SavePdf(file);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("rueckrechnung.pdf")))
        << messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(Printer().OutputFileName().isEmpty());
}

TEST_F(BackCalcPdf, RefusedInputAsksForNoFile) {
    Fill("25:00", "3:00", "1,00", "22:00");
    dialog->pdfButton->click(); // no file dialog: the fixture fails the test on an unexpected one
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Tatzeit: „25:00“")));
    EXPECT_TRUE(fileDialogs.empty());
}

TEST_F(BackCalcPdf, PrintWithoutPrinterShowsTheGermanError) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; the test would print on it";
    Fill("23:00", "3:00", "1,00", "22:00");
    dialog->printButton->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Kein Drucker verfügbar")))
        << messages[0].text.toStdString();
    EXPECT_FALSE(Printer().Printing());
    // The steps are shown all the same.
    EXPECT_FALSE(dialog->stepsText->toPlainText().isEmpty());
}

} // namespace
