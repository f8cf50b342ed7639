// LoanScheduleWindow: where each payment of a loan goes, month by month,
// year by year or by calendar year, as it will really be paid: with extra
// payments, the first payment's date, the taxes, insurance and HOA dues
// paid with each payment and the mortgage insurance, with a chart, CSV
// export and a printed report. Opened over the payment calculator (Schedule
// > Show Schedule) or Step 3 (Schedule > Lowest/Highest Price Loan); modal,
// centred, and unlike the step windows it may be resized.
//
// The figures follow the boxes as they are typed: each change computes the
// schedule again (well under a millisecond). While a box holds no value
// the calculation takes, a note says that the figures wait for it, they
// are greyed, and Export CSV... and Print are off, so nothing leaves the
// window for figures the boxes no longer say. Leaving a box of taxes,
// insurance, HOA dues, PMI rate or price that the calculation refuses
// shows the refusal's message, as the step windows' boxes do.
#pragma once

#include <QString>
#include <map>
#include <optional>

#include "core/loan_schedule.h"
#include "core/schedule/paid_schedule.h"
#include "core/schedule/schedule_summary.h"
#include "screens/schedule/schedule_table.h"
#include "window_kit/figure_window.h"

class QLabel;
class QRadioButton;
class QSplitter;
class QTableView;

namespace dwellwise {

class Dialogs;
class ScheduleChart;
class ScheduleInputs;
class SummaryPanel;

class LoanScheduleWindow final : public FigureWindow {
    Q_OBJECT
  public:
    /// The window for the schedule of `request` as it will be paid; its
    /// boxes start with what the request holds, the first payment with
    /// DefaultFirstPayment of today's month where it holds none. `heading`
    /// says which loan it is. A request the calculation refuses opens with
    /// the figures waiting (OpenLoanSchedule refuses it first).
    LoanScheduleWindow(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                       const QString& heading);

  protected:
    std::string csvText() const override;
    /// "Loan schedule 200000 at 6% for 30 years": the loan as asked for.
    QString csvName() const override;
    QString reportHtml() const override;

  private:
    void recompute();  // the schedule again with the boxes as typed
    void showSchedule();
    void showPeriod();
    ScheduleTable::Period period() const;
    // Widens the table's columns for what they now hold, and the window
    // where it needs more room, never narrowing what the user sees.
    void sizeColumns();
    // The chart is put in its place and drawn just after the window's first
    // frame, or when the report needs it sooner.
    bool chartPlaced() const;
    void placeChart() const;
    void drawChart() const;
    // Says why the figures wait for the refused input; none: they are the
    // boxes'.
    void setWaiting(QWidget* refused, const QString& why);

    PaidScheduleRequest request_;
    PaidSchedule paid_;
    // The same loan without extras, for the chart's dashed line; nothing
    // when no extra is paid.
    std::optional<LoanSchedule> withoutExtras_;
    ScheduleSummary summary_;
    QString heading_;
    bool fitted_ = false;  // the window has its first size
    int tableLeast_ = 0;   // the table's least width when the window was sized
    std::map<ScheduleTable::Column, int> columnWidths_;

    SummaryPanel* summaryPanel_ = nullptr;
    ScheduleInputs* inputs_ = nullptr;
    ScheduleTable* table_ = nullptr;
    QTableView* view_ = nullptr;
    QSplitter* split_ = nullptr;
    ScheduleChart* chart_ = nullptr;
    QRadioButton* byYear_ = nullptr;
    QRadioButton* byCalendarYear_ = nullptr;
    QLabel* waiting_ = nullptr;
};

/// Computes the schedule of `request`; a refusal shows the program's
/// message over `opener` and opens nothing, otherwise the schedule window
/// opens modal over it. Returns whether it opened.
bool OpenLoanSchedule(QWidget* opener, Dialogs& dialogs, const PaidScheduleRequest& request,
                      const QString& heading);

/// OpenLoanSchedule for terms in cents (a loan program's schedule), its
/// boxes starting with the terms' texts (PaidScheduleBoxes).
bool OpenLoanScheduleOfTerms(QWidget* opener, Dialogs& dialogs, const PaidScheduleTerms& terms,
                             const QString& heading);

/// Once in a run, builds a schedule window for a sample loan, hidden, draws
/// it off screen and lets it go: the fonts and glyphs the first schedule
/// window shown needs are then loaded, and it opens sooner. For a moment
/// when the program is idle; `dialogs` is never asked.
void PrepareLoanScheduleWindow(Dialogs& dialogs);

}  // namespace dwellwise
