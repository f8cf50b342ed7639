// Fuzz target for the number texts. On any input text:
// - ParseNumber never gives an infinite or NaN value, and blanks around a
//   number do not change it;
// - ParseLeadingNumber reads the text without fault, never as NaN, and for
//   a plain non-negative number (no "$", "," or "&") as ParseNumber does;
// and on values taken from the input (its first bytes as a double, as a
// count of tenths of a cent and as an int, and the numbers the text itself
// holds):
// - FormatDollars, FormatAmount, FormatWhole, FormatPlain and FormatInteger
//   write only their patterns: no "inf", "nan" or exponent, a minus only
//   for a value below zero that does not round to zero, the empty text for
//   a value that is not finite;
// - ParseNumber reads every text they write back: the money texts as the
//   value rounded to cents, FormatWhole as the value rounded to a whole
//   number, FormatPlain as the value rounded to 15 significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise::fuzz {
namespace {

// ---------------------------------------------------------------------------
// The expected results, worked out on their own from the rounding rule: a
// value is first written with 15 significant digits, and that decimal is
// rounded half away from zero.

// The magnitude of a finite value rounded to `places` fraction digits and
// scaled by 10^places: 2.675 with 2 places gives 268. Only for magnitudes
// below kLargestAmount, where the result fits 64 bits.
std::uint64_t ScaledRounding(double value, int places) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // "d.dddddddddddddde+dd": the value is digits x 10^(exponent - 14).
    std::uint64_t digits = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < 16; ++i) {
        digits = digits * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    }
    const int shift = std::atoi(buffer + 17) - 14 + places;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) {
            digits *= 10;
        }
        return digits;
    }
    if (shift < -16) {
        return 0;  // digits < 10^15, less than half of the divisor
    }
    std::uint64_t divisor = 1;
    for (int i = 0; i < -shift; ++i) {
        divisor *= 10;
    }
    const std::uint64_t quotient = digits / divisor;
    return (digits % divisor) * 2 >= divisor ? quotient + 1 : quotient;
}

// The nearest double to a decimal text; infinity beyond the double range.
// strtod reads the "C" conventions: nothing here sets a locale.
double DecimalValue(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    Require(end == text.c_str() + text.size(), "the oracle reads its decimal",
            [&] { return "decimal " + Shown(text); });
    return value;
}

// The value rounded to `places` fraction digits, as the nearest double.
double RoundedValue(double value, int places) {
    const double magnitude =
        DecimalValue(std::to_string(ScaledRounding(value, places)) + "e-" + std::to_string(places));
    return value < 0 ? -magnitude : magnitude;
}

// The value rounded to 15 significant digits, as the nearest double.
double FifteenDigitValue(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return DecimalValue(buffer);
}

// ---------------------------------------------------------------------------
// The properties.

void CheckParsing(std::string_view text) {
    const std::optional<double> parsed = ParseNumber(text);
    const double leading = ParseLeadingNumber(text);
    Require(!std::isnan(leading), "ParseLeadingNumber never gives NaN",
            [&] { return "text " + Shown(text); });
    if (!parsed) {
        return;
    }
    Require(std::isfinite(*parsed), "ParseNumber gives a finite number or fails",
            [&] { return "text " + Shown(text) + " read as " + Shown(*parsed); });
    const std::string padded = " \t" + std::string(text) + "\t ";
    const std::optional<double> paddedValue = ParseNumber(padded);
    Require(paddedValue.has_value() && std::signbit(*paddedValue) == std::signbit(*parsed) &&
                *paddedValue == *parsed,
            "blanks and tabs around a number do not change what ParseNumber reads",
            [&] { return "text " + Shown(text) + " read as " + Shown(*parsed); });
    if (*parsed >= 0 && text.find_first_of("$,&") == std::string_view::npos) {
        Require(leading == *parsed,
                "ParseLeadingNumber reads a non-negative number without $ , & as ParseNumber does",
                [&] {
                    return "text " + Shown(text) + ": ParseNumber " + Shown(*parsed) +
                           ", ParseLeadingNumber " + Shown(leading);
                });
    }
}

void CheckMoneyFormat(double value, bool dollarSign) {
    const char* name = dollarSign ? "FormatDollars" : "FormatAmount";
    const std::string text = dollarSign ? FormatDollars(value) : FormatAmount(value);
    auto details = [&] { return std::string(name) + "(" + Shown(value) + ") = " + Shown(text); };
    if (!std::isfinite(value)) {
        Require(text.empty(), "a money format writes the empty text for a value that is not finite",
                details);
        return;
    }
    Require(OnlyCharacters(text, "0123456789,.$-"),
            "a money format writes only digits, ',', '.', '$' and '-' (no inf, nan or exponent)",
            details);
    Require(IsMoneyText(text, dollarSign), "a money format follows its pattern", details);
    CheckParsing(text);
    const std::optional<double> parsed = ParseNumber(text);
    if (std::fabs(value) < kLargestAmount) {
        Require(parsed.has_value(), "ParseNumber reads every money text the program can show",
                details);
        const double expected = RoundedValue(value, 2);
        Require(*parsed == expected, "ParseNumber reads a money text as the value rounded to cents",
                [&] {
                    return details() + ", read as " + Shown(*parsed) + ", expected " +
                           Shown(expected);
                });
        const bool showsMinus = value < 0 && ScaledRounding(value, 2) != 0;
        Require((text.front() == '-') == showsMinus,
                "a money text has a minus exactly when the value is below zero and does not round "
                "to zero",
                details);
    } else if (parsed) {
        // Beyond what the program shows. The few largest doubles round at
        // 15 digits to a text beyond the double range, which reads as
        // nothing; every other one reads back to 15 digits.
        Require(std::fabs(*parsed - value) <= std::fabs(value) * 1e-14,
                "ParseNumber reads a large money text as the value to 15 digits",
                [&] { return details() + ", read as " + Shown(*parsed); });
        Require((text.front() == '-') == (value < 0),
                "a large money text has a minus exactly when the value is below zero", details);
    }
}

