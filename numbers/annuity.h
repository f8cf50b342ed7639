// Level annuities: the payment that pays off a loan, and the loan a payment
// pays off, exact to the nearest double.
#pragma once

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

}  // namespace dwellwise
