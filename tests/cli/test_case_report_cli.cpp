// The case report ("Gutachten") as the real program writes it with --case-report, read back with
// poppler: one test per part on the PDF of a full case, its numbers against --json of the same
// case; a case without a back-calculation; a 50-drink log whose table runs over pages.

#include <cmath>
#include <set>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"
#include "version.h"

namespace {

// A line of the document with the page it stands on, counted from 1.
struct DocLine {
    int page = 0;
    PdfLine line;
};

// Pages are read in ascending order, so the vector follows the document from front to back. The
// search helpers and the tests on the order of the parts rely on that. A PDF without pages gives
// an empty vector.
std::vector<DocLine> DocumentLines(const QString& pdf) {
    std::vector<DocLine> lines;
    for (int page = 1; page <= PdfPageCount(pdf); ++page)
        for (const PdfLine& line : ReadPdfLines(pdf, page))
            lines.push_back({page, line});
    return lines;
}

// A line without the number of its part ("3. Die Kurven" is "Die Kurven").
QString Unnumbered(const QString& text) {
    // The blank after the dot is required, so a date such as 12.03.2026 at the start of a line
    // keeps its digits. The expression is static to be compiled once, as Find calls this for many
    // lines.
    static const QRegularExpression number(QStringLiteral("^\\d+\\. "));
    return QString(text).remove(number);
}

// The first line that starts with `start` (from `from` on), a part's heading also after its
// number, or none.
const DocLine* Find(const std::vector<DocLine>& lines, const QString& start, std::size_t from = 0) {
    // The match is on the start of the line, and the first hit wins. The result points into
    // `lines`: it holds only while that vector lives unchanged, so never pass a temporary. Tests
    // that expect a line to be absent compare the result with nullptr.
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].line.text.startsWith(start) || Unnumbered(lines[i].line.text).startsWith(start))
            return &lines[i];
    return nullptr;
}

// The text from the line starting with `start` on, `count` lines joined by blanks.
QString Paragraph(const std::vector<DocLine>& lines, const QString& start, int count) {
    // `count` includes the starting line, and the end of the document cuts it short. Unlike Find,
    // this does not look behind a part's number. Lines are taken as they follow, so a paragraph
    // near the foot of a page picks up foot and head lines too. Without a match the text is empty.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].line.text.startsWith(start))
            continue;
        QString text = lines[i].line.text;
        for (std::size_t k = i + 1; k < lines.size() && k < i + static_cast<std::size_t>(count); ++k)
            text += QLatin1Char(' ') + lines[k].line.text;
        return text;
    }
    return {};
}

// A missing key or a value that is no string gives an empty text. The expected sentence then has a
// gap where the figure belongs and is not found, so a renamed JSON key shows up as a failure.
QString Text(const QJsonValue& value) {
    return value.toString();
}

// 20 mm, less half a point for the rounding of the boxes.
constexpr double kMarginPt = 20 / 25.4 * 72 - 0.5;

// One PDF of a full case is written once for the whole suite, and four --json runs of the same
// case supply the figures it is measured against. The tests only read this shared state. Those
// that need another case write their own session file and PDF under another name in the same
// folder, so a new test must not reuse fall.ini or fall.pdf.
class CaseReportCli : public ::testing::Test {
  protected:
    // A pointer, so that the folder lives exactly from SetUpTestSuite to TearDownTestSuite. File,
    // Program and CaseFile dereference it and may be called only in between.
    static inline QTemporaryDir* dir = nullptr;
    // All lines of fall.pdf. Find hands out pointers into this vector, so nothing may be added to
    // it once the setup is done.
    static inline std::vector<DocLine> full;
    // Three of these hold just the object under their own key; plainJson is the entire output of
    // the run without court options.
    static inline QJsonObject backCalcJson, fromDrinksJson, amountJson, plainJson;

    static QString File(const char* name) { return dir->filePath(QString::fromLatin1(name)); }

