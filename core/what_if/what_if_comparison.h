// Everything the What If window shows, computed at once: which debts to
// clear, the grid of terms and APRs, the guidelines side by side and the
// full monthly cost. A pure function of its request, so the window, its
// export and its report agree with each other and with a test.
#pragma once

#include <string>
#include <vector>

#include "core/what_if.h"
#include "core/what_if/debts_to_clear.h"
#include "core/what_if/full_cost.h"
#include "core/what_if/scenarios.h"

namespace dwellwise {

struct WhatIfRequest {
    Worksheet sheet;  // the Step 1 worksheet
    DebtRatios ratios;
    LoanChoices choices;
    bool fromStep3 = false;  // the choices are Step 3's own, not its loading values
    std::string hoa;         // HOA dues per month; empty counts as 0
    std::string pmiRate;     // PMI in percent of the loan per year; empty counts as 0
};

struct WhatIfComparison {
    DebtsToClear debts;  // debts.before is the worksheet as it is
    ScenarioGrid grid;   // for debts.before's payment range
    std::vector<GuidelineRow> guidelines;
    FullCostResult fullCost;  // for debts.before's payment range
};

WhatIfComparison CompareWhatIf(const WhatIfRequest& request);

/// The full monthly cost alone, for the payment range of `before` (the
/// comparison's debts.before): what the HOA dues and PMI rate change.
/// Nothing is solved for a worksheet Step 2 refuses.
FullCostResult SolveFullCostFor(const WhatIfRequest& request, const PriceRange& before);

}  // namespace dwellwise
