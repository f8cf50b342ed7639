// The full monthly cost: the home price range when HOA dues and mortgage
// insurance (PMI) are paid each month besides principal and interest, taxes
// and insurance.
//
// How a price is reached, for each end P of the payment range:
// - The monthly cost of a price X (whole cents) is the principal-and-interest
//   payment of the loan X - down (PaymentFor at the Step 3 rate and term),
//   then taxes, insurance, HOA dues and, while the down payment is below 20%
//   of X (compared in whole cents: 5 x down < X), PMI of rate x 0.01 / 12 of
//   the loan, added in that order. X fits when that cost is at most P.
// - Without PMI, the highest price that fits is X0; with PMI, X1. Each is
//   first estimated in closed form (the present value of what P leaves after
//   taxes, insurance and HOA; with PMI that amount over the payment per dollar
//   of loan plus the PMI per dollar), cut to whole cents, then moved cent by
//   cent until X fits and X + 1 cent does not.
// - PMI makes every price cost more, so X1 <= X0. If X1 needs PMI it is the
//   answer: no price above it fits with PMI, and none at or below 5 x down can
//   beat it. Otherwise the answer is the highest price without PMI that does
//   not need it: X0, capped at 5 x down. At the cap the down payment is just
//   20%, and one cent more would bring PMI, with which it does not fit.
// So at every answer the price fits and one cent more does not.
#pragma once

#include <cstdint>
#include <string>

#include "core/what_if.h"

namespace dwellwise {

struct FullCostInputs {
    std::string lowerPayment, upperPayment;  // Step 2's range (lblmq, lblmq2)
    LoanChoices choices;
    std::string hoa;      // HOA dues per month; empty counts as 0
    std::string pmiRate;  // PMI in percent of the loan per year; empty counts as 0
};

/// The monthly cost of a price, unrounded, and whether PMI applies to it.
struct MonthlyCost {
    double principalAndInterest = 0;
    double taxes = 0;
    double insurance = 0;
    double hoa = 0;
    double pmi = 0;
    bool pmiApplies = false;
    double Total() const { return principalAndInterest + taxes + insurance + hoa + pmi; }
};

/// The monthly cost of a home at priceCents under the inputs' choices.
MonthlyCost MonthlyCostAt(const FullCostInputs& inputs, std::int64_t priceCents);

/// One end of the range: the price and its monthly cost, as dollar texts.
struct FullCostEnd {
    std::int64_t priceCents = 0;
    std::string price;
    bool pmiApplies = false;
    std::string principalAndInterest, taxes, insurance, hoa, pmi, total;
};

enum class FullCostStatus {
    Calculated,
    ExceedsPayment,  // taxes, insurance and HOA leave no payment at an end
    TooLarge,        // an amount or a result is beyond what can be shown
    // HOA dues or a PMI rate below zero: the window's entry rules let none
    // through, and a negative PMI would make a dearer home cost less.
    Negative,
};

struct FullCostResult {
    FullCostStatus status = FullCostStatus::Calculated;
    FullCostEnd lower, upper;  // with Calculated only
};

FullCostResult SolveFullCost(const FullCostInputs& inputs);

}  // namespace dwellwise
