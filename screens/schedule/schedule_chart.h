// The chart of a loan schedule: the balance over the years, and the
// principal and the interest paid so far, in dollars; with extras, the
// balance of the same loan without them, dashed; the payoff and the end of
// the mortgage insurance, each a vertical line with its label. Resting the
// mouse on a line shows that point's year and figures.
#pragma once

#include <QChartView>
#include <QString>

#include "core/loan_schedule.h"
#include "core/schedule/paid_schedule.h"

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;

namespace dwellwise {

class ScheduleChart final : public QChartView {
    Q_OBJECT
  public:
    /// An empty chart at the size the lines will need: they are built with
    /// the first schedule (laying out a chart's scene takes milliseconds).
    explicit ScheduleChart(QWidget* parent = nullptr);

    /// Draws the schedule's three lines, one point a month, against years
    /// from 0 to the term, and its marks; `withoutExtras`, the schedule of
    /// the same loan without extras, when extras are paid (nothing
    /// otherwise); `description` says what it shows, for a screen reader.
    void setSchedule(const PaidSchedule& paid, const LoanSchedule* withoutExtras,
                     const QString& description);

    /// The least room the chart's legend and axes need, before its lines
    /// are built as after: the window gives it any room to spare.
    QSize sizeHint() const override { return minimumSize(); }

  protected:
    /// Greys the chart while it is turned off.
    void changeEvent(QEvent* event) override;
    /// Lays the chart out first where its scale changed since.
    void paintEvent(QPaintEvent* event) override;

  private:
    void buildLines();
    void showTip(const QPointF& point, bool resting);
    // Gives each axis as many steps as its labels have room for in the
    // plot as laid out now, and stands the marks over the dollar axis.
    void fitScale();
    // Puts each mark's label at the top of its line, inside the plot.
    void placeMarkLabels();

    LoanSchedule schedule_;
    double dollarsTop_ = 0;  // the highest line's top, in dollars
    int payoffPayment_ = 0;
    int insuranceEndPayment_ = 0;  // 0: no mark
    // The steps each axis has now; 0 for a schedule not yet scaled.
    int yearSteps_ = 0;
    int dollarSteps_ = 0;
    bool fitting_ = false;   // fitScale is setting the axes
    bool relayout_ = false;  // the scale changed since the chart was laid out
    QLineSeries* balance_ = nullptr;
    QLineSeries* principal_ = nullptr;
    QLineSeries* interest_ = nullptr;
    QLineSeries* withoutExtras_ = nullptr;
    QLineSeries* payoff_ = nullptr;
    QLineSeries* insuranceEnd_ = nullptr;
    QGraphicsSimpleTextItem* payoffLabel_ = nullptr;
    QGraphicsSimpleTextItem* insuranceEndLabel_ = nullptr;
    QCategoryAxis* years_ = nullptr;
    QCategoryAxis* dollars_ = nullptr;
};

/// Where the chart marks the payoff and the end of the mortgage insurance:
/// at which payment each stands and what its label says. No insurance end
/// where none is charged or it runs to the payoff.
struct ChartMarks {
    int payoffPayment = 0;
    QString payoff;  // "Paid off in March 2056", or "Paid off after 25 years" without dates
    int insuranceEndPayment = 0;  // the last payment charged; 0 for no mark
    QString insuranceEnd;         // "PMI ends after October 2039"
};
ChartMarks MarksOf(const PaidSchedule& paid);

}  // namespace dwellwise
