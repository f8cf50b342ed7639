// Whether a price fits a loan program row's rules, for checks at the
// boundary: the highest price of a row fits, and one cent more does not.
// The row's payment limit by the rule CompareLoanPrograms states (Step 2's
// lblmq with the row's ratios, the total standing for both where the
// program sets only the total), the price's cost by the lending rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/lending/program_cost.h"
#include "core/qualification.h"
#include "core/what_if/loan_programs.h"
#include "numbers/amount.h"

namespace dwellwise {

struct PriceFit {
    bool cash = false;    // rule 2
    bool income = false;  // rule 4
};

/// Reads the request as CompareLoanPrograms does; false for what it
/// refuses, and for a row whose Step 2 refuses the worksheet.
inline PriceFit FitOfPrice(const LoanProgramsRequest& request, std::size_t row,
                           std::int64_t priceCents) {
    const LoanProgramsTerms read = ReadLoanProgramsTerms(request);
    if (read.status != LoanProgramsStatus::Calculated || row >= ProgramGuidelines().size()) {
        return {};
    }
    const ProgramGuideline& guideline = ProgramGuidelines()[row];
    const int housing = guideline.housing > 0 ? guideline.housing : guideline.total;
    const QualificationResult step2 = QualifyPayment(request.sheet, {housing, guideline.total});
    const std::optional<std::int64_t> limit = CentsOfFigure(step2.lblmq);
    if (step2.outcome != QualificationOutcome::Qualified || !limit) {
        return {};
    }
    const ProgramCost cost = ProgramRules(guideline.program, read.terms).MonthlyAt(priceCents);
    return {cost.cashFits, cost.paymentCalculated && cost.totalMonthly <= *limit};
}

}  // namespace dwellwise
