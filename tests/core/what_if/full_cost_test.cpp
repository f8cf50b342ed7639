#include "core/what_if/full_cost.h"

#include <gtest/gtest.h>

#include <vector>

#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

FullCostInputs Inputs(const char* down, const char* hoa, const char* pmiRate) {
    FullCostInputs inputs;
    inputs.lowerPayment = "$1,300.00";
    inputs.upperPayment = "$1,450.00";
    inputs.choices.downPayment = down;
    inputs.hoa = hoa;
    inputs.pmiRate = pmiRate;
    return inputs;
}

// The price fits its end of the payment range and one cent more does not;
// PMI is counted exactly when the down payment is below 20% of the price.
void ExpectBoundary(const FullCostInputs& inputs, const FullCostEnd& end,
                    const std::string& paymentText) {
    const double payment = *ParseNumber(paymentText);
    const MonthlyCost at = MonthlyCostAt(inputs, end.priceCents);
    const MonthlyCost above = MonthlyCostAt(inputs, end.priceCents + 1);
    EXPECT_LE(at.Total(), payment);
    EXPECT_GT(above.Total(), payment);
    EXPECT_EQ(at.pmiApplies, end.pmiApplies);
    const double down = ParseNumber(inputs.choices.downPayment).value_or(0);
    EXPECT_EQ(end.pmiApplies, down * 5 * 100 < static_cast<double>(end.priceCents));
}

TEST(SolveFullCost, SolvesEachEndAndKeepsTheConsistentCase) {
    struct CostCase {
        const char* name;
        FullCostInputs inputs;
        const char* lowerPrice;
        bool lowerPmi;
        const char* upperPrice;
        bool upperPmi;
    };
    // Income 5000 and debts 500 (payments $1,300.00 and $1,450.00) at 30
    // years, 5.5%, taxes 200.00 and insurance 100.00.
    const std::vector<CostCase> cases = {
        // Nothing added: the plain range, cut to the last cent that fits
        // ($202,540.03 of Step 3 is 0.28 of a cent of loan too much).
        {"no HOA, no PMI rate", Inputs(".00", "", ""), "$176,121.76", true, "$202,540.02", true},
        {"no down payment: PMI at both ends", Inputs(".00", "", "0.5"), "$164,080.84", true,
         "$188,692.96", true},
        {"a 40000 down payment is below 20% at both ends", Inputs("40000", "", "0.5"),
         "$204,080.84", true, "$228,692.96", true},
        // Without PMI the lower end would reach $218,121.76, which needs it;
        // with PMI it reaches only $206,080.84, which does not: the price
        // stops at five times the down payment.
        {"the lower end held at 20% down", Inputs("42000", "", "0.5"), "$210,000.00", false,
         "$230,692.96", true},
        {"down payment of 20% or more at both ends", Inputs("100000", "", "0.5"), "$276,121.76",
         false, "$302,540.02", false},
        {"HOA dues come off the payment", Inputs("100000", "100", "0.5"), "$258,509.58", false,
         "$284,927.85", false},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FullCostResult r = SolveFullCost(c.inputs);
        ASSERT_EQ(r.status, FullCostStatus::Calculated);
        EXPECT_EQ(r.lower.price, c.lowerPrice);
        EXPECT_EQ(r.lower.pmiApplies, c.lowerPmi);
        EXPECT_EQ(r.upper.price, c.upperPrice);
        EXPECT_EQ(r.upper.pmiApplies, c.upperPmi);
        ExpectBoundary(c.inputs, r.lower, c.inputs.lowerPayment);
        ExpectBoundary(c.inputs, r.upper, c.inputs.upperPayment);
    }
}

TEST(SolveFullCost, BoundaryHoldsAcrossTermsRatesAndDownPayments) {
    for (int years : {1, 15, 30, 40}) {
        for (int aprEighths : {8, 44, 176}) {
            for (const char* down : {".00", "12345.67", "41020", "60000"}) {
                for (const char* pmiRate : {"0.3", "1.5"}) {
                    FullCostInputs inputs = Inputs(down, "75.25", pmiRate);
                    inputs.choices.years = years;
                    inputs.choices.aprEighths = aprEighths;
                    SCOPED_TRACE(std::to_string(years) + " years, eighths " +
                                 std::to_string(aprEighths) + ", down " + down + ", PMI " +
                                 pmiRate);
                    const FullCostResult r = SolveFullCost(inputs);
                    ASSERT_EQ(r.status, FullCostStatus::Calculated);
                    ExpectBoundary(inputs, r.lower, inputs.lowerPayment);
                    ExpectBoundary(inputs, r.upper, inputs.upperPayment);
                }
            }
        }
    }
}

TEST(SolveFullCost, BreaksTheMonthlyCostDown) {
    const FullCostResult r = SolveFullCost(Inputs(".00", "150", "0.5"));
    ASSERT_EQ(r.status, FullCostStatus::Calculated);
    EXPECT_TRUE(r.lower.pmiApplies);
    EXPECT_EQ(r.lower.taxes, "$200.00");
    EXPECT_EQ(r.lower.insurance, "$100.00");
    EXPECT_EQ(r.lower.hoa, "$150.00");
    // What is left, $850.00, is principal and interest and PMI.
    const double pi = *ParseNumber(r.lower.principalAndInterest);
    const double pmi = *ParseNumber(r.lower.pmi);
    EXPECT_NEAR(pi + pmi, 850, 0.011);
    EXPECT_NEAR(pmi, (*ParseNumber(r.lower.price)) * 0.005 / 12, 0.006);
    EXPECT_EQ(r.lower.total, "$1,300.00");

    const FullCostResult plain = SolveFullCost(Inputs("100000", "", "0.5"));
    EXPECT_FALSE(plain.lower.pmiApplies);
    EXPECT_EQ(plain.lower.pmi, "$.00");
    EXPECT_EQ(plain.lower.hoa, "$.00");
}

TEST(SolveFullCost, RefusesWhatStep3WouldRefuse) {
    struct RefusedCase {
        const char* name;
        FullCostInputs inputs;
        FullCostStatus status;
    };
    FullCostInputs zeroEnd = Inputs(".00", "", "0.5");
    zeroEnd.lowerPayment.assign(1, '0');  // not = "0": GCC 12 warns falsely of an overlap
    FullCostInputs huge = Inputs("1e300", "", "");
    const std::vector<RefusedCase> cases = {
        {"HOA one cent beyond the lower payment", Inputs(".00", "1000.01", ""),
         FullCostStatus::ExceedsPayment},
        {"a lower end of 0", zeroEnd, FullCostStatus::ExceedsPayment},
        {"a down payment beyond what can be shown", huge, FullCostStatus::TooLarge},
        {"negative HOA dues", Inputs(".00", "-5", ""), FullCostStatus::Negative},
        {"a negative PMI rate", Inputs(".00", "", "-0.5"), FullCostStatus::Negative},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SolveFullCost(c.inputs).status, c.status);
    }
    // HOA equal to what is left: the lower price is the down payment alone.
    const FullCostResult edge = SolveFullCost(Inputs("5000", "1000", "0.5"));
    ASSERT_EQ(edge.status, FullCostStatus::Calculated);
    EXPECT_EQ(edge.lower.price, "$5,000.00");
    EXPECT_FALSE(edge.lower.pmiApplies);
}

}  // namespace
}  // namespace dwellwise
