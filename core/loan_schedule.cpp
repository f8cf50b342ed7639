#include "core/loan_schedule.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/payment_calculator.h"
#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"
#include "worksheet/entry_rules.h"

namespace dwellwise {
namespace {

constexpr int kMostMonths = kYearsSlider.maximum * 12;

// A month's interest in cents: balance × eighths / 9600, halves rounded up
// (away from zero, as the balance is never negative). The balance is split
// at 9600 so that no product overflows: a loan near the largest amount is
// 1e17 cents, and 1e17 × 176 is beyond 64 bits.
std::int64_t MonthInterest(std::int64_t balance, int aprEighths) {
    constexpr std::uint64_t kDivisor = 9600;  // 12 months × 100 percent × 8 eighths
    const auto cents = static_cast<std::uint64_t>(balance);
    const auto eighths = static_cast<std::uint64_t>(aprEighths);
    const std::uint64_t whole = cents / kDivisor;
    const std::uint64_t rest = cents % kDivisor;
    return static_cast<std::int64_t>(whole * eighths + (rest * eighths + kDivisor / 2) / kDivisor);
}

// The extras in cents, by the month they are paid in.
struct Extras {
    std::int64_t monthly = 0;
    int onceMonth = 0;
    std::int64_t once = 0;
    int yearlyMonth = 0;
    std::int64_t yearly = 0;

