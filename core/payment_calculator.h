// The payment calculator: monthly principal and interest and the total
// paid for an amount financed, a term and an APR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dwellwise {

enum class PaymentStatus { Calculated, TooLarge };

struct PaymentSummary {
    PaymentStatus status = PaymentStatus::Calculated;
    std::string monthlyText;  // rounded to cents, "$1,199.10"
    std::string totalText;    // from the rounded payment: "$431,676.00"
};

/// amountText as typed (TXTMORT), yearsText and aprText as the window's
/// labels show them (whole years 1 to 40; APR in eighths from 1 to 22).
PaymentSummary CalculatePayment(std::string_view amountText, std::string_view yearsText,
                                std::string_view aprText);

/// The payment CalculatePayment shows for the same texts, in whole cents:
/// 119910 for "$1,199.10". Nothing where CalculatePayment refuses (TooLarge).
std::optional<std::int64_t> MonthlyPaymentCents(std::string_view amountText,
                                                std::string_view yearsText,
                                                std::string_view aprText);

/// The same payment for a loan in whole cents, a term in whole years and an
/// APR in eighths of a percent, for the core's own figures: equal to the
/// text version's for the loan written in plain cents ("1199.10"), the
/// years caption and the APR caption (YearsText, AprText), the windows'
/// figures unchanged. The loan is taken as the double nearest to it in
/// dollars, exactly as the text is read. Nothing where the text version
/// refuses: a loan of kLargestAmount dollars or more (or as much below 0),
/// or a payment too large to show. Years 1 to 40 and eighths 8 to 176, the
/// sliders' ranges.
std::optional<std::int64_t> MonthlyPaymentCents(std::int64_t loanCents, int years, int aprEighths);

/// A loan in whole cents as the calculator reads it in dollars: the double
/// nearest to cents / 100, which is what reading its plain text
/// ("1199.10") gives, at any size.
double DollarsOfCents(std::int64_t cents);

}  // namespace dwellwise
