/*
 * Works out when conventional PMI stops and what PMI and FHA MIP cost, reading balances from
 * finished loan schedules. Loan-to-price limits are compared by cross-multiplying whole cents, so
 * a balance exactly on a limit is judged without rounding. PMI rates pass from text to integer
 * thousandths before any charge is computed, and MIP is rounded per year before it is totalled.
 */
#include "core/mortgage_insurance.h"

#include <algorithm>
#include <cmath>

#include "core/lending_rules.h"
#include "numbers/amount.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

// The first payment of `schedule` after which percent x price >= 100 x
// balance; 0 where none does.
int FirstPaymentAtOrBelow(const LoanSchedule& schedule, std::int64_t priceCents, int percent) {
    for (const ScheduleRow& row : schedule.rows) {
        // The largest loan, 10^17 cents, times 100 exceeds 64 bits, hence the 128-bit products.
        if (static_cast<__int128>(row.balance) * 100 <=
            static_cast<__int128>(priceCents) * percent) {
            return row.month;
        }
    }
    return 0;
}

// A PMI rate is read to the thousandth of a percent.
constexpr double kPmiRateScale = 1000;

}  // namespace

double ReadPmiRate(const std::string& text) {
    const double rate = ReadAmount(text);
    return IsCalculable(rate) ? std::round(rate * kPmiRateScale) / kPmiRateScale : rate;
}

std::optional<int> PmiRateThousandths(const std::string& text) {
    const double rate = ReadPmiRate(text);
    // Written as !(rate >= 0) so that a NaN, which fails every comparison, is refused too.
    if (CheckAmountEntry(text) != AmountEntryVerdict::Accepted || !(rate >= 0) ||
        rate > kMostPmiRate) {
        return std::nullopt;
    }
    // Rounds again because a decimal such as 0.001 is inexact in binary, and truncating the
    // product could lose a thousandth.
    return static_cast<int>(std::lround(rate * kPmiRateScale));
}

bool PmiApplies(std::int64_t loanCents, std::int64_t priceCents) {
    return static_cast<__int128>(loanCents) * 5 > static_cast<__int128>(priceCents) * 4;
}

std::int64_t MonthlyPmiCents(std::int64_t loanCents, std::int64_t priceCents, int rateThousandths) {
    if (!PmiApplies(loanCents, priceCents)) {
        return 0;
    }
    // rate / 1000 percent / 100 / 12 months.
    return RoundedShare(loanCents, rateThousandths, 1'200'000);
}

PmiEnd ConventionalPmiEnd(const LoanSchedule& paid, const LoanSchedule& original,
                          std::int64_t priceCents, bool requestAt80) {
    PmiEnd end;
    if (!PmiApplies(paid.loan, priceCents)) {
        return end;
    }
    end.onRequest = FirstPaymentAtOrBelow(paid, priceCents, 80);
    end.automatic = FirstPaymentAtOrBelow(original, priceCents, 78);
    end.midpoint = paid.years * 6;
    end.rule = PmiEndRule::Midpoint;
    end.lastCharged = end.midpoint;
    // A 0 means the limit was not reached; without the > 0 test it would count as the earliest
    // end. On a tie the rule already chosen stays.
    if (end.automatic > 0 && end.automatic < end.lastCharged) {
        end.rule = PmiEndRule::Automatic;
        end.lastCharged = end.automatic;
    }
    if (requestAt80 && end.onRequest > 0 && end.onRequest < end.lastCharged) {
        end.rule = PmiEndRule::OnRequest;
        end.lastCharged = end.onRequest;
    }
    // A loan paid off before any of them pays PMI only while it lasts.
    end.lastCharged = std::min(end.lastCharged, static_cast<int>(paid.rows.size()));
    // The cap leaves rule as chosen, so lastCharged can be earlier than the payment that rule
    // names.
    return end;
}

// Twelve balances of $200,000.00 sum to 240,000,000 cents; at 55 basis points that gives 9,166.67,
// charged as 9,167 cents.
std::int64_t MonthlyMipCents(std::int64_t balanceSum, int basisPoints) {
    // bp / 10,000 a year of the average balance (sum / 12), charged monthly.
    return RoundedShare(balanceSum, basisPoints, 1'440'000);
}

std::vector<MipYear> FhaMipYears(const LoanSchedule& paid, int basisPoints, int chargedYears) {
    std::vector<MipYear> years;
    std::int64_t balanceBefore = paid.loan;
    for (std::size_t first = 0; first < paid.rows.size(); first += 12) {
        const int year = static_cast<int>(first / 12) + 1;
        if (year > chargedYears) {
            break;
        }
        const std::size_t last = std::min(first + 12, paid.rows.size());
        std::int64_t sum = 0;
        for (std::size_t i = first; i < last; ++i) {
            // Adds the balance before the payment, then steps to the one after it; balanceBefore
            // carries over between years.
            sum += balanceBefore;
            balanceBefore = paid.rows[i].balance;
        }
        years.push_back({year, MonthlyMipCents(sum, basisPoints), static_cast<int>(last - first)});
    }
    return years;
}

std::int64_t TotalMip(const std::vector<MipYear>& years) {
    std::int64_t total = 0;
    for (const MipYear& year : years) {
        total += year.monthly * year.payments;
    }
    return total;
}

}  // namespace dwellwise
