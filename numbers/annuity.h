// Level annuities: the payment that pays off a loan, and the loan a payment
// pays off, exact to the nearest double.
#pragma once

#include <cstdint>

namespace dwellwise {

/// Level payment per period that pays off presentValue (future value 0,
/// payments at period end): -presentValue r g / (g - 1) with g = (1 + r)^n.
/// Money received is positive: a negative present value gives a positive
/// payment. periods must not be 0. For a positive rate and a whole number of
/// periods the result is the double nearest the exact value, at any size.
double PaymentFor(double ratePerPeriod, double periods, double presentValue);

/// Present value of `periods` level payments (future value 0, payments at
/// period end): -payment (g - 1) / (r g). A negative payment gives a positive
/// present value. Exact to the nearest double as PaymentFor is.
double PresentValueFor(double ratePerPeriod, double periods, double payment);

/// Whether `cents` is the exact monthly payment, rounded half away from zero
/// to the cent, that pays off `amount` dollars (taken at the exact value of
/// the double) in `months` level payments at an APR of aprEighths / 8
/// percent, the monthly rate a twelfth of it: the cents c with
/// c - 1/2 <= X < c + 1/2 for the exact payment X = A r g / (g - 1),
/// g = (1 + r)^n, or A / n without interest. Worked in whole numbers of any
/// size, so that it holds at every amount where a double's payment and its
/// rounding to 15 significant digits can miss a cent. False for a negative
/// or non-finite amount, no months, a negative APR or negative cents.
bool IsExactPaymentCents(double amount, int months, int aprEighths, std::int64_t cents);

}  // namespace dwellwise
