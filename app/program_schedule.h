// The schedule of a loan program as it will be paid: what What If's
// "Show schedule" opens for a program. It joins two features, the loan
// programs and the loan schedule, so it stands here in the program, the one
// place that may know both.
#pragma once

#include <optional>

#include "core/price_range.h"
#include "core/schedule/paid_schedule.h"
#include "core/what_if/loan_programs.h"

namespace dwellwise {

/// The row's loan at the comparison's term and APR, with the row's own
/// mortgage insurance, HOA dues, taxes and insurance:
/// - conventional: the total loan, with PMI at the section's rate and the
///   row's price for its 80% and 78% lines when it starts above 80%;
/// - FHA: the base loan and FHA MIP at the row's price, so that the schedule
///   adds the same upfront premium and makes the same total loan;
/// - VA: the total loan, its funding fee financed, without mortgage
///   insurance; the fee is given, so that the summary shows it and the
///   base loan.
/// Nothing for a row without a price, or one whose cash buys the home
/// outright (a loan of $0 has no schedule).
std::optional<PaidScheduleRequest> ScheduleOfProgram(const ProgramRow& row,
                                                     const LoanChoices& choices,
                                                     const LoanProgramChoices& programs,
                                                     std::optional<PaymentMonth> firstPayment);

}  // namespace dwellwise
