// The month arithmetic under the payment dates, declared apart from them so
// that their tests can check it across year ends. Only the payment dates
// and their tests include this.
#pragma once

#include "core/schedule/payment_month.h"

namespace dwellwise {

/// The month `count` payments after `first` (0: `first` itself), across
/// year ends: {2026, 11} and 3 give {2027, 2}. `count` is at least 0.
PaymentMonth MonthsLater(PaymentMonth first, int count);

}  // namespace dwellwise
