// The report's arithmetic and wording, without a printer: page units, the clock time of the peak
// and the exact text of every line.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "engine/bac.h"
#include "platform/convert.h"
#include "report/clock_text.h"
#include "report/printer_units.h"
#include "report/report_lines.h"
#include "tests/support/qstring_print.h"
#include "version.h"

namespace {

// A length of mm100 hundredths of a millimetre is mm100 * dpi / 2540 pixels, an inch being 2540 of
// them. At 600 dpi, 18000 gives 4251.97 and the table expects 4251, so a conversion that rounded
// to the nearest pixel would fail here.
struct UnitCase {
    int dpi;
    int mm100;
    int pixels;
};

TEST(PrinterUnits, HundredthsOfAMillimetreToPixels) {
    const UnitCase cases[] = {
        {600, 1500, 354},
        {600, 2000, 472},
        {600, 18000, 4251},
        {600, 0, 0},
        {300, 18000, 2125},
        {600, -1500, -354},            // truncation toward zero, not down
        {1200, 2000000000, 944881889}, // needs the 64-bit product
    };
    for (const UnitCase& c : cases) {
        // The conversions take no resolution argument; they read these two globals, which
        // therefore have to be set before each call.
        PrinterDpiX = c.dpi;
        PrinterDpiY = c.dpi;
        EXPECT_EQ(Mm100ToPrinterX(c.mm100), c.pixels) << c.dpi << " dpi, " << c.mm100;
        EXPECT_EQ(Mm100ToPrinterY(c.mm100), c.pixels) << c.dpi << " dpi, " << c.mm100;
    }
    // Different resolutions show that each axis uses its own global. 2540 is exactly one inch, so
    // the result must equal the dpi value itself.
    PrinterDpiX = 600;
    PrinterDpiY = 300;
    EXPECT_EQ(Mm100ToPrinterX(2540), 600);
    EXPECT_EQ(Mm100ToPrinterY(2540), 300);
}

// A start time as typed, the delay in minutes and the clock text expected. The hour is written
// without a leading zero and the minutes with two digits, as in 19:00 + 65 = 20:05. Whole days
// drop out: 65535 minutes are 45 days and 12:15 hours, so 23:59 ends at 12:14.
struct ClockCase {
    const char* start;
    uint16_t minutesToPeak;
    const char* peak;
};

TEST(PeakClock, StartTimePlusMinutesOnA24HourClock) {
    const ClockCase cases[] = {
        {"23:30", 90, "1:00"},     {"23:00", 60, "0:00"}, {"19:00", 65, "20:05"},  {"19:00", 120, "21:00"},
        {"19:00", 150, "21:30"},   {" 9:05", 0, "9:05"},  {"00:00", 2880, "0:00"}, {"12:59", 1, "13:00"},
        {"23:59", 65535, "12:14"}, // largest delay the engine can report
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(ClockTimeText(PeakClockTime(QString::fromLatin1(c.start), c.minutesToPeak)),
                  QString::fromLatin1(c.peak))
            << c.start << " + " << c.minutesToPeak;
    }
}

TEST(PeakClock, StartTimeThatIsNoNumberGivesTheConversionError) {
    // Blank or missing hours or minutes, letters, and a blank after the digit must all throw. A
    // blank before the digit is different: " 9:05" in the table above is a valid start.
    for (const char* start : {"  :00", "19:  ", "", "1", "ab:cd", "1 :00"}) {
        try {
            PeakClockTime(QString::fromLatin1(start), 60);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test through the framework.
            ADD_FAILURE() << "accepted '" << start << "'";
        } catch (const EConvertError& error) {
            // Just the fixed part of the message is compared, because the rejected text differs
            // from case to case.
            EXPECT_NE(
                QString::fromUtf8(error.what()).indexOf(QStringLiteral("ist kein gültiger Integerwert")), -1)
                << error.what();
        }
    }
}

// The default inputs of the main window and the engine results they give.
class ReportLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(QLatin1Char(','));
        texts.name = QStringLiteral("N. N.");
        texts.date = QStringLiteral("  .  .    ");
        texts.volume = {QStringLiteral("01,00"), QStringLiteral("00,00"), QStringLiteral("00,00")};
        texts.percent = {QStringLiteral("05,00"), QStringLiteral("00,00"), QStringLiteral("00,00")};
        texts.drinkTime = QStringLiteral("60");
        texts.startTime = QStringLiteral("19:00");
        texts.peakMin = QStringLiteral("0,41");
        texts.peakMax = QStringLiteral("0,64");
        texts.peakMean = QStringLiteral("0,52");
        texts.minutesToPeak = QStringLiteral("120");
        texts.widmarkFactor = QStringLiteral("0,82 +/-4,20 %");
        texts.age = QStringLiteral("35");
        texts.mass = QStringLiteral("62");
        texts.height = QStringLiteral("1,72");
        // The engine gets the same inputs as numbers that the texts above hold as strings: 62 kg,
        // 1 litre at 5 percent, 1.72 m, 35 years and 60 minutes. Nothing links the two sets, so a
        // changed default has to be changed in both.
        bac.SetPerson(62, 0, 1, 60);
        bac.AddDrink(1, 5);
        bac.SetFactors(62, 1.72, 35, 0);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on
        // results that were not calculated.
        ASSERT_EQ(bac.Calculate(), 1);
    }
    void TearDown() override { ResetDecimalSeparator(); }

    std::vector<ReportLine> Lines() const {
        // Everything is built anew from the current texts and bac, so a test can change a field
        // and call again without recalculating. The fixed date keeps the footer predictable.
        return ReportLines(texts, bac, PeakClockTime(texts.startTime, bac.w16Delay), QDate(2026, 12, 15));
    }
    // Searches by line number, not by position, and gives nullptr for a line the report leaves
    // out, which the drink and deficit tests check for. The pointer leads into the vector passed
    // in: with Find(Lines(), n) it is valid until the end of that full expression.
    static const ReportLine* Find(const std::vector<ReportLine>& lines, int number) {
        for (const ReportLine& line : lines)
            if (line.number == number)
                return &line;
        return nullptr;
    }

    ReportTexts texts;
    Cbac bac{256};
};

