#include "core/payment_calculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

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

}  // namespace
}  // namespace dwellwise
