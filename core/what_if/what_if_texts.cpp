#include "core/what_if/what_if_texts.h"

#include "core/loan_terms.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

constexpr const char* kStep2Refuses = "Step 2 cannot calculate this worksheet";

std::string AmountAsRead(const std::string& text) {
    const double value = ReadAmount(text);
    return IsCalculable(value) ? FormatDollars(value) : std::string("too large");
}

// "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            joined += i + 1 == names.size() ? " and " : ", ";
        }
        joined += names[i];
    }
    return joined;
}

}  // namespace

std::string TermCaption(int years) {
    return YearsText(years) + (years == 1 ? " year" : " years");
}

std::string AprCaption(int aprEighths) {
    return AprText(aprEighths) + "%";
}

std::string ChoicesText(const LoanChoices& choices, bool fromStep3) {
    return std::string(fromStep3 ? "Step 3's values: " : "Step 3's starting values: ") +
           TermCaption(choices.years) + " at " + AprCaption(choices.aprEighths) + "; taxes " +
           AmountAsRead(choices.taxes) + ", insurance " + AmountAsRead(choices.insurance) +
           " a month; down payment " + AmountAsRead(choices.downPayment) + ".";
}

std::string PaymentRangeText(const std::string& lower, const std::string& upper) {
    return lower + " to " + upper;
}

std::string PriceRangeText(HomePriceStatus status, const std::string& lower,
                           const std::string& upper) {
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
    if (range.outcome != QualificationOutcome::Qualified) {
        return kStep2Refuses;
    }
    return PriceRangeText(range.status, range.lowerPrice, range.upperPrice);
}

std::string PaymentRangeText(const PriceRange& range) {
    if (range.outcome != QualificationOutcome::Qualified) {
        return kStep2Refuses;
    }
    return PaymentRangeText(range.lowerPayment, range.upperPayment);
}

std::string LineName(std::size_t line, const std::string& creditor) {
    return creditor.empty() ? "line " + std::to_string(line) : creditor;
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
        case ClearingPlanStatus::NoneReaches:
            return "Even clearing every debt does not lower your debts by the " + plan.amount +
                   " that Step 2 asks.";
        case ClearingPlanStatus::Found:
            break;
    }
    std::vector<std::string> names;
    for (std::size_t line : plan.lines) {
        // The plan's lines are among those with a payment, each of which has a row.
        std::string creditor;
        for (const ClearedLine& row : debts.lines) {
            if (row.line == line) {
                creditor = row.creditor;
            }
        }
        names.push_back(LineName(line, creditor));
    }
    return "Clear " + JoinNames(names) + " (" + plan.totalPayment + " a month" +
           (plan.lines.size() > 1 ? " together" : "") + "): your debts drop by at least the " +
           plan.amount + " that Step 2 asks, and the home price range becomes " +
           PriceRangeText(plan.after) + ", from " + PriceRangeText(debts.before) + ".";
}

std::string SignedChange(const std::string& difference) {
    if (difference.empty() || difference.front() == '-' || difference == "$.00") {
        return difference;
    }
    return "+" + difference;
}

std::string FullCostInputsText(const std::string& hoa, const std::string& pmiRate) {
    const double rate = ReadAmount(pmiRate);
    return "HOA dues " + AmountAsRead(hoa) + " a month; PMI " +
           (IsCalculable(rate) ? FormatPlain(rate) : std::string("too large")) +
           "% of the loan a year while the down payment is below 20% of the price.";
}

std::string FullCostStatusText(FullCostStatus status) {
    switch (status) {
        case FullCostStatus::Calculated:
            return {};
        case FullCostStatus::ExceedsPayment:
            return "Taxes, insurance and HOA dues exceed the payment";
        case FullCostStatus::Negative:
            return "HOA dues and the PMI rate cannot be below zero";
        case FullCostStatus::TooLarge:
            break;
    }
    return "Too large to calculate";
}

}  // namespace dwellwise
