// A session file's entries on the command line, run as the real program through the shell: every
// stored row is read whatever its count says, and a count that does not agree, an unusable entry of
// the case, more rows than a calculation takes, an entry given twice, are refused by name (exit 2);
// a file with a NUL byte is no session file; the case file is never an output; results are never
// cut to a display range; a reader that stops reading gets a German line, not a signal.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostile_cli.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"

namespace {

using namespace std::string_literals;

// The hostile command line's runner: the real program through the shell in the test's folder.
class KeptEntries : public HostileCli {};

// An 80 kg man with a kept sample, two Nachtrunk rows and a log of three drinks in use.
SessionData Evening() {
    SessionData data;
    data.Gewicht.value = "80";
    // Both Nachtrunk rows below lie between this incident at 22:00 and the sample at 23:30, which
    // keeps the case usable for a back-calculation. Tests that change one of these times have to
    // keep that order.
    data.BackCalcIncident.value = "22:00";
    data.BackCalcSample.value = "23:30";
    data.BackCalcMeasured.value = "1,10";
    // A row is begin, end, litres, percent and name; the end is left empty.
    data.Verlauf.value = {{"19:00", "", "0,5", "5", "Bier"},
                          {"19:30", "", "0,5", "5", "Bier"},
                          {"20:00", "", "0,5", "5", "Bier"}};
    data.Nachtrunk.value = {{"22:30", "", "0,33", "5", "Bier"}, {"22:45", "", "0,33", "5", "Bier"}};
    return data;
}

// Works on a copy, so a test can derive each case from the same intact bytes. Only the first match
// is replaced.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    // Without this check, a changed file format would leave the bytes as they were, and a case
    // would silently run on an intact file.
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws when the position is npos; the failed expectation above is
    // report enough.
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return bytes;
}

// The commands read "fall.ini" in the test's folder, so each test has to write that file first.
// The case report leaves "out.pdf" there.
const QString kBackCalc = QStringLiteral("zecholin --session fall.ini --back-calc --json");
const QString kTimeline = QStringLiteral("zecholin --session fall.ini --timeline --json");
const QString kCaseReport = QStringLiteral("zecholin --session fall.ini --case-report out.pdf");

// Changes only the stored count and leaves the rows alone. Too low, too high, negative, zero, not
// a number and absent all have to end in a refusal that quotes the stored text and the true number
// of rows.
TEST_F(KeptEntries, ACountThatDoesNotAgreeWithItsRowsIsRefusedByName) {
    const std::string bytes = SessionFileBytes(Evening());
    // An entry is its key in brackets, CR LF, and the value on the next line. "2x" starts with the
    // right number and must still fail. 4294967297 is 2^32 + 1 and would shrink to 1 in 32 bits;
    // 2147483648 is one more than a signed 32-bit integer holds. The message has to show them
    // uncut.
    const struct {
        const char* from;
        const char* to;
        QString command;
        const char* line;
    } cases[] = {
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n1", kBackCalc,
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „fall.ini“ nennt „1“, gespeichert sind 2 Zeilen."},
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n6", kCaseReport,
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „fall.ini“ nennt „6“, gespeichert sind 2 Zeilen."},
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n-1", kBackCalc,
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „fall.ini“ nennt „-1“, gespeichert sind 2 Zeilen."},
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n2x", kBackCalc,
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „fall.ini“ nennt „2x“, gespeichert sind 2 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n2", kTimeline,
         "Der Eintrag [Verlauf_Anzahl] in „fall.ini“ nennt „2“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n4294967297", kTimeline,
         "Der Eintrag [Verlauf_Anzahl] in „fall.ini“ nennt „4294967297“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n2147483648", kCaseReport,
         "Der Eintrag [Verlauf_Anzahl] in „fall.ini“ nennt „2147483648“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\nx", kTimeline,
         "Der Eintrag [Verlauf_Anzahl] in „fall.ini“ nennt „x“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n0", kTimeline,
         "Der Eintrag [Verlauf_Anzahl] in „fall.ini“ nennt „0“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3\r\n", "", kTimeline,
         "In „fall.ini“ fehlt der Eintrag [Verlauf_Anzahl], gespeichert sind 3 Zeilen."},
    };
    for (const auto& c : cases) {
        // Starts from the intact bytes each time, so the cases do not add up.
        Put("fall.ini", Replaced(bytes, c.from, c.to));
        const ShellRun run = Shell(c.command);
        EXPECT_EQ(run.status, 2) << c.to;
        EXPECT_EQ(run.err, QString::fromUtf8(c.line) +
                               QStringLiteral(" Welche Zeilen gelten, ist offen; bitte berichtigen.\n"));
        EXPECT_TRUE(run.out.isEmpty()) << c.to;
        // A refused report must not leave a file behind; for the commands that write no PDF this
        // holds anyway.
        EXPECT_FALSE(QFile::exists(File("out.pdf"))) << c.to;
    }
    // Agreeing, the same file is used.
    Put("fall.ini", bytes);
    // The counterpart to the cases: it shows that they fail for the changed count and not for
    // something else in the file.
    const ShellRun agreed = Shell(kBackCalc);
    EXPECT_EQ(agreed.status, 0) << agreed.err.toStdString();
}

