// The report commands of the main window, checked on real PDF pages that the real printing code
// writes: every line's text and place, the chart on the page, the notices that refuse a report,
// and a bad start time that must not leave a job open.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/printer_units.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "version.h"

namespace {

const char* const kNotCalculated = "Bitte erst Daten eingeben, berechnen und dann drucken";
const char* const kBusy = "Es wird gerade gedruckt - der Drucker ist besetzt";

// Top of a report line in points, from its place in 0.01 mm (the PDF page is the printable area).
double LineTopPt(int mm100) {
    return mm100 / 2540.0 * 72.0;
}

class ReportPdf : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        Printer().SetResolution(600);
    }

    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    // "Report als PDF speichern..." answered with a file in the working directory.
    QString WriteReport(const QString& name = QStringLiteral("report.pdf")) {
        const QString file = WorkFile(name);
        AnswerFileDialog(file);
        form->ReportPdf1->trigger();
        ProcessEvents();
        return file;
    }

    // The line whose top lies near the given place, or nullptr.
    static const PdfLine* LineAt(const std::vector<PdfLine>& lines, int mm100) {
        for (const PdfLine& line : lines)
            if (std::abs(line.top - LineTopPt(mm100)) < 2.0)
                return &line;
        return nullptr;
    }

    static QString TextAt(const std::vector<PdfLine>& lines, int mm100) {
        const PdfLine* line = LineAt(lines, mm100);
        return line ? line->text : QStringLiteral("<no line at %1>").arg(mm100);
    }

    static QString Words(const char* text) { return QString::fromUtf8(text).simplified(); }
};

