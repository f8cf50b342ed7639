/*
 * Turns the results of the What If calculations into sentences and range texts. Figures arrive as
 * finished texts and are joined in as they stand; only the amounts typed into boxes are read and
 * formatted again here. The functions share no state and build on one another: the range functions
 * check Step 2's outcome before they pick a range or a reason, and the clearing plan's sentence is
 * put together from line names and those ranges. Where there is nothing to say, the notes are
 * empty texts.
 */
#include "core/what_if/what_if_texts.h"

#include <cstddef>

#include "core/lending/lending_rules.h"
#include "core/loan_terms.h"
#include "core/what_if/what_if_texts_testing.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

// Has no full stop because it also stands alone in place of a range; a sentence that ends with it
// adds its own.
constexpr const char* kStep2Refuses = "Step 2 cannot calculate this worksheet";

// Goes from text to number and back, so a typed "200" shows as "$200.00", the value calculated
// with and not the typing.
std::string AmountAsRead(const std::string& text) {
    const double value = ReadAmount(text);
    return IsCalculable(value) ? FormatDollars(value) : std::string("too large");
}

// "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // With three names, i = 1 puts ", " before the second and i = 2 puts " and " before
            // the last; a single name gets no separator.
            joined += i + 1 == names.size() ? " and " : ", ";
        }
        joined += names[i];
    }
    return joined;
}

