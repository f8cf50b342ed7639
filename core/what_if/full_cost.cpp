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

// The monthly cost of a price in whole cents, and whether PMI applies to it.
struct MonthlyCost {
    std::int64_t principalAndInterest = 0;
    std::int64_t taxes = 0;
    std::int64_t insurance = 0;
    std::int64_t hoa = 0;
    std::int64_t pmi = 0;
    bool pmiApplies = false;
    std::int64_t Total() const { return principalAndInterest + taxes + insurance + hoa + pmi; }
};

constexpr double kCentsPerDollar = 100;
// The down payment below which PMI applies, as a share of the price: 1/5.
constexpr std::int64_t kPriceToDownAtTwentyPercent = 5;
// The most cent steps from a rounded closed-form price down to one that fits.
constexpr int kMostSteps = 1000;
// Beyond 2^53 cents a double no longer holds every cent of a price or a
// loan, so the parts of its cost could not be made to add up: such a price
// is too large to calculate.
constexpr std::int64_t kLargestExactCents = std::int64_t{1} << 53;

struct Terms {
    double ratePerMonth = 0;
    double months = 0;
    double taxes = 0, insurance = 0, hoa = 0, down = 0;
    std::int64_t taxesCents = 0, insuranceCents = 0, hoaCents = 0, downCents = 0;
    double pmiRate = 0;      // percent a year, as typed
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
    t.pmiRate = ReadPmiRate(inputs.pmiRate);
    t.pmiPerMonth = t.pmiRate * 0.01 / 12;
    const std::pair<double, std::int64_t*> amounts[] = {{t.taxes, &t.taxesCents},
                                                        {t.insurance, &t.insuranceCents},
                                                        {t.hoa, &t.hoaCents},
                                                        {t.down, &t.downCents}};
    for (const auto& [value, cents] : amounts) {
        const std::optional<std::int64_t> rounded = RoundToCents(value);
        if (!rounded) {
            return std::nullopt;
        }
        *cents = *rounded;
    }
    if (!IsCalculable(t.pmiRate)) {
        return std::nullopt;
    }
    return t;
}

std::int64_t CentsOrZero(double value) {
    return RoundToCents(value).value_or(0);
}

MonthlyCost CostAt(const Terms& t, std::int64_t priceCents, bool withPmi) {
    MonthlyCost cost;
    const double loan = static_cast<double>(priceCents - t.downCents) / kCentsPerDollar;
    cost.principalAndInterest = CentsOrZero(PaymentFor(t.ratePerMonth, t.months, -loan));
    cost.taxes = t.taxesCents;
    cost.insurance = t.insuranceCents;
    cost.hoa = t.hoaCents;
    cost.pmiApplies = withPmi;
    cost.pmi = withPmi ? CentsOrZero(loan * t.pmiPerMonth) : 0;
    return cost;
}

bool NeedsPmi(const Terms& t, std::int64_t priceCents) {
    return kPriceToDownAtTwentyPercent * t.downCents < priceCents;
}

// The price of a loan estimate in dollars, rounded to the nearest cent as
// Step 3 rounds its own, then lowered cent by cent until its cost, with or
// without PMI, fits the payment. Nothing when it cannot be shown or does
// not fit within kMostSteps.
std::optional<std::int64_t> PriceFor(const Terms& t, std::int64_t paymentCents, double loan,
                                     bool withPmi) {
    const std::optional<std::int64_t> start = RoundToCents(t.down + loan);
    if (!start) {
        return std::nullopt;
    }
    std::int64_t price = *start;
    for (int step = 0; step <= kMostSteps; ++step, --price) {
        if (CostAt(t, price, withPmi).Total() <= paymentCents) {
            return price;
        }
    }
    return std::nullopt;
}

struct EndPrice {
    std::int64_t priceCents = 0;
    bool stopsAtTwentyPercent = false;
};

