/*
 * Assembles the whole comparison from one request, and lets the full cost or the loan programs be
 * solved again on their own. The debts' `before` range is the shared starting point: it decides
 * whether the grid is filled and supplies the payments for both the grid and the full cost.
 */
#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

WhatIfComparison CompareWhatIf(const WhatIfRequest& request) {
    WhatIfComparison comparison;
    comparison.choices = request.choices;
    comparison.debts = CompareDebtsToClear(request.sheet, request.ratios, request.choices);
    const PriceRange& before = comparison.debts.before;
    comparison.guidelines = CompareGuidelines(request.sheet, request.ratios, request.choices);
    // Without a payment range there is nothing for Step 3 to run on.
    if (before.outcome == QualificationOutcome::Qualified) {
        comparison.grid =
            PriceGrid(before.standardPayment, before.flexiblePayment, request.choices);
    }
    // Reads the choices and debts.before out of the comparison, so both must be set by now.
    comparison.fullCost = SolveFullCostFor(comparison, request.hoa, request.pmiRate);
    comparison.programs = SolveLoanProgramsFor(request);
    return comparison;
}

LoanProgramsResult SolveLoanProgramsFor(const WhatIfRequest& request) {
    return CompareLoanPrograms({request.sheet, request.choices, request.hoa, request.programs});
}

FullCostResult SolveFullCostFor(const WhatIfComparison& comparison, const std::string& hoa,
                                const std::string& pmiRate) {
    const PriceRange& before = comparison.debts.before;
    // The payments below mean something only for a qualified worksheet; otherwise the caller gets
    // a default result.
    if (before.outcome != QualificationOutcome::Qualified) {
        return {};
    }
    return SolveFullCost(
        {before.standardPayment, before.flexiblePayment, comparison.choices, hoa, pmiRate});
}

}  // namespace dwellwise
