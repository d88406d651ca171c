// The case's country and breath test: read from their typed texts, kept in the session file.

#include <gtest/gtest.h>

#include "request/breath_request.h"
#include "request/session_inputs.h"
#include "session/session_data.h"
#include "tests/support/qstring_print.h"

namespace {

// Sets only the law and the breath texts, so everything else stays at the defaults of Case.
// Leaving out value2 gives a null text, which stands for a test with a single value.
Case BreathCase(const QString& law, const QString& time, const QString& value1, const QString& value2 = {}) {
    Case c;
    c.law = law;
    c.breath = {time, value1, value2};
    return c;
}

// Reverses SessionFileBytes(SessionFromInputs(...)): the bytes become session entries, and these
// become inputs again. Comparing the result with the original inputs therefore covers both
// directions.
CalcInputs ReadBack(const std::string& bytes) {
    SessionData data;
    ReadSessionEntries(bytes, data);
    return InputsFromSession(data);
}

} // namespace

TEST(BreathRequest, TypedTextsAreReadOrTheFirstFaultIsNamed) {
    const struct {
        Case c;
        // An empty field marks a row that must be read without a fault. Its kind is then only a
        // filler, because the loop continues before comparing it.
        std::optional<BreathField> field;
        BreathFaultKind kind;
    } cases[] = {
        {BreathCase("de", "22:40", "0,249", "0.252"), std::nullopt, BreathFaultKind::Missing},
        {BreathCase("fr", "22:40", "0,249"), BreathField::Law, BreathFaultKind::UnknownLaw},
        {BreathCase("de", "  :  ", "0,249"), BreathField::Time, BreathFaultKind::Missing},
        {BreathCase("de", "24:00", "0,249"), BreathField::Time, BreathFaultKind::Unreadable},
        {BreathCase("de", "22:40", ""), BreathField::Value1, BreathFaultKind::Missing},
        {BreathCase("de", "22:40", "", "0,252"), BreathField::Value2, BreathFaultKind::Refused},
        {BreathCase("de", "22:40", "0,2a"), BreathField::Value1, BreathFaultKind::Unreadable},
        {BreathCase("de", "22:40", "0,2491"), BreathField::Value1, BreathFaultKind::Unreadable},
        {BreathCase("de", "22:40", "0,25", "-0,1"), BreathField::Value2, BreathFaultKind::Refused},
        {BreathCase("de", "22:40", "3,001"), BreathField::Value1, BreathFaultKind::Refused},
    };
    for (const auto& c : cases) {
        const BreathReading reading = ReadBreath(c.c);
        // Has to be an ASSERT: the lines below dereference either the input or the fault, and
        // which of them is there follows from this comparison.
        ASSERT_EQ(reading.fault.has_value(), c.field.has_value()) << c.c.breath.value1.toStdString();
        if (!reading.fault) {
            // Values are held in whole thousandths, so "0,249" becomes 249 and "0.252", typed with
            // a point, becomes 252. A fourth decimal, as in "0,2491", is unreadable rather than
            // rounded.
            EXPECT_EQ(reading.input->singles, (std::vector<int>{249, 252}));
            // Clock times are minutes since midnight: 22:40 is 1360.
            EXPECT_EQ(reading.input->time, 22 * 60 + 40);
            continue;
        }
        EXPECT_EQ(reading.fault->field, *c.field) << c.c.breath.value1.toStdString();
        EXPECT_EQ(reading.fault->kind, c.kind) << c.c.breath.value1.toStdString();
    }
}

TEST(BreathRequest, EndOfDrinkingIsTypedOrTheDrinkLogsLastDrink) {
    Case c = BreathCase("de", "22:30", "0,25", "0,25");
    c.log = {{"19:00", "20:00", "0,5", "5", {}}, {"21:50", "22:15", "0,5", "5", {}}};
    EXPECT_FALSE(ReadBreath(c).input->drinkingEnd); // the log is not in use
    c.logInUse = true;
    // The end of the last drink counts, not its start at 21:50: 22:15 is 1335.
    EXPECT_EQ(ReadBreath(c).input->drinkingEnd, 22 * 60 + 15);
    // The log stays in use here, so this shows that a typed end takes precedence over the log's
    // 22:15.
    c.backCalc.drinkingEnd = "21:00";
    EXPECT_EQ(ReadBreath(c).input->drinkingEnd, 21 * 60);
    // A test before the last drink is refused by the rules.
    c.backCalc.drinkingEnd = "22:45";
    const BreathReading refused = ReadBreath(c);
    ASSERT_TRUE(refused.fault);
    EXPECT_EQ(refused.fault->refusal->code, BreathRefusalCode::BeforeLastDrink);
}