TEST_F(ReportPdf, DefaultInputsIndividualModeEveryLineOnTheRealPage) {
    Calculate();
    const QString file = WriteReport();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[0].filter, "PDF (*.pdf)|*.pdf");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(PdfPageCount(file), 1);
    EXPECT_EQ(PdfInfo(file, QStringLiteral("Title")), "Zecholin, BAK-Report");

    const auto lines = ReadPdfLines(file);
    struct Expected {
        int y;
        const char* text;
    };
    const Expected expected[] = {
        {2000, "Zeitliche Entwicklung der Blutalkoholkonzentration"},
        {3000, "Name: N. N."},
        {3600, "Konsum von 01,00 Liter Getränk Nr. 1 mit 05,00 Volumenprozent Alkohol,"},
        {4900, "in einem Zeitraum von 60 Minuten, Trinkbeginn um 19:00 Uhr."},
        {5400, "Das Maximum der erreichten Blutalkoholkonzentration lag zwischen 0,41 und 0,64 ‰, mit "
               "einem"},
        {5900, "Mittelwert von 0,52 ‰; dieses wurde nach ca. 120 Minuten, um 21:00 Uhr erreicht."},
        {6400, "Die folgende Grafik dokumentiert die zeitliche Entwicklung:"},
        {14000, "Die Analyse erfolgte für eine"},
        {14400,
         "männliche Person von 35 Jahren mit einem Körpergewicht von 62 kg, einer Körpergröße von 1,72 m"},
        {14800, "und einem Widmarkfaktor von r = 0,82 +/-4,20 % (berechnet über 'Total Body Water')."},
        {15200, "Modelliert wurde eine kontinuierliche Alkoholaufnahme mit einer Verzögerung von 60 Minuten "
                "durch den"},
        {15600, "Mageninhalt der Testperson. Weiterhin berücksichtigt wurde ein konstanter Blutalkoholabbau "
                "von 0,15"},
        {16000, "Promille pro Stunde. Die Blutalkoholkonzentration wurde über die Widmarkformel wie folgt "
                "bestimmt:"},
        {16400, "BAC/‰ = Ma * gb / (Mk * r) mit Ma: Masse des aufgenommenen Ethanols in g, gb der "
                "Dichte von Blut"},
        {16800, "(1,055g/cm3), Mk der Körpermasse der Testperson in kg, r der Widmarkfaktor (s.o.)."},
        {17200, "Maximal- und Minimalwerte ergeben sich aus der Schwankungsbreite des Widmarkfaktors."},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(TextAt(lines, e.y), Words(e.text)) << "line at " << e.y;
    // The empty drink places and the footer with today's date and the maker's credit.
    EXPECT_EQ(LineAt(lines, 4000), nullptr);
    EXPECT_EQ(LineAt(lines, 4400), nullptr);
    const QString footer = TextAt(lines, 18000);
    EXPECT_TRUE(footer.startsWith(
        (DateToStr(QDate::currentDate()) +
         QStringLiteral(", Report erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION " vom Zecholin-Projekt"))
            .simplified()))
        << footer.toStdString();
}

// The report asks for Arial; the page carries whatever face the font configuration gives for it
// (Arial itself where installed, its metric twin Liberation Sans otherwise).
TEST_F(ReportPdf, TextIsInTheFaceTheSystemGivesForArial) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: fontconfig (fc-match) bestimmt dort die Schrift für Arial.";
#endif
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    Calculate();
    const QString file = WriteReport();
    ASSERT_TRUE(QFile::exists(file));
    const QString fonts = run(QStringLiteral("pdffonts"), {file});
    for (const char* style : {"Arial:bold:italic", "Arial"}) {
        const QString face =
            run(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{postscriptname}"), QString::fromLatin1(style)});
        ASSERT_FALSE(face.isEmpty()) << style;
        EXPECT_TRUE(fonts.contains(QLatin1Char('+') + face + QLatin1Char(' ')) ||
                    fonts.contains(QLatin1Char('\n') + face + QLatin1Char(' ')))
            << style << " -> " << face.toStdString() << "\n"
            << fonts.toStdString();
    }
}

TEST_F(ReportPdf, GeneralModeWordingOnThePage) {
    form->RadioButtonMode2->click();
    Calculate();
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_EQ(TextAt(lines, 14400), Words("männliche Person mit einem Körpergewicht von 62 kg"));
    EXPECT_EQ(TextAt(lines, 14800),
              Words("und einem Widmarkfaktor von r = 0,73 +/-7,81 % (Mittelwert nach Dubowski)."));
    EXPECT_EQ(TextAt(lines, 5400), Words("Das Maximum der erreichten Blutalkoholkonzentration lag zwischen "
                                         "0,47 und 0,79 ‰, mit einem"));
}

// A weight range stands on the page as typed, and the lower curve's maximum is the heaviest weight's.
TEST_F(ReportPdf, WeightRangeOnThePage) {
    form->RadioButtonMode2->click();
    form->massToEdit->setText(QStringLiteral("84"));
    Calculate();
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_EQ(TextAt(lines, 14400), Words("männliche Person mit einem Körpergewicht von 62 bis 84 kg"));
    // The upper curve 0,79 with 62 kg as without the range; the lower one 50 ml x 0,8327 / (0,787 x
    // 84 kg) - 0,19 x 2 h = 0,25 (62 kg alone: 0,47).
    EXPECT_EQ(TextAt(lines, 5400), Words("Das Maximum der erreichten Blutalkoholkonzentration lag zwischen "
                                         "0,25 und 0,79 ‰, mit einem"));
}

// 15 mm, less the half point pdftotext rounds the left edge by.
constexpr double kMarginPt = 15 / 25.4 * 72 - 0.5;

// In both modes, with three drinks and a long name: the unit is the per-mille sign or "Promille",
// the German is whole, an empty date prints no dots, and no word crosses the page's 15 mm margins.
TEST_F(ReportPdf, PageNamesTheUnitInGermanAndKeepsWithinItsMargins) {
    form->EditName->setText(QStringLiteral("Maximiliane Mustermann-Lüdenscheid"));
    form->MaskEditVol2->SetText(QStringLiteral("00,50"));
    form->MaskEditProz2->SetText(QStringLiteral("12,00"));
    form->MaskEditVol3->SetText(QStringLiteral("00,04"));
    form->MaskEditProz3->SetText(QStringLiteral("40,00"));
    for (QRadioButton* mode : {form->RadioButtonMode1, form->RadioButtonMode2}) {
        mode->click();
        Calculate();
        const QString file = WriteReport();
        QString text;
        for (const PdfLine& line : ReadPdfLines(file))
            text += line.text + QLatin1Char('\n');
        for (const char* fault : {"Zecholin;", "Zecholin,", "Zecholin pro", "Zecholin -", "eiem",
                                  "eine kontinuierlichen", ". .", "o/oo"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(fault))) << fault << " in\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("‰, mit einem"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Promille pro Stunde"))) << text.toStdString();
        EXPECT_EQ(WordsOutsideMargins(file, kMarginPt), QStringList());
        QFile::remove(file);
    }
}

