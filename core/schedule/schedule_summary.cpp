#include "core/schedule/schedule_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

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
    const std::int64_t difference = schedule.totalPaid - schedule.calculatorTotal;
    const std::string last =
        FormatCentsAsDollars(schedule.rows.empty() ? 0 : schedule.rows.back().payment);
    if (difference == 0 && schedule.totalExtra == 0) {
        return "The total paid is payment × months: the last payment is the same as the others.";
    }
    const std::string gap = FormatCentsAsDollars(difference < 0 ? -difference : difference);
    const std::string_view side = difference == 0  ? ""
                                  : difference < 0 ? " less than "
                                                   : " more than ";
    const std::string_view lead = "The total paid is ";
    const std::string_view compared = "payment × months";
    if (schedule.totalExtra > 0) {
        return Joined({lead, difference == 0 ? "" : gap, side, compared,
                       ": the extra payments save ", FormatCentsAsDollars(schedule.interestSaved),
                       " of interest, and the last payment, ", last, ", pays off what is left."});
    }
    return Joined({lead, gap, side, compared, ": the last payment, ", last,
                   ", pays off what rounding the payment to the cent left."});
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
    summary.apr = AprText(schedule.aprEighths) + "%";
    summary.term = CountText(schedule.years, "year", "years");
    summary.payment = FormatCentsAsDollars(schedule.payment);
    summary.payments = FormatPlain(static_cast<std::int16_t>(payments));
    summary.totalInterest = FormatCentsAsDollars(schedule.totalInterest);
    summary.totalPaid = FormatCentsAsDollars(schedule.totalPaid);
    summary.payoff = YearsAndMonthsText(payments);
    summary.monthsSaved = YearsAndMonthsText(schedule.monthsSaved);
    summary.interestSaved = FormatCentsAsDollars(schedule.interestSaved);
    summary.calculatorTotal = FormatCentsAsDollars(schedule.calculatorTotal);
    summary.totalNote = TotalNote(schedule);
    return summary;
}

}  // namespace dwellwise
