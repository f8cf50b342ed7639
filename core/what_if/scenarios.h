// Scenarios side by side: the home price range for other terms and APRs,
// and the payment and price ranges under other debt guidelines. Each cell
// and row is QualifyPayment and CalculateHomePrices run on those values.
#pragma once

#include <string>
#include <vector>

#include "core/price_range.h"

namespace dwellwise {

/// One term and APR of the grid with Step 3's run on them.
struct ScenarioCell {
    int years = 0;       // slider position
    int aprEighths = 0;  // slider position
    bool current = false;
    HomePriceStatus status = HomePriceStatus::Calculated;
    // With Calculated only: the prices at the standard and flexible payments.
    std::string standardPrice, flexiblePrice;
};

/// The terms are the current one and 15, 20 and 30 years, each once,
/// shortest first; the APRs are the current one and 1 and 0.5 points either
/// side, lowest first, leaving out those beyond the slider's range.
struct ScenarioGrid {
    std::vector<int> years;           // rows
    std::vector<int> aprEighths;      // columns
    std::vector<ScenarioCell> cells;  // row by row
    const ScenarioCell& At(std::size_t row, std::size_t column) const {
        return cells[row * aprEighths.size() + column];
    }
};

/// The grid for Step 2's payment range (lblmq, lblmq2) under the choices.
ScenarioGrid PriceGrid(const std::string& standardPayment, const std::string& flexiblePayment,
                       const LoanChoices& choices);

/// A debt guideline and what it allows. The payment range runs from the
/// payment the guideline allows with the current debts (Step 2's lblmq for
/// its ratios) to the one it would allow with no debts (lblmort); the price
/// range is Step 3's run on that payment range.
struct GuidelineRow {
    std::string name;     // "Standard", "Flexible", "Lender guideline"
    std::string ratios;   // "28/36", "29/41", "31/43", "41 (back-end only)"
    bool lender = false;  // a common lender guideline, shown for comparison
    GuidelineRange range;
};

/// The standard guideline (the current ratios), the flexible 29/41, and the
/// lender guidelines 31/43 and 41 (mortgage and debts only), in that order.
std::vector<GuidelineRow> CompareGuidelines(const Worksheet& sheet, DebtRatios ratios,
                                            const LoanChoices& choices);

}  // namespace dwellwise
