// The schedule's CSV without the inputs of a schedule as it will be paid,
// declared apart from it so that its tests, the fuzz target and the
// benchmark can write it for a bare schedule. Only they and the CSV include
// this.
#pragma once

#include <string>

#include "core/loan_schedule.h"

namespace dwellwise {

/// PaidScheduleCsv's file for a schedule with no first payment and none of
/// the other costs, byte for byte: the six columns from "Month" to
/// "Balance".
std::string ScheduleCsv(const LoanSchedule& schedule);

}  // namespace dwellwise
