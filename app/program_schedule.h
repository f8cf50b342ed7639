// The schedule of a loan program as it will be paid: what What If's
// "Show schedule" opens for a program. It joins two features, the loan
// programs and the loan schedule, so it stands here in the program, the one
// place that may know both. It takes the program's cost as the lending
// rules worked it out, in cents, and computes nothing of its own.
#pragma once

#include <optional>

#include "core/lending/program_cost.h"
#include "core/schedule/paid_schedule.h"

namespace dwellwise {

/// The cost's loan at its term and APR, with its own mortgage insurance,
/// HOA dues, taxes and insurance, in the cost's own cents, for the schedule
/// to compute as it will be paid:
/// - conventional: the total loan, with PMI at the rate the cost charges
///   (`miRate`) and the price for its 80% and 78% lines where the cost
///   charges PMI;
/// - FHA: the base loan and FHA MIP at the price, so that the schedule adds
///   the same upfront premium and makes the same total loan;
/// - VA: the total loan, its funding fee financed, without mortgage
///   insurance; the fee is given, so that the summary shows it and the
///   base loan.
/// A loan program's row is such a cost at its highest price. Nothing for a
/// row without a price, or one whose cash buys the home outright (a loan of
/// $0 has no schedule).
std::optional<PaidScheduleTerms> ScheduleOfProgram(const ProgramCost& cost,
                                                   std::optional<PaymentMonth> firstPayment);

}  // namespace dwellwise
