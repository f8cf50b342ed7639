// Step 3: the home price range that the Step 2 payment range buys, after
// monthly taxes and insurance, for a term and an APR, plus a down payment.
#pragma once

#include <string>

namespace dwellwise {

/// The texts the Step 3 window shows when the calculation runs.
struct HomePriceInputs {
    std::string lowerPayment;  // LBLMTHLY, as Step 2 wrote it ("$1,300.00" or "0")
    std::string upperPayment;  // LBLMTHLY2
    std::string taxes;         // TXTTAXES, per month
    std::string insurance;     // TXTINSUR, per month
    std::string downPayment;   // TXTDOWN
    std::string apr;           // LBLAPR, percent
    std::string years;         // LBLYEARS
};

enum class HomePriceStatus {
    Calculated,
    ExceedsPayment,  // taxes and insurance leave a negative payment at either end
    TooLarge,        // an amount or a result is beyond what can be shown
};

/// Which Step 3 box the focus goes to after a refusal.
enum class HomePriceBox { Taxes, Insurance, DownPayment };

struct HomePriceResult {
    HomePriceStatus status = HomePriceStatus::Calculated;
    HomePriceBox focus = HomePriceBox::Taxes;
    // The three boxes after an empty one was filled with ".00"; written back
    // whatever the status.
    std::string taxes, insurance, downPayment;
    // With Calculated only: prices include the down payment, totals are the
    // principal-and-interest payments over the term.
    std::string lowerPrice, upperPrice, lowerTotal, upperTotal;
};

HomePriceResult CalculateHomePrices(const HomePriceInputs& inputs);

}  // namespace dwellwise
