#include "numbers/amount.h"

#include <cmath>

#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {

double ReadAmount(std::string_view text) {
    if (const std::optional<double> value = ParseNumber(text)) {
        return *value;
    }
    return ParseLeadingNumber(text);
}

std::optional<std::int64_t> CentsOfFigure(std::string_view text) {
    const std::optional<double> value = ParseNumber(text);
    return value ? RoundToCents(*value) : std::nullopt;
}

bool IsCalculable(double value) {
    return std::isfinite(value) && std::fabs(value) < kLargestAmount;
}

}  // namespace dwellwise
