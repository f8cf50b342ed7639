// Entry rules of the amount boxes, the debt total and the decision behind
// "Calculate Total". Windows apply what these functions decide.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

namespace dwellwise {

/// Which amount box of the Step 1 window: the income box, or the payment box
/// of a creditor line. A type of its own, so no count or index passes for it.
enum class AmountBox : unsigned char { Income = 0 };
inline constexpr AmountBox kIncomeBox = AmountBox::Income;

/// The payment box of creditor line 1 to 16.
constexpr AmountBox PaymentBox(std::size_t line) {
    return static_cast<AmountBox>(line);
}

/// The creditor line (1 to 16) of a payment box; 0 for the income box.
constexpr std::size_t LineOf(AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// Whether an amount box takes the typed character (UTF-8, one character)
/// as it is typed: every one but "$", "," and "&", which are dropped without
/// a sound.
bool FilterAmountKey(std::string_view typed);

/// What an amount box takes, shown at the box when it refuses a typed key.
inline constexpr std::string_view kRefusedKeyTip =
    "Type the amount without \"$\", \",\" or \"&\", for example 1234.50.";

/// Whether a paste fits whole into a box that holds at most `maxLength`
/// characters (0: no limit): the box's text, less the selection the paste
/// replaces, plus the pasted text. A paste that does not fit is refused
/// whole, so that no number is cut short.
bool PasteFits(std::size_t textLength, std::size_t replacedLength, std::size_t pastedLength,
               std::size_t maxLength);

/// What a box says when it refuses a paste that does not fit.
std::string RefusedPasteTip(std::size_t maxLength);

enum class AmountEntryVerdict { Accepted, NotNumeric, Negative };

/// The check made when an amount box loses the focus: empty is Accepted,
/// a text ParseNumber cannot read is NotNumeric, below zero is Negative.
AmountEntryVerdict CheckAmountEntry(std::string_view text);

/// What a window does when an amount box is left: nothing, or show the
/// message, then replace the box's text and put the focus back into it.
struct LeaveFieldReaction {
    std::optional<UserMessage> message;  // nothing: leave the box as typed
    std::string replacement;             // the box's text after the message
};

/// What a refused amount box gets on Step 3, the payment calculator and the
/// windows of figures over them; the Step 1 window empties it instead.
inline constexpr std::string_view kRejectedAmount = ".00";

/// The reaction for a verdict; rejectedText is what a rejected box gets
/// (empty on the Step 1 window, kRejectedAmount on Step 3 and the payment
/// calculator).
LeaveFieldReaction ReactToLeaving(std::string_view text, std::string_view rejectedText);

/// The reaction of a box of a window of figures (What If) when it is left:
/// ReactToLeaving with kRejectedAmount, except that a number too large to
/// calculate with ("1e400") is told so (kTooLargeMessage); then, for a text
/// the entry rules take, `inRange` (where given) with `outOfRange` as its
/// message, the box set to kRejectedAmount.
LeaveFieldReaction ReactToLeavingFigureBox(
    std::string_view text, const std::function<bool(const std::string&)>& inRange = {},
    const UserMessage* outOfRange = nullptr);

/// Sum of the sixteen payments in line order, each read as an amount
/// (ReadAmount): "$1,000" counts 1000, "12abc" 12, "" and "abc" 0.
double TotalDebts(const Worksheet& sheet);

/// The payment box holding the largest amount (the first one on a tie):
/// where the focus goes when the debts are too large to calculate.
AmountBox LargestPaymentBox(const Worksheet& sheet);

/// The checks "Calculate Total" and the Step 2 command share, in order:
/// the income is there, it is a number, income and debts are amounts the
/// program can calculate with, and the income covers the debts.
enum class IncomeCheckOutcome {
    IncomeMissing,
    IncomeNotNumeric,
    TooLarge,
    DebtsExceedIncome,
    Passed
};

struct IncomeCheck {
    IncomeCheckOutcome outcome = IncomeCheckOutcome::IncomeMissing;
    double income = 0;             // the income's value, once it is a number
    double total = 0;              // TotalDebts, once computed
    std::string debtText;          // FormatDollars(total): set for DebtsExceedIncome and Passed
    AmountBox focus = kIncomeBox;  // the box to correct after a refusal
};

IncomeCheck CheckIncomeAndDebts(const Worksheet& sheet);

/// What a Step 1 command ("Calculate Total", or the Step 2 command when it
/// is refused) does to the Step 1 window, in this order.
struct WorksheetReaction {
    std::optional<std::string> debtsText;  // new text of LBLDEBTS; nothing: unchanged
    std::optional<UserMessage> message;    // shown after LBLDEBTS is written
    std::optional<AmountBox> focus;        // where the focus goes after the message
    bool emptyIncome = false;              // the income box is emptied (unreadable income)
};

/// The message of a refused check; nothing for Passed. Shared by every
/// command that makes the check.
std::optional<UserMessage> MessageFor(IncomeCheckOutcome outcome);

/// The reaction of the Step 1 window to a check: the debt total shown once it
/// is known, the message, the emptied income and the box to correct.
WorksheetReaction ReactionTo(const IncomeCheck& check);

/// Decide "Calculate Total" for the worksheet as the boxes hold it.
WorksheetReaction DecideCalculateTotal(const Worksheet& sheet);

}  // namespace dwellwise
