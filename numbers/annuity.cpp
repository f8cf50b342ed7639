#include "numbers/annuity.h"

#include <cmath>
#include <cstdint>
#include <optional>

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

}  // namespace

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
