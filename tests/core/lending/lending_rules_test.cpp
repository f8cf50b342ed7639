/*
 * Checks the tables of lending rules and the whole-number arithmetic that applies them. Loans,
 * prices and down payments are in cents, smallest down payments in permille, and premiums and fees
 * in basis points, so 50 stands for 0.5%. Most of the cases sit in pairs, one exactly on a limit
 * and one a cent past it, because the side on which a limit itself falls is what a change breaks
 * most easily. The tests only read the tables and do not depend on each other.
 */
#include "core/lending/lending_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace dwellwise {
namespace {

// A rule's id must equal its position in the table, so a new rule needs the same place in both the
// enum and the table.
TEST(LendingRules, EveryRuleIsDatedAndSourcedInItsPlace) {
    std::size_t index = 0;
    for (const LendingRule& rule : LendingRules()) {
        SCOPED_TRACE(std::string(rule.rule));
        EXPECT_EQ(static_cast<std::size_t>(rule.id), index++);
        EXPECT_FALSE(rule.dated.empty());
        EXPECT_FALSE(rule.source.empty());
    }
    // After the loop index is the number of rows, which ties the table's length to PmiEnd being
    // the last id. An id added after PmiEnd has to take its place here.
    EXPECT_EQ(index, static_cast<std::size_t>(RuleId::PmiEnd) + 1);
}

// The order of the rows is part of what is checked, as the caption test picks rows 1 and 3 by
// index. A housing ratio of 0 means that the row sets none, and its caption then gives only the
// total.
TEST(LendingRules, TheFiveProgramRowsAndTheirRatios) {
    struct Row {
        LoanProgram program;
        int housing, total;
        bool needs580;
    };
    const Row expected[] = {{LoanProgram::Conventional, 28, 36, false},
                            {LoanProgram::Conventional, 0, 45, false},
                            {LoanProgram::Fha, 31, 43, false},
                            {LoanProgram::Fha, 40, 50, true},
                            {LoanProgram::Va, 0, 41, false}};
    // Has to stop the test on a mismatch, since the loop below reads the table by the indexes of
    // the expected rows and would run past the end of a shorter one.
    ASSERT_EQ(ProgramGuidelines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ProgramGuideline& row = ProgramGuidelines()[i];
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(row.program, expected[i].program);
        EXPECT_EQ(row.housing, expected[i].housing);
        EXPECT_EQ(row.total, expected[i].total);
        EXPECT_EQ(row.needsScoreFrom580, expected[i].needs580);
    }
}

// Results are in permille, so that FHA's 3.5% is the whole number 35. For a conventional loan the
// flag alone moves the result from 50 to 30; VA asks for nothing even with the flag off and the
// lower score.
TEST(LendingRules, SmallestDownPayment) {
    EXPECT_EQ(SmallestDownPermille(LoanProgram::Conventional, true, CreditScore::From580), 30);
    EXPECT_EQ(SmallestDownPermille(LoanProgram::Conventional, false, CreditScore::From580), 50);
    EXPECT_EQ(SmallestDownPermille(LoanProgram::Fha, true, CreditScore::From580), 35);
    EXPECT_EQ(SmallestDownPermille(LoanProgram::Fha, false, CreditScore::From500To579), 100);
    EXPECT_EQ(SmallestDownPermille(LoanProgram::Va, false, CreditScore::From500To579), 0);
}

TEST(LendingRules, CaptionsOfRatiosAndPercents) {
    struct Case {
        std::string shown, expected;
    };
    // A tenth is written only when there is one: 30 permille is 3% and 35 is 3.5%.
    const Case cases[] = {
        {RatiosCaption(28, 36), "28/36"},
        {RatiosCaption(0, 41), "total 41"},
        {RatiosCaption(33, 41), "33/41"},
        {ProgramCaption(ProgramGuidelines()[1]), "Conventional with compensating factors total 45"},
        {ProgramCaption(ProgramGuidelines()[3]), "FHA with two compensating factors 40/50"},
        {PermilleAsPercent(0), "0%"},
        {PermilleAsPercent(5), "0.5%"},
        {PermilleAsPercent(30), "3%"},
        {PermilleAsPercent(35), "3.5%"},
        {PermilleAsPercent(100), "10%"},
        {PermilleAsPercent(1001), "100.1%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, c.expected);
    }
}

// Prices of $1,000,000.00 so that the LTV bands fall on whole cents.
constexpr std::int64_t kPrice = 100'000'000;

// The rate depends on three things: a term of up to 15 years or longer, a base loan up to or over
// $726,200, and the loan's share of the price. At this price one percent is 1'000'000 cents, so
// 78'000'001 is a single cent past 78%.
TEST(LendingRules, FhaAnnualPremiumAtEveryBandEdge) {
    struct Case {
        int years;
        std::int64_t base;
        int basisPoints;
    };
    const Case cases[] = {
        // Over 15 years, up to $726,200: 95% is in, a cent more is not.
        {16, 72'620'000, 50},  // 72.62%
        {30, 72'620'000, 50},
        // Over $726,200 by a cent.
        {16, 72'620'001, 70},
        // 15 years or less.
        {15, 72'620'000, 15},
        {15, 72'620'001, 15},  // over the band, 78% or less
        {15, 78'000'000, 15},  // over the band, exactly 78%: "up to 78%" takes it
        {15, 78'000'001, 40},  // above 78% up to 90%
        {15, 90'000'000, 40},
        {15, 90'000'001, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.years) + " years, base " + std::to_string(c.base));
        EXPECT_EQ(FhaAnnualBasisPoints(c.years, c.base, kPrice), c.basisPoints);
    }
    // The same LTV edges for a base loan within the band, on a smaller price.
    constexpr std::int64_t kSmall = 40'000'000;  // $400,000.00
    // On a price of $1,000,000.00 a loan of 90% or 95% is already over $726,200, so the edges
    // within the band need this lower price: 95% of $400,000.00 is $380,000.00.
    struct Edge {
        int years;
        std::int64_t base;
        int basisPoints;
    };
    const Edge edges[] = {
        {16, 38'000'000, 50},  // 95%
        {16, 38'000'001, 55},  // a cent above 95%
        {15, 36'000'000, 15},  // 90%
        {15, 36'000'001, 40},  // a cent above 90%
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(std::to_string(e.years) + " years, base " + std::to_string(e.base));
        EXPECT_EQ(FhaAnnualBasisPoints(e.years, e.base, kSmall), e.basisPoints);
    }
    // Above the band, over 15 years: 95% and a cent more.
    EXPECT_EQ(FhaAnnualBasisPoints(30, 95'000'000, kPrice), 70);
    // The same cent past 95% that moves 50 to 55 within the band moves 70 to 75 above it.
    EXPECT_EQ(FhaAnnualBasisPoints(30, 95'000'001, kPrice), 75);
}

TEST(LendingRules, FhaPremiumYears) {
    // 90% exactly is 11 years, or the term when shorter; a cent above is the
    // life of the loan.
    EXPECT_EQ(FhaPremiumYears(30, 90'000'000, kPrice), 11);
    EXPECT_FALSE(FhaPremiumForLife(90'000'000, kPrice));
    // The shorter of 11 years and the term counts, so a loan of 10 years pays for 10.
    EXPECT_EQ(FhaPremiumYears(10, 90'000'000, kPrice), 10);
    EXPECT_EQ(FhaPremiumYears(30, 90'000'001, kPrice), 30);
    EXPECT_TRUE(FhaPremiumForLife(90'000'001, kPrice));
    // Above 90% the limit of 11 years no longer applies, and the premium runs for all 15 years.
    EXPECT_EQ(FhaPremiumYears(15, 96'500'000, kPrice), 15);
}

// Whether the use is the first or a later one matters only below 5% down, with 215 against 330.
// From exactly 5% both pay 150, and from exactly 10% both pay 125. An exemption gives 0 whatever
// the down payment.
TEST(LendingRules, VaFundingFeeByDownPaymentAndUse) {
    struct Case {
        std::int64_t down;  // of kPrice
        VaUse use;
        int basisPoints;
    };
    const Case cases[] = {
        {4'990'000, VaUse::First, 215},  {4'999'999, VaUse::Later, 330},
        {5'000'000, VaUse::First, 150},  {5'000'000, VaUse::Later, 150},
        {9'999'999, VaUse::First, 150},  {10'000'000, VaUse::First, 125},
        {10'000'000, VaUse::Later, 125}, {0, VaUse::Exempt, 0},
        {4'990'000, VaUse::Exempt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.down) + " down, use " +
                     std::to_string(static_cast<int>(c.use)));
        EXPECT_EQ(VaFundingFeeBasisPoints(c.down, kPrice, c.use), c.basisPoints);
    }
}

// Negative values need their own rounding: adding half the denominator before a division that cuts
// toward zero turns 200 / 400 into 1, but -200 / 400 into (-200 + 200) / 400 = 0 instead of -1.
TEST(LendingRules, RoundedShareHalvesAwayFromZero) {
    struct Case {
        std::int64_t value, numerator, denominator, expected;
    };
    // The last row also rules out a detour through double, which cannot hold the odd 17-digit
    // result exactly.
    const Case cases[] = {
        {10'000'001, 175, 10'000, 175'000},  // 175,000.0175
        {200, 1, 400, 1},                    // a half exactly
        {199, 1, 400, 0},
        {-200, 1, 400, -1},
        {55'072'191, 3'000, 100'000, 1'652'166},  // 3% of $550,721.91 is $16,521.6573
        // 1e17 cents by 100,000 is beyond 64 bits before the division.
        {100'000'000'000'000'000, 100'000, 300'000, 33'333'333'333'333'333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundedShare(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " x " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
}  // namespace dwellwise
