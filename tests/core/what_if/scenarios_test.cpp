/*
 * Checks the What If grid of home prices and the guideline rows against the single-run Step 2 and
 * Step 3 calculations and against figures worked by hand. The grid tests settle which terms and
 * APRs appear, then hold each cell to a separate CalculateHomePrices run with the same inputs, and
 * then check how prices move between neighbouring cells. The guideline tests do the same with
 * QualifyPayment. Money is compared as formatted text, so rounding to the cent has to agree as
 * well; only the ordering test turns prices into numbers.
 */
#include "core/what_if/scenarios.h"

#include <gtest/gtest.h>

#include <vector>

#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// Text that does not parse becomes -1, below any real price. Two unreadable prices compare equal
// and so fail the strict comparisons, but a single one could pass as the smaller, so callers check
// the cell's status first.
double Value(const std::string& text) {
    return ParseNumber(text).value_or(-1);
}

// The APR is counted in eighths of a percent, so 44 is 5.5 percent. Down payment, taxes and
// insurance keep their loading values.
LoanChoices Choices(int years, int aprEighths) {
    LoanChoices choices;
    choices.years = years;
    choices.aprEighths = aprEighths;
    return choices;
}

TEST(PriceGrid, TermsAndAprsAroundTheCurrentOnesWithinTheSliders) {
    struct GridCase {
        const char* name;
        LoanChoices choices;
        std::vector<int> years;
        std::vector<int> aprEighths;
    };
    // The APR columns step by 4 eighths, half a point, up to two steps each side of the current
    // one, and those outside 8 to 176 are dropped, not clamped: from 12 the steps give 4, 8, 12,
    // 16, 20 and the 4 goes. The terms are 15, 20 and 30 with the current one merged in order,
    // without a duplicate when it is already there.
    const std::vector<GridCase> cases = {
        {"loading values: 30 years is one of the terms",
         LoanChoices{},
         {15, 20, 30},
         {36, 40, 44, 48, 52}},
        {"a term of its own", Choices(25, 44), {15, 20, 25, 30}, {36, 40, 44, 48, 52}},
        {"APR at the slider's minimum", Choices(40, 8), {15, 20, 30, 40}, {8, 12, 16}},
        {"APR half a point above it", Choices(1, 12), {1, 15, 20, 30}, {8, 12, 16, 20}},
        {"APR at the slider's maximum", Choices(20, 176), {15, 20, 30}, {168, 172, 176}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioGrid grid = PriceGrid("$1,300.00", "$1,450.00", c.choices);
        EXPECT_EQ(grid.years, c.years);
        EXPECT_EQ(grid.aprEighths, c.aprEighths);
        // Stops here on a wrong cell count, before At looks cells up by row and column.
        ASSERT_EQ(grid.cells.size(), c.years.size() * c.aprEighths.size());
        int marked = 0;
        for (std::size_t row = 0; row < grid.years.size(); ++row) {
            for (std::size_t column = 0; column < grid.aprEighths.size(); ++column) {
                const ScenarioCell& cell = grid.At(row, column);
                EXPECT_EQ(cell.years, grid.years[row]);
                EXPECT_EQ(cell.aprEighths, grid.aprEighths[column]);
                EXPECT_EQ(cell.current,
                          cell.years == c.choices.years && cell.aprEighths == c.choices.aprEighths);
                marked += cell.current ? 1 : 0;
            }
        }
        // Exactly one cell is the user's own choice, also when it lies on the edge of the grid.
        EXPECT_EQ(marked, 1);
    }
}

TEST(PriceGrid, CellsAreSingleStep3Runs) {
    LoanChoices choices = Choices(25, 16);  // 2 percent
    // Both boxes differ from their loading values, so a grid that ignored the choices and priced
    // with the defaults would not match.
    choices.downPayment = "20000";
    choices.taxes = "";
    const ScenarioGrid grid = PriceGrid("$1,300.00", "$1,450.00", choices);
    // The APR column 1 (eighths 8) of the 30-year row, against Step 3's own
    // worked figures with the down payment added.
    const ScenarioCell& low = grid.At(3, 0);
    // Confirms that row 3, column 0 is the cell meant: the terms are 15, 20, 25, 30 and the APRs
    // start at 16 less 8 eighths.
    ASSERT_EQ(low.years, 30);
    ASSERT_EQ(low.aprEighths, 8);
    HomePriceResult single =
        CalculateHomePrices({"$1,300.00", "$1,450.00", "", "100.00", "20000", "1", "30"});
    EXPECT_EQ(low.standardPrice, single.lowerPrice);
    EXPECT_EQ(low.flexiblePrice, single.upperPrice);

    for (std::size_t row = 0; row < grid.years.size(); ++row) {
        for (std::size_t column = 0; column < grid.aprEighths.size(); ++column) {
            const ScenarioCell& cell = grid.At(row, column);
            // Term and APR in one number for the failure message: 30 years at 44 eighths reads
            // 30044.
            SCOPED_TRACE(cell.years * 1000 + cell.aprEighths);
            single = CalculateHomePrices({"$1,300.00", "$1,450.00", "", "100.00", "20000",
                                          AprText(cell.aprEighths), YearsText(cell.years)});
            // The status is compared too, so a refused cell must be refused for the same reason as
            // the single run.
            EXPECT_EQ(cell.status, single.status);
            EXPECT_EQ(cell.standardPrice, single.lowerPrice);
            EXPECT_EQ(cell.flexiblePrice, single.upperPrice);
        }
    }
    // The loading values' cell is Step 3's worked example.
    const ScenarioGrid loading = PriceGrid("$1,300.00", "$1,450.00", LoanChoices{});
    EXPECT_EQ(loading.At(2, 2).standardPrice, "$176,121.76");
    EXPECT_EQ(loading.At(2, 2).flexiblePrice, "$202,540.03");
    EXPECT_TRUE(loading.At(2, 2).current);
}

TEST(PriceGrid, PricesRiseWithALowerAprAndALongerTerm) {
    const ScenarioGrid grid = PriceGrid("$1,300.00", "$1,450.00", Choices(25, 44));
    for (std::size_t row = 0; row < grid.years.size(); ++row) {
        for (std::size_t column = 0; column < grid.aprEighths.size(); ++column) {
            const ScenarioCell& cell = grid.At(row, column);
            SCOPED_TRACE(cell.years * 1000 + cell.aprEighths);
            // Must come before the comparisons. The cells to the left and above were visited
            // earlier and passed this same check, so their prices are real as well.
            ASSERT_EQ(cell.status, HomePriceStatus::Calculated);
            EXPECT_LT(Value(cell.standardPrice), Value(cell.flexiblePrice));
            if (column > 0) {
                EXPECT_GT(Value(grid.At(row, column - 1).standardPrice), Value(cell.standardPrice));
                EXPECT_GT(Value(grid.At(row, column - 1).flexiblePrice), Value(cell.flexiblePrice));
            }
            if (row > 0) {
                EXPECT_LT(Value(grid.At(row - 1, column).standardPrice), Value(cell.standardPrice));
                EXPECT_LT(Value(grid.At(row - 1, column).flexiblePrice), Value(cell.flexiblePrice));
            }
        }
    }
}

TEST(PriceGrid, TaxesAboveThePaymentRefuseEveryCell) {
    LoanChoices choices;
    // 1250 alone is below both payments, but with the loading insurance of 100 it makes 1350,
    // above the standard 1300 and still below the flexible 1450. One end that cannot be paid is
    // enough to refuse the whole cell.
    choices.taxes = "1250";
    const ScenarioGrid grid = PriceGrid("$1,300.00", "$1,450.00", choices);
    for (const ScenarioCell& cell : grid.cells) {
        EXPECT_EQ(cell.status, HomePriceStatus::ExceedsPayment);
        EXPECT_EQ(cell.standardPrice, "");
    }
}

TEST(CompareGuidelines, PaymentAndPriceRangesOfEachGuideline) {
    struct Row {
        const char* name;
        const char* ratios;
        bool lender;
        const char* withDebts;
        const char* withoutDebts;
        const char* priceWithDebts;
        const char* priceWithoutDebts;
    };
    // The built-in worksheet: income 5000, debts 500, at the loading values.
    const std::vector<Row> expected = {
        {"Standard", "28/36", false, "$1,300.00", "$1,400.00", "$176,121.76", "$193,733.94"},
        {"Flexible", "29/41", false, "$1,450.00", "$1,450.00", "$202,540.03", "$202,540.03"},
        {"Lender guideline", "31/43", true, "$1,550.00", "$1,550.00", "$220,152.20", "$220,152.20"},
        {"Lender guideline", "41 (back-end only)", true, "$1,550.00", "$2,050.00", "$220,152.20",
         "$308,213.09"},
    };
    // Rows are matched by position, so their order counts. With debts of 500, 28/36 gives the
    // lesser of 1400 and 1800 less 500, which is 1300.
    const std::vector<GuidelineRow> rows =
        CompareGuidelines(DefaultWorksheet(), {28, 36}, LoanChoices{});
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].ratios);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].ratios, expected[i].ratios);
        EXPECT_EQ(rows[i].lender, expected[i].lender);
        ASSERT_EQ(rows[i].range.outcome, QualificationOutcome::Qualified);
        EXPECT_EQ(rows[i].range.paymentWithDebts, expected[i].withDebts);
        EXPECT_EQ(rows[i].range.paymentWithoutDebts, expected[i].withoutDebts);
        EXPECT_EQ(rows[i].range.priceWithDebts, expected[i].priceWithDebts);
        EXPECT_EQ(rows[i].range.priceWithoutDebts, expected[i].priceWithoutDebts);
    }
}

