// The court's calculations on the command line, run as the real program: the bounds from the
// drinks (text, JSON, page), the back-calculation beside an evening (plausibility, the log's band),
// a second sample, lab values and serum, the Nachtrunk maximum, and the refusals (exit 2, one
// German line, nothing on standard output).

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

QStringList Args(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

class CourtCli : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    ProgramRun Program(const QStringList& arguments) const {
        return RunProgramIn(QStringLiteral(ZECHOLIN_PROGRAM), arguments, dir.path());
    }

    // An 80 kg man in the general mode (factors 0,663 .. 0,787), otherwise the window's design
    // values: 1 l at 5 % over 60 minutes from 19:00.
    QString ManOf80Kg() const {
        SessionData data;
        data.Gewicht.value = "80";
        data.Mode.value = 1;
        const QString file = File("mann80.ini");
        EXPECT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
        return file;
    }

    // A man of 78 kg in the general mode, with the heaviest weight of a range stored where given.
    QString ManOf78Kg(const char* massTo) const {
        SessionData data;
        data.Gewicht.value = "78";
        data.Mode.value = 1;
        data.GewichtBis.value = massTo;
        const QString file = dir.filePath(QStringLiteral("mann78-%1.ini").arg(QString::fromLatin1(massTo)));
        EXPECT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
        return file;
    }

    QJsonObject Json(const QStringList& arguments) const {
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }
};

QJsonArray Levels(std::initializer_list<double> levels) {
    QJsonArray array;
    for (const double level : levels)
        array.append(level);
    return array;
}

// Beer and schnapps from 20:00 to 1:00: 2,5 l at 5 % (100 g) and 0,2 l at 40 % (64 g).
const QStringList kEvening = Args({"--drink", "20:00-1:00 2,5 5", "--drink", "20:00-1:00 0,2 40"});

TEST_F(CourtCli, BoundsFromTheDrinksInJsonBesideTheLog) {
    // 164 g at 1:00 (5 h): 0,9 x 164 / (0,663 x 80) - 0,5 = 2,2828 -> 2,29;
    // 0,7 x 164 / (0,787 x 80) - 1,0 - 0,2 = 0,6234 -> 0,62.
    const QJsonObject json = Json(Args({"--from-drinks", "--incident", "1:00", "--session"})
                                  << ManOf80Kg() << kEvening << "--json");
    const QJsonObject bounds = json[QStringLiteral("from_drinks")].toObject();
    EXPECT_EQ(bounds.size(), 10);
    EXPECT_EQ(bounds[QStringLiteral("grams")].toDouble(), 164.0);
    EXPECT_EQ(bounds[QStringLiteral("hours")].toDouble(), 5.0);
    EXPECT_EQ(bounds[QStringLiteral("maximum")].toDouble(), 2.29);
    EXPECT_EQ(bounds[QStringLiteral("maximum_text")].toString(), QStringLiteral("2,29"));
    EXPECT_EQ(bounds[QStringLiteral("minimum")].toDouble(), 0.62);
    EXPECT_EQ(bounds[QStringLiteral("minimum_text")].toString(), QStringLiteral("0,62"));
    EXPECT_EQ(bounds[QStringLiteral("factor_maximum")].toDouble(), 0.663);
    EXPECT_EQ(bounds[QStringLiteral("factor_minimum")].toDouble(), 0.787);
    EXPECT_EQ(bounds[QStringLiteral("levels_maximum")].toArray(), Levels({2.0}));
    EXPECT_EQ(bounds[QStringLiteral("levels_minimum")].toArray(), Levels({0.3, 0.5}));
    // The log's own keys stay beside it.
    EXPECT_EQ(json[QStringLiteral("drinks")].toArray().size(), 2);
}

