#include "core/lending/program_cost.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace dwellwise {
namespace {

// $25,000 of cash, 3% closing costs, a first-time buyer with a score of
// 580 or more, PMI at 0.5%, 30 years at 5.5%, taxes $250 and insurance
// $100 a month.
ProgramTerms Terms() {
    ProgramTerms terms;
    terms.cash = 2'500'000;
    terms.closingThousandths = 3'000;
    terms.pmiThousandths = 500;
    terms.years = 30;
    terms.aprEighths = 44;
    terms.taxes = 25'000;
    terms.insurance = 10'000;
    return terms;
}

// A $200,000 home under each program, worked out by hand from the rules:
// closing costs 3% = $6,000.00, so $19,000.00 down (9.5%) and a base loan
// of $181,000.00.
// - Conventional: no fee; $181,000 at 5.5% for 30 years pays $1,027.70;
//   the loan is 90.5% of the price, so PMI of $181,000 x 0.5% / 12 =
//   $75.42 a month, until payment 87, the first that leaves at most 80%
//   ($160,000) owed: 87 x $75.42 = $6,561.54.
// - FHA: 1.75% upfront, $3,167.50, financed: $184,167.50 pays $1,045.68;
//   LTV 90.5% (at most 95%) for 30 years is 50 basis points, for the life
//   of the loan; HUD's first year is $74.96 a month, and the thirty years
//   of premiums over the 360 payments total $17,179.32.
// - VA, first use, 5% to 10% down: a fee of 1.5%, $2,715.00, financed:
//   $183,715.00 pays $1,043.11; no mortgage insurance.
TEST(CostOfPrice, WorksOutEachProgramsRules) {
    struct Case {
        LoanProgram program;
        int downPermille, feeBasisPoints;
        std::int64_t fee, totalLoan, payment, insurance, monthly;
        int miRate;
        int pmiLastCharged;
        PmiEndRule pmiRule;
        int mipYears;
        bool mipForLife;
        std::int64_t totalInsurance;
    };
    const Case cases[] = {
        {LoanProgram::Conventional, 30, 0, 0, 18'100'000, 102'770, 7'542, 145'312, 500, 87,
         PmiEndRule::OnRequest, 0, false, 656'154},
        {LoanProgram::Fha, 35, 175, 316'750, 18'416'750, 104'568, 7'496, 147'064, 50, 0,
         PmiEndRule::None, 30, true, 1'717'932},
        {LoanProgram::Va, 0, 150, 271'500, 18'371'500, 104'311, 0, 139'311, 0, 0, PmiEndRule::None,
         0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.program));
        const ProgramCost cost = CostOfPrice(c.program, Terms(), 20'000'000);
        EXPECT_EQ(cost.program, c.program);
        EXPECT_EQ(cost.years, 30);
        EXPECT_EQ(cost.aprEighths, 44);
        EXPECT_EQ(cost.price, 20'000'000);
        EXPECT_TRUE(cost.cashFits);
        EXPECT_TRUE(cost.paymentCalculated);
        EXPECT_EQ(cost.closingCosts, 600'000);
        EXPECT_EQ(cost.down, 1'900'000);
        EXPECT_EQ(cost.cashToClose, 2'500'000);
        EXPECT_EQ(cost.downPermille, c.downPermille);
        EXPECT_EQ(cost.baseLoan, 18'100'000);
        EXPECT_EQ(cost.feeBasisPoints, c.feeBasisPoints);
        EXPECT_EQ(cost.financedFee, c.fee);
        EXPECT_EQ(cost.totalLoan, c.totalLoan);
        EXPECT_EQ(cost.principalAndInterest, c.payment);
        EXPECT_EQ(cost.taxes, 25'000);
        EXPECT_EQ(cost.insurance, 10'000);
        EXPECT_EQ(cost.hoa, 0);
        EXPECT_EQ(cost.mortgageInsurance, c.insurance);
        EXPECT_EQ(cost.totalMonthly, c.monthly);
        EXPECT_EQ(cost.miRate, c.miRate);
        EXPECT_EQ(cost.pmiEnd.lastCharged, c.pmiLastCharged);
        EXPECT_EQ(cost.pmiEnd.rule, c.pmiRule);
        EXPECT_EQ(cost.mipYears, c.mipYears);
        EXPECT_EQ(cost.mipForLife, c.mipForLife);
        EXPECT_EQ(cost.totalMortgageInsurance, c.totalInsurance);
    }
}

// The figures of the first month come without the schedule's; the whole
// cost adds only the insurance's end and total.
TEST(ProgramRules, MonthlyAtLeavesOutOnlyTheInsurancesEnd) {
    const ProgramRules rules(LoanProgram::Conventional, Terms());
    const ProgramCost monthly = rules.MonthlyAt(20'000'000);
    EXPECT_EQ(monthly.totalMonthly, 145'312);
    EXPECT_EQ(monthly.mortgageInsurance, 7'542);
    EXPECT_EQ(monthly.pmiEnd.rule, PmiEndRule::None);
    EXPECT_EQ(monthly.totalMortgageInsurance, 0);
    EXPECT_EQ(rules.CostAt(20'000'000).totalMortgageInsurance, 656'154);
}

// Down payments at the programs' smallest, to the cent: the cash less the
// closing costs against 3% (conventional, first-time), 5% (conventional),
// 3.5% (FHA from 580) and 10% (FHA from 500 to 579) of the price.
TEST(ProgramRules, TheCashFitsFromTheSmallestDownPaymentUp) {
    struct Case {
        const char* what;
        LoanProgram program;
        bool firstTimeBuyer;
        CreditScore score;
        std::int64_t cash;
        bool fits;
    };
    // $100,000 with 3% closing costs ($3,000).
    const Case cases[] = {
        {"3% down exactly", LoanProgram::Conventional, true, CreditScore::From580, 600'000, true},
        {"a cent short of 3%", LoanProgram::Conventional, true, CreditScore::From580, 599'999,
         false},
        {"3% is short of 5%", LoanProgram::Conventional, false, CreditScore::From580, 600'000,
         false},
        {"5% down exactly", LoanProgram::Conventional, false, CreditScore::From580, 800'000, true},
        {"3.5% down exactly", LoanProgram::Fha, true, CreditScore::From580, 650'000, true},
        {"3.5% is short of 10%", LoanProgram::Fha, true, CreditScore::From500To579, 650'000, false},
        {"VA on no down payment", LoanProgram::Va, true, CreditScore::From580, 300'000, true},
        {"VA with the closing costs a cent short", LoanProgram::Va, true, CreditScore::From580,
         299'999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramTerms terms = Terms();
        terms.cash = c.cash;
        terms.firstTimeBuyer = c.firstTimeBuyer;
        terms.score = c.score;
        EXPECT_EQ(ProgramRules(c.program, terms).MonthlyAt(10'000'000).cashFits, c.fits);
    }
}

// Cash that does not cover the closing costs leaves a down payment below
// 0, which does not fit; the loan is then the whole price, so that the
// income can still be judged.
TEST(ProgramRules, CashShortOfTheClosingCostsBorrowsThePrice) {
    ProgramTerms terms = Terms();
    terms.cash = 500'000;
    const ProgramCost cost = ProgramRules(LoanProgram::Conventional, terms).MonthlyAt(20'000'000);
    EXPECT_FALSE(cost.cashFits);
    EXPECT_EQ(cost.down, -100'000);
    EXPECT_EQ(cost.cashToClose, 500'000);
    EXPECT_EQ(cost.baseLoan, 20'000'000);
    EXPECT_EQ(cost.totalLoan, 20'000'000);
}

// Cash that buys the home outright leaves no loan and nothing a month but
// taxes and insurance; a price too large for the payment calculator leaves
// the monthly figures at 0.
TEST(ProgramRules, NoLoanAndNoPayment) {
    ProgramTerms terms = Terms();
    terms.cash = 30'000'000;
    const ProgramCost outright = CostOfPrice(LoanProgram::Fha, terms, 20'000'000);
    EXPECT_EQ(outright.down, 20'000'000);
    EXPECT_EQ(outright.totalLoan, 0);
    EXPECT_TRUE(outright.paymentCalculated);
    EXPECT_EQ(outright.principalAndInterest, 0);
    EXPECT_EQ(outright.mortgageInsurance, 0);
    EXPECT_EQ(outright.totalMonthly, 35'000);
    EXPECT_EQ(outright.totalMortgageInsurance, 0);

    // $1,000,000,000,000,000: the largest amount calculated with.
    const ProgramCost beyond = CostOfPrice(LoanProgram::Va, Terms(), 100'000'000'000'000'000);
    EXPECT_FALSE(beyond.paymentCalculated);
    EXPECT_EQ(beyond.principalAndInterest, 0);
    EXPECT_EQ(beyond.totalMonthly, 0);
}

}  // namespace
}  // namespace dwellwise
