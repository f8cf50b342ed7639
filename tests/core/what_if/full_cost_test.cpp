#include "core/what_if/full_cost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/home_prices.h"
#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

FullCostInputs Inputs(const char* down, const char* hoa, const char* pmiRate) {
    FullCostInputs inputs;
    inputs.standardPayment = "$1,300.00";
    inputs.flexiblePayment = "$1,450.00";
    inputs.choices.downPayment = down;
    inputs.hoa = hoa;
    inputs.pmiRate = pmiRate;
    return inputs;
}

std::int64_t Cents(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    EXPECT_TRUE(value) << text;
    return RoundToCents(value.value_or(0)).value_or(-1);
}

// The monthly cost of a price before any rounding, as a buyer's own sums
// would have it: the level payment of the loan, taxes, insurance, HOA dues
// and, below 20% down, PMI.
double ExactCost(const FullCostInputs& inputs, std::int64_t priceCents) {
    const double down = ReadAmount(inputs.choices.downPayment);
    const double loan = static_cast<double>(priceCents) / 100 - down;
    const double rate = ReadAmount(AprText(inputs.choices.aprEighths)) / 100 / 12;
    const double months = inputs.choices.years * 12.0;
    const bool pmi = 5 * std::llround(down * 100) < priceCents;
    return PaymentFor(rate, months, -loan) + ReadAmount(inputs.choices.taxes) +
           ReadAmount(inputs.choices.insurance) + ReadAmount(inputs.hoa) +
           (pmi ? loan * ReadAmount(inputs.pmiRate) / 100 / 12 : 0);
}

// What the user reads in an end: its parts add up to the total shown, the
// total is within the payment, PMI is counted exactly when the down payment
// is below 20% of the price, and the price is the exact boundary rounded to
// the nearest cent (one cent less fits, one cent more does not), or it
// stops at the 20% line.
void ExpectSound(const FullCostInputs& inputs, const FullCostEnd& end,
                 const std::string& paymentText) {
    const std::int64_t total = Cents(end.total);
    EXPECT_EQ(Cents(end.principalAndInterest) + Cents(end.taxes) + Cents(end.insurance) +
                  Cents(end.hoa) + Cents(end.pmi),
              total);
    EXPECT_LE(total, Cents(paymentText));
    EXPECT_EQ(end.payment, FormatDollars(ReadAmount(paymentText)));
    const std::int64_t fifthOfPrice =
        5 * std::llround(ReadAmount(inputs.choices.downPayment) * 100);
    EXPECT_EQ(end.pmiApplies, fifthOfPrice < end.priceCents);
    if (end.stopsAtTwentyPercent) {
        EXPECT_EQ(end.priceCents, fifthOfPrice);
        EXPECT_GT(ExactCost(inputs, end.priceCents + 1), ReadAmount(paymentText));
        return;
    }
    const double payment = ReadAmount(paymentText);
    EXPECT_LE(ExactCost(inputs, end.priceCents - 1), payment);
    EXPECT_GT(ExactCost(inputs, end.priceCents + 1), payment);
}

// Without HOA dues and PMI the ends are Step 3's prices to the cent,
// whatever the term, rate, down payment and payments.
TEST(SolveFullCost, WithoutHoaAndPmiTheEndsAreStep3s) {
    for (int years : {1, 15, 30, 40}) {
        for (int aprEighths : {8, 44, 97, 176}) {
            for (const char* down : {".00", "12345.67", "60000"}) {
                for (const char* payments : {"$1,300.00|$1,450.00", "$2,217.37|$987.65"}) {
                    FullCostInputs inputs = Inputs(down, "", "0");
                    const std::string pair = payments;
                    inputs.standardPayment = pair.substr(0, pair.find('|'));
                    inputs.flexiblePayment = pair.substr(pair.find('|') + 1);
                    inputs.choices.years = years;
                    inputs.choices.aprEighths = aprEighths;
                    SCOPED_TRACE(std::to_string(years) + " years, eighths " +
                                 std::to_string(aprEighths) + ", down " + down + ", " + payments);
                    const HomePriceResult step3 = CalculateHomePrices(
                        {inputs.standardPayment, inputs.flexiblePayment, "200.00", "100.00", down,
                         AprText(aprEighths), YearsText(years)});
                    const FullCostResult r = SolveFullCost(inputs);
                    ASSERT_EQ(r.status, FullCostStatus::Calculated);
                    EXPECT_EQ(r.standard.price, step3.lowerPrice);
                    EXPECT_EQ(r.flexible.price, step3.upperPrice);
                    EXPECT_FALSE(r.standard.stopsAtTwentyPercent ||
                                 r.flexible.stopsAtTwentyPercent);
                }
            }
        }
    }
}

