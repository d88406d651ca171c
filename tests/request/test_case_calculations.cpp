// The calculations of the case as functions of it: which evening they compare with, what the
// deficit choice does to the parameters, and what each one gives where the person or the evening
// cannot be computed. The front-ends only show these results, so they agree by construction.

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "engine/drink_log.h"
#include "platform/convert.h"
#include "request/case_calculations.h"
#include "request/drink_log_request.h"

namespace {

class CaseCalculations : public ::testing::Test {
  protected:
    // The fields carry the decimal comma of the window's edit masks.
    void SetUp() override { SetDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { ResetDecimalSeparator(); }

    // The design person and evening (1 l at 5 % from 19:00 over 60 minutes), a drink log of two
    // drinks from 20:00 (the second drunk at once at 21:15) and an incident with its sample.
    static Case TheCase() {
        Case theCase;
        theCase.log = {{QStringLiteral("20:00"), QStringLiteral("21:00"), QStringLiteral("0,5"),
                        QStringLiteral("5"), QStringLiteral("Bier")},
                       {QStringLiteral("21:15"), QString(), QStringLiteral("0,5"), QStringLiteral("5"),
                        QStringLiteral("Bier")}};
        theCase.backCalc.incident = QStringLiteral("22:00");
        theCase.backCalc.sample = QStringLiteral("23:00");
        theCase.backCalc.measured = QStringLiteral("0,80");
        return theCase;
    }

    Cbac parameters{256};
};

TEST_F(CaseCalculations, TheEveningIsTheOneTheCaseHasInUse) {
    struct Row {
        bool logInUse;
        bool log;
        int startClock;
        int endMinutes;
        std::size_t drinks;
    };
    const Row rows[] = {
        {false, false, 19 * 60, 60, 1}, // the three drinks: only the first holds anything
        {true, true, 20 * 60, 75, 2},   // the log: from its first drink to the end of its last
    };
    for (const Row& row : rows) {
        Case theCase = TheCase();
        theCase.logInUse = row.logInUse;
        Cbac bac(256);
        const CaseEvening evening = ComputeCaseEvening(theCase, bac);
        ASSERT_TRUE(evening.computed) << row.logInUse;
        EXPECT_TRUE(evening.personSet);
        EXPECT_EQ(evening.evening.log, row.log);
        EXPECT_EQ(evening.evening.startClock, row.startClock);
        EXPECT_EQ(evening.evening.endMinutes, row.endMinutes);
        EXPECT_EQ(evening.drinks.size(), row.drinks);
        EXPECT_EQ(evening.logRequest.has_value(), row.log);
        EXPECT_EQ(evening.logPerKilogram.has_value(), row.log);
    }
}

TEST_F(CaseCalculations, TheDeficitChoiceReplacesTheParametersDeficit) {
    for (const bool logInUse : {false, true}) {
        Case theCase = TheCase();
        theCase.logInUse = logInUse;
        theCase.deficit = true;
        Cbac bac(256);
        ComputeCaseEvening(theCase, bac);
        EXPECT_TRUE(std::equal(std::begin(kLogDeficit), std::end(kLogDeficit), std::begin(bac.rResorpDef)))
            << logInUse;
    }
}

// A person the request refuses leaves no curves, whichever evening is in use; an evening that
// cannot be read leaves the person.
TEST_F(CaseCalculations, WhatIsComputedWhereThePersonOrTheEveningIsRefused) {
    struct Row {
        const char* mass;
        bool logInUse;
        bool emptyLog;
        bool personSet;
        bool computed;
    };
    const Row rows[] = {
        {"0", false, false, false, false},
        {"0", true, false, false, false},
        {"80", true, true, true, false},
    };
    for (const Row& row : rows) {
        Case theCase = TheCase();
        theCase.mass = QString::fromLatin1(row.mass);
        theCase.logInUse = row.logInUse;
        if (row.emptyLog)
            theCase.log.clear();
        Cbac bac(256);
        const CaseEvening evening = ComputeCaseEvening(theCase, bac);
        EXPECT_EQ(evening.personSet, row.personSet) << row.mass << ' ' << row.logInUse;
        EXPECT_EQ(evening.computed, row.computed) << row.mass << ' ' << row.logInUse;
    }
}

TEST_F(CaseCalculations, TheBackCalculationTakesTheEstimateFromTheEveningInUse) {
    Case theCase = TheCase();
    const CaseBackCalc rulesAlone = BackCalcOfCase(theCase, nullptr);
    ASSERT_TRUE(rulesAlone.result);
    EXPECT_FALSE(rulesAlone.estimate);

    for (const bool logInUse : {false, true}) {
        theCase.logInUse = logInUse;
        const CaseBackCalc withPerson = BackCalcOfCase(theCase, &parameters);
        ASSERT_TRUE(withPerson.result) << logInUse;
        // The rules do not depend on the evening; the estimate does.
        EXPECT_EQ(withPerson.result->minimum, rulesAlone.result->minimum);
        EXPECT_EQ(withPerson.result->maximum, rulesAlone.result->maximum);
        ASSERT_TRUE(withPerson.estimate) << logInUse;
        ASSERT_TRUE(withPerson.estimate->evening);
        EXPECT_EQ(withPerson.estimate->evening->log, logInUse);
        EXPECT_EQ(withPerson.estimate->startClock, logInUse ? 20 * 60 : 19 * 60);
        EXPECT_TRUE(withPerson.estimate->plausibility) << logInUse;
    }
}

TEST_F(CaseCalculations, ARefusedFieldGivesTheRefusalAndNoResult) {
    Case theCase = TheCase();
    theCase.backCalc.incident = QStringLiteral("25:00");
    const CaseBackCalc outcome = BackCalcOfCase(theCase, &parameters);
    EXPECT_FALSE(outcome.result);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->field, BackCalcField::Incident);
}

TEST_F(CaseCalculations, TheDrinkingAmountNeedsThePersonOfTheCase) {
    const AmountInput input{150, 1 * 60, 20 * 60};
    const AmountOutcome computed = AmountOfCase(TheCase(), parameters, input);
    ASSERT_TRUE(computed.result);
    EXPECT_LT(computed.result->gramsMin, computed.result->gramsMax);

    Case noPerson = TheCase();
    noPerson.mass = QStringLiteral("0");
    const AmountOutcome refused = AmountOfCase(noPerson, parameters, input);
    EXPECT_FALSE(refused.result);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(*refused.refusal, AmountRefusalCode::WithoutPerson);
}

} // namespace
