/*
 * Runs the payment step and feeds its result to the price step, then hands back both for two
 * callers that differ in which payment closes the range. Both go through RunUpTo, which passes the
 * payments on as displayed texts, so the prices rest on the figures shown and not on unrounded
 * values. DollarDifference compares such texts by reading them back into cents.
 */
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
// lblmort); the payments and prices are set with Qualified only.
struct Run {
    QualificationOutcome outcome = QualificationOutcome::IncomeMissing;
    std::string firstPayment, secondPayment;
    HomePriceStatus status = HomePriceStatus::Calculated;
    std::string firstPrice, secondPrice;
};

// secondEnd is a pointer to the result's member that closes the range. It must not name lblmq,
// which is moved out before it is read.
Run RunUpTo(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices,
            std::string QualificationResult::*secondEnd) {
    Run run;
    QualificationResult qualified = QualifyPayment(sheet, ratios);
    run.outcome = qualified.outcome;
    // A refused run keeps the default status Calculated, so outcome has to be tested before
    // status, as HasPrices does.
    if (qualified.outcome != QualificationOutcome::Qualified) {
        return run;
    }
    run.firstPayment = std::move(qualified.lblmq);
    run.secondPayment = std::move(qualified.*secondEnd);
    HomePriceResult prices =
        CalculateHomePrices(HomePriceInputsFor(run.firstPayment, run.secondPayment, choices));
    // Status is kept whatever it is, since the texts alone do not tell why a price is absent.
    run.status = prices.status;
    run.firstPrice = std::move(prices.lowerPrice);
    run.secondPrice = std::move(prices.upperPrice);
    return run;
}

}  // namespace

PriceRange RangeFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices) {
    Run run = RunUpTo(sheet, ratios, choices, &QualificationResult::lblmq2);
    return {run.outcome, std::move(run.firstPayment), std::move(run.secondPayment),
            run.status,  std::move(run.firstPrice),   std::move(run.secondPrice)};
}

GuidelineRange RangeUpToMortgageMaximum(const Worksheet& sheet, DebtRatios ratios,
                                        const LoanChoices& choices) {
    Run run = RunUpTo(sheet, ratios, choices, &QualificationResult::lblmort);
    return {run.outcome, std::move(run.firstPayment), std::move(run.secondPayment),
            run.status,  std::move(run.firstPrice),   std::move(run.secondPrice)};
}

std::string DollarDifference(const std::string& after, const std::string& before) {
    const std::optional<std::int64_t> a = CentsOfFigure(after);
    const std::optional<std::int64_t> b = CentsOfFigure(before);
    // One unreadable side empties the whole answer: "$1,400.00" against "$1,300.00" gives 10000
    // cents, "$100.00", but against an empty text nothing.
    return a && b ? FormatCentsAsDollars(*a - *b) : std::string();
}

}  // namespace dwellwise
