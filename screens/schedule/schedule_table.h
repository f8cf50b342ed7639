// The rows of a loan schedule as a table for a view: one row per month or
// per year of the loan, each cell written when it is shown, so a 480-month
// schedule costs nothing until it is scrolled.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/loan_schedule.h"

namespace dwellwise {

class ScheduleTable final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum class Period { Month, Year };
    /// The columns, in order.
    enum Column { Number, Payment, Principal, Interest, Extra, Balance, ColumnCount };

    explicit ScheduleTable(QObject* parent = nullptr);

    /// Shows the schedule's rows by the period.
    void setSchedule(const LoanSchedule& schedule, Period period);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// Amounts as "$1,199.10"; the first column is the payment's or the
    /// year's number. Amounts align to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// "No." or "Year", "Payment", "Principal", "Interest", "Extra", "Balance".
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<ScheduleRow> months_;
    std::vector<YearTotals> years_;
    Period period_ = Period::Month;
};

}  // namespace dwellwise
