// The loan programs side by side: for conventional, FHA and VA loans under
// their published ratios (core/lending_rules.h), the highest home price the
// buyer's income and cash reach, what limits it, the cash to close and the
// mortgage insurance with its end.
//
// The rule for a price X, all money in whole cents, every percent of an
// amount rounded half away from zero (RoundedShare), every ratio compared
// in whole numbers:
// 1. Closing costs are closing% x X. The cash left after them is the down
//    payment, at most X: down = min(cash - closing, X). The FHA upfront
//    premium and the VA funding fee are financed.
// 2. The down payment must be at least 0 and at least the program's
//    smallest (SmallestDownPermille): 1000 x down >= permille x X. A price
//    that falls short does not fit: the cash limit.
// 3. The base loan is X - down. FHA adds kFhaUpfrontBasisPoints of it, VA
//    its funding fee (VaFundingFeeBasisPoints by down / X and use); the
//    total loan is what is paid off. Where the cash does not cover the
//    closing costs (down < 0, which rule 2 refuses), the loan is taken on
//    no down payment, base X, so that rule 6 can still judge the income.
// 4. The monthly cost is a sum of whole cents: the payment calculator's
//    rounded payment of the total loan at the term and APR; taxes,
//    insurance and HOA dues, each rounded to the cent; and the first year's
//    mortgage insurance: FHA FhaMonthlyPremiums' first year, HUD's
//    calculation for the total loan, at the premium for the term, the base
//    loan and base / X; conventional MonthlyPmiCents of the total loan while it is
//    above 80% of X; VA none. X fits when rule 2 holds and the total is at
//    most the payment limit: the income limit.
// 5. The highest price is the highest X that fits; one cent more does not.
// 6. What limits it: "cash" where X + 1 cent breaks rule 2 alone, "income"
//    where it breaks rule 4 alone, "both" where it breaks both.
// 7. A row has no price, with its reason, when Step 2 refuses the
//    worksheet, the term is above kMostProgramYears, the row needs a score
//    of 580 or more, taxes, insurance and HOA dues alone pass the payment
//    limit, or the highest price that fits is below kLeastProgramPrice.
// The payment limit is Step 2's own rule with the row's ratios: lblmq of
// QualifyPayment with {housing, total}, or {total, total} where the program
// sets only the total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/lending_rules.h"
#include "core/mortgage_insurance.h"
#include "core/price_range.h"
#include "worksheet/worksheet.h"

namespace dwellwise {

/// The section's own choices, as its boxes hold them.
struct LoanProgramChoices {
    std::string cash;                  // for down payment and closing; empty: not given
    std::string closingPercent = "3";  // closing costs, percent of the price
    CreditScore score = CreditScore::From580;
    bool firstTimeBuyer = true;
    VaUse vaUse = VaUse::First;
    std::string conventionalPmiRate = "0.5";  // percent of the loan a year, an example
};

/// The highest closing costs the section takes, in percent of the price.
inline constexpr int kMostClosingPercent = 20;

/// The least price a row shows, in cents: $1,000.00.
inline constexpr std::int64_t kLeastProgramPrice = 100'000;

struct LoanProgramsRequest {
    Worksheet sheet;
    LoanChoices choices;  // Step 3's term, APR, taxes and insurance (its down payment is unused)
    std::string hoa;      // HOA dues a month, as the full-cost box holds them; empty counts 0
    LoanProgramChoices programs;
};

enum class PriceLimit { Income, Cash, Both };

/// Why a row has no price.
enum class NoPrice {
    None,              // it has one
    Step2Refuses,      // Step 2 refuses the worksheet
    TermTooLong,       // above kMostProgramYears
    NeedsScore580,     // the FHA 40/50 row with a score of 500 to 579
    CostsExceedLimit,  // taxes, insurance and HOA dues pass the payment limit
    BelowLeastPrice,   // no price of kLeastProgramPrice or more fits
    TooLarge,          // an amount beyond what the program calculates with
};

/// One row: a program under one pair of ratios. Money in cents.
struct ProgramRow {
    ProgramGuideline guideline;
    NoPrice noPrice = NoPrice::None;
    std::string step2Message;       // with Step2Refuses: Step 2's own message
    std::int64_t paymentLimit = 0;  // unless Step2Refuses or TermTooLong

    // With NoPrice::None only.
    std::int64_t price = 0;
    PriceLimit limit = PriceLimit::Income;
    std::int64_t down = 0;
    int downPermille = 0;  // the program's smallest, in tenths of a percent
    std::int64_t closingCosts = 0;
    std::int64_t cashToClose = 0;  // down + closing costs
    std::int64_t baseLoan = 0;
    int feeBasisPoints = 0;  // FHA upfront or VA funding fee; 0 for conventional
    std::int64_t financedFee = 0;
    std::int64_t totalLoan = 0;
    std::int64_t principalAndInterest = 0, taxes = 0, insurance = 0, hoa = 0, mortgageInsurance = 0,
                 totalMonthly = 0;
    // Mortgage insurance: the rate (basis points for FHA, thousandths of a
    // percent for conventional; 0 for VA or where none is charged), its end
    // and all it costs over the loan.
    int miRate = 0;
    PmiEnd pmiEnd;            // conventional
    int mipYears = 0;         // FHA: years charged
    bool mipForLife = false;  // FHA: the LTV at the start is above 90%
    std::int64_t totalMortgageInsurance = 0;
};

enum class LoanProgramsStatus {
    Calculated,
    NeedsCash,  // the cash box is empty
    // A box breaks the entry rules (CheckAmountEntry) or holds an amount
    // too large to be held in cents. The window comes here on many a
    // keystroke, as it computes while the boxes are typed ("-" begun, a
    // letter): it shows LoanProgramsStatusText in place of the figures and
    // lets nothing out until the box is mended; the entry rules' message
    // comes when the box is left or Calculate is pressed. `--compare`
    // refuses such a text before it asks.
    NotAnAmount,
    TooLarge,           // an amount box holds a number too large to calculate with
    ClosingOutOfRange,  // closing costs beyond 0 to kMostClosingPercent
    PmiRateOutOfRange,  // the conventional PMI rate beyond 0 to kMostPmiRate
};

struct LoanProgramsResult {
    LoanProgramsStatus status = LoanProgramsStatus::NeedsCash;
    std::vector<ProgramRow> rows;  // one per ProgramGuidelines row, with Calculated
};

LoanProgramsResult CompareLoanPrograms(const LoanProgramsRequest& request);

/// Whether X fits a row's rules, for tests at the boundary: the highest
/// price of a row fits, and one cent more does not. Reads the request as
/// CompareLoanPrograms does; false for what CompareLoanPrograms refuses.
struct PriceFit {
    bool cash = false;    // rule 2
    bool income = false;  // rule 4
};
PriceFit FitOfPrice(const LoanProgramsRequest& request, std::size_t row, std::int64_t priceCents);

}  // namespace dwellwise
