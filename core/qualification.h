// Step 2: the monthly mortgage payment range that debt-to-income guidelines
// allow for a worksheet. The standard guideline uses the adjustable ratios,
// the flexible one fixed 29/41.
#pragma once

#include <string>

#include "worksheet/entry_rules.h"
#include "worksheet/worksheet.h"

namespace dwellwise {

/// Whole percentages of the standard guideline: the mortgage ratio (28 to
/// 33) and the mortgage-and-debts ratio (36 to 41).
struct DebtRatios {
    int mortgage = 28;
    int mortgageAndDebts = 36;
};

/// The whole percentages a ratio can take; the first is the starting value
/// and the one "Default / Average" puts back.
struct RatioRange {
    int minimum;
    int maximum;
};
inline constexpr RatioRange kMortgageRatios{28, 33};
inline constexpr RatioRange kMortgageAndDebtsRatios{36, 41};

/// A progress bar reading in single precision; the maximum is the income.
struct BarReading {
    float maximum = 0;
    float value = 0;
};

/// The bar's position on a scale of 0 to steps: the share value/maximum,
/// so it holds whatever the size of the income. 0 for an empty bar.
int BarPosition(BarReading bar, int steps);

enum class QualificationOutcome {
    IncomeMissing,      // the income text is empty
    IncomeNotNumeric,   // the income text is not a number (from a file)
    DebtsExceedIncome,  // the income is below the debt total
    TooLarge,           // an amount or a result is beyond what can be shown
    Qualified,
};

/// Everything Step 2 shows; the texts are named after the labels that show
/// them. Only `outcome` and `worksheet` are set unless Qualified.
struct QualificationResult {
    QualificationOutcome outcome = QualificationOutcome::IncomeMissing;
    // What the Step 1 window shows first: the debt total in LBLDEBTS once it
    // is known, and for a refusal its message, the box to correct and
    // whether an unreadable income is emptied.
    WorksheetReaction worksheet;

    std::string lblRATIO1, lblRATIO2;   // the standard ratios
    std::string lblmq, lblmq2;          // low and high end of the range ("0" when negative)
    std::string lblmort, lblmort2;      // maximum mortgage payment
    std::string lblmd, lblmd2;          // maximum for mortgage and debts together
    std::string lbldq, lbldq2;          // room for other debts
    std::string lbld;                   // current monthly debts
    std::string lblDRATIO3;             // debts as a percent of income
    std::string lblDRATIO1;             // standard room in percent
    BarReading Gauge1, Gauge2, Gauge6;  // mortgage, mortgage-and-debts, other-debts rows
    bool showLower = false;             // lbllower and LBLLOWERD are shown
    std::string lbllower;               // how far the debts must drop (when shown)
};

/// The Step 2 computation for the worksheet as the boxes hold it.
QualificationResult QualifyPayment(const Worksheet& sheet, DebtRatios ratios);

}  // namespace dwellwise
