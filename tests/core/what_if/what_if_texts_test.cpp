/*
 * Pins the exact sentences that the what-if texts show, so a change to one word, figure or
 * rounding fails here. The inputs are strings as a user would type them. For the clearing plan and
 * the full-cost note they first go through the real calculation (CompareDebtsToClear,
 * SolveFullCost), whose result is then put into words, so these tests cover the arithmetic as well
 * as the wording. The other texts are made straight from the typed choices. Cases share no state.
 */
#include "core/what_if/what_if_texts.h"
#include "core/what_if/what_if_texts_testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace dwellwise {
namespace {

// Fills lines by position from the first, so the list must not be longer than what a Worksheet
// holds; lines past its end keep their default content.
Worksheet SheetWith(std::string income, std::vector<CreditorLine> lines) {
    Worksheet sheet;
    sheet.income = std::move(income);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        sheet.lines[i] = std::move(lines[i]);
    }
    return sheet;
}

TEST(ClearingPlanText, SaysWhatToClearAndWhatItBrings) {
    struct PlanCase {
        const char* name;
        Worksheet sheet;
        const char* text;
    };
    // The room is the gap between the two guideline percentages: on an income of 2000, 36% less
    // 28% is 720 - 560 = 160. On 5000 it is 400, so a debt of 100 needs no clearing. In the
    // built-in case the low price comes from $1,300 less $300 of taxes and insurance, $1,000 a
    // month or $176,121.76 at 5.5% over 30 years; clearing makes that $1,100, or $193,733.94.
    const std::vector<PlanCase> cases = {
        {"built-in worksheet: one line", DefaultWorksheet(),
         "Clear Car Payment ($300.00 a month): your debts drop by at least the $100.00 that "
         "Step 2 asks, and the home price range becomes $193,733.94 to $202,540.03, from "
         "$176,121.76 to $202,540.03."},
        // Room 160, debts 250, hint 90: no line alone; 60 + 50 is the
        // smallest pair that reaches it, and line 3 has no description.
        {"two lines, one unnamed",
         SheetWith("2000", {{"Visa", "70"}, {"Store", "70"}, {"", "60"}, {"Bank", "50"}}),
         "Clear line 3 and Bank ($110.00 a month together): your debts drop by at least the "
         "$90.00 that Step 2 asks, and the home price range becomes $45,791.66 to $49,314.09, "
         "from $29,940.70 to $47,552.88."},
        {"debts within the standard room", SheetWith("5000", {{"Car", "100"}}),
         "Your debts fit the standard guideline: no debt has to be cleared for the full "
         "standard payment."},
        {"a worksheet Step 2 refuses", SheetWith("", {{"Car", "100"}}),
         "Step 2 cannot calculate this worksheet."},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClearingPlanText(CompareDebtsToClear(c.sheet, {28, 36}, LoanChoices{})), c.text);
    }
}

