#include "numbers/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "numbers/amount.h"

namespace dwellwise {
namespace {

// ---------------------------------------------------------------------------
// Writing numbers

// The most digits either part of a finite double has when written in full:
// 309 before the point (the largest double), one more for a carry, and 323
// zeros and 15 digits after it (the smallest one).
constexpr std::size_t kMostDigits = 340;

// A run of decimal digits held in place.
class Digits {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {chars_.data(), size_}; }
    char& operator[](std::size_t i) { return chars_[i]; }

    void Append(std::string_view digits) {
        // An empty view may hold no pointer at all, which memcpy may not take.
        if (digits.empty()) {
            return;
        }
        std::memcpy(chars_.data() + size_, digits.data(), digits.size());
        size_ += digits.size();
    }
    void Append(std::size_t count, char digit) {
        std::memset(chars_.data() + size_, digit, count);
        size_ += count;
    }
    void Truncate(std::size_t size) { size_ = std::min(size_, size); }
    void Prepend(char digit) {
        std::memmove(chars_.data() + 1, chars_.data(), size_);
        chars_[0] = digit;
        ++size_;
    }

  private:
    std::array<char, kMostDigits> chars_;
    std::size_t size_ = 0;
};

// The magnitude of a value as decimal digits: `integer` has no leading zero
// (empty for an integer part of 0), `fraction` is every digit after the point.
struct DecimalDigits {
    Digits integer;
    Digits fraction;
};

// The magnitude of a finite value written with at most 15 significant digits
// (rounded at the 15th, trailing zeros dropped). Money is rounded from this
// text, not from the binary value, so 2.675 (stored as 2.67499999...) rounds
// to 2.68 as a person reading the figure expects.
DecimalDigits FifteenDigits(double value) {
    // "d.dddddddddddddde+ddd": 15 significant digits, at most 21 characters.
    // to_chars rounds exactly as printf's "%.14e" does, whatever the locale.
    char buffer[32];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, 14)
                                .ptr;
    char digits[15];
    digits[0] = buffer[0];
    std::memcpy(digits + 1, buffer + 2, 14);
    int exponent = 0;
    for (const char* at = buffer + 18; at < end; ++at) {
        exponent = exponent * 10 + (*at - '0');
    }
    if (buffer[17] == '-') {
        exponent = -exponent;
    }
    std::size_t length = sizeof digits;
    while (length > 0 && digits[length - 1] == '0') {
        --length;
    }
    const std::string_view significant(digits, length);
    DecimalDigits result;
    if (significant.empty()) {
        return result;
    }
    if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (significant.size() <= integerLength) {
            result.integer.Append(significant);
            result.integer.Append(integerLength - significant.size(), '0');
        } else {
            result.integer.Append(significant.substr(0, integerLength));
            result.fraction.Append(significant.substr(integerLength));
        }
    } else {
        result.fraction.Append(static_cast<std::size_t>(-exponent - 1), '0');
        result.fraction.Append(significant);
    }
    return result;
}

// Rounds to `places` fraction digits, halves away from zero (the magnitude
// goes up when the first dropped digit is 5 or more), and pads the fraction
// with zeros to exactly `places` digits.
void RoundToPlaces(DecimalDigits& number, std::size_t places) {
    if (number.fraction.size() <= places) {
        number.fraction.Append(places - number.fraction.size(), '0');
        return;
    }
    const bool roundUp = number.fraction[places] >= '5';
    number.fraction.Truncate(places);
    if (!roundUp) {
        return;
    }
    for (Digits* digits : {&number.fraction, &number.integer}) {
        for (std::size_t i = digits->size(); i > 0; --i) {
            char& digit = (*digits)[i - 1];
            if (digit != '9') {
                ++digit;
                return;
            }
            digit = '0';
        }
    }
    number.integer.Prepend('1');
}

bool IsZero(const DecimalDigits& number) {
    const std::string_view fraction = number.fraction.view();
    return number.integer.empty() &&
           std::all_of(fraction.begin(), fraction.end(), [](char digit) { return digit == '0'; });
}

// A number's text, built in place and copied once into its string. Room
// for the longest: a sign, "$", 310 integer digits with 103 commas, the
// point and 338 fraction digits.
class TextBuilder {
  public:
    void Push(char c) { chars_[size_++] = c; }
    void Append(std::string_view text) {
        std::memcpy(chars_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    // "1234567" -> "1,234,567".
    void AppendGrouped(std::string_view digits) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                Push(',');
            }
            Push(digits[i]);
        }
    }
    std::string Text() const { return std::string(chars_.data(), size_); }

  private:
    std::array<char, 1024> chars_;
    std::size_t size_ = 0;
};

