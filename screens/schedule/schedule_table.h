// The rows of a loan schedule as a table for a view: one row per month, per
// year of the loan or per calendar year, each cell written when it is
// shown, so a 480-month schedule costs nothing until it is scrolled. The
// columns are those the schedule as paid was asked for, as its CSV file
// has them.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "core/schedule/paid_schedule.h"

namespace dwellwise {

class ScheduleTable final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum class Period { Month, Year, CalendarYear };
    /// What a column holds. Number, then Date with a first payment (by
    /// month only), the loan's five, then the optional ones asked for.
    enum class Column {
        Number,
        Date,
        Payment,
        Principal,
        Interest,
        Extra,
        Balance,
        Taxes,
        Insurance,
        Hoa,
        MortgageInsurance,
        Total
    };

    explicit ScheduleTable(QObject* parent = nullptr);

    /// Shows the schedule's rows by the period; by calendar year only with
    /// a first payment (by year of the loan otherwise).
    void setSchedule(const PaidSchedule& paid, Period period);

    /// The columns shown, in order.
    const std::vector<Column>& columns() const { return columns_; }
    Period period() const { return period_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    /// Amounts as "$1,199.10"; the first column is the payment's number,
    /// the loan's year or the calendar year, the date "2027-03". Amounts
    /// align to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// "No.", "Year" or "Calendar\nyear", "Date", "Payment", ... "Total\npayment".
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The row of totals under the rows: "Total", then each amount column's
    /// sum (the sums are the schedule's own totals), empty for the date and
    /// the balance.
    QStringList totals() const;

    /// The largest amount `column` can hold in any period, in cents: what
    /// its width is made for.
    std::int64_t widestAmount(Column column) const;

  private:
    PaidSchedule paid_;
    std::vector<PaidYearTotals> years_;
    std::vector<Column> columns_;
    Period period_ = Period::Month;
};

}  // namespace dwellwise