void CheckWholeFormat(double value) {
    const std::string text = FormatWhole(value);
    auto details = [&] { return "FormatWhole(" + Shown(value) + ") = " + Shown(text); };
    if (!std::isfinite(value)) {
        Require(text.empty(), "FormatWhole writes the empty text for a value that is not finite",
                details);
        return;
    }
    Require(OnlyCharacters(text, "0123456789-"),
            "FormatWhole writes only digits and '-' (no inf, nan or exponent)", details);
    Require(text.empty() || IsWholeText(text), "FormatWhole follows its pattern", details);
    if (std::fabs(value) >= kLargestAmount) {
        Require(!text.empty() && (text.front() == '-') == (value < 0),
                "a large whole text has a minus exactly when the value is below zero", details);
        return;
    }
    const std::uint64_t whole = ScaledRounding(value, 0);
    if (whole == 0) {
        Require(text.empty(), "FormatWhole writes the empty text for a value that rounds to 0",
                details);
        return;
    }
    const std::optional<double> parsed = ParseNumber(text);
    const double expected = value < 0 ? -static_cast<double>(whole) : static_cast<double>(whole);
    Require(parsed.has_value() && *parsed == expected,
            "ParseNumber reads a whole text as the value rounded to a whole number",
            [&] { return details() + ", expected " + Shown(expected); });
}

void CheckPlainFormat(double value) {
    const std::string text = FormatPlain(value);
    auto details = [&] { return "FormatPlain(" + Shown(value) + ") = " + Shown(text); };
    if (!std::isfinite(value)) {
        Require(text.empty(), "FormatPlain writes the empty text for a value that is not finite",
                details);
        return;
    }
    Require(OnlyCharacters(text, "0123456789.-"),
            "FormatPlain writes only digits, '.' and '-' (no inf, nan or exponent)", details);
    Require(IsPlainText(text), "FormatPlain writes a plain decimal", details);
    Require((text.front() == '-') == (value < 0),
            "a plain text has a minus exactly when the value is below zero", details);
    CheckParsing(text);
    const std::optional<double> parsed = ParseNumber(text);
    const double expected = FifteenDigitValue(value);
    if (std::isinf(expected)) {
        // The largest doubles round to 15 digits beyond the double range.
        Require(!parsed.has_value(), "ParseNumber fails on a number beyond the double range",
                details);
        return;
    }
    Require(parsed.has_value() && *parsed == expected,
            "ParseNumber reads a plain text as the value rounded to 15 significant digits",
            [&] { return details() + ", expected " + Shown(expected); });
}

void CheckFormats(double value) {
    CheckMoneyFormat(value, true);
    CheckMoneyFormat(value, false);
    CheckWholeFormat(value);
    CheckPlainFormat(value);
}

void CheckInteger(int value) {
    const std::string text = FormatInteger(value);
    auto details = [&] { return "FormatInteger(" + std::to_string(value) + ") = " + Shown(text); };
    Require(IsPlainText(text) && text.find('.') == std::string::npos,
            "FormatInteger writes an integer as its digits", details);
    Require((text.front() == '-') == (value < 0),
            "a plain integer text has a minus exactly when the value is below zero", details);
    const std::optional<double> parsed = ParseNumber(text);
    Require(parsed.has_value() && *parsed == value,
            "ParseNumber reads a plain integer text as the integer", details);
    Require(ParseLeadingNumber(text) == value,
            "ParseLeadingNumber reads a plain integer text as the integer", details);
}

}  // namespace
}  // namespace dwellwise::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dwellwise;
    using namespace dwellwise::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CheckParsing(text);

    // The formats, on the numbers the text holds and on its first bytes.
    CheckFormats(ParseLeadingNumber(text));
    if (const std::optional<double> value = ParseNumber(text)) {
        CheckFormats(*value);
    }
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckFormats(bits);
        // Tenths of a cent land on half cents, where the rounding shows.
        std::int64_t mils = 0;
        std::memcpy(&mils, data, sizeof mils);
        CheckFormats(static_cast<double>(mils % 100'000'000'000'000'000) / 1000);
    }
    if (size >= sizeof(int)) {
        int whole = 0;
        std::memcpy(&whole, data, sizeof whole);
        CheckInteger(whole);
    }
    return 0;
}
