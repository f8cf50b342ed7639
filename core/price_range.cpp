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

// Step 2, then Step 3 from lblmq to the end the caller names (lblmq2 or
// lblmort), in the caller's fields.
template <typename Range>
Range RangeUpTo(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices,
                std::string QualificationResult::*secondEnd, std::string Range::*firstPayment,
                std::string Range::*secondPayment, std::string Range::*firstPrice,
                std::string Range::*secondPrice) {
    Range range;
    QualificationResult qualified = QualifyPayment(sheet, ratios);
    range.outcome = qualified.outcome;
    if (qualified.outcome != QualificationOutcome::Qualified) {
        return range;
    }
    range.*firstPayment = std::move(qualified.lblmq);
    range.*secondPayment = std::move(qualified.*secondEnd);
    HomePriceResult prices =
        CalculateHomePrices(HomePriceInputsFor(range.*firstPayment, range.*secondPayment, choices));
    range.status = prices.status;
    range.*firstPrice = std::move(prices.lowerPrice);
    range.*secondPrice = std::move(prices.upperPrice);
    return range;
}

}  // namespace

PriceRange RangeFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices) {
    return RangeUpTo(sheet, ratios, choices, &QualificationResult::lblmq2,
                     &PriceRange::standardPayment, &PriceRange::flexiblePayment,
                     &PriceRange::standardPrice, &PriceRange::flexiblePrice);
}

GuidelineRange RangeUpToMortgageMaximum(const Worksheet& sheet, DebtRatios ratios,
                                        const LoanChoices& choices) {
    return RangeUpTo(sheet, ratios, choices, &QualificationResult::lblmort,
                     &GuidelineRange::paymentWithDebts, &GuidelineRange::paymentWithoutDebts,
                     &GuidelineRange::priceWithDebts, &GuidelineRange::priceWithoutDebts);
}

std::string DollarDifference(const std::string& after, const std::string& before) {
    const std::optional<std::int64_t> a = CentsOfFigure(after);
    const std::optional<std::int64_t> b = CentsOfFigure(before);
    return a && b ? FormatCentsAsDollars(*a - *b) : std::string();
}

}  // namespace dwellwise
