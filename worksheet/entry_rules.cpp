/*
 * Turns the texts of amount boxes and a worksheet into verdicts and reactions, returned as plain
 * values with no state kept between calls. When a box is left, its text is parsed into a verdict,
 * the verdict becomes a message and replacement text, and a figure box then adds its own tests.
 * For the debt total, one check runs in stages and stops at the first refusal; its result is then
 * translated into what the window shows.
 */
#include "worksheet/entry_rules.h"

#include <algorithm>
#include <cmath>

#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {

// Compares the whole text, so it filters one character at a time: "$" is dropped, but a longer
// text such as "1$" passes.
bool FilterAmountKey(std::string_view typed) {
    return typed != "$" && typed != "," && typed != "&";
}

bool PasteFits(std::size_t textLength, std::size_t replacedLength, std::size_t pastedLength,
               std::size_t maxLength) {
    if (maxLength == 0) {
        return true;
    }
    // A replaced length beyond the text counts as the whole text, because the unsigned subtraction
    // would otherwise wrap to a huge number.
    const std::size_t kept = textLength - std::min(replacedLength, textLength);
    // The first test keeps maxLength - pastedLength from wrapping. With a limit of 10, a text of 8
    // and 3 replaced, 5 are kept: a paste of 5 fits (5 <= 5), one of 6 does not (5 <= 4).
    return pastedLength <= maxLength && kept <= maxLength - pastedLength;
}

std::string RefusedPasteTip(std::size_t maxLength) {
    return "Not pasted: this box takes at most " + std::to_string(maxLength) + " characters.";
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

// An accepted text comes back unchanged as the replacement, so a caller must look at the message
// to tell whether the box was rejected.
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

LeaveFieldReaction ReactToLeavingFigureBox(std::string_view text,
                                           const std::function<bool(const std::string&)>& inRange,
                                           const UserMessage* outOfRange) {
    LeaveFieldReaction reaction = ReactToLeaving(text, kRejectedAmount);
    // "1e400" is a number, only too large to calculate with.
    if (reaction.message == kNotNumericMessage && IsNumberBeyondRange(text)) {
        reaction.message = kTooLargeMessage;
    }
    // Runs only when no message is set, so a text already refused never reaches inRange. Testing
    // inRange first matters, as calling an empty std::function throws; without outOfRange the
    // range is not checked at all.
    if (!reaction.message && inRange && outOfRange != nullptr && !inRange(std::string(text))) {
        reaction = {*outOfRange, std::string(kRejectedAmount)};
    }
    return reaction;
}

double TotalDebts(const Worksheet& sheet) {
    double total = 0;
    for (const CreditorLine& line : sheet.lines) {
        total += ReadAmount(line.payment);
    }
    return total;
}

AmountBox LargestPaymentBox(const Worksheet& sheet) {
    AmountBox largest = PaymentBox(1);
    double largestMagnitude = 0;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const double magnitude = std::fabs(ReadAmount(sheet.lines[i].payment));
        const AmountBox box = PaymentBox(i + 1);
        // NaN compares false with everything, so the test below would pass over it; the first such
        // box is returned at once.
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

// Each early return leaves the later fields at their defaults. An empty debtText therefore means
// the total was not reached or is too large, which ReactionTo relies on.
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
        // Only here does the focus leave the income box: the income has already passed, so a
        // payment has to be corrected.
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

std::optional<UserMessage> MessageFor(IncomeCheckOutcome outcome) {
    switch (outcome) {
        case IncomeCheckOutcome::IncomeMissing:
            return kIncomeMissingMessage;
        case IncomeCheckOutcome::IncomeNotNumeric:
            return kNotNumericMessage;
        case IncomeCheckOutcome::TooLarge:
            return kTooLargeMessage;
        case IncomeCheckOutcome::DebtsExceedIncome:
            return kDebtsExceedIncomeMessage;
        case IncomeCheckOutcome::Passed:
            break;
    }
    return std::nullopt;
}

WorksheetReaction ReactionTo(const IncomeCheck& check) {
    WorksheetReaction reaction;
    // Tests the text rather than the outcome, so a total that exceeds the income is still shown
    // along with its message.
    if (!check.debtText.empty()) {
        reaction.debtsText = check.debtText;
    }
    reaction.message = MessageFor(check.outcome);
    // check.focus holds a box even after Passed, so it is handed on only with a message; otherwise
    // a passed check would move the focus.
    if (reaction.message) {
        reaction.focus = check.focus;
    }
    // An unreadable income (from a file) is emptied for a new entry.
    reaction.emptyIncome = check.outcome == IncomeCheckOutcome::IncomeNotNumeric;
    return reaction;
}

WorksheetReaction DecideCalculateTotal(const Worksheet& sheet) {
    return ReactionTo(CheckIncomeAndDebts(sheet));
}

}  // namespace dwellwise
