// The chart of a loan schedule: the balance over the years, and the
// principal and the interest paid so far, in dollars. Resting the mouse on
// a line shows that point's year and figures.
#pragma once

#include <QChartView>
#include <QString>
#include <utility>
#include <vector>

#include "core/loan_schedule.h"

class QCategoryAxis;
class QLineSeries;

namespace dwellwise {

class ScheduleChart final : public QChartView {
    Q_OBJECT
  public:
    /// An empty chart at the size the lines will need: they are built with
    /// the first schedule (laying out a chart's scene takes milliseconds).
    explicit ScheduleChart(QWidget* parent = nullptr);

    /// Draws the schedule's three lines, one point a month, against years
    /// from 0 to the term; `description` says what it shows, for a screen
    /// reader.
    void setSchedule(const LoanSchedule& schedule, const QString& description);

    /// The least room the chart's legend and axes need, before its lines
    /// are built as after: the window gives it any room to spare.
    QSize sizeHint() const override { return minimumSize(); }

  protected:
    /// Greys the chart while it is turned off.
    void changeEvent(QEvent* event) override;

  private:
    void buildLines();
    void showTip(const QPointF& point, bool resting);

    LoanSchedule schedule_;
    QLineSeries* balance_ = nullptr;
    QLineSeries* principal_ = nullptr;
    QLineSeries* interest_ = nullptr;
    QCategoryAxis* years_ = nullptr;
    QCategoryAxis* dollars_ = nullptr;
};

/// An axis's ticks: where each stands and what it reads.
using AxisTicks = std::vector<std::pair<double, QString>>;

/// The year axis of a term: whole years only, every 1, 2, 5 or 10 years,
/// at most 10 steps, from 0 ("0", "5", ... "30"); the term itself ends the
/// axis, so 15 years read "0", "2", ... "14".
AxisTicks YearTicks(int years);

/// The dollar axis up to at least `top` dollars, in 1, 2 or 5 steps of a
/// power of ten, at most 8 of them, grouped as the program writes amounts:
/// "$0", "$50,000", ... "$250,000".
AxisTicks DollarTicks(double top);

/// What resting the mouse at `years` along the chart shows: the payment
/// nearest it and the three figures after it: "Year 7, payment 84: balance
/// $172,412.07, principal paid $27,587.93, interest paid $73,136.47". At 0,
/// the loan before the first payment.
QString ChartPointText(const LoanSchedule& schedule, double years);

}  // namespace dwellwise
