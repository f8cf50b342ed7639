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

}  // namespace dwellwise
