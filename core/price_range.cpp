#include "core/price_range.h"

#include <cstdint>
#include <optional>

#include "numbers/amount.h"
#include "numbers/number_format.h"

namespace dwellwise {

HomePriceInputs HomePriceInputsFor(const std::string& lowerPayment, const std::string& upperPayment,
                                   const LoanChoices& choices) {
    return {lowerPayment,
            upperPayment,
            choices.taxes,
            choices.insurance,
            choices.downPayment,
            AprText(choices.aprEighths),
            YearsText(choices.years)};
}

namespace {

// Step 3 on Step 2's range from lblmq to the upper end the caller names.
PriceRange RangeUpTo(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices,
                     std::string QualificationResult::*upperEnd) {
    PriceRange range;
    QualificationResult qualified = QualifyPayment(sheet, ratios);
    range.outcome = qualified.outcome;
    if (qualified.outcome != QualificationOutcome::Qualified) {
        return range;
    }
    range.lowerPayment = std::move(qualified.lblmq);
    range.upperPayment = std::move(qualified.*upperEnd);
    HomePriceResult prices =
        CalculateHomePrices(HomePriceInputsFor(range.lowerPayment, range.upperPayment, choices));
    range.status = prices.status;
    range.lowerPrice = std::move(prices.lowerPrice);
    range.upperPrice = std::move(prices.upperPrice);
    return range;
}

}  // namespace

PriceRange RangeFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices) {
    return RangeUpTo(sheet, ratios, choices, &QualificationResult::lblmq2);
}

PriceRange RangeUpToMortgageMaximum(const Worksheet& sheet, DebtRatios ratios,
                                    const LoanChoices& choices) {
    return RangeUpTo(sheet, ratios, choices, &QualificationResult::lblmort);
}

std::string DollarDifference(const std::string& after, const std::string& before) {
    const std::optional<std::int64_t> a = CentsOfFigure(after);
    const std::optional<std::int64_t> b = CentsOfFigure(before);
    return a && b ? FormatCentsAsDollars(*a - *b) : std::string();
}

}  // namespace dwellwise
