// The window a loan program's "Show schedule" opens: the program's
// schedule as it will be paid (ScheduleOfProgram), in the loan schedule
// window. Both features meet here, in the program.
#pragma once

class QWidget;

namespace dwellwise {

class Dialogs;
struct ProgramRow;
struct WhatIfRequest;

/// Opens the schedule of the row's loan from the month after next, titled
/// with the program, its price and its down payment, over `over`; opens
/// nothing for a row that has no schedule.
void OpenProgramSchedule(QWidget* over, Dialogs& dialogs, const ProgramRow& row,
                         const WhatIfRequest& request);

}  // namespace dwellwise
