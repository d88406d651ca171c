// The one refusal sentence: field, value as typed, finding, what the field takes, full stop; and
// the readers of the request that build theirs with it.

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "platform/convert.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"
#include "request/refusal_sentence.h"

namespace {

struct SentenceCase {
    const char* field;
    const char* typed;
    RefusalFinding finding;
    const char* allowed;
    const char* expected;
};

TEST(RefusalSentence, OneWordingPerKindOfFault) {
    const SentenceCase cases[] = {
        {"Tatzeit", "25:00", RefusalFinding::NoClockTime, "",
         "Tatzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {"Startzeit", "9.30", RefusalFinding::NoClockTime, "",
         "Startzeit: „9.30“ ist keine Uhrzeit (0:00 bis 23:59)."},
        {"Menge Getränk 1", "0 ,50", RefusalFinding::NoNumber, "",
         "Menge Getränk 1: „0 ,50“ ist keine Zahl."},
        {"Alter", "x", RefusalFinding::NoNumber, "10 bis 99 Jahre",
         "Alter: „x“ ist keine Zahl (10 bis 99 Jahre)."},
        {"Körpermasse", "400", RefusalFinding::OutOfRange, "1 bis 300 kg",
         "Körpermasse: „400“ liegt nicht im Bereich 1 bis 300 kg."},
        // The value is named as typed, also empty.
        {"Körpermasse", "", RefusalFinding::OutOfRange, "1 bis 300 kg",
         "Körpermasse: „“ liegt nicht im Bereich 1 bis 300 kg."},
    };
    for (const SentenceCase& c : cases) {
        const QString sentence = RefusalSentence(QString::fromUtf8(c.field), QString::fromUtf8(c.typed),
                                                 c.finding, QString::fromUtf8(c.allowed));
        EXPECT_EQ(sentence.toStdString(), c.expected);
        EXPECT_TRUE(sentence.endsWith(QLatin1Char('.')));
    }
}

// The drink log's rows and the window's fields refuse with the same words.
TEST(RefusalSentence, TheReadersUseIt) {
    SetDecimalSeparator(QLatin1Char(','));
    const DrinkLogRow badClock{
        QStringLiteral("25:00"), QString(), QStringLiteral("0,5"), QStringLiteral("5"), {}};
    EXPECT_EQ(ReadDrinkLog(std::vector<DrinkLogRow>{badClock}).message.toStdString(),
              "Getränk 1: „25:00“ ist keine Uhrzeit (0:00 bis 23:59).");
    const DrinkLogRow notAClock{
        QStringLiteral("abends"), QString(), QStringLiteral("0,5"), QStringLiteral("5"), {}};
    EXPECT_EQ(ReadDrinkLog(std::vector<DrinkLogRow>{notAClock}).message.toStdString(),
              "Getränk 1: „abends“ ist keine Uhrzeit (0:00 bis 23:59).");
    const DrinkLogRow badNumber{
        QStringLiteral("20:00"), QString(), QStringLiteral("viel"), QStringLiteral("5"), {}};
    EXPECT_EQ(ReadDrinkLog(std::vector<DrinkLogRow>{badNumber}).message.toStdString(),
              "Getränk 1: „viel“ ist keine Zahl.");

    struct PersonCase {
        const char* mass;
        const char* height;
        const char* age;
        const char* drinkTime;
        const char* expected;
    };
    const PersonCase people[] = {
        {"400", "1,72", "35", "60", "Körpermasse: „400“ liegt nicht im Bereich 1 bis 300 kg."},
        {"62", "3,10", "35", "60", "Körpergröße: „3,10“ liegt nicht im Bereich 0,50 bis 2,40 m."},
        {"62", "1,72", "5", "60", "Alter: „5“ liegt nicht im Bereich 10 bis 100 Jahre."},
        {"62", "1,72", "35", "0", "Trink-Zeitraum: „0“ liegt nicht im Bereich 1 bis 4320 min."},
    };
    for (const PersonCase& p : people) {
        CalcInputs inputs;
        inputs.mass = QString::fromUtf8(p.mass);
        inputs.height = QString::fromUtf8(p.height);
        inputs.age = QString::fromUtf8(p.age);
        inputs.drinkTime = QString::fromUtf8(p.drinkTime);
        Cbac bac(256);
        const CalcOutcome outcome = RunCalcRequest(inputs, bac);
        ASSERT_FALSE(outcome.refusals.empty()) << p.expected;
        EXPECT_EQ(outcome.refusals.front().text.toStdString(), p.expected);
    }
}

} // namespace
