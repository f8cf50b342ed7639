/*
 * Checks how a worksheet of income and debt payments, together with a pair of percentages, becomes
 * either the texts and bars of a mortgage range or a refusal. Each test builds its input with
 * SheetWith or DefaultWorksheet, passes it to QualifyPayment and reads the returned result; no
 * state is shared between tests. The outcome decides which fields matter: a qualified result is
 * checked through its labels and gauges, a refused one through its worksheet part, which carries
 * the message and the box to focus. Table rows cover the exact boundaries, such as debts equal to
 * the income.
 */
#include "core/qualification.h"

#include <gtest/gtest.h>

#include <vector>

namespace dwellwise {
namespace {

// Entry i of payments goes into line i, which PaymentBox counts from 1, so the second payment is
// PaymentBox(2). The list must not be longer than sheet.lines, as the loop is bounded by payments
// alone.
Worksheet SheetWith(std::string income, std::vector<std::string> payments) {
    Worksheet sheet;
    sheet.income = std::move(income);
    for (std::size_t i = 0; i < payments.size(); ++i) {
        sheet.lines[i].payment = payments[i];
    }
    return sheet;
}

// One row per worksheet and ratio pair: every text Step 2 shows.
struct QualifiedCase {
    const char* name;
    Worksheet sheet;
    // Whole percents of the income: the mortgage share first, then the share for mortgage and
    // debts together.
    DebtRatios ratios;
    const char* ratio1;
    const char* ratio2;
    // The smaller of the mortgage limit and the total limit less the debts, with "0" in place of a
    // negative figure. At 28/36 on $5,000 with $500 of debts: min(1,400, 1,800 - 500) = $1,300.
    const char* lowEnd;
    // The same rule at fixed shares of 29 and 41 percent: min(1,450, 2,050 - 500) = $1,450.
    const char* highEnd;
    const char* mortgage;
    const char* mortgage2;
    const char* total;
    const char* total2;
    // The total limit less the mortgage limit, the debts that fit without lowering the mortgage:
    // $1,800 - $1,400 = $400.
    const char* room;
    const char* room2;
    const char* roomPercent;
    const char* debts;
    // Debts as a percentage of the income, 500 of 5,000 being 10; the text is empty when there are
    // no debts.
    const char* debtPercent;
    // True only when the debts are above the standard room; debts of exactly $400 against a room
    // of $400 give no hint.
    bool showLower;
    // Debts less the standard room, $500 - $400 = $100, or empty when the hint is hidden.
    const char* lower;
};

TEST(QualifyPayment, ShowsEveryTextOfTheRange) {
    // clang-format off
    const std::vector<QualifiedCase> cases = {
        // name, worksheet, ratios, lblRATIO1, lblRATIO2, lblmq, lblmq2, lblmort, lblmort2,
        // lblmd, lblmd2, lbldq, lbldq2, lblDRATIO1, lbld, lblDRATIO3, hint shown, lbllower
        {"built-in worksheet at 28/36", DefaultWorksheet(), {28, 36}, "28", "36",
         "$1,300.00", "$1,450.00", "$1,400.00", "$1,450.00", "$1,800.00", "$2,050.00",
         "$400.00", "$600.00", "8", "$500.00", "10", true, "$100.00"},
        {"built-in worksheet at 33/41", DefaultWorksheet(), {33, 41}, "33", "41",
         "$1,550.00", "$1,450.00", "$1,650.00", "$1,450.00", "$2,050.00", "$2,050.00",
         "$400.00", "$600.00", "8", "$500.00", "10", true, "$100.00"},
        {"built-in worksheet at 28/41", DefaultWorksheet(), {28, 41}, "28", "41",
         "$1,400.00", "$1,450.00", "$1,400.00", "$1,450.00", "$2,050.00", "$2,050.00",
         "$650.00", "$600.00", "13", "$500.00", "10", false, ""},
        {"both ends negative show 0", SheetWith("1000", {"900"}), {28, 36}, "28", "36",
         "0", "0", "$280.00", "$290.00", "$360.00", "$410.00",
         "$80.00", "$120.00", "8", "$900.00", "90", true, "$820.00"},
        {"debts equal to the standard room", SheetWith("5000", {"400"}), {28, 36}, "28", "36",
         "$1,400.00", "$1,450.00", "$1,400.00", "$1,450.00", "$1,800.00", "$2,050.00",
         "$400.00", "$600.00", "8", "$400.00", "8", false, ""},
        {"debts equal to the flexible room", SheetWith("5000", {"600"}), {28, 36}, "28", "36",
         "$1,200.00", "$1,450.00", "$1,400.00", "$1,450.00", "$1,800.00", "$2,050.00",
         "$400.00", "$600.00", "8", "$600.00", "12", true, "$200.00"},
        {"no debts at all", SheetWith("5000", {}), {33, 41}, "33", "41",
         "$1,650.00", "$1,450.00", "$1,650.00", "$1,450.00", "$2,050.00", "$2,050.00",
         "$400.00", "$600.00", "8", "$.00", "", false, ""},
        {"income equal to the debts", SheetWith("500", {"300", "200"}), {28, 36}, "28", "36",
         "0", "0", "$140.00", "$145.00", "$180.00", "$205.00",
         "$40.00", "$60.00", "8", "$500.00", "100", true, "$460.00"},
        {"pasted separators count in full", SheetWith("5,000", {"$300", "1,00"}), {28, 36},
         "28", "36", "$1,400.00", "$1,450.00", "$1,400.00", "$1,450.00", "$1,800.00",
         "$2,050.00", "$400.00", "$600.00", "8", "$400.00", "8", false, ""},
    };
    // clang-format on
    for (const QualifiedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QualificationResult r = QualifyPayment(c.sheet, c.ratios);
        // A failed ASSERT leaves the whole test, so the rows after it are not run.
        ASSERT_EQ(r.outcome, QualificationOutcome::Qualified);
        EXPECT_EQ(r.worksheet.debtsText, c.debts);
        EXPECT_EQ(r.lblRATIO1, c.ratio1);
        EXPECT_EQ(r.lblRATIO2, c.ratio2);
        EXPECT_EQ(r.lblmq, c.lowEnd);
        EXPECT_EQ(r.lblmq2, c.highEnd);
        EXPECT_EQ(r.lblmort, c.mortgage);
        EXPECT_EQ(r.lblmort2, c.mortgage2);
        EXPECT_EQ(r.lblmd, c.total);
        EXPECT_EQ(r.lblmd2, c.total2);
        EXPECT_EQ(r.lbldq, c.room);
        EXPECT_EQ(r.lbldq2, c.room2);
        EXPECT_EQ(r.lblDRATIO1, c.roomPercent);
        EXPECT_EQ(r.lbld, c.debts);
        EXPECT_EQ(r.lblDRATIO3, c.debtPercent);
        EXPECT_EQ(r.showLower, c.showLower);
        EXPECT_EQ(r.lbllower, c.lower);
    }
}

// Each gauge has the income as its maximum and an unrounded-looking dollar limit as its value, so
// a position on a 1000-step bar is value / maximum x 1000: 1,400 / 5,000 gives 280.
TEST(QualifyPayment, BarsShowEachRowAsAShareOfTheIncome) {
    const QualificationResult r = QualifyPayment(DefaultWorksheet(), {28, 36});
    EXPECT_EQ(r.Gauge1.maximum, 5000.0f);
    EXPECT_EQ(r.Gauge1.value, 1400.0f);
    EXPECT_EQ(r.Gauge2.maximum, 5000.0f);
    EXPECT_EQ(r.Gauge2.value, 1800.0f);
    EXPECT_EQ(r.Gauge6.maximum, 5000.0f);
    EXPECT_EQ(r.Gauge6.value, 400.0f);
    EXPECT_EQ(BarPosition(r.Gauge1, 1000), 280);
    EXPECT_EQ(BarPosition(r.Gauge2, 1000), 360);
    EXPECT_EQ(BarPosition(r.Gauge6, 1000), 80);

    // An income far beyond what a progress bar's integers hold keeps the
    // same shares.
    const QualificationResult big = QualifyPayment(SheetWith("9e13", {}), {28, 36});
    ASSERT_EQ(big.outcome, QualificationOutcome::Qualified);
    EXPECT_EQ(BarPosition(big.Gauge1, 1000), 280);
    EXPECT_EQ(BarPosition(big.Gauge2, 1000), 360);
    EXPECT_EQ(BarPosition(big.Gauge6, 1000), 80);
}

// The payment of -10 keeps the debts below both incomes; with debts of zero, an income of -5 would
// be refused as smaller than its debts before any bar was worked out.
TEST(QualifyPayment, IncomeOfZeroOrLessLeavesBarsEmptyAndNoPercentage) {
    for (const char* income : {"0", "-5"}) {
        SCOPED_TRACE(income);
        const QualificationResult r = QualifyPayment(SheetWith(income, {"-10"}), {28, 36});
        ASSERT_EQ(r.outcome, QualificationOutcome::Qualified);
        EXPECT_EQ(r.lblDRATIO3, "");
        EXPECT_EQ(BarPosition(r.Gauge1, 1000), 0);
        EXPECT_EQ(BarPosition(r.Gauge2, 1000), 0);
        EXPECT_EQ(BarPosition(r.Gauge6, 1000), 0);
        EXPECT_EQ(r.lbld, "-$10.00");
    }
}

// An empty debtText also matches a result that holds no debts text, because the check reads it
// through value_or.
struct RefusedCase {
    const char* name;
    Worksheet sheet;
    QualificationOutcome outcome;
    const char* debtText;
    AmountBox focus;
    UserMessage message;
};

// Payments are blamed by box: the first one too large takes the focus, even when several are. The
// two tiny-income rows use negative debts so that they pass the comparison with the income and
// fail only on the percentage: -5 / 1e-300 is finite but far too long, while -500000 / 4.9e-324
// overflows.
TEST(QualifyPayment, RefusesWhatCannotBeQualified) {
    const std::vector<RefusedCase> cases = {
        {"empty income", SheetWith("", {}), QualificationOutcome::IncomeMissing, "", kIncomeBox,
         kIncomeMissingMessage},
        {"income of letters from a file", SheetWith("abc", {"300"}),
         QualificationOutcome::IncomeNotNumeric, "", kIncomeBox, kNotNumericMessage},
        {"income of blanks", SheetWith("   ", {}), QualificationOutcome::IncomeNotNumeric, "",
         kIncomeBox, kNotNumericMessage},
        {"income one cent below the debts", SheetWith("499.99", {"300", "200"}),
         QualificationOutcome::DebtsExceedIncome, "$500.00", kIncomeBox, kDebtsExceedIncomeMessage},
        {"income compared with the unrounded total", SheetWith("0.01", {"0.006", "0.006"}),
         QualificationOutcome::DebtsExceedIncome, "$.01", kIncomeBox, kDebtsExceedIncomeMessage},
        {"income too large to show", SheetWith("1e300", {}), QualificationOutcome::TooLarge, "",
         kIncomeBox, kTooLargeMessage},
        {"payment too large to show", SheetWith("5000", {"1", "1e300", "2"}),
         QualificationOutcome::TooLarge, "", PaymentBox(2), kTooLargeMessage},
        {"payments that overflow together", SheetWith("5000", {"1e308", "1e308", "1e308"}),
         QualificationOutcome::TooLarge, "", PaymentBox(1), kTooLargeMessage},
        {"payment beyond the double range", SheetWith("5000", {"1", "2", "1e400"}),
         QualificationOutcome::TooLarge, "", PaymentBox(3), kTooLargeMessage},
        // A tiny income from a file makes the debts' share of it a figure
        // too long for its label, or beyond the double range.
        {"debt share too large to show", SheetWith("1e-300", {"-5"}),
         QualificationOutcome::TooLarge, "", kIncomeBox, kTooLargeMessage},
        {"debt share beyond the double range", SheetWith("4.9e-324", {"-500000"}),
         QualificationOutcome::TooLarge, "", kIncomeBox, kTooLargeMessage},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QualificationResult r = QualifyPayment(c.sheet, {28, 36});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.worksheet.debtsText.value_or(""), c.debtText);
        EXPECT_EQ(r.worksheet.focus, c.focus);
        EXPECT_EQ(r.worksheet.message, c.message);
        // An income that is simply missing does not set this flag; only text that is present but
        // not a number does.
        EXPECT_EQ(r.worksheet.emptyIncome, r.outcome == QualificationOutcome::IncomeNotNumeric);
        EXPECT_EQ(r.lblmq, "");
    }
}

// The refusal needs debts strictly above the income. The second pair has a half cent on both
// sides, so rounding just one of them up before comparing could turn equality into a refusal.
TEST(QualifyPayment, IncomeEqualToTheDebtsPasses) {
    EXPECT_EQ(QualifyPayment(SheetWith("500", {"500"}), {28, 36}).outcome,
              QualificationOutcome::Qualified);
    EXPECT_EQ(QualifyPayment(SheetWith("500.005", {"500.005"}), {28, 36}).outcome,
              QualificationOutcome::Qualified);
}

// Runs all 36 pairs of 28 to 33 with 36 to 41. Only the room percentage follows the pair, from 36
// - 33 = 3 up to 41 - 28 = 13.
TEST(QualifyPayment, FlexibleColumnIgnoresTheAdjustableRatios) {
    const QualificationResult standard = QualifyPayment(DefaultWorksheet(), {28, 36});
    for (int m = 28; m <= 33; ++m) {
        for (int md = 36; md <= 41; ++md) {
            const QualificationResult r = QualifyPayment(DefaultWorksheet(), {m, md});
            EXPECT_EQ(r.lblmq2, standard.lblmq2);
            EXPECT_EQ(r.lblmort2, standard.lblmort2);
            EXPECT_EQ(r.lblmd2, standard.lblmd2);
            EXPECT_EQ(r.lbldq2, standard.lbldq2);
            EXPECT_EQ(r.lblDRATIO1, std::to_string(md - m));
        }
    }
}

// Rounding happens once, on the sum: rounding each 0.004 first would lose the debts entirely and
// show $.00.
TEST(QualifyPayment, DebtsAreUsedAsDisplayedInCents) {
    // 0.004 sixteen times totals 0.064: shown and used as $.06.
    std::vector<std::string> payments(16, "0.004");
    const QualificationResult r = QualifyPayment(SheetWith("1000", payments), {28, 36});
    ASSERT_EQ(r.outcome, QualificationOutcome::Qualified);
    EXPECT_EQ(r.worksheet.debtsText, "$.06");
    EXPECT_EQ(r.lbld, "$.06");
    // The mortgage limit decides here, since 28% of 1,000 is below 360 - 0.06 = 359.94.
    EXPECT_EQ(r.lblmq, "$280.00");
}

}  // namespace
}  // namespace dwellwise
