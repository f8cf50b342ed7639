// Mortgage insurance over the life of a loan: conventional PMI, which ends,
// and the FHA annual premium (MIP), recomputed each year. Every figure is in
// whole cents, each month's charge rounded half away from zero. The rates
// and durations are those of core/lending_rules.h; the balances come from
// the loan's own schedule (ComputeSchedule), never from a second
// amortisation.
//
// Conventional PMI (Homeowners Protection Act of 1998, 12 USC 4901-4910):
// - It is charged while the loan is above 80% of the price: 5 x loan > 4 x
//   price. Each month's charge is rate x the loan at the start / 12.
// - It can be cancelled on request after the first payment that leaves
//   5 x balance <= 4 x price; it ends by itself after the first payment the
//   original schedule (without extras) leaves 100 x balance <= 78 x price;
//   and at the latest at the midpoint, payment years x 6.
// - It is charged with each payment up to and including the earliest of
//   those (the request only when it is made).
//
// FHA MIP (Mortgagee Letter 2023-05; its duration Mortgagee Letter 2013-04):
// - Year y's monthly charge is bp x S_y / 1,440,000, rounded once, where bp
//   is the annual premium in basis points and S_y the sum of the balances
//   before year y's 12 payments (a payment the loan never reaches counts 0).
// - It is charged for FhaPremiumYears years, each year for the payments the
//   loan makes in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/loan_schedule.h"

namespace dwellwise {

/// A PMI rate beyond 0 to kMostPmiRate, as every PMI rate box refuses it.
inline constexpr UserMessage kPmiRateMessage{
    kErrorTitle, "THE PMI RATE MUST BE FROM 0 TO 5 PERCENT OF THE LOAN!"};

/// Which rule ended conventional PMI.
enum class PmiEndRule {
    None,       // never charged: the loan starts at 80% of the price or below
    OnRequest,  // the balance reached 80% and the borrower asked
    Automatic,  // the original schedule reached 78%
    Midpoint,   // half-way through the term
};

/// Payment numbers (1 = the first) of conventional PMI's end; 0 where the
/// schedule never gets there.
struct PmiEnd {
    int onRequest = 0;    // the first payment leaving 5 x balance <= 4 x price
    int automatic = 0;    // the same at 78%, on the original schedule
    int midpoint = 0;     // years x 6
    int lastCharged = 0;  // the last payment that pays PMI; 0 with None
    PmiEndRule rule = PmiEndRule::None;
};

/// The highest conventional PMI rate taken, in percent of the loan a year:
/// insurers publish about 0.3% to 1.5%, so this leaves room without
/// letting a slip of the keyboard through.
inline constexpr double kMostPmiRate = 5;

/// A PMI rate text as every calculation reads it: its amount as the
/// calculator reads an amount box, rounded to the thousandth of a percent
/// ("0.0005" -> 0.001, "1e-300" -> 0), so that what is shown, printed and
/// exported is the rate used. A text that is not a number reads as it
/// does for ReadAmount.
double ReadPmiRate(const std::string& text);

/// That rate in thousandths of a percent a year ("0.5" -> 500; empty is 0),
/// as MonthlyPmiCents takes it; nothing where the text is not an amount
/// the boxes take (CheckAmountEntry) or the rate is beyond 0 to
/// kMostPmiRate.
std::optional<int> PmiRateThousandths(const std::string& text);

/// Whether conventional PMI is charged on a loan: 5 x loan > 4 x price.
bool PmiApplies(std::int64_t loanCents, std::int64_t priceCents);

/// The monthly PMI on a loan at a rate in thousandths of a percent a year
/// (500 for 0.5%): loan x rate / 1,200,000, rounded half away from zero; 0
/// where PmiApplies is false.
std::int64_t MonthlyPmiCents(std::int64_t loanCents, std::int64_t priceCents, int rateThousandths);

/// When PMI ends: `paid` is the schedule as it is paid (with any extras),
/// `original` the same loan's schedule without extras; both for the loan
/// the PMI is charged on. With `requestAt80` false the request is never
/// made, and onRequest is still reported.
PmiEnd ConventionalPmiEnd(const LoanSchedule& paid, const LoanSchedule& original,
                          std::int64_t priceCents, bool requestAt80 = true);

/// One year of FHA MIP.
struct MipYear {
    int year = 0;              // 1 = the first twelve payments
    std::int64_t monthly = 0;  // the charge with each of its payments
    int payments = 0;          // how many payments the loan makes in it
};

/// FHA MIP over a schedule: a row for each year it is charged in, at the
/// annual premium `basisPoints` for `chargedYears` years.
std::vector<MipYear> FhaMipYears(const LoanSchedule& paid, int basisPoints, int chargedYears);

/// A year's monthly FHA MIP from the sum of the balances before its 12
/// payments (for the first year of a price being searched for,
/// SumOfBalancesBefore): bp x sum / 1,440,000, rounded half away from zero.
std::int64_t MonthlyMipCents(std::int64_t balanceSum, int basisPoints);

/// Everything charged: monthly x payments summed over the years.
std::int64_t TotalMip(const std::vector<MipYear>& years);

}  // namespace dwellwise
