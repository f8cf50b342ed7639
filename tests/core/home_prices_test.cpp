/*
 * Pins down the texts, statuses and focused boxes that CalculateHomePrices gives for what a user
 * can type into the window. Apart from the exactness test, cases start from StartValues, and With
 * changes only the boxes a case is about, so a wrong figure points at its cause. Prices and totals
 * are expected only with the status Calculated; a refusal leaves them empty and names the box to
 * focus. Amounts are compared as text, so the dollar sign, the separators and the cents count too.
 * The tests share no state and can run in any order.
 */
#include "core/home_prices.h"

#include <gtest/gtest.h>

#include <vector>

namespace dwellwise {
namespace {

// The Step 3 window as it opens after a Step 2 of income 5000 and debts 500.
HomePriceInputs StartValues() {
    // The order is lower payment, upper payment, taxes, insurance, down payment, APR, years. All
    // seven are texts, so two swapped values would still compile and show only as wrong prices.
    // Taxes and insurance take $300.00 from each payment, which leaves $1,000.00 and $1,150.00 a
    // month for the loan.
    return {"$1,300.00", "$1,450.00", "200.00", "100.00", ".00", "5.5", "30"};
}

// One row of expected texts, for the lower and the upper payment. A price is the loan that the
// rest of the payment carries, plus the down payment. A total is that rest over the whole term,
// without the down payment: $1,000.00 x 360 months = $360,000.00.
struct PriceCase {
    const char* name;
    HomePriceInputs inputs;
    const char* lowerPrice;
    const char* upperPrice;
    const char* lowerTotal;
    const char* upperTotal;
};

// Takes a plain function pointer, to which a lambda converts only when it captures nothing, so the
// new values have to be written inside the lambda. The change is made to a fresh copy, and no case
// sees another's.
HomePriceInputs With(void (*change)(HomePriceInputs&)) {
    HomePriceInputs inputs = StartValues();
    change(inputs);
    return inputs;
}

// A down payment of 20,000 lifts both prices by 20,000 and leaves the totals alone. Taxes of 1,200
// and insurance of 100 use up the lower payment of 1,300 exactly: that still counts as Calculated,
// with a price of $.00, while the upper end keeps $150.00 x 360 = $54,000.00.
TEST(CalculateHomePrices, GivesThePriceRangeAndTotals) {
    const std::vector<PriceCase> cases = {
        {"start values", StartValues(), "$176,121.76", "$202,540.03", "$360,000.00", "$414,000.00"},
        {"APR at its minimum", With([](HomePriceInputs& in) { in.apr = "1"; }), "$310,907.07",
         "$357,543.13", "$360,000.00", "$414,000.00"},
        {"down payment 20000", With([](HomePriceInputs& in) { in.downPayment = "20000"; }),
         "$196,121.76", "$222,540.03", "$360,000.00", "$414,000.00"},
        {"pasted down payment with separators",
         With([](HomePriceInputs& in) { in.downPayment = "20,000.00"; }), "$196,121.76",
         "$222,540.03", "$360,000.00", "$414,000.00"},
        {"taxes and insurance equal to the lower payment",
         With([](HomePriceInputs& in) { in.taxes = "1,200"; }), "$.00", "$26,418.26", "$.00",
         "$54,000.00"},
        {"one year at the highest APR", With([](HomePriceInputs& in) {
             in.apr = "22";
             in.years = "1";
         }),
         "$10,684.40", "$12,287.06", "$12,000.00", "$13,800.00"},
        {"forty years", With([](HomePriceInputs& in) { in.years = "40"; }), "$193,884.77",
         "$222,967.48", "$480,000.00", "$552,000.00"},
        {"letters in a box count as their leading number",
         With([](HomePriceInputs& in) { in.insurance = "100abc"; }), "$176,121.76", "$202,540.03",
         "$360,000.00", "$414,000.00"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HomePriceResult r = CalculateHomePrices(c.inputs);
        // Ends the whole test at the first refused row, whose empty figures would only add four
        // more failures.
        ASSERT_EQ(r.status, HomePriceStatus::Calculated);
        EXPECT_EQ(r.lowerPrice, c.lowerPrice);
        EXPECT_EQ(r.upperPrice, c.upperPrice);
        EXPECT_EQ(r.lowerTotal, c.lowerTotal);
        EXPECT_EQ(r.upperTotal, c.upperTotal);
    }
}

TEST(CalculateHomePrices, FillsEmptyBoxesWithZeroWhateverTheOutcome) {
    HomePriceInputs inputs = StartValues();
    inputs.taxes = "";
    inputs.insurance = "";
    inputs.downPayment = "";
    HomePriceResult r = CalculateHomePrices(inputs);
    EXPECT_EQ(r.status, HomePriceStatus::Calculated);
    EXPECT_EQ(r.taxes, ".00");
    EXPECT_EQ(r.insurance, ".00");
    EXPECT_EQ(r.downPayment, ".00");

    // Taxes of 200 against a lower payment of 0 force a refusal. The earlier call filled in only
    // its result, not these inputs, so insurance and down payment are still empty here and the
    // refusal has to fill them itself.
    inputs.lowerPayment = "0";
    inputs.taxes = "200.00";
    r = CalculateHomePrices(inputs);
    EXPECT_EQ(r.status, HomePriceStatus::ExceedsPayment);
    EXPECT_EQ(r.insurance, ".00");
    EXPECT_EQ(r.downPayment, ".00");

    inputs.taxes = "  ";  // blanks are not empty: they stay and count 0
    inputs.lowerPayment = "$1,300.00";
    r = CalculateHomePrices(inputs);
    EXPECT_EQ(r.taxes, "  ");
    EXPECT_EQ(r.status, HomePriceStatus::Calculated);
}

// The limit is strict: 1,200.01 + 100.00 is a cent over 1,300.00 and is refused, while the 1,200
// of the price table just passes.
TEST(CalculateHomePrices, RefusesWhenTaxesAndInsuranceExceedEitherEnd) {
    struct Case {
        const char* name;
        HomePriceInputs inputs;
    };
    const std::vector<Case> cases = {
        {"taxes 1250", With([](HomePriceInputs& in) { in.taxes = "1250"; })},
        {"one cent over the lower payment",
         With([](HomePriceInputs& in) { in.taxes = "1200.01"; })},
        {"no affordable payment from Step 2",
         With([](HomePriceInputs& in) { in.lowerPayment = "0"; })},
        // A mortgage ratio above 29 can put the upper end below the lower one.
        {"upper end below taxes and insurance", With([](HomePriceInputs& in) {
             // The lower end covers the 300 of taxes and insurance but the upper end of 250 does
             // not, so this row catches a check that looks at the lower end alone.
             in.lowerPayment = "$1,650.00";
             in.upperPayment = "$250.00";
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HomePriceResult r = CalculateHomePrices(c.inputs);
        EXPECT_EQ(r.status, HomePriceStatus::ExceedsPayment);
        EXPECT_EQ(r.focus, HomePriceBox::Taxes);
        EXPECT_EQ(r.lowerPrice, "");
        EXPECT_EQ(r.upperTotal, "");
    }
}

// Size is judged before affordability: insurance of 1e999 would exceed both payments as well, yet
// the status must be TooLarge, with the focus on the box that holds the amount.
TEST(CalculateHomePrices, RefusesAmountsTooLargeToShow) {
    struct Case {
        const char* name;
        HomePriceInputs inputs;
        HomePriceBox focus;
    };
    const std::vector<Case> cases = {
        {"down payment 1e300", With([](HomePriceInputs& in) { in.downPayment = "1e300"; }),
         HomePriceBox::DownPayment},
        {"insurance beyond the double range",
         With([](HomePriceInputs& in) { in.insurance = "1e999"; }), HomePriceBox::Insurance},
        {"prices beyond what can be shown", With([](HomePriceInputs& in) {
             // At 5.5% over 30 years each dollar a month carries about $176.12, so these payments
             // lead to prices near 1.6e15. Here the results are too large and not a typed tax,
             // insurance or down payment, and the focus falls back to taxes.
             in.lowerPayment = "$9,000,000,000,000.00";
             in.upperPayment = "$9,000,000,000,000.00";
         }),
         HomePriceBox::Taxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HomePriceResult r = CalculateHomePrices(c.inputs);
        EXPECT_EQ(r.status, HomePriceStatus::TooLarge);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.lowerPrice, "");
    }
}

TEST(CalculateHomePrices, PricesAreExactToTheCentAtAnySize) {
    // Prices worked out with exact fractions from the payment, the rate per
    // month as the window forms it (APR x 0.01 / 12 in doubles) and the
    // term; none lies near a half cent. At low rates (1 + r)^n is barely
    // above 1: raising it and then taking 1 away lost digits, which showed
    // as a cent off at house-sized figures and up to dollars near 1e15.
    // From 1e12 on the text keeps 15 significant digits, so it shows dimes,
    // then whole dollars.
    struct Case {
        const char* apr;
        const char* years;
        const char* lowerPayment;
        const char* upperPayment;
        const char* lowerPrice;  // exact: 80,260,583.855003...
        const char* upperPrice;
    };
    // The expected texts follow the 15-digit cut, not the exact fraction: $6,229,523,969,187.93
    // uses all 15 digits and keeps its cents, while $114,808,951,111,937.00 has spent them on
    // whole dollars and ends in .00.
    const Case cases[] = {
        {"1", "1", "$6,724,666.05", "$9,619,315,219,202.98", "$80,260,583.86",
         "$114,808,951,111,937.00"},
        {"1", "1", "$872,736,008.71", "$90,978,399,992.29", "$10,416,324,184.66",
         "$1,085,850,129,550.33"},
        {"1", "40", "$9,178,858.02", "$187,215,087.38", "$3,630,072,613.65", "$74,040,186,707.16"},
        {"1.125", "20", "$672,897,172.31", "$28,997,964,271.65", "$144,555,977,255.34",
         "$6,229,523,969,187.93"},
        {"3.875", "15", "$4,318,446.06", "$3,779,306,292,503.62", "$588,793,749.34",
         "$515,285,334,338,199.00"},
        {"5.5", "30", "$836,027,965.64", "$1,624,414,532,491.97", "$147,242,719,330.00",
         "$286,094,751,507,737.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowerPayment);
        // With nothing taken off the payment and no down payment added, the price is the loan
        // itself, and a lost digit shows directly.
        const HomePriceResult r = CalculateHomePrices(
            {c.lowerPayment, c.upperPayment, ".00", ".00", ".00", c.apr, c.years});
        ASSERT_EQ(r.status, HomePriceStatus::Calculated);
        EXPECT_EQ(r.lowerPrice, c.lowerPrice);
        EXPECT_EQ(r.upperPrice, c.upperPrice);
    }
}

TEST(CalculateHomePrices, EachCallStandsAlone) {
    // A refusal carries no figure of an earlier call, and a call after a
    // refusal gives what it gives on its own: nothing is kept between calls.
    const HomePriceResult before = CalculateHomePrices(StartValues());
    // The first call must have real figures, or the empty texts expected after it would prove
    // nothing about what is carried over.
    ASSERT_EQ(before.lowerPrice, "$176,121.76");
    const HomePriceResult refused =
        CalculateHomePrices(With([](HomePriceInputs& in) { in.taxes = "1250"; }));
    EXPECT_EQ(refused.status, HomePriceStatus::ExceedsPayment);
    EXPECT_EQ(refused.upperPrice, "");
    EXPECT_EQ(refused.lowerTotal, "");
    const HomePriceResult tooLarge =
        CalculateHomePrices(With([](HomePriceInputs& in) { in.downPayment = "1e300"; }));
    EXPECT_EQ(tooLarge.status, HomePriceStatus::TooLarge);
    EXPECT_EQ(tooLarge.upperTotal, "");
    const HomePriceResult after =
        CalculateHomePrices(With([](HomePriceInputs& in) { in.downPayment = "20000"; }));
    EXPECT_EQ(after.lowerPrice, "$196,121.76");
    EXPECT_EQ(after.upperPrice, "$222,540.03");
    // The first refusal had 1250 in this box, so the text has to come from the last call's own
    // inputs.
    EXPECT_EQ(after.taxes, "200.00");
}

}  // namespace
}  // namespace dwellwise
