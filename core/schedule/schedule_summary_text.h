// The loan schedule window's summary as plain text, for
// `dwellwise --schedule ... --summary`: the same lines, notes and yearly
// totals the window shows, from the same functions, one to a line.
#pragma once

#include <string>

#include "core/schedule/paid_schedule.h"

namespace dwellwise {

/// The summary of a computed schedule as text, each line "Name: value" and
/// a line feed ("\n"), in the window's order:
/// - every line of PaidSummaryLines: "Loan: $200,000.00", "Paid off in:
///   March 2056", "PMI ended by: the scheduled 78%";
/// - the notes under them, each as "Note: " and its sentences: the total's
///   (ScheduleSummary::totalNote), the one on extras never paid where there
///   is one, then PaidSummaryNotes;
/// - the totals of each year of the loan (LoanYearTotals), then, with a
///   first payment, of each calendar year (CalendarYearTotals), as the table
///   shows them by year and by calendar year: "Year 1: " or "Calendar year
///   2027: ", the count of its payments ("12 payments"), then each of the
///   table's columns as its name, a space and its figure, in the table's
///   order, separated by "; ": "Payment $14,389.20; Principal $2,456.01;
///   Interest $11,933.19; Extra $.00; Balance $197,543.99", then "Taxes",
///   "Insurance", "HOA", "Mortgage insurance" and "Total payment" where
///   they were asked for. The balance is the one after the year's last
///   payment.
/// A value holds no line feed; any character a terminal would not show
/// plainly is written "?" (VisibleText).
std::string ScheduleSummaryText(const PaidSchedule& paid);

}  // namespace dwellwise