TEST_F(KeptEntries, AnUnusableEntryOfTheCaseIsRefusedWhereTheCaseIsUsed) {
    // The three switches are set to 1 so that the file holds each key followed by "1", the text
    // that is replaced below.
    SessionData data = Evening();
    data.VerlaufAktiv.value = 1;
    data.Resorptionsdefizit.value = 1;
    data.BackCalcSerum.value = 1;
    const std::string bytes = SessionFileBytes(data);
    // Only 0 and 1 are taken, so a word, a higher number and a 1 with something after it all fail.
    // The last case shows that a back-calculation also refuses a bad switch of the drink log.
    const struct {
        const char* key;
        const char* stored;
        QString command;
    } cases[] = {
        {"[RR_Serum]", "ja", kBackCalc},
        {"[Resorptionsdefizit]", "ja", kCaseReport},
        {"[Verlauf_Aktiv]", "2", kCaseReport},
        {"[Verlauf_Aktiv]", "1x", kBackCalc},
    };
    for (const auto& c : cases) {
        // A std::string, because two character pointers cannot be joined with a plus sign.
        const std::string key = c.key;
        Put("fall.ini", Replaced(bytes, key + "\r\n1", key + "\r\n" + c.stored));
        const ShellRun run = Shell(c.command);
        EXPECT_EQ(run.status, 2) << c.key;
        EXPECT_EQ(run.err,
                  QStringLiteral("Der Eintrag %1 in „fall.ini“ ist unbrauchbar („%2“): erlaubt sind 0 "
                                 "und 1.\n")
                      .arg(QString::fromLatin1(c.key), QString::fromLatin1(c.stored)));
        // A run that reads the main window's inputs alone is not concerned.
        const ShellRun plain = Shell(QStringLiteral("zecholin --session fall.ini --json"));
        EXPECT_EQ(plain.status, 0) << plain.err.toStdString();
    }
}

