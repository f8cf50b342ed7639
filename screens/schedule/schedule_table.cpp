#include "screens/schedule/schedule_table.h"

#include "numbers/number_format.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

// The figures of one row: its number and five amounts in cents.
struct RowFigures {
    int number = 0;
    std::int64_t amounts[5] = {};
};

RowFigures FiguresOf(const ScheduleRow& row) {
    return {row.month, {row.payment, row.principal, row.interest, row.extra, row.balance}};
}

RowFigures FiguresOf(const YearTotals& year) {
    return {year.year, {year.payment, year.principal, year.interest, year.extra, year.balance}};
}

}  // namespace

ScheduleTable::ScheduleTable(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleTable::setSchedule(const LoanSchedule& schedule, Period period) {
    beginResetModel();
    period_ = period;
    months_ = schedule.rows;
    years_ = YearlyTotals(schedule);
    endResetModel();
}

int ScheduleTable::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(period_ == Period::Month ? months_.size() : years_.size());
}

int ScheduleTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScheduleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const RowFigures figures =
        period_ == Period::Month ? FiguresOf(months_[row]) : FiguresOf(years_[row]);
    if (index.column() == Number) {
        return figures.number;
    }
    return FromUtf8(FormatCentsAsDollars(figures.amounts[index.column() - 1]));
}

QVariant ScheduleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Number:
            return period_ == Period::Month ? QStringLiteral("No.") : QStringLiteral("Year");
        case Payment:
            return QStringLiteral("Payment");
        case Principal:
            return QStringLiteral("Principal");
        case Interest:
            return QStringLiteral("Interest");
        case Extra:
            return QStringLiteral("Extra");
        case Balance:
            return QStringLiteral("Balance");
        default:
            return {};
    }
}

}  // namespace dwellwise
