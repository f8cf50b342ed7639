// How numbers are written as text. Every window holds its numbers as text;
// these functions and those of number_parse.h are the only way between the
// two. Texts are UTF-8. Conventions are fixed, never taken from the locale:
// "." decimal point, "," between groups of three digits, "$" before the
// digits, "-" before everything.
#pragma once

#include <cstdint>
#include <string>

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

/// "##": whole number, no grouping, rounded as FormatDollars; 0 (and
/// anything that rounds to 0, of either sign) gives the empty text.
/// 12.5 -> "13", -12.5 -> "-13", 0.4 -> "". A non-finite value gives "".
std::string FormatWhole(double value);

/// Plain decimal text of a scroll-bar position: 30, 0, -5.
std::string FormatPlain(std::int16_t value);

/// Plain decimal text of a double: 15 significant digits, trailing zeros
/// dropped, no grouping, "0" before a point below 1: 5.5, 6.125, 22, 0.5.
/// Never an exponent: 1e20 is written with all its zeros. -0 gives "0"; a
/// non-finite value gives the empty text.
std::string FormatPlain(double value);

}  // namespace dwellwise
