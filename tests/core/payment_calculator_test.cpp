#include "core/payment_calculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "core/loan_terms.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

struct PaymentCase {
    const char* amount;
    const char* years;
    const char* apr;
    const char* monthly;
    const char* total;
};

// The payment in cents, which the loan schedule uses, is the shown payment.
void ExpectCentsOfTheShownPayment(const PaymentCase& c) {
    const std::optional<std::int64_t> cents = MonthlyPaymentCents(c.amount, c.years, c.apr);
    ASSERT_TRUE(cents.has_value());
    EXPECT_EQ(FormatCentsAsDollars(*cents), c.monthly);
}

TEST(CalculatePayment, RoundsThePaymentAndBuildsTheTotalFromIt) {
    const PaymentCase cases[] = {
        {"200000", "30", "6", "$1,199.10", "$431,676.00"},
        {"200000", "30", "5.5", "$1,135.58", "$408,808.80"},
        {"250000", "30", "6.125", "$1,519.03", "$546,850.80"},
        {"100000", "15", "8", "$955.65", "$172,017.00"},
        {"150000", "40", "1", "$379.28", "$182,054.40"},
        {"1000", "1", "22", "$93.59", "$1,123.08"},
        {"1", "1", "1", "$.08", "$.96"},
        {"999999999999", "40", "22", "$18,336,326,504.81", "$8,801,436,722,308.80"},
        {"", "30", "5.5", "$.00", "$.00"},
        {".00", "30", "5.5", "$.00", "$.00"},
        // Texts that only pasting can bring: read as a person reads them.
        {"200,000", "30", "6", "$1,199.10", "$431,676.00"},
        {"$200000", "30", "6", "$1,199.10", "$431,676.00"},
        {"12abc", "1", "1", "$1.01", "$12.12"},
        {"1e5", "15", "8", "$955.65", "$172,017.00"},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.amount);
        const PaymentSummary s = CalculatePayment(c.amount, c.years, c.apr);
        EXPECT_EQ(s.status, PaymentStatus::Calculated);
        EXPECT_EQ(s.monthlyText, c.monthly);
        EXPECT_EQ(s.totalText, c.total);
        ExpectCentsOfTheShownPayment(c);
    }
}

TEST(CalculatePayment, PaymentIsExactToTheCentAtAnySize) {
    // Payments worked out with exact fractions, none near a half cent, for
    // amounts a box of twelve characters can hold. Raising (1 + r)^n and
    // then taking 1 away lost digits at low rates and long terms: a cent off
    // at a few hundred million, dollars near 1e15. Beyond 1e12 the text keeps
    // 15 significant digits.
    const PaymentCase cases[] = {
        {"857874798.85", "1", "1", "$71,877,393.08", "$862,528,716.96"},
        {"703414972531", "1", "1", "$58,935,912,968.02", "$707,230,955,616.24"},
        {"8.027261e14", "1", "1", "$67,256,736,655,079.80", "$807,080,839,860,958.00"},
        {"740762995261", "40", "1", "$1,873,064,008.25", "$899,070,723,960.00"},
        {"5.847234e13", "40", "1", "$147,850,845,996.78", "$70,968,406,078,454.40"},
        {"978827106758", "30", "5.5", "$5,557,672,654.38", "$2,000,762,155,576.80"},
        {"865189130112", "15", "8", "$8,268,197,955.31", "$1,488,275,631,955.80"},
        {"7.298111e14", "1", "22", "$68,306,217,160,408.20", "$819,674,605,924,898.00"},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.amount);
        const PaymentSummary s = CalculatePayment(c.amount, c.years, c.apr);
        ASSERT_EQ(s.status, PaymentStatus::Calculated);
        EXPECT_EQ(s.monthlyText, c.monthly);
        EXPECT_EQ(s.totalText, c.total);
        ExpectCentsOfTheShownPayment(c);
    }
}

TEST(CalculatePayment, RefusesAmountsTooLargeToShow) {
    for (const char* amount : {"1e300", "1e400", "1e15", "9e14"}) {
        SCOPED_TRACE(amount);
        const PaymentSummary s = CalculatePayment(amount, "40", "22");
        EXPECT_EQ(s.status, PaymentStatus::TooLarge);
        EXPECT_EQ(s.monthlyText, "");
        EXPECT_EQ(s.totalText, "");
        EXPECT_EQ(MonthlyPaymentCents(amount, "40", "22"), std::nullopt);
    }
}