// Where a range has no prices the sentence says why, in place of a range.
TEST(ClearingPlanText, ReadsRightWhereARangeHasNoPrices) {
    // The default insurance of $100 is added to the taxes given here. With 1250, clearing leaves
    // 1,400 - 1,350 = $50 a month, which buys the $8,806.09; with 1360 the sum is $1,460, above
    // even the raised payment.
    const struct {
        const char* name;
        const char* taxes;
        const char* text;
    } cases[] = {
        // $1,350.00 of taxes and insurance: above the $1,300.00 payment now,
        // below the $1,400.00 with the car payment cleared.
        {"prices only after clearing", "1250",
         "Clear Car Payment ($300.00 a month): your debts drop by at least the $100.00 that "
         "Step 2 asks, and the home price range becomes $8,806.09 to $17,612.18, where now "
         "there is none: taxes and insurance exceed the payment."},
        {"no prices before or after", "1360",
         "Clear Car Payment ($300.00 a month): your debts drop by at least the $100.00 that "
         "Step 2 asks, but Step 3 still gives no home price range: taxes and insurance exceed "
         "the payment."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh defaults for each case, so that only the taxes differ.
        LoanChoices choices;
        choices.taxes = c.taxes;
        EXPECT_EQ(ClearingPlanText(CompareDebtsToClear(DefaultWorksheet(), {28, 36}, choices)),
                  c.text);
    }
}

// An end held at the 20% line says so with its figures; the others say
// nothing.
TEST(FullCostNoteText, NamesTheEndHeldAtTwentyPercentWithItsFigures) {
    // 45,000 is 20% of 225,000. The loan of 180,000 costs $1,022.02 a month, and with $300 of
    // taxes and insurance that is $1,322.02. PMI at 1% a year would add $150, making $1,472.02,
    // more than $1,450. The standard payment stops near $221,122, below that line, so only the
    // flexible end is named.
    FullCostInputs inputs;
    inputs.standardPayment = "$1,300.00";
    inputs.flexiblePayment = "$1,450.00";
    inputs.choices.downPayment = "45000";
    inputs.pmiRate = "1";
    EXPECT_EQ(FullCostNoteText(SolveFullCost(inputs)),
              "At the flexible payment the price stops at exactly $225,000.00, where the down "
              "payment is 20%: PMI would begin one cent higher, and with it the cost would pass "
              "the payment. It uses $1,322.02 of the $1,450.00 payment.");
    // Now the 20% line is at $500,000, far above what either payment reaches, so neither end is
    // held and the note is empty.
    inputs.choices.downPayment = "100000";
    EXPECT_EQ(FullCostNoteText(SolveFullCost(inputs)), "");
}

// The inputs as the calculation reads them, never a 302-digit rate.
TEST(FullCostInputsText, ShowsTheInputsAsRead) {
    EXPECT_EQ(FullCostInputsText("150", "1e-300"),
              "HOA dues $150.00 a month; PMI 0% of the loan a year while the down payment is "
              "below 20% of the price.");
    // Empty dues count as zero, and 0.4996 is shown rounded, without trailing zeros.
    EXPECT_EQ(FullCostInputsText("", "0.4996"),
              "HOA dues $.00 a month; PMI 0.5% of the loan a year while the down payment is "
              "below 20% of the price.");
}

TEST(ChoicesText, ShowsTheValuesAsTheCalculationsReadThem) {
    LoanChoices step3;
    step3.years = 1;
    // The APR is kept in eighths of a percent: 9 / 8 = 1.125%.
    step3.aprEighths = 9;
    step3.taxes = "1,234.5";
    step3.insurance = "";
    // Only the leading number is read, so this counts as 12.
    step3.downPayment = "12abc";
    EXPECT_EQ(ChoicesText(LoanChoices{}, false),
              "Step 3's starting values: 30 years at 5.5%; taxes $200.00, insurance $100.00 a "
              "month; down payment $.00.");
    // The flag picks the opening words, "values" or "starting values"; the figures come from the
    // choices alone.
    EXPECT_EQ(ChoicesText(step3, true),
              "Step 3's values: 1 year at 1.125%; taxes $1,234.50, insurance $.00 a month; "
              "down payment $12.00.");
    EXPECT_EQ(ValuesUsedText(step3, true, {33, 41}),
              "Step 3's values: 1 year at 1.125%; taxes $1,234.50, insurance $.00 a month; "
              "down payment $12.00. Debt guideline 33/41.");
}

// The loan programs' box that is not an amount is named, the first in the
// order Tab takes them where more than one is not; boxes the entry rules
// take, the empty cash among them, name none.
TEST(LoanProgramsBoxWaitText, NamesTheFirstBoxThatIsNotAnAmount) {
    const std::string cash =
        "The figures wait for cash for the down payment and closing that is an amount, such as "
        "25000.";
    const std::string closing = "The figures wait for closing costs that are an amount, such as 3.";
    const std::string pmi =
        "The figures wait for a conventional PMI rate that is an amount, such as 0.5.";
    struct Case {
        std::string cash, closing, pmi, says;
    };
    // A negative number is refused like text with a stray letter, and "3x" is not cut down to 3.
    // The last row has a good cash box and two bad ones, which shows that closing costs come
    // before PMI.
    const std::vector<Case> cases = {
        {"25000", "3", "0.5", ""},       {"", "3", "0.5", ""},        {"-5", "3", "0.5", cash},
        {"25000", "3x", "0.5", closing}, {"25000", "3", "0.5x", pmi}, {"abc", "3x", "0.5x", cash},
        {"25000", "-1", "abc", closing},
    };
    for (const Case& c : cases) {
        LoanProgramChoices programs;
        programs.cash = c.cash;
        programs.closingPercent = c.closing;
        programs.conventionalPmiRate = c.pmi;
        EXPECT_EQ(LoanProgramsBoxWaitText(programs), c.says)
            << c.cash << " | " << c.closing << " | " << c.pmi;
    }
}

}  // namespace
}  // namespace dwellwise