    static ProgramRun Program(const QStringList& arguments) {
        return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments, dir->path());
    }

    // A man of 80 kg, 1,80 m, 40 years; 2 l beer and 0,4 l wine from 20:00 over three hours;
    // the incident on 12.03.2026 under a file number.
    static QString CaseFile(const char* name, bool log) {
        SessionData data;
        data.Name.value = "Max Mustermann";
        data.Datum.value = "12.03.2026";
        data.Gewicht.value = "80";
        data.Groesse.value = "1,80";
        data.Alter.value = "40";
        // 180 minutes from 20:00 put the end of drinking at 23:00, the same time the
        // back-calculation's arguments name.
        data.TrinkZeit.value = "180";
        // No strength is set for the first drink; it keeps the default, which the report prints as
        // 5,00 %. That gives 2.0 x 5 x 8 = 80.0 g, and the second drink adds 0.4 x 12 x 8 = 38.4
        // g.
        data.Getr1_V.value = "02,00";
        data.Getr2_V.value = "00,40";
        data.Getr2_P.value = "12,00";
        data.StartZeit.value = "20:00";
        data.BackCalcFileNumber.value = "12 Js 345/26";
        if (log) {
            data.Verlauf.present = true;
            // 50 small beers every 6 minutes from 18:00 until 22:54.
            for (int i = 0; i < 50; ++i) {
                // Minutes since midnight: the last drink, i = 49, falls on 1080 + 294 = 1374,
                // which is 22:54. The log stays within one day, so the hour needs no wrap at 24.
                const int minute = 18 * 60 + 6 * i;
                // The minutes are padded to two digits, so 18:06 does not become 18:6. The second
                // field, the end, stays empty; the report then prints the beginning in both
                // columns.
                data.Verlauf.value.push_back({QStringLiteral("%1:%2")
                                                  .arg(minute / 60)
                                                  .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                                  .toStdString(),
                                              "", "0,1", "5", "Pils " + std::to_string(i + 1)});
            }
        }
        const QString file = File(name);
        EXPECT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
        return file;
    }

    // The complete set: incident 23:30, samples at 0:45 and 1:15 of the next day, and a Nachtrunk
    // of 0.33 l between incident and first sample. The drinking end agrees with the session's own,
    // so that drinks and back-calculation describe the same evening.
    static QStringList BackCalcArguments() {
        return {QStringLiteral("--back-calc"),
                QStringLiteral("--incident"),
                QStringLiteral("23:30"),
                QStringLiteral("--sample"),
                QStringLiteral("0:45"),
                QStringLiteral("--measured"),
                QStringLiteral("1,10"),
                QStringLiteral("--drinking-end"),
                QStringLiteral("23:00"),
                QStringLiteral("--sample2"),
                QStringLiteral("1:15"),
                QStringLiteral("--measured2"),
                QStringLiteral("1,02"),
                QStringLiteral("--after-drink"),
                QStringLiteral("23:40-23:50 0,33 5")};
    }
    // Only the start of drinking is given here. Sample and measured value come from
    // BackCalcArguments where both lists are joined; a run with these arguments alone has to add
    // them, as the amount's JSON run does.
    static QStringList AmountArguments() {
        return {QStringLiteral("--amount"), QStringLiteral("--drinking-start"), QStringLiteral("20:00")};
    }

    static QJsonObject Json(const QStringList& arguments) {
        const ProgramRun run = Program(arguments + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }

    // GoogleTest calls this once before the suite's first test. The checks inside are EXPECTs, so
    // after a failed run the remaining runs still happen, and the tests then meet empty lines or
    // empty objects.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        const QString session = CaseFile("fall.ini", false);
        const QStringList base{QStringLiteral("--session"), session};
        const ProgramRun run = Program(base + BackCalcArguments() + AmountArguments() +
                                       QStringList{QStringLiteral("--case-report"), File("fall.pdf")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // Beyond the exit status: the full case must not cause even a warning.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        full = DocumentLines(File("fall.pdf"));
        plainJson = Json(base);
        backCalcJson = Json(base + BackCalcArguments())[QStringLiteral("back_calc")].toObject();
        // The report prints the bounds from the drinks although its own run has no --from-drinks;
        // this separate run yields the figures expected there.
        fromDrinksJson =
            Json(base + QStringList{QStringLiteral("--from-drinks"), QStringLiteral("--incident"),
                                    QStringLiteral("23:30")})[QStringLiteral("from_drinks")]
                .toObject();
        // Only the first sample goes in, without the second one and without the Nachtrunk. The
        // amount in the report has to match under these conditions.
        amountJson =
            Json(base + AmountArguments() +
                 QStringList{QStringLiteral("--sample"), QStringLiteral("0:45"), QStringLiteral("--measured"),
                             QStringLiteral("1,10")})[QStringLiteral("amount")]
                .toObject();
    }
    // Deleting the object removes the folder with every session file and PDF in it.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
};

TEST_F(CaseReportCli, EveryPageHasTheHeadTheNumberedFootAndKeepsTwentyMillimetres) {
    const int pages = PdfPageCount(File("fall.pdf"));
    // ASSERT, because the loop below would pass without checking anything if no page were found.
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(PdfInfo(File("fall.pdf"), QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
    for (int page = 1; page <= pages; ++page) {
        const std::vector<PdfLine> lines = ReadPdfLines(File("fall.pdf"), page);
        ASSERT_FALSE(lines.empty()) << page;
        // The head must be the first and the foot the last line of each page, so this also fails
        // if any text slips above or below them.
        EXPECT_EQ(lines.front().text,
                  QStringLiteral(
                      "Aktenzeichen: 12 Js 345/26 – Person: Max Mustermann – Datum der Tat: 12.03.2026"));
        EXPECT_TRUE(lines.back().text.startsWith(QStringLiteral("Seite %1 von %2 – ").arg(page).arg(pages)))
            << lines.back().text.toStdString();
        EXPECT_TRUE(lines.back().text.endsWith(
            QStringLiteral(", Gutachten erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION)))
            << lines.back().text.toStdString();
        // The helper returns the words that stick out. Comparing with an empty list makes a
        // failure print exactly those words.
        EXPECT_EQ(WordsOutsideMargins(File("fall.pdf"), kMarginPt, page), QStringList()) << page;
    }
}

// The parts in their order, numbered from 1 without a gap.
TEST_F(CaseReportCli, PartsStandInTheirOrder) {
    // `from` moves behind each heading found, so a heading that stands too early is not found
    // again and the search runs to the end. The title is number 0 and carries no number; the ten
    // parts after it must read "1. " to "10. ", which also rules out gaps.
    std::size_t from = 0;
    int number = 0;
    for (const char* heading :
         {"Gutachten zur Blutalkoholkonzentration", "Der Fall auf einen Blick", "Tatsachen und Rechengrößen",
          "Der Abend: die Getränke", "Die Kurven", "Die Kurven als Tabelle",
          "Höchst- und Mindestwert aus den Trinkmengen zur Tatzeit",
          "Rückrechnung der Blutalkoholkonzentration auf die Tatzeit", "Plausibilität der Trinkmengen",
          "Trinkmenge aus einem Messwert der Blutalkoholkonzentration", "Annahmen, Regeln und Quellen"}) {
        const QString text = QString::fromUtf8(heading);
        const QString numbered = number == 0 ? text : QStringLiteral("%1. ").arg(number) + text;
        std::size_t at = from;
        // Whole lines are compared, since "Die Kurven" is also the start of "Die Kurven als
        // Tabelle".
        while (at < full.size() && full[at].line.text != numbered)
            ++at;
        ASSERT_LT(at, full.size()) << numbered.toStdString();
        from = at + 1;
        ++number;
    }
}

TEST_F(CaseReportCli, TheCaseAtAGlanceGivesTheSameResultsAsTheJson) {
    // The JSON's text fields are used instead of its numbers: they already carry the rounding and
    // the decimal comma, so the report is compared as printed.
    const QJsonObject peak = plainJson[QStringLiteral("peak_text")].toObject();
    const DocLine* peaks = Find(full, QStringLiteral("Maximum der Kurven"));
    ASSERT_NE(peaks, nullptr);
    EXPECT_EQ(
        peaks->line.text,
        QStringLiteral("Maximum der Kurven %1 bis %2 ‰ (untere bis obere Kurve), mittlere Kurve %3 ‰; %4")
            .arg(Text(peak[QStringLiteral("lower")]), Text(peak[QStringLiteral("upper")]),
                 Text(peak[QStringLiteral("middle")]),
                 plainJson[QStringLiteral("basis")].toString() == QStringLiteral("w/vol")
                     ? QStringLiteral("je Volumen Blut (g/l)")
                     : QStringLiteral("je Masse Blut (g/kg)")));
    // Bounds from the drinks name the maximum first, the back-calculation below names the minimum
    // first. The expected sentences keep these two orders.
    const DocLine* bounds = Find(full, QStringLiteral("Aus den Trinkmengen zur Tatzeit"));
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->line.text.endsWith(QStringLiteral("Höchstwert %1 ‰, Mindestwert %2 ‰")
                                               .arg(Text(fromDrinksJson[QStringLiteral("maximum_text")]),
                                                    Text(fromDrinksJson[QStringLiteral("minimum_text")]))));
    const DocLine* back = Find(full, QStringLiteral("Rückrechnung zur Tatzeit"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->line.text.endsWith(QStringLiteral("Mindestwert %1 ‰, Höchstwert %2 ‰")
                                             .arg(Text(backCalcJson[QStringLiteral("minimum_text")]),
                                                  Text(backCalcJson[QStringLiteral("maximum_text")]))));
    const bool explained =
        backCalcJson[QStringLiteral("plausibility")].toObject()[QStringLiteral("explained")].toBool();
    const DocLine* plausible = Find(full, QStringLiteral("Plausibilität die angegebenen Getränke"));
    ASSERT_NE(plausible, nullptr);
    // Comparing two truth values checks both directions: the sentence must be there when the JSON
    // says explained and must be missing when it does not.
    EXPECT_EQ(plausible->line.text.endsWith(QStringLiteral("können den Messwert erklären")), explained);
    EXPECT_NE(Find(full, QStringLiteral("Tat: Tatzeit 23:30 Uhr, Trinkende 23:00 Uhr.")), nullptr);
}

TEST_F(CaseReportCli, TheEveningIsATableWithGramsAndTheRunningTotal) {
    const DocLine* heading = Find(full, QStringLiteral("Nr. Beginn Ende Getränk Liter Vol.-% Gramm Summe g"));
    ASSERT_NE(heading, nullptr);
    // The cells of a row are read back as one line joined by blanks. The last two figures are the
    // drink's grams and the running total: 80.0, then 80.0 + 38.4 = 118.4.
    EXPECT_NE(Find(full, QStringLiteral("1 20:00 23:00 Getränk 1 2,000 5,00 80,0 80,0")), nullptr);
    EXPECT_NE(Find(full, QStringLiteral("2 20:00 23:00 Getränk 2 0,400 12,00 38,4 118,4")), nullptr);
    // The grams are those the bounds from the drinks count up to the incident, after the last drink.
    EXPECT_EQ(fromDrinksJson[QStringLiteral("grams")].toDouble(), 118.4);
}

// The chart stands on the first page at a width of 170 mm, its hours written under the time
// axis; the incident at 23:30 (3,5 hours after 20:00) is an upright dashed line through the plot.
// The chart's time axis reads in clock times from the start of drinking; the incident is a heavy
// solid line, the samples heavy dashed ones, unlike the dotted hairlines of the hour grid; the
// per-mille axis reaches above the highest value.
TEST_F(CaseReportCli, TheChartMarksTheIncident) {
    const DocLine* title = Find(full, QStringLiteral("Blut-Alkoholkonzentration"));
    ASSERT_NE(title, nullptr);
    const std::vector<PdfWord> words = ReadPdfWords(File("fall.pdf"), title->page);
    // The lower edge of the first word that reads like the title. Heights grow downwards on the
    // page, so a larger yMin lies further down, and everything of the chart is searched below this
    // edge.
    double axisTop = 0;
    const PdfWord* label = nullptr;
    for (const PdfWord& w : words) {
        if (w.text == QStringLiteral("Blut-Alkoholkonzentration") && axisTop == 0)
            axisTop = w.yMax;
        if (w.text == QStringLiteral("Uhrzeit"))
            label = &w;
    }
    ASSERT_GT(axisTop, 0);
    EXPECT_NE(label, nullptr);
    // The time axis's numbers: the clock times on the line of its first, 20:00, when drinking began.
    const PdfWord* first = nullptr;
    // The first 20:00 below the title. Later ones, as in the drinks table, are ignored because
    // `first` is set only once.
    for (const PdfWord& w : words)
        if (!first && w.yMin > axisTop && w.text == QStringLiteral("20:00"))
            first = &w;
    ASSERT_NE(first, nullptr);
    std::vector<const PdfWord*> axis;
    // Words whose top edges differ by less than a point stand on one line; this collects all
    // labels of the time axis from its first one on.
    for (const PdfWord& w : words)
        if (std::abs(w.yMin - first->yMin) < 1)
            axis.push_back(&w);
    ASSERT_GE(axis.size(), 3u);
    // Whole hours at an even step: 20:00, 22:00, 0:00, ... (every hour where there is room).
    const auto hourOf = [](const QString& text) { return text.section(QLatin1Char(':'), 0, 0).toInt(); };
    // Adding 24 before the remainder keeps the step positive across midnight: from 22 to 0 it is
    // (0 - 22 + 24) % 24 = 2.
    const int step = (hourOf(axis[1]->text) - hourOf(axis[0]->text) + 24) % 24;
    ASSERT_GE(step, 1);
    for (std::size_t i = 0; i < axis.size(); ++i) {
        EXPECT_EQ(axis[i]->text, QStringLiteral("%1:00").arg((20 + step * static_cast<int>(i)) % 24)) << i;
    }
    // Turns hours after 20:00 into a horizontal position in points. The centres of the first two
    // labels set the scale, so with a step of two hours the incident at 3.5 lies 1.75 label
    // distances to the right of 20:00. The division needs the step checked above.
    const auto at = [&](double hours) {
        const double x0 = (axis[0]->xMin + axis[0]->xMax) / 2;
        const double x1 = (axis[1]->xMin + axis[1]->xMax) / 2;
        return x0 + (x1 - x0) * hours / step;
    };
    const QImage page = RenderPdfPage(File("fall.pdf"), 150, true, title->page);
    ASSERT_FALSE(page.isNull());
    // PDF positions are in points, 72 to the inch, while the page is rendered at 150 pixels per
    // inch: one point is about 2.08 pixels.
    const double scale = 150.0 / 72.0;
    // The share of dark spots in one column of the plot, from 30 points below the title to 10
    // points above the time labels, so that neither text counts. Steps of half a point are about
    // one pixel, so dashes and their gaps enter by their length.
    const auto darkShare = [&](double xPt) {
        int dark = 0, all = 0;
        for (double y = axisTop + 30; y < first->yMin - 10; y += 0.5, ++all) {
            const int x = static_cast<int>(xPt * scale);
            int darkest = 255;
            // The neighbours on both sides are looked at too, because the computed position can
            // miss a line by a pixel; the darkest of the three decides, and darker than mid-grey
            // counts as ink.
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(page.pixel(x + dx, static_cast<int>(y * scale))));
            dark += darkest < 128 ? 1 : 0;
        }
        return static_cast<double>(dark) / all;
    };
    // The incident at 23:30 solid: nearly the whole column is ink; a column between two hours is
    // crossed by the curves only.
    EXPECT_GT(darkShare(at(3.5)), 0.9);
    // 2.6 hours is 22:36, clear of the whole hours where the grid lines stand.
    EXPECT_LT(darkShare(at(2.6)), 0.15);
    // The sample at 0:45 dashed: a good part of its column is ink, not all of it.
    const double sample = std::max(darkShare(at(4.75) - 0.5), darkShare(at(4.75) + 0.5));
    EXPECT_GT(sample, 0.3);
    EXPECT_LT(sample, 0.9);
    // The heavy lines are wider than a point (4 pixels at 150 dpi), the grid's are hairlines.
    int inkWidth = 0;
    for (int dx = -10; dx <= 10; ++dx)
        inkWidth += qGray(page.pixel(static_cast<int>(at(3.5) * scale) + dx,
                                     static_cast<int>((axisTop + 40) * scale))) < 128
                        ? 1
                        : 0;
    EXPECT_GE(inkWidth, 3);
    const QString legend = Paragraph(full, QStringLiteral("Obere Kurve:"), 5);
    EXPECT_NE(legend.indexOf(QStringLiteral("Tatzeit 23:30 Uhr (durchgezogen)")), -1) << legend.toStdString();
    EXPECT_NE(legend.indexOf(QStringLiteral("Blutentnahme 0:45 Uhr am Folgetag und 1:15 Uhr am Folgetag "
                                            "(gestrichelt)")),
              -1)
        << legend.toStdString();
    // The per-mille axis: its highest number lies above the measured 1,10 ‰ and the peak.
    double top = 0;
    for (const PdfWord& w : words) {
        bool ok = false;
        const double value = QString(w.text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Only what stands left of the first time label, between title and time axis, belongs to
        // the per-mille axis; other numbers on the page must not raise the maximum.
        if (ok && w.xMax < first->xMax && w.yMin > axisTop && w.yMin < first->yMin &&
            !w.text.contains(QLatin1Char(':')))
            top = std::max(top, value);
    }
    EXPECT_GT(top, 1.10);
    EXPECT_GT(top, Text(plainJson[QStringLiteral("peak_text")].toObject()[QStringLiteral("upper")])
                       .replace(QLatin1Char(','), QLatin1Char('.'))
                       .toDouble());
}

// The times when the person falls below each level look ahead: they stand in the report of an
// evening without an incident only.
TEST_F(CaseReportCli, TheLimitTimesAreTheTableOfTheJson) {
    // The shared report has an incident, so both the part and any line on limit times must be
    // absent there.
    EXPECT_EQ(Find(full, QStringLiteral("Grenzwerte und Zeiten")), nullptr);
    EXPECT_EQ(Find(full, QStringLiteral("Grenzwertzeiten")), nullptr);
    // This session holds the same data as the shared one, which is why plainJson can serve as the
    // expectation for its table.
    const ProgramRun run = Program({QStringLiteral("--session"), CaseFile("grenzen.ini", false),
                                    QStringLiteral("--case-report"), File("grenzen.pdf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<DocLine> evening = DocumentLines(File("grenzen.pdf"));
    ASSERT_NE(Find(evening, QStringLiteral("Grenzwerte und Zeiten")), nullptr);
    ASSERT_NE(Find(evening,
                   QStringLiteral("Grenzwert (g/kg) Bedeutung obere obere mittlere mittlere untere untere")),
              nullptr);
    const QJsonArray limits = plainJson[QStringLiteral("limits")].toArray();
    // Guards the loop: an empty or shortened table would otherwise leave levels unchecked without
    // a failure.
    ASSERT_EQ(limits.size(), 6);
    for (const QJsonValue& value : limits) {
        const QJsonObject level = value.toObject();
        const double perMille = level[QStringLiteral("per_mille")].toDouble();
        // One decimal and a comma, as the table prints it: 0.5 becomes "0,5 ‰". The blank added
        // for the search makes sure that more cells follow on the line.
        QString row = QString::number(perMille, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
                      QStringLiteral(" ‰");
        const DocLine* line = Find(evening, row + QLatin1Char(' '));
        ASSERT_NE(line, nullptr) << row.toStdString();
        const QJsonObject upper = level[QStringLiteral("upper")].toObject();
        const QJsonValue below = upper[QStringLiteral("below_from")];
        // Not every level needs such a time. Only where the JSON gives an object is there a clock
        // time to look for; for the others the row alone is checked.
        if (below.isObject()) {
            const QJsonObject clock = below.toObject();
            // The JSON counts days from the evening's own, day 0; later ones must carry the words
            // for the following day in the report.
            const QString text =
                Text(clock[QStringLiteral("clock")]) +
                (clock[QStringLiteral("day")].toInt() > 0 ? QStringLiteral(" am Folgetag") : QString());
            EXPECT_NE(line->line.text.indexOf(text), -1)
                << line->line.text.toStdString() << " / " << text.toStdString();
        }
    }
}

TEST_F(CaseReportCli, TheBoundsFromTheDrinksAreThoseOfTheJson) {
    // The full sentence of the part itself. The overview's shorter line with the same two figures
    // is checked in the test of the case at a glance, so the report may not differ within itself.
    EXPECT_NE(Find(full, QStringLiteral("Ergebnis zur Tatzeit 23:30 Uhr: Höchstwert %1 ‰, Mindestwert %2 ‰.")
                             .arg(Text(fromDrinksJson[QStringLiteral("maximum_text")]),
                                  Text(fromDrinksJson[QStringLiteral("minimum_text")]))),
              nullptr);
}

TEST_F(CaseReportCli, TheBackCalculationShowsBothSamplesAndTheNachtrunk) {
    EXPECT_NE(Find(full, QStringLiteral("Ergebnis zur Tatzeit 23:30 Uhr: Mindestwert %1 ‰, Höchstwert %2 ‰.")
                             .arg(Text(backCalcJson[QStringLiteral("minimum_text")]),
                                  Text(backCalcJson[QStringLiteral("maximum_text")]))),
              nullptr);
    EXPECT_NE(Find(full, QStringLiteral("Zweite Blutprobe (Doppelblutentnahme)")), nullptr);
    // The second sample's minimum takes the Nachtrunk off as the first's does.
    const QString second = Paragraph(full, QStringLiteral("Mindestwert aus der zweiten Probe"), 2);
    // The sign is the typographic minus, not a hyphen; searching with a plain "-" would find
    // nothing.
    EXPECT_NE(second.indexOf(QStringLiteral("1,02 ‰ − ")), -1) << second.toStdString();
    EXPECT_NE(second.indexOf(QStringLiteral("(größter Anteil des Nachtrunks)")), -1) << second.toStdString();
    EXPECT_NE(Find(full, QStringLiteral("Blutprobe und Schätzung:")), nullptr);
}

TEST_F(CaseReportCli, ThePlausibilityHasItsOwnPart) {
    const bool explained =
        backCalcJson[QStringLiteral("plausibility")].toObject()[QStringLiteral("explained")].toBool();
    // Under its heading, without the heading's words again.
    EXPECT_EQ(Find(full, QStringLiteral("Plausibilität der Trinkmengen:")), nullptr);
    const QString text = Paragraph(full, QStringLiteral("Aus den angegebenen Getränken ergibt sich"), 8);
    ASSERT_FALSE(text.isEmpty());
    // The highest value the drinks allow is quoted here, and it has to be the one from the
    // --from-drinks run, not a figure computed anew.
    EXPECT_NE(text.indexOf(
                  QStringLiteral("höchstens %1 ‰").arg(Text(fromDrinksJson[QStringLiteral("maximum_text")]))),
              -1);
    EXPECT_EQ(text.indexOf(QStringLiteral("können den Messwert erklären")) >= 0, explained);
}

TEST_F(CaseReportCli, TheDrinkingAmountIsThatOfTheJson) {
    // The printed range may not be narrower than the computed one, so the lower end is cut down
    // and the upper end goes up to the next tenth. The 1e-9 absorbs floating-point noise:
    // 1184.0000000000002 would otherwise be raised to 118,5 instead of staying 118,4.
    const auto tenths = [](double grams, bool up) {
        const double t = up ? std::ceil(grams * 10 - 1e-9) : std::floor(grams * 10 + 1e-9);
        return QString::number(t / 10, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const DocLine* line = Find(full, QStringLiteral("Trinkmenge aus dem Messwert"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(
        line->line.text.endsWith(QStringLiteral("%1 bis %2 g Alkohol")
                                     .arg(tenths(amountJson[QStringLiteral("grams_min")].toDouble(), false),
                                          tenths(amountJson[QStringLiteral("grams_max")].toDouble(), true))))
        << line->line.text.toStdString();
    EXPECT_NE(Find(full, QStringLiteral("Person: Max Mustermann, männlich, 80 kg")), nullptr);
}

TEST_F(CaseReportCli, TheAssumptionsNameTheRulesTheirSourcesTheParametersAndTheDisclaimer) {
    const DocLine* heading = Find(full, QStringLiteral("Annahmen, Regeln und Quellen"));
    ASSERT_NE(heading, nullptr);
    // Find returned a pointer into `full`, so the difference from the vector's first element is
    // the heading's index.
    const std::size_t from = static_cast<std::size_t>(heading - full.data());
    QString rest;
    // Everything from the last heading to the end of the document, joined by blanks so that line
    // breaks inside the assumptions do not hide a phrase.
    for (std::size_t i = from; i < full.size(); ++i)
        rest += full[i].line.text + QLatin1Char(' ');
    for (const char* part : {"Modell der Kurven:", "Abbaurate: obere Kurve", "Resorptionsdefizit: keines.",
                             "Annahmen:", "0,5 ‰: § 24a StVG", "Rechtsprechung des BGH",
                             "OLG Celle, 3 Ss 85/82", "keine Rechtsberatung."})
        EXPECT_NE(rest.indexOf(QString::fromUtf8(part)), -1) << part;
    // The signature never stands alone on the last page: the closing sentences come with it.
    const DocLine* signature = Find(full, QStringLiteral("(Unterschrift der/des Sachverständigen)"));
    const DocLine* sources = Find(full, QStringLiteral("Höchst- und Mindestwerte sind jeweils zugunsten"));
    // Both must exist before their pages are compared, as the next line dereferences them.
    ASSERT_TRUE(signature && sources);
    EXPECT_EQ(signature->page, sources->page);
}

// Without a back-calculation its parts are left out, and the rest is numbered as a whole.
TEST_F(CaseReportCli, WithoutABackCalculationThosePartsAreLeftOut) {
    const ProgramRun run = Program({QStringLiteral("--session"), CaseFile("abend.ini", false),
                                    QStringLiteral("--case-report"), File("abend.pdf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<DocLine> lines = DocumentLines(File("abend.pdf"));
    const int pages = PdfPageCount(File("abend.pdf"));
    // These are beginnings of lines, searched in the overview as well as in the headings. "Höchst-
    // und Mindestwert" also covers the closing sentence on the bounds, which has no place in a
    // report that gives none.
    for (const char* left :
         {"Rückrechnung der Blutalkoholkonzentration", "Plausibilität", "Höchst- und Mindestwert",
          "Trinkmenge aus", "Rückrechnung zur Tatzeit", "Tat:", "Blutprobe:"})
        EXPECT_EQ(Find(lines, QString::fromUtf8(left)), nullptr) << left;
    for (const char* kept : {"Der Fall auf einen Blick", "Der Abend: die Getränke", "Die Kurven",
                             "Grenzwerte und Zeiten", "Annahmen, Regeln und Quellen"})
        EXPECT_NE(Find(lines, QString::fromUtf8(kept)), nullptr) << kept;
    // The foot counts the pages of this shorter report, so the total may not come from a layout
    // with the missing parts.
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(Find(lines, QStringLiteral("Seite %1 von %2 –").arg(page).arg(pages)), nullptr) << page;
}

// 50 drinks run over a page: every page the table goes on on starts with its heading row.
TEST_F(CaseReportCli, ALongDrinkTableKeepsItsHeadingOnEveryPage) {
    const ProgramRun run =
        Program({QStringLiteral("--session"), CaseFile("verlauf.ini", true), QStringLiteral("--timeline"),
                 QStringLiteral("--case-report"), File("verlauf.pdf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<DocLine> lines = DocumentLines(File("verlauf.pdf"));
    const QString heading = QStringLiteral("Nr. Beginn Ende Getränk Liter Vol.-% Gramm Summe g");
    // Page numbers as sets: how many rows a page holds does not matter, only whether it has any
    // and whether it has the heading.
    std::set<int> tablePages, headingPages;
    for (const DocLine& line : lines) {
        if (line.line.text == heading)
            headingPages.insert(line.page);
        // The blanks and the position after the start restrict this to table rows, where number
        // and times come before the drink's name.
        if (line.line.text.indexOf(QStringLiteral(" Pils ")) > 0)
            tablePages.insert(line.page);
    }
    EXPECT_GE(tablePages.size(), 2u);
    // Equality works both ways: no page with rows lacks the heading, and no heading stands on a
    // page without rows.
    EXPECT_EQ(tablePages, headingPages);
    // Each beer is 0.1 x 5 x 8 = 4.0 g, so the running total after 50 must be exactly 200.0 g.
    EXPECT_NE(Find(lines, QStringLiteral("50 22:54 22:54 Pils 50 0,100 5,00 4,0 200,0")), nullptr);
    for (int page = 1; page <= PdfPageCount(File("verlauf.pdf")); ++page)
        EXPECT_EQ(WordsOutsideMargins(File("verlauf.pdf"), kMarginPt, page), QStringList()) << page;
}

// The session file's kept incident and sample make the case without the court's options: the same
// back-calculation as with the options; a kept value that cannot be used is refused, not left out.
TEST_F(CaseReportCli, TheSessionsKeptSampleIsBackCalculated) {
    struct Kept {
        const char* incident;
        const char* sample;
        int status;
    };
    // Three sessions: a complete one, one with an hour that does not exist, and one with an
    // incident but no sample. The last is no mistake; it merely has nothing to calculate back
    // from.
    for (const Kept& kept : {Kept{"23:30", "0:45", 0}, Kept{"25:30", "0:45", 2}, Kept{"23:30", "", 0}}) {
        SessionData data;
        // Each round writes the plain case anew, reads it back, adds the kept values and stores it
        // under the same name. Nothing of the round before remains in the file.
        ASSERT_TRUE(
            ReadSessionData(QFile::encodeName(CaseFile("gespeichert.ini", false)).toStdString(), data));
        data.BackCalcIncident.value = kept.incident;
        data.BackCalcSample.value = kept.sample;
        // Tests the first character: with an empty sample time the measured value is left empty
        // too, so the two entries always match.
        data.BackCalcMeasured.value = *kept.sample ? "1,10" : "";
        data.BackCalcDrinkingEnd.value = "23:00";
        ASSERT_TRUE(WriteSessionData(QFile::encodeName(File("gespeichert.ini")).toStdString(), data).ok);
        // The first round leaves a PDF behind. Without this removal the refused round would find
        // that one, and the check that no file was written could not hold.
        QFile::remove(File("gespeichert.pdf"));
        const ProgramRun run = Program({QStringLiteral("--session"), File("gespeichert.ini"),
                                        QStringLiteral("--case-report"), File("gespeichert.pdf")});
        ASSERT_EQ(run.status, kept.status) << run.err.toStdString();
        if (kept.status != 0) {
            // The message first names the session file and then the field with its typed text, so
            // the user can tell a stored value from an option.
            EXPECT_TRUE(run.err.startsWith(
                QStringLiteral("Sessiondatei „%1“: Tatzeit: „25:30“").arg(File("gespeichert.ini"))))
                << run.err.toStdString();
            EXPECT_FALSE(QFile::exists(File("gespeichert.pdf")));
            continue;
        }
        const std::vector<DocLine> lines = DocumentLines(File("gespeichert.pdf"));
        const DocLine* back = Find(lines, QStringLiteral("Rückrechnung zur Tatzeit"));
        // The incident alone is enough for the bounds from the drinks, so they are expected with
        // and without a sample.
        EXPECT_NE(Find(lines, QStringLiteral("Aus den Trinkmengen zur Tatzeit")), nullptr);
        if (!*kept.sample) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        // The same values given as options must lead to the same two figures that the kept entries
        // produced.
        const QJsonObject json =
            Json({QStringLiteral("--session"), File("gespeichert.ini"), QStringLiteral("--back-calc"),
                  QStringLiteral("--incident"), QStringLiteral("23:30"), QStringLiteral("--sample"),
                  QStringLiteral("0:45"), QStringLiteral("--measured"), QStringLiteral("1,10"),
                  QStringLiteral("--drinking-end"), QStringLiteral("23:00")})[QStringLiteral("back_calc")]
                .toObject();
        EXPECT_TRUE(back->line.text.endsWith(
            QStringLiteral("Mindestwert %1 ‰, Höchstwert %2 ‰")
                .arg(Text(json[QStringLiteral("minimum_text")]), Text(json[QStringLiteral("maximum_text")]))))
            << back->line.text.toStdString();
    }
}

// The option's own rules: a session is needed, the report is written alone, "-" is the standard output.
TEST_F(CaseReportCli, OptionRules) {
    struct Case {
        QStringList arguments;
        int status;
        const char* error;
    };
    const QString session = CaseFile("regeln.ini", false);
    // Each case breaks one rule and must end with the usage status 1. The third has a session and
    // everything --amount and --back-calc need, so that --serum is the only reason left for the
    // refusal.
    const std::vector<Case> cases = {
        {{QStringLiteral("--case-report"), File("a.pdf")},
         1,
         "Die Option „--case-report“ braucht „--session“."},
        {{QStringLiteral("--session"), session, QStringLiteral("--case-report"), File("a.pdf"),
          QStringLiteral("--pdf"), File("b.pdf")},
         1,
         "Die Option „--case-report“ gilt nicht zusammen mit „--pdf“."},
        {{QStringLiteral("--session"), session, QStringLiteral("--case-report"), File("a.pdf"),
          QStringLiteral("--amount"), QStringLiteral("--drinking-start"), QStringLiteral("20:00"),
          QStringLiteral("--sample"), QStringLiteral("0:45"), QStringLiteral("--measured"),
          QStringLiteral("1,1"), QStringLiteral("--back-calc"), QStringLiteral("--incident"),
          QStringLiteral("23:30"), QStringLiteral("--serum")},
         1,
         "Die Option „--serum“ gilt nicht zusammen mit „--amount“."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Program(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.error))) << run.err.toStdString();
        // Refused before anything is written: none of the cases may leave the report behind.
        EXPECT_FALSE(QFile::exists(File("a.pdf")));
    }
    const ProgramRun out =
        Program({QStringLiteral("--session"), session, QStringLiteral("--case-report"), QStringLiteral("-")});
    EXPECT_EQ(out.status, 0) << out.err.toStdString();
    // Start and end of the stream are checked, so no message may be mixed in before or after the
    // document. The line break after the end mark is trimmed first.
    EXPECT_TRUE(out.out.startsWith("%PDF-"));
    EXPECT_TRUE(out.out.trimmed().endsWith("%%EOF"));
}

// The sheet of facts and rates holds the typed person and drinks, and the back-calculation's
// times as --back-calc --json gives them.
TEST_F(CaseReportCli, TheFactsSheetNamesEveryInputAndTheBackCalculationsTimes) {
    ASSERT_NE(Find(full, QStringLiteral("Tatsachen und Rechengrößen")), nullptr);
    ASSERT_NE(Find(full, QStringLiteral("Größe Wert Herkunft")), nullptr);
    // Whole rows of the sheet: what it is, its value and where it came from. For the drinks the
    // calculation itself takes the last two columns. The minutes come from the JSON; from 23:30 to
    // 0:45 they are 75.
    for (const QString& line :
         {QStringLiteral("Person Max Mustermann eingegeben"),
          QStringLiteral("Körpergewicht 80,0 kg eingegeben"), QStringLiteral("Körpergröße 1,80 m eingegeben"),
          QStringLiteral("Alter 40 Jahre eingegeben"),
          QStringLiteral("Getränk 1 2,000 l × 5,00 Vol.-% × 8 g = 80,0 g"),
          QStringLiteral("Getränk 2 0,400 l × 12,00 Vol.-% × 8 g = 38,4 g"),
          QStringLiteral("Zeit Tat bis Blutentnahme %1 Minuten eingegeben")
              .arg(backCalcJson[QStringLiteral("minutes_incident_to_sample")].toInt())})
        EXPECT_NE(Find(full, line), nullptr) << line.toStdString();
    // The minimum's addition counts its own minutes, which need not be the whole span from
    // incident to sample, so the row is checked against the JSON's separate field.
    const DocLine* minimum = Find(full, QStringLiteral("Zuschlag zum Mindestwert"));
    ASSERT_NE(minimum, nullptr);
    EXPECT_TRUE(minimum->line.text.contains(
        QStringLiteral("(für %1 Minuten)")
            .arg(backCalcJson[QStringLiteral("minutes_counted_minimum")].toInt())))
        << minimum->line.text.toStdString();
    EXPECT_NE(Find(full, QStringLiteral("Widmarkfaktor r ")), nullptr);
    EXPECT_NE(Find(full, QStringLiteral("Abbaurate der Kurven ")), nullptr);
}

// --expert and --addressee name who writes the report and for whom: its first lines, its
// signature, the PDF's author; without --case-report they are refused.
TEST_F(CaseReportCli, ExpertAndAddresseeFromTheOptions) {
    const QString session = CaseFile("experte.ini", false);
    // Semicolons separate the parts of the option: the first two, name and profession, are joined
    // by a comma wherever the expert is named, and the rest becomes the address line with its
    // semicolon kept.
    const ProgramRun run =
        Program({QStringLiteral("--session"), session, QStringLiteral("--expert"),
                 QStringLiteral("Dr. Hans Übel; Facharzt für Rechtsmedizin; Am Markt 2; 10115 Berlin"),
                 QStringLiteral("--addressee"), QStringLiteral("Staatsanwaltschaft Berlin"),
                 QStringLiteral("--case-report"), File("experte.pdf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<DocLine> lines = DocumentLines(File("experte.pdf"));
    EXPECT_NE(Find(lines, QStringLiteral("Sachverständige(r): Dr. Hans Übel, Facharzt für Rechtsmedizin")),
              nullptr);
    EXPECT_NE(Find(lines, QStringLiteral("Anschrift: Am Markt 2; 10115 Berlin")), nullptr);
    EXPECT_NE(Find(lines, QStringLiteral("An: Staatsanwaltschaft Berlin")), nullptr);
    EXPECT_NE(Find(lines, QStringLiteral("(Dr. Hans Übel, Facharzt für Rechtsmedizin)")), nullptr);
    // The document's properties are checked besides its pages; the author must read exactly as the
    // name line does.
    EXPECT_EQ(PdfInfo(File("experte.pdf"), QStringLiteral("Author")),
              QStringLiteral("Dr. Hans Übel, Facharzt für Rechtsmedizin"));
    EXPECT_EQ(PdfInfo(File("experte.pdf"), QStringLiteral("Title")),
              QStringLiteral("Gutachten 12 Js 345/26 – Max Mustermann"));
    EXPECT_EQ(PdfInfo(File("experte.pdf"), QStringLiteral("PDF subtype")), QStringLiteral("PDF/A-1b:2005"));

    // Both options get an otherwise valid run with --pdf, so the missing --case-report is the only
    // thing to refuse.
    for (const char* option : {"--expert", "--addressee"}) {
        const ProgramRun refused = Program({QStringLiteral("--session"), session, QString::fromLatin1(option),
                                            QStringLiteral("X"), QStringLiteral("--pdf"), File("b.pdf")});
        EXPECT_EQ(refused.status, 1) << option;
        EXPECT_TRUE(
            refused.err.startsWith(QStringLiteral("Die Option „%1“ gilt nur zusammen mit „--case-report“.")
                                       .arg(QString::fromLatin1(option))))
            << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(File("b.pdf")));
    }
}

// The report speaks as an expert writes: none of the program's words, the middle curve's peak not
// called a mean, the deficit stated once, the meal and the Nachtrunk in the overview, the
// Nachtrunk as a table.
TEST_F(CaseReportCli, TheReportsOwnWordsAreThoseOfAnExpert) {
    // Lines are kept apart by a line break here, so each expression below is looked for within a
    // single printed line.
    QString text;
    for (const DocLine& line : full)
        text += line.line.text + QLatin1Char('\n');
    // The words a reader found wanting: the program's jargon, symbols never defined, a duration
    // written "h ≈ 4,6667 h", a day in two ways, headings repeated as their paragraph's first words,
    // the forward-looking limit times in a report on a past incident.
    for (const char* word : {"Testperson",
                             "Total Body Water",
                             "BAC/‰",
                             "Ma * gb",
                             "1,055g/cm3",
                             "Abbau in Kraft",
                             "Mittelwert 0,",
                             "Mittelwert 1,",
                             "r_min",
                             "r_max",
                             "X(t)",
                             " h.",
                             "(+1 Tag)",
                             "Tage)",
                             "Grenzwerte und Zeiten",
                             "nüchtern ab",
                             "Trinkmenge aus Messwert:",
                             "Nachtrunk (nach der Tat):",
                             "Plausibilität der Trinkmengen:",
                             "Höchst- und Mindestwert aus den Trinkmengen (",
                             "bis 1:00 Uhr;"})
        EXPECT_EQ(text.indexOf(QString::fromUtf8(word)), -1) << word;
    // Finds a duration written with the unit on both sides, such as "h = 4,5 h".
    static const QRegularExpression hoursAsHours(QStringLiteral("h [=≈] [0-9,]+ h"));
    EXPECT_FALSE(text.contains(hoursAsHours)) << text.toStdString();
    // A span on one day names its day once.
    static const QRegularExpression twice(QStringLiteral("Uhr am Folgetag bis \\d+:\\d\\d Uhr am Folgetag"));
    EXPECT_FALSE(text.contains(twice)) << text.toStdString();
    // The resorption phase ends after midnight: with its day.
    EXPECT_TRUE(text.contains(QStringLiteral("bis 1:00 Uhr am Folgetag"))) << text.toStdString();
    // Exactly once: neither missing nor repeated in another part.
    EXPECT_EQ(text.count(QStringLiteral("Resorptionsdefizit:")), 1) << text.toStdString();
    EXPECT_NE(Find(full, QStringLiteral("Nachtrunk (angegeben) ")), nullptr) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mageninhalt: kleine Mahlzeit."))) << text.toStdString();
    // The heading of the Nachtrunk's own table; its single row below follows from 0.33 x 5 x 8 =
    // 13.2 g.
    EXPECT_NE(Find(full, QStringLiteral("Nachtrunk Beginn Ende Liter Vol.-% Gramm")), nullptr);
    EXPECT_NE(Find(full, QStringLiteral("1 23:40 Uhr 23:50 Uhr 0,330 5,00 13,2")), nullptr)
        << text.toStdString();
}

// Every sum of the back-calculation adds up as it is printed: "1,10 ‰ − 0,43 ‰ (…) + 0,05 ‰ =
// 0,72 ‰", the second sample's with its Nachtrunk too; and the band and the plausibility meet in
// one sentence that says the band holds no Nachtrunk.
TEST_F(CaseReportCli, TheStepsAddUpAsPrinted) {
    // Joined by blanks, unlike in the test of the wording, because a sum may run over the end of a
    // line and still has to match as one.
    QString text;
    for (const DocLine& line : full)
        text += line.line.text + QLatin1Char(' ');
    // Turns "1,10" into the whole number 110. In hundredths the sums are exact, while 1.10 - 0.43
    // + 0.05 in doubles might miss 0.72 by a trace.
    const auto figure = [](const QString& t) {
        return qRound(QString(t).replace(',', '.').toDouble() * 100);
    };
    // The groups are the measured value, the Nachtrunk's share, the addition for the elapsed time,
    // the safety addition and the result. The second and the fourth are optional, since not every
    // sum has them; the minus is the typographic sign the report prints.
    static const QRegularExpression sum(
        QStringLiteral("(\\d+,\\d\\d) ‰ (?:− (\\d+,\\d\\d) ‰ \\([^)]*\\) )?\\+ (\\d+,\\d\\d) ‰ (?:\\+ "
                       "(\\d+,\\d\\d) ‰ \\(Sicherheitszuschlag\\) )?= "
                       "(\\d+,\\d\\d) ‰"));
    int sums = 0;
    for (QRegularExpressionMatchIterator it = sum.globalMatch(text); it.hasNext(); ++sums) {
        const QRegularExpressionMatch m = it.next();
        // An optional group that took no part in the match is empty and counts as zero, so one
        // equation serves all forms of the sum.
        const int surcharge = m.captured(4).isEmpty() ? 0 : figure(m.captured(4));
        const int share = m.captured(2).isEmpty() ? 0 : figure(m.captured(2));
        EXPECT_EQ(figure(m.captured(1)) - share + figure(m.captured(3)) + surcharge, figure(m.captured(5)))
            << m.captured(0).toStdString();
    }
    // Minimum and maximum of both samples at least.
    EXPECT_GE(sums, 4) << text.toStdString();
    const QString together = Paragraph(full, QStringLiteral("Zusammen:"), 5);
    EXPECT_NE(together.indexOf(QStringLiteral("des Bandes der Kurven zur Blutentnahme")), -1)
        << together.toStdString();
    EXPECT_NE(together.indexOf(QStringLiteral("den angegebenen Nachtrunk nicht enthält")), -1)
        << together.toStdString();
    EXPECT_NE(together.indexOf(QStringLiteral("die angegebenen Getränke")), -1) << together.toStdString();
}

// --back-calc --pdf and --from-drinks --pdf end with the sheet of facts and rates on a page of its
// own, the serum divisors among them.
TEST_F(CaseReportCli, TheSinglePagesEndWithTheFactsOnAPageOfTheirOwn) {
    const QString session = CaseFile("seite.ini", false);
    struct Page {
        const char* file;
        QStringList arguments;
        std::vector<const char*> facts;
    };
    // One page for each kind of calculation, with facts only its own sheet needs: the serum run
    // must name both divisors and say that they were applied, the run from the drinks its safety
    // deduction.
    const std::vector<Page> pages{
        {"rueck.pdf",
         {QStringLiteral("--back-calc"), QStringLiteral("--incident"), QStringLiteral("23:30"),
          QStringLiteral("--sample"), QStringLiteral("0:45"), QStringLiteral("--measured"),
          QStringLiteral("1,45"), QStringLiteral("--serum")},
         {"Tatzeit: 23:30 Uhr (eingegeben).", "Blutentnahme: 0:45 Uhr am Folgetag",
          "Quotient Serum zu Vollblut: für den Höchstwert 1,2 (BGH IV ZR 212/01), für den Mindestwert 1,236",
          "hier angewandt", "Abbau für den Mindestwert: 0,1 ‰ je Stunde"}},
        {"hoch.pdf",
         {QStringLiteral("--from-drinks"), QStringLiteral("--incident"), QStringLiteral("23:30")},
         {"Trinkbeginn: 20:00 Uhr; Tatzeit: 23:30 Uhr (eingegeben).", "Bis zur Tatzeit getrunkener Alkohol",
          "Sicherheitsabschlag 0,2 ‰"}}};
    for (const Page& page : pages) {
        const ProgramRun run = Program(QStringList{QStringLiteral("--session"), session} + page.arguments +
                                       QStringList{QStringLiteral("--pdf"), File(page.file)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const std::vector<DocLine> lines = DocumentLines(File(page.file));
        const DocLine* heading = Find(lines, QStringLiteral("Tatsachen und Rechengrößen"));
        ASSERT_NE(heading, nullptr) << page.file;
        // The sheet must start on the last page, and that page may not be the first: the
        // calculation itself comes before it.
        EXPECT_EQ(heading->page, PdfPageCount(File(page.file))) << page.file;
        EXPECT_GT(heading->page, 1) << page.file;
        // Nothing but the page's head stands above it on its page.
        for (const DocLine& line : lines)
            if (line.page == heading->page && line.line.top < heading->line.top)
                ADD_FAILURE() << page.file << ": " << line.line.text.toStdString();
        // The text of the heading's page alone, so a fact that appears only on the calculation's
        // page does not count as found.
        QString rest;
        for (const DocLine& line : lines)
            if (line.page == heading->page)
                rest += line.line.text + QLatin1Char(' ');
        for (const char* fact : page.facts)
            EXPECT_NE(rest.indexOf(QString::fromUtf8(fact)), -1) << page.file << ": " << fact << "\n"
                                                                 << rest.toStdString();
    }
}

} // namespace
