#include "core/lending/mortgage_insurance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/lending/lending_rules.h"

namespace dwellwise {
namespace {

LoanSchedule Schedule(const std::string& amount, int years, int aprEighths,
                      const std::string& extraMonthly = "") {
    ScheduleRequest request;
    request.amount = amount;
    request.years = years;
    request.aprEighths = aprEighths;
    request.extraMonthly = extraMonthly;
    const ScheduleResult result = ComputeSchedule(request);
    EXPECT_EQ(result.status, ScheduleStatus::Computed);
    return result.schedule;
}

// The balance the schedule's own row shows after payment `month`.
std::int64_t BalanceAfter(const LoanSchedule& schedule, int month) {
    return month == 0 ? schedule.loan : schedule.rows[static_cast<std::size_t>(month - 1)].balance;
}

// `month` is the first payment after which the balance is at or below
// percent of the price, as the rows show it.
void ExpectFirstAtOrBelow(const LoanSchedule& schedule, int month, std::int64_t price,
                          int percent) {
    ASSERT_GT(month, 0);
    EXPECT_LE(BalanceAfter(schedule, month) * 100, price * percent) << "payment " << month;
    EXPECT_GT(BalanceAfter(schedule, month - 1) * 100, price * percent) << "payment " << month - 1;
}

TEST(MortgageInsurance, PmiAppliesAboveEightyPercentOnly) {
    EXPECT_FALSE(PmiApplies(16'000'000, 20'000'000));  // exactly 80%
    EXPECT_TRUE(PmiApplies(16'000'001, 20'000'000));
    EXPECT_EQ(MonthlyPmiCents(16'000'000, 20'000'000, 500), 0);
    // 0.5% a year of $160,000.01 is $66.6666708 a month.
    EXPECT_EQ(MonthlyPmiCents(16'000'001, 20'000'000, 500), 6'667);
    // 1.5% of $19,000.00 is $23.75 a month exactly; 0.3% of $10,100.00 is $2.525.
    EXPECT_EQ(MonthlyPmiCents(1'900'000, 2'000'000, 1'500), 2'375);
    EXPECT_EQ(MonthlyPmiCents(1'010'000, 1'050'000, 300), 253);
    EXPECT_EQ(MonthlyPmiCents(1'900'000, 2'000'000, 0), 0);
}

// Three loans, each checked against its own rows: the 80% and 78% months,
// the midpoint, and which ends it.
TEST(MortgageInsurance, ConventionalEndsAtTheEarliestOfItsThreeDates) {
    struct Case {
        const char* amount;
        std::int64_t price;
        int years, aprEighths;
        PmiEndRule rule;
    };
    const Case cases[] = {
        {"190000", 20'000'000, 30, 48, PmiEndRule::OnRequest},  // 95% at 6%
        {"180000", 20'000'000, 15, 36, PmiEndRule::OnRequest},  // 90% at 4.5%, 15 years
        // At 22% over 30 years the balance hardly moves before the midpoint.
        {"190000", 20'000'000, 30, 176, PmiEndRule::Midpoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " over " + std::to_string(c.years));
        const LoanSchedule schedule = Schedule(c.amount, c.years, c.aprEighths);
        const PmiEnd end = ConventionalPmiEnd(schedule, schedule, c.price);
        ExpectFirstAtOrBelow(schedule, end.onRequest, c.price, 80);
        ExpectFirstAtOrBelow(schedule, end.automatic, c.price, 78);
        EXPECT_EQ(end.midpoint, c.years * 6);
        EXPECT_EQ(end.rule, c.rule);
        EXPECT_EQ(end.lastCharged, c.rule == PmiEndRule::OnRequest ? end.onRequest : end.midpoint);
    }
}

TEST(MortgageInsurance, ExtrasBringTheRequestSoonerButNotTheAutomaticEnd) {
    const std::int64_t price = 20'000'000;
    const LoanSchedule original = Schedule("190000", 30, 48);
    const LoanSchedule paid = Schedule("190000", 30, 48, "300");
    const PmiEnd plain = ConventionalPmiEnd(original, original, price);
    const PmiEnd withExtras = ConventionalPmiEnd(paid, original, price);
    ExpectFirstAtOrBelow(paid, withExtras.onRequest, price, 80);
    EXPECT_LT(withExtras.onRequest, plain.onRequest);
    EXPECT_EQ(withExtras.automatic, plain.automatic);
    EXPECT_EQ(withExtras.lastCharged, withExtras.onRequest);

    // Without the request the automatic end stands.
    const PmiEnd unasked = ConventionalPmiEnd(paid, original, price, false);
    EXPECT_EQ(unasked.rule, PmiEndRule::Automatic);
    EXPECT_EQ(unasked.lastCharged, plain.automatic);
    EXPECT_EQ(unasked.onRequest, withExtras.onRequest);
}

TEST(MortgageInsurance, NoPmiOnALoanThatStartsAtEightyPercent) {
    const LoanSchedule schedule = Schedule("160000", 30, 48);
    const PmiEnd end = ConventionalPmiEnd(schedule, schedule, 20'000'000);
    EXPECT_EQ(end.rule, PmiEndRule::None);
    EXPECT_EQ(end.lastCharged, 0);
}

// Steps 4 to 6 of HUD's calculation: three roundings, each half up.
TEST(MortgageInsurance, FhaYearRoundsThreeTimesAsHudDoes) {
    struct Case {
        const char* name;
        std::int64_t sum;  // of the year's 12 balances, in cents
        int basisPoints, upfrontBasisPoints;
        std::int64_t annual, lessUpfront, monthly;
    };
    const Case cases[] = {
        // HUD's worked example: an average of $106,160.654166666666 (a sum
        // of $1,273,927.85) at 0.50% gives 530.80, / 1.0225 gives 519.12,
        // / 12 gives 43.26.
        {"HUD's example, its upfront rate of 2.25%", 127'392'785, 50, 225, 53'080, 51'912, 4'326},
        // 530.80 / 1.0175 = 521.6707..., / 12 = 43.4725.
        {"the same at today's 1.75%", 127'392'785, 50, 175, 53'080, 52'167, 4'347},
        // 240,840.00 / 12 x 0.55% = 110.385 exactly: up to 110.39.
        {"half a cent in the annual premium", 24'084'000, 55, 175, 11'039, 10'849, 904},
        // 108.18 / 12 = 9.015 exactly: up to 9.02, where one rounding of
        // the unrounded 9.0148... would give 9.01.
        {"half a cent in the monthly twelfth", 24'014'182, 55, 175, 11'007, 10'818, 902},
        {"nothing owed", 0, 50, 175, 0, 0, 0},
        // A year's sum near twelve times the largest amount: the products
        // need more than 64 bits.
        {"twelve balances of $1e15", 1'200'000'000'000'000'000, 75, 175, 750'000'000'000'000,
         737'100'737'100'737, 61'425'061'425'061},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FhaYearPremium premium = FhaPremiumOfYear(c.sum, c.basisPoints, c.upfrontBasisPoints);
        EXPECT_EQ(premium.annual, c.annual);
        EXPECT_EQ(premium.lessUpfront, c.lessUpfront);
        EXPECT_EQ(premium.monthly, c.monthly);
    }
}

// Each year's premium over HUD's original schedule, worked out with exact
// fractions from the published steps alone (dollars, each "round" to the
// cent half up).
TEST(MortgageInsurance, FhaPremiumsComeFromHudsOriginalSchedule) {
    struct Case {
        const char* name;
        std::int64_t loan;  // the total loan, with the upfront premium
        int aprEighths;
        std::int64_t payment;
        int basisPoints;
        std::vector<std::int64_t> monthly;  // year 1, 2, ...
    };
    const Case cases[] = {
        {"FHA 31/43's loan on the built-in worksheet, 30 years at 5.5%",
         20'518'801,
         44,
         116'503,
         50,
         {8351, 8235, 8112, 7983, 7846, 7701, 7549, 7387, 7217, 7037, 6847, 6646, 6433, 6209, 5972,
          5722, 5458, 5178, 4883, 4572, 4242, 3894, 3527, 3139, 2729, 2295, 1838, 1354, 843,  304}},
        // Rounding the interest once (balance x eighths / 9600), as the
        // payment schedule does, leaves year 5 at 34.86.
        {"HUD's interest, rounded twice, moves year 5 by a cent",
         13'369'030,
         52,
         116'459,
         40,
         {4299, 4115, 3919, 3710, 3487, 3248, 2994, 2723, 2434, 2125, 1795, 1444, 1069, 669, 242}},
        // Its payment of $1.18 is rounded up from $1.1757..., so the
        // original schedule pays the $64.00 off in its 285th month: the
        // years after are 0, never a negative premium.
        {"a tiny loan paid off early by its rounded payment",
         6'400,
         176,
         118,
         75,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3,
          3, 3, 3, 3, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FhaMonthlyPremiums(c.loan, c.aprEighths, c.payment, c.basisPoints,
                                     static_cast<int>(c.monthly.size())),
                  c.monthly);
    }
    EXPECT_TRUE(FhaMonthlyPremiums(20'518'801, 44, 116'503, 50, 0).empty());
}

// Extras end the premium at the payoff, and do not lower it before.
TEST(MortgageInsurance, FhaChargesTheOriginalPremiumUntilThePayoff) {
    const LoanSchedule plain = Schedule("205188.01", 30, 44);
    const LoanSchedule early = Schedule("205188.01", 30, 44, "2000");
    const std::vector<MipYear> full = FhaMipYears(plain, 50, 30);
    const std::vector<MipYear> years = FhaMipYears(early, 50, 30);
    ASSERT_EQ(full.size(), 30u);
    EXPECT_EQ(full.front().monthly, 8351);
    EXPECT_EQ(full.back().monthly, 304);
    const int months = static_cast<int>(early.rows.size());
    ASSERT_EQ(static_cast<int>(years.size()), (months + 11) / 12);
    ASSERT_NE(months % 12, 0);  // paid off in the middle of a year
    for (const MipYear& year : years) {
        SCOPED_TRACE("year " + std::to_string(year.year));
        EXPECT_EQ(year.monthly, full[static_cast<std::size_t>(year.year - 1)].monthly);
        EXPECT_EQ(year.payments, &year == &years.back() ? months % 12 : 12);
    }
    // Eleven years, or the term where it is shorter.
    EXPECT_EQ(FhaMipYears(plain, 50, 11).size(), 11u);
    EXPECT_EQ(FhaMipYears(Schedule("180000", 10, 48), 15, 10).size(), 10u);
    EXPECT_EQ(TotalMip(FhaMipYears(plain, 50, 11)),
              (8351 + 8235 + 8112 + 7983 + 7846 + 7701 + 7549 + 7387 + 7217 + 7037 + 6847) * 12);
}

// A PMI rate is read as the window shows it: to the thousandth of a percent.
TEST(ReadPmiRate, ReadsToTheThousandthOfAPercent) {
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {{"0.5", "0.5"},       {"", "0"},  {"1e-300", "0"},       {"0.0005", "0.001"},
                 {"1.23449", "1.234"}, {"5", "5"}, {"1e400", "too large"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PmiRateText(c.typed), c.read);
    }
}

}  // namespace
}  // namespace dwellwise
