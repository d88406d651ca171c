// The drink log from its texts: the day rules of the table and the command line, and which
// faults count as unreadable (exit 1) and which as refused (exit 2).

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "platform/convert.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"
#include "request/drink_presets.h"
#include "request/session_inputs.h"
#include "session/session_data.h"
#include "tests/support/qstring_print.h"

namespace {

DrinkLogRow Row(const char* begin, const char* end, const char* litres = "0,5", const char* percent = "5") {
    return DrinkLogRow{QString::fromUtf8(begin), QString::fromUtf8(end), QString::fromUtf8(litres),
                       QString::fromUtf8(percent), QString()};
}

TEST(DrinkLogRequest, DayRulesCountMinutesFromTheFirstBegin) {
    struct Case {
        const char* name;
        std::vector<DrinkLogRow> rows;
        std::vector<double> begins;
        std::vector<double> ends;
        std::vector<int> beginDays;
        std::vector<int> endDays;
    };
    const Case cases[] = {
        {"same evening",
         {Row("19:00", "20:30"), Row("21:00", ""), Row("23:30", "23:45")},
         {0, 120, 270},
         {90, 120, 285},
         {0, 0, 0},
         {0, 0, 0}},
        {"begin after midnight", {Row("22:00", ""), Row("0:30", "1:00")}, {0, 150}, {0, 180}, {0, 1}, {0, 1}},
        {"end after midnight", {Row("23:30", "0:15")}, {0}, {45}, {0}, {1}},
        {"equal begins stay on the day",
         {Row("20:00", ""), Row("20:00", "")},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0}},
        {"a second day",
         {Row("12:00", ""), Row("11:00", ""), Row("10:00", "")},
         {0, 1380, 2760},
         {0, 1380, 2760},
         {0, 1, 2},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const DrinkLogRequest request = ReadDrinkLog(c.rows);
        ASSERT_EQ(request.reading, DrinkLogReading::Read) << c.name << " " << request.message.toStdString();
        ASSERT_EQ(request.drinks.size(), c.begins.size()) << c.name;
        for (size_t i = 0; i < c.begins.size(); ++i) {
            EXPECT_EQ(request.drinks[i].beginMinute, c.begins[i]) << c.name << " " << i;
            EXPECT_EQ(request.drinks[i].endMinute, c.ends[i]) << c.name << " " << i;
            EXPECT_EQ(request.beginDays[i], c.beginDays[i]) << c.name << " " << i;
            EXPECT_EQ(request.endDays[i], c.endDays[i]) << c.name << " " << i;
        }
    }
}

TEST(DrinkLogRequest, NumbersTakeCommaOrPoint) {
    const DrinkLogRequest request = ReadDrinkLog(std::vector{Row(" 9:05", "", "0.33", "4,8")});
    ASSERT_EQ(request.reading, DrinkLogReading::Read);
    EXPECT_EQ(request.startMinuteOfDay, 9 * 60 + 5);
    EXPECT_DOUBLE_EQ(request.drinks[0].litres, 0.33);
    EXPECT_DOUBLE_EQ(request.drinks[0].percent, 4.8);
}

TEST(DrinkLogRequest, UnreadableAndRefusedAreTold) {
    struct Case {
        DrinkLogRow row;
        DrinkLogReading reading;
        const char* message;
    };
    const Case cases[] = {
        {Row("abends", ""), DrinkLogReading::Unreadable,
         "Getränk 2: „abends“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {Row("19:00", "später"), DrinkLogReading::Unreadable,
         "Getränk 2: „später“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {Row("19:00", "", "Bier"), DrinkLogReading::Unreadable, "Getränk 2: „Bier“ ist keine Zahl."},
        {Row("19:00", "", "0,5", "5%"), DrinkLogReading::Unreadable, "Getränk 2: „5%“ ist keine Zahl."},
        {Row("25:00", ""), DrinkLogReading::Refused,
         "Getränk 2: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {Row("19:00", "19:60"), DrinkLogReading::Refused,
         "Getränk 2: „19:60“ ist keine Uhrzeit (0:00 bis 23:59)."},
    };
    for (const Case& c : cases) {
        const DrinkLogRequest request = ReadDrinkLog(std::vector{Row("18:00", ""), c.row});
        EXPECT_EQ(request.reading, c.reading) << c.message;
        EXPECT_EQ(request.message, QString::fromUtf8(c.message));
        EXPECT_TRUE(request.drinks.empty());
    }
}

TEST(DrinkLogRequest, CommandLineTextsSplitIntoRows) {
    struct Case {
        const char* text;
        bool read;
        const char* begin;
        const char* end;
    };
    const Case cases[] = {
        {"19:00-20:30 0,5 5", true, "19:00", "20:30"},
        {"  23:00   0.02 40 ", true, "23:00", ""},
        {"19:00 0,5", false, "", ""},
        {"19:00 0,5 5 1", false, "", ""},
        {"19:00- 0,5 5", false, "", ""},
        {"-20:00 0,5 5", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<DrinkLogRow> row = DrinkRowFromArgument(QString::fromUtf8(c.text), error);
        ASSERT_EQ(row.has_value(), c.read) << c.text;
        if (row) {
            EXPECT_EQ(row->begin, QString::fromUtf8(c.begin));
            EXPECT_EQ(row->end, QString::fromUtf8(c.end));
        } else {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.text).trimmed())) << error.toStdString();
        }
    }
}

TEST(DrinkLogRequest, PresetsAreTheListedDrinks) {
    ASSERT_EQ(DrinkPresets().size(), 9u);
    EXPECT_STREQ(DrinkPresets()[6].name, "Schnaps 2 cl 40,0 %");
    EXPECT_DOUBLE_EQ(DrinkPresets()[6].litres, 0.02);
    EXPECT_DOUBLE_EQ(DrinkPresets()[6].percent, 40.0);
}

