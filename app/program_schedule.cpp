#include "app/program_schedule.h"

#include "numbers/number_format.h"

namespace dwellwise {

std::optional<PaidScheduleRequest> ScheduleOfProgram(const ProgramCost& cost,
                                                     const LoanProgramChoices& programs,
                                                     std::optional<PaymentMonth> firstPayment) {
    if (cost.totalLoan == 0) {
        return std::nullopt;
    }
    PaidScheduleRequest request;
    request.loan.amount = FormatCentsPlain(cost.totalLoan);
    request.loan.years = cost.years;
    request.loan.aprEighths = cost.aprEighths;
    request.firstPayment = firstPayment;
    request.taxes = FormatCentsPlain(cost.taxes);
    request.insurance = FormatCentsPlain(cost.insurance);
    request.hoa = FormatCentsPlain(cost.hoa);
    switch (cost.program) {
        case LoanProgram::Fha:
            request.loan.amount = FormatCentsPlain(cost.baseLoan);
            request.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
            request.price = FormatCentsPlain(cost.price);
            break;
        case LoanProgram::Conventional:
            if (cost.pmiEnd.rule != PmiEndRule::None) {
                request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
                request.pmiRate = programs.conventionalPmiRate;
                request.price = FormatCentsPlain(cost.price);
            }
            break;
        case LoanProgram::Va:
            request.vaFundingFee = cost.financedFee;
            break;
    }
    return request;
}

}  // namespace dwellwise
