/*
 * Turns amount texts into doubles or whole cents; only AmountCents can go from digits to cents
 * without a double in between.
 */
#include "numbers/amount.h"

#include <algorithm>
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

std::optional<std::int64_t> AmountCents(std::string_view text) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative) {
        digits.remove_prefix(1);
    }
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    // Without a point, npos + 1 would wrap to 0 and "12" would read as 12.12.
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The size test catches "", "-" and ".", since all_of accepts empty parts.
    if (whole.size() + fraction.size() == 0 || !allDigits(whole) || !allDigits(fraction)) {
        return RoundToCents(ReadAmount(text));
    }
    // Rounds the magnitude, then applies the sign: "-12.345" gives 1235, then -1235.
    return RoundDecimalToCents(whole, fraction, negative);
}

bool IsCalculable(double value) {
    // RoundToCents relies on this bound to keep its cents within 64 bits.
    return std::isfinite(value) && std::fabs(value) < kLargestAmount;
}

}  // namespace dwellwise
