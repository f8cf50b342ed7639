// PaymentFor and PresentValueFor against a reference that works with 192
// significant bits, over every rate and term the program offers and amounts
// from a cent to the largest the program shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// --- Reference arithmetic ---------------------------------------------------

// A natural number of any size: 32-bit limbs, least significant first, no
// zero limb at the top (zero has no limbs).
using Limbs = std::vector<std::uint32_t>;

void Trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) {
        a.pop_back();
    }
}

Limbs Natural(std::uint64_t value) {
    Limbs a{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim(a);
    return a;
}

std::int64_t BitLength(const Limbs& a) {
    return a.empty() ? 0 : 32 * static_cast<std::int64_t>(a.size() - 1) + std::bit_width(a.back());
}

int Compare(const Limbs& a, const Limbs& b) {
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

Limbs Add(const Limbs& a, const Limbs& b) {
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
        carry += (i < a.size() ? a[i] : 0) + std::uint64_t{i < b.size() ? b[i] : 0};
        sum[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    sum.back() = static_cast<std::uint32_t>(carry);
    Trim(sum);
    return sum;
}

// a - b for a >= b.
Limbs Subtract(const Limbs& a, const Limbs& b) {
    Limbs difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t limb = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
        borrow = limb < 0 ? 1 : 0;
        difference[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
    }
    Trim(difference);
    return difference;
}

Limbs Multiply(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) {
        return {};
    }
    Limbs product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            carry += std::uint64_t{a[i]} * b[j] + product[i + j];
            product[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    Trim(product);
    return product;
}

Limbs ShiftLeft(const Limbs& a, std::int64_t bits) {
    if (a.empty()) {
        return {};
    }
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    Limbs shifted(a.size() + limbs + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t wide = std::uint64_t{a[i]} << rest;
        shifted[i + limbs] |= static_cast<std::uint32_t>(wide);
        shifted[i + limbs + 1] |= static_cast<std::uint32_t>(wide >> 32);
    }
    Trim(shifted);
    return shifted;
}

Limbs ShiftRight(const Limbs& a, std::int64_t bits) {
    const auto limbs = static_cast<std::size_t>(bits / 32);
    if (limbs >= a.size()) {
        return {};
    }
    const int rest = static_cast<int>(bits % 32);
    Limbs shifted(a.size() - limbs, 0);
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        std::uint64_t wide = a[i + limbs];
        if (i + limbs + 1 < a.size()) {
            wide |= std::uint64_t{a[i + limbs + 1]} << 32;
        }
        shifted[i] = static_cast<std::uint32_t>(wide >> rest);
    }
    Trim(shifted);
    return shifted;
}

// floor(a / b) for b > 0, one bit of quotient at a time. The remainder
// stays below 2b, so it keeps a fixed width and is worked on in place
// (through plain pointers: this runs often, also in unoptimised builds).
Limbs Divide(const Limbs& a, const Limbs& b) {
    Limbs quotient(a.size(), 0);
    Limbs remainderLimbs(b.size() + 1, 0);
    std::uint32_t* const remainder = remainderLimbs.data();
    const std::uint32_t* const divisor = b.data();
    const std::size_t width = remainderLimbs.size();
    for (std::int64_t bit = BitLength(a); bit-- > 0;) {
        std::uint32_t carry = (a[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1;
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint32_t next = remainder[i] >> 31;
            remainder[i] = (remainder[i] << 1) | carry;
            carry = next;
        }
        // remainder >= b, reading b's missing top limb as 0.
        bool atLeastB = true;
        for (std::size_t i = width; i-- > 0;) {
            const std::uint32_t limb = i < b.size() ? divisor[i] : 0;
            if (remainder[i] != limb) {
                atLeastB = remainder[i] > limb;
                break;
            }
        }
        if (atLeastB) {
            std::int64_t borrow = 0;
            for (std::size_t i = 0; i < width; ++i) {
                const std::int64_t limb =
                    std::int64_t{remainder[i]} - (i < b.size() ? divisor[i] : 0) - borrow;
                borrow = limb < 0 ? 1 : 0;
                remainder[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
            }
            quotient[static_cast<std::size_t>(bit / 32)] |= std::uint32_t{1} << (bit % 32);
        }
    }
    Trim(quotient);
    return quotient;
}

std::uint64_t ToUint64(const Limbs& a) {
    return (a.size() > 0 ? a[0] : 0) | (a.size() > 1 ? std::uint64_t{a[1]} << 32 : 0);
}

// A non-negative binary floating-point number, digits x 2^exponent, with
// at most kBits significant bits: every operation cuts its result to that
// length, so each is within 2^-191 of exact and a chain of a hundred is
// still within 2^-180.
constexpr std::int64_t kBits = 192;

struct Binary {
    Limbs digits;
    std::int64_t exponent = 0;
};

Binary Cut(Binary x) {
    const std::int64_t extra = BitLength(x.digits) - kBits;
    if (extra > 0) {
        x.digits = ShiftRight(x.digits, extra);
        x.exponent += extra;
    }
    return x;
}

Binary Exactly(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return {Natural(static_cast<std::uint64_t>(std::ldexp(fraction, 53))), exponent - 53};
}

Binary Times(const Binary& a, const Binary& b) {
    return Cut({Multiply(a.digits, b.digits), a.exponent + b.exponent});
}

// a + b, or a - b for a >= b.
Binary Plus(const Binary& a, const Binary& b, bool subtract = false) {
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    const Limbs x = ShiftLeft(a.digits, a.exponent - exponent);
    const Limbs y = ShiftLeft(b.digits, b.exponent - exponent);
    return Cut({subtract ? Subtract(x, y) : Add(x, y), exponent});
}

Binary Over(const Binary& a, const Binary& b) {
    const std::int64_t shift =
        std::max<std::int64_t>(0, kBits + BitLength(b.digits) - BitLength(a.digits) + 1);
    return Cut({Divide(ShiftLeft(a.digits, shift), b.digits), a.exponent - shift - b.exponent});
}

// x times 2^-bits of itself, up or down: to test whether the reference's
// own cut digits could change an answer.
Binary Nudged(const Binary& x, std::int64_t bits, bool up) {
    return Plus(x, {ShiftRight(x.digits, bits), x.exponent}, !up);
}

// The double nearest to x (halves to even). Fails the test when x lies so
// close to a halfway point that the reference's own digits cannot tell.
double NearestDouble(const Binary& x) {
    const std::int64_t length = BitLength(x.digits);
    if (length <= 53) {
        return std::ldexp(static_cast<double>(ToUint64(x.digits)), static_cast<int>(x.exponent));
    }
    const std::int64_t shift = length - 53;
    const Limbs kept = ShiftRight(x.digits, shift);
    const Limbs dropped = Subtract(x.digits, ShiftLeft(kept, shift));
    const Limbs half = ShiftLeft(Natural(1), shift - 1);
    const int side = Compare(dropped, half);
    const Limbs distance = side > 0 ? Subtract(dropped, half) : Subtract(half, dropped);
    EXPECT_GT(Compare(distance, ShiftRight(x.digits, 150)), 0) << "reference cannot round";
    const std::uint64_t mantissa =
        ToUint64(kept) + ((side > 0 || (side == 0 && kept[0] & 1)) ? 1 : 0);
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(x.exponent + shift));
}

// The spacing of doubles at x's size.
Binary DoubleSpacing(const Binary& x) {
    return {Natural(1), x.exponent + BitLength(x.digits) - 53};
}

// --- Reference text ---------------------------------------------------------

// Adds one unit at digits[last] and carries; returns true when the carry
// ran off the front.
bool RoundUpAt(std::string& digits, std::size_t last) {
    for (std::size_t i = last + 1; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Keeps the digits before `cut`, zeroes the rest, and rounds the magnitude
// up when the first dropped digit is 5 or more. Returns true when a digit
// was added in front.
bool RoundAt(std::string& digits, std::size_t cut) {
    if (cut >= digits.size()) {
        return false;
    }
    const bool up = digits[cut] >= '5';
    std::fill(digits.begin() + static_cast<std::ptrdiff_t>(cut), digits.end(), '0');
    return up && cut > 0 && RoundUpAt(digits, cut - 1);
}

// The money text of x by the display rule, applied to its exact value: 15
// significant digits (halves up), then cents (halves up), "$", groups of
// three, no leading zero.
std::string ExactDollars(const Binary& x) {
    Limbs whole;
    Limbs fraction;
    if (x.exponent >= 0) {
        whole = ShiftLeft(x.digits, x.exponent);
    } else {
        whole = ShiftRight(x.digits, -x.exponent);
        fraction = Subtract(x.digits, ShiftLeft(whole, -x.exponent));
    }
    EXPECT_LE(BitLength(whole), 63);
    std::string digits = std::to_string(ToUint64(whole));
    std::size_t point = digits.size();
    // 36 fraction digits, 18 at a time.
    for (int round = 0; round < 2; ++round) {
        fraction = Multiply(fraction, Natural(1'000'000'000'000'000'000u));
        const Limbs next = x.exponent < 0 ? ShiftRight(fraction, -x.exponent) : Limbs{};
        if (x.exponent < 0) {
            fraction = Subtract(fraction, ShiftLeft(next, -x.exponent));
        }
        const std::string part = std::to_string(ToUint64(next));
        digits += std::string(18 - part.size(), '0') + part;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        point += RoundAt(digits, first + 15) ? 1 : 0;
        point += RoundAt(digits, point + 2) ? 1 : 0;
    }
    const std::string integer = digits.substr(0, point);
    const std::size_t lead = std::min(integer.find_first_not_of('0'), integer.size());
    std::string text = "$";
    for (std::size_t i = lead; i < integer.size(); ++i) {
        if (i > lead && (integer.size() - i) % 3 == 0) {
            text += ',';
        }
        text += integer[i];
    }
    return text + "." + digits.substr(point, 2);
}

// --- The annuity factors, exactly -------------------------------------------

// For a rate r and n periods, with g = (1 + r)^n: what a payment of 1 per
// period is worth today, (g - 1) / (r g), or the payment per period that
// pays off 1, r g / (g - 1). The rate is taken as the double it is.
enum class Factor { PresentValue, Payment };

Binary ExactFactor(Factor factor, double rate, int periods) {
    const Binary r = Exactly(rate);
    const Binary growth = Plus(Exactly(1), r);  // exact: 1 + r has few enough bits
    Binary power = Exactly(1);
    for (int bit = std::bit_width(static_cast<unsigned>(periods)); bit-- > 0;) {
        power = Times(power, power);
        if ((periods >> bit) & 1) {
            power = Times(power, growth);
        }
    }
    const Binary gained = Plus(power, Exactly(1), true);
    const Binary rg = Times(r, power);
    return factor == Factor::PresentValue ? Over(gained, rg) : Over(rg, gained);
}

// The rate per month as the windows form it from the APR slider position
// (in eighths of a percent).
double RateForPosition(int eighths) {
    return ParseLeadingNumber(FormatPlain(eighths / 8.0)) * 0.01 / 12;
}

// What the test found over a sweep, to tell in a failure message.
struct SweepCounts {
    int cases = 0;
    int nearHalf = 0;
};

// Checks one figure the program computed against the exact value: it must be
// the double nearest that value, and its text the exact value's text.
// Ties: a double cannot hold every value, so where the exact value lies
// within one double spacing of a point where the text changes (a half cent,
// or a half dollar where 15 digits leave no cents), the double nearest to it
// may stand on the other side of that point, and either neighbouring text is
// accepted. The reference decides which values those are, after making sure
// that its own last digits could not move the answer.
void ExpectExactFigure(double figure, const Binary& exact, SweepCounts& counts) {
    ++counts.cases;
    EXPECT_EQ(figure, NearestDouble(exact));
    const Binary spacing = DoubleSpacing(exact);
    const std::string below = ExactDollars(Plus(exact, spacing, true));
    const std::string above = ExactDollars(Plus(exact, spacing));
    const std::string shown = FormatDollars(figure);
    if (below == above) {
        EXPECT_EQ(shown, below);
        return;
    }
    ++counts.nearHalf;
    ASSERT_EQ(ExactDollars(Nudged(exact, 160, false)), ExactDollars(Nudged(exact, 160, true)))
        << "the reference needs more digits";
    EXPECT_TRUE(shown == below || shown == above) << shown << " not " << below << " or " << above;
}

// A whole number of cents drawn evenly on a log scale between lowest and
// highest.
std::uint64_t CentsBetween(std::mt19937_64& random, double lowest, double highest) {
    std::uniform_real_distribution<double> scale(std::log(lowest), std::log(highest));
    return static_cast<std::uint64_t>(std::exp(scale(random)));
}

// --- Tests ------------------------------------------------------------------

TEST(Annuity, FollowsTheLevelAnnuity) {
    EXPECT_NEAR(PaymentFor(0.005, 360, -200000), 1199.1010503, 1e-6);
    EXPECT_EQ(FormatDollars(PaymentFor(0.005, 360, -200000)), "$1,199.10");
    EXPECT_NEAR(PresentValueFor(0.005, 360, -1000), 166791.6143, 1e-4);
    EXPECT_NEAR(PaymentFor(0.005, 360, 200000), -1199.1010503, 1e-6);
    EXPECT_EQ(PaymentFor(0, 12, -1200), 100);
    EXPECT_EQ(PresentValueFor(0, 12, -100), 1200);
    // One period: the loan plus one period of interest.
    EXPECT_NEAR(PaymentFor(0.01, 1, -100), 101, 1e-9);
    // Each undoes the other.
    for (double apr : {1.0, 5.5, 22.0}) {
        for (double years : {1.0, 30.0, 40.0}) {
            const double rate = apr * 0.01 / 12;
            const double payment = PaymentFor(rate, years * 12, -150000);
            EXPECT_NEAR(PresentValueFor(rate, years * 12, -payment), 150000, 1e-6);
        }
    }
}

TEST(Annuity, OtherPeriodsFollowTheFormulaToo) {
    // No window passes a fraction of a period or a term so long that
    // (1 + r)^n overflows, but the functions still follow the formula: half a
    // period, and terms where the payment is all interest.
    const long double share = 1 - std::pow(1.01L, -0.5L);
    EXPECT_NEAR(PaymentFor(0.01, 0.5, -100), static_cast<double>(100 * 0.01L / share), 1e-11);
    EXPECT_NEAR(PresentValueFor(0.01, 0.5, -1), static_cast<double>(share / 0.01L), 1e-14);
    for (const double periods : {1e4, 1e4 + 0.5}) {
        SCOPED_TRACE(periods);
        EXPECT_EQ(PaymentFor(0.5, periods, -100), 50);
        EXPECT_EQ(PresentValueFor(0.5, periods, -50), 100);
    }
}

TEST(Annuity, ReferenceAgreesWithKnownFigures) {
    // The reference itself, against figures worked out apart from it with
    // exact fractions: 1000 a month at 0.5% for 360 months, and the payment
    // on 200000 at the same terms.
    EXPECT_EQ(ExactDollars(Times(ExactFactor(Factor::PresentValue, 0.005, 360), Exactly(1000))),
              "$166,791.61");
    EXPECT_EQ(ExactDollars(Times(ExactFactor(Factor::Payment, 0.005, 360), Exactly(200000))),
              "$1,199.10");
    // 80,260,583.855003... : a half cent and a bit.
    EXPECT_EQ(ExactDollars(
                  Times(ExactFactor(Factor::PresentValue, 1 * 0.01 / 12, 12), Exactly(6724666.05))),
              "$80,260,583.86");
    // 15 significant digits first: 123,456,789,012.344999... keeps .345 and
    // then shows .35, as the display rule does with any value.
    EXPECT_EQ(ExactDollars(Exactly(123456789012.344999)), "$123,456,789,012.35");
    EXPECT_EQ(ExactDollars(Exactly(0.125)), "$.13");
    EXPECT_EQ(ExactDollars(Exactly(0)), "$.00");
    EXPECT_EQ(ExactDollars(Exactly(999999999999999.0)), "$999,999,999,999,999.00");
}

// Runs check(rate, months, exact factor) for every APR the sliders offer (1
// to 22 percent in eighths) and every whole number of years from 1 to 40.
template <class Check>
void ForEveryRateAndTerm(Factor factor, Check check) {
    for (int eighths = 8; eighths <= 176; ++eighths) {
        const double rate = RateForPosition(eighths);
        for (int months = 12; months <= 480; months += 12) {
            SCOPED_TRACE(::testing::Message()
                         << "APR " << eighths / 8.0 << ", " << months << " months");
            check(rate, months, ExactFactor(factor, rate, months));
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

// Doubles near 1e15 lie an eighth of a dollar apart, where the text shows
// whole dollars, so there a good share of figures lie within a spacing of a
// half dollar; over the whole range they must stay few, or the test would
// be waving figures through.
void ExpectFewNearHalves(const SweepCounts& counts) {
    EXPECT_LT(counts.nearHalf * 10, counts.cases)
        << counts.nearHalf << " of " << counts.cases << " within a spacing of a half";
}

TEST(Annuity, PresentValueIsExactToTheCentForEveryRateAndTerm) {
    std::mt19937_64 random(20240611);
    SweepCounts counts;
    ForEveryRateAndTerm(Factor::PresentValue, [&](double rate, int months, const Binary& exact) {
        // Payments from a cent up to what keeps the loan below the largest
        // amount shown: up to 1e13 a month.
        const double largest = std::min(1e15, 100 * kLargestAmount / NearestDouble(exact));
        for (const std::uint64_t cents :
             {CentsBetween(random, 1, 1e6), CentsBetween(random, 1, largest),
              CentsBetween(random, largest / 100, largest)}) {
            SCOPED_TRACE(::testing::Message() << "payment " << cents << " cents");
            const double payment = static_cast<double>(cents) / 100;
            ExpectExactFigure(PresentValueFor(rate, months, -payment),
                              Times(exact, Exactly(payment)), counts);
        }
    });
    ExpectFewNearHalves(counts);
}

TEST(Annuity, PaymentIsExactToTheCentForEveryRateAndTerm) {
    std::mt19937_64 random(977);
    SweepCounts counts;
    ForEveryRateAndTerm(Factor::Payment, [&](double rate, int months, const Binary& exact) {
        // Amounts from a cent to just below the largest amount shown.
        for (const std::uint64_t cents :
             {CentsBetween(random, 1, 1e8), CentsBetween(random, 1, 1e17),
              CentsBetween(random, 1e15, 1e17)}) {
            SCOPED_TRACE(::testing::Message() << "amount " << cents << " cents");
            const double amount = static_cast<double>(cents) / 100;
            ExpectExactFigure(PaymentFor(rate, months, -amount), Times(exact, Exactly(amount)),
                              counts);
        }
    });
    ExpectFewNearHalves(counts);
}

TEST(Annuity, LowRatesKeepTheirDigits) {
    // Where (1 + r)^n is barely above 1, forming it first and taking 1 away
    // loses the digits that matter; the figures must still be exact.
    SweepCounts counts;
    for (const double rate : {1e-4, 1e-7, 1e-10, 1e-13}) {
        for (const int months : {1, 12, 480}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << ", " << months << " months");
            const double payment = 1e10 / months;
            ExpectExactFigure(
                PresentValueFor(rate, months, -payment),
                Times(ExactFactor(Factor::PresentValue, rate, months), Exactly(payment)), counts);
            ExpectExactFigure(PaymentFor(rate, months, -1e10),
                              Times(ExactFactor(Factor::Payment, rate, months), Exactly(1e10)),
                              counts);
        }
    }
}

// The exact payment, rounded half away from zero to the cent, worked out in
// Python's exact fractions: A r g / (g - 1), g = (1 + r)^n, r = eighths / 9600.
TEST(ExactPayment, TellsTheExactCentsFromOthers) {
    const struct {
        double amount;
        int months, eighths;
        std::int64_t cents;
        bool exact;
    } cases[] = {
        // 11,289,527,320.84499...: a double rounded through 15 significant
        // digits makes it .85.
        {500'000'000'000, 48, 32, 1'128'952'732'084, true},
        {500'000'000'000, 48, 32, 1'128'952'732'085, false},
        {400'000'000'000, 48, 32, 903'162'185'668, true},  // .675991...
        {400'000'000'000, 48, 32, 903'162'185'667, false},
        {200'000, 360, 48, 119'910, true},  // 1,199.1010...
        {200'000, 360, 48, 119'911, false},
        {200'000, 360, 48, 119'909, false},
        {99'999'999'999, 480, 176, 183'363'265'046, true},  // .46496...
        {99'999'999'999, 480, 176, 183'363'265'047, false},
        // Without interest a half cent rounds up: $0.50 over 100 months.
        {0.5, 100, 0, 1, true},
        {0.5, 100, 0, 0, false},
        {1000, 3, 0, 33'333, true},
        {0, 12, 48, 0, true},
        {-1, 12, 48, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " over " + std::to_string(c.months) + " at " +
                     std::to_string(c.eighths) + " eighths: " + std::to_string(c.cents));
        EXPECT_EQ(IsExactPaymentCents(c.amount, c.months, c.eighths, c.cents), c.exact);
    }
}

}  // namespace
}  // namespace dwellwise
