// The What If comparison as tables of texts: what the window's tables and
// the printed report show, row by row, so both show the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

/// Whether a cell holds a figure, which the window and the report set flush
/// right; words stand left. A figure is a cell whose first word is money
/// ("$1,400.00", "$1,300.00 to $1,550.00", "$.00 (20% down)"), a change
/// ("+$100.00", "-$5.00"), a percent ("3.5%", "0.5% a year") or a pair of
/// ratios ("28/36"), or a bare number with a note in brackets ("41
/// (back-end only)"). Any other bare number is a count or a name ("1", "30
/// years", "2020 Honda") and stands left, as words do.
bool IsFigureCell(const std::string& cell);

/// A row per line with a payment: "Line", "Creditor", "Payment", then the
/// standard payment and the prices at the standard and at the flexible
/// payment with that line cleared, each followed by its change
/// ("+$100.00"). The prices are named by their source, not as lowest and
/// highest: at mortgage ratios above 29 the standard payment can be the
/// higher. Where Step 2 or Step 3 gives no figure, the first such cell says
/// why.
TextTable DebtsTable(const DebtsToClear& debts);

/// Terms down, APRs across: the header is "Term" and the APR captions
/// ("5.5%"), each row a term caption ("30 years") and its price ranges
/// ("$176,121.76 to $202,540.03"); the current cell is marked.
TextTable GridTable(const ScenarioGrid& grid);

/// "Guideline", "Ratios", "Payment with your debts", "Payment with no
/// debts", "Home price with your debts to with none"; a lender guideline's
/// name says it is shown for comparison.
TextTable GuidelinesTable(const std::vector<GuidelineRow>& rows);

/// Each end of the full-cost range, named by its source ("At the standard
/// payment", "At the flexible payment"): the payment, the home price, then
/// a row per part of the monthly cost (principal and interest, taxes,
/// insurance, HOA dues, PMI) and their total; no rows unless it was solved.
TextTable FullCostTable(const FullCostResult& full);

/// "Home price range with the full cost" as a range, or why there is none.
std::string FullCostRangeText(const PriceRange& plain, const FullCostResult& full);

}  // namespace dwellwise
