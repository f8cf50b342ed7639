/*
 * Runs the same pricing over varied inputs to build two comparisons: a grid of terms against APRs,
 * and a row for each debt guideline. PriceGrid settles both axes first and then prices every pair
 * of them, while CompareGuidelines walks a fixed table and leaves the figures to
 * RangeUpToMortgageMaximum. Nothing is kept between calls.
 */
#include "core/what_if/scenarios.h"

#include <algorithm>
#include <utility>

#include "core/lending/lending_rules.h"

namespace dwellwise {
namespace {

constexpr int kEighthsPerPoint = 8;

void AddOnce(std::vector<int>& values, int value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) {
        values.push_back(value);
    }
}

}  // namespace

ScenarioGrid PriceGrid(const std::string& standardPayment, const std::string& flexiblePayment,
                       const LoanChoices& choices) {
    ScenarioGrid grid;
    // A current term of 25 gives 25, 15, 20, 30, which the sort below puts in order; a current
    // term of 15 is not repeated.
    for (int years : {choices.years, 15, 20, 30}) {
        AddOnce(grid.years, years);
    }
    std::sort(grid.years.begin(), grid.years.end());
    for (int step : {-2, -1, 0, 1, 2}) {
        // Multiplying before halving keeps the half-point steps: for step -1, -8 / 2 is -4
        // eighths, where -1 / 2 would be 0. From 52 eighths the candidates are 44, 48, 52, 56 and
        // 60.
        const int eighths = choices.aprEighths + step * kEighthsPerPoint / 2;
        // The current APR must pass this test too; outside the range it gets no column, and no
        // cell is current.
        if (eighths >= kAprSlider.minimum && eighths <= kAprSlider.maximum) {
            grid.aprEighths.push_back(eighths);
        }
    }
    grid.cells.reserve(grid.years.size() * grid.aprEighths.size());
    LoanChoices cellChoices = choices;
    // Terms outside and APRs inside: ScenarioGrid::At computes a cell's index from this order.
    for (int years : grid.years) {
        for (int eighths : grid.aprEighths) {
            cellChoices.years = years;
            cellChoices.aprEighths = eighths;
            HomePriceResult prices = CalculateHomePrices(
                HomePriceInputsFor(standardPayment, flexiblePayment, cellChoices));
            ScenarioCell cell;
            cell.years = years;
            cell.aprEighths = eighths;
            cell.current = years == choices.years && eighths == choices.aprEighths;
            cell.status = prices.status;
            cell.standardPrice = std::move(prices.lowerPrice);
            cell.flexiblePrice = std::move(prices.upperPrice);
            grid.cells.push_back(std::move(cell));
        }
    }
    return grid;
}

std::vector<GuidelineRow> CompareGuidelines(const Worksheet& sheet, DebtRatios ratios,
                                            const LoanChoices& choices) {
    struct Guideline {
        const char* name;
        DebtRatios ratios;
        std::string label;
        bool lender;
    };
    // A back-end ratio alone is a mortgage ratio equal to it: no room is set
    // aside for other debts, so the payment is 41% of the income less the
    // debts, and all of it with no debts.
    const Guideline guidelines[] = {
        {"Standard", ratios, RatiosCaption(ratios.mortgage, ratios.mortgageAndDebts), false},
        {"Flexible", {29, 41}, RatiosCaption(29, 41), false},
        {"Lender guideline", {31, 43}, RatiosCaption(31, 43), true},
        {"Lender guideline", {41, 41}, "41 (back-end only)", true},
    };
    std::vector<GuidelineRow> rows;
    rows.reserve(std::size(guidelines));
    for (const Guideline& g : guidelines) {
        rows.push_back(
            {g.name, g.label, g.lender, RangeUpToMortgageMaximum(sheet, g.ratios, choices)});
    }
    return rows;
}

}  // namespace dwellwise
