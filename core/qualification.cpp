#include "core/qualification.h"

#include <cmath>
#include <initializer_list>

#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// The flexible guideline: 29 percent for the mortgage, 41 for mortgage and
// debts, so 12 percent of room for other debts.
constexpr double kFlexibleMortgageShare = 0.29;
constexpr double kFlexibleTotalShare = 0.41;
constexpr double kFlexibleDebtShare = 0.12;

// A payment limit as the range shows it: below zero it is the plain "0",
// decided on the rounded text so that -0.001 still shows "$.00".
std::string PaymentLimitText(double value) {
    const std::string text = FormatDollars(value);
    return ParseNumber(text).value_or(0) < 0 ? FormatInteger(0) : text;
}

QualificationResult Refused(QualificationOutcome outcome, const IncomeCheck& check) {
    QualificationResult result;
    result.outcome = outcome;
    result.worksheet = ReactionTo(check);
    return result;
}

// A figure of the range beyond what can be shown: the check passed, but the
// debt total is not written, as no Step 2 figure is.
QualificationResult TooLargeToShow() {
    QualificationResult result;
    result.outcome = QualificationOutcome::TooLarge;
    result.worksheet.message = kTooLargeMessage;
    result.worksheet.focus = kIncomeBox;
    return result;
}

}  // namespace

int BarPosition(BarReading bar, int steps) {
    if (!(bar.maximum > 0) || !(bar.value > 0)) {
        return 0;
    }
    const double share = static_cast<double>(bar.value) / static_cast<double>(bar.maximum);
    if (!(share < 1)) {
        return steps;
    }
    return static_cast<int>(std::lround(share * steps));
}

QualificationResult QualifyPayment(const Worksheet& sheet, DebtRatios ratios) {
    const IncomeCheck check = CheckIncomeAndDebts(sheet);
    switch (check.outcome) {
        case IncomeCheckOutcome::IncomeMissing:
            return Refused(QualificationOutcome::IncomeMissing, check);
        case IncomeCheckOutcome::IncomeNotNumeric:
            return Refused(QualificationOutcome::IncomeNotNumeric, check);
        case IncomeCheckOutcome::TooLarge:
            return Refused(QualificationOutcome::TooLarge, check);
        case IncomeCheckOutcome::DebtsExceedIncome:
            return Refused(QualificationOutcome::DebtsExceedIncome, check);
        case IncomeCheckOutcome::Passed:
            break;
    }

    const double M = ratios.mortgage;
    const double MD = ratios.mortgageAndDebts;
    // Every amount comes from the income's value and from the debt total as
    // displayed, so D is rounded to cents.
    const double I = check.income;
    const double D = ParseNumber(check.debtText).value_or(0);
    // Products are formed left to right: the ratio as a fraction first.
    const double B = (MD - M) * 0.01 * I;

    const double mortgageMax = M * 0.01 * I;
    const double totalMax = MD * 0.01 * I;
    const double lowEnd = B >= D ? mortgageMax : totalMax - D;
    const double flexibleRoom = I * kFlexibleDebtShare;
    const double flexibleMortgage = I * kFlexibleMortgageShare;
    const double flexibleTotal = I * kFlexibleTotalShare;
    const double highEnd = flexibleRoom >= D ? flexibleMortgage : flexibleTotal - D;
    const double lowerBy = D - (MD - M) * 0.01 * I;
    // Without a positive income there is no share to show: the bars stay
    // empty and the percentage blank rather than dividing by zero. A tiny
    // income (from a file) can make the share itself too large to show.
    const bool hasShare = I > 0;
    const double debtShare = hasShare ? D / I * 100 : 0;

    for (double shown :
         {mortgageMax, totalMax, lowEnd, highEnd, flexibleTotal, lowerBy, debtShare}) {
        if (!IsCalculable(shown)) {
            return TooLargeToShow();
        }
    }

    QualificationResult result;
    result.outcome = QualificationOutcome::Qualified;
    result.worksheet = ReactionTo(check);
    result.lblRATIO1 = FormatInteger(ratios.mortgage);
    result.lblRATIO2 = FormatInteger(ratios.mortgageAndDebts);
    result.lblmq = PaymentLimitText(lowEnd);
    result.lblmq2 = PaymentLimitText(highEnd);
    result.lblmd = FormatDollars(totalMax);
    result.lblmd2 = FormatDollars(flexibleTotal);
    result.lblmort = FormatDollars(mortgageMax);
    result.lblmort2 = FormatDollars(flexibleMortgage);
    result.lbld = FormatDollars(D);
    result.lbldq = FormatDollars(B);
    result.lblDRATIO1 = FormatWhole(MD - M);
    result.lbldq2 = FormatDollars(flexibleRoom);

    if (hasShare) {
        result.lblDRATIO3 = FormatWhole(debtShare);
        const auto income = static_cast<float>(I);
        result.Gauge1 = {income, static_cast<float>(mortgageMax)};
        result.Gauge2 = {income, static_cast<float>(totalMax)};
        result.Gauge6 = {income, static_cast<float>(B)};
    }

    result.showLower = B < D;
    if (result.showLower) {
        result.lbllower = FormatDollars(lowerBy);
    }
    return result;
}

}  // namespace dwellwise