TEST(SolveFullCost, SolvesEachEnd) {
    struct CostCase {
        const char* name;
        FullCostInputs inputs;
        const char* lowerPrice;
        bool lowerPmi;
        bool lowerStops;
        const char* upperPrice;
        bool upperPmi;
        bool upperStops;
    };
    // Income 5000 and debts 500 (payments $1,300.00 and $1,450.00) at 30
    // years, 5.5%, taxes 200.00 and insurance 100.00.
    const std::vector<CostCase> cases = {
        {"no HOA, no PMI rate: Step 3's range", Inputs(".00", "", ""), "$176,121.76", true, false,
         "$202,540.03", true, false},
        {"no down payment: PMI at both ends", Inputs(".00", "", "0.5"), "$164,080.84", true, false,
         "$188,692.97", true, false},
        {"a 40000 down payment is below 20% at both ends", Inputs("40000", "", "0.5"),
         "$204,080.84", true, false, "$228,692.97", true, false},
        // Without PMI the lower end would reach $218,121.76, which needs it;
        // with PMI it reaches only $206,080.84, which does not: the price
        // stops at five times the down payment.
        {"the lower end held at 20% down", Inputs("42000", "", "0.5"), "$210,000.00", false, true,
         "$230,692.97", true, false},
        {"45000 down and PMI 1%: the upper end held at 20% down", Inputs("45000", "", "1"),
         "$221,121.76", false, false, "$225,000.00", false, true},
        {"down payment of 20% or more at both ends", Inputs("100000", "", "0.5"), "$276,121.76",
         false, false, "$302,540.03", false, false},
        {"HOA dues come off the payment", Inputs("100000", "100", "0.5"), "$258,509.59", false,
         false, "$284,927.85", false, false},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FullCostResult r = SolveFullCost(c.inputs);
        ASSERT_EQ(r.status, FullCostStatus::Calculated);
        EXPECT_EQ(r.standard.price, c.lowerPrice);
        EXPECT_EQ(r.standard.pmiApplies, c.lowerPmi);
        EXPECT_EQ(r.standard.stopsAtTwentyPercent, c.lowerStops);
        EXPECT_EQ(r.flexible.price, c.upperPrice);
        EXPECT_EQ(r.flexible.pmiApplies, c.upperPmi);
        EXPECT_EQ(r.flexible.stopsAtTwentyPercent, c.upperStops);
        ExpectSound(c.inputs, r.standard, c.inputs.standardPayment);
        ExpectSound(c.inputs, r.flexible, c.inputs.flexiblePayment);
    }
}

// Each part is rounded to the cent on its own, and PMI and principal and
// interest can both round up: the parts must still add up to the total
// shown, within the payment, at every term, rate, down payment and payment.
TEST(SolveFullCost, SoundAcrossTermsRatesDownPaymentsAndPayments) {
    for (int years : {1, 15, 30, 40}) {
        for (int aprEighths : {8, 44, 61, 176}) {
            for (const char* down : {".00", "12345.67", "41020", "60000"}) {
                for (const char* pmiRate : {"0.3", "1.5", "5"}) {
                    for (const char* lower : {"$1,300.00", "$983.17", "$2,604.55"}) {
                        FullCostInputs inputs = Inputs(down, "75.25", pmiRate);
                        inputs.standardPayment = lower;
                        inputs.choices.years = years;
                        inputs.choices.aprEighths = aprEighths;
                        SCOPED_TRACE(std::to_string(years) + " years, eighths " +
                                     std::to_string(aprEighths) + ", down " + down + ", PMI " +
                                     pmiRate + ", payment " + lower);
                        const FullCostResult r = SolveFullCost(inputs);
                        ASSERT_EQ(r.status, FullCostStatus::Calculated);
                        ExpectSound(inputs, r.standard, inputs.standardPayment);
                        ExpectSound(inputs, r.flexible, inputs.flexiblePayment);
                    }
                }
            }
        }
    }
}

