// LoanScheduleWindow: where each payment of a loan goes, month by month or
// year by year, with extra payments, a chart, CSV export and a printed
// report. Opened over the payment calculator (Schedule > Show Schedule) or
// Step 3 (Schedule > Lowest/Highest Price Loan); modal, centred, and unlike
// the step windows it may be resized.
#pragma once

#include <QString>

#include "core/schedule/loan_schedule.h"
#include "core/schedule/schedule_summary.h"
#include "window_kit/figure_window.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace dwellwise {

class Dialogs;
class ScheduleChart;
class ScheduleTable;

class LoanScheduleWindow final : public FigureWindow {
    Q_OBJECT
  public:
    /// The window for a schedule computed for `request` (with no extras);
    /// `heading` says which loan it is.
    LoanScheduleWindow(QWidget* opener, Dialogs& dialogs, const ScheduleRequest& request,
                       const LoanSchedule& schedule, const QString& heading);

    const LoanSchedule& schedule() const { return schedule_; }

    void cmdRecalculate_Click();  // the schedule again with the extras as typed

  protected:
    std::string csvText() const override;
    QString reportHtml() const override;

  private:
    void showSchedule();
    void showPeriod();

    ScheduleRequest request_;
    LoanSchedule schedule_;
    ScheduleSummary summary_;
    QString heading_;

    ScheduleTable* table_ = nullptr;
    QTableView* view_ = nullptr;
    ScheduleChart* chart_ = nullptr;
    QRadioButton* byYear_ = nullptr;
    QLineEdit* extraMonthly_ = nullptr;
    QSpinBox* onceMonth_ = nullptr;
    QLineEdit* onceAmount_ = nullptr;
    QSpinBox* yearlyMonth_ = nullptr;
    QLineEdit* yearlyAmount_ = nullptr;
    std::vector<std::pair<QLabel*, const std::string ScheduleSummary::*>> figures_;
    QLabel* note_ = nullptr;
};

/// Computes the schedule of `request`; a refusal shows the program's
/// message over `opener` and opens nothing, otherwise the schedule window
/// opens modal over it. Returns whether it opened.
bool OpenLoanSchedule(QWidget* opener, Dialogs& dialogs, const ScheduleRequest& request,
                      const QString& heading);

}  // namespace dwellwise
