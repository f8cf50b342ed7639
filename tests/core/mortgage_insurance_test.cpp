#include "core/mortgage_insurance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/lending_rules.h"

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

// The sum of the balances before the payments of year `year`, from the rows.
std::int64_t YearBalances(const LoanSchedule& schedule, int year) {
    std::int64_t sum = 0;
    for (int month = (year - 1) * 12; month < year * 12; ++month) {
        if (month < static_cast<int>(schedule.rows.size())) {
            sum += BalanceAfter(schedule, month);
        }
    }
    return sum;
}

TEST(MortgageInsurance, FhaChargesEachYearOnItsOwnBalances) {
    const LoanSchedule schedule = Schedule("196375", 30, 52);  // $193,000 + 1.75%, 6.5%
    const std::vector<MipYear> years = FhaMipYears(schedule, 55, 30);
    ASSERT_EQ(years.size(), 30u);
    std::int64_t total = 0;
    for (const MipYear& year : years) {
        SCOPED_TRACE("year " + std::to_string(year.year));
        const std::int64_t sum = YearBalances(schedule, year.year);
        // bp x S / 1,440,000, rounded half up, in whole numbers.
        EXPECT_EQ(year.monthly, (sum * 55 + 720'000) / 1'440'000);
        EXPECT_EQ(year.payments, 12);
        total += year.monthly * 12;
    }
    EXPECT_GT(years.front().monthly, years.back().monthly);
    EXPECT_EQ(TotalMip(years), total);
    // The first year of a price being searched for, without the rows.
    EXPECT_EQ(MonthlyMipCents(SumOfBalancesBefore(schedule.loan, schedule.payment, 30, 52, 12), 55),
              years.front().monthly);
}

TEST(MortgageInsurance, FhaElevenYearsOrTheTermOrALoanPaidOffEarly) {
    const LoanSchedule thirty = Schedule("180000", 30, 48);
    EXPECT_EQ(FhaMipYears(thirty, 50, 11).size(), 11u);
    const LoanSchedule ten = Schedule("180000", 10, 48);
    EXPECT_EQ(FhaMipYears(ten, 15, 11).size(), 10u);
    // Paid off in the middle of a year: that year is charged for its payments.
    const LoanSchedule early = Schedule("100000", 30, 48, "2000");
    const std::vector<MipYear> years = FhaMipYears(early, 55, 30);
    ASSERT_FALSE(years.empty());
    const int months = static_cast<int>(early.rows.size());
    EXPECT_EQ(static_cast<int>(years.size()), (months + 11) / 12);
    EXPECT_EQ(years.back().payments, (months - 1) % 12 + 1);
    EXPECT_EQ(years.back().monthly, MonthlyMipCents(YearBalances(early, years.back().year), 55));
}

}  // namespace
}  // namespace dwellwise
