#include "core/payment_calculator.h"

#include <limits>

#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// The payment rounded to cents and the total built from it, as the window
// shows them; nothing where either is too large to show.
struct RoundedPayment {
    double monthly = 0;
    double total = 0;
};

// From the figures as read: the amount in dollars, the APR in percent, the
// term in years, and the years the total is built from.
std::optional<RoundedPayment> RoundPayment(double amount, double apr, double years,
                                           double totalYears) {
    if (!IsCalculable(amount)) {
        return std::nullopt;
    }
    const double ratePerMonth = apr * 0.01 / 12;
    const double payment = PaymentFor(ratePerMonth, years * 12, amount * -1);
    if (!IsCalculable(payment)) {
        return std::nullopt;
    }
    // The payment is rounded to cents through its text, and the total is
    // built from the rounded payment, as the bank charges it.
    const double monthly = ParseNumber(FormatDollars(payment)).value_or(0);
    const double total = totalYears * (monthly * 12);
    if (!IsCalculable(total)) {
        return std::nullopt;
    }
    return RoundedPayment{monthly, total};
}

std::optional<RoundedPayment> RoundPayment(std::string_view amountText, std::string_view yearsText,
                                           std::string_view aprText) {
    const double years = ParseLeadingNumber(yearsText);
    return RoundPayment(ReadAmount(amountText), ParseLeadingNumber(aprText), years,
                        ParseNumber(yearsText).value_or(years));
}

}  // namespace

// Whole cents in dollars, the double nearest to cents / 100, as reading
// their plain text gives it. Up to 2^53 cents the cents are exact and one
// division rounds once. Above, the division is made with the 64 bits of an
// x87 long double and rounded again to a double. That second rounding
// still gives the nearest double: the first one's error is at most 2^-12
// of the double's unit u, and n / 100 lies further than that from every
// halfway point between two doubles that it is not on (at least u / 200
// below 2^53 dollars, at least a cent above, where u is at most 16 for a
// 64-bit n), so it is never moved onto or past one.
double DollarsOfCents(std::int64_t cents) {
    static_assert(std::numeric_limits<long double>::digits >= 64);
    constexpr std::int64_t kExactCents = std::int64_t{1} << 53;
    if (cents >= -kExactCents && cents <= kExactCents) {
        return static_cast<double>(cents) / 100;
    }
    return static_cast<double>(static_cast<long double>(cents) / 100);
}

PaymentSummary CalculatePayment(std::string_view amountText, std::string_view yearsText,
                                std::string_view aprText) {
    PaymentSummary summary;
    const std::optional<RoundedPayment> rounded = RoundPayment(amountText, yearsText, aprText);
    if (!rounded) {
        summary.status = PaymentStatus::TooLarge;
        return summary;
    }
    summary.monthlyText = FormatDollars(rounded->monthly);
    summary.totalText = FormatDollars(rounded->total);
    return summary;
}

std::optional<std::int64_t> MonthlyPaymentCents(std::string_view amountText,
                                                std::string_view yearsText,
                                                std::string_view aprText) {
    const std::optional<RoundedPayment> rounded = RoundPayment(amountText, yearsText, aprText);
    if (!rounded) {
        return std::nullopt;
    }
    return RoundToCents(rounded->monthly);
}

std::optional<std::int64_t> MonthlyPaymentCents(std::int64_t loanCents, int years, int aprEighths) {
    // An eighth is exact in binary, and so is its caption as read.
    const std::optional<RoundedPayment> rounded =
        RoundPayment(DollarsOfCents(loanCents), aprEighths / 8.0, years, years);
    if (!rounded) {
        return std::nullopt;
    }
    return RoundToCents(rounded->monthly);
}

}  // namespace dwellwise
