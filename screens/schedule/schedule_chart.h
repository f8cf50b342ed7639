// The chart of a loan schedule: the balance over the years, and the
// principal and the interest paid so far, in dollars.
#pragma once

#include <QChartView>

#include "core/schedule/loan_schedule.h"

namespace dwellwise {

class ScheduleChart final : public QChartView {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);

    /// Draws the schedule's three lines, one point a month, against years
    /// from 0 to the term; `description` says what it shows, for a screen
    /// reader.
    void show(const LoanSchedule& schedule, const QString& description);
};

}  // namespace dwellwise