// "###,###,###.00" with an optional "$" before the digits, for a magnitude
// already rounded to cents.
std::string MoneyText(const DecimalDigits& number, bool negative, bool withDollarSign) {
    TextBuilder text;
    if (negative) {
        text.Push('-');
    }
    if (withDollarSign) {
        text.Push('$');
    }
    text.AppendGrouped(number.integer.view());
    text.Push('.');
    text.Append(number.fraction.view());
    return text.Text();
}

std::string FormatMoney(double value, bool withDollarSign) {
    if (!std::isfinite(value)) {
        return {};
    }
    DecimalDigits number = FifteenDigits(value);
    RoundToPlaces(number, 2);
    // A negative value that rounds to zero cents is written without its
    // minus: -0.001 gives "$.00", never "-$.00".
    return MoneyText(number, std::signbit(value) && !IsZero(number), withDollarSign);
}

// The magnitude of a whole number of cents as its dollar digits (none for 0
// dollars) and two cent digits.
DecimalDigits CentsDigits(std::int64_t cents) {
    // Unsigned, so the most negative cents has a magnitude too.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    DecimalDigits number;
    if (const std::uint64_t dollars = magnitude / 100; dollars > 0) {
        char buffer[20];
        const char* const end = std::to_chars(buffer, buffer + sizeof buffer, dollars).ptr;
        number.integer.Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    const auto rest = static_cast<char>(magnitude % 100);
    const char fraction[2] = {static_cast<char>('0' + rest / 10),
                              static_cast<char>('0' + rest % 10)};
    number.fraction.Append(std::string_view(fraction, 2));
    return number;
}

}  // namespace

std::string FormatDollars(double value) {
    return FormatMoney(value, true);
}

std::string FormatAmount(double value) {
    return FormatMoney(value, false);
}

namespace {

// The whole cents of a number rounded to two places. Below kLargestAmount
// dollars, with one digit more for a carry, there are at most 18 digits: no
// overflow.
std::int64_t CentsOf(const DecimalDigits& number) {
    std::int64_t cents = 0;
    for (const Digits* digits : {&number.integer, &number.fraction}) {
        for (const char digit : digits->view()) {
            cents = cents * 10 + (digit - '0');
        }
    }
    return cents;
}

}  // namespace

std::optional<std::int64_t> RoundToCents(double value) {
    if (!IsCalculable(value)) {
        return std::nullopt;
    }
    DecimalDigits number = FifteenDigits(value);
    RoundToPlaces(number, 2);
    const std::int64_t cents = CentsOf(number);
    return std::signbit(value) ? -cents : cents;
}

std::optional<std::int64_t> RoundDecimalToCents(std::string_view whole, std::string_view fraction,
                                                bool negative) {
    while (!whole.empty() && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    // Fifteen digits before the point are below kLargestAmount; more never
    // are, and would not fit the digits' room.
    if (whole.size() > 15) {
        return std::nullopt;
    }
    DecimalDigits number;
    number.integer.Append(whole);
    // The third decimal alone decides the rounding.
    number.fraction.Append(fraction.substr(0, 3));
    RoundToPlaces(number, 2);
    const std::int64_t cents = CentsOf(number);
    if (cents >= static_cast<std::int64_t>(kLargestAmount) * 100) {
        return std::nullopt;
    }
    return negative ? -cents : cents;
}

std::string FormatCentsAsDollars(std::int64_t cents) {
    return MoneyText(CentsDigits(cents), cents < 0, true);
}

std::string FormatCentsPlain(std::int64_t cents) {
    const DecimalDigits number = CentsDigits(cents);
    TextBuilder text;
    if (cents < 0) {
        text.Push('-');
    }
    text.Append(number.integer.empty() ? "0" : number.integer.view());
    text.Push('.');
    text.Append(number.fraction.view());
    return text.Text();
}

std::string FormatWhole(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    DecimalDigits number = FifteenDigits(value);
    RoundToPlaces(number, 0);
    if (IsZero(number)) {
        return {};
    }
    TextBuilder text;
    if (std::signbit(value)) {
        text.Push('-');
    }
    text.Append(number.integer.view());
    return text.Text();
}

std::string FormatInteger(int value) {
    return std::to_string(value);
}

std::string FormatPlain(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    const DecimalDigits number = FifteenDigits(value);
    if (IsZero(number)) {
        return "0";
    }
    TextBuilder text;
    if (std::signbit(value)) {
        text.Push('-');
    }
    text.Append(number.integer.empty() ? "0" : number.integer.view());
    if (!number.fraction.empty()) {
        text.Push('.');
        text.Append(number.fraction.view());
    }
    return text.Text();
}

}  // namespace dwellwise
