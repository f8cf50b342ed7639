#include "numbers/annuity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace dwellwise {
namespace {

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

// ---------------------------------------------------------------------------
// Exact payments

// A whole number of any size at least 0, in 32-bit words, the lowest first,
// with no high zero word.
using Whole = std::vector<std::uint32_t>;

Whole WholeOf(std::uint64_t value) {
    Whole whole;
    for (; value != 0; value >>= 32) {
        whole.push_back(static_cast<std::uint32_t>(value));
    }
    return whole;
}

Whole Times(const Whole& a, const Whole& b) {
    if (a.empty() || b.empty()) {
        return {};
    }
    Whole product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t sum = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    while (!product.empty() && product.back() == 0) {
        product.pop_back();
    }
    return product;
}

Whole Times(const Whole& a, std::uint64_t b) {
    return Times(a, WholeOf(b));
}

// a - b, for a >= b.
Whole Less(const Whole& a, const Whole& b) {
    Whole difference = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < difference.size(); ++i) {
        std::int64_t word =
            std::int64_t{difference[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
        borrow = word < 0 ? 1 : 0;
        difference[i] = static_cast<std::uint32_t>(word + (borrow << 32));
    }
    while (!difference.empty() && difference.back() == 0) {
        difference.pop_back();
    }
    return difference;
}

// a x 2^bits.
Whole Doubled(const Whole& a, int bits) {
    if (a.empty()) {
        return a;
    }
    Whole shifted(static_cast<std::size_t>(bits / 32), 0);
    shifted.insert(shifted.end(), a.begin(), a.end());
    const int rest = bits % 32;
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::size_t i = static_cast<std::size_t>(bits / 32); i < shifted.size(); ++i) {
            const std::uint32_t word = shifted[i];
            shifted[i] = (word << rest) | carry;
            carry = word >> (32 - rest);
        }
        if (carry != 0) {
            shifted.push_back(carry);
        }
    }
    return shifted;
}

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Whole& a, const Whole& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// base^exponent for a base below 2^16, multiplied in place two factors at
// a time where their product fits a word.
Whole Power(std::uint32_t base, int exponent) {
    Whole power = WholeOf(1);
    power.reserve(static_cast<std::size_t>(exponent) / 2 + 2);
    for (int done = 0; done < exponent;) {
        const int factors = exponent - done >= 2 ? 2 : 1;
        const std::uint64_t factor = factors == 2 ? std::uint64_t{base} * base : base;
        std::uint64_t carry = 0;
        for (std::uint32_t& word : power) {
            const std::uint64_t product = std::uint64_t{word} * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            power.push_back(static_cast<std::uint32_t>(carry));
        }
        done += factors;
    }
    return power;
}

}  // namespace

bool IsExactPaymentCents(double amount, int months, int aprEighths, std::int64_t cents) {
    if (!(amount >= 0) || !std::isfinite(amount) || months < 1 || aprEighths < 0 || cents < 0) {
        return false;
    }
    // The amount exactly, as m x 2^e with m a whole number below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(amount, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    // The payment in cents X = 100 A a g^n / (9600 (g^n - 9600^n)) with
    // g = 9600 + a, a the APR in eighths: the monthly rate is a / 9600.
    // Without interest X = 100 A / n. The cents are right when
    // (2c - 1) / 2 <= X < (2c + 1) / 2, compared in whole numbers with both
    // sides multiplied by the denominator and by 2^-e.
    Whole numerator = WholeOf(200 * mantissa);
    Whole denominator;
    if (aprEighths == 0) {
        denominator = WholeOf(static_cast<std::uint64_t>(months));
    } else {
        const auto growth = static_cast<std::uint32_t>(9600 + aprEighths);
        const Whole grown = Power(growth, months);
        numerator = Times(Times(numerator, static_cast<std::uint64_t>(aprEighths)), grown);
        denominator = Times(Less(grown, Power(9600, months)), 9600);
    }
    if (exponent >= 0) {
        numerator = Doubled(numerator, exponent);
    } else {
        denominator = Doubled(denominator, -exponent);
    }
    const auto twice = static_cast<std::uint64_t>(cents) * 2;
    const bool fromBelow = cents == 0 || Compare(Times(denominator, twice - 1), numerator) <= 0;
    return fromBelow && Compare(numerator, Times(denominator, twice + 1)) < 0;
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
