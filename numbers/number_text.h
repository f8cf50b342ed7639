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

/// The number at the start of the text; 0 when there is none. Blanks, tabs
/// and line feeds are ignored anywhere ("12 34" -> 1234). "&H"/"&O" (either
/// case) read hex or octal: up to FFFF as a 16-bit two's-complement number
/// ("&HFFFF" -> -1), above it as a 32-bit one ("&HFFFFFFFF" -> -1); digits are
/// read only while the value fits 32 bits, so "&H123456789" reads "&H12345678".
/// Otherwise sign, digits, "." and digits, then an exponent ("E", "e", "D" or
/// "d", optional sign, digits) when a digit follows the marker: "2E+" -> 2.
/// "," and "$" end the number: "1,500.00" -> 1, "$1,234.50" -> 0. The result
/// is the nearest double to the digits read, of any length; a number beyond
/// the double range gives +/- infinity ("1e400"), one below it +/- 0.
double ParseLeadingNumber(std::string_view text);

/// The number the whole text denotes (the nearest double), or nothing.
/// Accepts money text: optional blanks and tabs around; one sign in all,
/// either "+"/"-" before the "$", after it, or right after the number, or
/// parentheses around everything inside the blanks for negative ("($5.00)",
/// "$-5", "5-"); an optional "$"; digits with runs of "," between two integer
/// digits ("1,2,3" -> 123, but ",5", "5," and "5,.5" fail); an optional "."
/// and fraction digits; at least one digit; an optional exponent with at
/// least one digit ("1e" fails). In place of the digits "&H"/"&O" and at least
/// one digit, valued as ParseLeadingNumber does; hex beyond 32 bits fails.
/// Fails on anything else, including a magnitude beyond the double range
/// ("1e400"); a magnitude below it reads as 0.
std::optional<double> ParseNumber(std::string_view text);

/// True exactly when ParseNumber succeeds on the text.
bool IsNumericText(std::string_view text);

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