TEST(BreathRequest, CommandLineValuesSplitAtBlanksOrSemicolons) {
    const struct {
        QString given;
        QString first, second;
        // Counts the values beyond the second, which are not returned as texts: three given values
        // leave 1.
        int extra;
    } cases[] = {
        {"0,249 0,252", "0,249", "0,252", 0},
        {"0,249;0,252", "0,249", "0,252", 0},
        {" 0,249 ; 0,252 ", "0,249", "0,252", 0},
        {"0,249", "0,249", "", 0},
        {"0,249;", "0,249", "", 0},
        {";0,252", "", "0,252", 0},
        {"0,1 0,2 0,3", "0,1", "0,2", 1},
        {"\t0,249\t0,252", "0,249", "0,252", 0},
    };
    for (const auto& c : cases) {
        // Blanks around a semicolon add no empty value, but a leading semicolon leaves the first
        // value empty. The second then stays in its own place, and ReadBreath can fault it there
        // instead of taking it for the first.
        const BreathValueTexts texts = SplitBreathValues(c.given);
        EXPECT_EQ(texts.value1, c.first) << c.given.toStdString();
        EXPECT_EQ(texts.value2, c.second) << c.given.toStdString();
        EXPECT_EQ(texts.extra, c.extra) << c.given.toStdString();
    }
}

// "[Rechtsordnung]" and the "[AAK_…]" entries come after every earlier entry, and only when set:
// a German case without a breath test keeps the bytes it always had.
TEST(BreathSession, CountryAndBreathTestRoundTripAfterTheEarlierEntries) {
    const std::string german = SessionFileBytes(SessionFromInputs(CalcInputs{}));
    EXPECT_EQ(german.find("[Rechtsordnung]"), std::string::npos);
    EXPECT_EQ(german.find("[AAK_"), std::string::npos);

    CalcInputs inputs;
    inputs.report.expertName = "Dr. Muster";
    inputs.law = "ch";
    inputs.breath = {"22:40", "0,249", "0,252"};
    const std::string bytes = SessionFileBytes(SessionFromInputs(inputs));
    const std::size_t law = bytes.find("[Rechtsordnung]\r\nch\r\n");
    ASSERT_NE(law, std::string::npos);
    EXPECT_LT(bytes.find("[Gutachten_Datum]"), law);
    // The order checks work on positions, and npos is the largest one, so a missing entry on the
    // left side fails. A missing entry on the right side passes its own check; for the last entry,
    // the round trip below notices it.
    EXPECT_LT(law, bytes.find("[AAK_Zeit]\r\n22:40\r\n"));
    EXPECT_LT(bytes.find("[AAK_Zeit]"), bytes.find("[AAK_Wert1]\r\n0,249\r\n"));
    EXPECT_LT(bytes.find("[AAK_Wert1]"), bytes.find("[AAK_Wert2]\r\n0,252\r\n"));
    EXPECT_EQ(ReadBack(bytes), inputs);

    // A breath test under German law: the country is not written, the test is.
    inputs.law = "de";
    // An unfinished test without a time is stored as typed. The texts are compared, not numbers,
    // so the final zero of "0,30" must survive too.
    inputs.breath = {"", "0,30", ""};
    const std::string germanBreath = SessionFileBytes(SessionFromInputs(inputs));
    EXPECT_EQ(germanBreath.find("[Rechtsordnung]"), std::string::npos);
    // Equality here also means that a file without a country entry is read as "de".
    EXPECT_EQ(ReadBack(germanBreath), inputs);
}

TEST(BreathSession, AnUnknownCountryIsKeptAsStoredAndWrittenBack) {
    // The default inputs write no country, so the appended entry is the only one in these bytes.
    const std::string stored =
        SessionFileBytes(SessionFromInputs(CalcInputs{})) + "[Rechtsordnung]\r\nfr\r\n";
    const CalcInputs read = ReadBack(stored);
    EXPECT_EQ(read.law, QStringLiteral("fr"));
    // CaseLaw yields nothing for "fr", yet the text itself stays in the inputs, so opening and
    // saving such a file does not turn it into a German case.
    EXPECT_FALSE(CaseLaw(read));
    EXPECT_NE(SessionFileBytes(SessionFromInputs(read)).find("[Rechtsordnung]\r\nfr\r\n"), std::string::npos);
}
