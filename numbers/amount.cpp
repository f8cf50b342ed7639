#include "numbers/amount.h"

#include <cmath>

#include "numbers/number_parse.h"

namespace dwellwise {

double ReadAmount(std::string_view text) {
    if (const std::optional<double> value = ParseNumber(text)) {
        return *value;
    }
    return ParseLeadingNumber(text);
}

bool IsCalculable(double value) {
    return std::isfinite(value) && std::fabs(value) < kLargestAmount;
}

}  // namespace dwellwise
