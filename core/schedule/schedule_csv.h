// A loan schedule as a CSV file for spreadsheets: RFC 4180, UTF-8, the same
// text whatever the locale.
#pragma once

#include <string>

#include "core/schedule/paid_schedule.h"

namespace dwellwise {

/// A schedule as it will be paid: the header row
/// "Month,Payment,Principal,Interest,Extra,Balance", then one row per month:
/// the month's number and its amounts in dollars with a "." and two
/// decimals, no "$" and no grouping ("1199.10", "0.05"). Every line ends in
/// CR LF. Each amount column adds up to its total in the schedule. With a
/// first payment a "Date" column after "Month" holds each payment's month
/// as "2027-03"; after "Balance" come "Taxes", "Insurance", "HOA" and
/// "Mortgage insurance" where they were asked for, and with any of them
/// "Total payment", the sum of the payment, the extra and those.
std::string PaidScheduleCsv(const PaidSchedule& paid);

}  // namespace dwellwise