// The person for a log passes the same checks as "Berechnen" and leaves the engine without drinks.
TEST(DrinkLogRequest, PersonHasTheCalculationsChecks) {
    SetDecimalSeparator(QLatin1Char(','));
    Cbac bac(256);
    CalcInputs inputs;
    inputs.drinkTime = QStringLiteral("0"); // the period is not read for a log
    CalcOutcome outcome = SetRequestPerson(inputs, bac);
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.widmark, "0,82 +/-4,20 %");
    EXPECT_EQ(bac.rAlcVol, 0.0);
    EXPECT_FALSE(outcome.drinkTimeWriteBack);

    inputs.mass = QStringLiteral("400");
    inputs.height = QStringLiteral("3,00");
    outcome = SetRequestPerson(inputs, bac);
    EXPECT_FALSE(outcome.complete);
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].text, "Körpermasse: „400“ liegt nicht im Bereich 1 bis 300 kg.");
    EXPECT_EQ(*outcome.massWriteBack, "400");

    inputs.mass = QStringLiteral("80");
    outcome = SetRequestPerson(inputs, bac);
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].text, "Körpergröße: „3,00“ liegt nicht im Bereich 0,50 bis 2,40 m.");

    inputs.age = QString();
    inputs.height = QStringLiteral("1,80");
    outcome = SetRequestPerson(inputs, bac);
    EXPECT_EQ(*outcome.conversionError, "Alter: „“ ist keine Zahl.");
    ResetDecimalSeparator();
}

} // namespace

namespace {

std::string LogFile(const std::string& logEntries) {
    return SessionFileBytes(SessionData{}) + logEntries;
}

TEST(DrinkLogSession, LogComesBackAfterTheFifteenEntries) {
    CalcInputs inputs;
    inputs.log = {DrinkLogRow{"19:00", "20:30", "0,5", "5", QStringLiteral("Bier 0,5 l 5,0 %")},
                  DrinkLogRow{"0:15", "", "0,02", "40", QStringLiteral("#Schnaps [Likör]")}};
    const std::string bytes = SessionFileBytes(SessionFromInputs(inputs));
    // The fifteen described entries stay byte for byte; the log follows them.
    const std::string plain = SessionFileBytes(SessionFromInputs(CalcInputs{}));
    ASSERT_EQ(bytes.substr(0, plain.size()), plain);
    EXPECT_EQ(bytes.find("[Verlauf_Anzahl]\r\n2\r\n"), plain.size() + 2);
    SessionData data;
    ReadSessionEntries(bytes, data);
    const CalcInputs back = InputsFromSession(data);
    ASSERT_EQ(back.log.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.log[i].begin, inputs.log[i].begin);
        EXPECT_EQ(back.log[i].end, inputs.log[i].end);
        EXPECT_EQ(back.log[i].litres, inputs.log[i].litres);
        EXPECT_EQ(back.log[i].percent, inputs.log[i].percent);
        EXPECT_EQ(back.log[i].name, inputs.log[i].name);
    }
}

// A drink that cannot be read keeps its place and its texts, to be shown, refused by name and
// written back; only drinks the count names beyond the last one written are none.
TEST(DrinkLogSession, DamagedDrinksKeepTheirPlaceAndTexts) {
    struct Case {
        const char* name;
        std::string entries;
        std::vector<const char*> begins;
    };
    const std::string second = "[Verlauf2_Beginn]\r\n21:00\r\n[Verlauf2_V]\r\n0,2\r\n[Verlauf2_P]\r\n12\r\n";
    const Case cases[] = {
        {"no log", "", {}},
        {"begin missing",
         "[Verlauf_Anzahl]\r\n2\r\n[Verlauf1_V]\r\n0,5\r\n[Verlauf1_P]\r\n5\r\n" + second,
         {"", "21:00"}},
        {"begin no clock",
         "[Verlauf_Anzahl]\r\n2\r\n[Verlauf1_Beginn]\r\n25:00\r\n[Verlauf1_V]\r\n0,5\r\n"
         "[Verlauf1_P]\r\n5\r\n" +
             second,
         {"25:00", "21:00"}},
        {"litres a word",
         "[Verlauf_Anzahl]\r\n2\r\n[Verlauf1_Beginn]\r\n19:00\r\n[Verlauf1_V]\r\nviel\r\n"
         "[Verlauf1_P]\r\n5\r\n" +
             second,
         {"19:00", "21:00"}},
        {"count beyond the drinks", "[Verlauf_Anzahl]\r\n2000000000\r\n" + second, {"", "21:00"}},
        // Every stored row is kept whatever the count says (the count is noted).
        {"count negative", "[Verlauf_Anzahl]\r\n-3\r\n" + second, {"", "21:00"}},
        {"count not a number", "[Verlauf_Anzahl]\r\nzwei\r\n" + second, {"", "21:00"}},
    };
    for (const Case& c : cases) {
        SessionData data;
        ReadSessionEntries(LogFile(c.entries), data);
        CalcInputs base;
        base.log = {DrinkLogRow{"keep", "", "1", "1", ""}};
        const CalcInputs inputs = InputsFromSession(data, base);
        EXPECT_EQ(inputs.mass, "62") << c.name; // the rest of the file is read
        std::vector<QString> begins;
        for (const DrinkLogRow& row : inputs.log)
            begins.push_back(row.begin);
        std::vector<QString> expected;
        for (const char* begin : c.begins)
            expected.push_back(QString::fromUtf8(begin));
        if (c.entries.empty())
            expected = {QStringLiteral("keep")}; // a file without a log keeps the log as it is
        EXPECT_EQ(begins, expected) << c.name;
    }
}

} // namespace
