// The one reading of an amount text that enters arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dwellwise {

/// The value of an amount text as a person reads it: the ParseNumber value
/// where the whole text is a number ("$1,000" -> 1000, "5,000" -> 5000),
/// otherwise the leading number (only texts from a file get here:
/// "12abc" -> 12, "abc" -> 0). May be infinite for absurd exponents.
double ReadAmount(std::string_view text);

/// A figure the program wrote ("$1,400.00", "0", "-$5.00") in whole cents;
/// nothing when the text is not a number or too large for cents.
std::optional<std::int64_t> CentsOfFigure(std::string_view text);

/// Largest magnitude the program calculates with and shows: beyond it the
/// figure would not fit a label. (A double holds every cent only below
/// about $10,000,000,000,000; AmountCents reads a box's amount exactly up
/// to this.)
inline constexpr double kLargestAmount = 1e15;

/// An amount box's text in whole cents, exact, as the calculations of the
/// figure windows and the command line take it: a plain decimal ("-12.345",
/// ".5", "12345678901234.56") is read digit by digit and rounded half away
/// from zero to the cent, so that no amount loses a cent to a double;
/// any other text as RoundToCents(ReadAmount(text)) reads it. Nothing where
/// the amount's magnitude is kLargestAmount dollars or more, as
/// RoundToCents.
std::optional<std::int64_t> AmountCents(std::string_view text);

/// True when the value is finite and its magnitude below kLargestAmount.
bool IsCalculable(double value);

}  // namespace dwellwise
