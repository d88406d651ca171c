// The one mapping between the inputs and the session file, which the window and the command line
// both restore through: the rules for stray values, the keys a file lacks, the texts put into
// their edit masks, and the Windows-1252 bytes of the file.

#include <gtest/gtest.h>

#include "request/session_inputs.h"
#include "tests/support/qstring_print.h"

namespace {

TEST(SessionInputs, DesignValuesRoundTrip) {
    const SessionData data = SessionFromInputs(CalcInputs{});
    const SessionData design;
    EXPECT_EQ(data.Datum.value, design.Datum.value);
    EXPECT_EQ(data.Name.value, design.Name.value);
    EXPECT_EQ(data.Gewicht.value, design.Gewicht.value);
    EXPECT_EQ(data.Groesse.value, design.Groesse.value);
    EXPECT_EQ(data.MahlZeitIndex.value, design.MahlZeitIndex.value);
    EXPECT_EQ(data.Getr1_V.value, design.Getr1_V.value);
    EXPECT_EQ(data.Getr3_P.value, design.Getr3_P.value);
}

TEST(SessionInputs, StrayModeAndMealFollowTheRestoreRules) {
    struct Case {
        int32_t mode;
        int32_t meal;
        int32_t expectedMode;
        int32_t expectedMeal; // the base's index 2 stays when the file's is no meal
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 3, 1, 3}, {5, 4, 1, 2}, {-1, -1, 1, 2}, {0, 99, 0, 2},
    };
    for (const Case& c : cases) {
        SessionData data;
        data.Mode = {c.mode, true};
        data.MahlZeitIndex = {c.meal, true};
        CalcInputs base;
        base.mealIndex = 2;
        const CalcInputs inputs = InputsFromSession(data, base);
        EXPECT_EQ(inputs.mode, c.expectedMode) << "mode " << c.mode;
        EXPECT_EQ(inputs.mealIndex, c.expectedMeal) << "meal " << c.meal;
    }
}

TEST(SessionInputs, MissingKeysKeepTheBaseAndTheStartTimeIsNoEntry) {
    SessionData data;
    data.Gewicht = {"80", true};
    CalcInputs base;
    base.name = QStringLiteral("Meier");
    base.female = true;
    base.startTime = QStringLiteral("21:30");
    const CalcInputs inputs = InputsFromSession(data, base);
    EXPECT_EQ(inputs.mass, QStringLiteral("80"));
    EXPECT_EQ(inputs.name, QStringLiteral("Meier"));
    EXPECT_TRUE(inputs.female);
    EXPECT_EQ(inputs.startTime, QStringLiteral("21:30"));
}

TEST(SessionInputs, TextsConvertBetweenUnicodeAndTheFileBytes) {
    CalcInputs inputs;
    inputs.name = QStringLiteral("Jürgen Öß");
    const SessionData data = SessionFromInputs(inputs);
    EXPECT_EQ(data.Name.value, std::string("J\xFCrgen \xD6\xDF"));
    SessionData read;
    read.Name = {data.Name.value, true};
    EXPECT_EQ(InputsFromSession(read).name, inputs.name);
}

TEST(SessionInputs, TextsComeBackAsTheirFieldsReportThem) {
    SessionData data;
    data.Gewicht = {"75", true};
    data.Getr2_V = {"00,50", true};
    data.Datum = {"  .  .    ", true};
    const CalcInputs inputs = InputsFromSession(data);
    EXPECT_EQ(inputs.mass, QStringLiteral("75"));
    EXPECT_EQ(inputs.volume[1], QStringLiteral("00,50"));
    EXPECT_EQ(inputs.date, QStringLiteral("  .  .    "));
}

} // namespace
