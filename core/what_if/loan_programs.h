// The loan programs side by side: for conventional, FHA and VA loans under
// their published ratios (core/lending/lending_rules.h), the highest home price the
// buyer's income and cash reach, what limits it, the cash to close and the
// mortgage insurance with its end.
//
// The rule for a price X: rules 1 to 4 are the cost of X under the row's
// program (core/lending/program_cost.h): 1 the closing costs and the down
// payment, 2 the program's smallest down payment (X fits the cash), 3 the
// loans and the financed fee, 4 the monthly cost, with the first year's
// mortgage insurance. X fits when rule 2 holds and the monthly cost is at
// most the payment limit: the income limit.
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

#include "core/lending/lending_rules.h"
#include "core/lending/program_cost.h"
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

/// One row: a program under one pair of ratios. Money in cents. With
/// NoPrice::None it is the cost of its highest price (the whole cost, with
/// the mortgage insurance's end and total); otherwise that cost is empty.
struct ProgramRow : ProgramCost {
    ProgramGuideline guideline;
    NoPrice noPrice = NoPrice::None;
    std::string step2Message;               // with Step2Refuses: Step 2's own message
    std::int64_t paymentLimit = 0;          // unless Step2Refuses or TermTooLong
    PriceLimit limit = PriceLimit::Income;  // with NoPrice::None only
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

/// The request read as CompareLoanPrograms reads it, each box once: its
/// status, and with Calculated the terms every row's cost is worked at
/// (ProgramRules).
struct LoanProgramsTerms {
    LoanProgramsStatus status = LoanProgramsStatus::NeedsCash;
    ProgramTerms terms;
};
LoanProgramsTerms ReadLoanProgramsTerms(const LoanProgramsRequest& request);

}  // namespace dwellwise