// Where the debts bind, each guideline's own ratios show: 43% for 31/43
// (not 42%), 41% alone for the back-end-only one. Payments by hand: the
// lesser of the mortgage share of the income and the total share less the
// debts; with no debts, the mortgage share.
TEST(CompareGuidelines, EachGuidelineUsesItsOwnRatiosWhereTheDebtsBind) {
    struct SheetCase {
        const char* income;
        const char* debts;
        std::vector<std::pair<const char*, const char*>> payments;  // with debts, with none
    };
    // At 5000 with debts of 700, 31/43 gives the lesser of 1550 and 2150 less 700, so 1450; a
    // total ratio of 42% would give 1400.
    const std::vector<SheetCase> cases = {
        {"5000",
         "700",
         {{"$1,100.00", "$1,400.00"},
          {"$1,350.00", "$1,450.00"},
          {"$1,450.00", "$1,550.00"},
          {"$1,350.00", "$2,050.00"}}},
        {"6000",
         "1000",
         {{"$1,160.00", "$1,680.00"},
          {"$1,460.00", "$1,740.00"},
          {"$1,580.00", "$1,860.00"},
          {"$1,460.00", "$2,460.00"}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(std::string(c.income) + " with debts of " + c.debts);
        // Starts from a blank worksheet, not the built-in one, so the single line below is the
        // whole debt.
        Worksheet sheet;
        sheet.income = c.income;
        sheet.lines[0] = {"Loan", c.debts};
        const std::vector<GuidelineRow> rows = CompareGuidelines(sheet, {28, 36}, LoanChoices{});
        ASSERT_EQ(rows.size(), c.payments.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].ratios);
            EXPECT_EQ(rows[i].range.paymentWithDebts, c.payments[i].first);
            EXPECT_EQ(rows[i].range.paymentWithoutDebts, c.payments[i].second);
        }
    }
}

