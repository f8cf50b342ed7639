#include "core/home_prices.h"

#include <gtest/gtest.h>

#include <vector>

namespace dwellwise {
namespace {

// The Step 3 window as it opens after a Step 2 of income 5000 and debts 500.
HomePriceInputs StartValues() {
    return {"$1,300.00", "$1,450.00", "200.00", "100.00", ".00", "5.5", "30"};
}

struct PriceCase {
    const char* name;
    HomePriceInputs inputs;
    const char* lowerPrice;
    const char* upperPrice;
    const char* lowerTotal;
    const char* upperTotal;
};

HomePriceInputs With(void (*change)(HomePriceInputs&)) {
    HomePriceInputs inputs = StartValues();
    change(inputs);
    return inputs;
}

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

TEST(CalculateHomePrices, SameInputsGiveSameResults) {
    const HomePriceResult first = CalculateHomePrices(StartValues());
    const HomePriceResult second = CalculateHomePrices(StartValues());
    EXPECT_EQ(first.lowerPrice, second.lowerPrice);
    EXPECT_EQ(first.upperTotal, second.upperTotal);
}

}  // namespace
}  // namespace dwellwise
