/*
 * Chains the payment calculation to the home price calculation and compares their results.
 * RangeFor qualifies a worksheet, then prices both ends of its payment range; DollarDifference
 * subtracts two such texts.
 */
#include "core/what_if.h"

#include <cstdint>
#include <optional>

#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

std::optional<std::int64_t> CentsOf(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    return value ? RoundToCents(*value) : std::nullopt;
}

}  // namespace

HomePriceInputs HomePriceInputsFor(const std::string& lowerPayment, const std::string& upperPayment,
                                   const LoanChoices& choices) {
    // The values are matched by position, so two texts swapped here would still compile.
    return {lowerPayment,
            upperPayment,
            choices.taxes,
            choices.insurance,
            choices.downPayment,
            AprText(choices.aprEighths),
            YearsText(choices.years)};
}

// upperEnd picks the result text used as the upper payment. It must not be lblmq, which is moved
// out first.
PriceRange RangeFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices,
                    std::string QualificationResult::*upperEnd) {
    PriceRange range;
    QualificationResult qualified = QualifyPayment(sheet, ratios);
    range.outcome = qualified.outcome;
    // Without a qualified payment there is nothing to price, so only the outcome is set.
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

// Subtracts in whole cents, so 1450.10 and 1400.00 differ by exactly 5010 cents; empty if either
// text gives no amount.
std::string DollarDifference(const std::string& after, const std::string& before) {
    const std::optional<std::int64_t> a = CentsOf(after);
    const std::optional<std::int64_t> b = CentsOf(before);
    return a && b ? FormatCentsAsDollars(*a - *b) : std::string();
}

}  // namespace dwellwise
