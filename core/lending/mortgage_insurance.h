// Mortgage insurance over the life of a loan: conventional PMI, which ends,
// and the FHA annual premium (MIP), recomputed each year. Every figure is in
// whole cents, each rounding half away from zero (half up: the amounts are
// never negative). The rates and durations are those of core/lending/lending_rules.h.
// PMI stands on the loan's own schedule (ComputeSchedule); the FHA premium
// on HUD's original amortization schedule of the loan, which rounds its
// interest its own way and knows nothing of extras.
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
// FHA MIP: HUD's standard periodic premium calculation (Mortgagee Letter
// 98-22, in force since 1 May 1998; hud.gov, "Monthly (Periodic) Mortgage
// Insurance Premium Calculation"), which allows no tolerance in the amount.
// Its rates are Mortgagee Letter 2023-05's, its duration Mortgagee Letter
// 2013-04's (FhaAnnualBasisPoints, FhaPremiumYears). Each "round" is to the
// cent, half up.
// 1. The balances come from the loan's original amortization schedule: the
//    total loan (the base loan plus the financed upfront premium), its note
//    rate and its monthly principal and interest. Extras do not change
//    them: paying extra does not lower the premium, it only ends it sooner.
// 2. Each month's balance is the previous one plus round(round(previous x
//    the rate in percent) / 1200), less the payment; in cents, with the rate
//    in eighths, round(round(B x eighths / 8) / 1200). Year 1 starts from
//    the total loan.
// 3. Year y's 12 balances are the one before its first payment and those
//    after each of its next 11; their average is their sum / 12, unrounded.
// 4. The annual premium is round(average x the annual rate).
// 5. The financed upfront premium carries none: round(annual / (1 + the
//    upfront rate)), with kFhaUpfrontBasisPoints that is / 1.0175.
// 6. The monthly premium is round(that / 12), charged with each payment of
//    year y, for FhaPremiumYears years and never after the loan as paid is
//    paid off.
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

/// That rate as plain text ("0.5", "0"), or "too large", as the figures
/// name it.
std::string PmiRateText(const std::string& text);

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

/// Steps 4 to 6 of HUD's calculation for one year, in cents: from the sum
/// of the year's 12 balances (so that their average, sum / 12, is exact),
/// the annual rate and the upfront rate, both in basis points.
struct FhaYearPremium {
    std::int64_t annual = 0;       // round(sum / 12 x bp / 10,000)
    std::int64_t lessUpfront = 0;  // round(annual / (1 + upfront / 10,000))
    std::int64_t monthly = 0;      // round(lessUpfront / 12)
};
FhaYearPremium FhaPremiumOfYear(std::int64_t sumOfBalances, int basisPoints,
                                int upfrontBasisPoints);

/// The monthly FHA premium of each of the first `years` years of a loan, by
/// HUD's six steps: the total loan in cents (base plus financed upfront
/// premium), its note rate in eighths of a percent, its monthly principal
/// and interest in cents (the payment calculator's for that loan) and the
/// annual premium in basis points; the upfront rate is
/// kFhaUpfrontBasisPoints. Amounts at or above 0, the loan at most the
/// program's largest amount in cents; a year after the original schedule
/// has paid the loan off is 0.
std::vector<std::int64_t> FhaMonthlyPremiums(std::int64_t totalLoanCents, int aprEighths,
                                             std::int64_t paymentCents, int basisPoints, int years);

/// FHA MIP over a schedule as it is paid: FhaMonthlyPremiums of its loan,
/// rate and payment (those of its original schedule, whatever its extras),
/// a row for each year it is charged in, at `basisPoints` for
/// `chargedYears` years, up to the payoff of `paid`.
std::vector<MipYear> FhaMipYears(const LoanSchedule& paid, int basisPoints, int chargedYears);

/// Everything charged: monthly x payments summed over the years.
std::int64_t TotalMip(const std::vector<MipYear>& years);

}  // namespace dwellwise
