/*
 * Works a price forward in one pass: cash gives the down payment, that gives the base loan and its
 * financed fee, and the total loan gives the payment and the first year's mortgage insurance.
 * CostAt then runs the loan's schedule to find how long that insurance lasts and what it totals.
 * MonthlyAt skips the schedule, so it is the cheaper call when many prices are tried. Nothing is
 * kept between prices but the terms and the smallest down payment.
 */
#include "core/lending/program_cost.h"

#include <algorithm>
#include <optional>

#include "core/loan_schedule.h"
#include "core/payment_calculator.h"

namespace dwellwise {
namespace {

// The payment calculator's payment of a loan in cents; 0 for no loan.
std::optional<std::int64_t> PaymentOf(std::int64_t loan, int years, int aprEighths) {
    // A price paid wholly in cash still counts as calculated, with a payment of 0, so its taxes,
    // insurance and dues are added up.
    if (loan == 0) {
        return 0;
    }
    return MonthlyPaymentCents(loan, years, aprEighths);
}

// Rule 5 on a cost whose rules 1 to 4 are worked out.
void AddInsuranceOverTime(ProgramCost& cost) {
    if (cost.totalLoan == 0 || cost.program == LoanProgram::Va || !cost.paymentCalculated) {
        return;
    }
    const ScheduleResult result = ComputeSchedule(cost.totalLoan, cost.years, cost.aprEighths);
    // A loan can have a payment and still be refused here: the schedule takes only a payment exact
    // to the cent. The end and total then stay 0.
    if (result.status != ScheduleStatus::Computed) {
        return;
    }
    const LoanSchedule& schedule = result.schedule;
    if (cost.program == LoanProgram::Fha) {
        cost.mipYears = FhaPremiumYears(cost.years, cost.baseLoan, cost.price);
        cost.mipForLife = FhaPremiumForLife(cost.baseLoan, cost.price);
        cost.totalMortgageInsurance = TotalMip(FhaMipYears(schedule, cost.miRate, cost.mipYears));
        return;
    }
    // The terms hold no extras, so one schedule serves as both the paid and the original. With
    // 10,000 cents a month and lastCharged 90, the total is 900,000.
    cost.pmiEnd = ConventionalPmiEnd(schedule, schedule, cost.price);
    cost.totalMortgageInsurance = cost.mortgageInsurance * cost.pmiEnd.lastCharged;
}

}  // namespace

ProgramRules::ProgramRules(LoanProgram program, const ProgramTerms& terms)
    : program_(program),
      terms_(terms),
      permille_(SmallestDownPermille(program, terms.firstTimeBuyer, terms.score)) {}

ProgramCost ProgramRules::MonthlyAt(std::int64_t price) const {
    const ProgramTerms& t = terms_;
    ProgramCost c;
    c.program = program_;
    c.years = t.years;
    c.aprEighths = t.aprEighths;
    c.price = price;
    c.downPermille = permille_;
    c.closingCosts = RoundedShare(price, t.closingThousandths, 100'000);
    // 4,600,000 cents of cash at a price of 20,000,000 with 3% closing (3,000 thousandths, 600,000
    // cents) leaves 4,000,000 down.
    c.down = std::min(t.cash - c.closingCosts, price);
    c.cashToClose = c.down + c.closingCosts;
    // In 128 bits, as a price near 1e17 cents times 1000 is beyond 64.
    c.cashFits = c.down >= 0 &&
                 static_cast<__int128>(c.down) * 1000 >= static_cast<__int128>(price) * permille_;
    // Where the cash falls short the income is still judged, on the cash
    // that is there, so that what limits a price can be told.
    const std::int64_t down = std::max<std::int64_t>(c.down, 0);
    c.baseLoan = price - down;
    switch (program_) {
        case LoanProgram::Fha:
            c.feeBasisPoints = kFhaUpfrontBasisPoints;
            break;
        case LoanProgram::Va:
            c.feeBasisPoints = VaFundingFeeBasisPoints(down, price, t.vaUse);
            break;
        case LoanProgram::Conventional:
            break;
    }
    c.financedFee = RoundedShare(c.baseLoan, c.feeBasisPoints, 10'000);
    c.totalLoan = c.baseLoan + c.financedFee;
    const std::optional<std::int64_t> payment = PaymentOf(c.totalLoan, t.years, t.aprEighths);
    if (!payment) {
        // Taxes, insurance and dues stay 0 too, and paymentCalculated, still false, makes CostAt
        // skip rule 5.
        return c;
    }
    c.paymentCalculated = true;
    c.principalAndInterest = *payment;
    switch (program_) {
        case LoanProgram::Fha:
            // The rate is chosen by the base loan, but the premium is worked on the total loan.
            c.miRate = FhaAnnualBasisPoints(t.years, c.baseLoan, price);
            c.mortgageInsurance =
                FhaMonthlyPremiums(c.totalLoan, t.aprEighths, *payment, c.miRate, 1).front();
            break;
        case LoanProgram::Conventional:
            if (PmiApplies(c.totalLoan, price)) {
                c.miRate = t.pmiThousandths;
                c.mortgageInsurance = MonthlyPmiCents(c.totalLoan, price, t.pmiThousandths);
            }
            break;
        case LoanProgram::Va:
            break;
    }
    c.taxes = t.taxes;
    c.insurance = t.insurance;
    c.hoa = t.hoa;
    c.totalMonthly = c.principalAndInterest + t.taxes + t.insurance + t.hoa + c.mortgageInsurance;
    return c;
}

ProgramCost ProgramRules::CostAt(std::int64_t priceCents) const {
    ProgramCost cost = MonthlyAt(priceCents);
    AddInsuranceOverTime(cost);
    return cost;
}

ProgramCost CostOfPrice(LoanProgram program, const ProgramTerms& terms, std::int64_t priceCents) {
    return ProgramRules(program, terms).CostAt(priceCents);
}

}  // namespace dwellwise
