// A loan schedule as a CSV file for spreadsheets: RFC 4180, UTF-8, the same
// text whatever the locale.
#pragma once

#include <string>

#include "core/loan_schedule.h"

namespace dwellwise {

/// The header row "Month,Payment,Principal,Interest,Extra,Balance", then one
/// row per month: the month's number and its amounts in dollars with a "."
/// and two decimals, no "$" and no grouping ("1199.10", "0.05"). Every line
/// ends in CR LF. Each amount column adds up to its total in the schedule.
std::string ScheduleCsv(const LoanSchedule& schedule);

}  // namespace dwellwise
