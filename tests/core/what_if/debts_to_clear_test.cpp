#include "core/what_if/debts_to_clear.h"
#include "core/what_if/debts_to_clear_testing.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "numbers/amount.h"
#include "sheet_with.h"

namespace dwellwise {
namespace {

// What Step 2 and then Step 3 show after the user has emptied the lines'
// payment boxes by hand.
struct ByHand {
    std::string standardPayment, flexiblePayment, standardPrice, flexiblePrice;
};

ByHand AfterEmptyingByHand(Worksheet sheet, const std::vector<std::size_t>& lines,
                           DebtRatios ratios, const LoanChoices& choices) {
    for (std::size_t line : lines) {
        sheet.lines[line - 1].payment.clear();
    }
    const QualificationResult step2 = QualifyPayment(sheet, ratios);
    const HomePriceResult step3 = CalculateHomePrices(
        {step2.lblmq, step2.lblmq2, choices.taxes, choices.insurance, choices.downPayment,
         AprText(choices.aprEighths), YearsText(choices.years)});
    return {step2.lblmq, step2.lblmq2, step3.lowerPrice, step3.upperPrice};
}

void ExpectAgrees(const PriceRange& range, const ByHand& byHand) {
    EXPECT_EQ(range.standardPayment, byHand.standardPayment);
    EXPECT_EQ(range.flexiblePayment, byHand.flexiblePayment);
    EXPECT_EQ(range.standardPrice, byHand.standardPrice);
    EXPECT_EQ(range.flexiblePrice, byHand.flexiblePrice);
}

TEST(CompareDebtsToClear, BuiltInWorksheetLineByLine) {
    const DebtsToClear r = CompareDebtsToClear(DefaultWorksheet(), {28, 36}, LoanChoices{});
    EXPECT_EQ(r.before.standardPrice, "$176,121.76");
    EXPECT_EQ(r.before.flexiblePrice, "$202,540.03");

    struct Row {
        std::size_t line;
        const char* creditor;
        const char* payment;
        const char* standardPayment;
        const char* gain;
        const char* lowerPrice;
        const char* lowerGain;
    };
    // Every line leaves the debts within the flexible room, so the upper end
    // stays $1,450.00 and $202,540.03.
    const std::vector<Row> rows = {
        {1, "Car Payment", "$300.00", "$1,400.00", "$100.00", "$193,733.94", "$17,612.18"},
        {2, "Visa", "$50.00", "$1,350.00", "$50.00", "$184,927.85", "$8,806.09"},
        {3, "Student Loan", "$50.00", "$1,350.00", "$50.00", "$184,927.85", "$8,806.09"},
        {4, "Mastercard", "$25.00", "$1,325.00", "$25.00", "$180,524.81", "$4,403.05"},
        {5, "Store Credit Card", "$75.00", "$1,375.00", "$75.00", "$189,330.90", "$13,209.14"},
    };
    ASSERT_EQ(r.lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].creditor);
        const ClearedLine& got = r.lines[i];
        EXPECT_EQ(got.line, rows[i].line);
        EXPECT_EQ(got.creditor, rows[i].creditor);
        EXPECT_EQ(got.payment, rows[i].payment);
        EXPECT_EQ(got.after.standardPayment, rows[i].standardPayment);
        EXPECT_EQ(got.standardPaymentGain, rows[i].gain);
        EXPECT_EQ(got.after.standardPrice, rows[i].lowerPrice);
        EXPECT_EQ(got.standardPriceGain, rows[i].lowerGain);
        EXPECT_EQ(got.after.flexiblePrice, "$202,540.03");
        EXPECT_EQ(got.flexiblePriceGain, "$.00");
    }

    // The hint is $100.00: only the car payment reaches it alone.
    EXPECT_EQ(r.plan.status, ClearingPlanStatus::Found);
    EXPECT_EQ(r.plan.amount, "$100.00");
    EXPECT_EQ(r.plan.lines, std::vector<std::size_t>{1});
    EXPECT_EQ(r.plan.totalPayment, "$300.00");
    EXPECT_EQ(r.plan.after.standardPrice, "$193,733.94");
    EXPECT_EQ(r.plan.after.flexiblePrice, "$202,540.03");
}