TEST_F(CourtCli, BoundsFromTheSessionsEveningAsTextAndPage) {
    // 1 l at 5 % (40 g) from 19:00 to 20:00; at 20:30 all of it: 0,9 x 40 / 53,04 - 0,15 -> 0,53.
    const QString session = ManOf80Kg();
    const ProgramRun text = Program(Args({"--from-drinks", "--incident", "20:30", "--session"}) << session);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(
        QStringLiteral("Ergebnis zur Tatzeit 20:30 Uhr: Höchstwert 0,53 ‰, Mindestwert 0,00 ‰.")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("2. Bis zur Tatzeit getrunkener Alkohol")));
    EXPECT_TRUE(out.endsWith(QStringLiteral("keine Rechtsberatung.\n")));

    const ProgramRun page = Program(Args({"--from-drinks", "--incident", "20:30", "--session"})
                                    << session << "--pdf" << File("h.pdf"));
    ASSERT_EQ(page.status, 0) << page.err.toStdString();
    EXPECT_TRUE(page.out.isEmpty());
    QStringList lines;
    for (int p = 1; p <= PdfPageCount(File("h.pdf")); ++p)
        for (const PdfLine& line : ReadPdfLines(File("h.pdf"), p))
            lines << line.text;
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("Höchst- und Mindestwert aus den Trinkmengen zur Tatzeit"));
    EXPECT_TRUE(all.contains(QStringLiteral("Höchstwert 0,53 ‰"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Hochrechnung erstellt mit ZECHOLIN"))) << all.toStdString();
}

TEST_F(CourtCli, BackCalculationBesideTheEveningSaysWhetherTheDrinksExplainIt) {
    const QString session = ManOf80Kg();
    struct Case {
        const char* measured;
        bool explained;
        double minimum;
    };
    // Sample at 3:30 for an incident at 1:00, drinking to 1:00: 30 minutes back-calculated for the
    // minimum (0,05). The drinks give at most 2,29 at 1:00.
    for (const Case& c : {Case{"2,24", true, 2.29}, Case{"2,25", false, 2.30}}) {
        const QJsonObject json = Json(Args({"--back-calc", "--incident", "1:00", "--sample", "3:30",
                                            "--measured", c.measured, "--drinking-end", "1:00", "--session"})
                                      << session << kEvening << "--json");
        const QJsonObject backCalc = json[QStringLiteral("back_calc")].toObject();
        const QJsonObject plausibility = backCalc[QStringLiteral("plausibility")].toObject();
        EXPECT_EQ(plausibility[QStringLiteral("explained")].toBool(), c.explained) << c.measured;
        EXPECT_EQ(plausibility[QStringLiteral("from_drinks_maximum")].toDouble(), 2.29);
        EXPECT_EQ(plausibility[QStringLiteral("back_calc_minimum")].toDouble(), c.minimum);
        // The band is the log's, at 450 minutes after 20:00.
        EXPECT_TRUE(backCalc[QStringLiteral("band_at_sample")].isObject());
        EXPECT_EQ(json[QStringLiteral("drinks")].toArray().size(), 2);
    }
    const ProgramRun text = Program(Args({"--back-calc", "--incident", "1:00", "--sample", "3:30",
                                          "--measured", "2,25", "--drinking-end", "1:00", "--session"})
                                    << session << kEvening);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(
        QStringLiteral("die angegebenen Getränke erklären den Messwert nicht")));
    // Without an evening there is nothing to hold the sample against.
    const QJsonObject alone =
        Json(Args({"--back-calc", "--incident", "1:00", "--sample", "2:30", "--measured", "2,25", "--json"}));
    EXPECT_TRUE(alone[QStringLiteral("back_calc")].toObject()[QStringLiteral("plausibility")].isNull());
}

TEST_F(CourtCli, NachtrunkEndingJustBeforeTheSampleStaysInTheMaximum) {
    // 0,1 l at 40 % from 23:00 to 23:20, sample 23:30: the maximum 1,20 + 0,30 + 0,20 = 1,70; the
    // minimum takes off 32 x 0,9 / (0,663 x 80) = 0,5430 -> 0,55.
    const QJsonObject json =
        Json(Args({"--back-calc", "--incident", "22:00", "--sample", "23:30", "--measured", "1,20",
                   "--after-drink", "23:00-23:20 0,1 40", "--session"})
             << ManOf80Kg() << "--json");
    const QJsonObject backCalc = json[QStringLiteral("back_calc")].toObject();
    EXPECT_EQ(backCalc[QStringLiteral("maximum")].toDouble(), 1.7);
    EXPECT_EQ(backCalc[QStringLiteral("minimum")].toDouble(), 0.65);
    const QJsonObject after = backCalc[QStringLiteral("after_drinking")].toObject();
    EXPECT_EQ(after[QStringLiteral("ethanol_g_maximum")].toDouble(), 0.0);
    EXPECT_FALSE(
        after[QStringLiteral("drinks")].toArray()[0].toObject()[QStringLiteral("counted_maximum")].toBool());
}

TEST_F(CourtCli, SecondSampleAndSerumValues) {
    // 0,762 / 0,690 per mille an hour apart, drinking ended 20:00: first 0,76 + 0,10 = 0,86 and
    // 0,77 + 0,20 + 0,20 = 1,17; second 0,69 + 0,20 = 0,89 and 0,69 + 0,40 + 0,20 = 1,29.
    const QJsonObject json =
        Json(Args({"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "0,762",
                   "--drinking-end", "20:00", "--sample2", "0:00", "--measured2", "0,690", "--json"}));
    const QJsonObject backCalc = json[QStringLiteral("back_calc")].toObject();
    EXPECT_EQ(backCalc[QStringLiteral("minimum")].toDouble(), 0.86);
    EXPECT_EQ(backCalc[QStringLiteral("maximum")].toDouble(), 1.29);
    EXPECT_EQ(backCalc[QStringLiteral("measured_per_mille")].toDouble(), 0.762);
    const QJsonObject second = backCalc[QStringLiteral("second_sample")].toObject();
    EXPECT_EQ(second[QStringLiteral("sample")].toString(), QStringLiteral("0:00"));
    EXPECT_EQ(second[QStringLiteral("measured")].toDouble(), 0.69);
    EXPECT_EQ(second[QStringLiteral("minimum")].toDouble(), 0.89);
    EXPECT_EQ(second[QStringLiteral("maximum")].toDouble(), 1.29);
    // Without binary noise; 0,072 is inside the spread of 0,1 per mille: no statement.
    EXPECT_EQ(second[QStringLiteral("change_per_hour")].toDouble(), 0.072);
    EXPECT_EQ(second[QStringLiteral("phase")].toString(), QStringLiteral("undetermined"));

    // Serum 1,48 g/l: 1,48 / 1,236 = 1,1974 per mille for the minimum, 1,48 / 1,2 = 1,2333 for the
    // maximum.
    const QJsonObject serum =
        Json(Args({"--back-calc", "--incident", "22:00", "--sample", "23:30", "--measured", "1,48", "--serum",
                   "--json"}))[QStringLiteral("back_calc")]
            .toObject();
    EXPECT_NEAR(serum[QStringLiteral("measured_per_mille")].toDouble(), 1.48 / 1.236, 1e-9);
    EXPECT_NEAR(serum[QStringLiteral("measured_per_mille_maximum")].toDouble(), 1.48 / 1.2, 1e-9);
    // Nothing back-calculated for the minimum inside the two hours: 1,19; maximum 1,24 + 0,30 + 0,20.
    EXPECT_EQ(serum[QStringLiteral("minimum")].toDouble(), 1.19);
    EXPECT_EQ(serum[QStringLiteral("maximum")].toDouble(), 1.74);
}

// The fullest case (serum, a second sample, a Nachtrunk, an evening beside it) runs over one
// page: it goes on on the next, every page keeps its margins and is numbered, nothing is lost.
// Published cases and the rules they stand for, run through the real program.
TEST_F(CourtCli, PublishedCasesOfTheCourtsRules) {
    struct Case {
        const char* name;
        QStringList arguments;
        double minimum;
        double maximum;
        const char* phase; // of the second sample; "" without one
        bool caution;
    };
    const Case cases[] = {
        // BGHSt 25, 246: back-calculation needs complete uptake; a second sample 0,11 above the
        // first ends it for the minimum, which stays at the first measured value.
        {"rising",
         Args({"--incident", "22:00", "--sample", "23:00", "--measured", "0,80", "--sample2", "23:30",
               "--measured2", "0,91", "--drinking-end", "18:00"}),
         0.8, 1.41, "rising", false},
        // The same 0,10 apart is exactly the permitted spread: no statement, the rules as before.
        {"rising at the spread",
         Args({"--incident", "22:00", "--sample", "23:00", "--measured", "0,80", "--sample2", "23:30",
               "--measured2", "0,90", "--drinking-end", "18:00"}),
         0.9, 1.4, "undetermined", false},
        // OLG Karlsruhe 2 Ss 239/96: 0,91 to 0,86 per mille in 15 minutes allows no conclusion.
        {"Karlsruhe",
         Args({"--incident", "22:00", "--sample", "23:00", "--measured", "0,91", "--sample2", "23:15",
               "--measured2", "0,86"}),
         0.86, 1.31, "undetermined", false},
        // 2,03 to 2,02 per mille: 0,01 is no trend (BGH NStZ 2001, 418: no elimination rate).
        {"no trend",
         Args({"--incident", "22:55", "--sample", "1:58", "--measured", "2,03", "--sample2", "2:13",
               "--measured2", "2,02"}),
         2.13, 2.88, "undetermined", false},
        // BGH IV ZR 212/01: serum 1,45 g/l / 1,2 for the maximum = 1,21 + 0,60 + 0,20 = 2,01, the
        // level of § 21 StGB; the minimum / 1,236 = 1,17 + 0,10.
        {"serum", Args({"--incident", "22:00", "--sample", "1:00", "--measured", "1,45", "--serum"}), 1.27,
         2.01, "", false},
        // BGHSt 37, 231: 11,5 hours between incident and sample; 0,50 + 2,30 + 0,20.
        {"beyond ten hours", Args({"--incident", "22:00", "--sample", "9:30", "--measured", "0,50"}), 1.45,
         3.0, "", true},
    };
    for (const Case& c : cases) {
        const QJsonObject json = Json(Args({"--back-calc"}) << c.arguments << "--json");
        const QJsonObject backCalc = json[QStringLiteral("back_calc")].toObject();
        EXPECT_EQ(backCalc[QStringLiteral("minimum")].toDouble(), c.minimum) << c.name;
        EXPECT_EQ(backCalc[QStringLiteral("maximum")].toDouble(), c.maximum) << c.name;
        EXPECT_EQ(backCalc[QStringLiteral("second_sample")].toObject()[QStringLiteral("phase")].toString(),
                  QString::fromLatin1(c.phase))
            << c.name;
        EXPECT_EQ(backCalc[QStringLiteral("caution")].isString(), c.caution) << c.name;
    }
    // The change between 2,03 and 2,02 in 15 minutes without binary noise.
    const QJsonObject noTrend =
        Json(Args({"--back-calc", "--incident", "22:55", "--sample", "1:58", "--measured", "2,03",
                   "--sample2", "2:13", "--measured2", "2,02", "--json"}));
    EXPECT_EQ(noTrend[QStringLiteral("back_calc")]
                  .toObject()[QStringLiteral("second_sample")]
                  .toObject()[QStringLiteral("change_per_hour")]
                  .toDouble(),
              0.04);
    const ProgramRun text = Program(Args({"--back-calc", "--incident", "22:55", "--sample", "1:58",
                                          "--measured", "2,03", "--sample2", "2:13", "--measured2", "2,02"}));
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(QStringLiteral("keine Aussage"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Der Wert fällt"))) << out.toStdString();
    const ProgramRun late = Program(
        Args({"--back-calc", "--incident", "22:00", "--sample", "9:30", "--measured", "0,50", "--pdf"})
        << File("spaet.pdf"));
    ASSERT_EQ(late.status, 0) << late.err.toStdString();
    QStringList lines;
    for (const PdfLine& line : ReadPdfLines(File("spaet.pdf")))
        lines << line.text;
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("BGHSt 37, 231")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

// KG Berlin (4) 121 Ss 57/12: the control calculation both ways. An 80 kg man who names 3 l of
// beer and 0,2 l at 40 % by 23:00 cannot have 0,30 per mille at midnight: the drinks' minimum lies
// far above the back-calculated maximum (0,30 + 0,10 + 0,20).
TEST_F(CourtCli, PlausibilityBothWays) {
    const QString session = ManOf80Kg();
    struct Case {
        const char* measured;
        const char* verdict;
        bool explained;
    };
    const Case cases[] = {
        {"0,30", "less_drunk_than_stated", false},
        {"1,40", "explained", true},
        {"3,50", "more_drunk_than_stated", false},
    };
    for (const Case& c : cases) {
        const QJsonObject json =
            Json(Args({"--back-calc", "--incident", "23:30", "--sample", "0:00", "--measured", c.measured,
                       "--drink", "20:00-23:00 3 5", "--drink", "22:00-23:00 0,2 40", "--session"})
                 << session << "--json");
        const QJsonObject plausibility =
            json[QStringLiteral("back_calc")].toObject()[QStringLiteral("plausibility")].toObject();
        EXPECT_EQ(plausibility[QStringLiteral("verdict")].toString(), QString::fromLatin1(c.verdict))
            << c.measured;
        EXPECT_EQ(plausibility[QStringLiteral("explained")].toBool(), c.explained) << c.measured;
    }
    const QJsonObject low =
        Json(Args({"--back-calc", "--incident", "23:30", "--sample", "0:00", "--measured", "0,30", "--drink",
                   "20:00-23:00 3 5", "--drink", "22:00-23:00 0,2 40", "--session"})
             << session << "--json");
    const QJsonObject p =
        low[QStringLiteral("back_calc")].toObject()[QStringLiteral("plausibility")].toObject();
    EXPECT_EQ(p[QStringLiteral("back_calc_maximum")].toDouble(), 0.6);
    EXPECT_GT(p[QStringLiteral("from_drinks_minimum")].toDouble(), 1.0);
    const ProgramRun text =
        Program(Args({"--back-calc", "--incident", "23:30", "--sample", "0:00", "--measured", "0,30",
                      "--drink", "20:00-23:00 3 5", "--drink", "22:00-23:00 0,2 40", "--session"})
                << session);
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(QStringLiteral("KG Berlin (4) 121 Ss 57/12"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("getrunken wurde weniger"))) << out.toStdString();
}

// The lab's single values on the command line: the mean, the values and their spread in the
// text; a spread beyond the rule refused with exit 2, the rule and the spread named.
TEST_F(CourtCli, SingleValuesOfTheLab) {
    const QJsonObject json = Json(Args({"--back-calc", "--incident", "22:00", "--sample", "23:00",
                                        "--measured", "1,12 1,14 1,10 1,13", "--json"}));
    const QJsonObject backCalc = json[QStringLiteral("back_calc")].toObject();
    EXPECT_EQ(backCalc[QStringLiteral("measured_per_mille")].toDouble(), 1.1225);
    EXPECT_EQ(backCalc[QStringLiteral("minimum")].toDouble(), 1.12);
    // 1,13 + 0,20 + 0,20.
    EXPECT_EQ(backCalc[QStringLiteral("maximum")].toDouble(), 1.53);
    const ProgramRun text = Program(Args(
        {"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "1,12;1,14;1,10;1,13"}));
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(QStringLiteral("Einzelwerte des Labors 1,12; 1,14; 1,10; 1,13 ‰")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Streuung 0,04 ‰"))) << out.toStdString();
    const ProgramRun refused =
        Program(Args({"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "0,80 0,91"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(
        refused.err,
        QStringLiteral("Messwert: Die Einzelwerte „0,80 0,91“ streuen um 0,11 ‰ (größter minus kleinster "
                       "Wert); zulässig sind unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts (BGHSt 28, 1), "
                       "hier 0,1 ‰. Der Mittelwert ist nicht verwertbar.\n"));
}

TEST_F(CourtCli, LongBackCalculationRunsOnToANumberedSecondPage) {
    const ProgramRun run =
        Program(Args({"--back-calc", "--incident", "22:00", "--sample", "23:30", "--measured", "1,234",
                      "--serum", "--sample2", "0:30", "--measured2", "1,10", "--after-drink",
                      "23:00-23:20 0,1 40", "--drink", "19:00-21:30 2 5", "--session"})
                << ManOf80Kg() << "--pdf" << File("lang.pdf"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Two pages of steps, then the facts and rates on a page of their own.
    ASSERT_EQ(PdfPageCount(File("lang.pdf")), 3);
    QStringList lines;
    for (const int page : {1, 2, 3}) {
        EXPECT_EQ(WordsOutsideMargins(File("lang.pdf"), 15 / 25.4 * 72 - 0.5, page), QStringList()) << page;
        for (const PdfLine& line : ReadPdfLines(File("lang.pdf"), page))
            lines << line.text;
    }
    for (const char* expected : {"Seite 1 von 3", "Seite 2 von 3", "Seite 3 von 3", "– Trinkende unbekannt",
                                 "keine Rechtsberatung.", "Rückrechnung erstellt mit ZECHOLIN"})
        EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(CourtCli, RefusalsAndUsage) {
    struct Case {
        QStringList arguments;
        int status;
        const char* line;
    };
    const QStringList backCalc =
        Args({"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "0,76"});
    const Case cases[] = {
        {Args({"--from-drinks", "--incident", "24:00"}), 2,
         "Tatzeit: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {backCalc + Args({"--sample2", "22:30", "--measured2", "0,7"}), 2,
         "Zweite Blutentnahme: „22:30“ liegt nicht nach der ersten Blutentnahme 23:00."},
        {backCalc + Args({"--sample2", "10:01", "--measured2", "0,7"}), 2,
         "Zweite Blutentnahme: „10:01“ liegt vor der Tatzeit 22:00 und wird darum als Uhrzeit des folgenden "
         "Tages gelesen; so liegt sie mehr als 12 Stunden nach der Tatzeit."},
        {backCalc + Args({"--sample2", "0:00", "--measured2", "0,7001"}), 2,
         "Messwert der zweiten Blutprobe: „0,7001“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,999 ‰ "
         "mit "
         "höchstens drei Nachkommastellen)."},
        // The drinking amount keeps its two decimals and its own range.
        {Args({"--amount", "--measured", "1,234", "--sample", "7:00", "--drinking-start", "20:00"}), 2,
         "Messwert: „1,234“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,99 ‰ mit höchstens zwei "
         "Nachkommastellen)."},
        {Args({"--from-drinks"}), 1, "Zur Hochrechnung aus Trinkmengen fehlt die Option „--incident“."},
        {Args({"--from-drinks", "--back-calc", "--incident", "1:00", "--sample", "2:00", "--measured", "1"}),
         1, "Die Option „--from-drinks“ gilt nicht zusammen mit „--back-calc“."},
        {backCalc + Args({"--sample2", "0:00"}), 1, "Zur zweiten Blutprobe fehlt die Option „--measured2“."},
        {Args({"--serum"}), 1, "Die Option „--serum“ gilt nur zusammen mit „--back-calc“."},
        {Args({"--from-drinks", "--incident", "1:00", "--csv", "k.csv"}), 1,
         "Die Option „--csv“ gilt nicht zusammen mit „--from-drinks“."},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Program(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.line));
        if (c.status == 2) {
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

} // namespace

namespace {

// A case file as the window keeps it: the evening in the drink log (20:30 to 0:45) and in use,
// the incident with a Nachtrunk, a second sample and serum values.
SessionData CaseOnTheLog() {
    SessionData data;
    data.Gewicht.value = "80";
    data.Verlauf.value = {{"20:30", "21:30", "1,0", "5", "Bier"}, {"23:45", "0:45", "1,5", "5", "Bier"}};
    data.VerlaufAktiv.value = 1;
    data.BackCalcIncident.value = "1:00";
    data.BackCalcSample.value = "2:30";
    data.BackCalcMeasured.value = "1,10";
    data.BackCalcDrinkingEnd.value = "23:00";
    data.BackCalcFileNumber.value = "12 Js 345/26";
    data.Nachtrunk.value = {{"1:15", "1:30", "0,33", "5", "Bier"}};
    data.BackCalcSample2.value = "3:30";
    data.BackCalcMeasured2.value = "1,0";
    data.BackCalcSerum.value = 1;
    return data;
}

const QStringList kCaseAsOptions =
    Args({"--incident", "1:00", "--sample", "2:30", "--measured", "1,10", "--drinking-end", "23:00",
          "--after-drink", "1:15-1:30 0,33 5", "--sample2", "3:30", "--measured2", "1,0", "--serum"});

} // namespace

// The file alone gives the whole back-calculation: the same "back_calc" object as the values typed
// as options, with the band from the drink log in use; an option given takes its entry's place.
TEST_F(CourtCli, CaseFileAloneGivesTheBackCalculation) {
    const QString file = File("fall.ini");
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), CaseOnTheLog()).ok);
    SessionData evening = CaseOnTheLog();
    evening.VerlaufAktiv.value = 0;
    evening.Nachtrunk.value.clear();
    evening.BackCalcSample2.value.clear();
    evening.BackCalcMeasured2.value.clear();
    evening.BackCalcSerum.value = 0;
    evening.BackCalcIncident.value = evening.BackCalcSample.value = evening.BackCalcMeasured.value = "";
    evening.BackCalcDrinkingEnd.value = "";
    const QString bare = File("abend.ini");
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(bare).toStdString(), evening).ok);

    const QJsonObject fromFile = Json(Args({"--session"}) << file << "--back-calc"
                                                          << "--json")[QStringLiteral("back_calc")]
                                     .toObject();
    const QJsonObject typed =
        Json(Args({"--session"}) << bare << "--timeline"
                                 << "--back-calc" << kCaseAsOptions << "--json")[QStringLiteral("back_calc")]
            .toObject();
    EXPECT_EQ(fromFile, typed);
    EXPECT_TRUE(fromFile[QStringLiteral("band_at_sample")].isObject());
    EXPECT_TRUE(fromFile[QStringLiteral("second_sample")].isObject());
    EXPECT_FALSE(fromFile[QStringLiteral("after_drinking")].isNull());
    // Without the log the band comes from the main window's drinks: another band.
    const QJsonObject onMain = Json(Args({"--session"}) << bare << "--back-calc" << kCaseAsOptions
                                                        << "--json")[QStringLiteral("back_calc")]
                                   .toObject();
    EXPECT_NE(onMain[QStringLiteral("band_at_sample")], fromFile[QStringLiteral("band_at_sample")]);

    // An option overrides its entry.
    const QJsonObject later = Json(Args({"--session"}) << file << "--back-calc"
                                                       << "--measured"
                                                       << "1,30"
                                                       << "--json")[QStringLiteral("back_calc")]
                                  .toObject();
    EXPECT_NE(later[QStringLiteral("minimum")], fromFile[QStringLiteral("minimum")]);

    // The text names the evening and says where the drinking end differs from its last drink.
    const ProgramRun text = Program(Args({"--session"}) << file << "--back-calc");
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("Verglichener Abend: Trinkverlauf 20:30 bis 0:45 Uhr am Folgetag."))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Hinweis: Das angegebene Trinkende 23:00 Uhr weicht vom Ende des letzten "
                                  "Getränks dieses Abends (0:45 Uhr) ab"))
        << text.out.toStdString();
}

// --deficit switches the case's deficit on; the log's summary gives each curve's peak at its own
// clock time and day, as the drink log's dialog and page do.
TEST_F(CourtCli, DeficitAndTheLogSummaryFromTheCase) {
    SessionData data = CaseOnTheLog();
    const QString file = File("fall.ini");
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
    const QJsonObject plain = Json(Args({"--session"}) << file << "--back-calc"
                                                       << "--json");
    const QJsonObject deficit = Json(Args({"--session"}) << file << "--back-calc"
                                                         << "--deficit"
                                                         << "--json");
    EXPECT_NE(plain[QStringLiteral("back_calc")].toObject()[QStringLiteral("band_at_sample")],
              deficit[QStringLiteral("back_calc")].toObject()[QStringLiteral("band_at_sample")]);
    data.Resorptionsdefizit.value = 1;
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
    EXPECT_EQ(Json(Args({"--session"}) << file << "--back-calc"
                                       << "--json"),
              deficit);

    const ProgramRun summary = Program(Args({"--session"}) << file << "--timeline"
                                                           << "--deficit");
    ASSERT_EQ(summary.status, 0) << summary.err.toStdString();
    const QString first = QString(summary.out).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Maximum: obere Kurve "))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("(+1 Tag)"))) << first.toStdString();
}

// The drinking amount's fields are read by the dialog's reader, in the dialog's order: with two
// faults the command line names the first field of the dialog, as the dialog does.
TEST_F(CourtCli, AmountNamesTheSameFirstFaultAsTheDialog) {
    const ProgramRun run =
        Program(Args({"--amount", "--measured", "1,234", "--sample", "7:00", "--drinking-start", "25:00"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              QStringLiteral(
                  "Messwert: „1,234“ ist kein gültiger Wert (eine Zahl von 0,01 bis 9,99 ‰ mit höchstens "
                  "zwei Nachkommastellen).\n"));
    const ProgramRun start =
        Program(Args({"--amount", "--measured", "1,2", "--sample", "7:00", "--drinking-start", "25:00"}));
    EXPECT_EQ(start.err, QStringLiteral("Trinkbeginn: „25:00“ ist keine Uhrzeit (0:00 bis 23:59).\n"));
}

// ---- the body weight as a range ----

TEST_F(CourtCli, WeightRangeGivesEachBoundItsFavourableWeight) {
    // 164 g at 1:00 (5 h): 0,9 x 164 / (0,663 x 78) - 0,5 = 2,3542 -> 2,36 with the lightest weight;
    // 0,7 x 164 / (0,787 x 84) - 1,0 - 0,2 = 0,5366 -> 0,53 with the heaviest (78 kg alone: 0,67).
    struct Row {
        QStringList weight; // the session and the range's option
        double minimum;
        bool range;
    };
    const QString session = QStringLiteral("--session");
    const QString option = QStringLiteral("--mass-to");
    const Row rows[] = {
        {QStringList{session, ManOf78Kg("")}, 0.67, false},
        {QStringList{session, ManOf78Kg(""), option, QStringLiteral("84")}, 0.53, true},
        {QStringList{session, ManOf78Kg("84")}, 0.53, true},
        // The option takes the place of the stored entry.
        {QStringList{session, ManOf78Kg("90"), option, QStringLiteral("84")}, 0.53, true},
    };
    for (const Row& row : rows) {
        const QJsonObject json =
            Json(Args({"--from-drinks", "--incident", "1:00"}) << row.weight << kEvening << "--json");
        const QJsonObject bounds = json[QStringLiteral("from_drinks")].toObject();
        EXPECT_EQ(bounds[QStringLiteral("maximum")].toDouble(), 2.36) << row.weight.join(' ').toStdString();
        EXPECT_EQ(bounds[QStringLiteral("minimum")].toDouble(), row.minimum);
        // The weight of each bound, only where there is a range: no key of today changes.
        EXPECT_EQ(bounds.size(), row.range ? 12 : 10);
        if (row.range) {
            EXPECT_EQ(bounds[QStringLiteral("mass_maximum")].toDouble(), 78.0);
            EXPECT_EQ(bounds[QStringLiteral("mass_minimum")].toDouble(), 84.0);
        }
    }
    const ProgramRun text =
        Program(Args({"--from-drinks", "--incident", "1:00", "--mass-to", "84", "--session"})
                << ManOf78Kg("") << kEvening);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString out = QString::fromUtf8(text.out);
    for (const char* part :
         {"Körpermasse m 78 bis 84 kg (Höchstwert mit dem leichtesten, Mindestwert mit dem "
          "schwersten Gewicht, jeweils zugunsten: OLG Frankfurt 1 Ss 310/09; OLG Köln Ss "
          "494/00).",
          "r = 0,663 mit dem leichtesten Gewicht m 78 kg des Bereichs 78 bis 84 kg",
          "r = 0,787 mit dem schwersten Gewicht m 84 kg des Bereichs 78 bis 84 kg"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(part))) << part << "\n" << out.toStdString();
}

TEST_F(CourtCli, WeightRangeOfTheCurvesAndTheDrinkingAmountInJson) {
    const QJsonObject curves = Json(Args({"--json", "--mass-to", "84", "--session"}) << ManOf78Kg(""));
    const QJsonObject mass = curves[QStringLiteral("mass")].toObject();
    EXPECT_EQ(mass[QStringLiteral("upper")].toDouble(), 78.0);
    EXPECT_EQ(mass[QStringLiteral("middle")].toDouble(), 78.0);
    EXPECT_EQ(mass[QStringLiteral("lower")].toDouble(), 84.0);
    EXPECT_FALSE(Json(Args({"--json", "--session"}) << ManOf78Kg("")).contains(QStringLiteral("mass")));
    // 1,00 per mille after 3 h: (1 + 0,3) x 0,663 x 78 / 0,9 and (1 + 0,6) x 0,787 x 84 / 0,7.
    const QJsonObject amount =
        Json(Args({"--amount", "--measured", "1,00", "--sample", "22:00", "--drinking-start", "19:00",
                   "--json", "--mass-to", "84", "--session"})
             << ManOf78Kg(""))[QStringLiteral("amount")]
            .toObject();
    EXPECT_NEAR(amount[QStringLiteral("grams_min")].toDouble(), 1.3 * 0.663 * 78.0 / 0.9, 1e-9);
    EXPECT_NEAR(amount[QStringLiteral("grams_max")].toDouble(), 1.6 * 0.787 * 84.0 / 0.7, 1e-9);
    EXPECT_EQ(amount[QStringLiteral("mass_grams_min")].toDouble(), 78.0);
    EXPECT_EQ(amount[QStringLiteral("mass_grams_max")].toDouble(), 84.0);
}

TEST_F(CourtCli, WeightRangeRefusedByNameWithStatusTwo) {
    const char* const cases[][2] = {
        {"70", "Körpermasse bis: „70“ liegt unter der Körpermasse 78 kg; bis ist das höchste Gewicht des "
               "Bereichs\n"},
        {"400", "Körpermasse bis: 1 bis 300 kg\n"},
        {"8o", "Körpermasse bis: „8o“ ist keine Zahl.\n"},
    };
    for (const auto& [massTo, message] : cases) {
        for (const bool fromDrinks : {false, true}) {
            QStringList args = Args({"--mass-to", massTo, "--session"}) << ManOf78Kg("");
            if (fromDrinks)
                args << Args({"--from-drinks", "--incident", "1:00"}) << kEvening;
            const ProgramRun run = Program(args);
            EXPECT_EQ(run.status, 2) << massTo << fromDrinks;
            EXPECT_TRUE(run.out.isEmpty()) << massTo;
            EXPECT_EQ(run.err, QString::fromUtf8(message)) << massTo << fromDrinks;
        }
    }
    // The rules of the back-calculation alone take no weight: a range there would be ignored unseen.
    const ProgramRun alone = Program(Args(
        {"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "1,0", "--mass-to", "84"}));
    EXPECT_NE(alone.status, 0);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("--mass-to"))) << alone.err.toStdString();
}

TEST_F(CourtCli, AmountTakesTheLabsSingleValuesAsTheBackCalculation) {
    const QJsonObject amount = Json(Args({"--amount", "--measured", "1,12 1,14 1,10 1,13", "--sample", "7:00",
                                          "--drinking-start", "20:00", "--json"}))[QStringLiteral("amount")]
                                   .toObject();
    // The mean 1,1225: cut to 1,12 for the least, rounded up to 1,13 for the most amount.
    EXPECT_EQ(amount[QStringLiteral("measured_per_mille")].toDouble(), 1.12);
    EXPECT_EQ(amount[QStringLiteral("measured_per_mille_maximum")].toDouble(), 1.13);
    const ProgramRun text = Program(Args(
        {"--amount", "--measured", "1,12;1,14;1,10;1,13", "--sample", "7:00", "--drinking-start", "20:00"}));
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    for (const char* part :
         {"Einzelwerte des Labors 1,12; 1,14; 1,10; 1,13 ‰",
          "für die geringste Menge auf zwei Nachkommastellen abgeschnitten 1,12 ‰, für die "
          "größte Menge aufgerundet 1,13 ‰"})
        EXPECT_TRUE(QString::fromUtf8(text.out).contains(QString::fromUtf8(part))) << text.out.toStdString();
    // The same refusal as the back-calculation's, word for word.
    for (const QStringList& run :
         {Args({"--amount", "--measured", "0,80 0,91", "--sample", "7:00", "--drinking-start", "20:00"}),
          Args({"--back-calc", "--incident", "22:00", "--sample", "23:00", "--measured", "0,80 0,91"})}) {
        const ProgramRun refused = Program(run);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(
            refused.err,
            QStringLiteral("Messwert: Die Einzelwerte „0,80 0,91“ streuen um 0,11 ‰ (größter minus "
                           "kleinster Wert); zulässig sind unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts "
                           "(BGHSt 28, 1), hier 0,1 ‰. Der Mittelwert ist nicht verwertbar.\n"));
    }
}