TEST_F(ReportPdf, Drink2At0000LeavesItsPlaceEmpty) {
    form->MaskEditVol3->SetText(QStringLiteral("00,02"));
    form->MaskEditProz3->SetText(QStringLiteral("40,00"));
    form->MaskEditProz2->SetText(QStringLiteral("12,00")); // a percentage alone does not print the line
    Calculate();
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_EQ(TextAt(lines, 3600),
              Words("Konsum von 01,00 Liter Getränk Nr. 1 mit 05,00 Volumenprozent Alkohol,"));
    EXPECT_EQ(LineAt(lines, 4000), nullptr);
    EXPECT_EQ(TextAt(lines, 4400),
              Words("Konsum von 00,02 Liter Getränk Nr. 3 mit 40,00 Volumenprozent Alkohol"));
    EXPECT_EQ(TextAt(lines, 4900), Words("in einem Zeitraum von 60 Minuten, Trinkbeginn um 19:00 Uhr."));
}

TEST_F(ReportPdf, PeakClockTimeAndStomachDelayForEachMeal) {
    struct Case {
        int meal;
        const char* period;
        const char* start;
        const char* delay;   // line 13
        const char* minutes; // line 8
        const char* clock;   // line 8
    };
    const Case cases[] = {
        {0, "60", "23:30", "30", "90", "1:00"},   {0, "30", "23:00", "30", "60", "0:00"},
        {0, "35", "19:00", "30", "65", "20:05"},  {1, "60", "19:00", "60", "120", "21:00"},
        {2, "60", "19:00", "90", "150", "21:30"}, {3, "60", "22:45", "120", "180", "1:45"},
    };
    int n = 0;
    for (const Case& c : cases) {
        form->ComboBox1->SetItemIndex(c.meal);
        form->MaskEdit2->SetText(QString::fromLatin1(c.period));
        form->MaskEditStartZeit->SetText(QString::fromLatin1(c.start));
        form->MarkResultsStale(); // a meal picked in code runs no handler
        Calculate();
        const auto lines = ReadPdfLines(WriteReport(QStringLiteral("report%1.pdf").arg(n++)));
        EXPECT_EQ(TextAt(lines, 5900), QStringLiteral("Mittelwert von %1 ‰; dieses wurde nach ca. %2 "
                                                      "Minuten, um %3 Uhr erreicht.")
                                           .arg(form->LabelMeanString->text(), QString::fromLatin1(c.minutes),
                                                QString::fromLatin1(c.clock)))
            << c.start << " + " << c.minutes;
        EXPECT_EQ(
            TextAt(lines, 15200),
            QStringLiteral("Modelliert wurde eine kontinuierliche Alkoholaufnahme mit einer Verzögerung von "
                           "%1 Minuten durch den")
                .arg(QString::fromLatin1(c.delay)))
            << "meal " << c.meal;
        EXPECT_EQ(TextAt(lines, 4900),
                  QStringLiteral("in einem Zeitraum von %1 Minuten, Trinkbeginn um %2 Uhr.")
                      .arg(QString::fromLatin1(c.period), QString::fromLatin1(c.start)));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportPdf, TextPlacesAt600Dpi) {
    Calculate();
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_EQ(PrinterDpiX, 600);
    EXPECT_EQ(PrinterDpiY, 600);
    EXPECT_EQ(Mm100ToPrinterX(1500), 354);
    EXPECT_EQ(Mm100ToPrinterY(2000), 472);
    EXPECT_EQ(Mm100ToPrinterY(18000), 4251);
    // Word boxes in points: the left edge at 354 px, line 1 at 472 px, line 19 at 4251 px.
    const double leftPt = 354 / 600.0 * 72.0;
    const PdfLine* first = LineAt(lines, 2000);
    const PdfLine* last = LineAt(lines, 18000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(first->top, 472 / 600.0 * 72.0, 1.0);
    EXPECT_NEAR(last->top, 4251 / 600.0 * 72.0, 1.0);
    for (const PdfLine& line : lines) {
        if (line.top > LineTopPt(6500) && line.top < LineTopPt(13900))
            continue; // the chart's own annotation
        EXPECT_NEAR(line.left, leftPt, 1.0) << line.text.toStdString();
    }
    // Font sizes: the word box height grows with the point size (16 heading, 12 name, 10 body,
    // 8 footer).
    const PdfLine* body = LineAt(lines, 3600);
    ASSERT_NE(body, nullptr);
    const double perPoint = (body->bottom - body->top) / 10.0;
    for (const auto& [y, size] :
         {std::pair{2000, 16}, std::pair{3000, 12}, std::pair{17200, 10}, std::pair{18000, 8}}) {
        const PdfLine* line = LineAt(lines, y);
        ASSERT_NE(line, nullptr) << y;
        EXPECT_NEAR((line->bottom - line->top) / perPoint, size, 0.3) << "line at " << y;
    }
}

// Share of dark pixels in a band of rows and columns of a grey page.
double DarkShare(const QImage& page, double topMm, double bottomMm, double leftMm, double rightMm, int dpi) {
    const auto px = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    int dark = 0;
    int all = 0;
    for (int y = px(topMm); y < px(bottomMm) && y < page.height(); ++y) {
        for (int x = px(leftMm); x < px(rightMm) && x < page.width(); ++x) {
            ++all;
            if (qGray(page.pixel(x, y)) < 128)
                ++dark;
        }
    }
    return all ? static_cast<double>(dark) / all : 0.0;
}

TEST_F(ReportPdf, ChartBandHoldsTheChartAndTheScreenChartIsUnchanged) {
    Calculate();
    const QImage screenBefore = form->Graph1->Picture().copy();
    const QString file = WriteReport();
    const int dpi = 100;
    const QImage page = RenderPdfPage(file, dpi);
    ASSERT_FALSE(page.isNull());
    // The chart spans 17.78 .. 195.58 mm across and about 71 .. 134 mm down: dark strokes in
    // each third of it, none between line 9 and the chart's top nor below it.
    for (const auto& [left, right] : {std::pair{18.0, 77.0}, std::pair{77.0, 136.0}, std::pair{136.0, 195.0}})
        EXPECT_GT(DarkShare(page, 72, 134, left, right, dpi), 0.01) << left << " .. " << right << " mm";
    EXPECT_EQ(DarkShare(page, 68.5, 71.0, 0, 210, dpi), 0.0);
    EXPECT_EQ(DarkShare(page, 134.5, 139.5, 0, 210, dpi), 0.0);
    // Black on white, although the screen draws in red on silver.
    const QImage colour = RenderPdfPage(file, dpi, false).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(colour.isNull());
    int coloured = 0;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QColor c = colour.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8)
                ++coloured;
        }
    EXPECT_EQ(coloured, 0);

    // Back on the screen: the same picture, silver, minor grid, screen drawing.
    EXPECT_EQ(form->Graph1->Picture(), screenBefore);
    EXPECT_EQ(form->Graph1->Color, clSilver);
    EXPECT_TRUE(form->Graph1->MinorGrid);
    EXPECT_FALSE(form->Graph1->PrintMonoChrome);
    EXPECT_EQ(form->Graph1->PlotDestination, ScreenOnly);
    EXPECT_EQ(form->Graph1->PenStyle, psSolid);
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(ReportPdf, CurvesAndHatchAddInkToTheChart) {
    // The curves go onto the paper, not only the frame: a calculation whose curves stay at zero
    // leaves far less ink in the plot area.
    Calculate();
    const QImage page = RenderPdfPage(WriteReport(), 100);
    ASSERT_FALSE(page.isNull());
    const double withCurves = DarkShare(page, 75, 125, 30, 190, 100);
    form->MaskEdit1->SetText(QStringLiteral("300")); // heavy person: low curves, little ink in the plot
    form->MaskEditVol1->SetText(QStringLiteral("00,01"));
    form->MaskEditProz1->SetText(QStringLiteral("00,01"));
    Calculate();
    const QImage low = RenderPdfPage(WriteReport(QStringLiteral("low.pdf")), 100);
    EXPECT_GT(withCurves, DarkShare(low, 75, 125, 30, 190, 100));
}

struct RefusalCase {
    const char* name;
    bool calculate;
    bool changeInput;
    bool jobOpen;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportRefused : public ReportPdf, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ReportRefused, NoticeAndNoJob) {
    const RefusalCase& c = GetParam();
    if (c.calculate)
        Calculate();
    if (c.changeInput)
        form->MaskEdit1->SetText(QStringLiteral("70"));
    const QString busy = WorkFile(QStringLiteral("busy.pdf"));
    if (c.jobOpen) {
        Printer().SetOutputFileName(busy);
        Printer().BeginDoc();
    }
    for (QAction* command : {form->Reportdrucken1, form->ReportPdf1}) {
        messages.clear();
        command->trigger();
        ProcessEvents();
        ASSERT_EQ(messages.size(), 1u) << command->text().toStdString();
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].caption, "Hinweis");
        // The open job is not disturbed; without one none is started.
        EXPECT_EQ(Printer().Printing(), c.jobOpen);
    }
    EXPECT_TRUE(fileDialogs.empty()) << "no save dialog before the notice";
    if (c.jobOpen) {
        Printer().EndDoc();
        EXPECT_TRUE(QFile::exists(busy)) << "the other job still completes";
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportRefused,
                         ::testing::Values(RefusalCase{"BeforeCalculation", false, false, false,
                                                       kNotCalculated},
                                           RefusalCase{"AfterInputChange", true, true, false, kNotCalculated},
                                           RefusalCase{"JobOpen", true, false, true, kBusy}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportPdf, NameDateAndStartTimeChangedAfterTheCalculationArePrinted) {
    Calculate();
    form->EditName->setText(QStringLiteral("Erika Mustermann"));
    form->MaskEditDate->SetText(QStringLiteral("24.12.2026"));
    form->MaskEditStartZeit->SetText(QStringLiteral("20:15"));
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TextAt(lines, 3000), Words("Name: Erika Mustermann Analyse für den: 24.12.2026"));
    EXPECT_EQ(TextAt(lines, 4900), Words("in einem Zeitraum von 60 Minuten, Trinkbeginn um 20:15 Uhr."));
    EXPECT_TRUE(TextAt(lines, 5900).endsWith(QStringLiteral("um 22:15 Uhr erreicht.")));
}