// The limits belong to the calculation, not to the file: the file keeps all rows, and the run that
// would use them refuses them.
TEST_F(KeptEntries, RowsBeyondWhatACalculationTakesAreKeptAndRefusedWithItsWords) {
    SessionData data = Evening();
    data.Verlauf.value.clear();
    // Spreads 58 valid begins over the evening, so only their number can be refused. The minutes
    // stay between 10 and 37 and need no padding: i = 0 gives 19:10, i = 11 gives 19:37, i = 12
    // gives 20:10, and the last one is 23:32.
    for (int i = 0; i < 58; ++i)
        data.Verlauf.value.push_back(
            {std::to_string(19 + i * 5 / 60) + ":" + std::to_string(10 + i * 5 % 60 / 2), "", "0,1", "5",
             "Bier"});
    // One hundred times the five that a back-calculation takes.
    data.Nachtrunk.value.assign(500, {"22:30", "", "0,1", "5", "Bier"});
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), data).ok);
    // The key of the last row proves that the writer did not cut the list; otherwise the refusals
    // below would say nothing about stored rows.
    ASSERT_TRUE(Bytes("fall.ini").contains("[RR_Nachtrunk500_Name]"));
    const struct {
        QString command;
        const char* line;
    } cases[] = {
        {kTimeline, "Ein Trinkverlauf hat höchstens 50 Getränke."},
        {QStringLiteral("zecholin --session fall.ini --timeline --case-report out.pdf"),
         "Ein Trinkverlauf hat höchstens 50 Getränke."},
        {kBackCalc, "Nachtrunk: höchstens 5 Getränke."},
        {QStringLiteral("zecholin --session fall.ini --back-calc --case-report out.pdf"),
         "Nachtrunk: höchstens 5 Getränke."},
    };
    for (const auto& c : cases) {
        const ShellRun run = Shell(c.command);
        EXPECT_EQ(run.status, 2) << c.command.toStdString();
        // Only part of the message is fixed, so other words may stand around it.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.line)))
            << c.command.toStdString() << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(File("out.pdf"))) << c.command.toStdString();
    }
}

// Appends a second copy of an entry to an intact file. Taking either the first or the last one
// would be a guess, so the run is refused.
TEST_F(KeptEntries, AnEntryGivenTwiceIsRefusedByName) {
    const std::string bytes = SessionFileBytes(Evening());
    // The kinds differ on purpose: a weight that contradicts the stored 80, a measured value, a
    // field of one drink row, and a count that repeats the stored 2. The last one shows that even
    // an agreeing repetition is refused.
    const struct {
        std::string added;
        const char* key;
    } cases[] = {
        {"\r\n[Gewicht]\r\n95\r\n", "[Gewicht]"},
        {"\r\n[RR_Messwert]\r\n0,40\r\n", "[RR_Messwert]"},
        {"\r\n[Verlauf2_V]\r\n1,0\r\n", "[Verlauf2_V]"},
        {"\r\n[RR_Nachtrunk_Anzahl]\r\n2\r\n", "[RR_Nachtrunk_Anzahl]"},
    };
    for (const auto& c : cases) {
        Put("fall.ini", bytes + c.added);
        // Both commands refuse every case, so a repeated [RR_Messwert] stops even a run that makes
        // no back-calculation. An unusable switch, in contrast, does not concern such a run.
        for (const QString& command : {QStringLiteral("zecholin --session fall.ini --json"), kBackCalc}) {
            const ShellRun run = Shell(command);
            EXPECT_EQ(run.status, 2) << c.key;
            EXPECT_EQ(run.err,
                      QStringLiteral("Der Eintrag %1 steht mehrfach in „fall.ini“. Welcher gilt, ist "
                                     "offen; bitte berichtigen.\n")
                          .arg(QString::fromLatin1(c.key)));
        }
    }
}

