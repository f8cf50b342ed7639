#include "core/what_if/debts_to_clear.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "core/what_if/debts_to_clear_testing.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// A set of lines as bits: bit i is line i + 1.
using LineSet = std::uint32_t;

struct Candidate {
    std::size_t index = 0;  // 0 to 15
    // The payment as Step 2 reads it, in whole cents, so that totals that
    // are equal in cents are equal (329.72 + 28.57 and 265.46 + 92.83 are
    // not, in doubles).
    std::int64_t cents = 0;
};

std::vector<std::size_t> LinesOf(LineSet set) {
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        if ((set >> i & 1U) != 0) {
            lines.push_back(i + 1);
        }
    }
    return lines;
}

// Whether Step 2 still shows the hint with these lines emptied.
bool HintShowsWithout(const Worksheet& sheet, LineSet set, DebtRatios ratios) {
    // Step 2 reads the income and the payments only, so the descriptions are
    // not copied.
    Worksheet payments;
    payments.income = sheet.income;
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        if ((set >> i & 1U) == 0) {
            payments.lines[i].payment = sheet.lines[i].payment;
        }
    }
    const QualificationResult result = QualifyPayment(payments, ratios);
    return result.outcome != QualificationOutcome::Qualified || result.showLower;
}

// Of two sets, the one whose first differing line comes first.
bool FirstLinesFirst(LineSet a, LineSet b) {
    const LineSet differ = a ^ b;
    return (a & differ & (~differ + 1)) != 0;
}

ClearingPlan PlanFor(const Worksheet& sheet, DebtRatios ratios, const LoanChoices& choices,
                     const std::vector<Candidate>& candidates, const std::string& amount) {
    ClearingPlan plan;
    plan.amount = amount;
    // Without a payment above zero the hint cannot show; nothing to plan.
    if (candidates.empty()) {
        return plan;
    }

    // Clearing more debt never brings the hint back, so the largest k
    // payments are the best k lines: the fewest count is the first k at
    // which they hide the hint. Clearing all of them does (see the header).
    std::vector<Candidate> largest = candidates;
    std::stable_sort(largest.begin(), largest.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cents > b.cents; });
    std::size_t count = 0;
    LineSet top = 0;
    for (const Candidate& c : largest) {
        top |= LineSet{1} << c.index;
        ++count;
        if (!HintShowsWithout(sheet, top, ratios)) {
            break;
        }
    }

    // Every set of that many lines, keeping the best that hides the hint:
    // the smallest total, then the first lines. As with the count, a total at
    // or above one that hides the hint hides it too, and one at or below a
    // total that leaves it leaves it too, so Step 2 runs only on totals
    // between the two: few runs however many sets there are.
    std::vector<Candidate> smallest = largest;
    std::reverse(smallest.begin(), smallest.end());
    LineSet best = top;
    std::int64_t bestTotal = 0;
    for (std::size_t k = 0; k < count; ++k) {
        bestTotal += largest[k].cents;
    }
    std::int64_t leftUpTo = 0;  // the largest total known to leave the hint
    const std::size_t n = smallest.size();
    // Gosper's step from one set of `count` bits to the next larger one.
    for (LineSet chosen = (LineSet{1} << count) - 1; chosen < (LineSet{1} << n);) {
        std::int64_t total = 0;
        LineSet lines = 0;
        for (LineSet rest = chosen; rest != 0; rest &= rest - 1) {
            const Candidate& c = smallest[static_cast<std::size_t>(std::countr_zero(rest))];
            total += c.cents;
            lines |= LineSet{1} << c.index;
        }
        if (total == bestTotal && FirstLinesFirst(lines, best)) {
            // Equal in cents is not equal for Step 2 where a payment has
            // fractions of a cent: the set must hide the hint itself.
            if (!HintShowsWithout(sheet, lines, ratios)) {
                best = lines;
            }
        } else if (total < bestTotal && total > leftUpTo) {
            if (HintShowsWithout(sheet, lines, ratios)) {
                leftUpTo = total;
            } else {
                best = lines;
                bestTotal = total;
            }
        }
        const LineSet lowest = chosen & (~chosen + 1);
        const LineSet carried = chosen + lowest;
        chosen = (((carried ^ chosen) >> 2) / lowest) | carried;
    }
    plan.status = ClearingPlanStatus::Found;
    plan.lines = LinesOf(best);
    plan.totalPayment = FormatCentsAsDollars(bestTotal);
    plan.after = RangeFor(WithLinesEmptied(sheet, plan.lines), ratios, choices);
    return plan;
}

}  // namespace

Worksheet WithLinesEmptied(const Worksheet& sheet, const std::vector<std::size_t>& lines) {
    Worksheet emptied = sheet;
    for (std::size_t line : lines) {
        if (line >= 1 && line <= kCreditorLines) {
            emptied.lines[line - 1] = CreditorLine{};
        }
    }
    return emptied;
}

DebtsToClear CompareDebtsToClear(const Worksheet& sheet, DebtRatios ratios,
                                 const LoanChoices& choices) {
    DebtsToClear result;
    result.before = RangeFor(sheet, ratios, choices);

    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < kCreditorLines; ++i) {
        const double amount = ReadAmount(sheet.lines[i].payment);
        if (!(amount > 0)) {
            continue;
        }
        // A payment too large to calculate makes Step 2 refuse the worksheet,
        // so there is no plan to weigh it in.
        candidates.push_back({i, RoundToCents(amount).value_or(0)});
        ClearedLine row;
        row.line = i + 1;
        row.creditor = sheet.lines[i].description;
        // Step 2 refuses a worksheet with such a payment; its row still
        // says what the line holds rather than a hundred-digit figure.
        row.payment = IsCalculable(amount) ? FormatDollars(amount) : "Too large to calculate";
        row.after = RangeFor(WithLinesEmptied(sheet, {i + 1}), ratios, choices);
        row.standardPaymentGain =
            DollarDifference(row.after.standardPayment, result.before.standardPayment);
        row.standardPriceGain =
            DollarDifference(row.after.standardPrice, result.before.standardPrice);
        row.flexiblePriceGain =
            DollarDifference(row.after.flexiblePrice, result.before.flexiblePrice);
        result.lines.push_back(std::move(row));
    }

    if (result.before.outcome == QualificationOutcome::Qualified) {
        const QualificationResult step2 = QualifyPayment(sheet, ratios);
        if (step2.showLower) {
            result.plan = PlanFor(sheet, ratios, choices, candidates, step2.lbllower);
        }
    }
    return result;
}

}  // namespace dwellwise