// A reason as the second half of a sentence.
std::string LowerFirst(std::string text) {
    // Only a first letter from A to Z changes, so a text that begins with "$" or a digit passes
    // through unchanged.
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string ChoicesText(const LoanChoices& choices, bool fromStep3) {
    return std::string(fromStep3 ? "Step 3's values: " : "Step 3's starting values: ") +
           TermCaption(choices.years) + " at " + AprCaption(choices.aprEighths) + "; taxes " +
           AmountAsRead(choices.taxes) + ", insurance " + AmountAsRead(choices.insurance) +
           " a month; down payment " + AmountAsRead(choices.downPayment) + ".";
}

std::string ValuesUsedText(const LoanChoices& choices, bool fromStep3, DebtRatios ratios) {
    return ChoicesText(choices, fromStep3) + " Debt guideline " +
           RatiosCaption(ratios.mortgage, ratios.mortgageAndDebts) + ".";
}

namespace {

// "$1,300.00 to $1,550.00".
std::string PaymentRangeText(const std::string& first, const std::string& second) {
    return first + " to " + second;
}

}  // namespace

std::string PriceRangeText(HomePriceStatus status, const std::string& lower,
                           const std::string& upper) {
    // There is no default, so a compiler can warn when a new status is not handled; TooLarge
    // leaves the switch for the return below it.
    switch (status) {
        case HomePriceStatus::Calculated:
            return lower + " to " + upper;
        case HomePriceStatus::ExceedsPayment:
            return "Taxes and insurance exceed the payment";
        case HomePriceStatus::TooLarge:
            break;
    }
    return "Too large to calculate";
}

std::string PriceRangeText(const PriceRange& range) {
    // The outcome comes before the status, so a Step 2 refusal is the reason given whatever the
    // status holds.
    if (range.outcome != QualificationOutcome::Qualified) {
        return kStep2Refuses;
    }
    return PriceRangeText(range.status, range.standardPrice, range.flexiblePrice);
}

std::string PriceRangeText(const GuidelineRange& range) {
    if (range.outcome != QualificationOutcome::Qualified) {
        return kStep2Refuses;
    }
    return PriceRangeText(range.status, range.priceWithDebts, range.priceWithoutDebts);
}

std::string PaymentRangeText(const PriceRange& range) {
    if (range.outcome != QualificationOutcome::Qualified) {
        return kStep2Refuses;
    }
    return PaymentRangeText(range.standardPayment, range.flexiblePayment);
}

namespace {

// How a Step 1 line is named: its description, or "line 3" when it has none.
std::string LineName(std::size_t line, const std::string& creditor) {
    // The number is printed as it is stored, with nothing added, so it must already be the one the
    // user sees.
    return creditor.empty() ? "line " + std::to_string(line) : creditor;
}

}  // namespace

std::vector<std::string> PlanLineNames(const DebtsToClear& debts) {
    std::vector<std::string> names;
    for (std::size_t line : debts.plan.lines) {
        // The plan's lines are among those with a payment, each of which has a row.
        std::string creditor;
        for (const ClearedLine& row : debts.lines) {
            if (row.line == line) {
                creditor = row.creditor;
            }
        }
        names.push_back(LineName(line, creditor));
    }
    return names;
}

std::string ClearingPlanText(const DebtsToClear& debts) {
    if (debts.before.outcome != QualificationOutcome::Qualified) {
        return std::string(kStep2Refuses) + ".";
    }
    const ClearingPlan& plan = debts.plan;
    switch (plan.status) {
        case ClearingPlanStatus::NotNeeded:
            return "Your debts fit the standard guideline: no debt has to be cleared for the "
                   "full standard payment.";
        case ClearingPlanStatus::Found:
            break;
    }
    // Left without a full stop, as each of the three endings below continues it. "At least" is
    // needed because whole payments are cleared: clearing $150.00 also covers an asked $120.00.
    const std::string clear =
        "Clear " + JoinNames(PlanLineNames(debts)) + " (" + plan.totalPayment + " a month" +
        (plan.lines.size() > 1 ? " together" : "") + "): your debts drop by at least the " +
        plan.amount + " that Step 2 asks";
    if (!plan.after.HasPrices()) {
        return clear + ", but Step 3 still gives no home price range: " +
               LowerFirst(PriceRangeText(plan.after)) + ".";
    }
    const std::string becomes =
        clear + ", and the home price range becomes " + PriceRangeText(plan.after);
    // Step 2 has accepted the worksheet by this point, so the reason given here comes from the
    // price status, not from its refusal.
    if (!debts.before.HasPrices()) {
        return becomes + ", where now there is none: " + LowerFirst(PriceRangeText(debts.before)) +
               ".";
    }
    return becomes + ", from " + PriceRangeText(debts.before) + ".";
}

std::string SignedChange(const std::string& difference) {
    // Works on the text alone: "$100.00" gains a plus, "-$5.00" keeps its minus, and zero is
    // recognised only when written exactly "$.00".
    if (difference.empty() || difference.front() == '-' || difference == "$.00") {
        return difference;
    }
    return "+" + difference;
}

std::string FullCostInputsText(const std::string& hoa, const std::string& pmiRate) {
    return "HOA dues " + AmountAsRead(hoa) + " a month; PMI " + PmiRateText(pmiRate) +
           "% of the loan a year while the down payment is below 20% of the price.";
}

std::string FullCostStatusText(FullCostStatus status) {
    switch (status) {
        case FullCostStatus::Calculated:
            return {};
        case FullCostStatus::ExceedsPayment:
            return "Taxes, insurance and HOA dues exceed the payment";
        case FullCostStatus::Negative:
            return "HOA dues cannot be below zero";
        case FullCostStatus::PmiRateOutOfRange:
            return "The PMI rate must be from 0 to 5 percent";
        case FullCostStatus::TooLarge:
            break;
    }
    return "Too large to calculate";
}

std::string TwentyPercentNote(const std::string& source, const FullCostEnd& end) {
    // Such an end leaves part of its payment unused, which the last sentence shows: $1,322.02 of
    // $1,450.00 leaves $127.98.
    if (!end.stopsAtTwentyPercent) {
        return {};
    }
    return "At the " + source + " payment the price stops at exactly " + end.price +
           ", where the down payment is 20%: PMI would begin one cent higher, and with it the " +
           "cost would pass the payment. It uses " + end.total + " of the " + end.payment +
           " payment.";
}

std::string FullCostNoteText(const FullCostResult& full) {
    if (full.status != FullCostStatus::Calculated) {
        return {};
    }
    const std::string lower = TwentyPercentNote("standard", full.standard);
    const std::string upper = TwentyPercentNote("flexible", full.flexible);
    // The space is added only between two notes; with one or both empty, plain joining gives the
    // other note or the empty text.
    return lower.empty() || upper.empty() ? lower + upper : lower + " " + upper;
}

std::string LoanProgramsBoxWaitText(const LoanProgramChoices& programs) {
    // The texts are references into `programs`, not copies, which is sound because the array does
    // not outlive the call.
    const struct {
        const std::string& text;
        const char* wait;
    } boxes[] = {
        {programs.cash,
         "The figures wait for cash for the down payment and closing that is an amount, such "
         "as 25000."},
        {programs.closingPercent,
         "The figures wait for closing costs that are an amount, such as 3."},
        {programs.conventionalPmiRate,
         "The figures wait for a conventional PMI rate that is an amount, such as 0.5."},
    };
    // The first box that is not accepted decides the text, so the array's order matters: if the
    // closing costs and the PMI rate both fail, only the closing costs are named.
    for (const auto& box : boxes) {
        if (CheckAmountEntry(box.text) != AmountEntryVerdict::Accepted) {
            return box.wait;
        }
    }
    return "";
}

}  // namespace dwellwise