TEST_F(KeptEntries, ANulByteAnywhereMakesTheFileUnreadable) {
    SessionData data = Evening();
    // The long name pushes the measured value past the first 4096 bytes, where a check of the
    // file's first block alone would not find the NUL.
    data.Name.value = std::string(5000, 'x');
    std::string bytes = SessionFileBytes(data);
    // The suffix s keeps the full length of the literal; as a plain character pointer it would end
    // at the NUL. The blank after \0 matters too, because a digit there would be read as part of
    // the octal escape.
    bytes = Replaced(bytes, "[RR_Messwert]\r\n1,10", "[RR_Messwert]\r\n1,1\0 2"s);
    // Confirms that the name really stands before the measured value in the file; if the order of
    // the entries changed, the test would lose its point.
    ASSERT_GT(bytes.find('\0'), 4096u);
    Put("fall.ini", bytes);
    const ShellRun run = Shell(kBackCalc);
    // The file as a whole counts as unreadable, hence 1 and not the 2 of a refused entry.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("Die Sessiondatei „fall.ini“ kann nicht gelesen werden: sie enthält keine "
                             "Eingaben von Zecholin.\n"));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(KeptEntries, TheCaseFileIsNeverTheStandardOutput) {
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), Evening()).ok);
    ASSERT_TRUE(WriteSessionData(File("params.ini").toStdString(), Evening()).ok);
    // Read before any command runs, as the measure for all of them.
    const QByteArray before = Bytes("fall.ini");
    // The redirections append, or open with 1<>, because a plain > would empty the file in the
    // shell before the program starts. The link shows that the files themselves are compared and
    // not their names.
    const char* commands[] = {
        "zecholin --session fall.ini --case-report - >> fall.ini",
        "zecholin --session fall.ini --csv - >> fall.ini",
        "zecholin --session fall.ini --json >> fall.ini",
        "zecholin --session fall.ini >> fall.ini",
        "zecholin --session fall.ini --back-calc 1<> fall.ini",
        "ln -sf fall.ini link.ini; zecholin --session link.ini --json >> fall.ini",
    };
    for (const char* command : commands) {
        const ShellRun run = Shell(QString::fromLatin1(command));
        EXPECT_EQ(run.status, 1) << command;
        // The name in the middle is left open, since the cases reach the file both directly and
        // through the link.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Die Standardausgabe ist „")) &&
                    run.err.endsWith(QStringLiteral("“, die Eingabe von --session; die Ausgabe braucht eine "
                                                    "eigene Datei.\n")))
            << command << run.err.toStdString();
        // The message alone is not enough: nothing may have been written before the refusal, not
        // even one byte at the end.
        EXPECT_EQ(Bytes("fall.ini"), before) << command;
    }
    // Appending to a file of its own is still allowed, so the refusal concerns the input file and
    // not redirection as such.
    const ShellRun other = Shell(QStringLiteral("zecholin --session fall.ini --json >> out.json"));
    EXPECT_EQ(other.status, 0) << other.err.toStdString();
    EXPECT_TRUE(Bytes("out.json").startsWith("{"));
}

TEST_F(KeptEntries, AReaderThatStopsReadingGetsAGermanLineAndExitStatusOne) {
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), Evening()).ok);
    // "true" reads nothing and is gone before the program writes; the status is the program's own.
    for (const char* output : {"--case-report -", "--csv -", "--json"}) {
        // A pipeline reports the status of its last command, here that of "true". The braces
        // therefore write the program's own status to a file, and its error output goes to
        // another.
        Shell(QStringLiteral("{ zecholin --session fall.ini %1 2> err.txt; echo $? > status.txt; } | true")
                  .arg(QString::fromLatin1(output)));
        // A program ended by SIGPIPE would leave 141 here, which is 128 + 13; the line feed comes
        // from echo.
        EXPECT_EQ(Bytes("status.txt"), QByteArray("1\n")) << output;
        EXPECT_EQ(
            QString::fromUtf8(Bytes("err.txt")),
            QStringLiteral("Die Standardausgabe kann nicht geschrieben werden: der Empfänger liest nicht "
                           "mehr.\n"))
            << output;
    }
}