// A start time with an empty tens digit of the minutes ("19:_0" on screen) is no error: the
// minutes read " 0", and the page prints the text as it stands.
TEST_F(ReportPdf, StartTimeWithAnEmptyMinuteDigitPrints) {
    Calculate();
    TMaskEdit* start = form->MaskEditStartZeit;
    start->setCursorPosition(3);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(start, &deleteKey);
    ASSERT_EQ(start->EditText(), QStringLiteral("19:_0"));
    const auto lines = ReadPdfLines(WriteReport());
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    EXPECT_EQ(TextAt(lines, 4900), Words("in einem Zeitraum von 60 Minuten, Trinkbeginn um 19: 0 Uhr."));
    EXPECT_TRUE(TextAt(lines, 5900).endsWith(QStringLiteral("um 21:00 Uhr erreicht.")));
}

TEST_F(ReportPdf, BadStartTimeGivesTheConversionErrorAndLeavesNoJob) {
    Calculate();
    form->MaskEditStartZeit->SetText(QStringLiteral("  :30"));
    const QString start = form->MaskEditStartZeit->Text();
    for (QAction* command : {form->ReportPdf1, form->Reportdrucken1}) {
        messages.clear();
        command->trigger();
        ProcessEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(start.left(2)));
        EXPECT_FALSE(Printer().Printing());
    }
    EXPECT_TRUE(fileDialogs.empty()) << "refused before the save dialog";
    EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("report.pdf"))));
    // The printer is free: the corrected time prints at once.
    form->MaskEditStartZeit->SetText(QStringLiteral("19:30"));
    messages.clear();
    const QString file = WriteReport();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(ReadPdfLines(file).size() > 18u);
}

