// The part of the What If values line that its tests check on its own.
// Only the What If texts and their tests include this.
#pragma once

#include <string>

#include "core/price_range.h"

namespace dwellwise {

/// What the comparisons ran with, in one line: "Step 3's values: 30 years
/// at 5.5%; taxes $200.00, insurance $100.00 a month; down payment $.00."
/// Opened from Step 2 it begins "Step 3's starting values:". Each amount is
/// shown as the calculations read it.
std::string ChoicesText(const LoanChoices& choices, bool fromStep3);

}  // namespace dwellwise
