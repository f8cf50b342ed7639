// The figures above a loan schedule, as the schedule window shows them.
#pragma once

#include <string>

#include "core/schedule/loan_schedule.h"

namespace dwellwise {

/// Texts of a computed schedule; amounts as FormatDollars writes them,
/// exact to the cent.
struct ScheduleSummary {
    std::string loan;             // "$200,000.00"
    std::string apr;              // "6%", "5.5%", "6.125%"
    std::string term;             // "30 years", "1 year"
    std::string payment;          // monthly principal and interest: "$1,199.10"
    std::string payments;         // the number of payments: "360"
    std::string totalInterest;    // "$231,677.04"
    std::string totalPaid;        // every payment and extra: "$431,677.04"
    std::string payoff;           // paid off after: "30 years", "25 years 7 months", "11 months"
    std::string monthsSaved;      // by the extras: "4 years 5 months", "0 months"
    std::string interestSaved;    // by the extras: "$45,000.12", "$.00"
    std::string calculatorTotal;  // payment × months, the calculator's total: "$431,676.00"
    // One line on why the total paid differs from the calculator's total:
    // "The total paid is $1.04 more than payment × months: the last payment,
    // $1,200.14, pays off what rounding the payment to the cent left."
    std::string totalNote;
};

ScheduleSummary SummarizeSchedule(const LoanSchedule& schedule);

/// A count of months as years and months: 360 -> "30 years", 307 -> "25
/// years 7 months", 13 -> "1 year 1 month", 11 -> "11 months", 0 -> "0 months".
std::string YearsAndMonthsText(int months);

}  // namespace dwellwise