TEST_F(ReportPdf, FailureAfterTheJobStartedShowsTheErrorAndFreesThePrinter) {
    Calculate();
    const QImage screenBefore = form->Graph1->Picture().copy();
    // The page is built, but the finished PDF cannot take the name of a folder.
    ASSERT_TRUE(QDir(WorkDir()).mkdir(QStringLiteral("ordner.pdf")));
    WriteReport(QStringLiteral("ordner.pdf"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(form->Graph1->PlotDestination, ScreenOnly);
    EXPECT_EQ(form->Graph1->Color, clSilver);
    EXPECT_TRUE(form->Graph1->MinorGrid);
    EXPECT_EQ(form->Graph1->Picture(), screenBefore);
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "no part file left";
    // The next report goes through.
    messages.clear();
    EXPECT_EQ(PdfPageCount(WriteReport()), 1);
    EXPECT_TRUE(messages.empty());
}

// A folder that does not exist is a "Hinweis" naming the file, like every failed PDF.
TEST_F(ReportPdf, FolderThatDoesNotExistGivesAHinweisAndNoFile) {
    Calculate();
    const QString file = WorkFile(QStringLiteral("fehlt/report.pdf"));
    AnswerFileDialog(file);
    form->ReportPdf1->trigger();
    ProcessEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("report.pdf"))) << messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(Printer().OutputFileName().isEmpty());
}

