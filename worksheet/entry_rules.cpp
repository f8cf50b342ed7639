#include "worksheet/entry_rules.h"

#include <cmath>

#include "core/amount.h"
#include "core/number_text.h"

namespace dwellwise {

std::optional<std::string> FilterAmountKey(std::string_view typed) {
    if (typed == "$" || typed == "," || typed == "&") {
        return std::nullopt;
    }
    return std::string(typed);
}

AmountEntryVerdict CheckAmountEntry(std::string_view text) {
    if (text.empty()) {
        return AmountEntryVerdict::Accepted;
    }
    const std::optional<double> value = ParseNumber(text);
    if (!value) {
        return AmountEntryVerdict::NotNumeric;
    }
    return *value < 0 ? AmountEntryVerdict::Negative : AmountEntryVerdict::Accepted;
}

LeaveFieldReaction ReactToLeaving(std::string_view text, std::string_view rejectedText) {
    switch (CheckAmountEntry(text)) {
        case AmountEntryVerdict::NotNumeric:
            return {kNotNumericMessage, std::string(rejectedText)};
        case AmountEntryVerdict::Negative:
            return {kNegativeMessage, std::string(rejectedText)};
        case AmountEntryVerdict::Accepted:
            break;
    }
    return {std::nullopt, std::string(text)};
}

double TotalDebts(const Worksheet& sheet) {
    double total = 0;
    for (const CreditorLine& line : sheet.lines) {
        total += ReadAmount(line.payment);
    }
    return total;
}

AmountBox LargestPaymentBox(const Worksheet& sheet) {
    AmountBox largest = 1;
    double largestMagnitude = 0;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const double magnitude = std::fabs(ReadAmount(sheet.lines[i].payment));
        const AmountBox box = static_cast<AmountBox>(i + 1);
        if (std::isnan(magnitude)) {
            return box;
        }
        if (magnitude > largestMagnitude) {
            largestMagnitude = magnitude;
            largest = box;
        }
    }
    return largest;
}

IncomeCheck CheckIncomeAndDebts(const Worksheet& sheet) {
    IncomeCheck check;
    if (sheet.income.empty()) {
        return check;  // IncomeMissing; a text of blanks is not empty
    }
    const std::optional<double> income = ParseNumber(sheet.income);
    if (!income) {
        // Typing cannot get here (leaving the box rejects it); a file can.
        check.outcome = IncomeCheckOutcome::IncomeNotNumeric;
        return check;
    }
    check.income = *income;
    if (!IsCalculable(check.income)) {
        check.outcome = IncomeCheckOutcome::TooLarge;
        return check;
    }
    check.total = TotalDebts(sheet);
    if (!IsCalculable(check.total)) {
        check.outcome = IncomeCheckOutcome::TooLarge;
        check.focus = LargestPaymentBox(sheet);
        return check;
    }
    check.debtText = FormatDollars(check.total);
    // The income is compared with the unrounded total, not with its text;
    // equal passes.
    check.outcome = check.income < check.total ? IncomeCheckOutcome::DebtsExceedIncome
                                               : IncomeCheckOutcome::Passed;
    return check;
}

TotalDecision DecideCalculateTotal(const Worksheet& sheet) {
    const IncomeCheck check = CheckIncomeAndDebts(sheet);
    TotalDecision decision;
    decision.focus = check.focus;
    switch (check.outcome) {
        case IncomeCheckOutcome::IncomeMissing:
            decision.message = kIncomeMissingMessage;
            break;
        case IncomeCheckOutcome::IncomeNotNumeric:
            decision.message = kNotNumericMessage;
            decision.emptyIncome = true;
            break;
        case IncomeCheckOutcome::TooLarge:
            decision.message = kTooLargeMessage;
            break;
        case IncomeCheckOutcome::DebtsExceedIncome:
            decision.debtsText = check.debtText;
            decision.message = kDebtsExceedIncomeMessage;
            break;
        case IncomeCheckOutcome::Passed:
            decision.debtsText = check.debtText;
            decision.focus.reset();
            break;
    }
    return decision;
}

}  // namespace dwellwise
