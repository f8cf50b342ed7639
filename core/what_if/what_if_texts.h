// The sentences and figure texts the What If window shows, prints and
// exports, apart from any window. Figures stay the cent texts the
// calculations wrote.
#pragma once

#include <string>
#include <vector>

#include "core/loan_terms.h"
#include "core/price_range.h"
#include "core/what_if/debts_to_clear.h"
#include "core/what_if/full_cost.h"
#include "core/what_if/loan_programs.h"

namespace dwellwise {

/// The values line the window shows over its sections and the report
/// prints first: what the comparisons ran with, "Step 3's values: 30 years
/// at 5.5%; taxes $200.00, insurance $100.00 a month; down payment $.00.
/// Debt guideline 28/36." Opened from Step 2 it begins "Step 3's starting
/// values:". Each amount is shown as the calculations read it.
std::string ValuesUsedText(const LoanChoices& choices, bool fromStep3, DebtRatios ratios);

/// "$176,121.76 to $202,540.03", or why Step 3 gives no prices:
/// "Taxes and insurance exceed the payment", "Too large to calculate".
std::string PriceRangeText(HomePriceStatus status, const std::string& lower,
                           const std::string& upper);

/// The prices of a Step 2 and Step 3 run, or why there are none; a
/// worksheet Step 2 refuses gives "Step 2 cannot calculate this worksheet".
std::string PriceRangeText(const PriceRange& range);
std::string PriceRangeText(const GuidelineRange& range);

/// The Step 2 payment range of a run, "$1,300.00 to $1,450.00", or the same
/// refusal as above.
std::string PaymentRangeText(const PriceRange& range);

/// The names of the lines the clearing plan clears, in its order: each
/// line's description, or "line 3" where it has none.
std::vector<std::string> PlanLineNames(const DebtsToClear& debts);

/// What to clear and what it brings, in one sentence, for each status of
/// the plan (and for a worksheet Step 2 refuses); where the range before or
/// after has no prices it says why in place of a range.
std::string ClearingPlanText(const DebtsToClear& debts);

/// A change as the window shows it: "+$100.00", "-$5.00", "$.00"; the
/// empty text stays empty.
std::string SignedChange(const std::string& difference);

/// The two full-cost inputs as the calculation reads them: "HOA dues
/// $150.00 a month; PMI 0.5% of the loan a year while the down payment is
/// below 20% of the price."
std::string FullCostInputsText(const std::string& hoa, const std::string& pmiRate);

/// Why the full-cost range has no prices, for a status other than
/// Calculated; the empty text for Calculated.
std::string FullCostStatusText(FullCostStatus status);

/// For an end that stops at the 20% line, what that means with its figures;
/// `source` names the end ("standard", "flexible"). Empty for another end.
std::string TwentyPercentNote(const std::string& source, const FullCostEnd& end);

/// Where an end of the full-cost range stops at the 20% line: "At the
/// flexible payment the price stops at exactly $225,000.00, where the down
/// payment is 20%: PMI would begin one cent higher, and with it the cost
/// would pass the payment. It uses $1,322.02 of the $1,450.00 payment." One
/// sentence pair per such end; the empty text when none does.
std::string FullCostNoteText(const FullCostResult& full);

/// Which of the loan programs' own boxes the figures wait for, as the
/// section names it, where one breaks the entry rules (checked in the order
/// Tab takes them: the cash, the closing costs, the conventional PMI rate):
/// "The figures wait for cash for the down payment and closing that is an
/// amount, such as 25000." Empty where each of them is an amount.
std::string LoanProgramsBoxWaitText(const LoanProgramChoices& programs);

}  // namespace dwellwise
