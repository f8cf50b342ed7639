// What one home price costs under one loan program, by its published rules
// (lending_rules.h) and the law's mortgage insurance (mortgage_insurance.h):
// the down payment and closing costs the cash pays, the loans, the financed
// fee, the monthly cost in its parts and the mortgage insurance with its end.
// Everything comes in and goes out in whole cents, eighths of a percent,
// years and the programs' choices; a feature reads its boxes into these once.
//
// The rule for a price X, every percent of an amount rounded half away from
// zero (RoundedShare), every ratio compared in whole numbers:
// 1. Closing costs are closing% x X. The cash left after them is the down
//    payment, at most X: down = min(cash - closing, X). The FHA upfront
//    premium and the VA funding fee are financed.
// 2. The down payment must be at least 0 and at least the program's
//    smallest (SmallestDownPermille): 1000 x down >= permille x X. A price
//    that falls short does not fit the cash (cashFits).
// 3. The base loan is X - down. FHA adds kFhaUpfrontBasisPoints of it, VA
//    its funding fee (VaFundingFeeBasisPoints by down / X and use); the
//    total loan is what is paid off. Where the cash does not cover the
//    closing costs (down < 0, which rule 2 refuses), the loan is taken on
//    no down payment, base X, so that the income can still be judged.
// 4. The monthly cost is a sum of whole cents: the payment calculator's
//    rounded payment of the total loan at the term and APR
//    (MonthlyPaymentCents); taxes, insurance and HOA dues; and the first
//    year's mortgage insurance: FHA FhaMonthlyPremiums' first year, HUD's
//    calculation for the total loan, at the premium for the term, the base
//    loan and base / X; conventional MonthlyPmiCents of the total loan while
//    it is above 80% of X; VA none.
// 5. Over the loan's own schedule (without extras): conventional PMI's end
//    (ConventionalPmiEnd, asked for at 80%) and all it costs, the first
//    year's charge times the payments it is charged with; FHA's years
//    charged (FhaPremiumYears), whether for life, and the total of
//    FhaMipYears.
#pragma once

#include <cstdint>

#include "core/lending/lending_rules.h"
#include "core/lending/mortgage_insurance.h"

namespace dwellwise {

/// What a price's cost is worked from: the buyer's cash and choices and
/// Step 3's values.
struct ProgramTerms {
    std::int64_t cash = 0;       // cents, for the down payment and closing costs
    int closingThousandths = 0;  // closing costs, thousandths of a percent of the price
    CreditScore score = CreditScore::From580;
    bool firstTimeBuyer = true;
    VaUse vaUse = VaUse::First;
    int pmiThousandths = 0;      // conventional PMI, thousandths of a percent of the loan a year
    int years = 30;              // 1 to kMostProgramYears
    int aprEighths = 44;         // eighths of a percent, 8 to 176
    std::int64_t taxes = 0;      // cents a month
    std::int64_t insurance = 0;  // cents a month
    std::int64_t hoa = 0;        // cents a month
};

/// A price's cost under a program, money in cents.
struct ProgramCost {
    LoanProgram program = LoanProgram::Conventional;
    int years = 0;  // the terms' term and APR, which its loan is paid off at
    int aprEighths = 0;
    std::int64_t price = 0;
    bool cashFits = false;  // rule 2
    // The payment calculator gives the total loan a payment; without one
    // (a loan too large to calculate with) the monthly figures are 0.
    bool paymentCalculated = false;
    std::int64_t down = 0;  // below 0 where the cash does not cover the closing costs
    int downPermille = 0;   // the program's smallest, in tenths of a percent
    std::int64_t closingCosts = 0;
    std::int64_t cashToClose = 0;  // down + closing costs
    std::int64_t baseLoan = 0;
    int feeBasisPoints = 0;  // FHA upfront or VA funding fee; 0 for conventional
    std::int64_t financedFee = 0;
    std::int64_t totalLoan = 0;
    std::int64_t principalAndInterest = 0, taxes = 0, insurance = 0, hoa = 0, mortgageInsurance = 0,
                 totalMonthly = 0;
    // Mortgage insurance: the rate (basis points for FHA, thousandths of a
    // percent for conventional; 0 for VA or where none is charged), its end
    // and all it costs over the loan.
    int miRate = 0;
    PmiEnd pmiEnd;            // conventional
    int mipYears = 0;         // FHA: years charged
    bool mipForLife = false;  // FHA: the LTV at the start is above 90%
    std::int64_t totalMortgageInsurance = 0;
};

/// One program's rules under one set of terms, for working out many prices.
class ProgramRules {
  public:
    ProgramRules(LoanProgram program, const ProgramTerms& terms);

    /// The program's smallest down payment, in tenths of a percent.
    int downPermille() const { return permille_; }

    /// Rules 1 to 4 at a price from 0 up to the largest amount the program
    /// calculates with, in cents: everything but the mortgage insurance's
    /// end and total, which need the loan's schedule.
    ProgramCost MonthlyAt(std::int64_t priceCents) const;

    /// MonthlyAt with rule 5: the whole cost.
    ProgramCost CostAt(std::int64_t priceCents) const;

  private:
    LoanProgram program_;
    ProgramTerms terms_;
    int permille_;
};

/// The whole cost of a price under a program: ProgramRules(program,
/// terms).CostAt(priceCents).
ProgramCost CostOfPrice(LoanProgram program, const ProgramTerms& terms, std::int64_t priceCents);

}  // namespace dwellwise
