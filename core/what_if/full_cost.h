// The full monthly cost: the home price range when HOA dues and mortgage
// insurance (PMI) are paid each month besides principal and interest, taxes
// and insurance.
//
// The rule, for each end P of the payment range (Step 2's text, whole cents):
// - The monthly cost of a price X (whole cents) is made of whole cents: the
//   principal-and-interest payment of the loan X - down (PaymentFor at the
//   Step 3 rate and term), rounded to the nearest cent; taxes, insurance and
//   HOA dues, each rounded to the nearest cent; and, while the down payment
//   is below 20% of X (compared in whole cents: 5 x down < X), PMI of
//   rate x 0.01 / 12 of the loan (the rate as ReadPmiRate reads it), rounded to the nearest cent.
//   The total is the sum of those parts, and X fits when the total is at most P.
// - A price is found as Step 3 finds its own: what P leaves after taxes,
//   insurance and HOA dues is turned into a loan in closed form (the present
//   value of that amount without PMI; with PMI that amount over the payment
//   per dollar of loan plus the PMI per dollar), the down payment is added
//   and the price is rounded to the nearest cent. Without HOA dues and PMI
//   this is Step 3's rule, so the ends are Step 3's prices to the cent.
// - Rounding can leave a price whose parts total a cent above P; it is then
//   lowered a cent at a time until it fits, at most kMostSteps times. A
//   price that still does not fit is not shown: the status is TooLarge,
//   which only amounts near the largest the program calculates with reach.
// - Without PMI the price is X0, with PMI X1. PMI makes every price cost
//   more, so X1 <= X0. If X1 needs PMI it is the answer. Otherwise the answer
//   is X0 without PMI, capped at 5 x down, where the down payment is just
//   20%: no price needing PMI is ever shown without it. At the cap one cent
//   more would bring PMI, and with it the cost would pass the payment; the
//   end says so (stopsAtTwentyPercent).
#pragma once

#include <cstdint>
#include <string>

#include "core/lending/mortgage_insurance.h"
#include "core/price_range.h"

namespace dwellwise {

struct FullCostInputs {
    std::string standardPayment, flexiblePayment;  // Step 2's range (lblmq, lblmq2)
    LoanChoices choices;
    std::string hoa;      // HOA dues per month; empty counts as 0
    std::string pmiRate;  // PMI in percent of the loan per year; empty counts as 0
};

/// One end of the range: the price and its monthly cost, as dollar texts of
/// whole cents, so that the parts add up to the total.
struct FullCostEnd {
    std::int64_t priceCents = 0;
    std::string price;
    std::string payment;  // the end of the payment range, as "$1,450.00"
    bool pmiApplies = false;
    // The price is 5 x the down payment and a higher one would need PMI.
    bool stopsAtTwentyPercent = false;
    std::string principalAndInterest, taxes, insurance, hoa, pmi, total;
};

enum class FullCostStatus {
    Calculated,
    ExceedsPayment,  // taxes, insurance and HOA leave no payment at an end
    TooLarge,        // an amount or a result is beyond what can be shown
    // HOA dues below zero: the window's entry rules let none through.
    Negative,
    // A PMI rate below zero or above kMostPmiRate; below zero a dearer home
    // would cost less.
    PmiRateOutOfRange,
};

struct FullCostResult {
    FullCostStatus status = FullCostStatus::Calculated;
    // With Calculated only: at Step 2's standard payment (lblmq) and at its
    // flexible one (lblmq2), whichever is higher.
    FullCostEnd standard, flexible;
};

FullCostResult SolveFullCost(const FullCostInputs& inputs);

}  // namespace dwellwise
