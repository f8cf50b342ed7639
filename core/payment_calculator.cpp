#include "core/payment_calculator.h"

#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {

PaymentSummary CalculatePayment(std::string_view amountText, std::string_view yearsText,
                                std::string_view aprText) {
    const double apr = ParseLeadingNumber(aprText);
    const double years = ParseLeadingNumber(yearsText);
    const double amount = ReadAmount(amountText);

    PaymentSummary summary;
    if (!IsCalculable(amount)) {
        summary.status = PaymentStatus::TooLarge;
        return summary;
    }
    const double ratePerMonth = apr * 0.01 / 12;
    const double payment = PaymentFor(ratePerMonth, years * 12, amount * -1);
    if (!IsCalculable(payment)) {
        summary.status = PaymentStatus::TooLarge;
        return summary;
    }
    // The payment is rounded to cents through its text, and the total is
    // built from the rounded payment, as the bank charges it.
    const double monthly = ParseNumber(FormatDollars(payment)).value_or(0);
    const double total = ParseNumber(yearsText).value_or(years) * (monthly * 12);
    if (!IsCalculable(total)) {
        summary.status = PaymentStatus::TooLarge;
        return summary;
    }
    summary.monthlyText = FormatDollars(monthly);
    summary.totalText = FormatDollars(total);
    return summary;
}

}  // namespace dwellwise