// One end of the range; see the header for the reasoning.
std::optional<EndPrice> SolveEnd(const Terms& t, std::int64_t paymentCents) {
    // What the payment leaves for principal and interest (and PMI), taken
    // away in Step 3's order, then the HOA dues.
    // The HOA dues are taken as shown, in whole cents.
    const double left = static_cast<double>(paymentCents) / kCentsPerDollar - t.taxes -
                        t.insurance - static_cast<double>(t.hoaCents) / kCentsPerDollar;
    const double perDollar = PaymentFor(t.ratePerMonth, t.months, -1);
    const std::optional<std::int64_t> withoutPmi =
        PriceFor(t, paymentCents, PresentValueFor(t.ratePerMonth, t.months, -left), false);
    const std::optional<std::int64_t> withPmi =
        PriceFor(t, paymentCents, left / (perDollar + t.pmiPerMonth), true);
    if (!withoutPmi || !withPmi) {
        return std::nullopt;
    }
    if (NeedsPmi(t, *withPmi)) {
        return EndPrice{*withPmi, false};
    }
    const std::int64_t cap = kPriceToDownAtTwentyPercent * t.downCents;
    if (*withoutPmi > cap) {
        return EndPrice{cap, true};
    }
    return EndPrice{*withoutPmi, false};
}

FullCostEnd EndAt(const Terms& t, EndPrice at, std::int64_t paymentCents) {
    const MonthlyCost cost = CostAt(t, at.priceCents, NeedsPmi(t, at.priceCents));
    FullCostEnd end;
    end.priceCents = at.priceCents;
    end.price = FormatCentsAsDollars(at.priceCents);
    end.payment = FormatCentsAsDollars(paymentCents);
    end.pmiApplies = cost.pmiApplies;
    end.stopsAtTwentyPercent = at.stopsAtTwentyPercent;
    end.principalAndInterest = FormatCentsAsDollars(cost.principalAndInterest);
    end.taxes = FormatCentsAsDollars(cost.taxes);
    end.insurance = FormatCentsAsDollars(cost.insurance);
    end.hoa = FormatCentsAsDollars(cost.hoa);
    end.pmi = FormatCentsAsDollars(cost.pmi);
    end.total = FormatCentsAsDollars(cost.Total());
    return end;
}

// A payment as Step 3 reads it; Step 2 writes whole cents.
std::int64_t PaymentCents(const std::string& text) {
    return RoundToCents(ReadAmount(text)).value_or(0);
}

}  // namespace

FullCostResult SolveFullCost(const FullCostInputs& inputs) {
    FullCostResult result;
    const std::optional<Terms> t = TermsOf(inputs);
    if (!t) {
        result.status = FullCostStatus::TooLarge;
        return result;
    }
    if (t->hoa < 0) {
        result.status = FullCostStatus::Negative;
        return result;
    }
    if (!(t->pmiRate >= 0 && t->pmiRate <= kMostPmiRate)) {
        result.status = FullCostStatus::PmiRateOutOfRange;
        return result;
    }
    const std::int64_t lower = PaymentCents(inputs.standardPayment);
    const std::int64_t upper = PaymentCents(inputs.flexiblePayment);
    // As Step 3, both ends must leave a payment; zero passes.
    for (std::int64_t payment : {lower, upper}) {
        if (static_cast<double>(payment) / kCentsPerDollar - t->taxes - t->insurance -
                static_cast<double>(t->hoaCents) / kCentsPerDollar <
            0) {
            result.status = FullCostStatus::ExceedsPayment;
            return result;
        }
    }
    const std::optional<EndPrice> low = SolveEnd(*t, lower);
    const std::optional<EndPrice> high = SolveEnd(*t, upper);
    if (!low || !high || low->priceCents > kLargestExactCents ||
        high->priceCents > kLargestExactCents ||
        !IsCalculable(static_cast<double>(high->priceCents) / kCentsPerDollar) ||
        !IsCalculable(static_cast<double>(low->priceCents) / kCentsPerDollar)) {
        result.status = FullCostStatus::TooLarge;
        return result;
    }
    result.standard = EndAt(*t, *low, lower);
    result.flexible = EndAt(*t, *high, upper);
    return result;
}

}  // namespace dwellwise
