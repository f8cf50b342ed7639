// How numbers are written as text and read back. Every window holds its
// numbers as text; these functions are the only way between the two.
// Texts are UTF-8. Conventions are fixed, never taken from the locale:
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
/// so 2.675 gives "$2.68". A non-finite value gives the empty text.
std::string FormatDollars(double value);

/// "###,###,###.00": as FormatDollars without the "$": 0 -> ".00".
std::string FormatAmount(double value);

/// "##": whole number, no grouping; 0 (and anything that rounds to 0) gives
/// the empty text. 12.5 -> "13", 0.4 -> "". A non-finite value gives "".
std::string FormatWhole(double value);

/// Plain decimal text of a scroll-bar position: 30, 0, -5.
std::string FormatPlain(std::int16_t value);

/// Plain decimal text of a double: 15 significant digits, trailing zeros
/// dropped, no grouping, "0" before a point below 1: 5.5, 6.125, 22, 0.5.
std::string FormatPlain(double value);

/// The number at the start of the text; 0 when there is none. Blanks, tabs
/// and line feeds are ignored anywhere ("12 34" -> 1234); "&H"/"&O" read hex
/// or octal (16-bit, then 32-bit two's complement); "D" is an exponent like
/// "E". "," and "$" end the number: "1,500.00" -> 1, "$1,234.50" -> 0.
/// A number beyond the double range gives +/- infinity.
double ParseLeadingNumber(std::string_view text);

/// The number the whole text denotes, or nothing. Accepts money text:
/// optional blanks around, "$", commas among integer digits, a sign before
/// or after, parentheses for negative, exponents, "&H"/"&O". Fails on
/// anything else, including a magnitude beyond the double range.
std::optional<double> ParseNumber(std::string_view text);

/// True exactly when ParseNumber succeeds on the text.
bool IsNumericText(std::string_view text);

/// Level payment per period that pays off presentValue (future value 0,
/// payments at period end). Money received is positive: a negative present
/// value gives a positive payment. periods must not be 0.
double PaymentFor(double ratePerPeriod, double periods, double presentValue);

/// Present value of `periods` level payments (future value 0, payments at
/// period end). A negative payment gives a positive present value.
double PresentValueFor(double ratePerPeriod, double periods, double payment);

}  // namespace dwellwise
