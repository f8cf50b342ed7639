#include "numbers/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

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
    char operator[](std::size_t i) const { return chars_[i]; }

    void Append(std::string_view digits) {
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

// "###,###,###.00" with an optional "$" before the digits.
std::string FormatMoney(double value, bool withDollarSign) {
    if (!std::isfinite(value)) {
        return {};
    }
    DecimalDigits number = FifteenDigits(value);
    RoundToPlaces(number, 2);
    TextBuilder text;
    // A negative value that rounds to zero cents is written without its
    // minus: -0.001 gives "$.00", never "-$.00".
    if (std::signbit(value) && !IsZero(number)) {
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

// ---------------------------------------------------------------------------
// Level annuities

// A number held as the unevaluated sum of two doubles, hi + lo with lo no
// more than half a unit in the last place of hi: about 106 bits, so that a
// chain of a few dozen operations still ends well within half a unit of the
// double nearest the exact result, and rounding hi gives that double.
struct Wide {
    double hi = 0;
    double lo = 0;
};

// a + b as hi + lo exactly, for |a| >= |b| or a == 0.
Wide QuickTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a + b as hi + lo exactly, whatever the magnitudes.
Wide TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

Wide Add(Wide a, Wide b) {
    Wide sum = TwoSum(a.hi, b.hi);
    const Wide low = TwoSum(a.lo, b.lo);
    sum = QuickTwoSum(sum.hi, sum.lo + low.hi);
    return QuickTwoSum(sum.hi, sum.lo + low.lo);
}

Wide Subtract(Wide a, Wide b) {
    return Add(a, Wide{-b.hi, -b.lo});
}

Wide Multiply(Wide a, Wide b) {
    const double product = a.hi * b.hi;
    // fma gives the rounding error of the product exactly.
    const double error = std::fma(a.hi, b.hi, -product);
    return QuickTwoSum(product, error + (a.hi * b.lo + a.lo * b.hi));
}

Wide Divide(Wide a, Wide b) {
    // Long division, one double of quotient at a time.
    const double first = a.hi / b.hi;
    Wide rest = Subtract(a, Multiply(b, Wide{first}));
    const double second = rest.hi / b.hi;
    rest = Subtract(rest, Multiply(b, Wide{second}));
    const double third = rest.hi / b.hi;
    return Add(QuickTwoSum(first, second), Wide{third});
}

// (1 + r)^n - 1 for a whole number of periods n >= 1, or nothing for other
// n or when it overflows. Built from E(1) = r by E(a + b) = E(a) + E(b)(1 +
// E(a)): no step subtracts two nearly equal numbers, so small rates keep
// their digits, where forming (1 + r)^n first and then taking 1 away would
// lose them.
std::optional<Wide> WideGrowth(double rate, double periods) {
    constexpr double kMostPeriods = 4294967295.0;
    if (!(periods >= 1 && periods <= kMostPeriods) || periods != std::floor(periods)) {
        return std::nullopt;
    }
    auto n = static_cast<std::uint64_t>(periods);
    Wide power{rate};  // E(2^k) for the bit of n being looked at
    Wide growth{};     // E of the bits of n taken so far
    bool first = true;
    for (;;) {
        if (n & 1) {
            growth = first ? power : Add(growth, Multiply(power, Add(growth, Wide{1})));
            first = false;
        }
        n >>= 1;
        if (n == 0) {
            break;
        }
        power = Multiply(power, Add(power, Wide{2}));
    }
    if (!std::isfinite(growth.hi) || !std::isfinite(growth.lo) || growth.hi == 0) {
        return std::nullopt;
    }
    return growth;
}

// 1 - (1 + r)^-n: n payments of 1 are worth this share divided by r today.
// Whole numbers of periods (all the windows use) get every digit; for others,
// and where (1 + r)^n overflows, expm1 and log1p keep the digits of small
// rates to double precision, and the share tends to 1 as n grows.
Wide AnnuityShare(double rate, double periods) {
    if (const std::optional<Wide> growth = WideGrowth(rate, periods)) {
        return Divide(*growth, Add(*growth, Wide{1}));
    }
    return Wide{-std::expm1(-periods * std::log1p(rate))};
}

}  // namespace

std::string FormatDollars(double value) {
    return FormatMoney(value, true);
}

std::string FormatAmount(double value) {
    return FormatMoney(value, false);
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

std::string FormatPlain(std::int16_t value) {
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

std::optional<double> ParseNumber(std::string_view text) {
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
        if (std::isinf(value)) {
            return std::nullopt;
        }
    }
    if (!readSign() || pos != text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool IsNumericText(std::string_view text) {
    return ParseNumber(text).has_value();
}

double PaymentFor(double ratePerPeriod, double periods, double presentValue) {
    if (ratePerPeriod == 0) {
        return -presentValue / periods;
    }
    const Wide perUnit = Divide(Wide{ratePerPeriod}, AnnuityShare(ratePerPeriod, periods));
    return -Multiply(perUnit, Wide{presentValue}).hi;
}

double PresentValueFor(double ratePerPeriod, double periods, double payment) {
    if (ratePerPeriod == 0) {
        return -payment * periods;
    }
    const Wide perUnit = Divide(AnnuityShare(ratePerPeriod, periods), Wide{ratePerPeriod});
    return -Multiply(perUnit, Wide{payment}).hi;
}

}  // namespace dwellwise
