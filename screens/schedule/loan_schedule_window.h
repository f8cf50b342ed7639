// LoanScheduleWindow: where each payment of a loan goes, month by month or
// year by year, with extra payments, a chart, CSV export and a printed
// report. Opened over the payment calculator (Schedule > Show Schedule) or
// Step 3 (Schedule > Lowest/Highest Price Loan); modal, centred, and unlike
// the step windows it may be resized.
//
// The figures follow the boxes as they are typed: each change computes the
// schedule again (well under a millisecond). While a box holds no valid
// amount, a note says that the figures wait for it, they are greyed, and
// Export CSV... and Print are off, so nothing leaves the window for figures
// the boxes no longer say.
#pragma once

#include <QString>
#include <vector>

#include "core/loan_schedule.h"
#include "core/schedule/schedule_summary.h"
#include "window_kit/figure_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QSplitter;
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

  protected:
    std::string csvText() const override;
    /// "Loan schedule 200000 at 6% for 30 years": the loan as asked for.
    QString csvName() const override;
    QString reportHtml() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void recompute();  // the schedule again with the extras as typed
    void showSchedule();
    void showPeriod();
    // The chart is put in its place and drawn just after the window's first
    // frame, or when the report needs it sooner.
    bool chartPlaced() const;
    void placeChart() const;
    // Says why the figures wait for the refused box; none: they are the boxes'.
    void setWaiting(QLineEdit* refused, const QString& why);

    ScheduleRequest request_;
    LoanSchedule schedule_;
    ScheduleSummary summary_;
    QString heading_;

    ScheduleTable* table_ = nullptr;
    QTableView* view_ = nullptr;
    QSplitter* split_ = nullptr;
    ScheduleChart* chart_ = nullptr;
    QRadioButton* byYear_ = nullptr;
    QLineEdit* extraMonthly_ = nullptr;
    QSpinBox* onceMonth_ = nullptr;
    QLineEdit* onceAmount_ = nullptr;
    QSpinBox* yearlyMonth_ = nullptr;
    QLineEdit* yearlyAmount_ = nullptr;
    QGroupBox* summaryBox_ = nullptr;
    // The summary's lines: name label and figure label, as SummaryLines
    // gives them.
    std::vector<std::pair<QLabel*, QLabel*>> lines_;
    QLabel* note_ = nullptr;
    QLabel* unused_ = nullptr;
    QLabel* waiting_ = nullptr;
};

/// Computes the schedule of `request`; a refusal shows the program's
/// message over `opener` and opens nothing, otherwise the schedule window
/// opens modal over it. Returns whether it opened.
bool OpenLoanSchedule(QWidget* opener, Dialogs& dialogs, const ScheduleRequest& request,
                      const QString& heading);

}  // namespace dwellwise