TEST_F(ReportLinesTest, DefaultInputsIndividualModeEveryLine) {
    const std::vector<ReportLine> lines = Lines();
    // Numbers 4 and 5 are missing from the table because drinks 2 and 3 have the volume 00,00. The
    // lines below them do not move up: y goes from 3600 straight to 4900.
    struct Expected {
        int number, y, size;
        const char* text;
    };
    const Expected expected[] = {
        {1, 2000, 16, "Zeitliche Entwicklung der Blutalkoholkonzentration"},
        {2, 3000, 12, "Name: N. N."},
        {3, 3600, 10, "Konsum von 01,00 Liter Getränk Nr. 1 mit 05,00 Volumenprozent Alkohol,"},
        {6, 4900, 10, "in einem Zeitraum von 60 Minuten, Trinkbeginn um 19:00 Uhr."},
        {7, 5400, 10,
         "Das Maximum der erreichten Blutalkoholkonzentration lag zwischen 0,41 und 0,64 ‰, mit "
         "einem"},
        {8, 5900, 10, "Mittelwert von 0,52 ‰; dieses wurde nach ca. 120 Minuten, um 21:00 Uhr erreicht."},
        {9, 6400, 10, "Die folgende Grafik dokumentiert die zeitliche Entwicklung: "},
        {10, 14000, 10, "Die Analyse erfolgte für eine "},
        {11, 14400, 10,
         "männliche Person von 35 Jahren mit einem Körpergewicht von 62 kg, einer Körpergröße von 1,72 m"},
        {12, 14800, 10,
         "und einem Widmarkfaktor von r = 0,82 +/-4,20 % (berechnet über 'Total Body Water')."},
        {13, 15200, 10,
         "Modelliert wurde eine kontinuierliche Alkoholaufnahme mit einer Verzögerung von 60 Minuten durch "
         "den "},
        {14, 15600, 10,
         "Mageninhalt der Testperson. Weiterhin berücksichtigt wurde ein konstanter Blutalkoholabbau von "
         "0,15"},
        {15, 16000, 10,
         "Promille pro Stunde. Die Blutalkoholkonzentration wurde über die Widmarkformel wie folgt "
         "bestimmt:"},
        {16, 16400, 10,
         "BAC/‰ = Ma * gb / (Mk * r)    mit Ma: Masse des aufgenommenen Ethanols in g, gb der Dichte "
         "von Blut"},
        {17, 16800, 10, "(1,055g/cm3), Mk der Körpermasse der Testperson in kg, r der Widmarkfaktor (s.o.)."},
        {18, 17200, 10,
         "Maximal- und Minimalwerte ergeben sich aus der Schwankungsbreite des Widmarkfaktors."},
    };
    // Fatal on purpose, since the loop indexes lines by the table's length. The comparison by
    // position also fixes the order of the lines.
    ASSERT_EQ(lines.size(), std::size(expected) + 1); // + the footer
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lines[i].number, expected[i].number);
        EXPECT_EQ(lines[i].y, expected[i].y) << "line " << expected[i].number;
        EXPECT_EQ(lines[i].size, expected[i].size) << "line " << expected[i].number;
        EXPECT_EQ(lines[i].boldItalic, expected[i].number == 1) << "line " << expected[i].number;
        EXPECT_EQ(lines[i].text, QString::fromUtf8(expected[i].text)) << "line " << expected[i].number;
    }
    const ReportLine& footer = lines.back();
    EXPECT_EQ(footer.number, 19);
    EXPECT_EQ(footer.y, 18000);
    EXPECT_EQ(footer.size, 8);
    EXPECT_TRUE(footer.text.startsWith(
        QStringLiteral("15.12.2026") +
        QStringLiteral(", Report erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION " ")))
        << footer.text.toStdString();
    // The 10 stands for the date "15.12.2026", which this string leaves out. A longer footer
    // therefore has at least one more character after the version.
    EXPECT_GT(footer.text.size(),
              QStringLiteral(", Report erstellt mit ZECHOLIN Version " ZECHOLIN_VERSION " ").size() + 10)
        << "the maker's credit follows the version";
}

TEST_F(ReportLinesTest, GeneralModeWordingOfLines11And12) {
    texts.individualMode = false;
    texts.widmarkFactor = QStringLiteral("0,73 +/-7,81 %");
    const auto lines = Lines();
    EXPECT_EQ(Find(lines, 11)->text, QStringLiteral("männliche Person mit einem Körpergewicht von 62 kg"));
    EXPECT_EQ(Find(lines, 12)->text,
              QStringLiteral("und einem Widmarkfaktor von r = 0,73 +/-7,81 % (Mittelwert nach Dubowski)."));
    // The vector above was built before this change, so the lines have to be produced again.
    texts.female = true;
    EXPECT_EQ(Find(Lines(), 11)->text, QStringLiteral("weibliche Person mit einem Körpergewicht von 62 kg"));
}

// The volume is compared as text, not as a number. All percentages are 40,00 throughout, so they
// cannot be what decides.
TEST_F(ReportLinesTest, DrinkLinesOnlyWhereTheVolumeIsNotExactly0000) {
    struct Case {
        std::array<const char*, 3> volumes;
        std::array<bool, 3> printed;
    };
    const Case cases[] = {
        {{"01,00", "00,00", "00,50"}, {true, false, true}},
        {{"00,00", "00,00", "00,00"}, {false, false, false}},
        {{"00,00", "0 ,00", "00,00"}, {false, true, false}}, // a blank where a digit belongs still prints
        {{"00,01", "02,00", "00,33"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        for (int d = 0; d < 3; ++d) {
            texts.volume[d] = QString::fromLatin1(c.volumes[d]);
            texts.percent[d] = QStringLiteral("40,00");
        }
        const auto lines = Lines();
        // Drinks 0 to 2 correspond to line numbers 3 to 5.
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(Find(lines, 3 + d) != nullptr, c.printed[d])
                << c.volumes[0] << c.volumes[1] << c.volumes[2];
    }
    // Uses what the last case left in texts: the volumes 00,01, 02,00 and 00,33, with all three
    // drinks printed.
    const auto lines = Lines();
    EXPECT_EQ(Find(lines, 4)->y, 4000);
    EXPECT_EQ(Find(lines, 5)->y, 4400);
    EXPECT_EQ(Find(lines, 4)->text,
              QStringLiteral("Konsum von 02,00 Liter Getränk Nr. 2 mit 40,00 Volumenprozent Alkohol,"));
    EXPECT_EQ(Find(lines, 5)->text,
              QStringLiteral("Konsum von 00,33 Liter Getränk Nr. 3 mit 40,00 Volumenprozent Alkohol"));
    EXPECT_EQ(Find(lines, 6)->y, 4900) << "lines below keep their places";
}

TEST_F(ReportLinesTest, Line13NamesTheStomachDelayOfEachMeal) {
    const char* const delays[] = {"30", "60", "90", "120"};
    // The delay is 30 * (meal + 1) minutes. The calculation is not repeated and its own delay
    // stays 60, so 30, 90 and 120 can come from mealIndex alone.
    for (int meal = 0; meal < 4; ++meal) {
        texts.mealIndex = meal;
        EXPECT_EQ(Find(Lines(), 13)->text,
                  QStringLiteral(
                      "Modelliert wurde eine kontinuierliche Alkoholaufnahme mit einer Verzögerung von ") +
                      QString::fromLatin1(delays[meal]) + QStringLiteral(" Minuten durch den "));
    }
    // No meal selected: the delay the calculation used (120 - 60 minutes).
    texts.mealIndex = -1;
    EXPECT_NE(Find(Lines(), 13)->text.indexOf(QStringLiteral(" von 60 Minuten")), -1);
}

TEST_F(ReportLinesTest, Line14ElminationRateFromTheMiddleCurve) {
    struct Case {
        double del60;
        const char* text;
    };
    for (const Case& c : {Case{1.5, "0,15"}, Case{1.9, "0,19"}, Case{10.0, "1,00"}, Case{12.345, "1,23"}}) {
        // Overwrites a result of the calculation directly. The line shows a tenth of it with two
        // decimals: 12.345 becomes 1.2345 and prints as "1,23". Indices 0 and 2 keep their
        // calculated values.
        bac.rDel60[1] = c.del60;
        EXPECT_TRUE(
            Find(Lines(), 14)
                ->text.endsWith(QStringLiteral("Blutalkoholabbau von ") + QString::fromLatin1(c.text)))
            << c.del60;
    }
}

TEST_F(ReportLinesTest, Line8ClockTimeWithTwoDigitMinutes) {
    // The delay stays at the calculated 120 minutes, so 19:05 gives 21:05, with the zero kept in
    // the minutes, and 23:00 passes midnight to 1:00.
    texts.startTime = QStringLiteral("19:05");
    EXPECT_TRUE(Find(Lines(), 8)->text.endsWith(QStringLiteral(" Minuten, um 21:05 Uhr erreicht.")));
    texts.startTime = QStringLiteral("23:00");
    EXPECT_TRUE(Find(Lines(), 8)->text.endsWith(QStringLiteral(" Minuten, um 1:00 Uhr erreicht.")));
}

} // namespace

namespace {

// The deficit is stated between the model text and the footer whenever it is not 0.
TEST_F(ReportLinesTest, DeficitLineOnlyWithADeficit) {
    // The default inputs leave no deficit, so the line is absent altogether rather than printed
    // with zeros.
    EXPECT_EQ(Find(Lines(), 20), nullptr);
    // The deficits are fractions that print as percentages, 0.1 as 10, in index order: upper,
    // middle, lower curve.
    bac.rResorpDef[0] = 0.1;
    bac.rResorpDef[1] = 0.2;
    bac.rResorpDef[2] = 0.3;
    const std::vector<ReportLine> lines = Lines(); // kept: Find points into it
    const ReportLine* line = Find(lines, 20);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Resorptionsdefizit: 10 / 20 / 30 % (obere / mittlere / untere Kurve).");
    EXPECT_EQ(line->y, 17600);
}

} // namespace
