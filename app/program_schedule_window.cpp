/*
 * Connects a loan program's row to the loan schedule window: today's month gives the first
 * payment, ScheduleOfProgram the terms, and the row's own figures the title.
 */
#include "app/program_schedule_window.h"

#include <QString>
#include <optional>

#include "app/program_schedule.h"
#include "core/schedule/payment_month.h"
#include "core/what_if/what_if_comparison.h"
#include "numbers/number_format.h"
#include "screens/schedule/loan_schedule_window.h"

namespace dwellwise {

// The row's cost holds all its schedule takes: the request it was worked
// from is not read again.
void OpenProgramSchedule(QWidget* over, Dialogs& dialogs, const ProgramRow& row,
                         const WhatIfRequest& /*request*/) {
    const PaymentMonth today = TodaysMonth();
    const std::optional<PaidScheduleTerms> schedule =
        ScheduleOfProgram(row, DefaultFirstPayment(today.year, today.month));
    // Must come before the terms are dereferenced below; the user gets no message.
    if (!schedule) {
        return;
    }
    // One arg call with three texts fills the places in a single pass, so a "%2" inside the
    // caption would not be replaced.
    OpenLoanScheduleOfTerms(over, dialogs, *schedule,
                            QStringLiteral("Loan Schedule: %1 at %2, less %3 down")
                                .arg(QString::fromStdString(ProgramCaption(row.guideline)),
                                     QString::fromStdString(FormatCentsAsDollars(row.price)),
                                     QString::fromStdString(FormatCentsAsDollars(row.down))));
}

}  // namespace dwellwise
