// The calculations of the case as functions of it: which evening they compare with, what the
// deficit choice does to the parameters, and what each one gives where the person or the evening
// cannot be computed. The front-ends only show these results, so they agree by construction.

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "engine/drink_log.h"
#include "engine/sample_band.h"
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

// ---- the body weight as a range ("78 bis 84 kg") ----

// A man of 78 to 84 kg in the general mode (factors 0,663 .. 0,787, whatever the weight), the
// design evening (1 l at 5 %, 40 g, from 19:00 over 60 minutes), the incident at 20:30 and a
// Nachtrunk of 0,5 l at 5 % (20 g) from 22:10 to 22:20 before the sample at 1:00.
Case RangeCase(const QString& massTo) {
    Case theCase;
    theCase.mode = 1;
    theCase.mass = QStringLiteral("78");
    theCase.massTo = massTo;
    theCase.backCalc.incident = QStringLiteral("20:30");
    theCase.backCalc.sample = QStringLiteral("1:00");
    theCase.backCalc.measured = QStringLiteral("1,50");
    theCase.backCalc.afterDrinks = {
        {QStringLiteral("22:10"), QStringLiteral("22:20"), QStringLiteral("0,5"), QStringLiteral("5"), {}}};
    return theCase;
}

TEST_F(CaseCalculations, EachBoundOfTheCourtTakesTheFavourableEndOfAWeightRange) {
    // Hand calculations: every bound pairs r_min with the lightest and r_max with the heaviest
    // weight, so that a maximum is never lower and a minimum never higher than either end gives.
    struct Row {
        const char* massTo;
        double heavy; // the weight the minimums and the lower curve take
    };
    const Row rows[] = {{"", 78.0}, {"84", 84.0}, {" 84 ", 84.0}, {"78", 78.0}};
    for (const Row& row : rows) {
        const Case theCase = RangeCase(QString::fromUtf8(row.massTo));
        const CaseBackCalc back = BackCalcOfCase(theCase, &parameters);
        ASSERT_TRUE(back.result) << row.massTo;
        ASSERT_TRUE(back.result->afterDrinking);
        const AfterDrinking& after = *back.result->afterDrinking;
        EXPECT_EQ(after.person.mass, 78.0) << row.massTo;
        EXPECT_EQ(HeaviestMass(after.person), row.heavy) << row.massTo;
        // Nachtrunk: the largest share (taken off the minimum) with the lightest weight, the
        // smallest share (taken off the maximum) with the heaviest.
        EXPECT_NEAR(after.shareMax, 20.0 * 0.9 / (0.663 * 78.0), 1e-12) << row.massTo;
        EXPECT_NEAR(after.shareMin, 20.0 * 0.7 / (0.787 * row.heavy), 1e-12) << row.massTo;
        // Plausibility: the bounds from the drinks at 20:30 (1,5 h, all 40 g drunk).
        ASSERT_TRUE(back.estimate && back.estimate->plausibility) << row.massTo;
        const FromDrinksResult& bounds = back.estimate->plausibility->bounds;
        EXPECT_NEAR(bounds.upper.value, 40.0 * 0.9 / (0.663 * 78.0) - 0.1 * 1.5, 1e-12) << row.massTo;
        EXPECT_NEAR(bounds.lower.value, 40.0 * 0.7 / (0.787 * row.heavy) - 0.2 * 1.5, 1e-12) << row.massTo;
        // The drinking amount from 1,00 per mille at 22:00 after 19:00 (3 h).
        const AmountOutcome amount = AmountOfCase(theCase, parameters, AmountInput{100, 22 * 60, 19 * 60});
        ASSERT_TRUE(amount.result) << row.massTo;
        EXPECT_NEAR(amount.result->gramsMin, 1.3 * 0.663 * 78.0 / 0.9, 1e-9) << row.massTo;
        EXPECT_NEAR(amount.result->gramsMax, 1.6 * 0.787 * row.heavy / 0.7, 1e-9) << row.massTo;
    }
}

TEST_F(CaseCalculations, TheLowerCurveAloneTakesTheHeaviestWeight) {
    // The upper and the middle curve are the typed weight's, the lower one the heaviest's: the
    // same as a calculation with that weight typed, in both modes (the individual factor itself
    // depends on the weight) and for the drink log.
    for (const int mode : {0, 1}) {
        for (const bool logInUse : {false, true}) {
            Case range = TheCase();
            range.mode = mode;
            range.logInUse = logInUse;
            range.mass = QStringLiteral("78");
            range.massTo = QStringLiteral("84");
            Case light = range;
            light.massTo.clear();
            Case heavy = light;
            heavy.mass = QStringLiteral("84");
            Cbac rangeBac(256), lightBac(256), heavyBac(256);
            ASSERT_TRUE(ComputeCaseEvening(range, rangeBac).computed) << mode << logInUse;
            ASSERT_TRUE(ComputeCaseEvening(light, lightBac).computed);
            ASSERT_TRUE(ComputeCaseEvening(heavy, heavyBac).computed);
            EXPECT_EQ(rangeBac.rBacMax, lightBac.rBacMax) << mode << logInUse;
            EXPECT_EQ(rangeBac.rBacMean, lightBac.rBacMean) << mode << logInUse;
            EXPECT_DOUBLE_EQ(rangeBac.rBacMin, heavyBac.rBacMin) << mode << logInUse;
            EXPECT_LT(rangeBac.rBacMin, lightBac.rBacMin) << mode << logInUse;
            // At the sample's time, on the blood sample's basis, as the band takes it.
            for (const double minutes : {45.0, 150.0, 240.0}) {
                EXPECT_DOUBLE_EQ(ConcentrationOnBasis(rangeBac, 2, minutes, ConcentrationBasis::PerKilogram),
                                 ConcentrationOnBasis(heavyBac, 2, minutes, ConcentrationBasis::PerKilogram))
                    << mode << logInUse << minutes;
                EXPECT_EQ(ConcentrationOnBasis(rangeBac, 0, minutes, ConcentrationBasis::PerKilogram),
                          ConcentrationOnBasis(lightBac, 0, minutes, ConcentrationBasis::PerKilogram));
            }
            // The person of the court's bounds: r_min of the lightest, r_max of the heaviest.
            const std::optional<WidmarkRange> person = PersonWidmarkRange(rangeBac);
            ASSERT_TRUE(person);
            EXPECT_EQ(person->rMin, PersonWidmarkRange(lightBac)->rMin) << mode;
            EXPECT_EQ(person->rMax, PersonWidmarkRange(heavyBac)->rMax) << mode;
            EXPECT_EQ(person->massTo, 84.0);
        }
    }
}

} // namespace