TEST(SolveFullCost, BreaksTheMonthlyCostDown) {
    const FullCostResult r = SolveFullCost(Inputs(".00", "150", "0.5"));
    ASSERT_EQ(r.status, FullCostStatus::Calculated);
    const FullCostEnd& e = r.standard;
    EXPECT_TRUE(e.pmiApplies);
    EXPECT_EQ(e.payment, "$1,300.00");
    EXPECT_EQ(e.price, "$139,468.72");
    EXPECT_EQ(e.principalAndInterest, "$791.89");
    EXPECT_EQ(e.taxes, "$200.00");
    EXPECT_EQ(e.insurance, "$100.00");
    EXPECT_EQ(e.hoa, "$150.00");
    EXPECT_EQ(e.pmi, "$58.11");  // 0.5% of $139,468.72 a year, a month of it
    EXPECT_EQ(e.total, "$1,300.00");

    const FullCostResult plain = SolveFullCost(Inputs("100000", "", "0.5"));
    EXPECT_FALSE(plain.standard.pmiApplies);
    EXPECT_EQ(plain.standard.pmi, "$.00");
    EXPECT_EQ(plain.standard.hoa, "$.00");
}

TEST(SolveFullCost, RefusesWhatStep3WouldRefuse) {
    struct RefusedCase {
        const char* name;
        FullCostInputs inputs;
        FullCostStatus status;
    };
    FullCostInputs zeroEnd = Inputs(".00", "", "0.5");
    zeroEnd.standardPayment.assign(1, '0');  // not = "0": GCC 12 warns falsely of an overlap
    FullCostInputs huge = Inputs("1e300", "", "");
    // A price whose cents a double cannot all hold: its parts would not add
    // up to the total shown ($393,863,315,667,213.00 for $33 trillion a
    // month over a year at 1%).
    FullCostInputs beyondCents = Inputs(".00", "", "");
    beyondCents.standardPayment = "$33,000,000,000,000.00";
    beyondCents.flexiblePayment = "$33,000,000,000,000.00";
    beyondCents.choices.years = 1;
    beyondCents.choices.aprEighths = 8;
    const std::vector<RefusedCase> cases = {
        {"HOA one cent beyond the lower payment", Inputs(".00", "1000.01", ""),
         FullCostStatus::ExceedsPayment},
        {"a lower end of 0", zeroEnd, FullCostStatus::ExceedsPayment},
        {"a down payment beyond what can be shown", huge, FullCostStatus::TooLarge},
        {"a price beyond the cents a double holds", beyondCents, FullCostStatus::TooLarge},
        {"negative HOA dues", Inputs(".00", "-5", ""), FullCostStatus::Negative},
        {"a negative PMI rate", Inputs(".00", "", "-0.5"), FullCostStatus::PmiRateOutOfRange},
        {"a PMI rate above 5%", Inputs(".00", "", "5.001"), FullCostStatus::PmiRateOutOfRange},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SolveFullCost(c.inputs).status, c.status);
    }
    // HOA equal to what is left: the lower price is the down payment alone.
    const FullCostResult edge = SolveFullCost(Inputs("5000", "1000", "0.5"));
    ASSERT_EQ(edge.status, FullCostStatus::Calculated);
    EXPECT_EQ(edge.standard.price, "$5,000.00");
    EXPECT_FALSE(edge.standard.pmiApplies);
}

}  // namespace
}  // namespace dwellwise
