// Which debts to clear: what emptying Step 1 lines does to the payment range
// and the home price range. Every figure is QualifyPayment and
// CalculateHomePrices run on the worksheet with those lines emptied, so it is
// what Step 2 and Step 3 show once the user has emptied them by hand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/price_range.h"

namespace dwellwise {

/// A Step 1 line with a payment (one that reads as an amount above zero) and
/// what emptying that line alone does.
struct ClearedLine {
    std::size_t line = 0;  // 1 to 16
    std::string creditor;  // the description, as Step 1 holds it
    std::string payment;   // FormatDollars of the payment's amount, or "Too large to calculate"
    PriceRange after;      // Step 2 and Step 3 with the line emptied
    // after - before, dollar texts; empty where either side has no figure.
    std::string standardPaymentGain;                   // the standard payment (lblmq)
    std::string standardPriceGain, flexiblePriceGain;  // the prices at each payment
};

enum class ClearingPlanStatus {
    NotNeeded,  // Step 2 shows no hint: the debts fit the standard room
    // Lines whose clearing hides the hint. Clearing every line with a
    // payment always does: the debts left are at most zero, and the room is a
    // share of the income, which is not below zero where the hint shows.
    Found,
};

/// The fewest lines whose clearing lowers the debts by Step 2's hint amount
/// (lbllower), so that Step 2 would show the full standard payment; among
/// equal counts the smallest total payment, added in whole cents, then the
/// lines that come first.
struct ClearingPlan {
    ClearingPlanStatus status = ClearingPlanStatus::NotNeeded;
    std::string amount;              // lbllower, when the hint shows
    std::vector<std::size_t> lines;  // 1 to 16, ascending; with Found
    std::string totalPayment;        // FormatDollars of their payments; with Found
    PriceRange after;                // with Found
};

struct DebtsToClear {
    PriceRange before;  // the worksheet as it is
    std::vector<ClearedLine> lines;
    ClearingPlan plan;  // only when `before` is Qualified
};

DebtsToClear CompareDebtsToClear(const Worksheet& sheet, DebtRatios ratios,
                                 const LoanChoices& choices);

}  // namespace dwellwise
