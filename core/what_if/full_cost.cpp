#include "core/what_if/full_cost.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

constexpr double kCentsPerDollar = 100;
// The down payment below which PMI applies, as a share of the price: 1/5.
constexpr std::int64_t kPriceToDownAtTwentyPercent = 5;
// The most cent steps from a closed-form estimate to the exact boundary.
constexpr int kMostSteps = 1000;

struct Terms {
    double ratePerMonth = 0;
    double months = 0;
    double taxes = 0, insurance = 0, hoa = 0, down = 0;
    std::int64_t downCents = 0;
    double pmiPerMonth = 0;  // per dollar of loan
};

// Read as Step 3 reads them: the APR and term from their captions, the
// boxes as amounts.
std::optional<Terms> TermsOf(const FullCostInputs& inputs) {
    Terms t;
    t.ratePerMonth = ParseLeadingNumber(AprText(inputs.choices.aprEighths)) * 0.01 / 12;
    t.months = ParseLeadingNumber(YearsText(inputs.choices.years)) * 12;
    t.taxes = ReadAmount(inputs.choices.taxes);
    t.insurance = ReadAmount(inputs.choices.insurance);
    t.hoa = ReadAmount(inputs.hoa);
    t.down = ReadAmount(inputs.choices.downPayment);
    t.pmiPerMonth = ReadAmount(inputs.pmiRate) * 0.01 / 12;
    for (double value : {t.taxes, t.insurance, t.hoa, t.down, t.pmiPerMonth}) {
        if (!IsCalculable(value)) {
            return std::nullopt;
        }
    }
    const std::optional<std::int64_t> downCents = RoundToCents(t.down);
    if (!downCents) {
        return std::nullopt;
    }
    t.downCents = *downCents;
    return t;
}

MonthlyCost CostAt(const Terms& t, std::int64_t priceCents, bool withPmi) {
    MonthlyCost cost;
    const double loan = static_cast<double>(priceCents) / kCentsPerDollar - t.down;
    cost.principalAndInterest = PaymentFor(t.ratePerMonth, t.months, -loan);
    cost.taxes = t.taxes;
    cost.insurance = t.insurance;
    cost.hoa = t.hoa;
    cost.pmiApplies = withPmi;
    cost.pmi = withPmi ? loan * t.pmiPerMonth : 0;
    return cost;
}

bool NeedsPmi(const Terms& t, std::int64_t priceCents) {
    return kPriceToDownAtTwentyPercent * t.downCents < priceCents;
}

// The highest whole-cent price whose cost, with or without PMI, fits the
// payment, from an estimate in dollars. Nothing when it cannot be shown.
std::optional<std::int64_t> HighestFitting(const Terms& t, double payment, double estimate,
                                           bool withPmi) {
    const std::optional<std::int64_t> start = RoundToCents(std::floor(estimate * 100) / 100);
    if (!start) {
        return std::nullopt;
    }
    const auto fits = [&](std::int64_t cents) {
        return CostAt(t, cents, withPmi).Total() <= payment;
    };
    std::int64_t price = *start;
    for (int step = 0; step < kMostSteps && !fits(price); ++step) {
        --price;
    }
    for (int step = 0; step < kMostSteps && fits(price + 1); ++step) {
        ++price;
    }
    return price;
}

FullCostEnd EndAt(const Terms& t, std::int64_t priceCents) {
    const MonthlyCost cost = CostAt(t, priceCents, NeedsPmi(t, priceCents));
    FullCostEnd end;
    end.priceCents = priceCents;
    end.price = FormatCentsAsDollars(priceCents);
    end.pmiApplies = cost.pmiApplies;
    end.principalAndInterest = FormatDollars(cost.principalAndInterest);
    end.taxes = FormatDollars(cost.taxes);
    end.insurance = FormatDollars(cost.insurance);
    end.hoa = FormatDollars(cost.hoa);
    end.pmi = FormatDollars(cost.pmi);
    end.total = FormatDollars(cost.Total());
    return end;
}

// One end of the range; see the header for the reasoning.
std::optional<std::int64_t> SolveEnd(const Terms& t, double payment) {
    // What the payment leaves for principal and interest (and PMI), taken
    // away in Step 3's order, then the HOA dues.
    const double left = payment - t.taxes - t.insurance - t.hoa;
    const double perDollar = PaymentFor(t.ratePerMonth, t.months, -1);
    const std::optional<std::int64_t> withoutPmi = HighestFitting(
        t, payment, t.down + PresentValueFor(t.ratePerMonth, t.months, -left), false);
    const std::optional<std::int64_t> withPmi =
        HighestFitting(t, payment, t.down + left / (perDollar + t.pmiPerMonth), true);
    if (!withoutPmi || !withPmi) {
        return std::nullopt;
    }
    if (NeedsPmi(t, *withPmi)) {
        return *withPmi;
    }
    return std::min(*withoutPmi, kPriceToDownAtTwentyPercent * t.downCents);
}

}  // namespace

MonthlyCost MonthlyCostAt(const FullCostInputs& inputs, std::int64_t priceCents) {
    const std::optional<Terms> t = TermsOf(inputs);
    return t ? CostAt(*t, priceCents, NeedsPmi(*t, priceCents)) : MonthlyCost{};
}

FullCostResult SolveFullCost(const FullCostInputs& inputs) {
    FullCostResult result;
    const std::optional<Terms> t = TermsOf(inputs);
    const double lower = ParseNumber(inputs.lowerPayment).value_or(0);
    const double upper = ParseNumber(inputs.upperPayment).value_or(0);
    if (!t) {
        result.status = FullCostStatus::TooLarge;
        return result;
    }
    if (t->hoa < 0 || t->pmiPerMonth < 0) {
        result.status = FullCostStatus::Negative;
        return result;
    }
    // As Step 3, both ends must leave a payment; zero passes.
    for (double payment : {lower, upper}) {
        if (payment - t->taxes - t->insurance - t->hoa < 0) {
            result.status = FullCostStatus::ExceedsPayment;
            return result;
        }
    }
    const std::optional<std::int64_t> low = SolveEnd(*t, lower);
    const std::optional<std::int64_t> high = SolveEnd(*t, upper);
    if (!low || !high || !IsCalculable(static_cast<double>(*high) / kCentsPerDollar) ||
        !IsCalculable(static_cast<double>(*low) / kCentsPerDollar)) {
        result.status = FullCostStatus::TooLarge;
        return result;
    }
    result.lower = EndAt(*t, *low);
    result.upper = EndAt(*t, *high);
    return result;
}

}  // namespace dwellwise