// Every line with a payment above zero has a row, however small the
// payment: a dollar, a cent.
TEST(CompareDebtsToClear, EveryLineWithAPaymentHasARow) {
    const Worksheet sheet = SheetWith("3000", {"1", "", "0.99", "0", "abc", ".01", "250"});
    const DebtsToClear r = CompareDebtsToClear(sheet, {28, 36}, LoanChoices{});
    const struct {
        std::size_t line;
        const char* payment;
    } expected[] = {{1, "$1.00"}, {3, "$.99"}, {6, "$.01"}, {7, "$250.00"}};
    ASSERT_EQ(r.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].line, expected[i].line);
        EXPECT_EQ(r.lines[i].payment, expected[i].payment);
    }
}

TEST(CompareDebtsToClear, PlansTheFewestLinesThenTheSmallestTotal) {
    struct PlanCase {
        const char* name;
        Worksheet sheet;
        const char* amount;
        std::vector<std::size_t> lines;
        const char* total;
    };
    const std::vector<PlanCase> cases = {
        // Hint 130: no line alone; 70 + 60 reaches it exactly, as does the
        // other 70 with the 60; the first lines win the tie.
        {"exact reach and a tie",
         SheetWith("2000", {"70", "70", "60", "50", "40"}),
         "$130.00",
         {1, 3},
         "$130.00"},
        // Hint 180: one line of 200 beats three of 60 that total less.
        {"fewest lines before smallest total",
         SheetWith("2500", {"60", "200", "60", "60"}),
         "$180.00",
         {2},
         "$200.00"},
        // Hint 10: every line reaches it alone; the smallest is taken.
        {"smallest single line",
         SheetWith("5000", {"300", "20", "40", "60"}),
         "$20.00",
         {2},
         "$20.00"},
        // Sixteen lines of 100.25 to 115.25, hint 736.35: seven lines, and
        // many sets of seven total the least, 736.75; lines 1 to 5 with 11
        // and 16 come first.
        {"sixteen lines and many ties",
         SheetWith("12345.67", {"100.25", "101.25", "102.25", "103.25", "104.25", "105.25",
                                "106.25", "107.25", "108.25", "109.25", "110.25", "111.25",
                                "112.25", "113.25", "114.25", "115.25"}),
         "$736.35",
         {1, 2, 3, 4, 5, 11, 16},
         "$736.75"},
        // Hint 348.58: two lines are needed, and 329.72 + 28.57 and 265.46 +
        // 92.83 are both $358.29: the earlier pair wins. In doubles the
        // later pair is the smaller by a hair.
        {"a tie in cents",
         SheetWith("4600", {"329.72", "28.57", "265.46", "92.83"}),
         "$348.58",
         {1, 2},
         "$358.29"},
        // Lines without a payment or with zero are never chosen.
        {"empty and zero lines skipped",
         SheetWith("1000", {"", "0", "50", "45"}),
         "$15.00",
         {4},
         "$45.00"},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DebtsToClear r = CompareDebtsToClear(c.sheet, {28, 36}, LoanChoices{});
        ASSERT_EQ(r.plan.status, ClearingPlanStatus::Found);
        EXPECT_EQ(r.plan.amount, c.amount);
        EXPECT_EQ(r.plan.lines, c.lines);
        EXPECT_EQ(r.plan.totalPayment, c.total);
        // The plan is enough: Step 2 no longer shows the hint.
        EXPECT_FALSE(QualifyPayment(WithLinesEmptied(c.sheet, r.plan.lines), {28, 36}).showLower);
    }
}

// Every set of lines, each run through Step 2: the fewest lines that hide
// the hint, then the smallest total, then the first lines.
std::vector<std::size_t> ByTryingEverySet(const Worksheet& sheet, DebtRatios ratios) {
    std::vector<std::size_t> withPayment;
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        if (ReadAmount(sheet.lines[i].payment) > 0) {
            withPayment.push_back(i + 1);
        }
    }
    std::vector<std::size_t> best;
    long long bestTotal = 0;  // in cents, as a person adds dollars and cents
    for (unsigned set = 1; set < (1U << withPayment.size()); ++set) {
        std::vector<std::size_t> lines;
        long long total = 0;
        for (std::size_t k = 0; k < withPayment.size(); ++k) {
            if ((set >> k & 1U) != 0) {
                lines.push_back(withPayment[k]);
                total += std::llround(ReadAmount(sheet.lines[withPayment[k] - 1].payment) * 100);
            }
        }
        if (QualifyPayment(WithLinesEmptied(sheet, lines), ratios).showLower) {
            continue;
        }
        const bool better = best.empty() || lines.size() < best.size() ||
                            (lines.size() == best.size() &&
                             (total < bestTotal || (total == bestTotal && lines < best)));
        if (better) {
            best = lines;
            bestTotal = total;
        }
    }
    return best;
}