// The core's own loans are in cents, its terms in years and eighths: the
// same payments as the calculator shows for the same loan typed, from the
// published figures above.
TEST(MonthlyPaymentCents, TakesCentsYearsAndEighths) {
    const struct {
        std::int64_t loan;
        int years, eighths;
        std::optional<std::int64_t> payment;
    } cases[] = {
        {20'000'000, 30, 48, 119'910},                          // $200,000 at 6%: $1,199.10
        {20'000'000, 30, 44, 113'558},                          // at 5.5%: $1,135.58
        {25'000'000, 30, 49, 151'903},                          // $250,000 at 6.125%: $1,519.03
        {10'000'000, 15, 64, 95'565},                           // $100,000 at 8% for 15 years
        {15'000'000, 40, 8, 37'928},                            // at 1% for 40 years: $379.28
        {100'000, 1, 176, 9'359},                               // $1,000 at 22% for 1 year
        {100, 1, 8, 8},                                         // $1.00: $.08
        {100, 40, 176, 2},                                      // $1.00 at 22%: two cents' interest
        {0, 30, 44, 0},                                         // no loan
        {99'999'999'999'900, 40, 176, 1'833'632'650'481},       // $999,999,999,999
        {80'272'610'000'000'000, 1, 8, 6'725'673'665'507'980},  // 8.027261e14
        {100'000'000'000'000'000, 1, 8, std::nullopt},          // 1e15 dollars: too large
        {90'000'000'000'000'000, 40, 176, std::nullopt},        // 9e14: the payment too large
        {-100'000'000'000'000'000, 1, 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_EQ(MonthlyPaymentCents(c.loan, c.years, c.eighths), c.payment);
    }
}

// Cents in dollars are what reading their plain text gives, also where a
// double no longer holds every cent (beyond 2^53 cents, about 90 trillion
// dollars) and the division rounds twice.
TEST(DollarsOfCents, IsTheNearestDoubleAsTheTextIsRead) {
    std::mt19937_64 random(29);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    for (int round = 0; round < 20'000; ++round) {
        const std::int64_t ranges[][2] = {
            {0, 1'000'000},
            {kExact - 1'000, kExact + 1'000},
            {kExact, 100'000'000'000'000'000},
            {100'000'000'000'000'000, std::numeric_limits<std::int64_t>::max()}};
        const auto& range = ranges[round % 4];
        const std::int64_t cents = between(range[0], range[1]) * (round % 8 < 4 ? 1 : -1);
        ASSERT_EQ(DollarsOfCents(cents), ReadAmount(FormatCentsPlain(cents))) << cents;
    }
}

// The twin gives the text version's payment for the loan written in plain
// cents, at every term and APR the sliders allow and at loans of every
// size, so that the figures built on either agree to the cent.
TEST(MonthlyPaymentCents, AgreesWithTheTextVersionEverywhere) {
    std::mt19937_64 random(31);
    std::vector<std::int64_t> loans = {1,
                                       99,
                                       100,
                                       12'345,
                                       20'000'000,
                                       99'999'999'999'900,
                                       std::int64_t{1} << 53,
                                       (std::int64_t{1} << 53) + 1,
                                       99'999'999'999'999'999,
                                       100'000'000'000'000'000};
    for (int i = 0; i < 6; ++i) {
        // Up to 17 digits of cents, some with every digit set.
        const int digits = std::uniform_int_distribution<int>(3, 17)(random);
        std::int64_t loan = 0;
        for (int d = 0; d < digits; ++d) {
            loan = loan * 10 + std::uniform_int_distribution<int>(0, 9)(random);
        }
        loans.push_back(loan);
    }
    for (int years = kYearsSlider.minimum; years <= kYearsSlider.maximum; ++years) {
        for (int eighths = kAprSlider.minimum; eighths <= kAprSlider.maximum; ++eighths) {
            for (const std::int64_t loan : loans) {
                ASSERT_EQ(
                    MonthlyPaymentCents(loan, years, eighths),
                    MonthlyPaymentCents(FormatCentsPlain(loan), YearsText(years), AprText(eighths)))
                    << loan << " for " << years << " years at " << eighths << " eighths";
            }
        }
    }
}

}  // namespace
}  // namespace dwellwise
