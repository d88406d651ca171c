// The command line against hostile stored values and options: stored drinks refused by name,
// option pairs that cannot both be honoured, post-incident drinks read as --drink is, parameter
// files with falling curves, a decimal comma or "nan", an impossible person, any line ends.

#include "hostile_cli.h"

namespace {

TEST_F(HostileCli, StoredDrinksThatCannotBeReadAreRefusedByName) {
    const struct {
        SessionDrink second;
        const char* line;
    } cases[] = {
        {{"24:00", "", "0,5", "5", "Bier"},
         "Getränk 2 in „abend.ini“: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)"},
        {{"19:30", "", "0,2 l", "12", "Wein"}, "Getränk 2 in „abend.ini“: „0,2 l“ ist keine Zahl"},
        {{"19:30", "", "", "12", "Wein"}, "Getränk 2 in „abend.ini“: „“ ist keine Zahl"},
        {{"", "", "0,2", "12", "Wein"}, "Getränk 2 in „abend.ini“: „“ ist keine Uhrzeit (0:00 bis 23:59)"},
    };
    for (const auto& c : cases) {
        StoredLog(c.second);
        const ShellRun run = Shell(QStringLiteral("zecholin --session abend.ini --timeline --json"));
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.err, QString::fromUtf8(c.line) + QLatin1Char('\n'));
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A drink whose entries are missing altogether keeps its place and is refused the same way.
    StoredLog({"19:30", "", "0,5", "5", "Bier"});
    QByteArray bytes = Bytes("abend.ini");
    bytes.replace("[Verlauf3_Beginn]", "[Verlauf3_Anfang]");
    Put("abend.ini", bytes);
    const ShellRun missing = Shell(QStringLiteral("zecholin --session abend.ini --timeline --json"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              QStringLiteral("Getränk 3 in „abend.ini“: „“ ist keine Uhrzeit (0:00 bis 23:59)\n"));
}

TEST_F(HostileCli, OptionsThatCannotBothBeHonouredAreUsageErrors) {
    const QString back = QStringLiteral(" --back-calc --incident 22:00 --sample 0:30 --measured 0,85");
    const QString amount = QStringLiteral(" --amount --measured 1 --sample 7:00 --drinking-start 20:00");
    const struct {
        QString arguments;
        const char* line;
    } cases[] = {
        {amount + QStringLiteral(" --drink \"19:00 0,5 5\""),
         "Die Option „--amount“ gilt nicht zusammen mit „--drink“ ohne „--case-report“."},
        {amount + QStringLiteral(" --session abend.ini --timeline"),
         "Die Option „--amount“ gilt nicht zusammen mit „--timeline“ ohne „--case-report“."},
        {back + QStringLiteral(" --deficit"),
         "Die Option „--deficit“ gilt nicht zusammen mit „--back-calc“ ohne „--session“, „--drink“ oder "
         "„--timeline“."},
        {amount + QStringLiteral(" --deficit"),
         "Die Option „--deficit“ gilt nicht zusammen mit „--amount“ ohne „--case-report“."},
        {back + QStringLiteral(" --start 18:00"),
         "Die Option „--start“ gilt nicht zusammen mit „--back-calc“ ohne „--session“."},
        {amount + QStringLiteral(" --start 18:00"),
         "Die Option „--start“ gilt nicht zusammen mit „--amount“ ohne „--session“."},
        {back + QStringLiteral(" --params p.bac"),
         "Die Option „--params“ gilt nicht zusammen mit „--back-calc“ ohne „--session“, „--drink“ oder "
         "„--timeline“."},
    };
    StoredLog({"19:30", "", "0,5", "5", "Bier"});
    for (const auto& c : cases) {
        const ShellRun run = Shell(QStringLiteral("zecholin") + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.toStdString();
        EXPECT_EQ(run.err, QString::fromUtf8(c.line) + QStringLiteral("\nHilfe: zecholin --help\n"));
        EXPECT_TRUE(run.out.isEmpty());
    }
    // With the session the start time sets its curves, which the back-calculation uses.
    EXPECT_EQ(Shell(QStringLiteral("zecholin") + back + QStringLiteral(" --session abend.ini --start 18:00"))
                  .status,
              0);
    // With an evening the parameters give its curves and the band at the sample.
    Put("p.bac", "\r\n[rDel60]\r\n1.0\r\n1.5\r\n1.9\r\n");
    EXPECT_EQ(
        Shell(QStringLiteral("zecholin") + back + QStringLiteral(" --drink \"19:00 0,5 5\" --params p.bac"))
            .status,
        0);
    // The pairs are listed once, in the help.
    const ShellRun help = Shell(QStringLiteral("zecholin --help"));
    EXPECT_TRUE(help.out.contains("--deficit mit --back-calc")) << help.out.toStdString();
}

TEST_F(HostileCli, AfterDrinksAreReadAsDrinksAre) {
    StoredLog({"19:30", "", "0,5", "5", "Bier"});
    const QString back = QStringLiteral(
        "zecholin --session abend.ini --back-calc --incident 22:00 --sample 0:30 --measured 0,85 "
        "--after-drink ");
    const struct {
        const char* value;
        int status;
        const char* line;
    } cases[] = {
        {"'elf 0,5 5'", 1, "Nachtrunk 1: „elf“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {"'22:10 NaN 5'", 1, "Nachtrunk 1: „NaN“ ist keine Zahl."},
        {"'22:10 abc 5'", 1, "Nachtrunk 1: „abc“ ist keine Zahl."},
        {"'22:10-22:05 0,5 5'", 2,
         "Nachtrunk 1: das Ende „22:05“ liegt nach der Blutentnahme 0:30 (ein Ende vor dem Beginn gilt für "
         "den "
         "folgenden Tag)."},
        {"\"$(printf '22:10\\t0,5\\t5')\"", 0, nullptr},
        {"'23:50-0:10 0,5 5'", 0, nullptr},
    };
    for (const auto& c : cases) {
        const ShellRun run = Shell(back + QString::fromLatin1(c.value));
        EXPECT_EQ(run.status, c.status) << c.value << ": " << run.err.toStdString();
        if (c.line != nullptr) {
            EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.line)) << c.value;
        }
    }
}

TEST_F(HostileCli, ParameterFilesKeepTheCurvesInOrderAndTheirNumbersAsWritten) {
    const struct {
        const char* entry;
        const char* line;
    } cases[] = {
        {"[rDel60]\r\n1.1\r\n1.0\r\n1.9\r\n",
         "„[rDel60]“ 1,1 / 1 / 1,9 in „p.bac“: die Werte der oberen, mittleren und unteren Kurve dürfen "
         "nicht "
         "fallen (die obere Kurve ist der ungünstigste Fall). Die Parameterdatei wird nicht verwendet."},
        {"[rWr]\r\n0.663\r\n0.73\r\n0.787\r\n0.7\r\n0.66\r\n0.742\r\n",
         "„[rWr]“ 0,7 / 0,66 / 0,742 in „p.bac“: die Werte der oberen, mittleren und unteren Kurve dürfen "
         "nicht "
         "fallen (die obere Kurve ist der ungünstigste Fall). Die Parameterdatei wird nicht verwendet."},
        {"[rDel60]\r\n1,5\r\n1.5\r\n1.9\r\n",
         "„[rDel60]“ (1. Wert) „1,5“ in „p.bac“: Zahlen stehen in der Parameterdatei mit Dezimalpunkt (z. B. "
         "1.5), nicht mit Komma. Die Parameterdatei wird nicht verwendet."},
        {"[rDel60]\r\nnan\r\n1.5\r\n1.9\r\n", "„[rDel60]“ (1. Wert) nan in „p.bac“: erlaubt sind 0,5 bis 3,5 "
                                              "(0,1 ‰/h). Die Parameterdatei wird nicht "
                                              "verwendet."},
    };
    for (const auto& c : cases) {
        Put("p.bac", QByteArray("\r\n") + c.entry);
        const ShellRun run = Shell(QStringLiteral("zecholin --params p.bac --json"));
        EXPECT_EQ(run.status, 2) << c.entry;
        EXPECT_EQ(run.err, QString::fromUtf8(c.line) + QLatin1Char('\n'));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(HostileCli, AnImpossiblePersonIsRefusedNamingItsInputs) {
    SessionData data;
    data.Gewicht.value = "1";
    data.Groesse.value = "2,40";
    data.Alter.value = "10";
    ASSERT_TRUE(WriteSessionData(File("p.ini").toStdString(), data).ok);
    for (const char* extra : {"", " --drink '19:00 0,5 5'"}) {
        const ShellRun run =
            Shell(QStringLiteral("zecholin --session p.ini --json") + QString::fromLatin1(extra));
        EXPECT_EQ(run.status, 2) << extra;
        EXPECT_TRUE(
            run.err.startsWith(QStringLiteral("Widmarkfaktor: Körpermasse, Größe, Alter und Geschlecht "
                                              "ergeben ")))
            << run.err.toStdString();
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("plausibel sind 0,40 bis 1,00, bitte diese Angaben prüfen")));
    }
    // With a log, a refused person value names its value and file as without one.
    data.Gewicht.value = "400";
    ASSERT_TRUE(WriteSessionData(File("p.ini").toStdString(), data).ok);
    const ShellRun heavy = Shell(QStringLiteral("zecholin --session p.ini --drink '19:00 0,5 5'"));
    EXPECT_EQ(heavy.status, 2);
    EXPECT_EQ(heavy.err,
              QStringLiteral("Körpermasse in „p.ini“: „400“ liegt nicht im Bereich 1 bis 300 kg.\n"));
}

// A session file with no entry of the program is not taken for the design values; one with lone CRs
// as line ends is read.
TEST_F(HostileCli, SessionFilesAreReadWithAnyLineEndsOrRefused) {
    Put("liste.ini", "Einkaufsliste\r\nBrot\r\n");
    const ShellRun refused = Shell(QStringLiteral("zecholin --session liste.ini --json"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("Die Sessiondatei „liste.ini“ kann nicht gelesen werden: sie enthält keine "
                             "Eingaben von Zecholin.\n"));
    Put("mac.ini", "\r[Gewicht]\r80\r\r[Name]\rMax Muster\r");
    const ShellRun read = Shell(QStringLiteral("zecholin --session mac.ini --json"));
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    Put("unix.ini", "\n[Gewicht]\n80\n\n[Name]\nMax Muster\n");
    EXPECT_EQ(read.out, Shell(QStringLiteral("zecholin --session unix.ini --json")).out);
    EXPECT_NE(read.out, Shell(QStringLiteral("zecholin --json")).out);
}

} // namespace
