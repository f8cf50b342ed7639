// The fixed texts of the program's message boxes.
#pragma once

#include <string_view>

namespace dwellwise {

/// A message box to show: information icon and an OK button.
struct UserMessage {
    std::string_view title;
    std::string_view text;
    friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

inline constexpr std::string_view kErrorTitle = "ERROR!";
inline constexpr std::string_view kOopsTitle = "OOPS!";

inline constexpr UserMessage kNotNumericMessage{kErrorTitle, "Enter Numeric Only"};
inline constexpr UserMessage kNegativeMessage{kErrorTitle, "PLEASE ENTER POSITIVE NUMBERS ONLY!"};
inline constexpr UserMessage kIncomeMissingMessage{
    kOopsTitle, "PLEASE ENTER YOUR MONTHLY INCOME BEFORE CONTINUING!"};
inline constexpr UserMessage kDebtsExceedIncomeMessage{
    kOopsTitle,
    "PLEASE CHECK YOUR FIGURES....YOUR MONTHLY DEBTS TOTAL MORE THAN YOUR MONTHLY INCOME!!"};
inline constexpr UserMessage kTaxesExceedPaymentMessage{
    kOopsTitle, "CHECK FIGURES...Total for Taxes and Insurance exceeds monthly payment!"};
inline constexpr UserMessage kTooLargeMessage{
    kOopsTitle, "CHECK FIGURES...The amounts entered are too large to calculate!"};

// The refusals of a loan schedule beyond those of the payment calculator.
inline constexpr UserMessage kNoLoanMessage{
    kOopsTitle, "CHECK FIGURES...There is no amount financed to make a schedule for!"};
inline constexpr UserMessage kScheduleTermMessage{
    kOopsTitle, "CHECK FIGURES...The term must be 1 to 40 years and the APR 1% to 22%!"};
inline constexpr UserMessage kOnceExtraMonthMessage{
    kOopsTitle,
    "CHECK FIGURES...The one-time extra payment must fall within the term of the loan!"};
inline constexpr UserMessage kYearlyExtraMonthMessage{
    kOopsTitle, "CHECK FIGURES...The yearly extra payment's month must be 1 to 12!"};

// The exit question: Yes and No, no icon.
inline constexpr std::string_view kExitTitle = "Have You Saved Your Worksheet?";
inline constexpr std::string_view kExitQuestion = "Are You Sure You Want To Exit This Program?";

}  // namespace dwellwise
