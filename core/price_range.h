// One run of Step 2 and then Step 3 on a worksheet, and the Step 3 values it
// runs with. Every price range that is not shown in Step 3 itself (the
// What If comparisons) comes from QualifyPayment and CalculateHomePrices
// through here.
#pragma once

#include <string>

#include "core/home_prices.h"
#include "core/loan_terms.h"
#include "core/qualification.h"
#include "worksheet/worksheet.h"

namespace dwellwise {

/// The Step 3 values a comparison uses: Step 3's own when it is opened from
/// there, otherwise the values Step 3 loads with (30 years, 5.5, 200.00,
/// 100.00, .00). The term and the APR are slider positions, as Step 3 holds
/// them; the captions are YearsText and AprText of them.
struct LoanChoices {
    int years = kYearsSlider.start;
    int aprEighths = kAprSlider.start;
    std::string taxes = "200.00";
    std::string insurance = "100.00";
    std::string downPayment = ".00";
};

/// The Step 3 inputs for a payment range under the choices.
HomePriceInputs HomePriceInputsFor(const std::string& lowerPayment, const std::string& upperPayment,
                                   const LoanChoices& choices);

/// Step 2 and then Step 3 on a worksheet, as the windows would show them:
/// Step 2's payment range and the prices Step 3 finds at its ends. Either
/// payment can be the higher.
struct PriceRange {
    QualificationOutcome outcome = QualificationOutcome::IncomeMissing;
    // With Qualified: the standard guideline's payment (lblmq) and the
    // flexible one's (lblmq2).
    std::string standardPayment, flexiblePayment;
    HomePriceStatus status = HomePriceStatus::Calculated;
    // With Qualified and Calculated only: the prices at those payments.
    std::string standardPrice, flexiblePrice;

    bool HasPrices() const {
        return outcome == QualificationOutcome::Qualified && status == HomePriceStatus::Calculated;
    }
};

/// Step 2, then Step 3 on its payment range from lblmq to lblmq2, as the
/// windows show them.
PriceRange RangeFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices);

/// What one debt guideline allows: Step 2 under its ratios, then Step 3 from
/// the payment with the current debts (lblmq) to the one with no debts
/// (lblmort, the maximum mortgage payment).
struct GuidelineRange {
    QualificationOutcome outcome = QualificationOutcome::IncomeMissing;
    std::string paymentWithDebts, paymentWithoutDebts;  // with Qualified
    HomePriceStatus status = HomePriceStatus::Calculated;
    // With Qualified and Calculated only: the prices at those payments.
    std::string priceWithDebts, priceWithoutDebts;

    bool HasPrices() const {
        return outcome == QualificationOutcome::Qualified && status == HomePriceStatus::Calculated;
    }
};

/// Step 2, then Step 3 from lblmq to lblmort: how the guidelines are set
/// side by side.
GuidelineRange RangeUpToMortgageMaximum(const Worksheet& sheet, DebtRatios ratios,
                                        const LoanChoices& choices);

/// The difference after - before of two cent texts the program wrote
/// ("$1,400.00", "0"), as a dollar text ("$100.00", "-$5.00"); the empty text
/// when either is empty or not a number.
std::string DollarDifference(const std::string& after, const std::string& before);

}  // namespace dwellwise
