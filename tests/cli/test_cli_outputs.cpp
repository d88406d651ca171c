// The command line's outputs against hostile targets: descriptor names written like the standard
// output, every output checked before any is written, a full disk and a failed write named.

#include "hostile_cli.h"

namespace {

TEST_F(HostileCli, DescriptorNamesAreWrittenLikeTheStandardOutput) {
    const ShellRun appended =
        Shell(QStringLiteral("printf 'WICHTIG\\n' > log.txt; zecholin --csv /dev/stdout >> log.txt"));
    EXPECT_EQ(appended.status, 0) << appended.err.toStdString();
    const QByteArray log = Bytes("log.txt");
    EXPECT_TRUE(log.startsWith("WICHTIG\n")) << log.left(40).toStdString();
    EXPECT_GT(log.count('\n'), 100);

    // Counted as the standard output: two outputs cannot share it, and nothing is written.
    const char* twice[] = {"zecholin --csv /dev/stdout --json > out.txt",
                           "zecholin --pdf /proc/self/fd/1 --json > out.txt",
                           "zecholin --csv /dev/fd/1 --pdf - > out.txt"};
    for (const char* command : twice) {
        const ShellRun run = Shell(QString::fromLatin1(command));
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral(
                      "Die Standardausgabe kann nur eine Ausgabe aufnehmen (--json, --pdf - oder --csv -)."))
            << command;
        EXPECT_TRUE(Bytes("out.txt").isEmpty()) << command;
    }

    // Standard error and another descriptor of the process get the bytes appended, too.
    const ShellRun toError =
        Shell(QStringLiteral("printf 'ALT\\n' > err.txt; zecholin --csv /dev/stderr 2>> err.txt"));
    EXPECT_EQ(toError.status, 0);
    EXPECT_TRUE(Bytes("err.txt").startsWith("ALT\n"));
    EXPECT_GT(Bytes("err.txt").count('\n'), 100);
    const ShellRun pdfToFd =
        Shell(QStringLiteral("printf 'ALT\\n' > fd.txt; zecholin --pdf /proc/self/fd/3 3>> fd.txt"));
    EXPECT_EQ(pdfToFd.status, 0) << pdfToFd.err.toStdString();
    EXPECT_TRUE(Bytes("fd.txt").startsWith("ALT\n%PDF-"));
}

TEST_F(HostileCli, EveryOutputIsCheckedBeforeAnyIsWritten) {
    Put("out.csv", "ALT\n");
    const ShellRun run = Shell(QStringLiteral("zecholin --csv out.csv --pdf nodir/x.pdf"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Die Datei „nodir/x.pdf“ konnte nicht geschrieben werden. Der Ordner "
                                      "existiert nicht (mehr).\n"));
    EXPECT_EQ(Bytes("out.csv"), QByteArray("ALT\n"));
}

// A full disk under the standard output is named as such on every path, the drink log's included.
TEST_F(HostileCli, FullDiskIsNamedOnEveryPath) {
    const char* commands[] = {
        "zecholin --json > /dev/full",
        "zecholin --drink '19:00 0,5 5' --json > /dev/full",
        "zecholin --drink '19:00 0,5 5' --csv - > /dev/full",
        "zecholin --back-calc --incident 22:00 --sample 0:30 --measured 0,85 > /dev/full",
    };
    for (const char* command : commands) {
        const ShellRun run = Shell(QString::fromLatin1(command));
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err,
                  QStringLiteral("Die Standardausgabe kann nicht geschrieben werden: kein Platz mehr auf "
                                 "dem Datenträger.\n"))
            << command;
    }
}

// After a write that fails although its destination was checked, the outputs already written are
// named.
TEST_F(HostileCli, AFailedWriteNamesWhatWasWrittenBefore) {
    const ShellRun run = Shell(QStringLiteral("zecholin --csv - --pdf /proc/self/fd/3 3>/dev/full"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.err.endsWith(QStringLiteral("Die Kurven (--csv) stehen bereits auf der Standardausgabe.\n")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.isEmpty());
    // A descriptor open for reading only is found by the check, before anything is written.
    const ShellRun early = Shell(QStringLiteral("zecholin --csv - --pdf /proc/self/fd/3 3</dev/null"));
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.err,
              QStringLiteral("Die Datei „/proc/self/fd/3“ konnte nicht geschrieben werden. Das Programm "
                             "hat diesen Kanal nicht zum Schreiben offen.\n"));
    EXPECT_TRUE(early.out.isEmpty());
}

} // namespace
