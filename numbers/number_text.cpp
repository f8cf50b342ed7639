#include "numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace dwellwise {
namespace {

// ---------------------------------------------------------------------------
// Writing numbers

// The magnitude of a value as decimal digits: `integer` has no leading zero
// (empty for an integer part of 0), `fraction` is every digit after the point.
struct DecimalDigits {
    std::string integer;
    std::string fraction;
};

// The magnitude of a finite value written with at most 15 significant digits
// (rounded at the 15th, trailing zeros dropped). Money is rounded from this
// text, not from the binary value, so 2.675 (stored as 2.67499999...) rounds
// to 2.68 as a person reading the figure expects.
DecimalDigits FifteenDigits(double value) {
    // "d.dddddddddddddde+ddd": 15 significant digits, at most 22 characters.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    DecimalDigits result;
    if (digits.empty()) {
        return result;
    }
    if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            result.integer = digits;
            result.integer.append(integerLength - digits.size(), '0');
        } else {
            result.integer = digits.substr(0, integerLength);
            result.fraction = digits.substr(integerLength);
        }
    } else {
        result.fraction.assign(static_cast<std::size_t>(-exponent - 1), '0');
        result.fraction += digits;
    }
    return result;
}

// Rounds to `places` fraction digits, halves away from zero (the magnitude
// goes up when the first dropped digit is 5 or more), and pads the fraction
// with zeros to exactly `places` digits.
void RoundToPlaces(DecimalDigits& number, std::size_t places) {
    if (number.fraction.size() <= places) {
        number.fraction.append(places - number.fraction.size(), '0');
        return;
    }
    const bool roundUp = number.fraction[places] >= '5';
    number.fraction.resize(places);
    if (!roundUp) {
        return;
    }
    for (auto* digits : {&number.fraction, &number.integer}) {
        for (auto it = digits->rbegin(); it != digits->rend(); ++it) {
            if (*it != '9') {
                ++*it;
                return;
            }
            *it = '0';
        }
    }
    number.integer.insert(number.integer.begin(), '1');
}

bool IsZero(const DecimalDigits& number) {
    return number.integer.empty() && std::all_of(number.fraction.begin(), number.fraction.end(),
                                                 [](char digit) { return digit == '0'; });
}

// "1234567" -> "1,234,567".
std::string Grouped(const std::string& digits) {
    std::string result;
    result.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            result.push_back(',');
        }
        result.push_back(digits[i]);
    }
    return result;
}

// "###,###,###.00" with an optional "$" before the digits.
std::string FormatMoney(double value, bool withDollarSign) {
    if (!std::isfinite(value)) {
        return {};
    }
    DecimalDigits number = FifteenDigits(value);
    RoundToPlaces(number, 2);
    std::string text;
    // A negative value that rounds to zero cents is written without its
    // minus: -0.001 gives "$.00", never "-$.00".
    if (std::signbit(value) && !IsZero(number)) {
        text.push_back('-');
    }
    if (withDollarSign) {
        text.push_back('$');
    }
    text += Grouped(number.integer);
    text.push_back('.');
    text += number.fraction;
    return text;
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

// A decimal number as read from text, before conversion: its digits with
// the point removed, how many of them stand before the point, and the
// exponent written after them.
struct DecimalText {
    std::string digits;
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
    const auto first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return zero;
    }
    // The value is 0.DDDD x 10^pointPosition, with D the significant digits.
    const std::int64_t pointPosition = static_cast<std::int64_t>(number.integerDigits) -
                                       static_cast<std::int64_t>(first) + number.exponent;
    const double infinity = number.negative ? -std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::infinity();
    if (pointPosition > 400) {
        return infinity;
    }
    if (pointPosition < -400) {
        return zero;
    }
    constexpr std::size_t kKeptDigits = 800;
    std::string text = "0.";
    const std::string_view significant = std::string_view(number.digits).substr(first);
    if (significant.size() > kKeptDigits) {
        text += significant.substr(0, kKeptDigits);
        if (significant.find_first_not_of('0', kKeptDigits) != std::string_view::npos) {
            text.push_back('1');
        }
    } else {
        text += significant;
    }
    text.push_back('e');
    text += std::to_string(pointPosition);
    double value = 0;
    // from_chars reads the "C" conventions whatever the process locale is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        return pointPosition > 0 ? infinity : zero;
    }
    return number.negative ? -value : value;
}

