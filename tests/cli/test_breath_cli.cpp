// The country of the case and the breath test on the command line, run as the real program:
// --law changes the limit times and their JSON (German output as it always was), --breath writes
// the country's verdict as text or JSON, and every refusal is one German line with exit 2.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"

namespace {

// Runs the real program in a temporary folder and checks how the country of the case and a breath
// test show in its JSON, its text, its PDF and its refusals. Session writes a file with a country
// and, if wanted, a stored breath test; Program starts the executable, and Json adds the check for
// exit 0 and parses the standard output. PerMille condenses the limit table into short texts, so
// that a whole country's levels are compared at once.
class BreathCli : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so each has a folder of its own,
    // removed with its files by the destructor. The program also runs in it, so a relative name
    // such as x.csv lands there.
    QTemporaryDir dir;

    ProgramRun Program(const QStringList& arguments) const {
        return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments, dir.path());
    }

    // The status is only an EXPECT: after a failed run the parse yields an empty object, and the
    // caller's own comparisons then fail as well.
    QJsonObject Json(const QStringList& arguments) const {
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }

    QString Session(const char* name, const std::string& law, const std::string& breathTime = {}) const {
        SessionData data;
        data.Rechtsordnung.value = law;
        data.AakZeit.value = breathTime;
        // Value and time are stored together or not at all: with no breathTime both entries stay
        // empty, and the file describes a case without a breath test.
        data.AakWert1.value = breathTime.empty() ? "" : "0,30";
        const QString file = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
        return file;
    }
};

// One text per level, such as "0.5/0.25" for per mille and mg/l, or "0.5" alone where the level
// has no breath value. QString::number drops trailing zeros, so zero per mille is "0".
QStringList PerMille(const QJsonArray& limits) {
    QStringList levels;
    for (const QJsonValue& level : limits) {
        QString text = QString::number(level[QStringLiteral("per_mille")].toDouble());
        if (level.toObject().contains(QStringLiteral("breath_mg_per_l")))
            text += QLatin1Char('/') + QString::number(level[QStringLiteral("breath_mg_per_l")].toDouble());
        levels << text;
    }
    return levels;
}

} // namespace

TEST_F(BreathCli, LawChangesTheLimitTimesAndGermanOutputStaysAsItWas) {
    // The run without --law is the yardstick. The complete objects are compared, so naming German
    // law explicitly may not add even a "law" key.
    const QJsonObject plain = Json({QStringLiteral("--json")});
    const QJsonObject german =
        Json({QStringLiteral("--json"), QStringLiteral("--law"), QStringLiteral("de")});
    EXPECT_EQ(german, plain);
    EXPECT_FALSE(plain.contains(QStringLiteral("law")));
    EXPECT_EQ(PerMille(plain[QStringLiteral("limits")].toArray()),
              (QStringList{"0", "0.3", "0.5", "0.8", "1.1", "1.6"}));
    // Each level that has a breath value pairs per mille with half its number in mg/l, as 0.8 with
    // 0.4; the zero level has none.
    const struct {
        const char* code;
        QStringList levels;
    } cases[] = {
        {"at", {"0", "0.1/0.05", "0.5/0.25", "0.8/0.4", "1.2/0.6", "1.6/0.8"}},
        {"ch", {"0", "0.1/0.05", "0.5/0.25", "0.8/0.4"}},
    };
    for (const auto& c : cases) {
        const QJsonObject json =
            Json({QStringLiteral("--json"), QStringLiteral("--law"), QString::fromLatin1(c.code)});
        EXPECT_EQ(json[QStringLiteral("law")].toString(), QString::fromLatin1(c.code));
        const QJsonArray limits = json[QStringLiteral("limits")].toArray();
        EXPECT_EQ(PerMille(limits), c.levels) << c.code;
        // The same level gives the same times under every law: 0,5 per mille is the third row.
        EXPECT_EQ(limits[2][QStringLiteral("upper")],
                  plain[QStringLiteral("limits")][2][QStringLiteral("upper")]);
    }
    // The session's country, and --law in its place.
    const QString austrian = Session("at.ini", "at");
    EXPECT_EQ(Json({QStringLiteral("--session"), austrian, QStringLiteral("--json")})[QStringLiteral("law")],
              QJsonValue(QStringLiteral("at")));
    // The file says "at", yet the key "law" is missing from the output, which is the mark of
    // German law: the option won over the stored country.
    EXPECT_FALSE(Json({QStringLiteral("--session"), austrian, QStringLiteral("--json"),
                       QStringLiteral("--law"), QStringLiteral("de")})
                     .contains(QStringLiteral("law")));
}