TEST(CompareDebtsToClear, PlanIsTheBestOfEverySet) {
    const std::vector<Worksheet> sheets = {
        SheetWith("3000", {"120", "35.5", "80", "80", "12.25", "200", "44.75", "60"}),
        SheetWith("4100", {"19.99", "250", "75", "", "75", "130", "20.01", "90", "310"}),
        SheetWith("2222.22", {"50", "50", "50", "50", "50", "50", "50", "50", "50", "50"}),
        SheetWith("6000", {"400", "1,000", "33.33", "66.67", "250", "x", "125", "75.5"}),
        // Ties in cents that doubles do not see as ties.
        SheetWith("4600", {"329.72", "28.57", "265.46", "92.83", "0.1", "0.2", "0.3"}),
        SheetWith("10.5", {"0.2", "0.6", "0.7", "0.1"}),
    };
    for (const Worksheet& sheet : sheets) {
        for (DebtRatios ratios : {DebtRatios{28, 36}, DebtRatios{31, 39}}) {
            SCOPED_TRACE(sheet.income + " at " + std::to_string(ratios.mortgage));
            const DebtsToClear r = CompareDebtsToClear(sheet, ratios, LoanChoices{});
            ASSERT_EQ(r.plan.status, ClearingPlanStatus::Found);
            EXPECT_EQ(r.plan.lines, ByTryingEverySet(sheet, ratios));
        }
    }
}

TEST(CompareDebtsToClear, PlanOnlyWhenStep2ShowsTheHint) {
    // Within the standard room: no hint, no plan.
    EXPECT_EQ(CompareDebtsToClear(DefaultWorksheet(), {28, 41}, LoanChoices{}).plan.status,
              ClearingPlanStatus::NotNeeded);

    // A refused worksheet: clearing a line can make it qualify, so rows are
    // still given, without differences; there is no plan.
    const DebtsToClear refused =
        CompareDebtsToClear(SheetWith("400", {"300", "200"}), {28, 36}, LoanChoices{});
    EXPECT_EQ(refused.before.outcome, QualificationOutcome::DebtsExceedIncome);
    EXPECT_EQ(refused.plan.status, ClearingPlanStatus::NotNeeded);
    ASSERT_EQ(refused.lines.size(), 2U);
    EXPECT_EQ(refused.lines[0].after.outcome, QualificationOutcome::Qualified);
    EXPECT_EQ(refused.lines[0].standardPaymentGain, "");
}

TEST(CompareDebtsToClear, AgreesWithStep2AndStep3AfterEmptyingByHand) {
    LoanChoices opened;
    opened.years = 15;
    opened.aprEighths = 57;  // 7.125
    opened.taxes = "250.50";
    opened.insurance = "";
    opened.downPayment = "15000";
    struct AgreementCase {
        const char* name;
        Worksheet sheet;
        DebtRatios ratios;
        LoanChoices choices;
    };
    const std::vector<AgreementCase> cases = {
        {"built-in worksheet", DefaultWorksheet(), {28, 36}, LoanChoices{}},
        {"built-in worksheet at 33/41 from Step 3", DefaultWorksheet(), {33, 41}, opened},
        {"cents and a flexible end below the debts",
         SheetWith("3210.55", {"410.10", "99.99", "333.33", "12.01", "1,000", "abc", "7.5"}),
         {30, 38},
         opened},
    };
    for (const AgreementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DebtsToClear r = CompareDebtsToClear(c.sheet, c.ratios, c.choices);
        ExpectAgrees(r.before, AfterEmptyingByHand(c.sheet, {}, c.ratios, c.choices));
        for (const ClearedLine& row : r.lines) {
            SCOPED_TRACE(row.line);
            ExpectAgrees(row.after, AfterEmptyingByHand(c.sheet, {row.line}, c.ratios, c.choices));
        }
        if (r.plan.status == ClearingPlanStatus::Found) {
            ExpectAgrees(r.plan.after,
                         AfterEmptyingByHand(c.sheet, r.plan.lines, c.ratios, c.choices));
        }
    }
}

}  // namespace
}  // namespace dwellwise