TEST_F(KeptEntries, BoundsFromTheDrinksAreNotCutToADisplayRange) {
    SessionData data;
    // Twice five litres at 99,99 % are almost ten litres of ethanol, far beyond any real case, to
    // push both bounds past two digits before the comma.
    data.Getr1_V.value = "05,00";
    data.Getr1_P.value = "99,99";
    data.Getr2_V.value = "05,00";
    data.Getr2_P.value = "99,99";
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), data).ok);
    const ShellRun run =
        Shell(QStringLiteral("zecholin --session fall.ini --from-drinks --incident 21:00 --json"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonObject bounds = json.value(QStringLiteral("from_drinks")).toObject();
    // A bound cut to the form 99,99 could not exceed these values. The comparison below adds that
    // minimum and maximum stay apart, while two cut bounds would coincide.
    EXPECT_GT(bounds.value(QStringLiteral("maximum")).toDouble(), 100.0) << run.out.toStdString();
    EXPECT_GT(bounds.value(QStringLiteral("minimum")).toDouble(), 99.99) << run.out.toStdString();
    EXPECT_LT(bounds.value(QStringLiteral("minimum")).toDouble(),
              bounds.value(QStringLiteral("maximum")).toDouble());
}

TEST_F(KeptEntries, RefusedBackCalculationValuesSayWhereTheyCameFromAndWhy) {
    // Ends with a blank so that a case can add its option directly.
    const QString options =
        QStringLiteral("zecholin --back-calc --incident 22:00 --sample 23:00 --measured 1,0 ");
    // The error must begin with "starts" and contain "holds". An empty "holds" marks the case that
    // is expected to succeed.
    const struct {
        QString command;
        QString starts;
        QString holds;
    } cases[] = {
        {options + QStringLiteral("--drinking-end 9:59"),
         QStringLiteral("Trinkende: „9:59“ liegt nach der Tatzeit"),
         QStringLiteral("oder mehr als 12 Stunden vor ihr; ein Trinkende wird bis 12 Stunden vor der Tatzeit "
                        "angenommen.")},
        {options + QStringLiteral("--drinking-end 22:30"),
         QStringLiteral("Trinkende: „22:30“ liegt nach der Tatzeit"),
         QStringLiteral(". Getränke nach der Tat bitte als Nachtrunk angeben.")},
        {kBackCalc, QStringLiteral("Sessiondatei „fall.ini“: Nachtrunk 2"), QStringLiteral("„25:00“")},
        {kBackCalc + QStringLiteral(" --after-drink \"22:30 0,5 5\""), QStringLiteral("Nachtrunk"),
         QStringLiteral("")},
    };
    SessionData data = Evening();
    // Index 1 is the second row, which the message counts as "Nachtrunk 2". 25:00 has the form of
    // a time but lies outside the day.
    data.Nachtrunk.value[1].Beginn = "25:00";
    // Needed by the cases that name a session; the first two give everything as options. There,
    // 9:59 is 12 hours and 1 minute before the incident at 22:00, just past the limit, and 22:30
    // is after it.
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), data).ok);
    for (const auto& c : cases) {
        const ShellRun run = Shell(c.command);
        // An --after-drink on the command line takes the place of the stored rows, so the bad
        // 25:00 among them no longer matters and the run succeeds.
        if (c.holds.isEmpty()) {
            EXPECT_EQ(run.status, 0) << c.command.toStdString() << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(run.status, 2) << c.command.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.starts) && run.err.contains(c.holds))
            << c.command.toStdString() << run.err.toStdString();
    }
}

