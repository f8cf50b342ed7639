#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

WhatIfComparison CompareWhatIf(const WhatIfRequest& request) {
    WhatIfComparison comparison;
    comparison.debts = CompareDebtsToClear(request.sheet, request.ratios, request.choices);
    const PriceRange& before = comparison.debts.before;
    comparison.guidelines = CompareGuidelines(request.sheet, request.ratios, request.choices);
    // Without a payment range there is nothing for Step 3 to run on.
    if (before.outcome == QualificationOutcome::Qualified) {
        comparison.grid = PriceGrid(before.lowerPayment, before.upperPayment, request.choices);
    }
    comparison.fullCost = SolveFullCostFor(request, before);
    return comparison;
}

FullCostResult SolveFullCostFor(const WhatIfRequest& request, const PriceRange& before) {
    if (before.outcome != QualificationOutcome::Qualified) {
        return {};
    }
    return SolveFullCost(
        {before.lowerPayment, before.upperPayment, request.choices, request.hoa, request.pmiRate});
}

}  // namespace dwellwise