TEST_F(BreathCli, AnUnknownCountryIsRefusedByName) {
    // The same mistake ends differently by its origin: a wrong option value is a usage error with
    // exit 1, a wrong entry in the session file exits with 2 and names the file's section.
    const ProgramRun option = Program({QStringLiteral("--law"), QStringLiteral("fr")});
    EXPECT_EQ(option.status, 1);
    EXPECT_TRUE(option.err.contains(QStringLiteral("Zur Option „--law“ gehört de, at oder ch, nicht „fr“.")))
        << option.err.toStdString();
    const ProgramRun stored = Program({QStringLiteral("--session"), Session("fr.ini", "fr")});
    EXPECT_EQ(stored.status, 2);
    EXPECT_TRUE(stored.err.contains(QStringLiteral("[Rechtsordnung]"))) << stored.err.toStdString();
    EXPECT_TRUE(stored.out.isEmpty());
}

TEST_F(BreathCli, GermanBreathTestIsCutAndItsProcedureChecked) {
    // The mean of 0.249 and 0.252 is 0.2505, used as 0.25. Cutting each value first would give
    // 0.24 and 0.25, a mean of 0.245, and the 0.25 level would be missed; so the mean has to come
    // first.
    const QJsonObject json =
        Json({QStringLiteral("--breath"), QStringLiteral("0,249 0,252"), QStringLiteral("--breath-time"),
              QStringLiteral("22:40"), QStringLiteral("--drinking-end"), QStringLiteral("22:25"),
              QStringLiteral("--json")});
    const QJsonObject breath = json[QStringLiteral("breath")].toObject();
    EXPECT_EQ(breath[QStringLiteral("law")].toString(), QStringLiteral("de"));
    EXPECT_EQ(breath[QStringLiteral("decision")].toString(), QStringLiteral("BayObLG 2 ObOWi 598/99"));
    EXPECT_EQ(breath[QStringLiteral("single_values")].toArray(), (QJsonArray{0.249, 0.252}));
    EXPECT_EQ(breath[QStringLiteral("used_mg_per_l")].toDouble(), 0.25);
    QStringList reached;
    for (const QJsonValue& level : breath[QStringLiteral("levels")].toArray())
        if (level[QStringLiteral("reached")].toBool())
            reached << QString::number(level[QStringLiteral("mg_per_l")].toDouble());
    // A used value equal to a level counts as reaching it.
    EXPECT_EQ(reached, (QStringList{"0.1", "0.25"}));
    const QJsonObject procedure = breath[QStringLiteral("procedure")].toObject();
    // From 22:25 to 22:40 are 15 minutes, short of the 20 the text output asks for. The values are
    // still evaluated; the unmet wait is only reported.
    EXPECT_EQ(procedure[QStringLiteral("minutes_since_drink")].toInt(), 15);
    EXPECT_FALSE(procedure[QStringLiteral("wait_met")].toBool());
    EXPECT_TRUE(procedure[QStringLiteral("control_met")].toBool());

    // The same case as text, this time with a semicolon between the values: blank and semicolon
    // both separate them, since the comma belongs to the number.
    const ProgramRun text =
        Program({QStringLiteral("--breath"), QStringLiteral("0,249;0,252"), QStringLiteral("--breath-time"),
                 QStringLiteral("22:40"), QStringLiteral("--drinking-end"), QStringLiteral("22:25")});
    EXPECT_EQ(text.status, 0);
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(QStringLiteral("0,25 mg/l (BayObLG 2 ObOWi 598/99)"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Wartezeit von mindestens 20 Minuten NICHT eingehalten")));
    EXPECT_TRUE(out.contains(QStringLiteral("BGHSt 46, 358")));
    EXPECT_TRUE(out.contains(QStringLiteral("Angewandt: das Recht Deutschlands")));
}

TEST_F(BreathCli, AustrianBreathTestIsBackCalculatedToTheDriving) {
    const QJsonObject breath =
        Json({QStringLiteral("--law"), QStringLiteral("at"), QStringLiteral("--breath"),
              QStringLiteral("0,40 0,41"), QStringLiteral("--breath-time"), QStringLiteral("23:30"),
              QStringLiteral("--incident"), QStringLiteral("22:30"), QStringLiteral("--drinking-end"),
              QStringLiteral("21:00"), QStringLiteral("--json")})[QStringLiteral("breath")]
            .toObject();
    EXPECT_EQ(breath[QStringLiteral("decision")].toString(), QStringLiteral("VwGH 2004/02/0170"));
    // The mean 0.405 mg/l times 2 is 0.81 per mille; the lower value alone would give 0.80.
    EXPECT_EQ(breath[QStringLiteral("per_mille_at_test")].toDouble(), 0.81);
    const QJsonObject back = breath[QStringLiteral("back_calculation")].toObject();
    // Resorption ends two hours after 21:00, so only 23:00 to 23:30 counts for the minimum: 0.81 +
    // 0.5 x 0.1 = 0.86. The maximum takes the full hour and the safety addition: 0.81 + 0.2 + 0.2
    // = 1.21.
    EXPECT_EQ(back[QStringLiteral("minimum")].toDouble(), 0.86);
    EXPECT_EQ(back[QStringLiteral("maximum")].toDouble(), 1.21);
}

TEST_F(BreathCli, SwissBreathTestNamesTheUnitAndTheDecision) {
    // The lower value is given second, so taking simply the first one would show 0,43. The mean
    // would be 0,42; only the lower value gives the 0,41 expected below.
    const ProgramRun run =
        Program({QStringLiteral("--law"), QStringLiteral("ch"), QStringLiteral("--breath"),
                 QStringLiteral("0,43 0,41"), QStringLiteral("--breath-time"), QStringLiteral("1:10")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(
        out.contains(QStringLiteral("tiefere Einzelwert, auf zwei Dezimalen abgeschnitten: 0,41 mg/l")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("0,40 mg/l – qualifizierte Alkoholkonzentration")));
    EXPECT_TRUE(out.contains(QStringLiteral("BGer 7B_1386/2024")));
    EXPECT_TRUE(out.contains(QStringLiteral("Angewandt: das Recht der Schweiz")));
}

TEST_F(BreathCli, RefusedBreathValuesExitWithTwoAndOneGermanLine) {
    // Readable input that breaks a rule. The semicolon in ";0,25" keeps the first place empty,
    // which blanks could not express, and "0,2,5" is taken as one malformed number, not as three
    // values.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"--breath", "-0,1", "--breath-time", "22:40"},
         "Erster Einzelwert der Atemalkoholmessung -0,100 mg/l ist negativ"},
        {{"--breath", "0,25 3,5", "--breath-time", "22:40"},
         "Zweiter Einzelwert der Atemalkoholmessung 3,500 mg/l liegt über 3,000 mg/l"},
        {{"--breath", ";0,25", "--breath-time", "22:40"}, "Zweiter Einzelwert „0,25“ ohne ersten Einzelwert"},
        {{"--breath", "0,2 0,2 0,2", "--breath-time", "22:40"}, "höchstens 2 Einzelwerte, nicht 3"},
        {{"--breath", "0,25", "--breath-time", "22:40", "--drinking-end", "22:50"},
         "liegt vor dem Trinkende"},
        {{"--breath", "0,25", "--breath-time", "22:40", "--incident", "23:00"}, "liegt vor der Fahrt"},
        {{"--breath", "0,2,5", "--breath-time", "22:40"}, "„0,2,5“ ist keine Zahl in mg/l"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Program(c.arguments);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.line))) << run.err.toStdString();
        // Exactly one line break means one message line, with no usage text or second complaint
        // after it.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // What cannot be read at all is a usage error (exit 1), as for every number option.
    for (const QStringList& arguments :
         {QStringList{"--breath", "0,25"}, QStringList{"--breath", "zwei", "--breath-time", "22:40"},
          QStringList{"--breath-time", "22:40"}, QStringList{"--breath", "0,25", "--breath-time", "25:00"}}) {
        const ProgramRun run = Program(arguments);
        EXPECT_NE(run.status, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A breath test goes with no estimate's output.
    const ProgramRun withCsv =
        Program({QStringLiteral("--breath"), QStringLiteral("0,25"), QStringLiteral("--breath-time"),
                 QStringLiteral("22:40"), QStringLiteral("--csv"), QStringLiteral("x.csv")});
    // The refusal has to come before any output is opened, so x.csv may not exist afterwards.
    EXPECT_EQ(withCsv.status, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.csv"))));
}

// The page as the real printing code writes it: heading, values, rule and decision.
TEST_F(BreathCli, PageOfTheBreathTestNamesTheRuleApplied) {
    const QString pdf = dir.filePath(QStringLiteral("atem.pdf"));
    const ProgramRun run =
        Program({QStringLiteral("--law"), QStringLiteral("at"), QStringLiteral("--breath"),
                 QStringLiteral("0,40 0,41"), QStringLiteral("--breath-time"), QStringLiteral("23:30"),
                 QStringLiteral("--incident"), QStringLiteral("22:30"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    QStringList lines;
    for (const PdfLine& line : ReadPdfLines(pdf))
        lines << line.text;
    // Joined with blanks, so that a phrase the page breaks over two lines is still found.
    const QString text = lines.join(QLatin1Char(' '));
    for (const char* expected : {"Atemalkoholmessung nach dem Recht des Falls", "0,400 mg/l und 0,410 mg/l",
                                 "VwGH 2004/02/0170", "Angewandt: das Recht Österreichs"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(BreathCli, SessionKeepsTheBreathTestAndOptionsTakeTheirEntriesPlace) {
    // The stored 22:40 is what makes the run below valid: without a session, --breath without
    // --breath-time is refused.
    const QString file = Session("fall.ini", "at", "22:40");
    // The values of --breath, the time of the session.
    const QJsonObject breath =
        Json({QStringLiteral("--session"), file, QStringLiteral("--breath"), QStringLiteral("0,30"),
              QStringLiteral("--json")})[QStringLiteral("breath")]
            .toObject();
    EXPECT_EQ(breath[QStringLiteral("law")].toString(), QStringLiteral("at"));
    EXPECT_EQ(breath[QStringLiteral("time")].toString(), QStringLiteral("22:40"));
    // 0.30 mg/l times 2 under the Austrian law taken from the file.
    EXPECT_EQ(breath[QStringLiteral("per_mille_at_test")].toDouble(), 0.6);
}
