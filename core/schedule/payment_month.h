// The calendar months of a loan's payments: the first payment's month and
// year, and from it the date of every payment, one calendar month apart.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace dwellwise {

/// A payment's calendar month.
struct PaymentMonth {
    int year = 0;
    int month = 0;  // 1 = January
    friend auto operator<=>(const PaymentMonth&, const PaymentMonth&) = default;
};

/// The first payments a schedule takes: January 1990 to December 2100, so
/// that every payment of a 40-year loan falls in a four-digit year and the
/// dates stay ones a buyer can mean.
inline constexpr PaymentMonth kEarliestFirstPayment{1990, 1};
inline constexpr PaymentMonth kLatestFirstPayment{2100, 12};

/// Whether `first` is a real month (1 to 12) from kEarliestFirstPayment to
/// kLatestFirstPayment.
bool IsAllowedFirstPayment(PaymentMonth first);

/// The month of payment number `payment` (1 = the first) of a loan whose
/// first payment is `first`.
PaymentMonth PaymentDate(PaymentMonth first, int payment);

/// "March 2056", as the summary names a month.
std::string MonthYearText(PaymentMonth month);

/// The calendar month a yearly extra falls in, as the window says it beside
/// the extra's month of the loan year: "(each July)" for month 6 of each
/// loan year where the first payment falls in February. Month 1 of a loan
/// year is the month of the first payment, each loan year being twelve
/// payments from it (PaymentDate), so the calendar month is the same in
/// every year. Empty where `firstMonth` or `monthOfLoanYear` is not 1 to 12.
std::string YearlyExtraMonthText(int firstMonth, int monthOfLoanYear);

/// "2056-03", as the CSV file writes a month (ISO 8601).
std::string IsoMonthText(PaymentMonth month);

/// A month written "YYYY-MM": four digits, "-", two digits of a month 01 to
/// 12; nothing for any other text. The year is not checked against the
/// allowed range (IsAllowedFirstPayment does that).
std::optional<PaymentMonth> ReadIsoMonth(std::string_view text);

/// The first payment a new schedule starts with, from today's month: the
/// month after next, as a loan closed this month first pays then (a
/// December date gives February). Held to the allowed range.
PaymentMonth DefaultFirstPayment(int todayYear, int todayMonth);

/// Today's month, the one place the program asks for it: the environment
/// variable DWELLWISE_TODAY when it holds a date "YYYY-MM-DD" (so that tests
/// and screenshots show the same dates on any day), otherwise the machine's
/// local date. A malformed DWELLWISE_TODAY is ignored.
PaymentMonth TodaysMonth();

}  // namespace dwellwise
