#include "app/program_schedule.h"

#include "numbers/number_format.h"

namespace dwellwise {

std::optional<PaidScheduleRequest> ScheduleOfProgram(const ProgramRow& row,
                                                     const LoanChoices& choices,
                                                     const LoanProgramChoices& programs,
                                                     std::optional<PaymentMonth> firstPayment) {
    if (row.noPrice != NoPrice::None || row.totalLoan == 0) {
        return std::nullopt;
    }
    PaidScheduleRequest request;
    request.loan.amount = FormatCentsPlain(row.totalLoan);
    request.loan.years = choices.years;
    request.loan.aprEighths = choices.aprEighths;
    request.firstPayment = firstPayment;
    request.taxes = FormatCentsPlain(row.taxes);
    request.insurance = FormatCentsPlain(row.insurance);
    request.hoa = FormatCentsPlain(row.hoa);
    switch (row.guideline.program) {
        case LoanProgram::Fha:
            request.loan.amount = FormatCentsPlain(row.baseLoan);
            request.mortgageInsurance = MortgageInsuranceChoice::FhaMip;
            request.price = FormatCentsPlain(row.price);
            break;
        case LoanProgram::Conventional:
            if (row.pmiEnd.rule != PmiEndRule::None) {
                request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
                request.pmiRate = programs.conventionalPmiRate;
                request.price = FormatCentsPlain(row.price);
            }
            break;
        case LoanProgram::Va:
            request.vaFundingFee = row.financedFee;
            break;
    }
    return request;
}

}  // namespace dwellwise
