#include "core/lending/mortgage_insurance.h"

#include <algorithm>
#include <cmath>

#include "core/lending/lending_rules.h"
#include "numbers/amount.h"
#include "numbers/number_format.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

// The first payment of `schedule` after which percent x price >= 100 x
// balance; 0 where none does.
int FirstPaymentAtOrBelow(const LoanSchedule& schedule, std::int64_t priceCents, int percent) {
    for (const ScheduleRow& row : schedule.rows) {
        if (static_cast<__int128>(row.balance) * 100 <=
            static_cast<__int128>(priceCents) * percent) {
            return row.month;
        }
    }
    return 0;
}

// A share of a non-negative amount to the cent, half up.
std::int64_t HalfUp(__int128 numerator, std::int64_t denominator) {
    return static_cast<std::int64_t>((numerator + denominator / 2) / denominator);
}

// The balance after one payment of HUD's original schedule: the interest is
// rounded twice, first balance x rate in percent to the cent (in cents,
// B x eighths / 8), then its twelfth of a hundredth (/ 1200).
//
// It stops at 0. The level payment is rounded to the cent, so the original
// schedule can pay a little more than is owed before its last month, and a
// loan of a few dollars, whose payment is rounded up by a large share, is
// paid off years early. Below 0 the balance would be money the lender owes
// the borrower: nothing is insured any more, and averaging it in would give
// a year a premium below its true 0 or a negative one. So the loan stays
// paid off, every later balance is 0 and so is every later year's premium.
__int128 NextHudBalance(__int128 balance, int aprEighths, std::int64_t paymentCents) {
    const __int128 percentOfBalance = (balance * aprEighths + 4) / 8;
    const __int128 interest = (percentOfBalance + 600) / 1200;
    const __int128 next = balance + interest - paymentCents;
    return next > 0 ? next : 0;
}

// A PMI rate is read to the thousandth of a percent.
constexpr double kPmiRateScale = 1000;

}  // namespace

double ReadPmiRate(const std::string& text) {
    const double rate = ReadAmount(text);
    return IsCalculable(rate) ? std::round(rate * kPmiRateScale) / kPmiRateScale : rate;
}

std::string PmiRateText(const std::string& text) {
    const double rate = ReadPmiRate(text);
    return IsCalculable(rate) ? FormatPlain(rate) : std::string("too large");
}

std::optional<int> PmiRateThousandths(const std::string& text) {
    const double rate = ReadPmiRate(text);
    if (CheckAmountEntry(text) != AmountEntryVerdict::Accepted || !(rate >= 0) ||
        rate > kMostPmiRate) {
        return std::nullopt;
    }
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
    return end;
}

FhaYearPremium FhaPremiumOfYear(std::int64_t sumOfBalances, int basisPoints,
                                int upfrontBasisPoints) {
    FhaYearPremium premium;
    // sum / 12 x bp / 10,000 in one division, so that the average is never
    // rounded before the annual premium is.
    premium.annual = HalfUp(static_cast<__int128>(sumOfBalances) * basisPoints, 12 * 10'000);
    premium.lessUpfront =
        HalfUp(static_cast<__int128>(premium.annual) * 10'000, 10'000 + upfrontBasisPoints);
    premium.monthly = HalfUp(premium.lessUpfront, 12);
    return premium;
}

std::vector<std::int64_t> FhaMonthlyPremiums(std::int64_t totalLoanCents, int aprEighths,
                                             std::int64_t paymentCents, int basisPoints,
                                             int years) {
    std::vector<std::int64_t> monthly;
    monthly.reserve(static_cast<std::size_t>(std::max(years, 0)));
    // In 128 bits: a balance near the largest amount times 176 eighths is
    // beyond 64 bits, and so is a year's sum times the rate.
    __int128 balance = totalLoanCents;
    for (int year = 1; year <= years; ++year) {
        // The balances before each of the year's 12 payments: the one before
        // its first and those after each of its next 11.
        __int128 sum = 0;
        for (int month = 1; month <= 12; ++month) {
            sum += balance;
            balance = NextHudBalance(balance, aprEighths, paymentCents);
        }
        monthly.push_back(
            FhaPremiumOfYear(static_cast<std::int64_t>(sum), basisPoints, kFhaUpfrontBasisPoints)
                .monthly);
    }
    return monthly;
}

std::vector<MipYear> FhaMipYears(const LoanSchedule& paid, int basisPoints, int chargedYears) {
    const auto paymentsMade = static_cast<int>(paid.rows.size());
    const int years = std::min(chargedYears, (paymentsMade + 11) / 12);
    const std::vector<std::int64_t> monthly =
        FhaMonthlyPremiums(paid.loan, paid.aprEighths, paid.payment, basisPoints, years);
    std::vector<MipYear> charged;
    charged.reserve(monthly.size());
    for (int year = 1; year <= years; ++year) {
        charged.push_back({year, monthly[static_cast<std::size_t>(year - 1)],
                           std::min(12, paymentsMade - (year - 1) * 12)});
    }
    return charged;
}

std::int64_t TotalMip(const std::vector<MipYear>& years) {
    std::int64_t total = 0;
    for (const MipYear& year : years) {
        total += year.monthly * year.payments;
    }
    return total;
}

}  // namespace dwellwise