TEST_F(ReportPdf, CancelledSaveDialogWritesNothing) {
    Calculate();
    CancelFileDialog();
    form->ReportPdf1->trigger();
    ProcessEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(QDir(WorkDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(ReportPdf, PdfNameWithoutExtensionGetsPdfAndTheSessionDialogKeepsItsName) {
    form->SaveDialog1.FileName = WorkFile(QStringLiteral("sitzung.ini"));
    Calculate();
    AnswerFileDialog(WorkFile(QStringLiteral("bericht")));
    form->ReportPdf1->trigger();
    ProcessEvents();
    EXPECT_TRUE(QFile::exists(WorkFile(QStringLiteral("bericht.pdf"))));
    EXPECT_EQ(form->SaveDialog1.FileName, WorkFile(QStringLiteral("sitzung.ini")));
    WriteReport(QStringLiteral("zwei.PDF"));
    EXPECT_TRUE(QFile::exists(WorkFile(QStringLiteral("zwei.PDF"))));
}

// The proposal is a new name from the name field and the date, in the folder last used, so that
// the next person's report does not take the last one's name.
TEST_F(ReportPdf, ProposedNameComesFromNameAndDateInTheFolderLastUsed) {
    ASSERT_TRUE(QDir(WorkDir()).mkdir(QStringLiteral("berichte")));
    Calculate();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    WriteReport(QStringLiteral("berichte/erster.pdf"));
    form->EditName->setText(QStringLiteral("  Jürgen  Müller/Öz: \"A*B?\" <x>|y\\z.  "));
    form->MaskEditDate->SetText(QStringLiteral("24.12.1998"));
    WriteReport(QStringLiteral("berichte/zweiter.pdf"));
    form->EditName->setText(QString());
    form->MaskEditDate->SetText(QStringLiteral("31.02.2020")); // no date: today
    WriteReport(QStringLiteral("dritter.pdf"));
    ASSERT_EQ(fileDialogs.size(), 3u);
    EXPECT_EQ(fileDialogs[0].fileName, WorkFile(QStringLiteral("Report N. N. %1.pdf").arg(today)));
    EXPECT_EQ(fileDialogs[1].fileName,
              WorkFile(QStringLiteral("berichte/Report Jürgen Müller_Öz_ _A_B__ _x__y_z. 1998-12-24.pdf")));
    EXPECT_EQ(fileDialogs[2].fileName, WorkFile(QStringLiteral("berichte/Report %1.pdf").arg(today)));
    EXPECT_TRUE(questions.empty());
}

// An existing PDF is replaced only after "Ja"; "Nein" writes nothing.
TEST_F(ReportPdf, ExistingPdfIsReplacedOnlyAfterTheQuestion) {
    Calculate();
    const QString file = WorkFile(QStringLiteral("report.pdf"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("erster Report");
    }
    AnswerYesNo(false);
    WriteReport();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(
        questions[0].text,
        QStringLiteral("Die Datei „%1“ existiert bereits. Ersetzen?").arg(QDir::toNativeSeparators(file)));
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("erster Report"));
    check.close();

    AnswerYesNo(true);
    WriteReport();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(PdfPageCount(file), 1);
    EXPECT_TRUE(messages.empty());
}

// A full disk or a file-size limit while the PDF is written: a "Hinweis", the earlier report
// stays byte for byte, nothing else is left. A new PDF gets the usual permissions, 0666 less the
// umask (0644), not 0600.
TEST_F(ReportPdf, FailedPdfWriteKeepsTheEarlierReportAndNewOnesGetTheUsualMode) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows kennt keine Dateigrößengrenze (setrlimit) und keine umask.";
#else
    Calculate();
    const mode_t oldMask = ::umask(022);
    const QString file = WriteReport();
    ::umask(oldMask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    QFile first(file);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray earlier = first.readAll();
    first.close();
    ASSERT_GT(earlier.size(), 8192);

    form->EditName->setText(QStringLiteral("Zweite Person"));
    AnswerYesNo(true);
    {
        FileSizeLimit limit(8192);
        WriteReport();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")))
        << messages[0].text.toStdString();
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), earlier);
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});
    EXPECT_FALSE(Printer().Printing());
#endif
}

TEST_F(ReportPdf, PrintingWithoutAPrinterShowsTheGermanError) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; the test would print on it";
    Calculate();
    form->Reportdrucken1->trigger();
    ProcessEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Kein Drucker verfügbar")))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].caption, "ZECHOLIN");
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(form->Graph1->PlotDestination, ScreenOnly);
}

} // namespace
