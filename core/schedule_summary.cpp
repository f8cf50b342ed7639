/*
 * Turns a calculated LoanSchedule into the texts of a ScheduleSummary, without changing the
 * schedule. Money goes from whole cents to dollar texts, and counts get a singular or plural word.
 * SummarizeSchedule fills the fields one by one and leaves the sentence about the total to
 * TotalNote.
 */
#include "core/schedule_summary.h"

#include <cstdint>

#include "numbers/number_format.h"

namespace dwellwise {
namespace {

std::string CountText(int count, const char* one, const char* many) {
    // The cast keeps 16 bits, so count must not exceed 32767.
    return FormatPlain(static_cast<std::int16_t>(count)) + " " + (count == 1 ? one : many);
}

std::string TotalNote(const LoanSchedule& schedule) {
    const std::int64_t difference = schedule.totalPaid - schedule.calculatorTotal;
    // back() on an empty vector is undefined, so a schedule without rows counts its last payment
    // as 0.
    const std::int64_t last = schedule.rows.empty() ? 0 : schedule.rows.back().payment;
    // Extra payments rule out this sentence even when the totals happen to agree.
    if (difference == 0 && schedule.totalExtra == 0) {
        return "The total paid is payment × months: the last payment is the same as the others.";
    }
    std::string note = "The total paid is ";
    if (difference == 0) {
        note += "payment × months";
    } else {
        // The words "less" and "more" carry the sign, so the amount is written without it: -1250
        // cents reads as 12.50 less.
        note += FormatCentsAsDollars(difference < 0 ? -difference : difference);
        note += difference < 0 ? " less" : " more";
        note += " than payment × months";
    }
    if (schedule.totalExtra > 0) {
        return note + ": the extra payments save " + FormatCentsAsDollars(schedule.interestSaved) +
               " of interest, and the last payment, " + FormatCentsAsDollars(last) +
               ", pays off what is left.";
    }
    return note + ": the last payment, " + FormatCentsAsDollars(last) +
           ", pays off what rounding the payment to the cent left.";
}

}  // namespace

// Zero years are left out, and so are zero months after a year: 30 gives "2 years 6 months", 12
// gives "1 year", 0 gives "0 months".
std::string YearsAndMonthsText(int months) {
    const int years = months / 12;
    const int rest = months % 12;
    if (years == 0) {
        return CountText(rest, "month", "months");
    }
    std::string text = CountText(years, "year", "years");
    if (rest > 0) {
        text += " " + CountText(rest, "month", "months");
    }
    return text;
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
    // Each row counts as one month, so a schedule with fewer rows gives a shorter payoff.
    summary.payoff = YearsAndMonthsText(payments);
    summary.monthsSaved = YearsAndMonthsText(schedule.monthsSaved);
    summary.interestSaved = FormatCentsAsDollars(schedule.interestSaved);
    summary.calculatorTotal = FormatCentsAsDollars(schedule.calculatorTotal);
    summary.totalNote = TotalNote(schedule);
    return summary;
}

}  // namespace dwellwise