TEST_F(KeptEntries, PeaksOfTenPerMilleAndMoreKeepTheirHundredths) {
    SessionData data;
    // A light person with five litres at 40 %, which is two litres of ethanol, brings every curve
    // above ten per mille.
    data.Gewicht.value = "50";
    data.Getr1_V.value = "05,00";
    data.Getr1_P.value = "40,00";
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), data).ok);
    const ShellRun run = Shell(QStringLiteral("zecholin --session fall.ini --json"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    const QJsonObject peak = json.value(QStringLiteral("peak")).toObject();
    const QJsonObject text = json.value(QStringLiteral("peak_text")).toObject();
    for (const char* curve : {"upper", "middle", "lower"}) {
        const double value = peak.value(QString::fromLatin1(curve)).toDouble();
        // Below 10 the text would have only one digit before the comma and the comparison would
        // not test what it should.
        ASSERT_GT(value, 10.0) << curve;
        // Builds the expected text from the JSON number: a value of 12.3449 is rounded to 12.34
        // and written as "12,34". Dropping to one decimal from ten upwards would fail here.
        EXPECT_EQ(text.value(QString::fromLatin1(curve)).toString(),
                  QString::number(std::round(value * 100.0) / 100.0, 'f', 2)
                      .replace(QLatin1Char('.'), QLatin1Char(',')))
            << curve;
    }
}

TEST_F(KeptEntries, PagesAreWrittenBelowAPathLongerThanTheSystemsLimit) {
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), Evening()).ok);
    // 22 folders of 200 characters: a name of over 4,400 bytes, which the path functions refuse.
    const QString script = QStringLiteral(
        "top=$(pwd); p=$(printf 'o%%.0s' $(seq 200)); long=''; "
        "for i in $(seq 22); do mkdir \"$p\" && cd \"$p\" || exit 9; long=\"$long$p/\"; done; cd \"$top\"; "
        "zecholin %1 \"${long}out\"; status=$?; "
        "cd \"$top\"; for i in $(seq 22); do cd \"$p\"; done; head -c 5 out; rm -f out; cd \"$top\"; "
        "rm -rf \"$p\"; exit $status");
    // The script stores the program's status in a variable, because the commands that read and
    // remove the output run before its exit. It returns to the top folder before the program
    // starts, so "fall.ini" is found by its short name. A status of 9 means that the folders could
    // not be made.
    for (const char* option : {"--csv", "--pdf", "--session fall.ini --case-report"}) {
        const ShellRun run = Shell(script.arg(QString::fromLatin1(option)));
        EXPECT_EQ(run.status, 0) << option << run.err.toStdString();
        // The script prints the first five bytes of the output: a PDF starts with its signature,
        // the CSV with the three bytes of the UTF-8 byte order mark and the first two letters of
        // its heading.
        EXPECT_TRUE(run.out == "%PDF-" || run.out == "\xEF\xBB\xBFMi") << option << run.out.toStdString();
    }
}

TEST_F(KeptEntries, UnbreakableTextsStayWithinTheCaseReportsMargins) {
    SessionData data = Evening();
    // Eighty wide letters without a blank offer no place to break a line between words, so the
    // layout has to split or shrink them to stay within the page.
    data.Name.value = std::string(80, 'W');
    data.BackCalcFileNumber.value = std::string(80, 'M');
    data.Verlauf.value[0].Name = std::string(80, 'B');
    data.VerlaufAktiv.value = 1;
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), data).ok);
    const ShellRun run = Shell(kCaseReport);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // 20 mm are 56.69 points; one point is allowed for rounding, so words may begin from 55.69
    // points on.
    constexpr double kTwentyMillimetres = 20.0 / 25.4 * 72.0;
    for (int page = 1; page <= PdfPageCount(File("out.pdf")); ++page)
        EXPECT_EQ(WordsOutsideMargins(File("out.pdf"), kTwentyMillimetres - 1.0, page), QStringList())
            << page;
}

TEST_F(KeptEntries, ACaseReportWithTheDrinkingAmountHoldsOneBloodSample) {
    ASSERT_TRUE(WriteSessionData(File("fall.ini").toStdString(), Evening()).ok);
    // The session holds a sample of 1,10 at 23:30 while the options give 1,50 at 23:45. The report
    // may show only one of them, and the options win.
    const ShellRun run = Shell(QStringLiteral("zecholin --session fall.ini --case-report out.pdf --amount "
                                              "--measured 1,50 --sample 23:45 --drinking-start 19:00"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QString text;
    // Gathers every page, since the absence of the stored value has to hold for the whole report.
    // The line feed keeps the end of one line from joining the start of the next into a false
    // match.
    for (int page = 1; page <= PdfPageCount(File("out.pdf")); ++page)
        for (const PdfLine& line : ReadPdfLines(File("out.pdf"), page))
            text += line.text + QLatin1Char('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Messwert 1,50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Messwert 1,10"))) << text.toStdString();
}

} // namespace
