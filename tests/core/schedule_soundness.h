// Whether a loan schedule holds together: every row follows from the one
// before, and the columns add up to the totals. The schedule tests and the
// calculations fuzz target check every schedule they make with it.
#pragma once

#include <cstdint>
#include <string>

#include "core/loan_schedule.h"

namespace dwellwise {

/// The first way the schedule of a loan over `months` breaks apart, with the
/// month where it does; empty when it is sound.
inline std::string ScheduleFault(const LoanSchedule& s, int months) {
    if (s.rows.empty() || static_cast<int>(s.rows.size()) > months) {
        return "a schedule has a row for each month, within the term";
    }
    std::int64_t balance = s.loan;
    std::int64_t principal = 0;
    std::int64_t interest = 0;
    std::int64_t extra = 0;
    std::int64_t paid = 0;
    for (const ScheduleRow& row : s.rows) {
        const std::string month = "month " + std::to_string(row.month) + ": ";
        const bool last = &row == &s.rows.back();
        if (row.month != &row - s.rows.data() + 1) {
            return month + "the months follow one another from 1";
        }
        if (row.principal < 0 || row.extra < 0 || row.payment != row.principal + row.interest ||
            row.balance != balance - row.principal - row.extra) {
            return month +
                   "each month pays interest, then lowers the balance by the rest and "
                   "the extra";
        }
        if (last ? row.balance != 0 : row.balance <= 0 || row.payment != s.payment) {
            return month + "only the last month differs from the payment, and ends at 0";
        }
        balance = row.balance;
        principal += row.principal;
        interest += row.interest;
        extra += row.extra;
        paid += row.payment + row.extra;
    }
    if (principal + extra != s.loan || interest != s.totalInterest || extra != s.totalExtra ||
        paid != s.totalPaid) {
        return "the columns add up to the totals";
    }
    if (s.calculatorTotal != s.payment * months) {
        return "the calculator's total is its payment for every month of the term";
    }
    if (s.monthsSaved < 0 || s.interestSaved < 0) {
        return "extras never lengthen the loan nor add interest";
    }
    return {};
}

}  // namespace dwellwise
