// The command line with a drink log, run as the real program: exit statuses and German lines of
// unreadable and refused drinks, the JSON against the engine in this process, the deficit, the
// CSV, the log page through pdftotext, and the log stored in a session.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "platform/convert.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"
#include "request/session_inputs.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"

namespace {

// Every test gets a fixture object of its own and with it a fresh folder, so two tests can both
// write "log.pdf" without seeing each other's file. The program runs in that folder, which is why
// a test passes a bare name on the command line and looks for the result through File().
class DrinkLogCli : public ::testing::Test {
  protected:
    // Deletes the folder with its files when the fixture object goes, so outputs have to be read
    // within the test that made them.
    QTemporaryDir dir;

    // Only joins the path and creates nothing, so it also serves for names that must not exist.
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // ZECHOLIN_PROGRAM has to be defined by the build as a string literal, since QStringLiteral
    // works on nothing else. Each list entry is one argument, so a drink such as "19:00 0,5 5"
    // keeps its spaces.
    ProgramRun Program(const QStringList& arguments) const {
        return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments, dir.path());
    }
};

// Reads the literals as UTF-8, so umlauts in an argument would survive.
QStringList Args(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Text that cannot be read as a time or number, or options that do not fit together, end with 1;
// text of the right form with a value out of range ends with 2. So "abends" gives 1 and "25:00"
// gives 2, though both get the same wording.
TEST_F(DrinkLogCli, FaultsEndWithTheirStatusAndLine) {
    struct Case {
        QStringList arguments;
        int status;
        // A null pointer stands for "some message, wording not fixed"; the loop then only asks
        // that the error output is not empty.
        const char* line;
    };
    // Drinks are counted from 1 in the order of their --drink options, so a fault in the second
    // one is reported as "Getränk 2" even when the first is fine. A text that does not split into
    // its parts is quoted whole instead of numbered.
    const Case cases[] = {
        {Args({"--drink", "19:00 0,5"}), 1,
         "Getränk „19:00 0,5“: erwartet wird BEGINN[-ENDE] LITER PROZENT, z. B. „19:00-20:30 0,5 5“.\n"},
        {Args({"--drink", "19:00 Bier 5"}), 1, "Getränk 1: „Bier“ ist keine Zahl.\n"},
        {Args({"--drink", "19:00 0,5 5", "--drink", "abends 0,5 5"}), 1,
         "Getränk 2: „abends“ ist keine Uhrzeit (0:00 bis 23:59).\n"},
        {Args({"--drink", "25:00 0,5 5"}), 2, "Getränk 1: „25:00“ ist keine Uhrzeit (0:00 bis 23:59).\n"},
        {Args({"--drink", "19:00-19:60 0,5 5"}), 2,
         "Getränk 1: „19:60“ ist keine Uhrzeit (0:00 bis 23:59).\n"},
        {Args({"--drink", "19:00 0,5 5", "--drink", "20:00 6 5"}), 2,
         "Getränk 2: Die Menge muss zwischen 0,01 und 5 l liegen.\n"},
        {Args({"--drink", "19:00 0,5 101"}), 2, nullptr},
        // A negative amount is a number out of range, not "keine Zahl".
        {Args({"--drink", "19:00 -0,5 5"}), 2, "Getränk 1: Die Menge muss zwischen 0,01 und 5 l liegen.\n"},
        {Args({"--drink", "19:00 0,5 5", "--start", "18:00"}), 1,
         "Die Option „--start“ gilt nicht zusammen mit „--drink“.\nHilfe: zecholin --help\n"},
        {Args({"--timeline"}), 1, "Die Option „--timeline“ braucht „--session“.\nHilfe: zecholin --help\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Program(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        if (c.line != nullptr)
            EXPECT_EQ(run.err, QString::fromUtf8(c.line));
        else
            EXPECT_FALSE(run.err.isEmpty());
        // A refused call leaves the standard output empty, so a script that reads it never takes
        // half a result for a whole one.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// The log computed in this process as the program computes it, for the design person.
DrinkLogResult InProcess(std::vector<DrinkLogRow> rows, bool deficit) {
    // The separator is state outside this function and the rows hold texts such as "0,5", so it
    // has to be set before they are read. It is reset before returning, because later tests in
    // this process would otherwise inherit the comma.
    SetDecimalSeparator(QLatin1Char(','));
    // The same number of points as the program's curves, which the JSON test counts as 256.
    Cbac bac(256);
    // Overwrites as many entries as kLogDeficit has, so rResorpDef must be at least that long.
    // This has to happen before the log is computed; without the deficit the object keeps the
    // values it was built with.
    if (deficit)
        std::copy(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef));
    // The default inputs match a program run without options for the person. EXPECT is used
    // because ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(SetRequestPerson(CalcInputs{}, bac).complete);
    const DrinkLogResult log = ComputeDrinkLog(bac, ReadDrinkLog(rows).drinks);
    ResetDecimalSeparator();
    return log;
}

// Runs the same two drinks with and without --deficit. The log crosses midnight and mixes "0,5"
// with "0.02", so day carry and both decimal signs are covered on the way.
TEST_F(DrinkLogCli, JsonCarriesTheLogAndTheDeficit) {
    for (const bool deficit : {false, true}) {
        QStringList arguments = Args({"--drink", "22:30-23:30 0,5 5", "--drink", "0:15 0.02 40", "--json"});
        if (deficit)
            arguments << QStringLiteral("--deficit");
        const ProgramRun run = Program(arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // The same drinks as in the arguments, as begin, end, litres, percent and name; an empty
        // end means that none was given.
        const DrinkLogResult log =
            InProcess({{"22:30", "23:30", "0,5", "5", ""}, {"0:15", "", "0.02", "40", ""}}, deficit);
        ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
        // The order has to follow the index of log.curves: 0 is the upper curve, 1 the middle and
        // 2 the lower.
        const char* names[3] = {"upper", "middle", "lower"};
        for (int k = 0; k < 3; ++k) {
            // Compared exactly, not within a tolerance: the number has to pass through the JSON
            // text without losing a bit.
            EXPECT_EQ(json["peak"][names[k]].toDouble(), log.curves[k].peak) << names[k];
            EXPECT_EQ(json["peak_minutes"][names[k]].toDouble(), log.curves[k].peakMinute) << names[k];
            // Here a tolerance is needed: 0.1 * 3 gives 0.30000000000000004 in binary, not the 0.3
            // that is read from the JSON.
            EXPECT_DOUBLE_EQ(json["deficit"][names[k]].toDouble(), deficit ? 0.1 * (k + 1) : 0.0);
        }
        // Written as the shares meant, not with the binary noise of 1 - 0.7.
        EXPECT_TRUE(run.out.contains(deficit ? R"("deficit":{"lower":0.3,"middle":0.2,"upper":0.1})"
                                             : R"("deficit":{"lower":0,"middle":0,"upper":0})"))
            << run.out.left(200).toStdString();
        // The whole-minute figure is the rounded peak time of the middle curve alone.
        EXPECT_EQ(json["minutes_to_peak"].toInt(), std::lround(log.curves[1].peakMinute));
        EXPECT_EQ(json["start"].toString(), "22:30");
        const QJsonArray drinks = json["drinks"].toArray();
        ASSERT_EQ(drinks.size(), 2);
        EXPECT_EQ(drinks[1]["begin"].toString(), "0:15");
        // Minutes count from the first begin: 22:30 to midnight is 90, and 15 more make 105.
        // Without the day carry 0:15 would lie before the start.
        EXPECT_EQ(drinks[1]["begin_minute"].toDouble(), 105.0);
        // 0.02 l are 20 ml, and 40 % of that is 8 ml.
        EXPECT_DOUBLE_EQ(drinks[1]["ethanol_ml"].toDouble(), 8.0);
        EXPECT_EQ(json["curve"]["upper"].toArray().size(), 256);
        EXPECT_EQ(json["limits"].toArray().size(), 6);
    }
}

TEST_F(DrinkLogCli, PageAndCsvAreWritten) {
    // One run writes both files, so the options are also tested together.
    const ProgramRun run = Program(Args({"--drink", "19:00-20:30 0,5 5", "--drink", "21:00 0,2 12",
                                         "--deficit", "--pdf", "log.pdf", "--csv", "log.csv"}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList lines;
    for (const PdfLine& line : ReadPdfLines(File("log.pdf")))
        lines << line.text;
    const QString page = lines.join(QLatin1Char('\n'));
    // The page prints amounts in fixed decimals whatever was typed: 0,5 becomes 0,500 l. The
    // ethanol follows from both numbers: 500 ml at 5 % are 25 ml, 200 ml at 12 % are 24 ml.
    for (const char* expected : {"Trinkverlauf: Blutalkoholkonzentration",
                                 "Resorptionsdefizit: 10 / 20 / 30 % (obere / mittlere / untere Kurve)",
                                 "1. 19:00 bis 20:30: 0,500 l, 5,00 Vol.-% (25,0 ml Ethanol)",
                                 "2. 21:00: 0,200 l, 12,00 Vol.-% (24,0 ml Ethanol)", "Maximum: obere Kurve"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    QFile csv(File("log.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each row and gives one
    // empty piece after the last line.
    const QList<QByteArray> rows = csv.readAll().split('\n');
    EXPECT_EQ(rows.size(), 258); // heading, 256 points, nothing after the last CR LF
    // The first point is minute 0 at the begin of the first drink, with a decimal comma and
    // semicolons between the columns.
    EXPECT_TRUE(rows[1].startsWith("0,0;19:00;")) << rows[1].toStdString();

    // "-" is the standard output here too, not a file of that name.
    csv.seek(0);
    const ProgramRun out =
        Program(Args({"--drink", "19:00-20:30 0,5 5", "--drink", "21:00 0,2 12", "--deficit", "--csv", "-"}));
    ASSERT_EQ(out.status, 0) << out.err.toStdString();
    // The file was rewound above because the first readAll left it at its end; now both outputs
    // are compared byte for byte.
    EXPECT_EQ(out.out, csv.readAll());
    EXPECT_FALSE(QFile::exists(File("-")));
}

// Ten hours for a small beer: no curve rises, and the summary and the page say so instead of a
// peak time at the start.
TEST_F(DrinkLogCli, UptakeBelowTheEliminationHasNoPeakTime) {
    // 200 ml at 5 % are 10 ml of ethanol, spread from 19:00 past midnight to 5:00: about 1 ml an
    // hour.
    const ProgramRun run = Program(Args({"--drink", "19:00-5:00 0,2 5"}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(
        "Maximum: 0,00 ‰. Die Aufnahme bleibt unter dem Abbau: kein Anstieg.\nMax.: 0,00 ‰"))
        << run.out.toStdString();
    const ProgramRun page = Program(Args({"--drink", "19:00-5:00 0,2 5", "--pdf", "flach.pdf"}));
    ASSERT_EQ(page.status, 0) << page.err.toStdString();
    QStringList lines;
    for (const PdfLine& line : ReadPdfLines(File("flach.pdf")))
        lines << line.text;
    // This looks for a whole line, not a part of one, so the sentence must also stand unwrapped on
    // the page.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Maximum: 0,00 ‰. Die Aufnahme bleibt unter dem Abbau: kein Anstieg.")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

// Peaks after midnight, two columns of drinks: every word within the 15 mm margins, the day carry
// after "Uhr", and the limit table in columns with the meanings of its levels.
TEST_F(DrinkLogCli, PageKeepsItsMarginsAndSetsTheLimitTableWithMeanings) {
    for (const int drinks : {3, 30}) {
        QStringList arguments;
        // Three drinks begin at 22:00, 23:00 and 0:00; thirty run from 22:00 to 2:50.
        const int step = drinks == 3 ? 60 : 10; // minutes from 22:00 on, past midnight either way
        for (int i = 0; i < drinks; ++i) {
            // Counts on past 1440 at midnight; the remainder by 24 below turns 24:00 into 0:00,
            // and the minute is padded to two digits.
            const int minute = 22 * 60 + i * step;
            arguments << QStringLiteral("--drink")
                      << QStringLiteral("%1:%2 0,33 4,8")
                             .arg(minute / 60 % 24)
                             .arg(minute % 60, 2, 10, QLatin1Char('0'));
        }
        arguments << QStringLiteral("--pdf") << QStringLiteral("log.pdf");
        const ProgramRun run = Program(Args({}) + arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // 15 mm, less the half point pdftotext rounds the left edge by.
        // Thirty drinks leave the limit table no room: it goes on a second, numbered page.
        const int pages = drinks == 3 ? 1 : 2;
        // Stops here if the count is wrong, since the loop below asks for each of these pages by
        // number.
        ASSERT_EQ(PdfPageCount(File("log.pdf")), pages);
        QStringList lines;
        for (int page = 1; page <= pages; ++page) {
            // 15 mm are 42.52 points at 72 to the inch, so a word may begin from 42.02 points on.
            EXPECT_EQ(WordsOutsideMargins(File("log.pdf"), 15 / 25.4 * 72 - 0.5, page), QStringList())
                << drinks << " " << page;
            // Collects the lines of both pages, because with thirty drinks the limit table stands
            // on the second.
            for (const PdfLine& line : ReadPdfLines(File("log.pdf"), page))
                lines << line.text;
        }
        if (pages == 2) {
            EXPECT_TRUE(lines.contains(QStringLiteral("Seite 2 von 2")));
        }
        const QString page = lines.join(QLatin1Char('\n'));
        EXPECT_FALSE(page.contains(QStringLiteral("Tag) Uhr"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Uhr (+1 Tag)"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral(" | ")));
        // Each text is searched as part of the page, so times may follow the meaning in a row. The
        // last one is the subheading, with its pair of columns once for each curve.
        for (const char* row :
             {"Grenzwert (g/kg) Bedeutung obere Kurve mittlere Kurve untere Kurve",
              "0,5 ‰ Ordnungswidrigkeit",
              // The meaning may wrap within its column when the times take more room.
              "1,1 ‰ absolute", "Fahruntüchtigkeit", "über ab unter ab über ab unter ab über ab unter ab"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(row))) << row << "\n" << page.toStdString();
    }
}

TEST_F(DrinkLogCli, TimelineTakesTheSessionsLog) {
    // One set of inputs is stored twice, first without a log and then with one; the plain file
    // must be written before the log is filled in.
    CalcInputs inputs;
    const QString withLog = File("log.ini");
    const QString without = File("plain.ini");
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(without).toStdString(), SessionFromInputs(inputs)).ok);
    inputs.log = {DrinkLogRow{"22:30", "23:30", "0,5", "5", "Bier"},
                  DrinkLogRow{"0:15", "", "0.02", "40", ""}};
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(withLog).toStdString(), SessionFromInputs(inputs)).ok);

    // No --drink is given, so whatever the result shows comes from the session file.
    const ProgramRun run = Program(
        {QStringLiteral("--session"), withLog, QStringLiteral("--timeline"), QStringLiteral("--json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["start"].toString(), "22:30");
    EXPECT_EQ(json["drinks"].toArray().size(), 2);
    // The expected rows leave out the name "Bier" that the session holds; exact equality therefore
    // also shows that a name does not change the curve.
    EXPECT_EQ(json["peak"]["middle"].toDouble(),
              InProcess({{"22:30", "23:30", "0,5", "5", ""}, {"0:15", "", "0.02", "40", ""}}, false)
                  .curves[1]
                  .peak);

    // The options are in order here and only the stored log is empty, so this ends with 2, unlike
    // --timeline without --session, which ends with 1.
    const ProgramRun empty = Program({QStringLiteral("--session"), without, QStringLiteral("--timeline")});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "Der Trinkverlauf enthält kein Getränk.\n");
}

} // namespace