// Reads the digits of "&H" or "&O" text from `pos` while the value still
// fits 32 bits; a digit that would take it beyond ends the number there.
// Returns the value and sets `pos` past the digits read (unchanged when
// there is none).
std::uint64_t ReadRadixDigits(std::string_view text, std::size_t& pos, int radix) {
    std::uint64_t value = 0;
    while (pos < text.size()) {
        const int digit = HexDigitValue(text[pos]);
        if (digit < 0 || digit >= radix) {
            break;
        }
        const std::uint64_t next =
            value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (next > 0xFFFF'FFFFu) {
            break;
        }
        value = next;
        ++pos;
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

// The radix of the "&H" or "&O" that starts at `pos`, or 0.
int RadixPrefix(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size() || text[pos] != '&') {
        return 0;
    }
    switch (text[pos + 1]) {
        case 'H':
        case 'h':
            return 16;
        case 'O':
        case 'o':
            return 8;
        default:
            return 0;
    }
}

// Reads an optional sign, digits, an optional "." with digits and an
// optional exponent from `pos`, stopping at the first character that does
// not fit. With `allowCommas`, runs of "," between two integer digits are
// skipped. An exponent marker without a digit after it (and after its
// sign) is not read. Sets `pos` past what was read; `anyDigit` tells whether
// a mantissa digit was read at all.
DecimalText ScanDecimal(std::string_view text, std::size_t& pos, bool allowSign, bool allowCommas,
                        bool& anyDigit) {
    DecimalText number;
    if (allowSign && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    while (pos < text.size()) {
        if (IsDigit(text[pos])) {
            number.digits.push_back(text[pos]);
            ++pos;
        } else if (allowCommas && text[pos] == ',' && !number.digits.empty()) {
            std::size_t after = text.find_first_not_of(',', pos);
            if (after == std::string_view::npos || !IsDigit(text[after])) {
                break;
            }
            pos = after;
        } else {
            break;
        }
    }
    number.integerDigits = number.digits.size();
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            number.digits.push_back(text[pos]);
            ++pos;
        }
    }
    anyDigit = !number.digits.empty();
    if (!anyDigit || pos >= text.size() || !IsExponentMarker(text[pos])) {
        return number;
    }
    std::size_t at = pos + 1;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negativeExponent = text[at] == '-';
        ++at;
    }
    if (at >= text.size() || !IsDigit(text[at])) {
        return number;
    }
    std::int64_t exponent = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentLimit);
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
    return (std::signbit(value) ? "-" : "") + number.integer;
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
    std::string text = std::signbit(value) ? "-" : "";
    text += number.integer.empty() ? "0" : number.integer;
    if (!number.fraction.empty()) {
        text.push_back('.');
        text += number.fraction;
    }
    return text;
}

double ParseLeadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            packed.push_back(c);
        }
    }
    std::size_t pos = 0;
    if (const int radix = RadixPrefix(packed, 0); radix != 0) {
        pos = 2;
        return RadixValue(ReadRadixDigits(packed, pos, radix));
    }
    bool anyDigit = false;
    const DecimalText number = ScanDecimal(packed, pos, true, false, anyDigit);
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
    if (const int radix = RadixPrefix(text, pos); radix != 0) {
        pos += 2;
        const std::size_t start = pos;
        const std::uint64_t bits = ReadRadixDigits(text, pos, radix);
        if (pos == start) {
            return std::nullopt;
        }
        value = RadixValue(bits);
    } else {
        bool anyDigit = false;
        const DecimalText number = ScanDecimal(text, pos, false, true, anyDigit);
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
