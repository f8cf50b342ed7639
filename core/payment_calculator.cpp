#include "core/payment_calculator.h"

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

std::optional<RoundedPayment> RoundPayment(std::string_view amountText, std::string_view yearsText,
                                           std::string_view aprText) {
    const double apr = ParseLeadingNumber(aprText);
    const double years = ParseLeadingNumber(yearsText);
    const double amount = ReadAmount(amountText);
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
    const double total = ParseNumber(yearsText).value_or(years) * (monthly * 12);
    if (!IsCalculable(total)) {
        return std::nullopt;
    }
    return RoundedPayment{monthly, total};
}

}  // namespace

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

}  // namespace dwellwise