    bool any() const { return monthly > 0 || once > 0 || yearly > 0; }
    std::int64_t For(int month) const {
        return monthly + (month == onceMonth ? once : 0) +
               ((month - 1) % 12 + 1 == yearlyMonth ? yearly : 0);
    }
};

struct Totals {
    int months = 0;
    std::int64_t interest = 0;
    std::int64_t extra = 0;
    std::int64_t paid = 0;
};

// Runs the months of the loan and hands each row to `keep`.
template <typename Keep>
Totals Amortize(std::int64_t loan, std::int64_t payment, int months, int aprEighths,
                const Extras& extras, Keep keep) {
    Totals totals;
    std::int64_t balance = loan;
    for (int month = 1; balance > 0 && month <= months; ++month) {
        ScheduleRow row;
        row.month = month;
        row.interest = MonthInterest(balance, aprEighths);
        if (month == months || balance + row.interest <= payment) {
            row.payment = balance + row.interest;
            row.principal = balance;
        } else {
            row.payment = payment;
            row.principal = payment - row.interest;
            row.extra = std::min(extras.For(month), balance - row.principal);
        }
        balance -= row.principal + row.extra;
        row.balance = balance;
        totals.months = month;
        totals.interest += row.interest;
        totals.extra += row.extra;
        totals.paid += row.payment + row.extra;
        keep(row);
    }
    return totals;
}

// A request read into cents, or its first refusal.
struct Terms {
    ScheduleStatus status = ScheduleStatus::Computed;
    ScheduleInput input = ScheduleInput::Amount;
    std::int64_t loan = 0;
    std::int64_t payment = 0;
    int months = 0;
    Extras extras;
    std::int64_t halfEveryTwoWeeks = 0;  // in extras.monthly
};

Terms Refused(ScheduleStatus status, ScheduleInput input) {
    Terms terms;
    terms.status = status;
    terms.input = input;
    return terms;
}

static_assert(kLargestAmountCents == static_cast<std::int64_t>(kLargestAmount) * 100);

// An amount of terms in cents as ReadScheduleAmount would have taken its
// plain text: Negative below 0, TooLarge beyond the largest amount.
ScheduleStatus CheckCents(std::int64_t cents) {
    if (cents < 0) {
        return ScheduleStatus::Negative;
    }
    return cents > kLargestAmountCents ? ScheduleStatus::TooLarge : ScheduleStatus::Computed;
}

// A dated extra of terms in cents, as ReadDatedExtra takes its text.
ScheduleStatus CheckDatedExtra(const DatedCents& extra, int last, std::int64_t& cents, int& month) {
    const ScheduleStatus status = CheckCents(extra.cents);
    if (status != ScheduleStatus::Computed || extra.cents == 0) {
        return status;
    }
    if (extra.month < 1 || extra.month > last) {
        return ScheduleStatus::MonthOutOfRange;
    }
    cents = extra.cents;
    month = extra.month;
    return ScheduleStatus::Computed;
}

// An extra paid in a month from 1 to `last`, in cents; a zero amount is
// none, whatever its month.
ScheduleStatus ReadDatedExtra(const DatedExtra& extra, int last, std::int64_t& cents, int& month) {
    const ScheduleAmount amount = ReadScheduleAmount(extra.amount);
    if (amount.status != ScheduleStatus::Computed) {
        return amount.status;
    }
    return CheckDatedExtra({extra.month, amount.cents}, last, cents, month);
}

// Half the payment every two weeks, as an extra of a twelfth of it each
// month, half up: the payment is never negative.
void AddHalfEveryTwoWeeks(Terms& terms) {
    terms.halfEveryTwoWeeks = (terms.payment + 6) / 12;
    terms.extras.monthly += terms.halfEveryTwoWeeks;
}

// The term's refusal, if any.
std::optional<Terms> RefusedTerm(int years, int aprEighths) {
    if (years < kYearsSlider.minimum || years > kYearsSlider.maximum) {
        return Refused(ScheduleStatus::TermOutOfRange, ScheduleInput::Years);
    }
    if (aprEighths < kAprSlider.minimum || aprEighths > kAprSlider.maximum) {
        return Refused(ScheduleStatus::TermOutOfRange, ScheduleInput::Apr);
    }
    return std::nullopt;
}

// Near ten billion dollars a month a double's payment, rounded through 15
// significant digits as the calculator shows it, can be a cent off the
// exact one: the schedule is right to the cent or refused, and the
// calculator's own figure stays as it is.
bool IsExactPayment(std::optional<std::int64_t> payment, double amount, int months,
                    int aprEighths) {
    return payment && IsExactPaymentCents(amount, months, aprEighths, *payment);
}

Terms ReadTerms(const ScheduleRequest& request) {
    if (const std::optional<Terms> refused = RefusedTerm(request.years, request.aprEighths)) {
        return *refused;
    }
    Terms terms;
    terms.months = request.years * 12;

    const ScheduleAmount loan = ReadScheduleAmount(request.amount);
    if (loan.status != ScheduleStatus::Computed) {
        return Refused(loan.status, ScheduleInput::Amount);
    }
    if (loan.cents == 0) {
        return Refused(ScheduleStatus::AmountMissing, ScheduleInput::Amount);
    }
    terms.loan = loan.cents;
    // The calculator's payment for the amount as typed, from the same code
    // that shows it; it refuses what it cannot show.
    const std::optional<std::int64_t> payment =
        MonthlyPaymentCents(request.amount, YearsText(request.years), AprText(request.aprEighths));
    if (!IsExactPayment(payment, ReadAmount(request.amount), terms.months, request.aprEighths)) {
        return Refused(ScheduleStatus::TooLarge, ScheduleInput::Amount);
    }
    terms.payment = *payment;

    const ScheduleAmount monthly = ReadScheduleAmount(request.extraMonthly);
    if (monthly.status != ScheduleStatus::Computed) {
        return Refused(monthly.status, ScheduleInput::ExtraMonthly);
    }
    terms.extras.monthly = monthly.cents;
    if (request.halfEveryTwoWeeks) {
        AddHalfEveryTwoWeeks(terms);
    }
    Extras& extras = terms.extras;
    if (const ScheduleStatus status =
            ReadDatedExtra(request.extraOnce, terms.months, extras.once, extras.onceMonth);
        status != ScheduleStatus::Computed) {
        return Refused(status, ScheduleInput::ExtraOnce);
    }
    if (const ScheduleStatus status =
            ReadDatedExtra(request.extraYearly, 12, extras.yearly, extras.yearlyMonth);
        status != ScheduleStatus::Computed) {
        return Refused(status, ScheduleInput::ExtraYearly);
    }
    return terms;
}

}  // namespace

ScheduleAmount ReadScheduleAmount(std::string_view text) {
    switch (CheckAmountEntry(text)) {
        case AmountEntryVerdict::NotNumeric:
            // "1e400" is a number, only too large for any calculation.
            return {0, IsNumberBeyondRange(text) ? ScheduleStatus::TooLarge
                                                 : ScheduleStatus::NotNumeric};
        case AmountEntryVerdict::Negative:
            return {0, ScheduleStatus::Negative};
        case AmountEntryVerdict::Accepted:
            break;
    }
    const std::optional<std::int64_t> cents = AmountCents(text);
    if (!cents) {
        return {0, ScheduleStatus::TooLarge};
    }
    return {*cents, ScheduleStatus::Computed};
}

std::optional<std::string> LoanOfPrice(std::string_view priceText,
                                       std::string_view downPaymentText) {
    // In whole cents, so that the loan is exact whatever the price's size.
    const std::optional<std::int64_t> price = RoundToCents(ReadAmount(priceText));
    const std::optional<std::int64_t> down = RoundToCents(ReadAmount(downPaymentText));
    if (!price || !down) {
        return std::nullopt;
    }
    return FormatCentsPlain(*price - *down);
}

PriceEnds OrderedPrices(std::string_view first, std::string_view second) {
    const std::optional<std::int64_t> a = RoundToCents(ReadAmount(first));
    const std::optional<std::int64_t> b = RoundToCents(ReadAmount(second));
    if (a && b && *b < *a) {
        return {std::string(second), std::string(first)};
    }
    return {std::string(first), std::string(second)};
}

namespace {

// The schedule of terms read into cents, or their refusal.
ScheduleResult ScheduleOf(const Terms& terms, int years, int aprEighths) {
    ScheduleResult result;
    if (terms.status != ScheduleStatus::Computed) {
        result.status = terms.status;
        result.input = terms.input;
        return result;
    }
    LoanSchedule& schedule = result.schedule;
    schedule.loan = terms.loan;
    schedule.years = years;
    schedule.aprEighths = aprEighths;
    schedule.payment = terms.payment;
    // The rows are gathered on the stack and copied once, so the schedule
    // holds one block of exactly its rows.
    std::array<ScheduleRow, kMostMonths> rows;
    const Totals totals =
        Amortize(terms.loan, terms.payment, terms.months, aprEighths, terms.extras,
                 [&rows](const ScheduleRow& row) { rows[row.month - 1] = row; });
    schedule.rows.assign(rows.begin(), rows.begin() + totals.months);
    schedule.totalInterest = totals.interest;
    schedule.totalExtra = totals.extra;
    schedule.totalPaid = totals.paid;
    schedule.calculatorTotal = terms.payment * terms.months;
    schedule.extraOnceMonth = terms.extras.once > 0 ? terms.extras.onceMonth : 0;
    schedule.extraYearlyMonth = terms.extras.yearly > 0 ? terms.extras.yearlyMonth : 0;
    schedule.halfEveryTwoWeeksExtra = terms.halfEveryTwoWeeks;
    if (terms.extras.any()) {
        const Totals plain = Amortize(terms.loan, terms.payment, terms.months, aprEighths, Extras{},
                                      [](const ScheduleRow&) {});
        schedule.monthsSaved = plain.months - totals.months;
        schedule.interestSaved = plain.interest - totals.interest;
    }
    return result;
}

// Terms in cents checked as ReadTerms checks their texts, in its order.
Terms CheckTerms(const ScheduleTerms& given) {
    if (const std::optional<Terms> refused = RefusedTerm(given.years, given.aprEighths)) {
        return *refused;
    }
    if (given.loan <= 0) {
        return Refused(given.loan < 0 ? ScheduleStatus::Negative : ScheduleStatus::AmountMissing,
                       ScheduleInput::Amount);
    }
    if (given.loan > kLargestAmountCents) {
        return Refused(ScheduleStatus::TooLarge, ScheduleInput::Amount);
    }
    Terms terms;
    terms.months = given.years * 12;
    terms.loan = given.loan;
    if (given.typedPayment) {
        terms.payment = *given.typedPayment;
    } else {
        const std::optional<std::int64_t> payment =
            MonthlyPaymentCents(given.loan, given.years, given.aprEighths);
        if (!IsExactPayment(payment, DollarsOfCents(given.loan), terms.months, given.aprEighths)) {
            return Refused(ScheduleStatus::TooLarge, ScheduleInput::Amount);
        }
        terms.payment = *payment;
    }

    if (const ScheduleStatus status = CheckCents(given.extraMonthly);
        status != ScheduleStatus::Computed) {
        return Refused(status, ScheduleInput::ExtraMonthly);
    }
    terms.extras.monthly = given.extraMonthly;
    if (given.halfEveryTwoWeeks) {
        AddHalfEveryTwoWeeks(terms);
    }
    Extras& extras = terms.extras;
    if (const ScheduleStatus status =
            CheckDatedExtra(given.extraOnce, terms.months, extras.once, extras.onceMonth);
        status != ScheduleStatus::Computed) {
        return Refused(status, ScheduleInput::ExtraOnce);
    }
    if (const ScheduleStatus status =
            CheckDatedExtra(given.extraYearly, 12, extras.yearly, extras.yearlyMonth);
        status != ScheduleStatus::Computed) {
        return Refused(status, ScheduleInput::ExtraYearly);
    }
    return terms;
}

}  // namespace

ScheduleReading ReadScheduleRequest(const ScheduleRequest& request) {
    const Terms read = ReadTerms(request);
    ScheduleReading reading;
    reading.status = read.status;
    reading.input = read.input;
    if (read.status != ScheduleStatus::Computed) {
        return reading;
    }
    ScheduleTerms& terms = reading.terms;
    terms.loan = read.loan;
    terms.years = request.years;
    terms.aprEighths = request.aprEighths;
    terms.extraMonthly = read.extras.monthly - read.halfEveryTwoWeeks;
    terms.extraOnce = {request.extraOnce.month, read.extras.once};
    terms.extraYearly = {request.extraYearly.month, read.extras.yearly};
    terms.halfEveryTwoWeeks = request.halfEveryTwoWeeks;
    terms.typedPayment = read.payment;
    return reading;
}

ScheduleResult ComputeSchedule(const ScheduleRequest& request) {
    return ScheduleOf(ReadTerms(request), request.years, request.aprEighths);
}

ScheduleResult ComputeSchedule(const ScheduleTerms& terms) {
    return ScheduleOf(CheckTerms(terms), terms.years, terms.aprEighths);
}

ScheduleResult ComputeSchedule(std::int64_t loanCents, int years, int aprEighths) {
    ScheduleTerms terms;
    terms.loan = loanCents;
    terms.years = years;
    terms.aprEighths = aprEighths;
    return ComputeSchedule(terms);
}

UserMessage ScheduleRefusalMessage(const ScheduleResult& result) {
    switch (result.status) {
        case ScheduleStatus::NotNumeric:
            return kNotNumericMessage;
        case ScheduleStatus::Negative:
            return kNegativeMessage;
        case ScheduleStatus::TooLarge:
            return kTooLargeMessage;
        case ScheduleStatus::TermOutOfRange:
            return kScheduleTermMessage;
        case ScheduleStatus::MonthOutOfRange:
            return result.input == ScheduleInput::ExtraYearly ? kYearlyExtraMonthMessage
                                                              : kOnceExtraMonthMessage;
        case ScheduleStatus::AmountMissing:
        case ScheduleStatus::Computed:
            break;
    }
    return kNoLoanMessage;
}

}  // namespace dwellwise
