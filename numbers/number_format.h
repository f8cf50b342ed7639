// How numbers are written as text. Every window holds its numbers as text;
// these functions and those of number_parse.h are the only way between the
// two. Texts are UTF-8. Conventions are fixed, never taken from the locale:
// "." decimal point, "," between groups of three digits, "$" before the
// digits, "-" before everything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dwellwise {

/// "$###,###,###.00": 1234.5 -> "$1,234.50", 0 -> "$.00", -5 -> "-$5.00".
/// Rounds to 15 significant digits first, then half away from zero at cents,
/// so 2.675 gives "$2.68" and -0.125 "-$.13". More than nine integer digits
/// are written in full, grouped the same way. A negative value that rounds to
/// zero cents has no minus: -0.001 -> "$.00". A non-finite value gives the
/// empty text.
std::string FormatDollars(double value);

/// "###,###,###.00": as FormatDollars without the "$": 0 -> ".00".
std::string FormatAmount(double value);

/// The whole number of cents FormatDollars writes for the value: 1199.1010503
/// -> 119910, 2.675 -> 268, -0.125 -> -13. Nothing for a value IsCalculable
/// refuses (non-finite, or a magnitude of kLargestAmount or more).
std::optional<std::int64_t> RoundToCents(double value);

/// The whole number of cents of a decimal written as its digits before and
/// after the point ("12345678901234", "565" for 12345678901234.565), rounded
/// half away from zero as RoundToCents rounds, but exact at any number of
/// digits: 1234567890123456 cents and 1234567890123457. Nothing at
/// kLargestAmount dollars or more. Both parts are digits only.
std::optional<std::int64_t> RoundDecimalToCents(std::string_view whole, std::string_view fraction,
                                                bool negative);

/// "$###,###,###.00" of a whole number of cents, exact at any size (a double
/// holds cents exactly only up to about 9e13 dollars): 119910 -> "$1,199.10",
/// 5 -> "$.05", -500 -> "-$5.00".
std::string FormatCentsAsDollars(std::int64_t cents);

/// A whole number of cents as plain decimal text for files that other
/// programs read: no "$", no grouping, a 0 before the point, always two
/// fraction digits: 119910 -> "1199.10", 5 -> "0.05", 0 -> "0.00", -500 ->
/// "-5.00".
std::string FormatCentsPlain(std::int64_t cents);

/// "##": whole number, no grouping, rounded as FormatDollars; 0 (and
/// anything that rounds to 0, of either sign) gives the empty text.
/// 12.5 -> "13", -12.5 -> "-13", 0.4 -> "". A non-finite value gives "".
std::string FormatWhole(double value);

/// Plain decimal text of a whole number (a month, a count, a year, a
/// scroll-bar position): 30, 0, -5, no grouping.
std::string FormatInteger(int value);

/// Plain decimal text of a double: 15 significant digits, trailing zeros
/// dropped, no grouping, "0" before a point below 1: 5.5, 6.125, 22, 0.5.
/// Never an exponent: 1e20 is written with all its zeros. -0 gives "0"; a
/// non-finite value gives the empty text.
std::string FormatPlain(double value);

}  // namespace dwellwise
