// How number texts are read back: the whole text as money, or the number
// at its start. Texts are UTF-8; the conventions are those of
// number_format.h, never the locale's.
#pragma once

#include <optional>
#include <string_view>

namespace dwellwise {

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

/// Whether ParseNumber refuses the text only for its size: it is a number
/// by those rules whose magnitude is beyond the double range ("1e400", 400
/// nines, "-1e999"), so that a refusal can say it is too large rather than
/// not a number.
bool IsNumberBeyondRange(std::string_view text);

}  // namespace dwellwise
