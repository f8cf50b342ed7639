#include "numbers/number_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace dwellwise {
namespace {

// ---------------------------------------------------------------------------
// Reading numbers

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsExponentMarker(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

constexpr int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The characters of a number text as they are read. A leading number may
// have blanks, tabs and line feeds anywhere ("12 34" is 1234): with
// `blanksIgnored` reading passes over them as though they were not there.
struct NumberText {
    std::string_view chars;
    bool blanksIgnored = false;

    // The first position from pos on that holds a character to read.
    std::size_t Skip(std::size_t pos) const {
        if (blanksIgnored) {
            while (pos < chars.size() &&
                   (chars[pos] == ' ' || chars[pos] == '\t' || chars[pos] == '\n')) {
                ++pos;
            }
        }
        return pos;
    }
    // The position of the character to read after the one at pos.
    std::size_t Next(std::size_t pos) const { return Skip(pos + 1); }
    bool Has(std::size_t pos) const { return pos < chars.size(); }
};

// A decimal number as read from text, before conversion: the stretch of
// text from its first digit to its last (the "." and any "," or blanks in
// between are no digits and are passed over), how many of those digits
// stand before the point, and the exponent written after them.
struct DecimalText {
    std::string_view mantissa;
    std::size_t integerDigits = 0;
    std::int64_t exponent = 0;
    bool negative = false;
};

// Exponents are read up to this magnitude and held there: any exponent this
// large gives infinity or zero whatever the digits, and holding it keeps the
// sums below far from overflowing.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// The nearest double to a decimal number of any length. The digits are cut
// to 800 significant ones, plus a nonzero digit when anything nonzero was
// cut: a double's halfway point never needs more than 768 significant
// digits, so the marker digit settles ties exactly as the full text would.
// A magnitude beyond the double range gives infinity.
double ToDouble(const DecimalText& number) {
    const double zero = number.negative ? -0.0 : 0.0;
    const std::string_view mantissa = number.mantissa;
    std::size_t pos = 0;
    std::int64_t leadingZeros = 0;
    for (; pos < mantissa.size(); ++pos) {
        if (IsDigit(mantissa[pos])) {
            if (mantissa[pos] != '0') {
                break;
            }
            ++leadingZeros;
        }
    }
    if (pos == mantissa.size()) {
        return zero;
    }
    // The value is 0.DDDD x 10^pointPosition, with D the significant digits.
    const std::int64_t pointPosition =
        static_cast<std::int64_t>(number.integerDigits) - leadingZeros + number.exponent;
    const double infinity = number.negative ? -std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::infinity();
    if (pointPosition > 400) {
        return infinity;
    }
    if (pointPosition < -400) {
        return zero;
    }
    constexpr std::size_t kKeptDigits = 800;
    // "0.", the kept digits, the marker digit, "e" and the exponent.
    std::array<char, 2 + kKeptDigits + 1 + 1 + 24> text;
    text[0] = '0';
    text[1] = '.';
    std::size_t size = 2;
    std::size_t kept = 0;
    for (; pos < mantissa.size(); ++pos) {
        if (!IsDigit(mantissa[pos])) {
            continue;
        }
        if (kept == kKeptDigits) {
            if (mantissa.find_first_of("123456789", pos) != std::string_view::npos) {
                text[size++] = '1';
            }
            break;
        }
        text[size++] = mantissa[pos];
        ++kept;
    }
    text[size++] = 'e';
    char* const end =
        std::to_chars(text.data() + size, text.data() + text.size(), pointPosition).ptr;
    double value = 0;
    // from_chars reads the "C" conventions whatever the process locale is.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    (void)last;
    if (error == std::errc::result_out_of_range) {
        return pointPosition > 0 ? infinity : zero;
    }
    return number.negative ? -value : value;
}

// Reads the digits of "&H" or "&O" text from `pos` while the value still
// fits 32 bits; a digit that would take it beyond ends the number there.
// Returns the value and sets `pos` past the digits read (unchanged when
// there is none).
std::uint64_t ReadRadixDigits(const NumberText& text, std::size_t& pos, int radix) {
    std::uint64_t value = 0;
    while (text.Has(pos)) {
        const int digit = HexDigitValue(text.chars[pos]);
        if (digit < 0 || digit >= radix) {
            break;
        }
        const std::uint64_t next =
            value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (next > 0xFFFF'FFFFu) {
            break;
        }
        value = next;
        pos = text.Next(pos);
    }
    return value;
}

// Up to FFFF a 16-bit two's-complement number, above it a 32-bit one.
double RadixValue(std::uint64_t bits) {
    if (bits <= 0xFFFFu) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// The radix of the "&H" or "&O" that starts at `pos`, or 0. Sets `pos` past
// the prefix when there is one.
int ReadRadixPrefix(const NumberText& text, std::size_t& pos) {
    if (!text.Has(pos) || text.chars[pos] != '&') {
        return 0;
    }
    const std::size_t letter = text.Next(pos);
    if (!text.Has(letter)) {
        return 0;
    }
    int radix = 0;
    switch (text.chars[letter]) {
        case 'H':
        case 'h':
            radix = 16;
            break;
        case 'O':
        case 'o':
            radix = 8;
            break;
        default:
            return 0;
    }
    pos = text.Next(letter);
    return radix;
}

// Reads an optional sign, digits, an optional "." with digits and an
// optional exponent from `pos`, stopping at the first character that does
// not fit. With `allowCommas`, runs of "," between two integer digits are
// skipped. An exponent marker without a digit after it (and after its
// sign) is not read. Sets `pos` past what was read; `anyDigit` tells whether
// a mantissa digit was read at all.
DecimalText ScanDecimal(const NumberText& text, std::size_t& pos, bool allowSign, bool allowCommas,
                        bool& anyDigit) {
    const std::string_view chars = text.chars;
    DecimalText number;
    pos = text.Skip(pos);
    if (allowSign && text.Has(pos) && (chars[pos] == '+' || chars[pos] == '-')) {
        number.negative = chars[pos] == '-';
        pos = text.Next(pos);
    }
    std::size_t digitCount = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    auto takeDigit = [&] {
        if (digitCount++ == 0) {
            first = pos;
        }
        last = pos + 1;
        pos = text.Next(pos);
    };
    while (text.Has(pos)) {
        if (IsDigit(chars[pos])) {
            takeDigit();
        } else if (allowCommas && chars[pos] == ',' && digitCount > 0) {
            std::size_t after = chars.find_first_not_of(',', pos);
            if (after == std::string_view::npos || !IsDigit(chars[after])) {
                break;
            }
            pos = after;
        } else {
            break;
        }
    }
    number.integerDigits = digitCount;
    if (text.Has(pos) && chars[pos] == '.') {
        pos = text.Next(pos);
        while (text.Has(pos) && IsDigit(chars[pos])) {
            takeDigit();
        }
    }
    number.mantissa = chars.substr(first, last - first);
    anyDigit = digitCount > 0;
    if (!anyDigit || !text.Has(pos) || !IsExponentMarker(chars[pos])) {
        return number;
    }
    std::size_t at = text.Next(pos);
    bool negativeExponent = false;
    if (text.Has(at) && (chars[at] == '+' || chars[at] == '-')) {
        negativeExponent = chars[at] == '-';
        at = text.Next(at);
    }
    if (!text.Has(at) || !IsDigit(chars[at])) {
        return number;
    }
    std::int64_t exponent = 0;
    for (; text.Has(at) && IsDigit(chars[at]); at = text.Next(at)) {
        exponent = std::min(exponent * 10 + (chars[at] - '0'), kExponentLimit);
    }
    number.exponent = negativeExponent ? -exponent : exponent;
    pos = at;
    return number;
}

constexpr bool IsEdgeBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

double ParseLeadingNumber(std::string_view chars) {
    const NumberText text{chars, true};
    std::size_t pos = text.Skip(0);
    if (const int radix = ReadRadixPrefix(text, pos); radix != 0) {
        return RadixValue(ReadRadixDigits(text, pos, radix));
    }
    bool anyDigit = false;
    const DecimalText number = ScanDecimal(text, pos, true, false, anyDigit);
    return anyDigit ? ToDouble(number) : 0.0;
}

namespace {

// ParseNumber, but a decimal number beyond the double range reads as an
// infinity of its sign.
std::optional<double> ParseWholeText(std::string_view text) {
    while (!text.empty() && IsEdgeBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsEdgeBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    bool hasSign = false;
    if (!text.empty() && text.front() == '(') {
        if (text.size() < 2 || text.back() != ')') {
            return std::nullopt;
        }
        text = text.substr(1, text.size() - 2);
        negative = true;
        hasSign = true;
    }
    std::size_t pos = 0;
    // One sign in all: before the "$", after it, or after the number.
    auto readSign = [&]() {
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            if (hasSign) {
                return false;
            }
            hasSign = true;
            negative = text[pos] == '-';
            ++pos;
        }
        return true;
    };
    if (!readSign()) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '$') {
        ++pos;
        if (!readSign()) {
            return std::nullopt;
        }
    }
    double value = 0;
    if (const int radix = ReadRadixPrefix(NumberText{text}, pos); radix != 0) {
        const std::size_t start = pos;
        const std::uint64_t bits = ReadRadixDigits(NumberText{text}, pos, radix);
        if (pos == start) {
            return std::nullopt;
        }
        value = RadixValue(bits);
    } else {
        bool anyDigit = false;
        const DecimalText number = ScanDecimal(NumberText{text}, pos, false, true, anyDigit);
        if (!anyDigit) {
            return std::nullopt;
        }
        value = ToDouble(number);
    }
    if (!readSign() || pos != text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    const std::optional<double> value = ParseWholeText(text);
    if (!value || std::isinf(*value)) {
        return std::nullopt;
    }
    return value;
}

bool IsNumberBeyondRange(std::string_view text) {
    const std::optional<double> value = ParseWholeText(text);
    return value && std::isinf(*value);
}

}  // namespace dwellwise
