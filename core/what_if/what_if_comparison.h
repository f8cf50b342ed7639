// Everything the What If window shows, computed at once: which debts to
// clear, the grid of terms and APRs, the guidelines side by side, the full
// monthly cost and the loan programs. A pure function of its request, so the window, its
// export and its report agree with each other and with a test.
#pragma once

#include <string>
#include <vector>

#include "core/price_range.h"
#include "core/what_if/debts_to_clear.h"
#include "core/what_if/full_cost.h"
#include "core/what_if/loan_programs.h"
#include "core/what_if/scenarios.h"

namespace dwellwise {

struct WhatIfRequest {
    Worksheet sheet;  // the Step 1 worksheet
    DebtRatios ratios;
    LoanChoices choices;
    bool fromStep3 = false;       // the choices are Step 3's own, not its loading values
    std::string hoa;              // HOA dues per month; empty counts as 0
    std::string pmiRate;          // PMI in percent of the loan per year; empty counts as 0
    LoanProgramChoices programs;  // the loan programs' own boxes
};

struct WhatIfComparison {
    LoanChoices choices;  // the request's: the full cost is solved again with them
    DebtsToClear debts;   // debts.before is the worksheet as it is
    ScenarioGrid grid;    // for debts.before's payment range
    std::vector<GuidelineRow> guidelines;
    FullCostResult fullCost;  // for debts.before's payment range
    LoanProgramsResult programs;
};

WhatIfComparison CompareWhatIf(const WhatIfRequest& request);

/// The full monthly cost alone, with other HOA dues and PMI rate (what the
/// window's boxes change), for the comparison's own payment range
/// (debts.before) and choices, so nothing else has to match. Nothing is
/// solved for a worksheet Step 2 refuses.
FullCostResult SolveFullCostFor(const WhatIfComparison& comparison, const std::string& hoa,
                                const std::string& pmiRate);

/// The loan programs alone, for the request's worksheet, Step 3 values,
/// HOA dues (the full-cost box's) and the programs' own choices: what the
/// window recomputes when one of those boxes changes.
LoanProgramsResult SolveLoanProgramsFor(const WhatIfRequest& request);

}  // namespace dwellwise