TEST(CompareGuidelines, StandardAndFlexibleRowsAreStep2sRange) {
    Worksheet heavy = DefaultWorksheet();
    // The built-in debts fill the first five lines, so index 5 adds a sixth debt and brings the
    // total to 912.37.
    heavy.lines[5] = {"Boat", "412.37"};
    Worksheet cents;
    // Shares of this income do not fall on whole cents (28% is 1209.9052), so both calculations
    // must round alike.
    cents.income = "4321.09";
    cents.lines[0] = {"Car", "123.45"};
    for (const Worksheet& sheet : {DefaultWorksheet(), heavy, cents}) {
        // At 33 and 30 the standard mortgage share exceeds the flexible 29%, so the rows must keep
        // their places even when the first payment is the higher.
        for (DebtRatios ratios : {DebtRatios{28, 36}, DebtRatios{33, 41}, DebtRatios{30, 38}}) {
            SCOPED_TRACE(sheet.income + " " + std::to_string(ratios.mortgage));
            const QualificationResult step2 = QualifyPayment(sheet, ratios);
            const std::vector<GuidelineRow> rows = CompareGuidelines(sheet, ratios, LoanChoices{});
            EXPECT_EQ(rows[0].ratios, step2.lblRATIO1 + "/" + step2.lblRATIO2);
            EXPECT_EQ(rows[0].range.paymentWithDebts, step2.lblmq);
            EXPECT_EQ(rows[0].range.paymentWithoutDebts, step2.lblmort);
            EXPECT_EQ(rows[1].range.paymentWithDebts, step2.lblmq2);
            EXPECT_EQ(rows[1].range.paymentWithoutDebts, step2.lblmort2);
        }
    }
}

TEST(CompareGuidelines, ARefusedWorksheetRefusesEveryRow) {
    Worksheet sheet = DefaultWorksheet();
    // The debts stay in place; the empty income alone causes the refusal, and each row must carry
    // that reason with an empty payment.
    sheet.income.clear();
    for (const GuidelineRow& row : CompareGuidelines(sheet, {28, 36}, LoanChoices{})) {
        EXPECT_EQ(row.range.outcome, QualificationOutcome::IncomeMissing);
        EXPECT_EQ(row.range.paymentWithDebts, "");
    }
}

}  // namespace
}  // namespace dwellwise
