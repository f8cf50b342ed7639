#include "core/schedule/schedule_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/loan_terms.h"
#include "numbers/number_format.h"

namespace dwellwise {
namespace {

// The pieces in one string of exactly their length (reserve would round a
// short one up to twice the inline buffer).
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text(size, ' ');
    char* at = text.data();
    for (const std::string_view piece : pieces) {
        at = std::copy(piece.begin(), piece.end(), at);
    }
    return text;
}

std::string CountText(int count, std::string_view one, std::string_view many) {
    return Joined({FormatPlain(static_cast<std::int16_t>(count)), " ", count == 1 ? one : many});
}

std::string TotalNote(const LoanSchedule& schedule) {
    const std::string last =
        FormatCentsAsDollars(schedule.rows.empty() ? 0 : schedule.rows.back().payment);
    if (schedule.totalExtra > 0) {
        // Against the same loan without extras, not against payment ×
        // months: that total carries the plain loan's own last-payment
        // adjustment, which would put cents between the two figures.
        return Joined({"The extra payments save ", FormatCentsAsDollars(schedule.interestSaved),
                       " of interest: the total paid is that much less than without them. The "
                       "last payment, ",
                       last, ", pays off what is left."});
    }
    const std::int64_t difference = schedule.totalPaid - schedule.calculatorTotal;
    if (difference == 0) {
        return "The total paid is payment × months: the last payment is the same as the others.";
    }
    const std::string gap = FormatCentsAsDollars(difference < 0 ? -difference : difference);
    const std::string_view side = difference < 0 ? " less than " : " more than ";
    return Joined({"The total paid is ", gap, side, "payment × months: the last payment, ", last,
                   ", pays off what rounding the payment to the cent left."});
}

// Whether an extra first due with payment `month` is never paid: the loan
// is paid off before it, or by the payment it comes with, which pays off
// the balance and takes no extra.
bool Unpaid(const LoanSchedule& schedule, int month) {
    const auto payments = static_cast<int>(schedule.rows.size());
    return month > payments || (month == payments && schedule.rows.back().extra == 0);
}

std::string UnusedNote(const LoanSchedule& schedule) {
    const std::string payoff = FormatPlain(static_cast<std::int16_t>(schedule.rows.size()));
    std::string note;
    if (schedule.extraOnceMonth > 0 && Unpaid(schedule, schedule.extraOnceMonth)) {
        note = Joined({"The one-time extra with payment ",
                       FormatPlain(static_cast<std::int16_t>(schedule.extraOnceMonth)),
                       " is not paid: the loan is paid off with payment ", payoff, "."});
    }
    if (schedule.extraYearlyMonth > 0 && Unpaid(schedule, schedule.extraYearlyMonth)) {
        note = Joined({note, note.empty() ? "" : " ", "The yearly extra in month ",
                       FormatPlain(static_cast<std::int16_t>(schedule.extraYearlyMonth)),
                       " is never paid: the loan is paid off with payment ", payoff, "."});
    }
    return note;
}

}  // namespace

std::string YearsAndMonthsText(int months) {
    const int years = months / 12;
    const int rest = months % 12;
    if (years == 0) {
        return CountText(rest, "month", "months");
    }
    if (rest == 0) {
        return CountText(years, "year", "years");
    }
    return Joined({CountText(years, "year", "years"), " ", CountText(rest, "month", "months")});
}

ScheduleSummary SummarizeSchedule(const LoanSchedule& schedule) {
    const auto payments = static_cast<int>(schedule.rows.size());
    ScheduleSummary summary;
    summary.loan = FormatCentsAsDollars(schedule.loan);
    summary.apr = AprCaption(schedule.aprEighths);
    summary.term = TermCaption(schedule.years);
    summary.payment = FormatCentsAsDollars(schedule.payment);
    summary.payments = FormatPlain(static_cast<std::int16_t>(payments));
    summary.totalInterest = FormatCentsAsDollars(schedule.totalInterest);
    summary.totalPaid = FormatCentsAsDollars(schedule.totalPaid);
    summary.payoff = YearsAndMonthsText(payments);
    summary.monthsSaved = YearsAndMonthsText(schedule.monthsSaved);
    summary.interestSaved = FormatCentsAsDollars(schedule.interestSaved);
    summary.calculatorTotal = FormatCentsAsDollars(schedule.calculatorTotal);
    summary.totalExtra = FormatCentsAsDollars(schedule.totalExtra);
    summary.totalWithoutExtras = FormatCentsAsDollars(schedule.totalPaid + schedule.interestSaved);
    summary.extrasPaid = schedule.totalExtra > 0;
    summary.totalNote = TotalNote(schedule);
    summary.unusedNote = UnusedNote(schedule);
    return summary;
}

std::vector<SummaryLine> SummaryLines(const ScheduleSummary& summary) {
    return {
        {"Loan", summary.loan},
        {"APR", summary.apr},
        {"Term", summary.term},
        {"Monthly principal and interest", summary.payment},
        {"Number of payments", summary.payments},
        {"Total interest", summary.totalInterest},
        {"Total paid", summary.totalPaid},
        {"Paid off after", summary.payoff},
        summary.extrasPaid
            ? SummaryLine{"Total paid without the extras", summary.totalWithoutExtras}
            : SummaryLine{"Payment × months", summary.calculatorTotal},
        {"Extra payments", summary.totalExtra},
        {"Months saved by the extras", summary.monthsSaved},
        {"Interest saved by the extras", summary.interestSaved},
    };
}

}  // namespace dwellwise
