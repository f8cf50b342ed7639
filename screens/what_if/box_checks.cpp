/*
 * Tests typed PMI rates against the lending code's own limit.
 */
#include "screens/what_if/box_checks.h"

#include "core/lending/mortgage_insurance.h"

namespace dwellwise {

bool PmiRateInRange(const std::string& text) {
    const double rate = ReadPmiRate(text);
    // Both ends pass; a NaN fails.
    return rate >= 0 && rate <= kMostPmiRate;
}

}  // namespace dwellwise
