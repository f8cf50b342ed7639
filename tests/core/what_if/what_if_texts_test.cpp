#include "core/what_if/what_if_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace dwellwise {
namespace {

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

TEST(ChoicesText, ShowsTheValuesAsTheCalculationsReadThem) {
    LoanChoices step3;
    step3.years = 1;
    step3.aprEighths = 9;
    step3.taxes = "1,234.5";
    step3.insurance = "";
    step3.downPayment = "12abc";
    EXPECT_EQ(ChoicesText(LoanChoices{}, false),
              "Step 3's starting values: 30 years at 5.5%; taxes $200.00, insurance $100.00 a "
              "month; down payment $.00.");
    EXPECT_EQ(ChoicesText(step3, true),
              "Step 3's values: 1 year at 1.125%; taxes $1,234.50, insurance $.00 a month; "
              "down payment $12.00.");
}

}  // namespace
}  // namespace dwellwise
