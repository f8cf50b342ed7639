/*
 * Turns a loan program's cost into the terms the loan schedule computes from. What the programs
 * share is filled in first; the switch then adds or replaces what differs.
 */
#include "app/program_schedule.h"

namespace dwellwise {

std::optional<PaidScheduleTerms> ScheduleOfProgram(const ProgramCost& cost,
                                                   std::optional<PaymentMonth> firstPayment) {
    if (cost.totalLoan == 0) {
        return std::nullopt;
    }
    PaidScheduleTerms terms;
    terms.loan.loan = cost.totalLoan;
    terms.loan.years = cost.years;
    terms.loan.aprEighths = cost.aprEighths;
    terms.firstPayment = firstPayment;
    terms.taxes = cost.taxes;
    terms.insurance = cost.insurance;
    terms.hoa = cost.hoa;
    switch (cost.program) {
        case LoanProgram::Fha:
            // Replaces the total loan set above, which would count the upfront premium twice once
            // the schedule adds it.
            terms.loan.loan = cost.baseLoan;
            terms.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
            terms.price = cost.price;
            break;
        case LoanProgram::Conventional:
            // Without PMI the insurance choice, rate and price keep their defaults.
            if (cost.pmiEnd.rule != PmiEndRule::None) {
                terms.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
                terms.pmiRateThousandths = cost.miRate;
                terms.price = cost.price;
            }
            break;
        case LoanProgram::Va:
            terms.vaFundingFee = cost.financedFee;
            break;
    }
    return terms;
}

}  // namespace dwellwise
